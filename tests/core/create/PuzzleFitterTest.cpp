/*
 * Tests the optimized fitter, PuzzleFitter::generateFits, mostly by running it beside
 * test::literalGenerateFits on the same record, shape and FitOptions and requiring byte-identical
 * slots, identical attempt counts and an unchanged input. Input records come from puzzleOf, and
 * results are judged by expectSameSlots, expectConsistent, expectNoOverlapInOneDirection and
 * expectValidCrossword. Those helpers read the grid as 1-based cell numbers with a row stride of
 * 50 (cell = (row - 1) * 50 + column), whatever the grid width. Further tests cover FitSlots
 * ranking and duplicate detection, progress lines and aborts, thread-count independence, the Dense
 * step-budgeted search, FitOptions::fromSettings and FitQuality counts.
 */
#include "core/create/PuzzleFitter.h"

#include "core/config/Settings.h"
#include "core/text/Cp1252.h"
#include "core/text/UpcaseLetter.h"
#include "oracle/LiteralFitter.h"
#include "support/TestShapes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace gw {
namespace {

using test::rectangle;
using test::ring;

// Builds an input record: word i of the list becomes entry i + 1 with the clue "Clue for <word>",
// so a test can later check that a clue stayed with its entry after the fitter reordered them.
PuzzleRecord puzzleOf(const QStringList &words, const ShapeRecord &shape)
{
    PuzzleRecord r;
    test::fillPattern(r.bytes(), 17); // leftovers everywhere: they must travel unchanged
    // The reset has to come after the byte fill, or it would be overwritten; whatever bytes the
    // reset and applyShape leave alone keep the pattern, and the literal comparison then shows
    // whether the fitter carries them through untouched.
    r.resetForNewPuzzle(PageLayout::builtInDefault());
    r.applyShape(shape);
    for (int i = 0; i < words.size(); ++i) {
        // Entries are 1-based in the record: list index 0 is entry 1.
        r.setWord(i + 1, words[i]);
        r.setClue(i + 1, QStringLiteral("Clue for ") + words[i]);
    }
    // The record stores the count as a 16-bit value, hence the cast.
    r.setWordCount(std::int16_t(words.size()));
    return r;
}

// Compares every one of the FitSlots::Count slots. An empty slot (placedCount 0) is compared by
// its count alone, so whatever its record holds cannot fail the test.
void expectSameSlots(const FitSlots &a, const FitSlots &b, const std::string &what)
{
    for (int i = 0; i < FitSlots::Count; ++i) {
        EXPECT_EQ(a[i].placedCount, b[i].placedCount) << what << " slot " << i;
        if (a[i].placedCount == 0)
            continue;
        const QByteArray x = test::toByteArray(a[i].record.bytes());
        const QByteArray y = test::toByteArray(b[i].record.bytes());
        // Scans for the first differing byte so a failure names an offset instead of dumping two
        // whole records; when the records match, `first` stops at x.size(), which is what the next
        // check expects.
        qsizetype first = 0;
        while (first < x.size() && x[first] == y[first])
            ++first;
        EXPECT_EQ(first, x.size()) << what << " slot " << i << ": first different byte at offset " << first;
        // The `used` flags are compared as well, so both fitters must agree on which entries were
        // placed, not just on the grid.
        EXPECT_EQ(a[i].used, b[i].used) << what << " slot " << i;
    }
}

// The lower-case "giraffe" makes the fitter fold case before it writes letters, and RHINOCEROS
// (ten letters) is the longest entry.
const QStringList kAnimals{QStringLiteral("ELEPHANT"), QStringLiteral("giraffe"), QStringLiteral("ZEBRA"),
    QStringLiteral("LION"), QStringLiteral("TIGER"), QStringLiteral("RHINOCEROS"), QStringLiteral("HIPPO"),
    QStringLiteral("OTTER"), QStringLiteral("ANT"), QStringLiteral("EAGLE"), QStringLiteral("SNAKE"),
    QStringLiteral("HORSE")};

// Sixteen words in a diamond: most attempts of Classic make one and the
// same fit there, since the shape leaves the first word one place to go.
const QStringList kSixteen = kAnimals
    + QStringList{QStringLiteral("CAT"), QStringLiteral("DOG"), QStringLiteral("OWL"), QStringLiteral("BEAR")};

// A 13 x 13 square without its top-left 5 x 5 corner.
ShapeRecord maskedTopLeft()
{
    // 13 x 13 = 169 squares, less the 25 cleared below, leaves 144 squares in the shape.
    ShapeRecord masked = rectangle(13, 13);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            masked.setSquare(r, c, false);
    return masked;
}

// Eleven cases times three seeds, each run with twelve attempts: shrink, quick mode, spaces,
// punctuation, accents, duplicates, an empty entry, a word too long for one direction, masked and
// ring shapes all have to give exactly the literal algorithm's slots.
TEST(PuzzleFitter, MatchesTheLiteralAlgorithm)
{
    const ShapeRecord masked = maskedTopLeft();
    struct Case
    {
        const char *name;
        QStringList words;
        ShapeRecord shape;
        bool shrink, quick;
    };
    const Case cases[] = {
        {"animals", kAnimals, rectangle(15, 15), false, false},
        {"animals shrunk", kAnimals, rectangle(15, 15), true, false},
        {"quick", kAnimals, rectangle(12, 12), false, true},
        {"spaces, punctuation, accents",
            {QStringLiteral("ICE CREAM"), QStringLiteral("rock-n-roll"), QStringLiteral("\u00fcber"),
                QStringLiteral("CAF\u00c9"), QStringLiteral("na\u00efve"), QStringLiteral("O'NEIL"),
                QStringLiteral("MAN"), QStringLiteral("ERA"), QStringLiteral("CREAM")},
            rectangle(11, 11), true, false},
        {"duplicates and an empty entry",
            {QStringLiteral("ROSE"), QStringLiteral("rose"), QStringLiteral("ROSE"), QString(), QStringLiteral("SORE"),
                QStringLiteral("EROS"), QStringLiteral("ORES")},
            rectangle(9, 9), false, false},
        {"too long one way", {QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("ALE"), QStringLiteral("LEA")},
            rectangle(12, 5), true, false},
        {"masked top-left", kAnimals, masked, true, false},
        {"ring", kAnimals, ring(20, 8), true, false},
        {"one word", {QStringLiteral("SOLITARY")}, rectangle(15, 15), true, false},
        {"diamond, the same fit again and again", kSixteen, test::diamond(15), false, false},
        {"diamond shrunk", kSixteen, test::diamond(15), true, false},
    };
    for (const Case &c : cases) {
        // Three seeds per case, so one seed agreeing by chance cannot hide a mismatch.
        for (std::uint64_t seed : {1u, 7u, 12345u}) {
            FitOptions options;
            options.attempts = 12;
            options.shrink = c.shrink;
            options.quickBool = c.quick;
            options.seed = seed;
            PuzzleRecord input = puzzleOf(c.words, c.shape);
            // A copy taken before either fitter runs; the check at the end of the loop covers both
            // calls, because both get the same `input`.
            const PuzzleRecord before = input;
            FitSlots optimized;
            FitSlots literal;
            const auto a = PuzzleFitter::generateFits(input, c.shape, options, optimized);
            // The literal run gets the same record after the optimized run, so any change to
            // `input` would also show up as a mismatch between the two fitters.
            const auto b = test::literalGenerateFits(input, c.shape, options, literal);
            EXPECT_EQ(a.attempts, b.attempts) << c.name;
            expectSameSlots(optimized, literal, std::string(c.name) + " seed " + std::to_string(seed));
            EXPECT_EQ(input, before) << "the input record is unchanged";
        }
    }
}

// Boards drawn at random, up to the whole 50 x 50, with squares knocked out
// of the shape, and words from a five-letter alphabet, so that nearly every
// start crosses a letter and many clash: the optimized search has to find
// the same first start as the literal scan on every edge of the board.
TEST(PuzzleFitter, MatchesTheLiteralAlgorithmOnRandomBoards)
{
    // A fixed engine seed makes the random boards the same on every run, so a failing round can be
    // reproduced from its reported number.
    std::mt19937 draw(20261213);
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(draw); };
    for (int round = 0; round < 40; ++round) {
        // Width is forced to 50 on rounds 0, 8, 16, 24 and 32, and height to 50 on rounds 1, 9,
        // 17, 25 and 33, so the board's far edges are reached several times.
        const int width = round % 8 == 0 ? 50 : pick(2, 50);
        const int height = round % 8 == 1 ? 50 : pick(2, 50);
        ShapeRecord shape = rectangle(width, height);
        // Up to a fifth of the squares are knocked out: a 50 x 50 board takes up to 500 draws. The
        // same square may be drawn twice, so the real number of holes can be lower.
        const int holes = pick(0, width * height / 5);
        for (int h = 0; h < holes; ++h)
            shape.setSquare(pick(1, height), pick(1, width), false);
        QStringList words;
        const int count = pick(2, 40);
        // Word length is capped at 20 and at the board's longer side: a 3 x 4 board gets words of
        // at most 4 characters.
        const int longest = std::min(20, std::max(width, height));
        for (int w = 0; w < count; ++w) {
            QString word;
            const int length = pick(1, longest);
            for (int k = 0; k < length; ++k)
                word.append(k > 0 && pick(0, 15) == 0 ? QChar(' ') : QChar('A' + pick(0, 4)));
            words.append(word);
        }
        FitOptions options;
        options.attempts = 3;
        // Odd rounds shrink and every fifth round runs quick; the seed is round + 1, so no round
        // uses seed 0.
        options.shrink = round % 2 == 1;
        options.quickBool = round % 5 == 0;
        options.seed = std::uint64_t(round) + 1;
        // Pinned to one thread, so only the search order is under test here.
        options.threads = 1;
        PuzzleRecord input = puzzleOf(words, shape);
        FitSlots optimized;
        FitSlots literal;
        PuzzleFitter::generateFits(input, shape, options, optimized);
        test::literalGenerateFits(input, shape, options, literal);
        expectSameSlots(optimized, literal,
            "round " + std::to_string(round) + " (" + std::to_string(width) + " x " + std::to_string(height) + ", "
                + std::to_string(count) + " words)");
    }
}

