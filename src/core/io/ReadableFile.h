#pragma once

#include "core/io/FileError.h"

#include <QFile>

namespace gw {

// Opens a file someone named for reading, only when it is a regular file:
// a pipe would wait for a writer for ever, a device would never end. The
// refusal carries "Not a regular file", other failures the system's text.
FileStatus openRegularFile(QFile &file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// The text of that refusal.
QString notARegularFileMessage();

} // namespace gw
