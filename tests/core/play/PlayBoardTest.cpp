/*
 * Tests for `PlayBoard`, the solving state of one puzzle, and `PlayProgress`, which saves that
 * state to disk. The board is built from a 3 × 3 test puzzle: 1 Across and 3 Across, 1 Down and 2
 * Down, with a shape square in the middle and an optional set of separator characters that are
 * filled in and skipped. Typing, backspace, clicks, arrows and Tab move a cursor and direction
 * over the squares; checks and reveals mark squares; and the letters and reveal mask can be saved
 * under a key that depends on the puzzle's content but not its layout, then restored.
 */
#include "core/play/PlayBoard.h"
#include "core/play/PlayProgress.h"

#include "support/TestPuzzles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

using Dir = PlayBoard::Direction;
// Cell numbers come from `PlayBoard::cellAt`, so the tests never depend on how cells are numbered.
constexpr int C(int row, int column) { return PlayBoard::cellAt(row, column); }

// What the grid shows, row by row, "." for an empty square and "#" for
// anything that takes no letter.
QString shownRows(const PlayBoard &b)
{
    QString s;
    for (int row = 1; row <= b.rows(); ++row) {
        if (row > 1)
            s += QLatin1Char('|');
        for (int col = 1; col <= b.columns(); ++col) {
            const int cell = C(row, col);
            s += !b.isLetterCell(cell) ? QChar(QLatin1Char('#'))
                                       : (b.shown(cell).isNull() ? QChar(QLatin1Char('.')) : b.shown(cell));
        }
    }
    return s;
}

// Feeds each character to `type` as if it were a key.
void typeText(PlayBoard &b, const char *text)
{
    for (const char *p = text; *p; ++p)
        b.type(QLatin1Char(*p));
}

// Words come across first, then down, each in number order; a square that starts no word has
// number 0.
TEST(PlayBoard, WordsAreInTabOrderAndSquaresKnowWhatTheyAre)
{
    const PlayBoard b(test::solvablePuzzle(), QString());
    ASSERT_EQ(b.words().size(), 4u);
    QStringList order;
    for (const auto &w : b.words())
        order << QString::number(w.number) + (w.direction == Dir::Across ? u'A' : u'D') + QLatin1Char(' ') + w.clue;
    EXPECT_EQ(order,
        (QStringList{QStringLiteral("1A Feline"), QStringLiteral("3A Grain, dashed"), QStringLiteral("1D Vehicle"),
            QStringLiteral("2D Foot digit")}));
    EXPECT_EQ(b.number(C(1, 1)), 1);
    EXPECT_EQ(b.number(C(1, 3)), 2);
    EXPECT_EQ(b.number(C(3, 1)), 3);
    EXPECT_EQ(b.number(C(1, 2)), 0);
    EXPECT_TRUE(b.isShapeSquare(C(2, 2)));
    EXPECT_FALSE(b.isLetterCell(C(2, 2)));
    EXPECT_EQ(b.cursor(), C(1, 1));
    EXPECT_EQ(b.direction(), Dir::Across);
    EXPECT_EQ(shownRows(b), QStringLiteral("...|.#.|..."));
}

// A word typed whole from its first square puts each letter in its own
// square: the letter already in a square is stepped over, another one
// written; jumping over filled squares is the solver's choice.
TEST(PlayBoard, AWordTypedWholeOverFilledSquaresLandsInItsOwnSquares)
{
    struct Case
    {
        bool skipFilled;
        const char *row1;
    };
    // An X is put in the middle square first. Without skipping, "cat" writes A over it; with
    // skipping, the X is jumped, A goes to the last square and T overwrites it there.
    const Case cases[] = {{false, "CAT"}, {true, "CXT"}};
    for (const Case &c : cases) {
        PlayBoard b(test::solvablePuzzle(), QString());
        b.setSkipFilled(c.skipFilled);
        b.setCursor(C(1, 2));
        typeText(b, "x");
        b.setCursor(C(1, 1));
        ASSERT_EQ(b.direction(), Dir::Across);
        typeText(b, "cat");
        EXPECT_EQ(shownRows(b).left(3), QLatin1String(c.row1)) << "skip filled " << c.skipFilled;
    }

    PlayBoard b(test::solvablePuzzle(), QString());
    b.setCursor(C(1, 1));
    b.revealLetter();
    ASSERT_TRUE(b.isRevealed(C(1, 1)));
    b.setCursor(C(1, 1));
    typeText(b, "c");
    // Typing the letter a square already shows advances without rewriting it, so the reveal mark
    // stays.
    EXPECT_TRUE(b.isRevealed(C(1, 1))) << "the same letter is stepped over, its mark stays";
    EXPECT_EQ(b.cursor(), C(1, 2));
    b.setCursor(C(1, 1));
    typeText(b, "k");
    EXPECT_FALSE(b.isRevealed(C(1, 1))) << "another letter is written";
    EXPECT_EQ(b.shown(C(1, 1)), QLatin1Char('K'));
}

