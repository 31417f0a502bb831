/*
 * Records fatal crashes in the error log and passes them on to the bug-report program. A fatal
 * signal runs onSignal on its own stack. It writes only text that prepare() laid out in fixed
 * buffers beforehand, then a marker, then lets the signal end the process. std::terminate and
 * fatal Qt messages go through fail(), which writes through the ErrorLog, starts the reporter or
 * leaves a marker, and exits. g_claimed lets only the first crash report.
 */
#include "core/errors/CrashHandler.h"

#include "core/errors/BugReporter.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <memory>
#include <sys/sysinfo.h>
#include <typeinfo>
#include <unistd.h>

namespace gw {

namespace {

// Everything the signal handler needs, prepared outside it.
struct Prepared
{
    // These are fixed arrays, so the handler reads paths and text without allocating; anything
    // longer than an array is cut by copyInto.
    std::array<char, 4096> logPath{};
    std::array<char, 4096> markerPath{};
    std::array<char, 16384> head{}; // lines 1 and 2
    std::size_t headSize = 0;
    std::array<char, 4096> middle{}; // the version line to the memory at start
    std::size_t middleSize = 0;
};

ErrorLog *g_log = nullptr;
QString g_reporter;
QString g_productName;
Prepared g_prepared;
// The first of onSignal and fail to call claim() wins; a crash during that report is not reported
// again.
std::atomic<bool> g_claimed{false};
// The message the next crash carries instead of the signal's own.
const char *volatile g_crashMessage = nullptr;
std::unique_ptr<char[]> g_altStack;

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

bool claim() { return !g_claimed.exchange(true); }

// Copies text into a fixed buffer, cut to fit and ended by a zero byte.
template <std::size_t N> std::size_t copyInto(std::array<char, N> &buffer, const QByteArray &bytes)
{
    // A 5000-byte path in a 4096-byte array keeps 4095 bytes and the zero.
    const std::size_t n = std::min<std::size_t>(std::size_t(bytes.size()), N - 1);
    std::memcpy(buffer.data(), bytes.constData(), n);
    buffer[n] = '\0';
    return n;
}

void prepare()
{
    if (!g_log)
        return;
    Prepared p;
    copyInto(p.logPath, g_log->logFile().toLocal8Bit());
    copyInto(p.markerPath, PendingReport::markerFor(g_log->logFile()).toLocal8Bit());
    // The log of an empty error at a fixed time gives every line that does
    // not change; the handler writes the rest itself.
    const QList<QByteArray> lines = g_log->format(ErrorDetails{}, QDateTime(), 0).split('\n');
    QByteArray head;
    QByteArray middle;
    for (int i = 0; i < lines.size() && i < 8; ++i) {
        if (i < 2)
            head += lines[i] + '\n';
        else if (i > 2)
            middle += lines[i] + '\n';
    }
    p.headSize = copyInto(p.head, head);
    p.middleSize = copyInto(p.middle, middle);
    g_prepared = p;
}

// Async-signal-safe output helpers.
void put(int fd, const char *text, std::size_t size)
{
    // write may take fewer bytes than asked; the loop resumes after them and gives up on an error
    // or a zero write.
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n <= 0)
            return;
        text += n;
        size -= std::size_t(n);
    }
}

void put(int fd, const char *text) { put(fd, text, std::strlen(text)); }

void putNumber(int fd, unsigned long long value, unsigned base, int width)
{
    char digits[32];
    int n = 0;
    // Digits come out least significant first and are reversed into out, with zeros padded up to
    // width. So 7 in base 10 with width 2 gives "07", and 31 in base 16 with width 8 gives
    // "0000001F".
    do {
        const unsigned d = unsigned(value % base);
        digits[n++] = char(d < 10 ? '0' + d : 'A' + d - 10);
        value /= base;
    } while (value && n < 32);
    while (n < width && n < 32)
        digits[n++] = '0';
    char out[32];
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    put(fd, out, std::size_t(n));
}

