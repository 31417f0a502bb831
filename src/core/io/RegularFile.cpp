#include "core/io/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace gw {

QString notARegularFileMessage() { return QStringLiteral("Not a regular file"); }

FileStatus openRegularFile(QFile &file, QIODevice::OpenMode mode)
{
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile())
        return fileError(notARegularFileMessage());
    if (!file.open(mode))
        return fileError(file.errorString());
    return {};
}

FileResult<QByteArray> readRegularFile(const QString &path, qint64 limit, const QString &tooLarge)
{
    QFile file;
#ifdef Q_OS_UNIX
    // Opened without blocking, then checked on the open descriptor, so the
    // file checked is the file read.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fileError(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fileError(notARegularFileMessage());
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fileError(file.errorString());
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(file.errorString());
    if (file.isSequential())
        return fileError(notARegularFileMessage());
#endif
    // One byte more than the limit tells a file over it.
    const QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return fileError(file.errorString());
    if (bytes.size() > limit)
        return fileError(tooLarge.isEmpty() ? QStringLiteral("File too large") : tooLarge);
    return bytes;
}

} // namespace gw
