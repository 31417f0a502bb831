/*
 * Keeps paths that name something other than a regular file away from reads and opens.
 * openRegularFile checks the path with QFileInfo before QFile::open. readRegularFile turns
 * ReceivedFile::readUpTo's refusals into FileStatus messages.
 */
#include "core/io/RegularFile.h"

#include "core/io/ReceivedFile.h"

#include <QFile>
#include <QFileInfo>

namespace gw {

QString notARegularFileMessage() { return QStringLiteral("Not a regular file"); }

FileStatus openRegularFile(QFile &file, QIODevice::OpenMode mode)
{
    const QFileInfo info(file.fileName());
    // A missing path passes this check, so an open that creates the file still works; only an
    // existing path that is not a file is refused.
    if (info.exists() && !info.isFile())
        return fileError(notARegularFileMessage());
    if (!file.open(mode))
        return fileError(file.errorString());
    return {};
}

FileResult<QByteArray> readRegularFile(const QString &path, qint64 limit, const QString &tooLarge)
{
    auto bytes = ReceivedFile::readUpTo(path, limit);
    if (bytes)
        return std::move(*bytes);
    switch (bytes.error().kind) {
    case ReceivedFile::Refusal::Kind::NotRegular:
        return fileError(notARegularFileMessage());
    case ReceivedFile::Refusal::Kind::TooLarge:
        return fileError(tooLarge.isEmpty() ? QStringLiteral("File too large") : tooLarge);
    // A system failure falls through to report the system's own text.
    case ReceivedFile::Refusal::Kind::System:
        break;
    }
    return fileError(bytes.error().systemText);
}

} // namespace gw
