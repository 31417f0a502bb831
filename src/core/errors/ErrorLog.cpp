/*
 * Collects facts about the program and the machine once at start, and formats and writes the error
 * log text. StartupFacts::collect gathers the path, arguments, version, kernel and memory. The
 * ErrorLog is built from those facts and picks its first folder from the temporary folder, the
 * documents folder or the root. setFolder may later move the log to another folder or back to the
 * temporary one. format builds the whole CR LF text from the facts and one ErrorDetails, and write
 * replaces the log file with it, noting each attempt and failure in the trace.
 */
#include "core/errors/ErrorLog.h"

#include "core/io/WholeFileWriter.h"
#include "core/program/ProgramVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#include <sys/sysinfo.h>

namespace gw {

namespace {

QString withSeparator(const QString &folder)
{
    // An empty folder stays empty so callers can tell "no folder" apart from the root; otherwise
    // "/tmp" becomes "/tmp/", so a file name can be appended directly.
    if (folder.isEmpty())
        return folder;
    QString f = QDir::toNativeSeparators(folder);
    if (!f.endsWith(QDir::separator()))
        f += QDir::separator();
    return f;
}

void memory(qint64 &total, qint64 &available)
{
    struct sysinfo info
    {
    };
    // When sysinfo fails, both values are 0, which availableMemoryKb documents as unknown.
    if (sysinfo(&info) != 0) {
        total = available = 0;
        return;
    }
    // A mem_unit of 0 is treated as 1, so the product never collapses to 0. With totalram
    // 8589934592 and unit 1, total is 8589934592 / 1024 = 8388608 KB.
    const auto unit = qint64(info.mem_unit ? info.mem_unit : 1);
    total = qint64(info.totalram) * unit / 1024;
    // Available memory counts free RAM plus buffer RAM, both scaled by the same unit.
    available = (qint64(info.freeram) + qint64(info.bufferram)) * unit / 1024;
}

} // namespace

qint64 availableMemoryKb()
{
    qint64 total = 0;
    qint64 available = 0;
    memory(total, available);
    return available;
}

StartupFacts StartupFacts::collect()
{
    StartupFacts f;
    f.programPath = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    // mid(1) drops the program itself, which is already kept in programPath.
    f.arguments = QCoreApplication::arguments().mid(1);
    const ProgramVersion v = currentProgramVersion();
    f.versionText = QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build);
    const QString label = versionLabel(v).trimmed();
    if (!label.isEmpty())
        f.versionText += QStringLiteral(" [%1]").arg(label);
    QString kernel = QSysInfo::kernelType();
    // Only the first letter is raised, so "linux" becomes "Linux" and the rest of the kernel type
    // is kept.
    if (!kernel.isEmpty())
        kernel[0] = kernel[0].toUpper();
    f.systemVersion = kernel + QLatin1Char(' ') + QSysInfo::kernelVersion();
    f.systemName = QSysInfo::prettyProductName();
    memory(f.totalMemoryKb, f.availableMemoryKb);
    return f;
}

ErrorLog::ErrorLog(
    StartupFacts facts, const QString &exeFileName, const QString &tempFolder, const QString &documentsFolder)
    : m_facts(std::move(facts))
    , m_exeFileName(exeFileName)
    , m_tempFolder(withSeparator(tempFolder.isEmpty() ? QStringLiteral("/tmp") : tempFolder))
{
    // The folder is chosen in order: the temporary folder, then the documents folder (only if one
    // was given), then the root separator when neither can take a test file.
    if (isWritable(m_tempFolder))
        m_folder = m_tempFolder;
    else if (!documentsFolder.isEmpty() && isWritable(withSeparator(documentsFolder)))
        m_folder = withSeparator(documentsFolder);
    else
        m_folder = QString(QDir::separator());
}

QString ErrorLog::fileNameFor(const QString &exeFileName)
{
    return QStringLiteral("Error - ") + exeFileName + QStringLiteral(".txt");
}

