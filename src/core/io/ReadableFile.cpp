/*
 * Opens a QFile only after QFileInfo shows the path is missing or a regular file, turning each
 * failure into a FileError.
 */
#include "core/io/ReadableFile.h"

#include <QFileInfo>

namespace gw {

QString notARegularFileMessage() { return QStringLiteral("Not a regular file"); }

FileStatus openRegularFile(QFile &file, QIODevice::OpenMode mode)
{
    const QFileInfo info(file.fileName());
    // A missing path passes this check, leaving open() to fail or to create it.
    if (info.exists() && !info.isFile())
        return fileError(notARegularFileMessage());
    if (!file.open(mode))
        return fileError(file.errorString());
    return {};
}

} // namespace gw
