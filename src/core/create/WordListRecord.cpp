#include "core/create/WordListRecord.h"

#include "core/create/ManualPlacement.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "core/shapes/ShapeLibrary.h"
#include "core/text/Cp1252.h"
#include "core/text/UpcaseLetter.h"

#include <algorithm>
#include <array>

namespace gw {

std::vector<WordListRecord::Row> WordListRecord::rows(const PuzzleRecord &record)
{
    std::vector<Row> out;
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i) {
        const QString word = record.word(i);
        const QString clue = record.clue(i);
        if (word.trimmed().isEmpty() && clue.trimmed().isEmpty())
            continue;
        out.push_back({word, clue, record.used(i), i});
    }
    return out;
}

WordListRecord::OpeningShape WordListRecord::openingShape(
    const ShapeLibrary &library, const PuzzleRecord &record, int lastShape)
{
    OpeningShape out;
    const ShapeLibrary::Listing listing = library.list();
    out.libraryEmpty = listing.entries.empty();
    if (!record.title().isEmpty()) {
        out.shape = record.deriveShape(currentPuzzleShapeName());
        out.found = true;
        return out;
    }
    const auto last = std::find_if(listing.entries.begin(), listing.entries.end(),
        [lastShape](const ShapeEntry &e) { return e.record == lastShape; });
    for (const qint64 candidate : {last != listing.entries.end() ? last->record : qint64(-1),
             listing.entries.empty() ? qint64(-1) : listing.entries.front().record}) {
        if (candidate < 0)
            continue;
        if (auto shape = library.read(candidate)) {
            out.shape = *shape;
            out.libraryRecord = candidate;
            out.found = true;
            return out;
        }
    }
    return out;
}

namespace {

// The letters a word puts into the grid: its characters but blanks, in
// capitals, as the fitter places them.
QByteArray gridLetters(const QString &word)
{
    QByteArray letters;
    for (const char c : Cp1252::encode(word)) {
        if (c != ' ')
            letters.append(char(upcaseLetter(std::uint8_t(c))));
    }
    return letters;
}

struct Placement
{
    std::int16_t start = 0;
    std::int16_t length = 0;
    std::int16_t number = 0;
    bool across = false;
    bool used = false;
};

void store(PuzzleRecord &record, const WordListRecord::Fields &fields, std::span<const WordListRecord::Row> rows,
    const ShapeRecord &shape)
{
    record.setBonusQuestion(fields.bonusQuestion.left(PuzzleRecordFormat::BonusQuestionCap));
    record.setTitle(fields.title.left(PuzzleRecordFormat::TitleCap));
    record.setCategory(fields.category.left(PuzzleRecordFormat::CategoryCap));
    record.setShowLetterCount(fields.showLetterCount);
    record.setGridWidth(shape.width());
    record.setGridHeight(shape.height());
    if (!record.generated()) {
        for (int k = 1; k <= PuzzleRecord::GridSize * PuzzleRecord::GridSize; ++k)
            record.setCell(k, shape.mask(k) != 0 ? 0x20 : 0);
    }

    const int n = std::min<int>(int(rows.size()), PuzzleRecord::MaxWords);
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i) {
        const WordListRecord::Row *row = i <= n ? &rows[std::size_t(i - 1)] : nullptr;
        record.setWord(i, row ? row->word.left(PuzzleRecordFormat::WordCap) : QString());
        record.setClue(i, row ? row->clue.left(PuzzleRecordFormat::ClueCap) : QString());
    }

    // While every row stands at the entry it was read from, the placements
    // are left as they are. Otherwise (a row was deleted or added) each row
    // takes the placement of the entry it came from, so that a generated
    // puzzle does not hand a deleted word's place and number to the rows
    // after it; entries without a row are left unplaced.
    bool moved = false;
    for (int i = 1; i <= n; ++i)
        moved = moved || rows[std::size_t(i - 1)].entry != i;
    if (!moved)
        return;
    std::array<Placement, PuzzleRecord::MaxWords + 1> before{};
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i)
        before[std::size_t(i)]
            = {record.startCell(i), record.wordLength(i), record.clueNumber(i), record.across(i), record.used(i)};
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i) {
        const int from = i <= n ? rows[std::size_t(i - 1)].entry : 0;
        const Placement p = PuzzleRecord::validEntry(from) ? before[std::size_t(from)] : Placement{};
        record.setStartCell(i, p.start);
        record.setWordLength(i, p.length);
        record.setClueNumber(i, p.number);
        record.setAcross(i, p.across);
        record.setUsed(i, p.used);
    }
}

} // namespace

