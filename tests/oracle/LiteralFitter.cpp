/*
 * Fits a list of words into a grid held inside a PuzzleRecord's bytes and keeps the best four
 * different results in the slots. Each attempt sorts the words by stored length, longest first,
 * and clears the grid. It then places words in passes until a pass leaves the placed count
 * unchanged. Each word is tried across and down, needing fewer crossings as its tries fail.
 * finish() then trims the grid, applies the shape's mask, reorders and numbers the entries and
 * moves the grid to one leading edge. literalGenerateFits restores the record from a snapshot
 * before each attempt and after the last.
 */
#include "oracle/LiteralFitter.h"

#include "core/create/FitRandom.h"
#include "core/io/ByteFields.h"
#include "core/text/Cp1252.h"
#include "core/text/UpcaseLetter.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <vector>

namespace gw::test {

namespace {

namespace F = PuzzleRecordFormat;
constexpr std::uint8_t Space = 0x20;

// One attempt's working state, editing rec's bytes in place, consulting the shape's mask for which
// cells may hold letters and drawing every random choice from random; entries are 1-based.
struct Run
{
    PuzzleRecord &rec;
    const ShapeRecord &shape;
    const FitOptions &options;
    FitRandom &random;
    // Number of entries to place; placed[] is indexed 1..n, so n must stay at or below 200.
    int n = 0;

    // Attempt state.
    bool placed[201] = {};
    // True while entry 1 is being tried: only then does the scan start at a random row or column,
    // and only then may the crossing requirement fall to 0.
    bool firstWord = true;
    // Set by writeWord only while firstWord holds, and read by finish() to decide whether the top
    // rows or the left columns are trimmed.
    bool firstWasAcross = false;
    // Set by writeWord; the scans skip every remaining start once it is set, so one try places at
    // most one word.
    bool entryPlaced = false;

    // Shifted by one so that cell p is grid()[p]; cell (row, column) is p = (row − 1) × 50 +
    // column, so row 2, column 3 is 53, whatever the grid's width.
    std::uint8_t *grid() { return rec.bytes().data() + F::Grid - 1; } // grid()[p], p = 1..2500
    // Clamped so that scan bounds stay inside the 50 by 50 array even when the record holds an
    // out-of-range size.
    int width() { return std::clamp<int>(rec.gridWidth(), 1, 50); }
    int height() { return std::clamp<int>(rec.gridHeight(), 1, 50); }

    // Entry i's word bytes as stored, read from its 31-byte slot with a 30-byte limit.
    QByteArray storedText(int i) { return ByteFields::shortStringBytes(rec.bytes(), F::entry(F::Words, 31, i), 30); }

    // The bytes actually written to the grid: spaces are dropped and every other byte goes through
    // upcaseLetter, so the 9 bytes "ICE CREAM" give 8.
    QByteArray letterString(int i)
    {
        QByteArray out;
        for (const char c : storedText(i)) {
            if (std::uint8_t(c) != Space)
                out.append(char(upcaseLetter(std::uint8_t(c))));
        }
        return out;
    }

    // Exchanges two equal-sized byte ranges of the record in place; the ranges of two different
    // entries never overlap.
    void swapBytes(std::size_t a, std::size_t b, std::size_t size)
    {
        std::uint8_t *d = rec.bytes().data();
        std::swap_ranges(d + a, d + a + size, d + b);
    }

    // Moves only the word and clue texts, leaving start cell, length, number and direction in
    // place; the length sort runs before any placement, and writeWord sets those fields for every
    // word it places.
    void swapWordAndClue(int i, int j)
    {
        swapBytes(F::entry(F::Words, 31, i), F::entry(F::Words, 31, j), 31);
        swapBytes(F::entry(F::Clues, 151, i), F::entry(F::Clues, 151, j), 151);
    }

