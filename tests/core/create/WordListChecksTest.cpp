/*
 * Tests the checks run before a puzzle is created or saved from its word list, and the conversion
 * between a puzzle's entries and the editable word-list rows. CreateChecks is tested on title,
 * category and shape problems, on the warning counting words and clues that lack a partner, and on
 * word and clue length limits. WordListRecord is tested on reading rows out of a puzzle, writing
 * them back for a save or a create, and picking the shape a puzzle opens with. Each check test
 * feeds a table of cases, so every row is one input with its exact expected message.
 */
#include "core/create/CreateChecks.h"
#include "core/create/WordListRecord.h"
#include "core/shapes/ShapeLibrary.h"

#include "support/GTestQtPrinters.h"
#include "support/TestPuzzles.h"
#include "support/TestShapes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

using Entry = CreateChecks::Entry;
using Row = WordListRecord::Row;

// Builds check entries from UTF-8 word and clue pairs, keeping their order, so each case table can
// list rows as plain string literals.
std::vector<Entry> entries(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    std::vector<Entry> out;
    for (const auto &[word, clue] : rows)
        out.push_back({QString::fromUtf8(word), QString::fromUtf8(clue)});
    return out;
}

// The cases each fix the problem before them, so together they show the order: title, then
// category, then shape. The last call, with every piece present, must report nothing.
TEST(WordListChecks, TitleCheckReportsTheFirstMissingPieceAndItsField)
{
    using F = CreateChecks::Field;
    const ShapeRecord square = test::rectangle(15, 15);
    ShapeRecord noHeight = test::rectangle(15, 15);
    noHeight.setHeight(0);
    // noSize copies noHeight and then loses its width too, so both sizes are zero; the third case
    // shows the height is reported before the width.
    ShapeRecord noSize = noHeight;
    noSize.setWidth(0);
    ShapeRecord noWidth = test::rectangle(15, 15);
    noWidth.setWidth(0);
    struct Case
    {
        QString title, category;
        ShapeRecord shape;
        F field;
        QString message;
    };
    const Case cases[] = {
        {{}, {}, noSize, F::Title, QStringLiteral("You must specify a title for the puzzle.\r\nPlease correct.")},
        {QStringLiteral("T"), {}, noSize, F::Category,
            QStringLiteral("You must specify a category for the puzzle.\r\nPlease correct.")},
        {QStringLiteral("T"), QStringLiteral("C"), noSize, F::Shape,
            QStringLiteral(
                "The puzzle height is too small.  Choose a valid shape for this puzzle.\r\nPlease correct.")},
        {QStringLiteral("T"), QStringLiteral("C"), noWidth, F::Shape,
            QStringLiteral("The puzzle width is too small.  Choose a valid shape for this puzzle.\r\nPlease correct.")},
    };
    for (const Case &c : cases) {
        const auto problem = CreateChecks::titleCheck(c.title, c.category, c.shape);
        // ASSERT stops this test before problem is dereferenced when no problem was found, and
        // prints the message that was expected.
        ASSERT_TRUE(problem) << c.message.toStdString();
        EXPECT_EQ(problem->field, c.field);
        EXPECT_EQ(problem->message, c.message);
    }
    EXPECT_FALSE(CreateChecks::titleCheck(QStringLiteral("T"), QStringLiteral("C"), square));
}

// The expected strings are compared to the character, including the two spaces before a count of
// one clue, so any change to the wording must be copied here.
TEST(WordListChecks, WordClueWarningCountsBothKindsWithTheRightVerb)
{
    const struct
    {
        std::vector<Entry> rows;
        const char *warning; // nullptr: no warning
    } cases[] = {
        {entries({{"OAK", "Tree"}, {"ELM", "Tree"}}), nullptr},
        {entries({{"OAK", ""}}), "Warning: There is 1 word without a clue."},
        {entries({{"OAK", ""}, {"ELM", ""}}), "Warning: There are 2 words without clues."},
        {entries({{"", "Tree"}}), "Warning: There is  1 clue without a word."},
        {entries({{"", "Tree"}, {"", "Bush"}, {"", "Fern"}}), "Warning: There are 3 clues without words."},
        {entries({{"OAK", ""}, {"", "Tree"}}), "Warning: There is 1 word without a clue and  1 clue without a word."},
        {entries({{"OAK", ""}, {"ELM", ""}, {"", "Tree"}}),
            "Warning: There are 2 words without clues and  1 clue without a word."},
        {entries({{"OAK", ""}, {"", "A"}, {"", "B"}}),
            "Warning: There is 1 word without a clue and 2 clues without words."},
        // Only a cell without any text is empty.
        {entries({{" ", "Tree"}}), nullptr},
        {entries({{"", ""}}), nullptr},
    };
    // value_or lets a failed EXPECT_FALSE print the unexpected warning without dereferencing an
    // empty optional.
    for (const auto &c : cases) {
        const auto warning = CreateChecks::wordClueWarning(c.rows);
        if (c.warning == nullptr)
            EXPECT_FALSE(warning) << warning.value_or(QString()).toStdString();
        else
            EXPECT_EQ(warning.value_or(QString()), QString::fromUtf8(c.warning));
    }
}

