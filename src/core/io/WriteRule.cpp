/*
 * Keeps the process-wide path of the open collection behind a mutex and compares paths as files.
 * checkTarget refuses the open collection. filesToAskAbout narrows a command's targets down to the
 * existing files it does not own. Both rely on sameFile.
 */
#include "core/io/WriteRule.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace gw::WriteRule {

namespace {

QMutex &openMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &openPath()
{
    static QString path;
    return path;
}

QString cleanAbsolute(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    const bool firstExists = first.exists();
    const bool secondExists = second.exists();
    if (firstExists != secondExists)
        return false;
    // When neither path exists there is no file to compare, so the cleaned absolute paths are
    // compared as text.
    if (!firstExists)
        return cleanAbsolute(a) == cleanAbsolute(b);
#ifdef Q_OS_UNIX
    // On Unix the device and inode numbers decide, so hard and symbolic links to one file match;
    // if either stat fails, the canonical paths are compared.
    struct stat x = {};
    struct stat y = {};
    const QByteArray na = QFile::encodeName(a);
    const QByteArray nb = QFile::encodeName(b);
    if (::stat(na.constData(), &x) == 0 && ::stat(nb.constData(), &y) == 0)
        return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
#endif
    return first.canonicalFilePath() == second.canonicalFilePath();
}

void setOpenCollection(const QString &path)
{
    QMutexLocker lock(&openMutex());
    // Stored cleaned and absolute, so a missing collection still matches other spellings of its
    // path in sameFile.
    openPath() = path.isEmpty() ? QString() : cleanAbsolute(path);
}

QString openCollection()
{
    QMutexLocker lock(&openMutex());
    return openPath();
}

bool isOpenCollection(const QString &path)
{
    const QString open = openCollection();
    return !open.isEmpty() && sameFile(open, path);
}

QString openCollectionMessage()
{
    return QStringLiteral("This file is the open puzzle collection; it cannot be replaced.");
}

FileStatus checkTarget(const QString &path)
{
    if (isOpenCollection(path))
        return fileError(openCollectionMessage());
    return {};
}

QStringList filesToAskAbout(const QStringList &targets, const QStringList &ownFiles)
{
    QStringList ask;
    for (const QString &target : targets) {
        if (!QFileInfo::exists(target))
            continue;
        bool own = false;
        for (const QString &file : ownFiles)
            own = own || sameFile(file, target);
        // This check keeps two spellings of one file from being asked about twice.
        bool listed = false;
        for (const QString &file : ask)
            listed = listed || sameFile(file, target);
        if (!own && !listed)
            ask.append(target);
    }
    return ask;
}

} // namespace gw::WriteRule
