#pragma once

#include "core/io/FileError.h"
#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QString>

#include <vector>

namespace gw {

// One entry of the import and export choosers: a puzzle's title and the
// record number it has in its file.
struct TransferEntry
{
    QString title;
    qint64 record = -1;

    friend bool operator==(const TransferEntry &, const TransferEntry &) = default;
};

// What File › Import does with a chosen file, decided by its extension in
// any letter case.
enum class ImportKind {
    Collection, // .GW3: choose puzzles of another collection file
    OlderFormat, // .GWK: convert the one puzzle of an older-format file
    Exchange, // .ipuz, .puz: a crossword of another program
    Unknown,
};

// Why an older-format import added nothing: the file is not an older-format
// puzzle, it could not be read, or the collection file could not be written
// (the system's text).
struct OlderImportError
{
    enum class Kind { Corrupt, Read, Write };
    Kind kind = Kind::Corrupt;
    QString message;
};

// Moving puzzles between collection files. Records are copied whole, byte
// for byte; whatever a transfer writes into a file it writes all or none, so
// a failure part-way leaves the file as it was. Titles are not changed: a
// puzzle whose title the target already holds is added beside it.
namespace PuzzleTransfer {

ImportKind importKindOf(const QString &path);

// The puzzles of a collection file in the order the choosers list them: by
// title ignoring letter case, equal titles in file order. Reading stops
// quietly at an error, keeping the puzzles read before it; a missing file
// lists nothing.
std::vector<TransferEntry> listPuzzles(const QString &file);

// Appends records of `source` (record numbers, in the order given) to
// `target`, creating it when missing.
FileStatus importRecords(const QString &source, const std::vector<qint64> &records, const QString &target);

// Writes records of `source` (in the order given) into `target` as a
// collection of their own; an existing target is replaced.
FileStatus exportRecords(const QString &source, const std::vector<qint64> &records, const QString &target);

// Writes one record, as it is, into `target` as a collection of its own; an
// existing target is replaced.
FileStatus exportRecord(const PuzzleRecord &record, const QString &target);

// Converts the puzzle of an older-format file into `record`, which takes the
// given page layout first (other fields the old format lacks keep their
// values), and appends it to `target`, creating it when missing. Returns the
// new record's number; on an error nothing is appended, though `record` may
// have been converted.
tl::expected<qint64, OlderImportError> importOlderFile(const QString &path, PuzzleRecord &record,
    const PageLayout &layout, const QString &versionLabel, const QString &target);

} // namespace PuzzleTransfer

} // namespace gw
