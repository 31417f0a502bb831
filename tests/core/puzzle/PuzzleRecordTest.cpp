/*
 * Pins the puzzle record's byte layout and its rules. The record is exactly 69623 bytes, the same
 * in memory as in the file, with fields at fixed offsets. Strings are a length byte followed by
 * Windows-1252 text. Numbers are 16-bit little-endian, and entry tables hold 200 items. The tests
 * check the offsets, that every byte round-trips, that setters write only their own bytes and
 * ignore out-of-range indices, and that texts are cut to capacity. They also cover the reset,
 * shape, counting and version operations.
 */
#include "core/puzzle/PuzzleRecord.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(PuzzleRecord, FieldOffsetsMatchTheFileFormat)
{
    static_assert(PuzzleRecord::Size == 69623);
    // Equal size means the record is its byte image, with no padding.
    static_assert(sizeof(PuzzleRecord) == 69623, "the same in memory and on disk");
    PuzzleRecord r;
    r.setVersionTag(QStringLiteral(" v 5."));
    r.setCategory(QStringLiteral("Cat"));
    r.setTitle(QStringLiteral("T"));
    r.setGridWidth(10);
    r.setGridHeight(-2);
    r.setCell(51, 'X');
    r.setWordCount(3);
    r.setAcrossCount(1);
    r.setDownCount(2);
    r.setWord(2, QStringLiteral("AB"));
    r.setClue(200, QStringLiteral("c"));
    r.setStartCell(200, 2500);
    r.setWordLength(1, 7);
    r.setClueNumber(3, 9);
    r.setAcross(200, true);
    r.setUsed(1, true);
    r.setGenerated(true);
    r.setBonusQuestion(QStringLiteral("Q"));
    r.setShowLetterCount(true);

    const auto b = r.bytes();
    EXPECT_EQ(b[0], 5);
    EXPECT_EQ(b[1], ' ');
    EXPECT_EQ(b[6], 3);
    EXPECT_EQ(b[7], 'C');
    EXPECT_EQ(b[27], 1);
    EXPECT_EQ(b[63], 10);
    // The height -2 is stored as 0xFE 0xFF, low byte first.
    EXPECT_EQ(b[65], 0xFE);
    EXPECT_EQ(b[66], 0xFF);
    // Cells run from 1 to 2500, so cell 1 sits at 67 and cell 2500 at 2566.
    EXPECT_EQ(b[66 + 51], 'X') << "cell k lies at offset 66 + k";
    EXPECT_EQ(b[2567], 3);
    EXPECT_EQ(b[2569], 1);
    EXPECT_EQ(b[2571], 2);
    // Words are 31-byte items from 2573, so word 2's length byte is at 2573 + 31.
    EXPECT_EQ(b[2573 + 31], 2);
    EXPECT_EQ(b[2573 + 32], 'A');
    // Clues are 151-byte items from 8773, which is 2573 + 200 * 31. Clue 200 is at 8773 + 199 *
    // 151.
    EXPECT_EQ(b[8773 + 199 * 151], 1);
    // Start cells are 2-byte items from 38973, so entry 200 lies at 38973 + 398.
    EXPECT_EQ(b[38973 + 398], 0xC4); // 2500 = 0x09C4
    EXPECT_EQ(b[38973 + 399], 0x09);
    EXPECT_EQ(b[39373], 7);
    EXPECT_EQ(b[39773 + 4], 9);
    EXPECT_EQ(b[40173 + 199], 1);
    EXPECT_EQ(b[40373], 1);
    EXPECT_EQ(b[40573], 1);
    // The page layout takes the 28868 bytes from 40574, so the bonus question begins at 69442. Its
    // 151 bytes end where the letter-count flag at 69593 starts.
    EXPECT_EQ(b[69442], 1);
    EXPECT_EQ(b[69443], 'Q');
    EXPECT_EQ(b[69593], 1);
}

