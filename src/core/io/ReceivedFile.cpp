/*
 * Reads a whole file through a raw descriptor and words the refusals for people. readUpTo opens
 * without blocking, checks the file's type and size with fstat, then reads into a buffer capped at
 * limit+1 bytes. read turns each Refusal kind into a text built from sizeText and groupedNumber.
 */
#include "core/io/ReceivedFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gw::ReceivedFile {

namespace {

// Closes the descriptor when the read ends, however it ends.
struct Descriptor
{
    // -1 means there is nothing to close; every return from readUpTo runs the destructor.
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

QString sizeText(qint64 bytes)
{
    constexpr qint64 KB = 1024;
    constexpr qint64 MB = 1024 * KB;
    // Whole multiples print without decimals, others with one: 1048576 gives "1 MB", 1572864 gives
    // "1.5 MB".
    if (bytes >= MB)
        return bytes % MB == 0 ? QStringLiteral("%1 MB").arg(bytes / MB)
                               : QStringLiteral("%1 MB").arg(double(bytes) / MB, 0, 'f', 1);
    if (bytes >= KB)
        return bytes % KB == 0 ? QStringLiteral("%1 KB").arg(bytes / KB)
                               : QStringLiteral("%1 KB").arg(double(bytes) / KB, 0, 'f', 1);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString groupedNumber(qint64 n)
{
    // The C locale leaves out group separators by default; clearing the options puts them in.
    QLocale c = QLocale::c();
    c.setNumberOptions({}); // with the thousands' commas
    return c.toString(n);
}

QString notRegularMessage(const QString &path)
{
    return QStringLiteral("\"%1\" is not a regular file.").arg(QDir::toNativeSeparators(path));
}

QString tooLargeMessage(const QString &path, qint64 limit, const QString &kind, qint64 size)
{
    // A size above the limit is shown exactly (limit 4194304, size 5000000 gives "5,000,000
    // bytes"); with size -1 only "more than 4 MB" is said.
    const QString held = size > limit ? groupedNumber(size) + QStringLiteral(" bytes")
                                      : QStringLiteral("more than ") + sizeText(limit);
    return QStringLiteral("\"%1\" is too large for a %2: it holds %3, and a %2 may hold at most %4.")
        .arg(QDir::toNativeSeparators(path), kind, held, sizeText(limit));
}

tl::expected<QByteArray, Refusal> readUpTo(const QString &path, qint64 limit)
{
    // Opened without waiting: opening a named pipe for reading would
    // otherwise block until something writes to it.
    Descriptor file;
    do {
        // Retries only when a signal interrupts the open.
        file.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (file.fd < 0 && errno == EINTR);
    if (file.fd < 0)
        return tl::unexpected(Refusal{Refusal::Kind::System, qt_error_string(errno), -1});
    struct stat info
    {
    };
    // fstat checks the descriptor already opened, so the check is made on the same file that is
    // then read.
    if (::fstat(file.fd, &info) != 0)
        return tl::unexpected(Refusal{Refusal::Kind::System, qt_error_string(errno), -1});
    if (!S_ISREG(info.st_mode))
        return tl::unexpected(Refusal{Refusal::Kind::NotRegular, {}, -1});
    // The file's size is known here, so it goes into the refusal before any byte is read.
    if (info.st_size > limit)
        return tl::unexpected(Refusal{Refusal::Kind::TooLarge, {}, qint64(info.st_size)});

    QByteArray data;
    // One byte more than the limit tells a file that grew past it.
    const qint64 most = limit + 1;
    // The spare byte lets an unchanged file end with a read that returns 0: limit 100, size 40
    // gives a 41-byte buffer, a 40-byte read, then 0.
    data.resize(qsizetype(std::min<qint64>(info.st_size, limit) + 1));
    qint64 done = 0;
    for (;;) {
        if (done == data.size()) {
            if (done >= most)
                break;
            // Doubles, to at least 4096, but never past limit+1: limit 10000 and a reported size
            // of 0 grow the buffer 1, 4096, 8192, 10001.
            data.resize(qsizetype(std::min<qint64>(most, std::max<qint64>(2 * done, 4096))));
        }
        const ssize_t n = ::read(file.fd, data.data() + done, std::size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return tl::unexpected(Refusal{Refusal::Kind::System, qt_error_string(errno), -1});
        }
        if (n == 0)
            break;
        done += n;
    }
    // done can pass the limit only by the spare byte; the final size is unknown, so it stays -1.
    if (done > limit)
        return tl::unexpected(Refusal{Refusal::Kind::TooLarge, {}, -1}); // it grew while being read
    data.truncate(qsizetype(done));
    return data;
}

FileResult<QByteArray> read(const QString &path, qint64 limit, const QString &kind)
{
    auto bytes = readUpTo(path, limit);
    if (bytes)
        return std::move(*bytes);
    switch (bytes.error().kind) {
    case Refusal::Kind::NotRegular:
        return fileError(notRegularMessage(path));
    case Refusal::Kind::TooLarge:
        return fileError(tooLargeMessage(path, limit, kind, bytes.error().size));
    case Refusal::Kind::System:
        break;
    }
    // A system refusal keeps the system's own text unchanged.
    return fileError(bytes.error().systemText);
}

} // namespace gw::ReceivedFile