// check looks at every word against the puzzle size and the longest run first, and only then at
// the clues. Each failing case names the 1-based row that is reported.
TEST(WordListChecks, WordsMustFitThePuzzleSizeThenTheLongestRunThenCluesTheirField)
{
    // A 15 x 15 frame whose only long runs are its edges.
    const ShapeRecord frame = test::ring(15, 13);
    // Only the first row is a long run: everything else is short.
    ShapeRecord firstRow;
    firstRow.setWidth(12);
    firstRow.setHeight(12);
    // Row 1 is a run of 12, while column 5 covers only rows 1 to 3, a run of 3, so the longest run
    // is 12 and not the 12 x 12 size.
    for (int c = 1; c <= 12; ++c)
        firstRow.setSquare(1, c, true);
    for (int r = 1; r <= 3; ++r)
        firstRow.setSquare(r, 5, true);
    EXPECT_EQ(CreateChecks::maximumWordSize(firstRow), 12);
    // In a 15 x 15 ring the full edge rows still give runs of 15.
    EXPECT_EQ(CreateChecks::maximumWordSize(test::ring(15, 5)), 15);

    // A 15 x 15 shape whose squares fill only its top-left 8 x 8 corner.
    ShapeRecord corner;
    corner.setWidth(15);
    corner.setHeight(15);
    // The size is 15 but no run is longer than 8, so a 9-letter word passes the size test and
    // fails the run test with the second message.
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            corner.setSquare(r, c, true);
    // One character over the 150-character clue limit named in the last message.
    const std::string clue151(151, 'c');
    const QString tooLong = QStringLiteral("The word, \"%1\", is greater than the\r\nmaximum word size of %2.\r\n"
                                           "You will need to change the puzzle shape or correct the word.");
    const struct
    {
        ShapeRecord shape;
        std::vector<Entry> rows;
        // 1-based index of the row the problem names; 0 means check finds nothing.
        int entry; // 0: accepted
        QString message;
    } cases[] = {
        {frame, entries({{"OAK", "Tree"}, {"ABCDEFGHIJKLMNOP", "Sixteen"}}), 2,
            QStringLiteral("The word, \"ABCDEFGHIJKLMNOP\", is larger than the\r\npuzzle size of 15.")},
        {frame, entries({{"ABCDEFGHIJKLMNO", "Fifteen"}}), 0, {}},
        {firstRow, entries({{"ABCDEFGHIJKL", "Twelve"}}), 0, {}},
        {corner, entries({{"PEAR", "Fruit"}, {"ABCDEFGHI", "Nine"}}), 2,
            tooLong.arg(QStringLiteral("ABCDEFGHI")).arg(8)},
        // A space counts: eight letters, nine characters stored.
        {corner, entries({{"ICE CREAM", "Cold"}}), 1, tooLong.arg(QStringLiteral("ICE CREAM")).arg(8)},
        {test::rectangle(9, 3), entries({{"ICE CREAM", "Cold"}}), 0, {}},
        // Words come before clues, whatever their order.
        {test::rectangle(5, 5), entries({{"OAK", clue151.c_str()}, {"ABCDEF", "Six"}}), 2,
            QStringLiteral("The word, \"ABCDEF\", is larger than the\r\npuzzle size of 5.")},
        {test::rectangle(5, 5), entries({{"OAK", "Tree"}, {"ELM", clue151.c_str()}}), 2,
            QStringLiteral(
                "The length of the clue for the word, \"ELM\", is too long.\r\nThe maximum clue length is 150.")},
    };
    for (const auto &c : cases) {
        const auto problem = CreateChecks::check(c.rows, c.shape);
        if (c.entry == 0) {
            EXPECT_FALSE(problem) << problem.value_or(CreateChecks::Problem{}).message.toStdString();
            continue;
        }
        ASSERT_TRUE(problem) << c.message.toStdString();
        EXPECT_EQ(problem->entry, c.entry);
        EXPECT_EQ(problem->message, c.message);
    }
}