// The time in UTC as "yyyy-mm-dd hh:mm:ss UTC" without any library call
// that may lock or allocate.
void putTime(int fd)
{
    const long long t = ::time(nullptr);
    long long days = t / 86400;
    const long long secs = t % 86400;
    // Civil date from days since 1970-01-01.
    days += 719468;
    // Days now count from 1 March of year 0, so each 146097-day era is 400 years and the leap day
    // ends a year. For t = 0: days 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, day 1,
    // month 1, and year 369 + 1600 + 1 = 1970.
    const long long era = days / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    putNumber(fd, static_cast<unsigned long long>(year), 10, 4);
    put(fd, "-");
    putNumber(fd, static_cast<unsigned long long>(month), 10, 2);
    put(fd, "-");
    putNumber(fd, static_cast<unsigned long long>(day), 10, 2);
    put(fd, " ");
    putNumber(fd, static_cast<unsigned long long>(secs / 3600), 10, 2);
    put(fd, ":");
    putNumber(fd, static_cast<unsigned long long>(secs / 60 % 60), 10, 2);
    put(fd, ":");
    putNumber(fd, static_cast<unsigned long long>(secs % 60), 10, 2);
    put(fd, " UTC");
}

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "Signal";
    }
}

const char *signalText(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "Access violation (segmentation fault)";
    case SIGBUS:
        return "Bus error";
    case SIGFPE:
        return "Arithmetic error (floating-point exception)";
    case SIGILL:
        return "Illegal instruction";
    case SIGABRT:
        return "The program was aborted";
    default:
        return "Fatal signal";
    }
}

void onSignal(int sig, siginfo_t *info, void *)
{
    // A second crash, or one after fail() has claimed, writes nothing here but still ends the
    // process below; so does an empty log path.
    if (claim() && g_prepared.logPath[0]) {
        const int fd = ::open(g_prepared.logPath.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            put(fd, g_prepared.head.data(), g_prepared.headSize);
            putTime(fd);
            put(fd, "\r\n");
            put(fd, g_prepared.middle.data(), g_prepared.middleSize);
            struct sysinfo mem
            {
            };
            unsigned long long availableKb = 0;
            // Free plus buffer RAM, in mem_unit bytes, turned into KB: 1000 free and 24 buffer
            // units of 4096 bytes give 4096. A mem_unit of 0 counts as 1, and a failed sysinfo
            // writes 0.
            if (::sysinfo(&mem) == 0)
                availableKb = (static_cast<unsigned long long>(mem.freeram) + mem.bufferram)
                    * (mem.mem_unit ? mem.mem_unit : 1) / 1024;
            putNumber(fd, availableKb, 10, 1);
            put(fd, "\r\n\r\n");
            put(fd, signalName(sig));
            put(fd, "\r\n");
            const char *message = g_crashMessage;
            put(fd, message ? message : signalText(sig));
            put(fd, "\r\n0x");
            // Only these signals carry a fault address in si_addr; SIGABRT writes 0x00000000.
            const bool hasAddress = sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
            putNumber(fd, hasAddress && info ? reinterpret_cast<unsigned long long>(info->si_addr) : 0, 16, 8);
            put(fd, "\r\n\r\n");
            void *frames[64];
            const int count = ::backtrace(frames, 64);
            ::backtrace_symbols_fd(frames, count, fd);
            ::close(fd);
            // The marker is written only after the log is closed, and only when the log could be
            // opened; PendingReport::take reads such markers.
            const int marker = ::open(g_prepared.markerPath.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (marker >= 0) {
                put(marker, g_prepared.logPath.data());
                ::close(marker);
            }
        }
    }
    // End with the signal itself, as if no handler had been there.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void onTerminate()
{
    // describe leaves the class name empty when no exception is in flight; that case is reported
    // as a terminate without one.
    ErrorDetails error = CrashHandler::describe(std::current_exception());
    if (error.className.isEmpty()) {
        error.className = QStringLiteral("std::terminate");
        error.message = QStringLiteral("The program was terminated without an exception.");
    }
    error.stack = CrashHandler::stackTrace(1);
    CrashHandler::fail(std::move(error));
}

QtMessageHandler g_previousMessageHandler = nullptr;

void onQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Every message except a fatal one goes on to the handler installed before; a fatal one
    // becomes a crash report.
    if (type != QtFatalMsg) {
        if (g_previousMessageHandler)
            g_previousMessageHandler(type, context, text);
        return;
    }
    ErrorDetails error;
    error.className = QStringLiteral("QtFatalMsg");
    error.message = text;
    error.stack = CrashHandler::stackTrace(1);
    CrashHandler::fail(std::move(error));
}

} // namespace

