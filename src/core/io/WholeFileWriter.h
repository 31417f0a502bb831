#pragma once

#include "core/io/FileError.h"

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace gw {

// Replaces a file whole, atomically: the data goes to a temporary file beside
// the target that takes the old file's place only when every byte was written
// and synced, so a failure or a crash at any point leaves the old file as it
// was. QSaveFile alone commits a short file after a partial write (a full
// disk, a size limit) without reporting it; this checks what reached the disk
// and reports the system's reason.
//
// The data can be given at once (`write(path, data)`) or in pieces: open(),
// append() as often as needed, then commit(). A writer destroyed without a
// successful commit leaves the old file untouched.
class WholeFileWriter
{
public:
    static FileStatus write(const QString &path, QByteArrayView data);

    explicit WholeFileWriter(const QString &path);
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    FileStatus open();
    FileStatus append(QByteArrayView data);
    FileStatus commit();

private:
    FileStatus put(const char *data, qint64 size);
    FileStatus fail(int systemError, const QString &fallback);

    QSaveFile m_file;
    qint64 m_done = 0;
};

} // namespace gw
