#pragma once

#include "core/io/FileError.h"

#include <QByteArrayView>
#include <QString>

namespace gw {

// Replaces a file whole, atomically: the data goes to a temporary file that
// takes the old file's place only when every byte was written. QSaveFile
// alone commits a short file after a partial write (a full disk, a size
// limit) without reporting it; this checks what reached the disk and
// reports the system's reason.
class WholeFileWriter
{
public:
    static FileStatus write(const QString &path, QByteArrayView data);
};

} // namespace gw
