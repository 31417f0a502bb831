/*
 * Lists the puzzles of a collection file and copies one puzzle's page layout into the layout
 * library, tagging each failure with the step that failed.
 */
#include "core/collection/LayoutExtraction.h"

#include "core/layout/LayoutLibrary.h"
#include "core/puzzle/PuzzleCollectionFile.h"

#include <QFileInfo>

namespace gw {

std::vector<PuzzleTitle> extractablePuzzles(const QString &collectionPath)
{
    // Building the index would create a missing file; nothing is created here.
    if (collectionPath.isEmpty() || !QFileInfo(collectionPath).isFile())
        return {};
    const auto built = PuzzleCollectionFile(collectionPath).buildIndex();
    // A partly read index counts as unreadable: no titles are returned, not even those read before
    // the error.
    if (built.status != PuzzleCollectionFile::IndexResult::Status::Ok)
        return {};
    return built.index.titles();
}

tl::expected<qint64, ExtractError> extractLayout(
    const QString &collectionPath, qint64 puzzleRecord, const QString &libraryPath, const QStringList &entries)
{
    // The record is read first; a read failure stops here and the library is not touched.
    const auto puzzle = PuzzleCollectionFile(collectionPath).read(puzzleRecord);
    if (!puzzle)
        return tl::unexpected(ExtractError{ExtractError::Kind::ReadPuzzle, puzzle.error()});
    const auto added = appendCopy(libraryPath, puzzle->pageLayout(), entries);
    if (!added)
        return tl::unexpected(ExtractError{ExtractError::Kind::Add, added.error()});
    return *added;
}

} // namespace gw