TEST(PuzzleRecord, RoundTripsEveryByteIncludingLeftoversAndReserved)
{
    PuzzleRecord r;
    test::fillPattern(r.bytes(), 1);
    const PuzzleRecord copy(r.bytes());
    EXPECT_EQ(copy, r);
    EXPECT_EQ(test::toByteArray(copy.bytes()), test::toByteArray(r.bytes()));
}

TEST(PuzzleRecord, SettersTouchOnlyTheirField)
{
    PuzzleRecord original;
    test::fillPattern(original.bytes(), 4);
    struct Case
    {
        const char *name;
        std::size_t offset, length; // the bytes the setter may change
        void (*set)(PuzzleRecord &);
    };
    const Case cases[] = {
        {"title", 27, 3, [](PuzzleRecord &r) { r.setTitle(QStringLiteral("AB")); }},
        {"word 200", 2573 + 199 * 31, 2, [](PuzzleRecord &r) { r.setWord(200, QStringLiteral("Z")); }},
        {"clue 1", 8773, 3, [](PuzzleRecord &r) { r.setClue(1, QStringLiteral("ok")); }},
        {"start cell 7", 38973 + 12, 2, [](PuzzleRecord &r) { r.setStartCell(7, 1234); }},
        {"cell 2500", 66 + 2500, 1, [](PuzzleRecord &r) { r.setCell(2500, 'Q'); }},
        {"page layout", 40574, 28868, [](PuzzleRecord &r) { r.setPageLayout(PageLayout::builtInDefault()); }},
        {"bonus question", 69442, 4, [](PuzzleRecord &r) { r.setBonusQuestion(QStringLiteral("Why")); }},
        {"entry 0 and 201", 0, 0,
            [](PuzzleRecord &r) {
                r.setWord(0, QStringLiteral("x"));
                r.setClue(201, QStringLiteral("x"));
                r.setUsed(0, true);
                r.setStartCell(201, 1);
                r.setCell(0, 'x');
                r.setCell(2501, 'x');
            }},
    };
    for (const Case &c : cases) {
        PuzzleRecord r = original;
        c.set(r);
        const QByteArray before = test::toByteArray(original.bytes());
        const QByteArray after = test::toByteArray(r.bytes());
        EXPECT_EQ(after.left(qsizetype(c.offset)), before.left(qsizetype(c.offset))) << c.name;
        EXPECT_EQ(after.mid(qsizetype(c.offset + c.length)), before.mid(qsizetype(c.offset + c.length))) << c.name;
    }
}

TEST(PuzzleRecord, TextsAreCutToTheirCapacity)
{
    PuzzleRecord r;
    r.setWord(1, QString(31, QLatin1Char('W')));
    r.setTitle(QString(36, QLatin1Char('T')));
    r.setCategory(QString(25, QLatin1Char('C')));
    r.setClue(1, QString(200, QLatin1Char('c')));
    EXPECT_EQ(r.word(1), QString(30, QLatin1Char('W')));
    EXPECT_EQ(r.title(), QString(35, QLatin1Char('T')));
    EXPECT_EQ(r.category(), QString(20, QLatin1Char('C')));
    EXPECT_EQ(r.clue(1).size(), 150);
    // Word 2 of a fresh record is empty, so any spill from word 1 would show here.
    EXPECT_EQ(r.word(2), QString()) << "the cut text did not spill into the next entry";
    r.setWordCount(5000);
    // The word count is clamped into 0 to 200 when set.
    EXPECT_EQ(r.wordCount(), 200);
    r.setWordCount(-1);
    EXPECT_EQ(r.wordCount(), 0);
}

TEST(PuzzleRecord, WindowsTextSurvives)
{
    PuzzleRecord r;
    r.setTitle(QStringLiteral("Caf\u00e9 \u20ac \u2019"));
    EXPECT_EQ(r.title(), QStringLiteral("Caf\u00e9 \u20ac \u2019"));
    // The euro sign is the fifth character, at 27 + 1 + 4, and is stored as 0x80, its Windows-1252
    // byte.
    EXPECT_EQ(r.bytes()[27 + 1 + 4 + 1], 0x80);
}