bool ErrorLog::isWritable(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // The probe is a uniquely named temporary file that QTemporaryFile removes when it goes out of
    // scope, so testing leaves nothing behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("write-test-XXXXXX")));
    return probe.open();
}

void ErrorLog::addTrace(const QString &step)
{
    if (!m_trace.isEmpty())
        m_trace += QLatin1Char(' ');
    m_trace += step;
}

QString ErrorLog::folderProblem(const QString &folder)
{
    std::error_code error;
    // create_directories also makes missing parents. QFile::encodeName gives the path in the local
    // 8-bit encoding the file system expects.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    // The create call can succeed on a path that already exists as a file, so this check reports
    // that case as "not a directory".
    if (!QFileInfo(folder).isDir())
        return QString::fromLocal8Bit(std::make_error_code(std::errc::not_a_directory).message());
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("write-test-XXXXXX")));
    return probe.open() ? QString() : probe.errorString();
}

void ErrorLog::setFolder(const QString &folder)
{
    const QString wanted = withSeparator(folder);
    const QString problem = wanted.isEmpty() ? QString() : folderProblem(wanted);
    // An empty request or a folder with a problem falls back to the temporary folder, not to the
    // previous folder.
    m_folder = !wanted.isEmpty() && problem.isEmpty() ? wanted : m_tempFolder;
    // Only a folder that could not be used is worth a note, once.
    if (!problem.isEmpty()) {
        const QString note = QStringLiteral("ErrorLog.setFolder(%1): %2").arg(wanted, problem);
        // The note includes the folder and the reason, so repeated calls with the same bad folder
        // add it only once.
        if (!m_trace.contains(note))
            addTrace(note);
    }
}

bool ErrorLog::hidden(const QString &argument) const
{
    for (const QString &h : hiddenParameters) {
        // Empty entries are skipped because every argument starts with an empty string and would
        // otherwise be hidden. For example, "--token=" hides "--token=abc".
        if (!h.isEmpty() && argument.startsWith(h))
            return true;
    }
    return false;
}

QByteArray ErrorLog::format(const ErrorDetails &error, const QDateTime &now, qint64 availableNowKb) const
{
    const QLocale locale = QLocale::system();
    QStringList lines;
    lines << m_facts.programPath;
    QString parameters;
    for (const QString &a : m_facts.arguments) {
        // Each kept argument is followed by a space, so the parameters line ends with a space, and
        // is empty when every argument is hidden.
        if (!hidden(a))
            parameters += a + QLatin1Char(' ');
    }
    lines << parameters;
    lines << locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
            + locale.toString(now.time(), QLocale::LongFormat);
    lines << m_facts.versionText << m_facts.systemVersion << m_facts.systemName;
    lines << QString::number(m_facts.totalMemoryKb) << QString::number(m_facts.availableMemoryKb)
          << QString::number(availableNowKb);
    lines << QString();
    lines << error.className << error.message;
    // Only the hex digits are upper-cased, and they are padded to at least 8. Address 0x1a2b
    // prints as "0x00001A2B"; wider addresses are not cut.
    lines << QStringLiteral("0x")
            + QStringLiteral("%1").arg(qulonglong(error.address), 8, 16, QLatin1Char('0')).toUpper();
    lines << QString();
    lines << error.stack;
    // The join leaves the last line without an ending, so one CR LF is added to end the file with
    // a full line.
    return lines.join(QLatin1String("\r\n")).toUtf8() + "\r\n";
}

bool ErrorLog::write(const ErrorDetails &error)
{
    // The step is recorded before writing, so the trace shows the attempt even when the write
    // fails.
    addTrace(QStringLiteral("ErrorLog.write"));
    const auto written
        = WholeFileWriter::write(logFile(), format(error, QDateTime::currentDateTime(), availableMemoryKb()));
    if (!written) {
        addTrace(QStringLiteral("(%1)").arg(written.error().message));
        return false;
    }
    return true;
}

} // namespace gw