    // Moves a whole entry together with its placed flag, so that reorders after placement keep
    // each word, its grid fields and placed[] in step.
    void swapEntries(int i, int j)
    {
        swapWordAndClue(i, j);
        swapBytes(F::entry(F::StartCell, 2, i), F::entry(F::StartCell, 2, j), 2);
        swapBytes(F::entry(F::WordLength, 2, i), F::entry(F::WordLength, 2, j), 2);
        swapBytes(F::entry(F::ClueNumber, 2, i), F::entry(F::ClueNumber, 2, j), 2);
        swapBytes(F::entry(F::Across, 1, i), F::entry(F::Across, 1, j), 1);
        std::swap(placed[i], placed[j]);
    }

    // Checks every cell of the run: it must be empty or already hold the same letter, lie inside
    // the mask, and, if empty, have no letters on its two sides. The cells just before the first
    // letter and just after the last must be empty. Two filled cells in a row refuse the start.
    // Cells already filled count as crossings, and the start passes only with at least
    // minCrossings of them.
    bool testCandidate(int s, const QByteArray &letters, bool across, int minCrossings)
    {
        const int len = int(letters.size());
        std::uint8_t *g = grid();
        int crossings = 0;
        bool previousHeldLetter = false;
        for (int i = 1; i <= len; ++i) {
            // Across steps one cell and down steps one row of 50, so a 3-letter down word starting
            // at 53 covers 53, 103 and 153.
            const int p = across ? s + (i - 1) : s + 50 * (i - 1);
            const bool holds = g[p] != Space;
            if (holds)
                ++crossings;
            // Mended rule: two letters in a row already there belong to a
            // word of this direction.
            if (holds && previousHeldLetter)
                return false;
            previousHeldLetter = holds;
            if (across) {
                // p % 50 == 1 is column 1 and p % 50 == 0 is column 50, where there is no neighbor
                // beyond the edge to test.
                if (i == 1 && p % 50 != 1 && g[p - 1] != Space)
                    return false;
                if (i == len && p % 50 != 0 && g[p + 1] != Space)
                    return false;
                if (!holds) {
                    if (p - 50 >= 1 && g[p - 50] != Space)
                        return false;
                    if (p + 50 <= 2500 && g[p + 50] != Space)
                        return false;
                }
            } else {
                // p > 50 means the cell is below row 1, and p <= 2450 means it is above row 50.
                if (i == 1 && p > 50 && g[p - 50] != Space)
                    return false;
                if (i == len && p <= 2450 && g[p + 50] != Space)
                    return false;
                if (!holds) {
                    if (p % 50 != 1 && g[p - 1] != Space)
                        return false;
                    if (p % 50 != 0 && g[p + 1] != Space)
                        return false;
                }
            }
            if (holds && g[p] != std::uint8_t(letters[i - 1]))
                return false;
            if (shape.mask(p) == 0)
                return false;
        }
        return crossings >= minCrossings;
    }

    // The first earlier entry whose Cp1252 upper-cased stored text equals letters decides alone:
    // the start is refused only if that entry has the same direction.
    bool guardRefuses(int j, const QByteArray &letters, bool across)
    {
        for (int k = 1; k < j; ++k) {
            QByteArray upper = storedText(k);
            for (char &c : upper)
                c = char(Cp1252::toUpper(std::uint8_t(c)));
            if (upper == letters)
                return rec.across(k) == across;
        }
        return false;
    }

    // Writes the letters and records the start, length and direction on entry j; the grid and the
    // entry fields change together.
    void writeWord(int j, int s, const QByteArray &letters, bool across)
    {
        if (firstWord)
            firstWasAcross = across;
        for (int i = 1; i <= letters.size(); ++i)
            grid()[across ? s + (i - 1) : s + 50 * (i - 1)] = std::uint8_t(letters[i - 1]);
        rec.setStartCell(j, std::int16_t(s));
        rec.setWordLength(j, std::int16_t(letters.size()));
        rec.setAcross(j, across);
        entryPlaced = true;
    }

