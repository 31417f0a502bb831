/*
 * Builds the StandardFolders set from QStandardPaths, the home and temporary folders and
 * XDG_CONFIG_DIRS. Each result goes through clean, so it comes out absolute and normalised, while
 * an empty lookup stays empty.
 */
#include "core/config/StandardFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace gw {

namespace {

// An empty path is returned unchanged, because QDir("") refers to the current directory and would
// turn a missing location into the working folder.
QString clean(const QString &path)
{
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QDir(path).absolutePath());
}

QString firstOf(QStandardPaths::StandardLocation location)
{
    const QStringList all = QStandardPaths::standardLocations(location);
    // Only the first, preferred location is used; an empty list gives an empty string.
    return all.isEmpty() ? QString() : all.first();
}

} // namespace

StandardFolders StandardFolders::fromSystem(const QString &programFolder)
{
    StandardFolders f;
    f.documents = clean(firstOf(QStandardPaths::DocumentsLocation));
    // Falls back to ~/Documents when the system reports no documents location.
    if (f.documents.isEmpty())
        f.documents = clean(QDir::homePath() + QStringLiteral("/Documents"));
    f.commonDocuments = f.documents;
    f.desktop = clean(firstOf(QStandardPaths::DesktopLocation));
    f.temp = clean(QDir::tempPath());
    // The program lives in <prefix>/bin; the prefix is its parent.
    f.programFiles = clean(programFolder + QStringLiteral("/.."));
    f.commonProgramFiles = clean(f.programFiles + QStringLiteral("/share"));
    f.roamingAppData = clean(firstOf(QStandardPaths::GenericConfigLocation));
    f.localAppData = clean(firstOf(QStandardPaths::GenericDataLocation));
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    // Only the first non-empty entry counts, so ":/opt/xdg:/etc/xdg" gives /opt/xdg; an unset or
    // all-empty variable falls back to /etc/xdg.
    const QString firstDir = dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts).value(0);
    f.commonAppData = clean(firstDir.isEmpty() ? QStringLiteral("/etc/xdg") : firstDir);
    return f;
}

} // namespace gw