// A generated puzzle: OAK across from (1,1) numbered 1, ELM down from (1,3)
// numbered 2, and an unused entry between them.
PuzzleRecord generatedPuzzle()
{
    PuzzleRecord r = test::puzzle(QStringLiteral("Trees"), QStringLiteral("Woods"));
    r.applyShape(test::rectangle(5, 5));
    // Fills every field of entry i. An entry counts as used only when it has a clue number above
    // zero, so YEW is left unplaced.
    const auto place = [&r](int i, const char *word, const char *clue, int start, bool across, int number) {
        r.setWord(i, QString::fromLatin1(word));
        r.setClue(i, QString::fromLatin1(clue));
        r.setStartCell(i, std::int16_t(start));
        r.setWordLength(i, std::int16_t(std::strlen(word)));
        r.setAcross(i, across);
        r.setClueNumber(i, std::int16_t(number));
        r.setUsed(i, number > 0);
    };
    place(1, "OAK", "Acorn tree", cellIndex(1, 1), true, 1);
    place(2, "YEW", "Hedge tree", 0, false, 0);
    place(3, "ELM", "Dutch disease victim", cellIndex(1, 3), false, 2);
    r.setCellAt(1, 1, 'O');
    r.setCellAt(1, 2, 'A');
    r.setCellAt(1, 3, 'K');
    r.setWordCount(3);
    r.setGenerated(true);
    return r;
}

// Entry 5 holds only spaces and is dropped, while entry 7 with a clue alone is kept. Each row
// carries the used flag and the number of the entry it came from.
TEST(WordListRecord, RowsAreTheEntriesWithAWordOrAClue)
{
    PuzzleRecord r = generatedPuzzle();
    r.setWord(5, QStringLiteral("  "));
    r.setClue(5, QStringLiteral(" "));
    r.setClue(7, QStringLiteral("A clue alone"));
    const std::vector<Row> expected{{QStringLiteral("OAK"), QStringLiteral("Acorn tree"), true, 1},
        {QStringLiteral("YEW"), QStringLiteral("Hedge tree"), false, 2},
        {QStringLiteral("ELM"), QStringLiteral("Dutch disease victim"), true, 3},
        {QString(), QStringLiteral("A clue alone"), false, 7}};
    EXPECT_EQ(WordListRecord::rows(r), expected);
}

TEST(WordListRecord, SavingKeepsTheFitOfAGeneratedPuzzle)
{
    PuzzleRecord r = generatedPuzzle();
    std::vector<Row> rows = WordListRecord::rows(r);
    rows[0].clue = QStringLiteral("Mighty tree");
    rows[1].word = QStringLiteral("ASH");
    // Each field is longer than its limit: the title of 40 is cut to 35, the category of 25 to 20
    // and the bonus question of 160 to 150.
    const WordListRecord::Fields fields{
        QString(40, QLatin1Char('t')), QString(25, QLatin1Char('c')), QString(160, QLatin1Char('b')), true};
    WordListRecord::storeForSave(r, fields, rows, test::rectangle(5, 5));

    EXPECT_EQ(r.title(), QString(35, QLatin1Char('t')));
    EXPECT_EQ(r.category(), QString(20, QLatin1Char('c')));
    EXPECT_EQ(r.bonusQuestion(), QString(150, QLatin1Char('b')));
    EXPECT_TRUE(r.showLetterCount());
    EXPECT_TRUE(r.generated());
    EXPECT_EQ(r.wordCount(), 3);
    // Saving a generated puzzle changes only the texts of its entries; the grid, the word count
    // and ELM's placement as entry 3 numbered 2 are kept.
    EXPECT_EQ(r.cellAt(1, 2), 'A') << "the grid letters stay";
    EXPECT_EQ(r.clue(1), QStringLiteral("Mighty tree"));
    EXPECT_EQ(r.word(2), QStringLiteral("ASH"));
    EXPECT_TRUE(r.used(3));
    EXPECT_EQ(r.clueNumber(3), 2);
}

TEST(WordListRecord, ADeletedRowTakesItsPlacementAlongAndTheOthersAreNumberedAgain)
{
    PuzzleRecord r = generatedPuzzle();
    std::vector<Row> rows = WordListRecord::rows(r);
    // What remains is YEW from entry 2 and ELM from entry 3. FIR's source number of 0 marks a row
    // with no entry behind it.
    rows.erase(rows.begin()); // OAK
    rows.push_back({QStringLiteral("FIR"), QStringLiteral("Christmas tree"), false, 0});
    WordListRecord::storeForSave(
        r, {QStringLiteral("Woods"), QStringLiteral("Trees"), {}, false}, rows, test::rectangle(5, 5));

    const struct
    {
        const char *word;
        bool used;
        int number, start;
    } expected[] = {{"YEW", false, 1, 0}, {"ELM", true, 2, cellIndex(1, 3)}, {"FIR", false, 0, 0}, {"", false, 0, 0}};
    // Trace: YEW goes to entry 1 numbered 1, ELM to entry 2 with its start cell and numbered 2,
    // FIR to entry 3 unplaced, and entry 4 stays empty.
    for (int i = 1; i <= 4; ++i) {
        const auto &e = expected[i - 1];
        EXPECT_EQ(r.word(i), QString::fromLatin1(e.word)) << i;
        EXPECT_EQ(r.used(i), e.used) << i;
        EXPECT_EQ(r.clueNumber(i), e.number) << i;
        EXPECT_EQ(r.startCell(i), e.start) << i;
    }
    // The entries within the old word count stay first (YEW among them, as
    // the fixture has it) and are numbered again; FIR, new, comes after.
    EXPECT_FALSE(r.across(2));
    EXPECT_EQ(r.wordLength(2), 3);
}