TEST(PuzzleRecord, ResetForNewPuzzle)
{
    PuzzleRecord r;
    test::fillPattern(r.bytes(), 2);
    const PuzzleRecord before = r;
    const PageLayout layout = PageLayout::builtInDefault();
    r.resetForNewPuzzle(layout);
    for (int i = 1; i <= 200; ++i) {
        ASSERT_TRUE(r.word(i).isEmpty());
        ASSERT_TRUE(r.clue(i).isEmpty());
        ASSERT_FALSE(r.used(i));
        // Start cells and grid cells keep their old bytes. Only the fields checked below are
        // reset.
        ASSERT_EQ(r.startCell(i), before.startCell(i)) << "untouched";
    }
    EXPECT_TRUE(r.category().isEmpty());
    EXPECT_TRUE(r.title().isEmpty());
    EXPECT_TRUE(r.bonusQuestion().isEmpty());
    EXPECT_EQ(r.gridWidth(), 15);
    EXPECT_EQ(r.gridHeight(), 15);
    EXPECT_EQ(r.wordCount(), 0);
    EXPECT_FALSE(r.generated());
    EXPECT_EQ(r.pageLayout(), layout);
    EXPECT_EQ(r.cell(100), before.cell(100));
}

TEST(PuzzleRecord, ApplyAndDeriveShape)
{
    ShapeRecord shape;
    shape.setWidth(10);
    shape.setHeight(3);
    shape.setSquare(2, 1, true);
    shape.setSquare(3, 10, true);
    PuzzleRecord r;
    r.setGenerated(true);
    r.setCell(2500, 'Q');
    r.applyShape(shape);
    EXPECT_EQ(r.gridWidth(), 10);
    EXPECT_EQ(r.gridHeight(), 3);
    // A square at row r, column c is cell (r - 1) * 50 + c, so row 2, column 1 is 51.
    EXPECT_EQ(r.cell(51), 0x20) << "row 2, column 1 is cell 51, not 11";
    EXPECT_EQ(r.cell(11), 0);
    EXPECT_EQ(r.cellAt(3, 10), 0x20);
    // Cells outside the shape are cleared to 0, and a new shape makes the puzzle ungenerated
    // again.
    EXPECT_EQ(r.cell(2500), 0);
    EXPECT_FALSE(r.generated());

    // A letter in a square still counts as a square. Cell 1000 is row 20, outside the three rows,
    // so it is ignored.
    r.setCell(51, 'A');
    r.setCell(1000, 'Z'); // outside the 10 x 3 rectangle: not part of the puzzle
    const ShapeRecord derived = r.deriveShape(QStringLiteral("<Current Puzzle>"));
    EXPECT_EQ(derived.name(), QStringLiteral("<Current Puzzle>"));
    EXPECT_TRUE(derived.sameShape(shape));
}

TEST(PuzzleRecord, CountUsedWordsAndOutput)
{
    PuzzleRecord r;
    r.setWordCount(3);
    r.setUsed(2, true);
    // Only entries 1 to WordCount are counted.
    r.setUsed(4, true); // beyond WordCount: not counted
    EXPECT_EQ(r.countUsedWords(), 1);
    // Output needs the generated flag and at least one used word.
    EXPECT_FALSE(r.canBeOutput()) << "not generated";
    r.setGenerated(true);
    EXPECT_TRUE(r.canBeOutput());
    r.setUsed(2, false);
    EXPECT_FALSE(r.canBeOutput()) << "generated but no used word";
}

TEST(PuzzleRecord, StampVersionKeepsFiveCharacters)
{
    PuzzleRecord r;
    // Only the first five characters of the version text are kept.
    r.stampVersion(QStringLiteral(" v 5.2k"));
    EXPECT_EQ(r.versionTag(), QStringLiteral(" v 5."));
}

} // namespace
} // namespace gw