    // Tries rows a..b top to bottom and columns left to right, only at columns that leave room for
    // the whole word; a word longer than the width gets no columns at all.
    void scanAcross(int j, int a, int b, int minCrossings)
    {
        const QByteArray letters = letterString(j);
        const int len = int(letters.size());
        for (int row = a; row <= b; ++row) {
            for (int c = 1; c <= width() - len + 1; ++c) {
                // The loops keep running after a placement but skip their bodies, so only the
                // first start that passes is written.
                if (entryPlaced)
                    continue;
                const int s = (row - 1) * 50 + c;
                if (testCandidate(s, letters, true, minCrossings) && !guardRefuses(j, letters, true))
                    writeWord(j, s, letters, true);
            }
        }
    }

    void scanDown(int j, int a, int b, int minCrossings)
    {
        const QByteArray letters = letterString(j);
        const int len = int(letters.size());
        // As scanAcross with rows and columns exchanged: a..b are columns, and rows stop where the
        // word would run past the height.
        for (int row = 1; row <= height() - len + 1; ++row) {
            for (int c = a; c <= b; ++c) {
                if (entryPlaced)
                    continue;
                const int s = (row - 1) * 50 + c;
                if (testCandidate(s, letters, false, minCrossings) && !guardRefuses(j, letters, false))
                    writeWord(j, s, letters, false);
            }
        }
    }

    // For the first word the scan starts at row r + 1 and wraps round, so with height 10 and r = 6
    // the order is rows 7..10, then 1..6; later words always start at row 1.
    void tryAcross(int j, int minCrossings)
    {
        if (firstWord) {
            const int r = random.uniform(height());
            scanAcross(j, r + 1, height(), minCrossings);
            if (!entryPlaced)
                scanAcross(j, 1, r, minCrossings);
        } else {
            scanAcross(j, 1, height(), minCrossings);
        }
    }

    // The column counterpart of tryAcross, with the random start taken within the width.
    void tryDown(int j, int minCrossings)
    {
        if (firstWord) {
            const int r = random.uniform(width());
            scanDown(j, r + 1, width(), minCrossings);
            if (!entryPlaced)
                scanDown(j, 1, r, minCrossings);
        } else {
            scanDown(j, 1, width(), minCrossings);
        }
    }

    void attempt()
    {
        // 2. Word order: only Words and Clues move.
        for (bool swapped = true; swapped;) {
            swapped = false;
            // Bubble sort on stored byte length, longest first; the strict comparison keeps equal
            // lengths in their order.
            for (int i = 1; i < n; ++i) {
                if (storedText(i).size() < storedText(i + 1).size()) {
                    swapWordAndClue(i, i + 1);
                    swapped = true;
                }
            }
        }
        // 3. Clear the grid.
        std::memset(grid() + 1, Space, 2500);
        // 4. Passes.
        std::fill(std::begin(placed), std::end(placed), false);
        firstWord = true;
        firstWasAcross = false;
        int pass = 0;
        int previous = 0;
        for (;;) {
            ++pass;
            for (int j = 1; j <= n; ++j) {
                // Later passes retry only the entries still unplaced, against the grid as the
                // words placed since have filled it.
                if (pass > 1 && placed[j])
                    continue;
                // Marked placed before trying and cleared only when every try fails.
                placed[j] = true;
                // Both directions are tried at 2 crossings, then the requirement drops by one and
                // both are tried again, down to 1 for later words and 0 for the first; so a later
                // word gets at most 4 tries and the first at most 6.
                int minCrossings = 2;
                int tries = 0;
                // The starting direction is random, and each try switches to the other direction.
                bool across = random.uniform(2) == 0;
                entryPlaced = false;
                for (;;) {
                    if (across)
                        tryAcross(j, minCrossings);
                    else
                        tryDown(j, minCrossings);
                    across = !across;
                    ++tries;
                    if (entryPlaced)
                        break;
                    if (tries == 2) {
                        if (firstWord ? minCrossings > 0 : minCrossings > 1) {
                            --minCrossings;
                            tries = 0;
                        } else {
                            placed[j] = false;
                            break;
                        }
                    }
                }
                // Cleared after entry 1 whether or not it was placed.
                firstWord = false;
            }
            // With quickBool the passes stop after the second one, whatever the progress.
            if (options.quickBool && pass == 2)
                break;
            int count = 0;
            for (int j = 1; j <= n; ++j)
                count += placed[j] ? 1 : 0;
            // Ends when a pass changes nothing; previous starts at 0, so an attempt that places no
            // word stops after its first pass.
            if (count == previous)
                break;
            previous = count;
        }
        finish();
    }