WordListRecord::SaveResult WordListRecord::storeForSave(
    PuzzleRecord &record, const Fields &fields, std::span<const Row> rows, const ShapeRecord &shape)
{
    if (!record.generated()) {
        store(record, fields, rows, shape);
        return {};
    }

    // A created puzzle: entries 1..WordCount are placed (across, then down,
    // as the lists are split by position), the rest did not fit.
    const PuzzleRecord before = record;
    const int placedBefore = before.usedWordCount();
    const int n = std::min<int>(int(rows.size()), PuzzleRecord::MaxWords);
    const auto placedSource = [&](const Row &row) { return row.entry >= 1 && row.entry <= placedBefore; };

    SaveResult result;
    const auto cellsOf = [&](int entry, auto &&visit) {
        const int start = before.startCell(entry);
        const int step = before.across(entry) ? 1 : PuzzleRecord::GridSize;
        for (int k = 0; k < before.wordLength(entry); ++k) {
            const int cell = start + k * step;
            if (cell >= 1 && cell <= ManualPlacement::CellCount)
                visit(k, cell);
        }
    };

    // A placed word whose letters were changed keeps its place when it has
    // as many letters and every changed square is its own (no other placed
    // word crosses there): the grid takes the new spelling. Otherwise it
    // leaves the grid as a deleted word does and stays in the list as a
    // word that did not fit, so the grid never spells a word the list no
    // longer has.
    std::vector<Row> work(rows.begin(), rows.begin() + n);
    std::vector<int> coverage(std::size_t(ManualPlacement::CellCount) + 1, 0);
    for (const Row &row : work) {
        if (placedSource(row))
            cellsOf(row.entry, [&](int, int cell) { ++coverage[std::size_t(cell)]; });
    }
    std::vector<std::pair<int, QByteArray>> respelled;
    for (Row &row : work) {
        if (!placedSource(row))
            continue;
        const QByteArray letters = gridLetters(row.word.left(PuzzleRecordFormat::WordCap));
        QByteArray inGrid;
        bool ownSquares = true;
        cellsOf(row.entry, [&](int k, int cell) {
            inGrid.append(char(before.cell(cell)));
            if (k < letters.size() && letters[k] != char(before.cell(cell)) && coverage[std::size_t(cell)] > 1)
                ownSquares = false;
        });
        // Only an entry the grid spelled as it was read is followed: one
        // that did not agree before is left as it stands.
        if (letters == inGrid || !before.used(row.entry)
            || gridLetters(before.word(row.entry).left(PuzzleRecordFormat::WordCap)) != inGrid)
            continue;
        if (letters.size() == before.wordLength(row.entry) && inGrid.size() == letters.size() && ownSquares) {
            respelled.emplace_back(row.entry, letters);
            continue;
        }
        result.changedOutOfGrid << row.word.trimmed();
        cellsOf(row.entry, [&](int, int cell) { --coverage[std::size_t(cell)]; });
        row.entry = -row.entry; // no longer placed; its place is given up below
    }

    std::vector<bool> kept(std::size_t(placedBefore) + 1, false);
    for (const Row &row : work) {
        if (placedSource(row))
            kept[std::size_t(row.entry)] = true;
    }
    // The placed rows first, then the others, each in the editor's order.
    std::vector<Row> ordered;
    ordered.reserve(std::size_t(n));
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row &row : work) {
            if (placedSource(row) == (pass == 0))
                ordered.push_back(row);
        }
    }
    for (int i = 0; i < n; ++i)
        result.entriesMoved = result.entriesMoved || ordered[std::size_t(i)].entry != i + 1;
    // Entries past the rows (deleted from the end) count as moved too.
    for (int i = n + 1; i <= PuzzleRecord::MaxWords && !result.entriesMoved; ++i)
        result.entriesMoved = i <= placedBefore;

    // Squares of deleted placed words that no kept word crosses become
    // empty squares again.
    ManualPlacement::CellSet keptCells;
    for (int e = 1; e <= placedBefore; ++e) {
        if (kept[std::size_t(e)])
            cellsOf(e, [&](int, int cell) { keptCells.set(std::size_t(cell)); });
    }
    for (int e = 1; e <= placedBefore; ++e) {
        if (kept[std::size_t(e)])
            continue;
        const bool changed = std::any_of(work.begin(), work.end(), [e](const Row &row) { return row.entry == -e; });
        if (!changed)
            result.removedFromGrid << before.word(e).trimmed();
        cellsOf(e, [&](int, int cell) {
            if (!keptCells.test(std::size_t(cell)))
                record.setCell(cell, 0x20);
        });
    }
    for (const auto &respelling : respelled) {
        const QByteArray &letters = respelling.second;
        cellsOf(respelling.first, [&](int k, int cell) { record.setCell(cell, std::uint8_t(letters[k])); });
    }

    store(record, fields, ordered, shape);
    int placed = 0;
    for (const Row &row : ordered)
        placed += placedSource(row) ? 1 : 0;
    if (result.removedFromGrid.isEmpty() && result.changedOutOfGrid.isEmpty() && !result.entriesMoved)
        return result;
    record.setWordCount(std::int16_t(placed));
    for (int i = placed + 1; i <= PuzzleRecord::MaxWords; ++i) {
        record.setUsed(i, false);
        record.setClueNumber(i, 0);
    }
    ManualPlacement::renumber(record);
    // Numbering may order the placed entries differently.
    result.entriesMoved = true;
    return result;
}

void WordListRecord::storeForCreate(
    PuzzleRecord &record, const Fields &fields, std::span<const Row> rows, const ShapeRecord &shape)
{
    store(record, fields, rows, shape);
    record.setWordCount(std::int16_t(std::min<std::size_t>(rows.size(), PuzzleRecord::MaxWords)));
}

std::vector<CreateChecks::Entry> WordListRecord::entries(std::span<const Row> rows)
{
    std::vector<CreateChecks::Entry> out;
    out.reserve(rows.size());
    for (const Row &r : rows)
        out.push_back({r.word, r.clue});
    return out;
}

} // namespace gw