// The first fit of a one-attempt run with a fixed seed.
FitSlots::Slot fitOnce(const QStringList &words, const ShapeRecord &shape, bool shrink, std::uint64_t seed = 3)
{
    FitOptions options;
    options.attempts = 1;
    options.shrink = shrink;
    options.seed = seed;
    FitSlots slots;
    PuzzleFitter::generateFits(puzzleOf(words, shape), shape, options, slots);
    return slots[0];
}

// Checks every placed word against the grid and the numbering rules.
void expectConsistent(const PuzzleRecord &r)
{
    // Checks these rules: across entries come first (entry i is across exactly when i <=
    // acrossCount); the across and down counts add up to the word count; each entry's length is
    // its Cp1252 letters without spaces; the grid holds those letters upper-cased along the entry;
    // and clue numbers rise within each direction.
    const int m = r.wordCount();
    EXPECT_EQ(r.acrossCount() + r.downCount(), m);
    for (int i = 1; i <= m; ++i) {
        QByteArray letters;
        // Spaces take no square: "ICE CREAM" gives 8 letters, not 9.
        for (const char ch : Cp1252::encode(r.word(i))) {
            if (ch != ' ')
                letters.append(char(upcaseLetter(std::uint8_t(ch))));
        }
        EXPECT_EQ(r.wordLength(i), letters.size());
        EXPECT_EQ(r.across(i), i <= r.acrossCount());
        for (int j = 0; j < letters.size(); ++j) {
            // Across letters step one cell, down letters one row of 50 cells: a down word starting
            // at cell 53 uses 53, 103, 153 and so on.
            EXPECT_EQ(r.cell(r.startCell(i) + (r.across(i) ? j : 50 * j)), std::uint8_t(letters[j]))
                << r.word(i).toStdString();
        }
        // Entry acrossCount + 1 is the first down entry, whose number starts a new ascending run,
        // so it is not compared with the last across entry.
        if (i > 1 && i != r.acrossCount() + 1) {
            EXPECT_LT(r.clueNumber(i - 1), r.clueNumber(i));
        }
    }
}

// No two placed entries of one direction share a square.
void expectNoOverlapInOneDirection(const PuzzleRecord &r, const std::string &what)
{
    // Compares every cell of each pair of same-direction entries, so overlapping at the ends and
    // lying inside one another are both caught. ASSERT_NE leaves this helper at the first overlap;
    // the calling test goes on.
    for (int i = 1; i <= r.wordCount(); ++i) {
        for (int j = i + 1; j <= r.wordCount(); ++j) {
            if (r.across(i) != r.across(j))
                continue;
            // A step of 1 walks across a row; a step of 50 walks down a column.
            const int step = r.across(i) ? 1 : 50;
            for (int a = 0; a < r.wordLength(i); ++a)
                for (int b = 0; b < r.wordLength(j); ++b)
                    ASSERT_NE(r.startCell(i) + step * a, r.startCell(j) + step * b)
                        << what << ": " << r.word(i).toStdString() << " runs along " << r.word(j).toStdString();
        }
    }
}

// Twenty-five seeds with eight attempts each. All slots of both fitters are checked for
// same-direction overlap; only the optimized fitter's records are also checked for consistency.
TEST(PuzzleFitter, WordsNeverRunAlongAWordOfTheSameDirection)
{
    // A longer word retried in a later pass could otherwise cover a shorter
    // one (STEWARDESS over STEWARD, FORGETTING over GETTING), and a
    // duplicate placed in a later pass could sit on its twin.
    const QStringList words{QStringLiteral("STEWARDESS"), QStringLiteral("STEWARD"), QStringLiteral("FORGETTING"),
        QStringLiteral("GETTING"), QStringLiteral("ROSE"), QStringLiteral("ROSE"), QStringLiteral("WEST"),
        QStringLiteral("DOG"), QStringLiteral("TIGER"), QStringLiteral("SNOW"), QStringLiteral("ORE"),
        QStringLiteral("GRID")};
    const ShapeRecord shape = rectangle(12, 12);
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        FitOptions options;
        options.attempts = 8;
        options.seed = seed;
        FitSlots optimized;
        FitSlots literal;
        PuzzleRecord input = puzzleOf(words, shape);
        PuzzleFitter::generateFits(input, shape, options, optimized);
        test::literalGenerateFits(input, shape, options, literal);
        for (int i = 0; i < FitSlots::Count; ++i) {
            expectNoOverlapInOneDirection(optimized[i].record, "optimized seed " + std::to_string(seed));
            expectNoOverlapInOneDirection(literal[i].record, "literal seed " + std::to_string(seed));
            expectConsistent(optimized[i].record);
        }
    }
}

