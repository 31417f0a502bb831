/*
 * Tests the window that adds words to a stored puzzle by hand, and the clue dialog and the word
 * list editor action that lead to it. Each test stores one puzzle as the only record of a fresh
 * collection file and opens it in the session. It then drives the window with mouse clicks and key
 * presses, and answers the clue dialog through a scripted modal handler. Finally it compares the
 * window's record, the session's record and the record read back from the file. The scripted UI
 * services collect every message box, so the tests can check the text and caption of each one.
 */
#include "ui/create/ManualWordAddition.h"
#include "ui/create/AddClueDialog.h"
#include "ui/create/WordListEditor.h"

#include "core/collection/PuzzleSession.h"
#include "core/puzzle/PuzzleCollectionFile.h"

#include "support/ConfigSandbox.h"
#include "support/FailingWrites.h"
#include "support/GTestQtPrinters.h"
#include "support/LayoutChecks.h"
#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace gw {
namespace {

using C = ManualPlacement::LetterCase;

// Squares are numbered from 1, with rows 50 apart, so cell(1, 1) is 1, cell(1, 4) is 4 and cell(4,
// 2) is 152.
int cell(int row, int column) { return (row - 1) * 50 + column; }

// CAT across and COW down from the top left square of a 5 x 4 grid.
PuzzleRecord catAndCow()
{
    return test::drawn({"CAT..", "O....", "W....", "....."}, {{"CAT", 1, true, 1}, {"COW", 1, false, 1}});
}

// The sandbox gives each test its own settings and data folder, so the collection file and the
// stored case setting start fresh every time.
class ManualWordAdditionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        // The data folder is created before the collection, since the new collection file is
        // written into it.
        QDir().mkpath(config->dataFolder());
        session = std::make_unique<PuzzleSession>(*config);
        file = QDir(config->dataFolder()).filePath(QStringLiteral("Mine.GW3"));
        // An assertion in SetUp stops the test, so no test body runs without an open collection.
        ASSERT_TRUE(session->newCollection(file));
    }

    // The puzzle as the only one of the collection, opened for changing.
    void store(const PuzzleRecord &record)
    {
        ASSERT_TRUE(PuzzleCollectionFile(file).appendPuzzles({record}));
        // The session's index is reloaded after the file is appended to, so that openPuzzle(0)
        // finds the new record.
        ASSERT_TRUE(session->reloadIndex());
        ASSERT_TRUE(session->openPuzzle(0));
    }

    PuzzleRecord stored() const
    {
        // Each call reads the file again, so it shows what was actually written and not the
        // session's copy in memory.
        auto r = PuzzleCollectionFile(file).read(0);
        // A failed read is recorded as a test failure, and an empty record is returned so the
        // comparisons after it fail instead of dereferencing nothing.
        EXPECT_TRUE(r);
        return r ? *r : PuzzleRecord();
    }

    std::unique_ptr<ManualWordAddition> window()
    {
        auto w = std::make_unique<ManualWordAddition>(*session);
        w->show();
        // The window is shown and made active so that the key presses sent by QTest reach it.
        QApplication::setActiveWindow(w.get());
        return w;
    }

    // A click on a square of the picture.
    static void click(ManualWordAddition &w, int square)
    {
        // The click lands on the centre of the square, in the picture's own coordinates, so it
        // avoids the boundary rules tested in OnlyEmptySquaresOfTheShapeTakeLetters.
        QTest::mouseClick(w.picture(), Qt::LeftButton, {}, w.squareRect(square).center());
    }

    // Answers the next "Add A Clue" with a clue and a case.
    void answerClue(const QString &clue, C letterCase, QString *word = nullptr)
    {
        // The handler runs when the next AddClueDialog opens modally, so this must be called
        // before the action that opens the dialog. The word pointer is copied into the handler and
        // must still point to a live string when the dialog opens.
        test::whenModal<AddClueDialog>([=](AddClueDialog &d) {
            if (word)
                *word = d.wordLabel()->text();
            d.clueEdit()->setText(clue);
            d.caseButton(letterCase)->click();
            d.accept();
        });
    }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
    QString file;
};

