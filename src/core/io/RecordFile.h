#pragma once

#include "core/io/FileError.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>

namespace gw {

// A headerless file of fixed-size records: the collection file, the shapes
// library and the page layout library all share this shape. The file is
// opened at the start of each operation and closed before it returns.
// Trailing bytes that do not fill a whole record are never read.
class RecordFile
{
public:
    enum class Create { No, Yes };

    RecordFile(QString path, qint64 recordSize);

    const QString &path() const { return m_path; }
    qint64 recordSize() const { return m_recordSize; }

    bool exists() const;

    // Number of whole records in the file.
    FileResult<qint64> count() const;

    // Reads record n into `out` (exactly recordSize bytes).
    FileStatus read(qint64 n, std::span<std::uint8_t> out) const;

    // Reads the first `prefix` bytes of every record in order (the whole
    // record when prefix is 0), handing each to `visit`; returning false from
    // `visit` stops early. On an error the records visited so far stand.
    using Visitor = std::function<bool(qint64 n, std::span<const std::uint8_t> bytes)>;
    FileStatus forEach(const Visitor &visit, qint64 prefix = 0) const;
    // The same for `length` bytes from `offset` within each record.
    FileStatus forEachPart(const Visitor &visit, qint64 offset, qint64 length) const;

    // Writes one record at n; a number at or past the end appends. Returns
    // the record number written.
    FileResult<qint64> write(qint64 n, std::span<const std::uint8_t> bytes, Create create) const;
    // Writes records after the last whole record, in order.
    FileStatus append(std::span<const std::uint8_t> bytes, Create create) const;
    FileStatus appendMany(std::span<const std::span<const std::uint8_t>> records, Create create) const;
    // Appends records all or none (creating the file when missing): the
    // file's whole records and the new ones go to a new file beside it, which
    // replaces it only when whole, so a failure or a crash leaves the old
    // file. A trailing partial record is dropped.
    // Record i (0..count-1) is put into `out` by `next`, which may read it
    // from another file; an error it returns ends the append.
    using RecordSource = std::function<FileStatus(qint64 i, std::span<std::uint8_t> out)>;
    FileStatus appendAll(qint64 count, const RecordSource &next) const;

    // Deletes record n: every later record moves down by one. The file is
    // rewritten beside the old one and replaces it only when whole, so a
    // failure or a crash leaves the old file. A number outside the file
    // changes nothing; a trailing partial record is dropped.
    FileStatus remove(qint64 n) const;

    // Creates the file empty, truncating an existing one.
    FileStatus createEmpty() const;

private:
    QString m_path;
    qint64 m_recordSize;
};

} // namespace gw
