#pragma once

#include "core/io/FileError.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

namespace gw {

// Why reading an exchange file failed: the file is not of the expected
// kind (too short, wrong marker), or the system reported an error.
struct ImportError
{
    enum class Kind { Corrupt, Io };
    Kind kind = Kind::Corrupt;
    QString message; // the system's text for Io
};

template <typename T> using ImportResult = tl::expected<T, ImportError>;

// Single-item exchange files (.LAY, .PAG): a three-letter marker, three
// version characters (any value accepted) and one record. Bytes after the
// record are ignored.
class TaggedFile
{
public:
    static ImportResult<QByteArray> read(const QString &path, QByteArrayView marker, qint64 recordSize);

    template <typename Record> static ImportResult<Record> readRecord(const QString &path, QByteArrayView marker)
    {
        auto bytes = read(path, marker, Record::Size);
        if (!bytes)
            return tl::unexpected(bytes.error());
        return Record(
            std::span(reinterpret_cast<const std::uint8_t *>(bytes->constData()), std::size_t(bytes->size())));
    }
    // Writes the six-character tag and the record, replacing the file whole.
    static FileStatus write(const QString &path, QByteArrayView tag, std::span<const std::uint8_t> record);
};

} // namespace gw