// The rules of a crossword, checked on the grid as a reader sees it: every
// letter belongs to a placed word; two letters side by side belong to one
// across word, one above the other to one down word (so no word touches
// another of its direction end to end or runs along it); letters lie on
// the shape's squares; the words hang together. With `shape` null the
// squares are not compared (a shrunk grid has moved).
void expectValidCrossword(const PuzzleRecord &r, const ShapeRecord *shape, const std::string &what)
{
    // Runs the two lighter checks first. The overlap check guarantees that each cell has at most
    // one word per direction, which the maps built below rely on.
    expectConsistent(r);
    expectNoOverlapInOneDirection(r, what);
    const int m = r.wordCount();
    // The across and the down word through each cell (1-based, 0 = none).
    std::map<int, int> acrossAt;
    std::map<int, int> downAt;
    for (int i = 1; i <= m; ++i) {
        for (int j = 0; j < r.wordLength(i); ++j)
            (r.across(i) ? acrossAt : downAt)[r.startCell(i) + (r.across(i) ? j : 50 * j)] = i;
    }
    // True only for a cell inside the current grid holding something other than 0 (off the shape)
    // or a space (an empty square of the shape). Cells past the border count as empty, so edge
    // cells need no special case.
    const auto letter = [&](int row, int column) {
        if (row < 1 || column < 1 || row > r.gridHeight() || column > r.gridWidth())
            return false;
        const std::uint8_t c = r.cellAt(row, column);
        return c != 0 && c != ' ';
    };
    for (int row = 1; row <= r.gridHeight(); ++row) {
        for (int column = 1; column <= r.gridWidth(); ++column) {
            // The same numbering as startCell: row 2, column 3 is cell 53, whatever the grid
            // width.
            const int p = (row - 1) * 50 + column;
            if (shape) {
                // Off-shape squares must hold 0 and shape squares must hold a space or a letter,
                // so a letter written outside the shape fails here.
                EXPECT_EQ(r.cellAt(row, column) != 0, shape->mask(p) != 0) << what << ": the shape at " << p;
            }
            if (!letter(row, column))
                continue;
            EXPECT_TRUE(acrossAt.count(p) || downAt.count(p)) << what << ": letter of no word at " << p;
            if (letter(row, column + 1)) {
                // Two letters side by side must belong to the same across entry: a down word that
                // ends beside an across word's letter fails here, because one of the two cells has
                // no across entry or the entries differ.
                EXPECT_TRUE(acrossAt.count(p) && acrossAt.count(p + 1) && acrossAt[p] == acrossAt[p + 1])
                    << what << ": letters side by side at " << p << " are not one across word";
            }
            if (letter(row + 1, column)) {
                EXPECT_TRUE(downAt.count(p) && downAt.count(p + 50) && downAt[p] == downAt[p + 50])
                    << what << ": letters one above the other at " << p << " are not one down word";
            }
        }
    }
    // Connected: a walk from the first word over shared cells reaches all.
    std::vector<bool> reached(std::size_t(m) + 1, false);
    std::vector<int> todo;
    if (m > 0) {
        reached[1] = true;
        todo.push_back(1);
    }
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        for (int j = 0; j < r.wordLength(i); ++j) {
            const int p = r.startCell(i) + (r.across(i) ? j : 50 * j);
            // A word can only link to a word of the other direction at a shared cell, since
            // same-direction sharing is already ruled out.
            const auto &other = r.across(i) ? downAt : acrossAt;
            if (const auto it = other.find(p); it != other.end() && !reached[std::size_t(it->second)]) {
                reached[std::size_t(it->second)] = true;
                todo.push_back(it->second);
            }
        }
    }
    for (int i = 1; i <= m; ++i)
        EXPECT_TRUE(reached[std::size_t(i)]) << what << ": " << r.word(i).toStdString() << " is cut off";
}

// Each case is run with both placements and three seeds at six attempts. Slot 0 must place
// something, every filled slot must be a valid crossword, and every slot after filled() must be
// empty. The shape is compared only when the grid was not shrunk.
TEST(PuzzleFitter, BothPlacementsMakeValidCrosswords)
{
    const ShapeRecord masked = maskedTopLeft();
    struct Case
    {
        const char *name;
        QStringList words;
        ShapeRecord shape;
        bool shrink;
    };
    const Case cases[] = {
        {"animals", kAnimals, rectangle(15, 15), false},
        {"animals shrunk", kAnimals, rectangle(15, 15), true},
        {"masked top-left", kAnimals, masked, false},
        {"ring", kAnimals, ring(20, 8), false},
        {"narrow", kAnimals, rectangle(30, 6), false},
        {"duplicates, spaces and an empty entry",
            {QStringLiteral("ROSE"), QStringLiteral("rose"), QStringLiteral("ROSE"), QString(), QStringLiteral("SORE"),
                QStringLiteral("EROS"), QStringLiteral("ICE CREAM"), QStringLiteral("rock-n-roll"),
                QStringLiteral("STEWARDESS"), QStringLiteral("STEWARD")},
            rectangle(11, 11), false},
    };
    for (const Case &c : cases) {
        for (const FitPlacement placement : {FitPlacement::Classic, FitPlacement::Dense}) {
            for (std::uint64_t seed : {1u, 2u, 3u}) {
                FitOptions options;
                options.attempts = 6;
                options.shrink = c.shrink;
                options.seed = seed;
                options.placement = placement;
                FitSlots slots;
                PuzzleFitter::generateFits(puzzleOf(c.words, c.shape), c.shape, options, slots);
                // A run that finds fewer different fits than slots leaves
                // the last ones empty.
                EXPECT_GT(slots[0].placedCount, 0) << c.name;
                for (int i = 0; i < slots.filled(); ++i) {
                    const std::string what = std::string(c.name) + (placement == FitPlacement::Dense ? " dense" : "")
                        + " seed " + std::to_string(seed) + " slot " + std::to_string(i);
                    // A shrunk grid has moved relative to the shape, so the square-by-square shape
                    // comparison is switched off.
                    expectValidCrossword(slots[i].record, c.shrink ? nullptr : &c.shape, what);
                }
                for (int i = slots.filled(); i < FitSlots::Count; ++i)
                    EXPECT_EQ(slots[i].placedCount, 0) << c.name << " slot " << i << " after an empty one";
            }
        }
    }
}

// Forty everyday words for a 15 x 15 square, more than it holds.
const QStringList kForty{QStringLiteral("APPLE"), QStringLiteral("BREAD"), QStringLiteral("CHAIR"),
    QStringLiteral("DANCE"), QStringLiteral("EARTH"), QStringLiteral("FLAME"), QStringLiteral("GRAPE"),
    QStringLiteral("HOUSE"), QStringLiteral("IVORY"), QStringLiteral("JELLY"), QStringLiteral("KNIFE"),
    QStringLiteral("LEMON"), QStringLiteral("MONEY"), QStringLiteral("NURSE"), QStringLiteral("OCEAN"),
    QStringLiteral("PIANO"), QStringLiteral("QUEEN"), QStringLiteral("RIVER"), QStringLiteral("STONE"),
    QStringLiteral("TABLE"), QStringLiteral("UNCLE"), QStringLiteral("VOICE"), QStringLiteral("WATER"),
    QStringLiteral("YACHT"), QStringLiteral("ZEBRA"), QStringLiteral("GARDEN"), QStringLiteral("WINTER"),
    QStringLiteral("SILVER"), QStringLiteral("CANDLE"), QStringLiteral("PENCIL"), QStringLiteral("ORANGE"),
    QStringLiteral("MARKET"), QStringLiteral("BOTTLE"), QStringLiteral("ISLAND"), QStringLiteral("TEACHER"),
    QStringLiteral("LANTERN"), QStringLiteral("ELEPHANT"), QStringLiteral("MOUNTAIN"), QStringLiteral("SANDWICH"),
    QStringLiteral("TELEPHONE")};

