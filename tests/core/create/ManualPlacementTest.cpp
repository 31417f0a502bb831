/*
 * Checks the steps that turn letters drawn by hand on a puzzle grid into new entries. They find
 * runs of letters that no listed entry starts, mark the squares just before and after each entry,
 * and decide which squares take a typed letter. They also normalise typed text and letter case,
 * append an entry and renumber, and refuse runs that would pass 200 entries or 30 letters. Grids
 * come from test::drawn, where . is an empty square, # is no square and letters fill squares, with
 * the given words as entries.
 */
#include "core/create/ManualPlacement.h"

#include "support/GTestQtPrinters.h"
#include "support/TestPuzzles.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

using NewRun = ManualPlacement::Run;

using test::drawn;
using test::Word;

// Squares are numbered from 1 along rows of 50 whatever the grid's width, so cell(4, 2) = 3 × 50 +
// 2 = 152; below, 2501 counts as no cell.
int cell(int row, int column) { return (row - 1) * 50 + column; }

TEST(ManualPlacement, NewRunsAreTheRunsNoEntryStarts)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> rows;
        std::vector<NewRun> expected;
    };
    // CAT across and COW down start in the top left square.
    const std::vector<Word> catCow = {{"CAT", 1, true}, {"COW", 1, false}};
    // A run is two or more letters in a row or column, bounded by empty squares, missing squares
    // or the edge. It is new when no entry of that direction starts at its first square. A run
    // that only passes through letters of known words still counts, as WAS does.
    const Case cases[] = {
        {"no change", {"CAT..", "O....", "W....", "....."}, {}},
        {"a single letter", {"CAT..", "O...X", "W....", "....."}, {}},
        {"a new across run", {"CAT..", "O....", "W....", ".DOG."}, {{cell(4, 2), true, QStringLiteral("DOG")}}},
        {"a new down run", {"CAT..", "O...B", "W...E", "....E"}, {{cell(2, 5), false, QStringLiteral("BEE")}}},
        {"an across run ending at the edge", {"CAT..", "O....", "W..OX", "....."},
            {{cell(3, 4), true, QStringLiteral("OX")}}},
        {"a run through an existing letter", {"CAT..", "O....", "WAS..", "....."},
            {{cell(3, 1), true, QStringLiteral("WAS")}}},
        {"runs found in reading order, across first", {"CAT..", "O....", "W.AN.", "..X.."},
            {{cell(3, 3), true, QStringLiteral("AN")}, {cell(3, 3), false, QStringLiteral("AX")}}},
        {"no square between runs", {"CAT..", "O#...", "W#...", "....."}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE names the case in any failure of the comparison.
        EXPECT_EQ(ManualPlacement::newRuns(drawn(c.rows, catCow)), c.expected);
    }

    // Two letters below the first letter of an across word make a down run
    // from that word's first square.
    const PuzzleRecord below = drawn({"CAT", "A..", "R.."}, {{"CAT", 1, true}});
    // CAT is listed only across, so the down run CAR from square 1 is new even though CAT starts
    // there.
    EXPECT_EQ(ManualPlacement::newRuns(below), (std::vector<NewRun>{{1, false, QStringLiteral("CAR")}}));

    // Starts are looked up by the counts: a down entry listed among the
    // across ones does not make its down run known.
    PuzzleRecord miscounted = drawn({"CAT..", "O....", "W...."}, catCow);
    // With an across count of 2 both entries are looked up as across, so COW's down run is
    // reported as new.
    miscounted.setAcrossCount(2);
    EXPECT_EQ(ManualPlacement::newRuns(miscounted), (std::vector<NewRun>{{1, false, QStringLiteral("COW")}}));
    // With an across count below zero and a word count past the entries, the result shows no entry
    // counted as across: the across run CAT is new and COW's down run is known.
    miscounted.setAcrossCount(-7);
    miscounted.setWordCount(900);
    EXPECT_EQ(ManualPlacement::newRuns(miscounted), (std::vector<NewRun>{{1, true, QStringLiteral("CAT")}}));
}