TEST(PlayBoard, TypingFillsAndAdvancesWithinTheWord)
{
    PlayBoard b(test::solvablePuzzle(), QString());
    typeText(b, "cab");
    // The cursor stays on the last square of a word instead of leaving it.
    EXPECT_EQ(shownRows(b), QStringLiteral("CAB|.#.|...")) << "upper case; the last square stays put";
    EXPECT_EQ(b.cursor(), C(1, 3));
    EXPECT_FALSE(b.type(QLatin1Char(' '))) << "a blank is no letter";
    EXPECT_TRUE(b.type(QChar(0xE9))) << "é";
    // A letter is stored in upper case, so é becomes É.
    EXPECT_EQ(b.shown(C(1, 3)), QChar(0xC9));

    b.backspace();
    EXPECT_EQ(b.cursor(), C(1, 3)) << "a filled square is cleared in place";
    EXPECT_EQ(shownRows(b), QStringLiteral("CA.|.#.|..."));
    b.backspace();
    EXPECT_EQ(b.cursor(), C(1, 2)) << "from an empty square it clears the one before";
    EXPECT_EQ(shownRows(b), QStringLiteral("C..|.#.|..."));
    b.setCursor(C(1, 1));
    b.deleteLetter();
    EXPECT_EQ(b.cursor(), C(1, 1));
    EXPECT_EQ(shownRows(b), QStringLiteral("...|.#.|..."));
    b.backspace();
    EXPECT_EQ(b.cursor(), C(1, 1)) << "nothing before the first square";

    b.setCursor(C(1, 3));
    typeText(b, "t");
    b.setCursor(C(1, 1));
    typeText(b, "c");
    EXPECT_EQ(b.cursor(), C(1, 2)) << "the next empty square";
    typeText(b, "a");
    EXPECT_EQ(b.cursor(), C(1, 3)) << "no empty square left: the next square";
    // From (2,1) the only word is 1 Down, so typing follows it down to (3,1).
    b.setCursor(C(2, 1)); // only 1 Down runs here
    typeText(b, "a");
    EXPECT_EQ(b.cursor(), C(3, 1));
    b.setCursor(C(1, 1));
    b.setDirection(Dir::Down);
    typeText(b, "c");
    EXPECT_EQ(b.cursor(), C(2, 1)) << "on to the next square, filled or not";
    b.setSkipFilled(true);
    b.setCursor(C(1, 1));
    typeText(b, "c");
    EXPECT_EQ(b.cursor(), C(3, 1)) << "skipping filled squares: jumped on the way to an empty one";
}