// Traces one word from start to save. D is entered in the letter box at cell(4, 2), which is 152.
// O and X are typed on the picture, and X is then replaced by G, giving DOG across row 4.
TEST_F(ManualWordAdditionTest, LettersTypedWithTheMouseAndTheKeyboardBecomeAWordOnOk)
{
    store(catAndCow());
    const auto w = window();
    // The letter box over a clicked square.
    click(*w, cell(4, 2));
    ASSERT_TRUE(w->isLetterBoxOpen());
    EXPECT_TRUE(w->acceptButton()->isVisible());
    EXPECT_TRUE(w->rejectButton()->isVisible());
    EXPECT_TRUE(w->squareRect(cell(4, 2)).translated(w->picture()->pos()).contains(w->letterBox()->geometry()));
    QTest::keyClicks(w->letterBox(), QStringLiteral("d"));
    QTest::keyClick(w->letterBox(), Qt::Key_Return);
    EXPECT_FALSE(w->isLetterBoxOpen()) << "Enter accepts";
    EXPECT_FALSE(w->acceptButton()->isVisible());
    EXPECT_EQ(w->record().cell(cell(4, 2)), 'D');

    // The accepted letter moved the selection on; the keyboard types on from
    // there.
    ASSERT_EQ(w->selectedSquare(), cell(4, 3));
    // Typing across moves the selection one square per letter, from cell(4, 3) to cell(4, 5).
    QTest::keyClicks(w->picture(), QStringLiteral("ox"));
    EXPECT_EQ(w->selectedSquare(), cell(4, 5));
    QTest::keyClick(w->picture(), Qt::Key_Backspace);
    EXPECT_EQ(w->record().cell(cell(4, 4)), ' ') << "Backspace on an empty square empties the one before";
    QTest::keyClicks(w->picture(), QStringLiteral("g"));
    EXPECT_EQ(w->record().cell(cell(4, 4)), 'G');
    // Until OK, the letters live only in the window's own record.
    EXPECT_EQ(session->record(), stored()) << "nothing is saved before OK";

    QString asked;
    // The clue is given with spaces around it, to show that it is trimmed. FirstCapital turns DOG
    // into "Dog".
    answerClue(QStringLiteral("  Barks "), C::FirstCapital, &asked);
    EXPECT_TRUE(w->addWords());
    EXPECT_EQ(asked, QStringLiteral("DOG"));
    EXPECT_TRUE(w->saved());
    EXPECT_FALSE(w->isVisible());

    const PuzzleRecord saved = stored();
    ASSERT_EQ(saved.wordCount(), 3);
    // DOG is a second across word, so it takes word slot 2 and clue number 2, ahead of the down
    // word COW.
    EXPECT_EQ(saved.acrossCount(), 2);
    EXPECT_EQ(saved.downCount(), 1);
    EXPECT_EQ(saved.word(2), QStringLiteral("Dog"));
    EXPECT_EQ(saved.clue(2), QStringLiteral("Barks"));
    EXPECT_EQ(saved.startCell(2), cell(4, 2));
    EXPECT_EQ(saved.clueNumber(2), 2);
    EXPECT_TRUE(saved.used(2));
    EXPECT_EQ(saved.cellAt(4, 3), 'O');
    EXPECT_EQ(session->record(), saved) << "the current record is the saved one";
    EXPECT_EQ(session->currentIndex(), 0) << "written over its own record";
    EXPECT_EQ(PuzzleCollectionFile(file).readAll()->size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ManualWordAdditionTest, LargeTextIsNeverCutOffAndTheLetterBoxCoversItsSquare)
{
    store(catAndCow());
    // The application font is doubled for the life of this object, so the layout is checked at a
    // large text size.
    const test::AppFontSize big(QApplication::font().pointSize() * 2);
    const auto w = window();
    test::expectNothingCutOff(*w, "ManualWordAddition");
    click(*w, cell(4, 2));
    ASSERT_TRUE(w->isLetterBoxOpen());
    EXPECT_TRUE(w->squareRect(cell(4, 2)).translated(w->picture()->pos()).contains(w->letterBox()->geometry()));
    test::expectNothingCutOff(*w, "ManualWordAddition with the letter box");
}

TEST_F(ManualWordAdditionTest, OnlyEmptySquaresOfTheShapeTakeLetters)
{
    // A '#' at row 2, column 5 puts a square outside the shape. The other three squares tried are
    // a letter of the puzzle and the two squares that end CAT and COW.
    store(test::drawn({"CAT..", "O...#", "W....", "....."}, {{"CAT", 1, true, 1}, {"COW", 1, false, 1}}));
    const auto w = window();
    // The square after CAT and the one below COW end words.
    EXPECT_TRUE(w->endSquares().test(std::size_t(cell(1, 4))));
    EXPECT_TRUE(w->endSquares().test(std::size_t(cell(4, 1))));
    for (const int square : {cell(1, 2), cell(1, 4), cell(4, 1), cell(2, 5)}) {
        click(*w, square);
        EXPECT_FALSE(w->isLetterBoxOpen()) << square;
    }
    // The keyboard cannot type there either; a letter of the puzzle that is
    // typed again is passed over.
    w->selectSquare(cell(1, 4));
    QTest::keyClicks(w->picture(), QStringLiteral("s"));
    EXPECT_EQ(w->record().cell(cell(1, 4)), ' ');
    w->selectSquare(cell(1, 1));
    // Right turns the typing direction to across. The square is then selected again so that typing
    // starts on the C.
    QTest::keyClick(w->picture(), Qt::Key_Right);
    ASSERT_TRUE(w->typingAcross());
    w->selectSquare(cell(1, 1));
    // The typed C matches the letter already in the square, so the selection only moves on to
    // cell(1, 2) and the record stays the same.
    QTest::keyClicks(w->picture(), QStringLiteral("c"));
    EXPECT_EQ(w->selectedSquare(), cell(1, 2));
    EXPECT_EQ(w->record(), session->record()) << "nothing changed";

    // The square under the pointer; a point on the line between two squares
    // belongs to the square right of or below it.
    const int s = w->cellSize();
    ASSERT_GT(s, 0);
    struct Point
    {
        QPoint at;
        int square;
    };
    // Worked examples: (s - 1, s - 1) is still square 1, while (s, 0) is already square 2. Points
    // at 5s across or 4s down lie past the 5 x 4 grid and give 0, as does a negative x.
    const Point points[] = {{{0, 0}, cell(1, 1)}, {{s - 1, s - 1}, cell(1, 1)}, {{s, 0}, cell(1, 2)},
        {{0, s}, cell(2, 1)}, {{5 * s - 1, 4 * s - 1}, cell(4, 5)}, {{5 * s, 0}, 0}, {{0, 4 * s}, 0}, {{-1, 3}, 0}};
    for (const Point &p : points)
        EXPECT_EQ(w->squareAt(p.at), p.square) << p.at.x() << "," << p.at.y();
}

TEST_F(ManualWordAdditionTest, TheLetterBoxTakesOneLetterFromAToZ)
{
    store(catAndCow());
    const auto w = window();
    const QString refused = QStringLiteral("Puzzle letter must be between A and Z.");
    struct Case
    {
        QString typed;
        // A click on another square, as the second way to finish, counts as accepting when the
        // letter is good, as the 'k' case shows.
        bool acceptButton; // Accept, else the next click on the picture
        std::uint8_t square; // 0: refused, the box stays open
    };
    // In order: a letter accepted by the button, a digit, an accented letter, a sign given by
    // clicking elsewhere, a letter given by clicking elsewhere, and an empty box, which leaves the
    // square blank.
    const Case cases[]
        = {{QStringLiteral("q"), true, 'Q'}, {QStringLiteral("7"), true, 0}, {QStringLiteral("\u00e9"), true, 0},
            {QStringLiteral("-"), false, 0}, {QStringLiteral("k"), false, 'K'}, {QString(), true, ' '}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Messages from the earlier cases are cleared so that each case counts only its own.
        ui.messages.clear();
        click(*w, cell(3, 3));
        ASSERT_TRUE(w->isLetterBoxOpen());
        w->letterBox()->setText(c.typed);
        if (c.acceptButton)
            w->acceptButton()->click();
        else
            click(*w, cell(3, 5));
        if (c.square == 0) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, refused);
            EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
            EXPECT_TRUE(w->isLetterBoxOpen());
        } else {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(w->record().cell(cell(3, 3)), c.square);
        }
        // A box still open after a refused letter is closed, so the next case starts from a fresh
        // click.
        if (w->isLetterBoxOpen())
            w->rejectButton()->click();
    }
    // Reject empties the square; Escape does too and keeps the window.
    click(*w, cell(3, 3));
    w->letterBox()->setText(QStringLiteral("a"));
    w->acceptButton()->click();
    // The square holds A at this point, so a blank square after Escape shows that Escape empties a
    // filled square.
    click(*w, cell(3, 3));
    QTest::keyClick(w->letterBox(), Qt::Key_Escape);
    EXPECT_FALSE(w->isLetterBoxOpen());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->record().cell(cell(3, 3)), ' ');
    // A key that is no letter, typed on the picture.
    ui.messages.clear();
    w->selectSquare(cell(3, 3));
    QTest::keyClicks(w->picture(), QStringLiteral("5"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, refused);
}