// Dense is what it is for: more words in the same square than Classic, and
// a shrunk dense grid loses its empty rows and columns on every side.
TEST(PuzzleFitter, DensePlacesMoreWordsAndShrinksOnEverySide)
{
    const ShapeRecord shape = rectangle(15, 15);
    for (const bool shrink : {false, true}) {
        // Indexed by int(placement); the final comparison reads best[1] as Dense and best[0] as
        // Classic.
        int best[2] = {};
        for (const FitPlacement placement : {FitPlacement::Classic, FitPlacement::Dense}) {
            FitOptions options;
            // Twenty attempts with one seed, for both placements and both shrink settings, so
            // Dense must beat Classic in each setting.
            options.attempts = 20;
            options.seed = 31;
            options.shrink = shrink;
            options.placement = placement;
            FitSlots slots;
            PuzzleFitter::generateFits(puzzleOf(kForty, shape), shape, options, slots);
            best[int(placement)] = slots[0].placedCount;
            // The edge checks apply only to the Dense shrunk run.
            if (placement != FitPlacement::Dense || !shrink)
                continue;
            const PuzzleRecord &r = slots[0].record;
            // Blank means 0 or a space, as in expectValidCrossword.
            const auto rowHasLetter = [&](int row) {
                for (int c = 1; c <= r.gridWidth(); ++c)
                    if (r.cellAt(row, c) != ' ' && r.cellAt(row, c) != 0)
                        return true;
                return false;
            };
            const auto columnHasLetter = [&](int column) {
                for (int row = 1; row <= r.gridHeight(); ++row)
                    if (r.cellAt(row, column) != ' ' && r.cellAt(row, column) != 0)
                        return true;
                return false;
            };
            // A grid trimmed on all four sides has a letter in its first and last rows and in its
            // first and last columns.
            EXPECT_TRUE(rowHasLetter(1) && rowHasLetter(r.gridHeight()));
            EXPECT_TRUE(columnHasLetter(1) && columnHasLetter(r.gridWidth()));
            expectValidCrossword(r, nullptr, "dense shrunk");
        }
        EXPECT_GT(best[1], best[0]) << "shrink " << shrink;
    }
}

// ROSE and rose are the same word after upper-casing, so over twenty seeds the tally allows at
// most one across and one down placement of it.
TEST(PuzzleFitter, DuplicatesTakeTheOtherDirection)
{
    const QStringList words{QStringLiteral("ROSE"), QStringLiteral("rose"), QStringLiteral("ORE"),
        QStringLiteral("SEE"), QStringLiteral("EROS")};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const auto fit = fitOnce(words, rectangle(9, 9), false, seed);
        const PuzzleRecord &r = fit.record;
        int roseAcross = 0;
        int roseDown = 0;
        for (int i = 1; i <= r.wordCount(); ++i) {
            // Compared upper-cased, so the lower-case duplicate counts with the other.
            if (r.word(i).toUpper() == QStringLiteral("ROSE"))
                (r.across(i) ? roseAcross : roseDown)++;
        }
        EXPECT_LE(roseAcross, 1) << seed;
        EXPECT_LE(roseDown, 1) << seed;
    }
}

TEST(PuzzleFitter, SpacesTakeNoSquareButCountForTheOrder)
{
    // ICE CREAM (nine characters) sorts before SUNDOWNS (eight); they share
    // no letter, so only the first one placed can be in the puzzle.
    const auto fit = fitOnce({QStringLiteral("SUNDOWNS"), QStringLiteral("ICE CREAM")}, rectangle(15, 15), false);
    const PuzzleRecord &r = fit.record;
    ASSERT_EQ(r.wordCount(), 1);
    EXPECT_EQ(r.word(1), QStringLiteral("ICE CREAM"));
    // Nine characters but eight squares: the space is dropped from the length.
    EXPECT_EQ(r.wordLength(1), 8);
    // The unplaced entry is moved behind the placed one and keeps its clue.
    EXPECT_EQ(r.word(2), QStringLiteral("SUNDOWNS")) << "the excluded entry stays behind the placed ones";
    EXPECT_EQ(r.clue(2), QStringLiteral("Clue for SUNDOWNS"));
    // used[0] is true although SUNDOWNS was listed first, so `used` follows the sorted order, in
    // which ICE CREAM is first.
    EXPECT_TRUE(fit.used[0]);
    EXPECT_FALSE(fit.used[1]);
    expectConsistent(r);
}

TEST(PuzzleFitter, AccentedLettersAreUpperCased)
{
    const auto fit = fitOnce({QStringLiteral("über")}, rectangle(6, 6), false);
    const PuzzleRecord &r = fit.record;
    // The single word may go either way, so the step is chosen from the placed direction.
    const int step = r.across(1) ? 1 : 50;
    // Cp1252 writes ü as 0xFC and Ü as 0xDC, so the grid must hold the upper-case form of the
    // accented letter, followed by B, E, R.
    const std::uint8_t expected[] = {0xDC, 'B', 'E', 'R'};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(r.cell(r.startCell(1) + step * j), expected[j]);
    EXPECT_EQ(r.word(1), QStringLiteral("über")) << "the entry keeps its spelling";
}

// Over twelve seeds, the lone 8-letter SOLITARY shows what shrink keeps: an across word keeps its
// left margin, and a down word keeps its top margin.
TEST(PuzzleFitter, ShrinkTrimsBelowRightAndTheFirstWordsLeadingEdge)
{
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const auto fit = fitOnce({QStringLiteral("SOLITARY")}, rectangle(15, 15), true, seed);
        const PuzzleRecord &r = fit.record;
        ASSERT_EQ(r.wordCount(), 1);
        // Row and column come back from the cell number: cell 53 is row 2, column 3.
        const int row = (r.startCell(1) - 1) / 50 + 1;
        const int column = (r.startCell(1) - 1) % 50 + 1;
        if (r.across(1)) {
            EXPECT_EQ(row, 1) << "rows above trimmed";
            EXPECT_EQ(r.gridHeight(), 1) << "rows below trimmed";
            // The last letter sits 7 columns past the start: a start in column 4 gives a width of
            // 11.
            EXPECT_EQ(r.gridWidth(), column + 7) << "columns right trimmed, left kept";
        } else {
            EXPECT_EQ(column, 1) << "columns left trimmed";
            EXPECT_EQ(r.gridWidth(), 1);
            EXPECT_EQ(r.gridHeight(), row + 7) << "rows below trimmed, above kept";
        }
        expectConsistent(r);
    }
}

// Checks that an across and a down entry starting on the same cell share a clue number, and that
// distinct starts are numbered 1, 2, 3 and so on in order of cell number, which is reading order.
TEST(PuzzleFitter, NumbersFollowReadingOrderAndAreSharedBySameStart)
{
    const auto fit = fitOnce(kAnimals, rectangle(15, 15), false, 5);
    const PuzzleRecord &r = fit.record;
    expectConsistent(r);
    ASSERT_GT(r.wordCount(), 3);
    std::map<int, int> numberOfStart;
    for (int i = 1; i <= r.wordCount(); ++i) {
        // emplace keeps the number first seen for a start; a later entry on the same start is
        // compared with it.
        const auto [it, inserted] = numberOfStart.emplace(r.startCell(i), r.clueNumber(i));
        EXPECT_EQ(it->second, r.clueNumber(i)) << "same start, same number";
    }
    int expected = 0;
    // The map iterates in ascending cell number, that is, left to right and then down.
    for (const auto &[start, number] : numberOfStart)
        EXPECT_EQ(number, ++expected) << "numbers run 1, 2, 3 in reading order";
}

