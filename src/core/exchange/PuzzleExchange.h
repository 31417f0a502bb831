#pragma once

#include "core/exchange/ExchangePuzzle.h"
#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <tl/expected.hpp>

#include <optional>

namespace gw {

// The crossword files other programs read and write.
enum class ExchangeFormat {
    Ipuz, // .ipuz
    AcrossLite, // .puz
};

// The format a file name's extension (any letter case) names, if any.
std::optional<ExchangeFormat> exchangeFormatOf(const QString &path);

// Why an export or import did not happen: the puzzle or file was refused
// (the message says why), the file to import could not be read, or the
// exported file or the collection file could not be read or written (the
// system's text).
struct ExchangeError
{
    enum class Kind { Refused, Read, Write };
    Kind kind = Kind::Refused;
    QString message;
};
template <typename T> using ExchangeResult = tl::expected<T, ExchangeError>;

// The program that wrote an exported file, with its version.
QString exchangeOrigin();

// A generated puzzle in the format's bytes, or why it cannot be.
tl::expected<QByteArray, QString> encodePuzzle(const PuzzleRecord &record, ExchangeFormat format);
// The cells and numbered clues of a file's bytes, or why they cannot be read.
tl::expected<ExchangePuzzle, QString> decodePuzzle(QByteArrayView bytes, ExchangeFormat format);

// Writes the puzzle into `path` in the format its extension names, whole
// or not at all.
ExchangeResult<void> exportPuzzleFile(const PuzzleRecord &record, const QString &path);

// The category of imported puzzles when none is given.
inline constexpr const char *ImportedCategory = "Imported";

// What an import added to the collection, and what of the file it could
// not keep (one sentence each: a title or notes cut short, the author, the
// copyright, circled or shaded squares left out).
struct ImportedPuzzle
{
    qint64 record = -1;
    QString category;
    QString title;
    QStringList warnings;
};

// Reads an .ipuz or .puz file and appends it to the collection file as a
// generated puzzle with every word used and `layout` as its page layout,
// under `category` ("Imported" when empty) and a title no puzzle of that
// category has (the file's name when the file gives none). Nothing is added
// when the file is refused or cannot be read; what the record could not
// keep comes back as warnings.
ExchangeResult<ImportedPuzzle> importPuzzleFile(
    const QString &path, const QString &collectionFile, const QString &category, const PageLayout &layout);

} // namespace gw