TEST_F(ManualWordAdditionTest, NothingNewIsReportedAndSavesNothing)
{
    store(catAndCow());
    const auto w = window();
    // Only one letter is typed, with no letter next to it, and the check below shows this is
    // reported as no change.
    w->selectSquare(cell(3, 4));
    QTest::keyClicks(w->picture(), QStringLiteral("x"));
    ASSERT_EQ(w->record().cell(cell(3, 4)), 'X');
    const PuzzleRecord before = stored();
    // addWords returns true and the window closes even though nothing is saved. saved() tells the
    // two outcomes apart.
    EXPECT_TRUE(w->addWords());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("No changes to the puzzle were detected."));
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Notice"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->saved());
    EXPECT_EQ(stored(), before);
}

TEST_F(ManualWordAdditionTest, TheTwoHundredAndFirstWordIsRefused)
{
    PuzzleRecord full = catAndCow();
    // The word count is set to 200, so the two letters typed next would make a 201st word.
    full.setWordCount(200);
    store(full);
    const auto w = window();
    w->selectSquare(cell(3, 3));
    QTest::keyClicks(w->picture(), QStringLiteral("ox"));
    const PuzzleRecord before = stored();
    // No clue handler is set up, so the assertions after this show that the limit is checked
    // before any clue dialog opens.
    EXPECT_FALSE(w->addWords()) << "no clue is asked for";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("A puzzle holds at most 200 words.")))
        << ui.messages[0].text.toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->record().cell(cell(3, 4)), 'X') << "the letters stay to be changed";
    EXPECT_EQ(stored(), before);
}