// offer returns the slot a fit lands in, or -1 when it is not kept. A fit with the same count goes
// below the earlier ones. Trace, by marker: [1], [1,2], [3,1,2], [3,1,2,4]; then 5 is refused
// because the slots are full and it ties the fourth; then 6 enters at slot 1, giving [3,6,1,2] and
// pushing 4 out.
TEST(FitSlots, EqualCountsKeepTheEarlierFitHigher)
{
    FitSlots slots;
    const auto offer = [&](int placed, int marker) {
        // The marker is stored in acrossCount only so that the final order can be read back from
        // the records.
        return slots.offer(placed, [&](FitSlots::Slot &s) { s.record.setAcrossCount(std::int16_t(marker)); });
    };
    EXPECT_EQ(offer(5, 1), 0);
    EXPECT_EQ(offer(5, 2), 1);
    EXPECT_EQ(offer(7, 3), 0);
    EXPECT_EQ(offer(5, 4), 3);
    EXPECT_EQ(offer(5, 5), -1) << "no better than the fourth";
    EXPECT_EQ(offer(6, 6), 1);
    const int order[] = {3, 6, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(slots[i].record.acrossCount(), order[i]) << i;
}

// Shows what FitSlots::sameFit treats as one fit: an empty square holding 0 counts the same as one
// holding a space, while a different letter, start cell, spelling (case included) or grid size
// makes a different fit.
TEST(FitSlots, TheSameFitIsKeptOnce)
{
    PuzzleRecord fit;
    fit.setGridWidth(5);
    fit.setGridHeight(5);
    // All 2500 cells of the 50 x 50 board are set to a space, so the record starts with no
    // off-shape squares.
    for (int p = 1; p <= 2500; ++p)
        fit.setCell(p, 0x20);
    for (int c = 1; c <= 3; ++c)
        fit.setCell(c, std::uint8_t("CAT"[c - 1]));
    fit.setWord(1, QStringLiteral("CAT"));
    fit.setStartCell(1, 1);
    fit.setWordLength(1, 3);
    fit.setAcross(1, true);
    fit.setWordCount(1);
    fit.setAcrossCount(1);
    PuzzleRecord outsideShape = fit; // a square without a letter outside the shape
    // Cell 55 is row 2, column 5, inside the 5 x 5 grid: a 0 there is a blank square just as the
    // space was.
    outsideShape.setCell(55, 0);
    PuzzleRecord otherLetter = fit;
    otherLetter.setCell(3, 'R');
    PuzzleRecord otherStart = fit; // the same letters, another word placed
    otherStart.setStartCell(1, 2);
    PuzzleRecord otherWord = fit;
    otherWord.setWord(1, QStringLiteral("cat"));
    PuzzleRecord larger = fit;
    larger.setGridHeight(6);
    struct Case
    {
        const char *name;
        const PuzzleRecord &record;
        int slot; // where it goes after `fit`, -1 when it is left out
    };
    const Case cases[] = {
        {"the same fit", fit, -1},
        {"the same letters, another square outside the shape", outsideShape, -1},
        {"another letter", otherLetter, 1},
        {"another start", otherStart, 1},
        {"another spelling of the word", otherWord, 1},
        {"another size", larger, 1},
    };
    for (const Case &c : cases) {
        FitSlots slots;
        const auto offer
            = [&](const PuzzleRecord &r) { return slots.offer(1, [&](FitSlots::Slot &s) { s.record = r; }); };
        // The first offer always takes slot 0; the second either lands in slot 1 or is refused as
        // a duplicate.
        EXPECT_EQ(offer(fit), 0) << c.name;
        EXPECT_EQ(offer(c.record), c.slot) << c.name;
        EXPECT_EQ(slots.filled(), c.slot < 0 ? 1 : 2) << c.name;
        // With equal counts the earlier fit keeps the top slot, so slot 0 is always `fit`.
        EXPECT_EQ(slots[0].record, fit) << c.name << ": the first fit stays where it is";
    }
}

// A fit as the user sees it: its size, its letters square by square ('.'
// where a square holds none) and where each word went.
std::string fitPicture(const PuzzleRecord &r)
{
    std::string out = std::to_string(r.gridWidth()) + "x" + std::to_string(r.gridHeight()) + "\n";
    for (int row = 1; row <= r.gridHeight(); ++row) {
        for (int column = 1; column <= r.gridWidth(); ++column) {
            // Reads through the 50-wide cell numbering, not the grid width.
            const std::uint8_t cell = r.cell((row - 1) * 50 + column);
            out += cell == 0 || cell == ' ' ? '.' : char(cell);
        }
        out += '\n';
    }
    for (int i = 1; i <= r.wordCount(); ++i)
        out += r.word(i).toStdString() + (r.across(i) ? " across at " : " down at ") + std::to_string(r.startCell(i))
            + "\n";
    return out;
}

// Runs where many attempts make one and the same fit: the slots hold
// different fits, best first, the best being the first attempt that placed
// the most words, and slots without another fit stay empty after them.
TEST(PuzzleFitter, KeepsFourDifferentFits)
{
    // On a 15 x 15 diamond with 99 attempts, the filled slots must be pairwise different fits with
    // non-increasing counts, and empty slots must follow them. The last case sets a search budget
    // in steps instead of attempts.
    struct Case
    {
        const char *name;
        QStringList words;
        FitPlacement placement;
        bool shrink;
        int searchSteps; // 0: attempts
    };
    const Case cases[] = {
        {"sixteen words", kSixteen, FitPlacement::Classic, false, 0},
        {"twenty-two words", kForty.mid(10, 22), FitPlacement::Classic, false, 0},
        {"sixteen words, shrunk", kSixteen, FitPlacement::Classic, true, 0},
        {"dense", kSixteen, FitPlacement::Dense, false, 0},
        {"search, shrunk", kSixteen, FitPlacement::Dense, true, 48},
    };
    const ShapeRecord shape = test::diamond(15);
    bool repeated = false; // the Classic runs made the same fit twice
    for (const Case &c : cases) {
        for (const std::uint64_t seed : {1u, 2u, 3u}) {
            const std::string what = std::string(c.name) + " seed " + std::to_string(seed);
            FitOptions options;
            options.attempts = 99;
            options.seed = seed;
            options.shrink = c.shrink;
            options.placement = c.placement;
            options.searchSteps = c.searchSteps;
            FitSlots slots;
            PuzzleFitter::generateFits(puzzleOf(c.words, shape), shape, options, slots);
            ASSERT_GT(slots.filled(), 0) << what;
            for (int i = 0; i < FitSlots::Count; ++i) {
                if (i >= slots.filled()) {
                    EXPECT_EQ(slots[i].placedCount, 0) << what << " slot " << i;
                    continue;
                }
                if (i > 0) {
                    EXPECT_LE(slots[i].placedCount, slots[i - 1].placedCount) << what << " slot " << i;
                }
                for (int k = 0; k < i; ++k)
                    EXPECT_NE(fitPicture(slots[i].record), fitPicture(slots[k].record))
                        << what << ": slots " << k << " and " << i << " hold the same fit";
            }
            // The literal comparison applies only to Classic.
            if (c.placement != FitPlacement::Classic)
                continue;
            // Every attempt's fit, made the literal way: the best fit is the
            // first with the most words.
            std::vector<PuzzleRecord> every;
            PuzzleRecord input = puzzleOf(c.words, shape);
            FitSlots literal;
            // The extra argument collects every attempt's record, in attempt order.
            test::literalGenerateFits(input, shape, options, literal, &every);
            // max_element returns the first of the largest, so `best` is the earliest attempt that
            // placed the most words, which must be slot 0.
            const auto best = std::max_element(every.begin(), every.end(),
                [](const PuzzleRecord &a, const PuzzleRecord &b) { return a.wordCount() < b.wordCount(); });
            EXPECT_EQ(fitPicture(slots[0].record), fitPicture(*best)) << what;
            // The picture check above gives a readable diff; this one compares the whole record.
            EXPECT_TRUE(slots[0].record == *best) << what;
            // The fixture is one that repeats: ranked by words alone, as
            // many attempts as slots hold a fit twice.
            std::vector<PuzzleRecord> ranked = every;
            // stable_sort keeps attempt order among equal counts, as the slots do. If neighbouring
            // top-ranked attempts share a picture, the fixture really repeats, so the
            // distinct-slot checks above are not passing by chance.
            std::stable_sort(ranked.begin(), ranked.end(),
                [](const PuzzleRecord &a, const PuzzleRecord &b) { return a.wordCount() > b.wordCount(); });
            // Looks only at the first FitSlots::Count ranked attempts, or fewer if fewer exist.
            for (std::size_t i = 1; i < std::min<std::size_t>(ranked.size(), FitSlots::Count); ++i)
                repeated = repeated || fitPicture(ranked[i]) == fitPicture(ranked[i - 1]);
        }
    }
    EXPECT_TRUE(repeated) << "no case made the same fit twice among its best attempts";
}

// Collects the progress lines; asks for an abort when attempt `abortAt`
// starts, so the run stops after that attempt.
struct ScriptedProgress
{
    QStringList lines;
    int abortAt = 1000000;
    int finishedReports = 0;
    std::atomic<bool> abortFlag{false};
    // FitProgress gets both the callback and the address of abortFlag, which the fitter checks
    // between attempts.
    FitProgress progress{[this](const FitProgressReport &r) {
                             lines.append(r.firstLine + "|" + r.secondLine);
                             finishedReports += r.finished;
                             if (r.attempt >= abortAt)
                                 abortFlag = true;
                         },
        &abortFlag};
};

// CAT and ACT in a 9 x 9 square: the run stops once four different complete fits are held, long
// before 99 attempts.
TEST(PuzzleFitter, RunEndsEarlyAfterFourCompleteFits)
{
    ScriptedProgress progress;
    FitOptions options;
    options.attempts = 99;
    options.seed = 9;
    FitSlots slots;
    const ShapeRecord shape = rectangle(9, 9);
    const auto result = PuzzleFitter::generateFits(
        puzzleOf({QStringLiteral("CAT"), QStringLiteral("ACT")}, shape), shape, options, slots, &progress.progress);
    // Attempts 1 to 4 make only three different fits; the fifth makes the
    // fourth.
    EXPECT_EQ(result.attempts, 5);
    EXPECT_FALSE(result.aborted);
    // The fourth slot holds a complete fit with both words placed.
    EXPECT_EQ(slots[3].placedCount, 2);
    for (int i = 0; i < FitSlots::Count; ++i)
        for (int k = i + 1; k < FitSlots::Count; ++k)
            EXPECT_FALSE(FitSlots::sameFit(slots[i].record, slots[k].record)) << i << " and " << k;
    EXPECT_EQ(progress.lines.front(), QStringLiteral("Creation Attempt #1|"));
    // The closing line names the 99 attempts asked for, not the 5 actually made.
    EXPECT_EQ(progress.lines.back(), QStringLiteral("Creation Attempt #99|Completed"));
    EXPECT_EQ(progress.finishedReports, 1);
}

// The flag is raised by the report for attempt 5, so the run stops once that attempt is done,
// keeping what it found.
TEST(PuzzleFitter, AbortIsHonouredBetweenAttempts)
{
    ScriptedProgress progress;
    progress.abortAt = 5;
    FitOptions options;
    options.attempts = 99;
    options.seed = 2;
    options.threads = 1;
    FitSlots slots;
    const ShapeRecord shape = rectangle(15, 15);
    const auto result
        = PuzzleFitter::generateFits(puzzleOf(kAnimals, shape), shape, options, slots, &progress.progress);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.attempts, 5);
    // The closing line names the attempt the run stopped on and has no second part.
    EXPECT_EQ(progress.lines.back(), QStringLiteral("Aborted on creation Attempt #5|"));
    EXPECT_EQ(progress.finishedReports, 1);
    EXPECT_GT(slots[0].placedCount, 0) << "the fits so far are kept";
}