void CrashHandler::install(ErrorLog &log, const QString &reporter, const QString &productName)
{
    g_log = &log;
    g_reporter = reporter;
    g_productName = productName;
    prepare();
    // backtrace() loads its unwinder on first use, which allocates: do it
    // now rather than in the signal handler.
    void *frame[1];
    ::backtrace(frame, 1);
    // A stack of its own, so that a stack overflow is reported too.
    constexpr std::size_t altSize = 64 * 1024;
    g_altStack = std::make_unique<char[]>(altSize);
    // The SA_ONSTACK flag below sends the handler to this memory, so it can still run when the
    // thread's own stack is used up.
    stack_t alt{};
    alt.ss_sp = g_altStack.get();
    alt.ss_size = altSize;
    ::sigaltstack(&alt, nullptr);
    struct sigaction action
    {
    };
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // The empty mask blocks no other signals during the handler, but its own signal stays blocked,
    // so the raise() at its end is delivered only once it returns.
    sigemptyset(&action.sa_mask);
    for (const int sig : kSignals)
        ::sigaction(sig, &action, nullptr);
    std::set_terminate(onTerminate);
    g_previousMessageHandler = qInstallMessageHandler(onQtMessage);
}

void CrashHandler::refresh() { prepare(); }

void CrashHandler::fail(ErrorDetails error)
{
    if (claim() && g_log) {
        g_log->write(error);
        const QString extra = g_log->trace();
        const QString log = g_log->logFile();
        if (!BugReporter::start(
                g_reporter, BugReporter::reportArguments(BugReporter::productLabel(g_productName, extra), log, extra)))
            PendingReport::leave(log);
    }
    // std::_Exit ends the process at once with status 3, running no atexit handlers or
    // destructors, whether or not this call reported.
    std::_Exit(3);
}

ErrorDetails CrashHandler::describe(const std::exception_ptr &exception)
{
    ErrorDetails error;
    if (!exception)
        return error;
    // The type is that of the exception currently being handled. A status of 0 means demangling
    // worked; otherwise the raw name is kept, and free on a null result does nothing.
    std::type_info *type = abi::__cxa_current_exception_type();
    if (type) {
        int status = 0;
        char *name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        error.className = QString::fromLocal8Bit(status == 0 && name ? name : type->name());
        std::free(name);
    }
    // Rethrowing reaches what() for std::exception types; any other thrown type gets a fixed
    // message.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &e) {
        error.message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        error.message = QStringLiteral("Unknown exception");
    }
    return error;
}

QStringList CrashHandler::stackTrace(int skip)
{
    void *frames[64];
    const int count = ::backtrace(frames, 64);
    QStringList lines;
    char **symbols = ::backtrace_symbols(frames, count);
    // Frame 0 is stackTrace itself, so the list starts at skip + 1; if backtrace_symbols fails,
    // the frames appear as hexadecimal addresses.
    for (int i = skip + 1; i < count; ++i)
        lines << (symbols ? QString::fromLocal8Bit(symbols[i]) : QString::number(quintptr(frames[i]), 16));
    std::free(symbols);
    return lines;
}

void CrashHandler::generateCrash()
{
    g_crashMessage = "This is an intentionally generated crash. This is a test.";
    // Pointer and target are both volatile: the compiler can neither see
    // that the pointer is null nor drop the write before abort().
    volatile int *volatile nowhere = nullptr;
    *nowhere = 1;
    // Reached only if the write does not fault; SIGABRT then reports with the same message.
    std::abort();
}

} // namespace gw