TEST(PlayBoard, DirectionTurnsOnSpaceSecondClickAndArrows)
{
    // Space turns the direction, and "car" then runs down the first column.
    PlayBoard b(test::solvablePuzzle(), QString());
    b.toggleDirection();
    EXPECT_EQ(b.direction(), Dir::Down);
    typeText(b, "car");
    EXPECT_EQ(shownRows(b), QStringLiteral("C..|A#.|R.."));

    b.click(C(1, 2)); // only an across word runs here
    EXPECT_EQ(b.direction(), Dir::Across);
    b.click(C(1, 2));
    EXPECT_EQ(b.direction(), Dir::Across) << "no down word to turn to";
    b.click(C(1, 3));
    b.click(C(1, 3));
    EXPECT_EQ(b.direction(), Dir::Down) << "a second click turns the direction";

    // The first arrow across the current direction only turns it; the next one moves.
    b.arrow(0, -1);
    EXPECT_EQ(b.direction(), Dir::Across) << "an arrow across the direction turns it first";
    EXPECT_EQ(b.cursor(), C(1, 3));
    b.arrow(0, -1);
    EXPECT_EQ(b.cursor(), C(1, 2));
    b.setCursor(C(1, 3));
    b.arrow(1, 0);
    EXPECT_EQ(b.direction(), Dir::Down);
    b.arrow(1, 0);
    b.arrow(1, 0);
    EXPECT_EQ(b.cursor(), C(3, 3));
    b.arrow(1, 0);
    EXPECT_EQ(b.cursor(), C(3, 3)) << "the edge stops it";
    b.setCursor(C(1, 1));
    b.arrow(1, 0);
    b.arrow(0, 1);
    b.arrow(0, 1);
    // After one step down to (2,1), the first right arrow turns to Across and the next skips the
    // shape square to (2,3).
    EXPECT_EQ(b.cursor(), C(2, 3)) << "the square without a letter is jumped";
}

TEST(PlayBoard, TabGoesThroughAcrossThenDownAndWraps)
{
    // With C typed in (1,1), each word is entered at its first empty square, so 1 Down starts at
    // (2,1) and 1 Across the second time round at (1,2).
    PlayBoard b(test::solvablePuzzle(), QString());
    typeText(b, "C"); // 1 Across starts with a letter
    std::vector<std::pair<int, Dir>> visited;
    for (int i = 0; i < 5; ++i) {
        b.nextWord();
        visited.emplace_back(b.cursor(), b.direction());
    }
    const std::vector<std::pair<int, Dir>> expected = {{C(3, 1), Dir::Across}, {C(2, 1), Dir::Down},
        {C(1, 3), Dir::Down}, {C(1, 2), Dir::Across}, {C(3, 1), Dir::Across}};
    EXPECT_EQ(visited, expected) << "each word's first empty square; after 2 Down comes 1 Across again";
    // Word indexes follow tab order (0 = 1A, 1 = 3A, 2 = 1D, 3 = 2D); from 3 Across one step back
    // is 0, then it wraps to 3.
    b.previousWord();
    EXPECT_EQ(b.currentWord(), 0);
    b.previousWord();
    EXPECT_EQ(b.currentWord(), 3) << "Shift+Tab wraps to the last down word";
    b.selectWord(1);
    EXPECT_EQ(b.cursor(), C(3, 1));
}

TEST(PlayBoard, SeparatorsAreShownAndSkipped)
{
    // The separator characters given to the board are shown in place, take no typing, and are
    // stepped over; a dash not in the set is an ordinary letter.
    PlayBoard withDash(test::solvablePuzzle(), QStringLiteral("-"));
    EXPECT_EQ(shownRows(withDash), QStringLiteral("...|.#.|.-."));
    withDash.selectWord(1);
    typeText(withDash, "re");
    EXPECT_EQ(shownRows(withDash), QStringLiteral("...|.#.|R-E")) << "the separator is not typed";
    withDash.setCursor(C(3, 2));
    EXPECT_FALSE(withDash.type(QLatin1Char('X')));

    PlayBoard without(test::solvablePuzzle(), QStringLiteral("/"));
    without.selectWord(1);
    typeText(without, "r-e");
    EXPECT_EQ(shownRows(without), QStringLiteral("...|.#.|R-E")) << "without the option the dash is typed";
}