// The window runs the fitting on a worker thread and sets the flag from its
// own thread: a run on one thread stops after the attempt under way, with the fits found
// so far. The third report waits until the flag is set, so the test does not
// depend on how fast either thread is.
TEST(PuzzleFitter, AbortFromAnotherThreadStopsTheRun)
{
    std::atomic<bool> abortFlag{false};
    std::atomic<int> reports{0};
    FitProgress progress{[&](const FitProgressReport &r) {
                             if (++reports == 3)
                                 while (!abortFlag)
                                     std::this_thread::yield();
                             // Every report is either for attempts 1 to 3 or the closing one.
                             EXPECT_TRUE(r.attempt <= 3 || r.finished);
                         },
        &abortFlag};
    FitOptions options;
    options.attempts = 999;
    options.seed = 4;
    options.threads = 1;
    FitSlots slots;
    const ShapeRecord shape = rectangle(15, 15);
    QStringList words = kAnimals;
    // The extra word makes every fit incomplete, so the run cannot end early on four complete
    // fits.
    words.append(QStringLiteral("QQQQQ")); // shares no letter: no fit is ever complete
    const PuzzleRecord puzzle = puzzleOf(words, shape);
    FitRunResult result;
    // `result` and `slots` are written on the worker thread and read only after join, which orders
    // those writes before the reads.
    std::thread worker([&] { result = PuzzleFitter::generateFits(puzzle, shape, options, slots, &progress); });
    while (reports < 3)
        std::this_thread::yield();
    abortFlag = true;
    worker.join();
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.attempts, 3);
    EXPECT_GT(slots[0].placedCount, 0);
}

// A list no attempt places completely, so runs go on to their last attempt.
QStringList animalsAndAStranger()
{
    QStringList words = kAnimals;
    words.append(QStringLiteral("QQQQQ"));
    return words;
}

// For both placements and five cases, runs on 2 and 4 threads must report the same attempt count
// and byte-identical slots as a run on one thread, including a run that ends early and one with
// fewer attempts than threads.
TEST(PuzzleFitter, ThreadCountDoesNotChangeTheFits)
{
    struct Case
    {
        const char *name;
        QStringList words;
        ShapeRecord shape;
        int attempts;
        bool shrink;
    };
    const Case cases[] = {
        {"animals", kAnimals, rectangle(15, 15), 30, false},
        {"never complete, shrunk", animalsAndAStranger(), rectangle(13, 13), 25, true},
        {"ring", kAnimals, ring(20, 8), 17, true},
        {"ends early after four complete fits", {QStringLiteral("CAT"), QStringLiteral("ACT")}, rectangle(9, 9), 99,
            false},
        {"fewer attempts than threads", kAnimals, rectangle(15, 15), 3, false},
    };
    for (const FitPlacement placement : {FitPlacement::Classic, FitPlacement::Dense})
        for (const Case &c : cases) {
            const PuzzleRecord input = puzzleOf(c.words, c.shape);
            FitOptions options;
            options.attempts = c.attempts;
            options.shrink = c.shrink;
            options.seed = 77;
            options.threads = 1;
            options.placement = placement;
            FitSlots one;
            const auto sequential = PuzzleFitter::generateFits(input, c.shape, options, one);
            // `options` is reused with only the thread count changed, so seed and every other
            // setting stay as in the one-thread run.
            for (int threads : {2, 4}) {
                options.threads = threads;
                FitSlots many;
                const auto parallel = PuzzleFitter::generateFits(input, c.shape, options, many);
                const std::string what = std::string(c.name) + (placement == FitPlacement::Dense ? " dense, " : ", ")
                    + std::to_string(threads) + " threads";
                EXPECT_EQ(parallel.attempts, sequential.attempts) << what;
                expectSameSlots(one, many, what);
            }
        }
}

