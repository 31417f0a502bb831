#pragma once

#include "core/io/TypedRecordFile.h"
#include "core/puzzle/PuzzleIndex.h"
#include "core/puzzle/PuzzleRecord.h"

#include <vector>

namespace gw {

// A collection file (.GW3): a headerless sequence of puzzle records; a
// puzzle's identity is its record number.
class PuzzleCollectionFile : public TypedRecordFile<PuzzleRecord>
{
public:
    static constexpr const char *DefaultFileName = "Puzzles.gw3";

    using TypedRecordFile::TypedRecordFile;

    // The result of building the index. After a read error the records read
    // so far stay in the index.
    struct IndexResult
    {
        enum class Status { Ok, ReadError, CreateError };
        PuzzleIndex index;
        Status status = Status::Ok;
        QString error;
    };
    // Builds the index; a missing file is created empty first.
    IndexResult buildIndex() const;

    // What a listing of the file shows of each puzzle, read without the
    // rest of the record (a few kilobytes a puzzle, whatever the file).
    struct Summary
    {
        QString category;
        QString title;
        int wordCount = 0; // as stored
        int gridWidth = 0;
        int gridHeight = 0;
        bool generated = false;
    };
    FileResult<std::vector<Summary>> summaries() const;

    // Writes the record at `currentIndex`, or appends it when `isNew`;
    // `create` says whether a missing file may be created. Returns the record
    // number written.
    FileResult<qint64> save(
        const PuzzleRecord &record, qint64 currentIndex, bool isNew, RecordFile::Create create) const;
    // Saves `record` over the puzzle that was read as `base` from record
    // `n`, holding the file's lock from the check to the write. When another
    // program changed the file meanwhile and record n no longer holds
    // `base`, the record that does is written (puzzles were added or deleted
    // before it); when none does (the puzzle itself was changed or deleted),
    // `record` is appended instead, so neither version is lost.
    struct Saved
    {
        qint64 record = -1;
        bool appendedInstead = false;
    };
    FileResult<Saved> saveOver(const PuzzleRecord &record, const PuzzleRecord &base, qint64 n) const;
    // Appends records all or none (creating the file when missing): a
    // failure or a crash part-way leaves the file as it was.
    FileStatus appendPuzzles(const std::vector<PuzzleRecord> &records) const;
    // Deletes record n, later records moving down by one; a failure or a
    // crash leaves the file as it was (a missing file is created and then holds
    // nothing to delete).
    FileStatus deletePuzzle(qint64 n) const { return m_file.remove(n); }
    // Deletes the puzzle a list showed with this category and title at
    // record n. When another program moved it, the first record with that
    // category and title goes; when there is none, nothing is deleted and
    // the error says so (`changedMessage`).
    FileStatus deleteListed(qint64 n, const QString &category, const QString &title) const;
    static QString changedMessage();
    // Creates the file empty, truncating an existing one.
    FileStatus createEmpty() const { return m_file.createEmpty(); }
};

} // namespace gw
