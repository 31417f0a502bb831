#pragma once

#include "core/io/FileError.h"

#include <QByteArray>
#include <QString>

namespace gw {

// Reading a whole file that may come from someone else (a word list, a
// configuration, a settings file). Such a file is read only when it is a
// regular file: a named pipe, a device or a folder is refused without
// waiting on it. A file larger than the reader's limit is refused before
// anything is read, and no more than the limit is ever read, even from a
// file that grows meanwhile, so a hostile file costs neither time nor
// memory. The limits are far beyond what any real file of the kind holds.
namespace ReceivedFile {

// Why a read was refused, for callers that word the refusal themselves.
struct Refusal
{
    enum class Kind { System, NotRegular, TooLarge };
    Kind kind = Kind::System;
    QString systemText; // the system's reason (Kind::System)
    qint64 size = -1; // the file's size when known (Kind::TooLarge)
};

// The whole file when it is a regular file of at most `limit` bytes; never
// waits on a pipe or a device, never reads past the limit.
tl::expected<QByteArray, Refusal> readUpTo(const QString &path, qint64 limit);

// The whole file, or a FileError whose text names the file (and, for a
// file too large, the limit); `kind` names what the file should be
// ("word list"). A system error carries the system's text.
FileResult<QByteArray> read(const QString &path, qint64 limit, const QString &kind);

// A limit as the messages give it: "4 MB", "256 KB", "312 bytes".
QString sizeText(qint64 bytes);

// A number with commas between the thousands: "16,777,217".
QString groupedNumber(qint64 n);

// The refusals' texts.
QString notRegularMessage(const QString &path);
// `size` is left out of the text when it is not known (a file that grew
// past the limit while it was read).
QString tooLargeMessage(const QString &path, qint64 limit, const QString &kind, qint64 size = -1);

} // namespace ReceivedFile

} // namespace gw