// Abort during a run on four threads: the attempts under way finish, no
// new one begins, and the slots hold exactly what a run of that many
// attempts keeps; the progress lines count the attempts done in order.
TEST(PuzzleFitter, AbortStopsAParallelRunPromptly)
{
    ScriptedProgress progress;
    progress.abortAt = 6;
    FitOptions options;
    options.attempts = 999;
    options.seed = 8;
    options.threads = 4;
    const ShapeRecord shape = rectangle(15, 15);
    const PuzzleRecord input = puzzleOf(animalsAndAStranger(), shape);
    FitSlots slots;
    const auto result = PuzzleFitter::generateFits(input, shape, options, slots, &progress.progress);
    EXPECT_TRUE(result.aborted);
    EXPECT_GE(result.attempts, 6);
    // Only attempts begun before the flag was set finish, and no thread
    // begins one more than twice the thread count past the last ranked, even
    // when a thread holding an early attempt is held up on a busy machine.
    EXPECT_LE(result.attempts, 6 + 2 * options.threads);
    QStringList expected;
    for (int k = 1; k <= result.attempts; ++k)
        expected.append(QStringLiteral("Creation Attempt #%1|").arg(k));
    // If the run made 9 attempts, `expected` holds nine "Creation Attempt" lines and then "Aborted
    // on creation Attempt #9|".
    expected.append(QStringLiteral("Aborted on creation Attempt #%1|").arg(result.attempts));
    EXPECT_EQ(progress.lines, expected);

    // The one-thread replay uses the aborted run's attempt count, so both runs cover the same
    // attempts.
    options.attempts = result.attempts;
    options.threads = 1;
    FitSlots sequential;
    PuzzleFitter::generateFits(input, shape, options, sequential);
    expectSameSlots(slots, sequential, "the fits so far");
}

// abortAt 0 would abort on any report, so the unaborted result shows that a one-attempt run sends
// none, not even a closing one.
TEST(PuzzleFitter, OneAttemptReportsNothing)
{
    ScriptedProgress progress;
    progress.abortAt = 0;
    FitOptions options;
    options.attempts = 1;
    options.seed = 3;
    FitSlots slots;
    const ShapeRecord shape = rectangle(9, 9);
    const auto result = PuzzleFitter::generateFits(
        puzzleOf({QStringLiteral("CAT"), QStringLiteral("ACT")}, shape), shape, options, slots, &progress.progress);
    EXPECT_EQ(result.attempts, 1);
    EXPECT_FALSE(result.aborted);
    EXPECT_TRUE(progress.lines.isEmpty());
}

// Zero and negative attempt counts both run exactly one attempt, so slot 0 is filled and slot 1
// stays empty.
TEST(PuzzleFitter, AttemptsBelowOneRunOnce)
{
    for (int attempts : {0, -3}) {
        FitOptions options;
        options.attempts = attempts;
        options.seed = 1;
        FitSlots slots;
        const ShapeRecord shape = rectangle(15, 15);
        const auto result = PuzzleFitter::generateFits(puzzleOf(kAnimals, shape), shape, options, slots);
        EXPECT_EQ(result.attempts, 1);
        EXPECT_GT(slots[0].placedCount, 0);
        EXPECT_EQ(slots[1].placedCount, 0);
    }
}

// For both placements, two runs with the same seed must match byte for byte, and the next seed
// must change at least one slot's record.
TEST(PuzzleFitter, SameSeedSameFits)
{
    for (const FitPlacement placement : {FitPlacement::Classic, FitPlacement::Dense}) {
        FitOptions options;
        options.attempts = 10;
        options.seed = 424242;
        options.placement = placement;
        const ShapeRecord shape = rectangle(15, 15);
        FitSlots a;
        FitSlots b;
        PuzzleFitter::generateFits(puzzleOf(kAnimals, shape), shape, options, a);
        PuzzleFitter::generateFits(puzzleOf(kAnimals, shape), shape, options, b);
        // placementSetting gives the placement's setting value, used only to label the failure.
        expectSameSlots(a, b, "same seed " + std::to_string(placementSetting(placement)));
        options.seed = 424243;
        FitSlots c;
        PuzzleFitter::generateFits(puzzleOf(kAnimals, shape), shape, options, c);
        bool differs = false;
        for (int i = 0; i < FitSlots::Count; ++i)
            differs = differs || !(a[i].record == c[i].record);
        EXPECT_TRUE(differs) << "another seed, other fits";
    }
}

// The search with a budget, given in steps so that it repeats exactly:
// every fit it keeps is a valid crossword, the fits rank by words, then
// crossings, then the smaller box, and the same seed and budget give the
// same fits on one thread and on two.
TEST(PuzzleFitter, SearchKeepsValidRankedFitsOnAnyThreadCount)
{
    QStringList sixty = kForty;
    // Adds twenty longer words, each an animal plus the first two letters of a kForty word;
    // kAnimals wraps at index 12, so ELEPHANT appears as ELEPHANTAP and again as ELEPHANTMO.
    for (int i = 0; i < 20; ++i)
        sixty.append(kAnimals[i % kAnimals.size()] + kForty[i].left(2));
    struct Case
    {
        const char *name;
        QStringList words;
        ShapeRecord shape;
        bool shrink;
        int steps;
    };
    const Case cases[] = {
        {"forty in 15x15", kForty, rectangle(15, 15), false, 40},
        {"forty in 11x11, shrunk", kForty, rectangle(11, 11), true, 40},
        {"sixty with twins in a ring", sixty, ring(21, 7), false, 33},
        {"masked top-left", kAnimals, maskedTopLeft(), false, 27},
        {"duplicates and spaces",
            {QStringLiteral("ROSE"), QStringLiteral("rose"), QStringLiteral("ROSE"), QString(), QStringLiteral("SORE"),
                QStringLiteral("EROS"), QStringLiteral("ICE CREAM"), QStringLiteral("rock-n-roll"),
                QStringLiteral("STEWARDESS"), QStringLiteral("STEWARD")},
            rectangle(9, 9), false, 30},
        {"fewer steps than a round", kForty, rectangle(13, 13), false, 3},
    };
    for (const Case &c : cases) {
        const PuzzleRecord input = puzzleOf(c.words, c.shape);
        FitOptions options;
        options.placement = FitPlacement::Dense;
        options.searchSteps = c.steps;
        options.shrink = c.shrink;
        options.seed = 5150;
        options.threads = 1;
        FitSlots one;
        const FitRunResult result = PuzzleFitter::generateFits(input, c.shape, options, one);
        // The number of attempts never exceeds the step budget.
        EXPECT_LE(result.attempts, c.steps) << c.name;
        EXPECT_FALSE(result.aborted) << c.name;
        for (int i = 0; i < FitSlots::Count; ++i) {
            const std::string what = std::string(c.name) + " slot " + std::to_string(i);
            // Slots may stay empty only when the budget is smaller than the slot count: with 3
            // steps, slot 3 may be empty, but an empty slot below index 3 still fails.
            if (i >= c.steps && one[i].placedCount == 0)
                continue; // fewer fits than slots
            ASSERT_GT(one[i].placedCount, 0) << what;
            // For a search fit, the placed count must equal the record's own word count.
            EXPECT_EQ(one[i].placedCount, one[i].record.wordCount()) << what;
            expectValidCrossword(one[i].record, c.shrink ? nullptr : &c.shape, what);
            if (i == 0)
                continue;
            const FitQuality a = FitQuality::of(one[i - 1].record);
            const FitQuality b = FitQuality::of(one[i].record);
            // Only words and then crossings are checked here; box size is not compared.
            EXPECT_TRUE(a.words > b.words || (a.words == b.words && a.crossings >= b.crossings)) << what;
            EXPECT_FALSE(one[i - 1].record == one[i].record) << what << ": the same fit twice";
        }
        options.threads = 2;
        FitSlots two;
        // The two-thread run must take the same number of steps and keep the same slots.
        EXPECT_EQ(PuzzleFitter::generateFits(input, c.shape, options, two).attempts, result.attempts) << c.name;
        expectSameSlots(one, two, std::string(c.name) + ", two threads");
    }
}