TEST(PlayBoard, ChecksMarkWrongLettersRevealsAndCompletion)
{
    // COT against CAT gives two right and one wrong, and the wrong square is marked until it is
    // retyped.
    PlayBoard b(test::solvablePuzzle(), QStringLiteral("-"));
    typeText(b, "COT");
    auto r = b.checkWord();
    EXPECT_EQ(r.right, 2);
    EXPECT_EQ(r.wrong, 1);
    EXPECT_TRUE(b.isMarkedWrong(C(1, 2)));
    EXPECT_EQ(b.shown(C(1, 2)), QLatin1Char('O')) << "a wrong letter stays until changed";
    b.setCursor(C(1, 2));
    b.type(QLatin1Char('A'));
    EXPECT_FALSE(b.isMarkedWrong(C(1, 2))) << "typing clears the mark";

    b.setCursor(C(3, 1));
    b.type(QLatin1Char('Q'));
    b.setCursor(C(3, 1));
    r = b.checkLetter();
    EXPECT_EQ(r.wrong, 1);
    b.setCursor(C(3, 1));
    b.revealLetter();
    EXPECT_EQ(b.shown(C(3, 1)), QLatin1Char('R'));
    EXPECT_TRUE(b.isRevealed(C(3, 1)));
    EXPECT_FALSE(b.isMarkedWrong(C(3, 1)));

    // Four squares hold right letters, C, A, T and the revealed R; the empty ones are (2,1), (2,3)
    // and (3,3).
    r = b.checkPuzzle();
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.empty, 3) << "the separator is not counted";
    EXPECT_FALSE(b.isFull());
    b.setCursor(C(1, 3));
    b.setDirection(Dir::Down);
    b.revealWord();
    EXPECT_EQ(shownRows(b), QStringLiteral("CAT|.#O|R-E"));
    EXPECT_FALSE(b.isSolved());
    b.setCursor(C(2, 1));
    b.type(QLatin1Char('a'));
    EXPECT_TRUE(b.isFull());
    EXPECT_TRUE(b.isSolved());
    // Typing A at (2,1) fills the board and solves it, but earlier reveals are still reported.
    EXPECT_TRUE(b.anyRevealed());

    b.clear();
    EXPECT_EQ(shownRows(b), QStringLiteral("...|.#.|.-."));
    b.revealAll();
    EXPECT_TRUE(b.isSolved());
}

TEST(PlayBoard, ProgressIsKeptPerPuzzleAndTakenBack)
{
    // The letters, the reveal mask and 75 seconds are saved under the puzzle's key in a temporary
    // folder.
    QTemporaryDir dir;
    const PuzzleRecord record = test::solvablePuzzle();
    PlayBoard b(record, QString());
    typeText(b, "CA");
    b.setCursor(C(3, 3));
    b.revealLetter();

    PlayProgress saved{b.letters(), b.revealedMask(), 75};
    const QString key = PlayProgress::keyOf(record);
    ASSERT_TRUE(saved.save(dir.path(), key));

    PuzzleRecord relaidOut = record;
    relaidOut.setPageLayout(PageLayout());
    // A different layout keeps the key, while a changed clue makes a new key with no saved
    // progress.
    EXPECT_EQ(PlayProgress::keyOf(relaidOut), key) << "the layout is not the puzzle";
    PuzzleRecord otherClue = record;
    otherClue.setClue(1, QStringLiteral("Toes"));
    EXPECT_NE(PlayProgress::keyOf(otherClue), key);
    EXPECT_FALSE(PlayProgress::load(dir.path(), PlayProgress::keyOf(otherClue)));

    const auto loaded = PlayProgress::load(dir.path(), key);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->seconds, 75);
    PlayBoard again(record, QString());
    ASSERT_TRUE(again.restore(loaded->letters, loaded->revealed));
    EXPECT_EQ(shownRows(again), QStringLiteral("CA.|.#.|..E"));
    EXPECT_TRUE(again.isRevealed(C(3, 3)));
    EXPECT_FALSE(again.isRevealed(C(1, 1)));
    // After a restore the cursor is on the first empty square, (1,3).
    EXPECT_EQ(again.cursor(), C(1, 3)) << "at the first empty square";

    QByteArray misplaced = loaded->letters;
    // Letters are indexed by cell number minus one; a letter on the shape square makes the restore
    // fail.
    misplaced[C(2, 2) - 1] = 'X';
    EXPECT_FALSE(again.restore(misplaced, {})) << "letters where this puzzle has no square";
    // A buffer of the wrong length is also refused, and a failed restore leaves the board as it
    // was.
    EXPECT_FALSE(again.restore(QByteArray(10, 'A'), {}));
    EXPECT_EQ(shownRows(again), QStringLiteral("CA.|.#.|..E")) << "nothing changed";

    // Forgetting deletes the saved progress, so loading it afterwards fails.
    PlayProgress::forget(dir.path(), key);
    EXPECT_FALSE(PlayProgress::load(dir.path(), key));
}

} // namespace
} // namespace gw
