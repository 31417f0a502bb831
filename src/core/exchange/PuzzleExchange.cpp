/*
 * Picks ipuz or Across Lite from a file's extension and moves puzzles between collection records
 * and those formats' bytes. Export turns a record into an exchange puzzle, encodes it and hands
 * the bytes to a whole-file writer. Import reads the file under a size cap, decodes it and
 * converts it to a record. It then gives the record a category and a title not yet taken in that
 * category, and appends it to the collection file. Each failure becomes an ExchangeError whose
 * kind tells a refused input from a read or write failure, and the append is the last step, after
 * every check has passed.
 */
#include "core/exchange/PuzzleExchange.h"

#include "core/exchange/IpuzFile.h"
#include "core/exchange/PuzFile.h"
#include "core/io/RegularFile.h"
#include "core/io/WholeFileWriter.h"
#include "core/program/ProgramVersion.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/text/UniqueName.h"

#include <QFile>
#include <QFileInfo>

namespace gw {

namespace {

// No crossword file comes near this; a larger file is not read into memory.
constexpr qint64 MaxFileSize = 8 * 1024 * 1024;

// Wraps a kind and a message so that each early return below is one expression, whatever
// ExchangeResult the function returns.
tl::unexpected<ExchangeError> failure(ExchangeError::Kind kind, const QString &message)
{
    return tl::unexpected(ExchangeError{kind, message});
}

QString notAPuzzle() { return QStringLiteral("The file is neither an ipuz (.ipuz) nor an Across Lite (.puz) puzzle."); }

} // namespace

std::optional<ExchangeFormat> exchangeFormatOf(const QString &path)
{
    // suffix() is the text after the last dot, so "grid.backup.PUZ" gives "puz" once lowered; a
    // name without a dot has an empty suffix and no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ipuz"))
        return ExchangeFormat::Ipuz;
    if (suffix == QLatin1String("puz"))
        return ExchangeFormat::AcrossLite;
    return std::nullopt;
}

QString exchangeOrigin() { return QStringLiteral("Gridwright") + versionLabel(currentProgramVersion()); }

tl::expected<QByteArray, QString> encodePuzzle(const PuzzleRecord &record, ExchangeFormat format)
{
    const auto puzzle = exchangeFromRecord(record);
    if (!puzzle)
        return tl::unexpected(puzzle.error());
    if (format == ExchangeFormat::Ipuz)
        return IpuzFile::encode(*puzzle, exchangeOrigin());
    return PuzFile::encode(*puzzle);
}

tl::expected<ExchangePuzzle, QString> decodePuzzle(QByteArrayView bytes, ExchangeFormat format)
{
    // Only ipuz is tested for; any other format value is decoded as .puz.
    return format == ExchangeFormat::Ipuz ? IpuzFile::decode(bytes) : PuzFile::decode(bytes);
}

ExchangeResult<void> exportPuzzleFile(const PuzzleRecord &record, const QString &path)
{
    const auto format = exchangeFormatOf(path);
    if (!format)
        return failure(ExchangeError::Kind::Refused, notAPuzzle());
    const auto bytes = encodePuzzle(record, *format);
    // Encoder messages, such as a letter Windows-1252 lacks, count as refusals rather than write
    // failures.
    if (!bytes)
        return failure(ExchangeError::Kind::Refused, bytes.error());
    if (auto written = WholeFileWriter::write(path, *bytes); !written)
        return failure(ExchangeError::Kind::Write, written.error().message);
    return {};
}

ExchangeResult<ImportedPuzzle> importPuzzleFile(
    const QString &path, const QString &collectionFile, const QString &category, const PageLayout &layout)
{
    const auto format = exchangeFormatOf(path);
    if (!format)
        return failure(ExchangeError::Kind::Refused, notAPuzzle());
    QFile file(path);
    if (auto opened = openRegularFile(file); !opened)
        return failure(ExchangeError::Kind::Read, opened.error().message);
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > MaxFileSize)
        return failure(ExchangeError::Kind::Refused, QStringLiteral("The file is too large for a crossword."));
    const QByteArray bytes = file.readAll();
    // An empty result is also a valid read, so the device's error state is what tells a failed
    // read apart.
    if (file.error() != QFileDevice::NoError)
        return failure(ExchangeError::Kind::Read, file.errorString());
    file.close();

    const auto puzzle = decodePuzzle(bytes, *format);
    if (!puzzle)
        return failure(ExchangeError::Kind::Refused, puzzle.error());
    QStringList warnings;
    auto record = recordFromExchange(*puzzle, layout, &warnings);
    if (!record)
        return failure(ExchangeError::Kind::Refused, record.error());

    // A category of only spaces counts as none; a given one is stored trimmed, so " Weekly " files
    // as "Weekly".
    const QString categoryName
        = category.trimmed().isEmpty() ? QString::fromLatin1(ImportedCategory) : category.trimmed();
    record->setCategory(categoryName);
    const PuzzleCollectionFile collection(collectionFile);
    const auto index = collection.buildIndex();
    // The index is built before anything is written, and a collection that cannot be indexed fails
    // the import as a write error.
    if (index.status != PuzzleCollectionFile::IndexResult::Status::Ok)
        return failure(ExchangeError::Kind::Write, index.error);
    QStringList taken;
    // A category not yet in the collection gives an index below zero, so the list of taken titles
    // stays empty.
    if (const int c = index.index.findCategory(record->category()); c >= 0) {
        for (const PuzzleTitle &t : index.index.titlesIn(c))
            taken << t.title;
    }
    // A blank title falls back to the file's name without its last extension: "week.12.puz" gives
    // "week.12".
    const QString title = record->title().trimmed().isEmpty() ? QFileInfo(path).completeBaseName() : record->title();
    record->setTitle(makeUniqueName(title, taken, PuzzleRecordFormat::TitleCap));
    record->stampVersion(versionLabel(currentProgramVersion()));

    // The count taken before the append is what the result reports as the new record's number.
    const auto count = collection.count();
    if (!count)
        return failure(ExchangeError::Kind::Write, count.error().message);
    if (auto appended = collection.appendPuzzles({*record}); !appended)
        return failure(ExchangeError::Kind::Write, appended.error().message);
    return ImportedPuzzle{*count, record->category(), record->title(), warnings};
}

} // namespace gw