// Improving the best fits places more words than the same number of fresh
// attempts, and the fit it keeps first knits at least as well.
TEST(PuzzleFitter, SearchImprovesOnFreshAttempts)
{
    // The same input and seed, run once as 48 fresh Dense attempts and once as a 48-step search;
    // the search's best fit must place strictly more words.
    const ShapeRecord shape = rectangle(13, 13);
    const PuzzleRecord input = puzzleOf(kForty, shape);
    FitOptions fresh;
    fresh.placement = FitPlacement::Dense;
    fresh.attempts = 48;
    fresh.seed = 7;
    FitSlots plain;
    PuzzleFitter::generateFits(input, shape, fresh, plain);
    // A copy, so the search run keeps the fresh run's placement, seed and attempt count and
    // differs only in searchSteps.
    FitOptions search = fresh;
    search.searchSteps = 48;
    FitSlots improved;
    PuzzleFitter::generateFits(input, shape, search, improved);
    EXPECT_GT(improved[0].placedCount, plain[0].placedCount);
}

// A 40-step search on one thread reports after each round of steps. Its first line is for attempt
// 8 and its last gives the best fit's summary; an abort raised at attempt 8 stops the run there
// with its fits kept.
TEST(PuzzleFitter, SearchReportsTheBestSoFarAndHonoursAnAbort)
{
    const ShapeRecord shape = rectangle(15, 15);
    const PuzzleRecord input = puzzleOf(kForty, shape);
    FitOptions options;
    options.placement = FitPlacement::Dense;
    options.searchSteps = 40;
    options.seed = 11;
    options.threads = 1;
    {
        ScriptedProgress progress;
        FitSlots slots;
        const FitRunResult result = PuzzleFitter::generateFits(input, shape, options, slots, &progress.progress);
        EXPECT_EQ(result.attempts, 40);
        const FitQuality best = FitQuality::of(slots[0].record);
        // The second part of the line is the best fit's word and crossing counts, as
        // FitQuality::summary formats them.
        const QString last = QStringLiteral("Creation Attempt #40|Best fit so far: %1 words, %2 crossings")
                                 .arg(best.words)
                                 .arg(best.crossings);
        EXPECT_EQ(progress.lines.back(), last);
        EXPECT_EQ(
            progress.lines.front().left(progress.lines.front().indexOf('|')), QStringLiteral("Creation Attempt #8"))
            << "a line after each round of steps";
        EXPECT_EQ(progress.finishedReports, 1);
    }
    {
        ScriptedProgress progress;
        // The flag is raised by the first round's report, so no second round begins.
        progress.abortAt = 8;
        FitSlots slots;
        const FitRunResult result = PuzzleFitter::generateFits(input, shape, options, slots, &progress.progress);
        EXPECT_TRUE(result.aborted);
        EXPECT_EQ(result.attempts, 8) << "stopped after the round under way";
        EXPECT_TRUE(
            progress.lines.back().startsWith(QStringLiteral("Aborted on creation Attempt #8|Best fit so far: ")));
        EXPECT_GT(slots[0].placedCount, 0) << "the fits so far are kept";
    }
}

// Classic has no search: a time budget leaves its fits byte for byte as
// the attempts make them (and as the literal algorithm does).
TEST(PuzzleFitter, ClassicIgnoresTheSearchBudget)
{
    const ShapeRecord shape = rectangle(15, 15);
    PuzzleRecord input = puzzleOf(kAnimals, shape);
    FitOptions options;
    options.attempts = 12;
    options.seed = 4;
    FitSlots literal;
    test::literalGenerateFits(input, shape, options, literal);
    options.seconds = 3;
    options.searchSteps = 100;
    EXPECT_FALSE(options.searches());
    FitSlots budgeted;
    PuzzleFitter::generateFits(input, shape, options, budgeted);
    expectSameSlots(literal, budgeted, "classic with a budget");
}

// searchTime is in milliseconds and becomes seconds only for placement 1: 500 gives 0.5. Zero,
// negative and very large values fall back to one second; placements 0 and 7 get 0 seconds and no
// search. creationAttempts is copied into attempts in every case.
TEST(FitOptions, SearchTimeComesFromTheSettingForDenseOnly)
{
    struct Case
    {
        int placement;
        int searchTime;
        double seconds;
    };
    const Case cases[] = {
        {1, 500, 0.5},
        {1, 1000, 1.0},
        {1, 3000, 3.0},
        {1, 10000, 10.0},
        {1, 0, 1.0}, // not a choice: one second
        {1, -500, 1.0},
        {1, 2000000000, 1.0},
        {0, 3000, 0.0}, // Classic makes its attempts
        {7, 3000, 0.0},
    };
    for (const Case &c : cases) {
        Settings settings;
        settings.createOptions.placement = c.placement;
        settings.createOptions.searchTime = c.searchTime;
        settings.puzzleOptions.creationAttempts = 42;
        const FitOptions options = FitOptions::fromSettings(settings, 1);
        EXPECT_DOUBLE_EQ(options.seconds, c.seconds) << c.placement << " " << c.searchTime;
        EXPECT_EQ(options.searches(), c.seconds > 0) << c.placement << " " << c.searchTime;
        EXPECT_EQ(options.attempts, 42);
    }
    // The default search time is 1000 ms, that is, one second.
    EXPECT_EQ(Settings().createOptions.searchTime, 1000);
}

// Places three entries by hand on a 10 x 10 board; the grid cells are never written, so the counts
// follow from starts, lengths and directions.
TEST(FitQuality, CountsWordsCrossingsLettersAndTheBox)
{
    const ShapeRecord shape = rectangle(10, 10);
    PuzzleRecord r = puzzleOf({QStringLiteral("CAT"), QStringLiteral("TEA"), QStringLiteral("EAR")}, shape);
    // CAT across at row 2, column 2; TEA down from its T; EAR across
    // through the E.
    r.setWordCount(3);
    // CAT across at cell 52 (row 2, column 2) covers cells 52 to 54; TEA down from cell 54 covers
    // 54, 104 and 154; EAR across from cell 104 covers 104 to 106.
    r.setStartCell(1, 52);
    r.setWordLength(1, 3);
    r.setAcross(1, true);
    r.setStartCell(2, 54);
    r.setWordLength(2, 3);
    r.setAcross(2, false);
    r.setStartCell(3, 104);
    r.setWordLength(3, 3);
    r.setAcross(3, true);
    const FitQuality q = FitQuality::of(r);
    EXPECT_EQ(q.words, 3);
    // Shared cells 54 and 104 give two crossings; 9 letter positions less 2 shared give 7 letters;
    // rows 2 to 4 and columns 2 to 6 give a 3 x 5 box.
    EXPECT_EQ(q.crossings, 2);
    EXPECT_EQ(q.letters, 7);
    EXPECT_EQ(q.boxArea, 3 * 5);
    EXPECT_EQ(q.summary(), QStringLiteral("3 words, 2 crossings"));
    r.setWordCount(2);
    // With EAR dropped only cell 54 is shared, and the summary switches to the singular
    // "crossing".
    EXPECT_EQ(FitQuality::of(r).summary(), QStringLiteral("2 words, 1 crossing"));
    // A hostile record: a word running off the board is counted up to its edge.
    r.setStartCell(2, 2499);
    r.setWordLength(2, 30000);
    r.setAcross(2, true);
    // Cell 2499 is row 50, column 49, so an across word from there has only columns 49 and 50 on
    // the board: 2 letters, added to CAT's 3.
    EXPECT_EQ(FitQuality::of(r).letters, 3 + 2);
}

} // namespace
} // namespace gw
