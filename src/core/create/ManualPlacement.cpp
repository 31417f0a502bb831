/*
 * Implements ManualPlacement's static helpers for adding hand-typed words to a finished puzzle.
 * endSquares and acceptsLetter decide which squares may take a letter, and squareValue turns typed
 * text into a cell byte. newRuns then finds the runs of letters that start no existing entry.
 * checkRuns refuses a whole set of runs before any is added, while appendEntry checks only the
 * entry limit for one run; renumber then orders and numbers the placed entries. Cells are 1-based
 * indices on a GridSize-wide board, with rows and columns counted from 1.
 */
#include "core/create/ManualPlacement.h"

#include "core/create/EntryOrder.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "core/text/Cp1252.h"

#include <algorithm>
#include <cstring>

namespace gw {

namespace F = PuzzleRecordFormat;

namespace {

constexpr int N = PuzzleRecord::GridSize;
constexpr std::uint8_t Space = 0x20;

// A space is an open square and 0 a square outside the shape; neither holds a letter.
bool holdsLetter(std::uint8_t value) { return value != Space && value != 0; }

// The cell index of (row, column) when it lies inside the puzzle's
// width x height, else 0.
int insidePuzzle(int row, int column, int width, int height)
{
    // Returning 0 lets callers treat a neighbour beyond the puzzle as no square, since cell
    // indices start at 1; row 2, column 3 gives 53 on a 50-wide board.
    return row >= 1 && row <= height && column >= 1 && column <= width ? (row - 1) * N + column : 0;
}

} // namespace

ManualPlacement::CellSet ManualPlacement::endSquares(const PuzzleRecord &record)
{
    CellSet ends;
    const int width = record.usedGridWidth();
    const int height = record.usedGridHeight();
    for (int i = 1; i <= record.usedWordCount(); ++i) {
        const int start = record.startCell(i);
        const int length = record.wordLength(i);
        // An entry with its start off the board or no length marks nothing.
        if (start < 1 || start > CellCount || length < 1)
            continue;
        const int row = (start - 1) / N + 1;
        const int column = (start - 1) % N + 1;
        const bool across = record.across(i);
        // An across word starting at column 1 has no square before it (0), and one ending at the
        // width has none after.
        const int before
            = across ? insidePuzzle(row, column - 1, width, height) : insidePuzzle(row - 1, column, width, height);
        const int after = across ? insidePuzzle(row, column + length, width, height)
                                 : insidePuzzle(row + length, column, width, height);
        for (const int cell : {before, after}) {
            if (cell > 0)
                ends.set(std::size_t(cell));
        }
    }
    return ends;
}

bool ManualPlacement::acceptsLetter(const PuzzleRecord &start, const CellSet &ends, int cell)
{
    if (cell < 1 || cell > CellCount)
        return false;
    const int row = (cell - 1) / N + 1;
    const int column = (cell - 1) % N + 1;
    // Checking against the grid before typing keeps a square the user has already filled editable,
    // since it was a space in `start`.
    return row <= start.usedGridHeight() && column <= start.usedGridWidth() && start.cell(cell) == Space
        && !ends.test(std::size_t(cell));
}

std::optional<std::uint8_t> ManualPlacement::squareValue(const QString &typed)
{
    // " b " gives 'B' and "" a space; "ab" or a letter outside A to Z gives nothing.
    const QString text = typed.trimmed().toUpper();
    if (text.isEmpty())
        return Space;
    if (text.size() != 1 || text[0] < QLatin1Char('A') || text[0] > QLatin1Char('Z'))
        return std::nullopt;
    return std::uint8_t(text[0].toLatin1());
}

std::vector<ManualPlacement::Run> ManualPlacement::newRuns(const PuzzleRecord &record)
{
    const int width = record.usedGridWidth();
    const int height = record.usedGridHeight();
    const int words = record.usedWordCount();
    // Clamped so a stored AcrossCount that is negative or beyond WordCount cannot send `known`
    // outside the placed entries.
    const int acrossCount = std::clamp<int>(record.acrossCount(), 0, words);
    const auto known = [&](int cell, bool across) {
        const int first = across ? 1 : acrossCount + 1;
        const int last = across ? acrossCount : words;
        for (int i = first; i <= last; ++i) {
            if (record.startCell(i) == cell)
                return true;
        }
        return false;
    };
    const auto letterAt = [&](int row, int column) {
        return insidePuzzle(row, column, width, height) && holdsLetter(record.cellAt(row, column));
    };
    const auto read = [&](int row, int column, bool across) {
        QString letters;
        // Reading stops at the first square without a letter or at the puzzle's edge.
        while (letterAt(row, column)) {
            letters += Cp1252::decodeByte(record.cellAt(row, column));
            if (across)
                ++column;
            else
                ++row;
        }
        return letters;
    };

    std::vector<Run> runs;
    for (int row = 1; row <= height; ++row) {
        for (int column = 1; column <= width; ++column) {
            if (!letterAt(row, column))
                continue;
            const int cell = (row - 1) * N + column;
            // A run begins where a letter has one after it and none before; row letters C, A, T in
            // columns 2 to 4 give one across run at column 2, none at 3 or 4.
            if (letterAt(row, column + 1) && !letterAt(row, column - 1) && !known(cell, true))
                runs.push_back({cell, true, read(row, column, true)});
            if (letterAt(row + 1, column) && !letterAt(row - 1, column) && !known(cell, false))
                runs.push_back({cell, false, read(row, column, false)});
        }
    }
    return runs;
}

ManualPlacement::LetterCase ManualPlacement::letterCase(int setting)
{
    switch (setting) {
    case 1:
        return LetterCase::Upper;
    case 2:
        return LetterCase::Lower;
    // Any setting other than 1 or 2, such as 0 or 3, gives FirstCapital.
    default:
        return LetterCase::FirstCapital;
    }
}

QString ManualPlacement::convertCase(const QString &letters, LetterCase letterCase)
{
    if (letterCase == LetterCase::Upper)
        return letters.toUpper();
    QString out = letters;
    // Only A to Z are lowered, so other characters, such as accented letters, keep their case.
    for (QChar &c : out) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    if (letterCase == LetterCase::FirstCapital && !out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

int ManualPlacement::listedEntries(const PuzzleRecord &record)
{
    int last = record.usedWordCount();
    // Scans down from the last entry, so blank entries between the unplaced words are still
    // counted; with none after WordCount the result is WordCount.
    for (int i = PuzzleRecord::MaxWords; i > last; --i) {
        if (!record.word(i).trimmed().isEmpty() || !record.clue(i).trimmed().isEmpty())
            return i;
    }
    return last;
}

std::optional<ManualPlacement::Refusal> ManualPlacement::checkRuns(
    const PuzzleRecord &record, const std::vector<Run> &runs)
{
    const int total = listedEntries(record) + int(runs.size());
    if (total > PuzzleRecord::MaxWords)
        return Refusal{Refusal::Kind::TooManyWords, total, 0};
    for (const Run &run : runs) {
        // The run's letter count is compared with the word field's capacity.
        if (run.letters.size() > F::WordCap)
            return Refusal{Refusal::Kind::WordTooLong, int(run.letters.size()), run.start};
    }
    return std::nullopt;
}

bool ManualPlacement::appendEntry(PuzzleRecord &record, const Run &run, const QString &word, const QString &clue)
{
    const int n = record.usedWordCount();
    const int listed = listedEntries(record);
    if (listed >= PuzzleRecord::MaxWords)
        return false;
    const int i = n + 1;
    // The words that did not fit move one entry on, every field as stored.
    const PuzzleRecord before = record;
    const auto from = before.bytes();
    const auto to = record.bytes();
    // With WordCount 10 and 12 listed, entry 12 goes to 13, then 11 to 12, and 11 takes the new
    // word.
    for (int j = listed; j >= i; --j) {
        const auto move = [&](std::size_t base, std::size_t size) {
            std::memcpy(to.data() + F::entry(base, size, j + 1), from.data() + F::entry(base, size, j), size);
        };
        move(F::Words, F::WordCap + 1);
        move(F::Clues, F::ClueCap + 1);
        move(F::StartCell, 2);
        move(F::WordLength, 2);
        move(F::ClueNumber, 2);
        move(F::Across, 1);
        move(F::Used, 1);
    }
    // WordLength is taken from the cut text so it matches the stored word; the word is stored
    // untrimmed, the clue trimmed.
    const QString text = word.left(F::WordCap);
    record.setWord(i, text);
    record.setWordLength(i, std::int16_t(text.size()));
    record.setClue(i, clue.trimmed().left(F::ClueCap));
    record.setStartCell(i, std::int16_t(run.start));
    record.setAcross(i, run.across);
    record.setUsed(i, true);
    // The clue number of the new entry is not set here; renumber gives every placed entry its
    // number.
    record.setWordCount(std::int16_t(i));
    return true;
}

void ManualPlacement::renumber(PuzzleRecord &record)
{
    struct Entry
    {
        int source = 0;
        std::int16_t startCell = 0;
        std::int16_t clueNumber = 0;
        bool across = false;
    };
    const int n = record.usedWordCount();
    std::vector<Entry> entries;
    for (int i = 1; i <= n; ++i)
        entries.push_back({i, record.startCell(i), record.clueNumber(i), record.across(i)});
    // The entries come back in their new order with their clue numbers, and the returned count is
    // taken as the number of across entries.
    const int acrossCount = orderAndNumberEntries(std::span<Entry>(entries));

    // Every field of an entry moves with it, the bytes of its word and clue
    // as stored.
    const PuzzleRecord before = record;
    // The order is a permutation, so writing entry j straight from the record could overwrite a
    // source entry that is still to be read; the copy prevents that.
    const auto from = before.bytes();
    const auto to = record.bytes();
    const auto move = [&](std::size_t base, std::size_t size, int target, int source) {
        std::memcpy(to.data() + F::entry(base, size, target), from.data() + F::entry(base, size, source), size);
    };
    for (int j = 1; j <= n; ++j) {
        const Entry &e = entries[std::size_t(j - 1)];
        move(F::Words, F::WordCap + 1, j, e.source);
        move(F::Clues, F::ClueCap + 1, j, e.source);
        move(F::StartCell, 2, j, e.source);
        move(F::WordLength, 2, j, e.source);
        move(F::Across, 1, j, e.source);
        move(F::Used, 1, j, e.source);
        // The clue number comes from the new numbering rather than being moved with the entry.
        record.setClueNumber(j, e.clueNumber);
    }
    record.setAcrossCount(std::int16_t(acrossCount));
    // Every placed entry that is not across is counted as down.
    record.setDownCount(std::int16_t(n - acrossCount));
}

} // namespace gw
