#pragma once

#include "core/io/FileError.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace gw {

// A headerless file of fixed-size records: the collection file, the shapes
// library and the page layout library all share this shape. The file is
// opened at the start of each operation and closed before it returns.
// Trailing bytes that do not fill a whole record are never read, and a file
// that is not a regular file (a pipe, a device, a folder) is refused before
// it is opened.
//
// Writers take turns: every change holds the file's lock ("<file>.lock",
// shared with every other program that writes it) from its first read to its
// last write. Every change is crash-safe at the level of a record: before a
// record is overwritten or records are added, the bytes needed to undo it go
// to a journal beside the file ("<file>.journal"), flushed to the disk; a
// delete journals what it is doing and how far it got, then moves the later
// records down in place. The journal is removed when the change is complete.
// Whoever next touches the file (reading or writing, in any program) finds a
// journal left by a crash and finishes the job first: an interrupted save or
// append is undone, an interrupted delete is completed. So after a crash at
// any byte every record is as it was or as it was being written, never a
// mix.
class RecordFile
{
public:
    enum class Create { No, Yes };

    RecordFile(QString path, qint64 recordSize);

    const QString &path() const { return m_path; }
    qint64 recordSize() const { return m_recordSize; }

    // Whether the file exists as a regular file.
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
    // Writes a record after the last whole record; returns its number.
    FileResult<qint64> append(std::span<const std::uint8_t> bytes, Create create) const;
    // Appends records all or none (creating the file when missing). A
    // trailing partial record is overwritten. Record i (0..count-1) is put
    // into `out` by `next`, which may read it from another file; an error it
    // returns ends the append and takes back what was added. Returns the
    // number of the first record added.
    using RecordSource = std::function<FileStatus(qint64 i, std::span<std::uint8_t> out)>;
    FileResult<qint64> appendAll(qint64 count, const RecordSource &next) const;

    // Deletes record n: every later record moves down by one, in place, so
    // the delete writes only the records after n. A number outside the file
    // changes nothing; a trailing partial record is dropped.
    FileStatus remove(qint64 n) const;

    // Creates the file empty, truncating an existing one.
    FileStatus createEmpty() const;

    // The file's writer lock, held across several steps that must see the
    // file unchanged by other programs (read a record, check it, write it).
    // The operations above take it themselves; a thread that holds it may
    // call them, and they then run inside it. Releasing is destroying it.
    class WriteLock
    {
    public:
        ~WriteLock();
        WriteLock(const WriteLock &) = delete;
        WriteLock &operator=(const WriteLock &) = delete;

    private:
        friend class RecordFile;
        explicit WriteLock(QString key);
        QString m_key;
    };
    FileResult<std::unique_ptr<WriteLock>> lockForWriting() const;

    // How long a writer waits for another program's change to finish before
    // giving up with a message (ten seconds unless set).
    static void setLockWait(int milliseconds);

    // The text an operation reports when another program kept the file
    // locked for longer than that.
    static QString busyMessage();

    // Finishes or undoes a change a crash interrupted, when a journal is
    // there; every operation does this first. Needs the lock.
    FileStatus recover() const;

    QString journalPath() const;
    QString lockPath() const;

private:
    FileResult<qint64> appendRecords(qint64 count, const RecordSource &next, Create create) const;

    QString m_path;
    qint64 m_recordSize;
};

} // namespace gw
