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
    // Appends records all or none (creating the file when missing): a
    // failure or a crash part-way leaves the file as it was.
    FileStatus appendPuzzles(const std::vector<PuzzleRecord> &records) const;
    // Deletes record n, later records moving down by one; a failure or a
    // crash leaves the file as it was (a missing file is created and then holds
    // nothing to delete).
    FileStatus deletePuzzle(qint64 n) const { return m_file.remove(n); }
    // Creates the file empty, truncating an existing one.
    FileStatus createEmpty() const { return m_file.createEmpty(); }
};

} // namespace gw