    void finish()
    {
        std::uint8_t *g = grid();
        int w = width();
        int h = height();
        // 9.1 Shrink bottom and right.
        if (options.shrink) {
            // Drops empty bottom rows, always keeping row 1 and testing only the columns within
            // the current width.
            for (int row = h; row >= 2; --row) {
                bool empty = true;
                for (int c = 1; c <= w; ++c)
                    empty = empty && g[(row - 1) * 50 + c] == Space;
                if (!empty)
                    break;
                --h;
            }
            // Drops empty right columns, always keeping column 1; each column is tested over all
            // 50 rows, not just the height.
            for (int c = w; c >= 2; --c) {
                bool empty = true;
                for (int row = 1; row <= 50; ++row)
                    empty = empty && g[(row - 1) * 50 + c] == Space;
                if (!empty)
                    break;
                --w;
            }
            rec.setGridHeight(std::int16_t(h));
            rec.setGridWidth(std::int16_t(w));
        }
        // 9.2 Mask and upper case.
        for (int p = 1; p <= 2500; ++p)
            g[p] = shape.mask(p) == 0 ? 0 : upcaseLetter(g[p]);
        // 9.3 Placed entries first.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = 1; i < n; ++i) {
                // Bubbles placed entries ahead of unplaced ones without reordering either group,
                // so that entries 1..m are exactly the placed words.
                if (!placed[i] && placed[i + 1]) {
                    swapEntries(i, i + 1);
                    swapped = true;
                }
            }
        }
        int m = 0;
        for (int i = 1; i <= n; ++i)
            m += placed[i] ? 1 : 0;
        // Entries past m keep their texts but fall outside the word count.
        rec.setWordCount(std::int16_t(m));
        // 9.4 By start cell.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = 1; i < m; ++i) {
                // Start cells grow along a row and then down the rows, so this sorts the placed
                // entries in reading order.
                if (rec.startCell(i) > rec.startCell(i + 1)) {
                    swapEntries(i, i + 1);
                    swapped = true;
                }
            }
        }
        // 9.5 Numbering.
        int counter = 0;
        for (int i = 1; i <= m; ++i) {
            // Entries sharing a start cell share a number: an across and a down word both starting
            // at cell 53 get the same one, and numbers rise from 1 in start-cell order.
            if (i == 1 || rec.startCell(i) != rec.startCell(i - 1))
                ++counter;
            rec.setClueNumber(i, std::int16_t(counter));
        }
        // 9.6 Across before down, then by number within each group.
        for (int pass = 1; pass < m; ++pass) {
            // Each pass carries every down entry it meets all the way toward the end and lets an
            // across entry rise one place, so m − 1 passes put all across entries first. Two down
            // entries also swap, which scrambles the order within each group; the sort by number
            // below restores it.
            for (int i = 1; i < m; ++i) {
                if (!rec.across(i))
                    swapEntries(i, i + 1);
            }
        }
        int acrossCount = 0;
        for (int i = 1; i <= m; ++i)
            acrossCount += rec.across(i) ? 1 : 0;
        rec.setAcrossCount(std::int16_t(acrossCount));
        rec.setDownCount(std::int16_t(m - acrossCount));
        // Bubble sort on clue number over entries from..to inclusive; a range of one entry or none
        // is left alone.
        const auto sortByNumber = [&](int from, int to) {
            for (bool swapped = true; swapped;) {
                swapped = false;
                for (int i = from; i < to; ++i) {
                    if (rec.clueNumber(i) > rec.clueNumber(i + 1)) {
                        swapEntries(i, i + 1);
                        swapped = true;
                    }
                }
            }
        };
        sortByNumber(1, acrossCount);
        sortByNumber(acrossCount + 1, m);
        // 9.7 Leading edge, one side only.
        if (options.shrink) {
            // Cells outside the mask are 0 after step 9.2, so neither 0 nor a blank counts as a
            // letter.
            const auto letter = [&](int p) { return g[p] != Space && g[p] != 0; };
            int k = 0;
            // Only the side the first placed word ran along is trimmed. With the first letter in
            // row 4, k = 3, so every cell moves up 150 places and the height shrinks by 3.
            if (firstWasAcross) {
                int first = 0;
                for (int row = 1; row <= 50 && !first; ++row)
                    for (int c = 1; c <= 50; ++c)
                        if (letter((row - 1) * 50 + c))
                            first = row;
                k = first > 0 ? first - 1 : 0;
                if (k > 0) {
                    for (int p = 1; p <= 2500 - 50 * k; ++p)
                        g[p] = g[p + 50 * k];
                    rec.setGridHeight(std::int16_t(rec.gridHeight() - k));
                    // Start cells move by the same offset as the cells, so each entry still points
                    // at its letters.
                    for (int i = 1; i <= m; ++i)
                        rec.setStartCell(i, std::int16_t(rec.startCell(i) - 50 * k));
                }
            } else {
                int first = 0;
                for (int c = 1; c <= 50 && !first; ++c)
                    for (int row = 1; row <= 50; ++row)
                        if (letter((row - 1) * 50 + c))
                            first = c;
                k = first > 0 ? first - 1 : 0;
                if (k > 0) {
                    // Shifting the flat array by k moves each row left by k and carries the first
                    // k cells of the row below onto its end. Those cells hold no letter, since the
                    // first letter is in column k + 1.
                    for (int p = 1; p <= 2500 - k; ++p)
                        g[p] = g[p + k];
                    rec.setGridWidth(std::int16_t(rec.gridWidth() - k));
                    for (int i = 1; i <= m; ++i)
                        rec.setStartCell(i, std::int16_t(rec.startCell(i) - k));
                }
            }
        }
    }
};