TEST_F(ManualWordAdditionTest, ASaveErrorKeepsTheWindowOpenWithTheAdditions)
{
    store(catAndCow());
    const PuzzleRecord before = stored();
    const auto w = window();
    w->selectSquare(cell(3, 3));
    QTest::keyClicks(w->picture(), QStringLiteral("ox"));
    {
        // Writes fail while this object lives. The block ends it before the second OK, so the
        // retry can succeed.
        test::FailingWrites failing(0);
        answerClue(QStringLiteral("Cattle"), C::Upper);
        EXPECT_FALSE(w->addWords());
        EXPECT_TRUE(failing.failed());
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("Could not save puzzle due to the following error:\r\nNo space left on device"));
    EXPECT_TRUE(w->isVisible());
    // OX sits across row 3 from column 3, and is numbered as word 2, ahead of COW.
    EXPECT_EQ(w->record().word(2), QStringLiteral("OX")) << "numbered after CAT";
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(session->record(), before) << "the current record takes nothing unsaved";

    // OK again saves the additions without asking for their clues again.
    EXPECT_TRUE(w->addWords());
    EXPECT_TRUE(w->saved());
    EXPECT_EQ(stored().word(2), QStringLiteral("OX"));
    EXPECT_EQ(stored().clue(2), QStringLiteral("Cattle"));
}

