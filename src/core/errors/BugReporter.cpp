/*
 * Finds the bug-report program, builds its argument lists and starts it, and keeps marker files
 * for reports that could not be started. After a crash, start is tried with reportArguments. When
 * it fails, PendingReport::leave writes a marker, and take later turns that marker back into the
 * log to report.
 */
#include "core/errors/BugReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace gw {

namespace {
QString folder(const QString &path)
{
    // cleanPath resolves ".." before the separator is added, so "/opt/app/../Common Files" becomes
    // "/opt/Common Files/" and ProgramFile can be appended directly.
    QString f = QDir::toNativeSeparators(QDir::cleanPath(path));
    if (!f.endsWith(QDir::separator()))
        f += QDir::separator();
    return f;
}
} // namespace

QStringList BugReporter::candidateFolders(const QString &programFolder, const QString &commonFilesFolder, bool portable)
{
    const QString shared = folder(commonFilesFolder + QStringLiteral("/Quillborne Software Solutions"));
    const QString own = folder(programFolder);
    const QString besideOwn = folder(programFolder + QStringLiteral("/../Common Files"));
    if (portable)
        return {besideOwn, own, shared};
    return {shared, own, besideOwn};
}

QString BugReporter::locate(const QString &programFolder, const QString &commonFilesFolder, bool portable)
{
    const QStringList folders = candidateFolders(programFolder, commonFilesFolder, portable);
    for (const QString &f : folders) {
        if (QFileInfo(f + ProgramFile).isFile())
            return f + ProgramFile;
    }
    // When no folder holds the program, the path still names the last candidate; start then
    // returns false, because that file is not executable.
    return folders.last() + ProgramFile;
}

QStringList BugReporter::reportArguments(const QString &productLabel, const QString &logFile, const QString &extra)
{
    QStringList args{productLabel, SettingsKey, logFile};
    // The extra text is passed untrimmed and only when it holds more than blanks, so the program
    // gets three or four arguments.
    if (!extra.trimmed().isEmpty())
        args << extra;
    return args;
}

QStringList BugReporter::configureArguments(const QString &productLabel, const QString &webAddress)
{
    return {productLabel, webAddress};
}

bool BugReporter::isPlaceholderAddress(const QString &webAddress)
{
    const QUrl url(webAddress.trimmed(), QUrl::StrictMode);
    const QString host = url.host().toLower();
    if (!url.isValid() || host.isEmpty())
        return true;
    for (const char *domain : {"example.com", "example.net", "example.org"}) {
        const QString d = QLatin1String(domain);
        if (host == d || host.endsWith(QLatin1Char('.') + d))
            return true;
    }
    for (const char *name : {"example", "invalid", "test", "localhost"}) {
        const QString n = QLatin1String(name);
        if (host == n || host.endsWith(QLatin1Char('.') + n))
            return true;
    }
    return false;
}

QString BugReporter::productLabel(const QString &productName, const QString &extra)
{
    return extra.trimmed().isEmpty() ? productName : productName + QLatin1Char(' ') + extra;
}

bool BugReporter::start(const QString &program, const QStringList &arguments)
{
    return QFileInfo(program).isExecutable() && QProcess::startDetached(program, arguments);
}

QString PendingReport::markerFor(const QString &logFile) { return logFile + QStringLiteral(".pending"); }

void PendingReport::leave(const QString &logFile)
{
    QFile marker(markerFor(logFile));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.write(logFile.toUtf8());
}

std::optional<QString> PendingReport::take(const QStringList &logFiles)
{
    std::optional<QString> found;
    for (const QString &log : logFiles) {
        QFile marker(markerFor(log));
        if (!marker.exists())
            continue;
        // Every marker is removed, even after a log has been found, so nothing is offered twice; a
        // marker whose log is gone is removed without a report.
        if (!found && QFileInfo(log).isFile())
            found = log;
        marker.remove();
    }
    return found;
}

} // namespace gw