// Two fits are the same when they have the same size, the same letters in
// the same squares (a square without a letter is one, inside the shape or
// not) and the same words at the same starts in the same directions.
bool sameFit(const PuzzleRecord &a, const PuzzleRecord &b)
{
    if (a.gridWidth() != b.gridWidth() || a.gridHeight() != b.gridHeight() || a.wordCount() != b.wordCount()
        || a.acrossCount() != b.acrossCount())
        return false;
    // Cells are compared only within a's width and height; the sizes were already found equal.
    for (int row = 1; row <= a.gridHeight(); ++row) {
        for (int column = 1; column <= a.gridWidth(); ++column) {
            const int p = (row - 1) * 50 + column;
            const std::uint8_t x = a.cell(p) == 0 ? Space : a.cell(p);
            const std::uint8_t y = b.cell(p) == 0 ? Space : b.cell(p);
            if (x != y)
                return false;
        }
    }
    // Only word text, start cell, direction and length are compared; clue numbers and clues are
    // not.
    for (int i = 1; i <= a.wordCount(); ++i) {
        if (a.word(i) != b.word(i) || a.startCell(i) != b.startCell(i) || a.across(i) != b.across(i)
            || a.wordLength(i) != b.wordLength(i))
            return false;
    }
    return true;
}

// One attempt's finished record, which of its entries were placed and how many.
struct KeptFit
{
    PuzzleRecord record;
    // 0-based: used[i] concerns entry i + 1.
    std::array<bool, PuzzleRecord::MaxWords> used{};
    int placed = 0;
};