TEST(WordListRecord, AnUngeneratedPuzzleTakesTheShapeSquaresAndCreateCountsTheRows)
{
    PuzzleRecord r = test::puzzle(QStringLiteral("C"), QStringLiteral("T"));
    r.setCellAt(1, 1, 'X');
    const std::vector<Row> rows{{QStringLiteral("OAK"), QStringLiteral("Tree"), false, 0},
        {QStringLiteral("ELM"), QStringLiteral("Tree"), false, 0}};
    const ShapeRecord ring = test::ring(9, 3);
    // A puzzle that was never generated takes the grid of the given shape: the X becomes a space,
    // while the hole and cells beyond the 9-wide shape hold 0.
    WordListRecord::storeForSave(r, {QStringLiteral("T"), QStringLiteral("C"), {}, false}, rows, ring);
    EXPECT_EQ(r.gridWidth(), 9);
    EXPECT_EQ(r.cellAt(1, 1), 0x20);
    EXPECT_EQ(r.cellAt(5, 5), 0) << "the hole";
    EXPECT_EQ(r.cellAt(1, 10), 0) << "outside the shape";
    EXPECT_EQ(r.wordCount(), 0) << "saving does not count the words";

    // Unlike the save, the create sets the word count to the number of rows, here 2.
    WordListRecord::storeForCreate(r, {QStringLiteral("T"), QStringLiteral("C"), {}, false}, rows, ring);
    EXPECT_EQ(r.wordCount(), 2);
}

// Fills a library kept in a temporary folder with three 9 x 9 shapes. dir is declared before
// library, so the folder exists when the library is built from its path.
class OpeningShapeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto &[name, size] : {std::pair{"Zigzag", 9}, std::pair{"Apple", 9}, std::pair{"Moon", 9}}) {
            ShapeRecord s = test::rectangle(size, size);
            s.setName(QString::fromLatin1(name));
            // ASSERT in SetUp ends the test when a shape cannot be stored, so later tests never
            // run against a partial library.
            ASSERT_TRUE(library.add(s));
        }
    }
    QTemporaryDir dir;
    ShapeLibrary library = ShapeLibrary::inFolder(dir.path() + QLatin1Char('/'));
};

TEST_F(OpeningShapeTest, ANewPuzzleTakesTheLastShapeOrElseTheFirstListed)
{
    PuzzleRecord fresh = test::puzzle({}, {});
    // A puzzle without a title takes the last-used record when it exists: record 2 is Moon, the
    // third shape added.
    const auto last = WordListRecord::openingShape(library, fresh, 2);
    EXPECT_TRUE(last.found);
    EXPECT_EQ(last.libraryRecord, 2);
    EXPECT_EQ(last.shape.name(), QStringLiteral("Moon"));

    // Record 17 does not exist, so the shape listed first is used instead: Apple, record 1, sorts
    // ahead of Moon and Zigzag.
    const auto gone = WordListRecord::openingShape(library, fresh, 17);
    EXPECT_EQ(gone.libraryRecord, 1) << "\"9x9 Apple\" comes first in the list";
    EXPECT_FALSE(gone.libraryEmpty);
}

TEST_F(OpeningShapeTest, ATitledPuzzleKeepsItsOwnShape)
{
    // The generated puzzle has a title, so its own 5 x 5 grid is returned under a fixed name, with
    // -1 as its library record and the last-used record ignored.
    const auto own = WordListRecord::openingShape(library, generatedPuzzle(), 0);
    EXPECT_TRUE(own.found);
    EXPECT_EQ(own.libraryRecord, -1);
    EXPECT_EQ(own.shape.name(), QStringLiteral("<Current Puzzle>"));
    EXPECT_TRUE(own.shape.sameShape(test::rectangle(5, 5)));
}

// With no shape to fall back on, nothing is found, and libraryEmpty tells the caller why.
TEST(OpeningShape, AnEmptyLibraryFindsNothingForANewPuzzle)
{
    QTemporaryDir dir;
    const auto none
        = WordListRecord::openingShape(ShapeLibrary::inFolder(dir.path() + QLatin1Char('/')), test::puzzle({}, {}), 0);
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.libraryEmpty);
}

} // namespace
} // namespace gw
