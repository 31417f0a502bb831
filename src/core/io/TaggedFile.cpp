/*
 * Reads and writes single-record exchange files. read opens the path as a regular file, reads the
 * six-byte tag and one record, and checks the three-byte marker before returning the record's
 * bytes. write puts the tag before the record and replaces the file through WholeFileWriter.
 */
#include "core/io/TaggedFile.h"

#include "core/io/RegularFile.h"
#include "core/io/WholeFileWriter.h"
#include <QFile>

namespace gw {

ImportResult<QByteArray> TaggedFile::read(const QString &path, QByteArrayView marker, qint64 recordSize)
{
    QFile file(path);
    if (auto opened = openRegularFile(file); !opened)
        return tl::unexpected(ImportError{ImportError::Kind::Io, opened.error().message});
    // At most the tag and one record are read: recordSize 100 reads up to 106 bytes, and later
    // bytes are never loaded.
    const qint64 wanted = 6 + recordSize;
    const QByteArray data = file.read(wanted);
    if (file.error() != QFileDevice::NoError)
        return tl::unexpected(ImportError{ImportError::Kind::Io, file.errorString()});
    if (data.size() < 3 || QByteArrayView(data).first(3) != marker)
        return tl::unexpected(ImportError{ImportError::Kind::Corrupt, {}});
    // A file with the right marker that ends inside the record is Corrupt, not Io.
    if (data.size() < wanted)
        return tl::unexpected(ImportError{ImportError::Kind::Corrupt, {}});
    return data.mid(6, recordSize);
}

FileStatus TaggedFile::write(const QString &path, QByteArrayView tag, std::span<const std::uint8_t> record)
{
    QByteArray data(tag.data(), tag.size());
    data.append(reinterpret_cast<const char *>(record.data()), qsizetype(record.size()));
    return WholeFileWriter::write(path, data);
}

} // namespace gw