// The best four different fits of those made so far: by placed count, the
// earlier attempt first among equal counts, a fit the same as one taken
// left out.
std::vector<const KeptFit *> bestFour(const std::deque<KeptFit> &fits)
{
    std::vector<const KeptFit *> order;
    for (const KeptFit &f : fits)
        order.push_back(&f);
    // fits holds attempts in order, so the stable sort, most placed words first, keeps the earlier
    // attempt first among equal counts.
    std::stable_sort(
        order.begin(), order.end(), [](const KeptFit *a, const KeptFit *b) { return a->placed > b->placed; });
    std::vector<const KeptFit *> best;
    for (const KeptFit *f : order) {
        // The sort puts fits that placed nothing last, so the first one ends the list.
        if (best.size() == FitSlots::Count || f->placed == 0)
            break;
        // Each candidate is compared with every fit already taken, so the slots never hold two
        // fits sameFit finds equal.
        if (std::none_of(best.begin(), best.end(), [&](const KeptFit *k) { return sameFit(k->record, f->record); }))
            best.push_back(f);
    }
    return best;
}

} // namespace

FitRunResult literalGenerateFits(PuzzleRecord &current, const ShapeRecord &shape, const FitOptions &options,
    FitSlots &slots, std::vector<PuzzleRecord> *everyFit)
{
    // At least one attempt runs, even when attempts is 0 or negative.
    const int configured = std::max(options.attempts, 1);
    // Without a fixed seed the clock supplies one; each attempt's generator is seeded from it
    // together with the attempt's number.
    const std::uint64_t seed = options.seed.value_or(FitRandom::clockSeed());
    const int origCount = current.usedWordCount();
    // Every attempt starts from this copy, so no attempt sees another's grid or reordering, and
    // the caller's record is restored from it at the end.
    const PuzzleRecord snapshot = current;
    slots.clear();
    FitRunResult result;
    // Appending to a deque leaves references to earlier elements valid, which the pointers
    // bestFour returns and best keeps rely on.
    std::deque<KeptFit> fits;
    std::vector<const KeptFit *> best;
    int counter = 0;
    do {
        ++counter;
        ++result.attempts;
        current = snapshot;
        // The grid size the attempt works in is the record's, within 1..50.
        current.setGridWidth(std::int16_t(std::clamp<int>(current.gridWidth(), 1, 50)));
        current.setGridHeight(std::int16_t(std::clamp<int>(current.gridHeight(), 1, 50)));
        FitRandom random(FitRandom::attemptSeed(seed, counter));
        Run run{current, shape, options, random};
        run.n = origCount;
        run.attempt();
        const int m = current.wordCount();
        KeptFit &fit = fits.emplace_back();
        fit.record = current;
        fit.placed = m;
        // After finish() the placed entries are 1..m, so used marks exactly the first m entries.
        for (int i = 0; i < PuzzleRecord::MaxWords; ++i)
            fit.used[std::size_t(i)] = run.placed[i + 1] && i < m;
        if (everyFit)
            everyFit->push_back(current);
        best = bestFour(fits);
        // best is ordered by placed count, so when even its fourth fit placed every word, no later
        // attempt can improve it; setting counter ends the loop.
        if (best.size() == FitSlots::Count && best.back()->placed == origCount)
            counter = configured;
    } while (counter < configured);
    // Fewer than four slots are filled when fewer distinct fits with at least one placed word were
    // found.
    for (std::size_t i = 0; i < best.size(); ++i) {
        FitSlots::Slot &slot = slots[int(i)];
        slot.placedCount = best[i]->placed;
        slot.record = best[i]->record;
        slot.used = best[i]->used;
    }
    // The caller's record leaves unchanged; the fits reach the caller only through slots and
    // everyFit.
    current = snapshot;
    return result;
}

} // namespace gw::test