TEST_F(ManualWordAdditionTest, AddAClueStartsFromTheCaseSettingAndStoresItWhenClicked)
{
    // A case setting of 2 opens the dialog with Lower checked. Clicking Upper writes 1, and a
    // fresh manager reads that value back from the sandbox.
    config->settings.createOptions.caseSensitivity = 2;
    AddClueDialog d(QStringLiteral("CAR"), *config);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Add A Clue"));
    EXPECT_TRUE(d.wordLabel()->font().bold());
    EXPECT_TRUE(d.caseButton(C::Lower)->isChecked());
    EXPECT_EQ(d.clueEdit()->maxLength(), 150);
    d.caseButton(C::Upper)->click();
    EXPECT_EQ(d.letterCase(), C::Upper);
    const auto reread = sandbox.manager();
    reread->loadAll();
    EXPECT_EQ(reread->settings.createOptions.caseSensitivity, 1) << "stored at once";
}

TEST_F(ManualWordAdditionTest, TheEditorListsThePuzzlesEntriesAfterWordsWereAdded)
{
    PuzzleRecord r = catAndCow();
    // A word that did not fit waits behind the placed ones.
    r.setWord(3, QStringLiteral("LEFTOVER"));
    r.setClue(3, QStringLiteral("Did not fit"));
    store(r);
    WordListEditor editor(*session, QStringLiteral("Modify Existing Puzzle"));
    QAction *addWords = editor.action(WordListEditor::Command::AddWords);
    ASSERT_TRUE(addWords->isVisible());
    ASSERT_TRUE(addWords->isEnabled());
    ASSERT_EQ(editor.grid()->rowCount(), 3);

    // This handler runs inside the modal window opened by triggering Add Words, and clicks OK
    // itself so that trigger() returns.
    test::whenModal<ManualWordAddition>([this](ManualWordAddition &w) {
        w.selectSquare(cell(3, 1));
        QTest::keyClick(w.picture(), Qt::Key_Right);
        w.selectSquare(cell(3, 1));
        // The W is already there from COW. A and X fill cell(3, 2) and cell(3, 3), and Lower case
        // stores the word as "wax".
        QTest::keyClicks(w.picture(), QStringLiteral("wax"));
        answerClue(QStringLiteral("Candle stuff"), C::Lower);
        w.okButton()->click();
    });
    addWords->trigger();
    const std::vector<WordListRecord::Row> rows = editor.rows();
    ASSERT_EQ(rows.size(), 4u) << "the entries of the puzzle and the word that did not fit";
    EXPECT_EQ(rows[1], (WordListRecord::Row{QStringLiteral("wax"), QStringLiteral("Candle stuff"), true, 2}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(rows[std::size_t(i)].used) << i;
    // The word that did not fit moves down to fourth place, behind the new word, and stays unused.
    EXPECT_EQ(rows[3], (WordListRecord::Row{QStringLiteral("LEFTOVER"), QStringLiteral("Did not fit"), false, 4}));
    EXPECT_EQ(stored().word(2), QStringLiteral("wax"));

    // A new puzzle has nothing to add to.
    session->newPuzzle();
    WordListEditor fresh(*session, QStringLiteral("Create New Puzzle"));
    EXPECT_FALSE(fresh.action(WordListEditor::Command::AddWords)->isEnabled());
}

// Puzzle Words on a puzzle whose list has a word that did not fit: the word
// added by hand joins the placed ones and every word of the list stays.
TEST_F(ManualWordAdditionTest, AWordAddedByHandKeepsTheWordsThatDidNotFit)
{
    // Two words that did not fit follow the placed ones, so the check below can show that both
    // keep their places behind the added word.
    PuzzleRecord r = catAndCow();
    r.setWord(3, QStringLiteral("DIAMOND"));
    r.setClue(3, QStringLiteral("A hard stone"));
    r.setWord(4, QStringLiteral("RUBY"));
    r.setClue(4, QStringLiteral("A red stone"));
    store(r);
    const auto w = window();
    w->selectSquare(cell(3, 1));
    QTest::keyClick(w->picture(), Qt::Key_Right);
    w->selectSquare(cell(3, 1));
    QTest::keyClicks(w->picture(), QStringLiteral("wax"));
    answerClue(QStringLiteral("Candle stuff"), C::Upper);
    ASSERT_TRUE(w->addWords());
    const PuzzleRecord saved = stored();
    // The word count is 3, the placed words, while slots 4 and 5 still hold DIAMOND and RUBY.
    EXPECT_EQ(saved.wordCount(), 3);
    EXPECT_EQ(test::inconsistencies(saved), QStringList());
    QStringList words, clues;
    for (int i = 1; i <= 5; ++i) {
        words << saved.word(i);
        clues << saved.clue(i);
    }
    EXPECT_EQ(words, (QStringList{"CAT", "WAX", "COW", "DIAMOND", "RUBY"}));
    EXPECT_EQ(clues, (QStringList{"Clue CAT", "Candle stuff", "Clue COW", "A hard stone", "A red stone"}));
}

// Add Words in the editor works on the saved puzzle: changes in the list
// are saved first when the user agrees, and kept in the list otherwise.
TEST_F(ManualWordAdditionTest, AddWordsInTheEditorSavesTheListFirstOrLeavesItAsItIs)
{
    PuzzleRecord r = catAndCow();
    r.setWord(3, QStringLiteral("LEFTOVER"));
    r.setClue(3, QStringLiteral("Did not fit"));
    store(r);
    WordListEditor editor(*session, QStringLiteral("Modify Existing Puzzle"));
    QAction *addWords = editor.action(WordListEditor::Command::AddWords);
    // The clue of the first row is edited in the grid, which leaves the editor marked as modified
    // before Add Words.
    editor.grid()->item(0, 2)->setText(QStringLiteral("A pet"));
    ASSERT_TRUE(editor.isModified());

    // No: nothing is saved or added, and the change stays in the list.
    ui.answers = {MessageAnswer::No};
    bool opened = false;
    // The timer only guards against a window opening after No. If one did open, it is rejected so
    // that trigger() returns and the test does not hang. The wait of 150 ms lets the timer fire.
    QTimer::singleShot(100, [&] {
        if (auto *w = qobject_cast<ManualWordAddition *>(QApplication::activeModalWidget())) {
            opened = true;
            w->reject();
        }
    });
    addWords->trigger();
    QTest::qWait(150);
    EXPECT_FALSE(opened);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().buttons, MessageButtons::YesNo);
    EXPECT_EQ(editor.rows()[0].clue, QStringLiteral("A pet"));
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(stored().clue(1), QStringLiteral("Clue CAT"));

    // Yes: the list is saved, then the word is added to it.
    ui.answers = {MessageAnswer::Yes};
    test::whenModal<ManualWordAddition>([this](ManualWordAddition &w) {
        w.selectSquare(cell(3, 1));
        QTest::keyClick(w.picture(), Qt::Key_Right);
        w.selectSquare(cell(3, 1));
        QTest::keyClicks(w.picture(), QStringLiteral("wax"));
        answerClue(QStringLiteral("Candle stuff"), C::Upper);
        w.okButton()->click();
    });
    addWords->trigger();
    EXPECT_EQ(stored().clue(1), QStringLiteral("A pet"));
    QStringList listed;
    for (const WordListRecord::Row &row : editor.rows())
        listed << row.word + QLatin1Char('/') + row.clue;
    // The clue of CAT that was edited survives the addition, and the editor shows no unsaved
    // change afterwards.
    EXPECT_EQ(listed, (QStringList{"CAT/A pet", "WAX/Candle stuff", "COW/Clue COW", "LEFTOVER/Did not fit"}));
    EXPECT_FALSE(editor.isModified());
}

} // namespace
} // namespace gw
