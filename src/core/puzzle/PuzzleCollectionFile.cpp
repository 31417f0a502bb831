/*
 * Implements the collection's operations on the inherited record file m_file: indexing, listing,
 * saving, deleting and appending whole puzzle records. Reads that need only a few fields pass a
 * byte limit, so each record is read only in part, at PuzzleRecordFormat offsets. saveOver and
 * deleteListed take the file's write lock first and keep it in a local for the whole call. They
 * then search the records by content, because another program may have moved the puzzle.
 */
#include "core/puzzle/PuzzleCollectionFile.h"

#include "core/io/ByteFields.h"
#include "core/text/Cp1252.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace gw {

namespace F = PuzzleRecordFormat;

PuzzleCollectionFile::IndexResult PuzzleCollectionFile::buildIndex() const
{
    IndexResult result;
    // A path that exists but is not a regular file is a read error and is never replaced by a new
    // file.
    if (const QFileInfo info(path()); info.exists() && !info.isFile()) {
        result.status = IndexResult::Status::ReadError;
        result.error = QStringLiteral("Not a regular file");
        return result;
    }
    if (!m_file.exists()) {
        // A missing file is created empty and the index stays empty; only a failure to create it
        // is reported.
        if (auto ok = m_file.createEmpty(); !ok) {
            result.status = IndexResult::Status::CreateError;
            result.error = ok.error().message;
        }
        return result;
    }
    // Only category and title are needed: read the head of each record.
    constexpr qint64 head = F::Title + F::TitleCap + 1;
    // Title + TitleCap + 1 bytes reach the end of the title's length byte and characters.
    auto ok = m_file.forEach(
        [&](qint64 n, std::span<const std::uint8_t> bytes) {
            result.index.add(ByteFields::shortString(bytes, F::Category, F::CategoryCap),
                ByteFields::shortString(bytes, F::Title, F::TitleCap), n);
            return true;
        },
        head);
    if (!ok) {
        result.status = IndexResult::Status::ReadError;
        result.error = ok.error().message;
    }
    return result;
}

FileResult<std::vector<PuzzleCollectionFile::Summary>> PuzzleCollectionFile::summaries() const
{
    std::vector<Summary> out;
    // First pass: bytes up to the end of the word count's two bytes supply category, title, grid
    // size and count.
    auto head = m_file.forEach(
        [&](qint64, std::span<const std::uint8_t> bytes) {
            Summary s;
            s.category = ByteFields::shortString(bytes, F::Category, F::CategoryCap);
            s.title = ByteFields::shortString(bytes, F::Title, F::TitleCap);
            s.gridWidth = ByteFields::i16(bytes, F::GridWidth);
            s.gridHeight = ByteFields::i16(bytes, F::GridHeight);
            s.wordCount = ByteFields::i16(bytes, F::WordCount);
            out.push_back(std::move(s));
            return true;
        },
        qint64(F::WordCount + 2));
    if (!head)
        return tl::unexpected(head.error());
    std::size_t i = 0;
    // Second pass reads the single Generated byte of each record and returns false once every
    // summary has its flag. Records added between the passes are ignored; if records vanished, the
    // remaining summaries keep false.
    auto flags = m_file.forEachPart(
        [&](qint64, std::span<const std::uint8_t> bytes) {
            if (i < out.size())
                out[i++].generated = bytes[0] != 0;
            return i < out.size();
        },
        qint64(F::Generated), 1);
    if (!flags)
        return tl::unexpected(flags.error());
    return out;
}

FileResult<qint64> PuzzleCollectionFile::save(
    const PuzzleRecord &record, qint64 currentIndex, bool isNew, RecordFile::Create create) const
{
    if (isNew) {
        // Appending could create a missing file, so a new puzzle that may not create one is
        // refused here first.
        if (create == RecordFile::Create::No && !m_file.exists())
            return fileError(QStringLiteral("No such file or directory"));
        return append(record);
    }
    return m_file.write(currentIndex, record.bytes(), create);
}

namespace {

bool sameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    // Sizes are compared first, so memcmp never reads past the shorter span.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

FileResult<PuzzleCollectionFile::Saved> PuzzleCollectionFile::saveOver(
    const PuzzleRecord &record, const PuzzleRecord &base, qint64 n) const
{
    auto lock = m_file.lockForWriting();
    if (!lock)
        return tl::unexpected(lock.error());
    if (!m_file.exists())
        return fileError(QStringLiteral("No such file or directory"));
    qint64 target = -1;
    // Fast path: record n still holds exactly the bytes that were read as base.
    if (auto there = read(n); there && sameBytes(there->bytes(), base.bytes())) {
        target = n;
    } else {
        // Otherwise the first record equal to base byte for byte is taken, and returning false
        // ends the scan there.
        auto found = m_file.forEach([&](qint64 k, std::span<const std::uint8_t> bytes) {
            if (!sameBytes(bytes, base.bytes()))
                return true;
            target = k;
            return false;
        });
        if (!found)
            return tl::unexpected(found.error());
    }
    // No record holds base, so the edit is appended and the other program's version stays.
    // appendedInstead tells the caller.
    if (target < 0) {
        auto added = append(record);
        if (!added)
            return tl::unexpected(added.error());
        return Saved{*added, true};
    }
    auto written = m_file.write(target, record.bytes(), RecordFile::Create::No);
    if (!written)
        return tl::unexpected(written.error());
    return Saved{*written, false};
}

QString PuzzleCollectionFile::changedMessage()
{
    return QStringLiteral("Another program changed or deleted this puzzle. The list has been read again.");
}

FileStatus PuzzleCollectionFile::deleteListed(qint64 n, const QString &category, const QString &title) const
{
    auto lock = m_file.lockForWriting();
    if (!lock)
        return tl::unexpected(lock.error());
    constexpr qint64 head = F::Title + F::TitleCap + 1;
    qint64 target = -1;
    auto found = m_file.forEach(
        [&](qint64 k, std::span<const std::uint8_t> bytes) {
            // Category matches ignoring Windows-1252 case; the title must match exactly.
            if (!Cp1252::equalsIgnoreCase(ByteFields::shortString(bytes, F::Category, F::CategoryCap), category)
                || ByteFields::shortString(bytes, F::Title, F::TitleCap) != title)
                return true;
            // The record the list showed wins over an earlier namesake.
            if (target < 0 || k == n)
                target = k;
            // Scanning stops at the first record at or after n. For example, with n = 5, matches
            // at 2 and 5 delete 5, while matches at 2 and 7 delete 2.
            return k < n;
        },
        head);
    if (!found)
        return found;
    if (target < 0)
        return fileError(changedMessage());
    return m_file.remove(target);
}

FileStatus PuzzleCollectionFile::appendPuzzles(const std::vector<PuzzleRecord> &records) const
{
    // Index i is 0-based into records; each record's bytes are copied into the slot that appendAll
    // hands out for it.
    auto added = m_file.appendAll(qint64(records.size()), [&](qint64 i, std::span<std::uint8_t> out) -> FileStatus {
        const auto bytes = records[std::size_t(i)].bytes();
        std::copy(bytes.begin(), bytes.end(), out.begin());
        return {};
    });
    if (!added)
        return tl::unexpected(added.error());
    return {};
}

} // namespace gw
