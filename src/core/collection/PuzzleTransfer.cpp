/*
 * Lists, copies and converts puzzles between collection files of fixed-size records. listPuzzles
 * reads only the head of each record to gather titles. The import and export functions copy whole
 * records by number through RecordFile. importOlderFile converts an older-format puzzle into a
 * record and then appends it through PuzzleCollectionFile. Errors from the I/O layer are passed on
 * unchanged, except for older files, where they are sorted into OlderImportError kinds.
 */
#include "core/collection/PuzzleTransfer.h"

#include "core/exchange/PuzzleExchange.h"
#include "core/io/ByteFields.h"
#include "core/io/RecordFile.h"
#include "core/io/WholeFileWriter.h"
#include "core/puzzle/GwkFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "core/text/Cp1252.h"

#include <QFileInfo>

#include <algorithm>

namespace gw::PuzzleTransfer {

namespace F = PuzzleRecordFormat;

ImportKind importKindOf(const QString &path)
{
    // Takes the last four characters in upper case, so "a.gwk" and "A.GWK" both match. A path
    // shorter than four characters yields the whole path and falls through to the exchange check.
    const QString ending = path.right(4).toUpper();
    if (ending == QLatin1String(".GWK"))
        return ImportKind::OlderFormat;
    if (ending == QLatin1String(".GW3"))
        return ImportKind::Collection;
    if (exchangeFormatOf(path))
        return ImportKind::Exchange;
    return ImportKind::Unknown;
}

std::vector<TransferEntry> listPuzzles(const QString &file)
{
    std::vector<TransferEntry> entries;
    if (!QFileInfo::exists(file))
        return entries;
    // Only the title is needed: read the head of each record.
    constexpr qint64 head = F::Title + F::TitleCap + 1;
    (void)RecordFile(file, PuzzleRecord::Size)
        .forEach(
            [&](qint64 n, std::span<const std::uint8_t> bytes) {
                // Each entry keeps its record number n, so a chooser can still address the record
                // after the entries are sorted.
                entries.push_back({ByteFields::shortString(bytes, F::Title, F::TitleCap), n});
                return true;
            },
            head);
    // stable_sort keeps identical titles in file order. Titles that are equal only when case is
    // ignored fall back to exact comparison, so "Abc" sorts before "abc".
    std::stable_sort(entries.begin(), entries.end(), [](const TransferEntry &x, const TransferEntry &y) {
        const int c = Cp1252::compareIgnoreCase(x.title, y.title);
        return c != 0 ? c < 0 : x.title < y.title;
    });
    return entries;
}

FileStatus importRecords(const QString &source, const std::vector<qint64> &records, const QString &target)
{
    // Item i of the batch is source record records[i], so the target receives the records in the
    // given order, and each read's result goes back to appendAll.
    const RecordFile from(source, PuzzleRecord::Size);
    auto added = RecordFile(target, PuzzleRecord::Size)
                     .appendAll(qint64(records.size()), [&](qint64 i, std::span<std::uint8_t> out) {
                         return from.read(records[std::size_t(i)], out);
                     });
    // Only the error is passed on; on success the appended value is dropped and an empty success
    // is returned.
    if (!added)
        return tl::unexpected(added.error());
    return {};
}

namespace {
QByteArrayView viewOf(const PuzzleRecord &record)
{
    const auto bytes = record.bytes();
    // The view points into the record's own bytes, so it is valid only while the record lives and
    // stays unchanged.
    return QByteArrayView(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}
} // namespace

FileStatus exportRecord(const PuzzleRecord &record, const QString &target)
{
    return WholeFileWriter::write(target, viewOf(record));
}

FileStatus exportRecords(const QString &source, const std::vector<qint64> &records, const QString &target)
{
    const RecordFile from(source, PuzzleRecord::Size);
    // The target is opened before any record is read, so a failed open returns at once.
    WholeFileWriter out(target);
    if (auto ok = out.open(); !ok)
        return ok;
    // One record buffer serves every read and is overwritten by each read in turn.
    PuzzleRecord record;
    for (const qint64 n : records) {
        if (auto ok = from.read(n, record.bytes()); !ok)
            return ok;
        if (auto ok = out.append(viewOf(record)); !ok)
            return ok;
    }
    // Every early return above skips commit. Only commit makes the written records the target's
    // contents.
    return out.commit();
}

tl::expected<qint64, OlderImportError> importOlderFile(const QString &path, PuzzleRecord &record,
    const PageLayout &layout, const QString &versionLabel, const QString &target)
{
    const auto old = GwkFile::read(path);
    if (!old) {
        // Only a Corrupt import error keeps its kind; every other read failure is reported as
        // Read.
        const bool corrupt = old.error().kind == ImportError::Kind::Corrupt;
        return tl::unexpected(OlderImportError{
            corrupt ? OlderImportError::Kind::Corrupt : OlderImportError::Kind::Read, old.error().message});
    }
    // The layout is set before the conversion, so fields the conversion writes override it and the
    // rest keep it.
    record.setPageLayout(layout);
    old->convertInto(record, versionLabel);
    const PuzzleCollectionFile collection(target);
    // The new record's number is the count before appending. A target holding 3 puzzles gives 3,
    // while a missing target or an unreadable count gives 0.
    const qint64 number = QFileInfo::exists(target) ? collection.count().value_or(0) : 0;
    if (auto ok = collection.appendPuzzles({record}); !ok)
        return tl::unexpected(OlderImportError{OlderImportError::Kind::Write, ok.error().message});
    return number;
}

} // namespace gw::PuzzleTransfer