TEST(ManualPlacement, EndSquaresAndTheSquaresThatTakeLetters)
{
    // SUN across from the second square of row 2, RUT down from the third
    // square of row 1, ON across ending at the right edge.
    const PuzzleRecord r = drawn({"..R..", ".SUN.", "..T.#", "...ON"},
        {{"SUN", cell(2, 2), true}, {"ON", cell(4, 4), true}, {"RUT", cell(1, 3), false}});
    // SUN marks (2,1) and (2,5), and ON marks (4,3) but nothing past column 5. RUT marks nothing
    // above row 1 and (4,3) again. The expected cells are 51, 55 and 153.
    const ManualPlacement::CellSet ends = ManualPlacement::endSquares(r);
    ManualPlacement::CellSet expected;
    for (const int c : {cell(2, 1), cell(2, 5), cell(4, 3)})
        expected.set(std::size_t(c));
    EXPECT_EQ(ends, expected) << "nothing before row 1 or beyond the edge; RUT ends before ON's first letter";

    struct Case
    {
        int cell;
        bool accepts;
        const char *why;
    };
    // A square takes a letter only when it lies inside the grid's 5 columns and 4 rows, is empty
    // and is not an end square; 0 and 2501 fall outside the numbering.
    const Case cases[] = {
        {cell(1, 1), true, "an empty square"},
        {cell(3, 4), true, "an empty square beside a word"},
        {cell(2, 3), false, "a letter"},
        {cell(2, 1), false, "an end square"},
        {cell(4, 3), false, "an end square below a down word"},
        {cell(3, 5), false, "no square"},
        {cell(1, 6), false, "beyond the width"},
        {cell(5, 1), false, "below the height"},
        {0, false, "no cell"},
        {2501, false, "no cell"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ManualPlacement::acceptsLetter(r, ends, c.cell), c.accepts) << c.why;

    // Hostile starts and lengths mark nothing outside the puzzle.
    PuzzleRecord hostile = r;
    // Word 1 starts past the numbering, word 2 starts before it and word 3 has a negative length;
    // none of them marks an end square.
    hostile.setStartCell(1, 3000);
    hostile.setStartCell(2, -4);
    hostile.setWordLength(3, -200);
    EXPECT_TRUE(ManualPlacement::endSquares(hostile).none());
}

TEST(ManualPlacement, TypedLettersAndTheirCase)
{
    struct Typed
    {
        QString text;
        std::optional<std::uint8_t> value;
    };
    // Typed text is trimmed first. A single letter A to Z in either case becomes its capital, and
    // empty or blank text clears the square to a space. Anything else gives nullopt, including an
    // accented letter, a digit and two letters.
    const Typed typed[]
        = {{QStringLiteral("a"), 'A'}, {QStringLiteral(" q "), 'Q'}, {QStringLiteral("Z"), 'Z'}, {QString(), ' '},
            {QStringLiteral("  "), ' '}, {QStringLiteral("1"), std::nullopt}, {QStringLiteral("\u00e9"), std::nullopt},
            {QStringLiteral("ab"), std::nullopt}, {QStringLiteral("-"), std::nullopt}};
    for (const Typed &t : typed)
        EXPECT_EQ(ManualPlacement::squareValue(t.text), t.value) << t.text.toStdString();

    using C = ManualPlacement::LetterCase;
    struct Converted
    {
        QString letters;
        C letterCase;
        QString word;
    };
    // FirstCapital keeps the first letter and lowers the rest, including the letters after a
    // hyphen, as X-ray shows.
    const Converted converted[] = {{QStringLiteral("CAT"), C::FirstCapital, QStringLiteral("Cat")},
        {QStringLiteral("CAT"), C::Lower, QStringLiteral("cat")},
        {QStringLiteral("CAT"), C::Upper, QStringLiteral("CAT")},
        {QStringLiteral("\u00c9TAT"), C::Lower, QStringLiteral("\u00c9tat")},
        {QStringLiteral("X-RAY"), C::FirstCapital, QStringLiteral("X-ray")}};
    for (const Converted &c : converted)
        EXPECT_EQ(ManualPlacement::convertCase(c.letters, c.letterCase), c.word);
    // letterCase maps the stored numbers 1, 2 and 3 to a case, and any other number to
    // FirstCapital.
    EXPECT_EQ(ManualPlacement::letterCase(1), C::Upper);
    EXPECT_EQ(ManualPlacement::letterCase(2), C::Lower);
    EXPECT_EQ(ManualPlacement::letterCase(3), C::FirstCapital);
    EXPECT_EQ(ManualPlacement::letterCase(0), C::FirstCapital) << "the default for a value out of range";
}

TEST(ManualPlacement, AppendedEntriesAreNumberedLikeAFit)
{
    // CAT across (1) and BED down (2); the user adds AGO down from CAT's A.
    PuzzleRecord r = drawn({"CAT..", ".G..B", ".O..E", "....D"}, {{"CAT", 1, true, 1}, {"BED", cell(2, 5), false, 2}});
    // An entry that did not fit stands behind the placed ones.
    r.setWord(3, QStringLiteral("LEFTOVER"));
    r.setClue(3, QStringLiteral("Did not fit"));
    const std::vector<NewRun> runs = ManualPlacement::newRuns(r);
    ASSERT_EQ(runs, (std::vector<NewRun>{{2, false, QStringLiteral("AGO")}}));
    // The new entry goes in at index 3, right after the placed ones, and pushes LEFTOVER to 4. Its
    // clue is trimmed, and its length comes from the run.
    ASSERT_TRUE(ManualPlacement::appendEntry(r, runs[0], QStringLiteral("Ago"), QStringLiteral("  In the past ")));
    EXPECT_EQ(r.word(3), QStringLiteral("Ago"));
    EXPECT_EQ(r.clue(3), QStringLiteral("In the past"));
    EXPECT_EQ(r.wordLength(3), 3);
    EXPECT_EQ(r.word(4), QStringLiteral("LEFTOVER")) << "the word that did not fit stays in the list";
    EXPECT_EQ(r.clue(4), QStringLiteral("Did not fit"));
    EXPECT_FALSE(r.used(4));
    // renumber puts across entries first, then down entries by start square, and numbers the
    // starts in square order. CAT at 1 gets 1, Ago at 2 gets 2 and BED at 55 gets 3, so BED's
    // number moves from 2 to 3.
    ManualPlacement::renumber(r);

    struct Expected
    {
        QString word, clue;
        int start, number;
        bool across;
    };
    const Expected expected[] = {{QStringLiteral("CAT"), QStringLiteral("Clue CAT"), 1, 1, true},
        {QStringLiteral("Ago"), QStringLiteral("In the past"), 2, 2, false},
        {QStringLiteral("BED"), QStringLiteral("Clue BED"), cell(2, 5), 3, false}};
    // After renumbering, the word count covers the three placed entries and the counts split them
    // 1 across and 2 down; LEFTOVER at 4 is not counted.
    ASSERT_EQ(r.wordCount(), 3);
    EXPECT_EQ(r.acrossCount(), 1);
    EXPECT_EQ(r.downCount(), 2);
    for (int i = 1; i <= 3; ++i) {
        const Expected &e = expected[i - 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.word(i), e.word);
        EXPECT_EQ(r.clue(i), e.clue);
        EXPECT_EQ(r.startCell(i), e.start);
        EXPECT_EQ(r.clueNumber(i), e.number);
        EXPECT_EQ(r.across(i), e.across);
        EXPECT_EQ(r.wordLength(i), 3);
        EXPECT_TRUE(r.used(i));
    }
    EXPECT_TRUE(ManualPlacement::newRuns(r).empty()) << "the new word is known now";

    // A down word added from an across word's first square shares its
    // number.
    PuzzleRecord shared = drawn({"CAT", "A..", "R.."}, {{"CAT", 1, true, 1}});
    // A run given by hand: a down entry from square 1 with an empty clue.
    ASSERT_TRUE(ManualPlacement::appendEntry(shared, {1, false, QStringLiteral("CAR")}, QStringLiteral("Car"), {}));
    ManualPlacement::renumber(shared);
    // Entries starting in the same square share a number, so CAR takes CAT's 1.
    EXPECT_EQ(shared.clueNumber(1), 1);
    EXPECT_EQ(shared.clueNumber(2), 1);
    EXPECT_EQ(shared.word(2), QStringLiteral("Car"));
}

TEST(ManualPlacement, TheRecordHoldsTwoHundredEntries)
{
    PuzzleRecord r = drawn({"CAT..", "....."}, {{"CAT", 1, true}});
    const std::vector<NewRun> two
        = {{cell(2, 1), true, QStringLiteral("AB")}, {cell(2, 4), true, QStringLiteral("CD")}};
    // checkRuns returns an empty optional when the runs may be added; 198 + 2 reaches exactly the
    // limit.
    r.setWordCount(198);
    EXPECT_FALSE(ManualPlacement::checkRuns(r, two)) << "200 entries in all";
    r.setWordCount(199);
    // 199 + 2 = 201 entries is refused as TooManyWords, and the refusal reports the count the runs
    // would reach.
    const auto refused = ManualPlacement::checkRuns(r, two);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, ManualPlacement::Refusal::Kind::TooManyWords);
    EXPECT_EQ(refused->count, 201);

    r.setWordCount(200);
    // At 200 entries appendEntry fails, and the record must still equal this copy.
    const PuzzleRecord full = r;
    EXPECT_FALSE(ManualPlacement::appendEntry(r, two[0], QStringLiteral("Ab"), QStringLiteral("clue")));
    EXPECT_EQ(r, full) << "nothing is written past the last entry";

    // Words that did not fit count among the entries.
    r.setWordCount(1);
    // The count starts from the last slot holding a word, not from the word count: a word in slot
    // 199 with a word count of 1 gives 199 + 2 = 201, while a single run gives 200.
    r.setWord(199, QStringLiteral("UNPLACED"));
    const auto countingUnplaced = ManualPlacement::checkRuns(r, two);
    ASSERT_TRUE(countingUnplaced);
    EXPECT_EQ(countingUnplaced->count, 201);
    EXPECT_FALSE(ManualPlacement::checkRuns(r, {two[0]}));
    // With slot 200 holding a word, the list has no room for even one more entry.
    r.setWord(200, QStringLiteral("LAST"));
    const PuzzleRecord listed = r;
    EXPECT_FALSE(ManualPlacement::appendEntry(r, two[0], QStringLiteral("Ab"), QStringLiteral("clue")));
    EXPECT_EQ(r, listed) << "no word of the list is pushed out";
    // Clearing both slots leaves a single entry again for the length checks.
    r.setWord(199, {});
    r.setWord(200, {});

    // A 31-letter run is refused as WordTooLong with its start square given back, while 30 letters
    // pass.
    const NewRun long31{cell(2, 1), true, QString(31, QLatin1Char('A'))};
    const auto tooLong = ManualPlacement::checkRuns(r, {long31});
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(tooLong->kind, ManualPlacement::Refusal::Kind::WordTooLong);
    EXPECT_EQ(tooLong->start, cell(2, 1));
    EXPECT_FALSE(ManualPlacement::checkRuns(r, {{cell(2, 1), true, QString(30, QLatin1Char('A'))}}));
}

} // namespace
} // namespace gw
