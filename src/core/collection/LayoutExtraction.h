#pragma once

#include "core/io/FileError.h"
#include "core/puzzle/PuzzleIndex.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace gw {

// Taking a puzzle's page layout out of a collection file into the layout
// library, under a name the library does not have yet.

// The puzzles of a collection file whose layouts can be extracted, in file
// order; empty when the file cannot be read.
std::vector<PuzzleTitle> extractablePuzzles(const QString &collectionPath);

// Why an extract failed: reading the puzzle, or adding its layout.
struct ExtractError
{
    enum class Kind { ReadPuzzle, Add };
    Kind kind = Kind::ReadPuzzle;
    FileError error;
};

// Takes the layout of puzzle `puzzleRecord` of the collection file and
// appends it under a name unique among `entries`; returns the new record
// number.
tl::expected<qint64, ExtractError> extractLayout(
    const QString &collectionPath, qint64 puzzleRecord, const QString &libraryPath, const QStringList &entries);

} // namespace gw
