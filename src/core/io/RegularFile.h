#pragma once

#include "core/io/FileError.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace gw {

// The bytes of a regular file named by a setting, a layout or another file:
// a folder, a FIFO, a device or a socket is refused without waiting on it
// (a FIFO named like a template must not hang the program), and so is a
// file over `limit` bytes, which is not read past the limit. The reading is
// ReceivedFile::readUpTo's; the refusals are worded for the web page
// builder and the player's pictures.
//
// `tooLarge` is the reason given for a file over the limit.
FileResult<QByteArray> readRegularFile(const QString &path, qint64 limit, const QString &tooLarge = {});

// Opens a file someone named, only when it is a regular file: a pipe would
// wait for a writer for ever, a device would never end and truncating one
// does harm. The refusal carries notARegularFileMessage(), other failures
// the system's text.
FileStatus openRegularFile(QFile &file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// The reason given for a path that is not a regular file.
QString notARegularFileMessage();

} // namespace gw
