/*
 * Drives the word list editor over a PuzzleSession whose collection file and settings live in a
 * sandbox, checking what it shows, what it saves and how it answers the keyboard. The fixture adds
 * the shapes Ring and Square to the shape library in the data folder, points lastShape at the
 * first of them and starts a new collection, so each test opens the editor on a known shape.
 * store() appends puzzles and reloads the session's index, which must follow any direct write to
 * the file; stored() reads the file back. Windows the editor opens are answered by test::whenModal
 * callbacks, and message boxes by the answers queued in ui.
 */
#include "ui/create/WordListEditor.h"

#include "core/collection/PuzzleSession.h"
#include "core/create/FitSlots.h"
#include "core/create/PuzzleFitter.h"
#include "core/layout/PageLayoutFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/shapes/ShapeLibrary.h"
#include "ui/common/KeyboardAccess.h"
#include "ui/create/FitChooser.h"
#include "ui/create/WordExportDialog.h"
#include "ui/create/WordImportDialog.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/shapes/ShapeChooser.h"

#include "support/ConfigSandbox.h"
#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"
#include "support/TestShapes.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace gw {
namespace {

using Row = WordListRecord::Row;

class WordListEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        // The data folder may not exist in a fresh sandbox, and both the shape library and the
        // collection file are placed in it.
        QDir().mkpath(config->dataFolder());
        const ShapeLibrary shapes = ShapeLibrary::inFolder(config->dataFolder());
        // Ring is added first and Square second, so lastShape 0 picks Ring and lastShape 1 picks
        // Square.
        for (const auto &[name, shape] :
            {std::pair{"Ring", test::ring(9, 3)}, std::pair{"Square", test::rectangle(7, 7)}}) {
            ShapeRecord s = shape;
            s.setName(QString::fromLatin1(name));
            ASSERT_TRUE(shapes.add(s));
        }
        config->settings.createOptions.lastShape = 0;
        session = std::make_unique<PuzzleSession>(*config);
        ASSERT_TRUE(session->newCollection(collectionFile()));
    }

    QString collectionFile() const { return QDir(config->dataFolder()).filePath(QStringLiteral("Mine.GW3")); }

    // Saves puzzles into the collection and rebuilds the index.
    void store(const std::vector<PuzzleRecord> &puzzles)
    {
        // ASSERT_TRUE inside a void helper returns only from the helper; the failure is recorded
        // and the test goes on.
        ASSERT_TRUE(PuzzleCollectionFile(collectionFile()).appendPuzzles(puzzles));
        ASSERT_TRUE(session->reloadIndex());
    }
    std::vector<PuzzleRecord> stored() const
    {
        // A file that cannot be read gives an empty list, so a failed save shows up as nothing
        // stored.
        return PuzzleCollectionFile(collectionFile()).readAll().value_or(std::vector<PuzzleRecord>{});
    }

    std::unique_ptr<WordListEditor> open(const QString &caption = QStringLiteral("Create New Puzzle"))
    {
        // The editor is shown, made the active window and given a round of events, so focus and
        // Alt shortcuts reach it as they would in use.
        auto e = std::make_unique<WordListEditor>(*session, caption);
        e->show();
        QApplication::setActiveWindow(e.get());
        QApplication::processEvents();
        return e;
    }
    // Starts a new puzzle in the session before opening, so the editor shows an empty list on the
    // last shape used.
    std::unique_ptr<WordListEditor> openNew()
    {
        session->newPuzzle();
        return open();
    }

    // Sets title and category directly; setEditText also accepts a category the box does not list
    // yet.
    static void type(WordListEditor &e, const QString &title, const QString &category)
    {
        e.titleEdit()->setText(title);
        e.categoryBox()->setEditText(category);
    }
    // Fills the word and clue fields and clicks Add, which adds a row only while the button is
    // enabled.
    static void add(WordListEditor &e, const QString &word, const QString &clue)
    {
        e.wordEdit()->setText(word);
        e.clueEdit()->setText(clue);
        e.addButton()->click();
    }
    // Collects the words of the editor's rows in order, for compact comparisons.
    static QStringList words(const WordListEditor &e)
    {
        QStringList out;
        for (const Row &r : e.rows())
            out << r.word;
        return out;
    }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
};

TEST_F(WordListEditorTest, AnExistingListOpensWithItsTextsRowsAndOwnShapeAndIsCheckedAtOnce)
{
    // The puzzle is stored after another one, so it is index 1; OAK has a clue, and ELM in slot 4
    // has none.
    PuzzleRecord p = test::puzzle(QStringLiteral("Nature"), QStringLiteral("Woods"));
    p.applyShape(test::rectangle(11, 5));
    p.setBonusQuestion(QStringLiteral("Which tree is tallest?"));
    p.setShowLetterCount(true);
    p.setWord(1, QStringLiteral("OAK"));
    p.setClue(1, QStringLiteral("Acorn tree"));
    p.setWord(4, QStringLiteral("ELM"));
    PuzzleRecord other = test::puzzle(QStringLiteral("Food"), QStringLiteral("Bread"));
    store({other, p});
    ASSERT_TRUE(session->openPuzzle(1));

    const auto e = open(QStringLiteral("Modify Existing Puzzle"));
    EXPECT_EQ(e->titleEdit()->text(), QStringLiteral("Woods"));
    EXPECT_EQ(e->categoryBox()->currentText(), QStringLiteral("Nature"));
    EXPECT_EQ(e->categoryBox()->count(), 2) << "the collection's categories";
    EXPECT_EQ(e->bonusEdit()->text(), QStringLiteral("Which tree is tallest?"));
    EXPECT_TRUE(e->letterCountBox()->isChecked());
    // Slots 1 and 4 become two consecutive rows; the empty slots between them are not listed.
    EXPECT_EQ(words(*e), (QStringList{QStringLiteral("OAK"), QStringLiteral("ELM")}));
    EXPECT_EQ(e->countPanelText(), QStringLiteral(" Word Count: 2"));
    EXPECT_EQ(e->titlePanelText(), QStringLiteral(" Woods"));
    EXPECT_FALSE(e->isModified());
    // A puzzle's own shape goes into the session's shape buffer under a special name, not a name
    // from the library.
    EXPECT_EQ(session->shapeBuffer().name(), QStringLiteral("<Current Puzzle>"));
    EXPECT_EQ(session->shapeBuffer().width(), 11);
    EXPECT_FALSE(e->pagePicture().isNull());
    EXPECT_TRUE(e->spellButton()->isVisible());
    EXPECT_TRUE(e->action(WordListEditor::Command::AddWords)->isVisible());
    EXPECT_TRUE(e->action(WordListEditor::Command::AddWords)->isEnabled()) << "an existing puzzle takes words by hand";
    EXPECT_EQ(
        e->action(WordListEditor::Command::Close)->toolTip(), QStringLiteral("Close Modify Existing Puzzle dialog"));

    // Opening an existing list checks it at once: ELM without a clue gives one warning with only
    // Ok, and the caption is built from the editor's caption.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Modify Existing Puzzle Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Warning: There is 1 word without a clue."));
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
}

TEST_F(WordListEditorTest, ANewListStartsOnTheLastShapeAndWarnsWhenThereAreNone)
{
    // Index 1 is Square, the second shape added in SetUp.
    config->settings.createOptions.lastShape = 1;
    auto e = openNew();
    EXPECT_EQ(session->shapeBuffer().name(), QStringLiteral("Square"));
    EXPECT_EQ(e->record().gridWidth(), 7);
    EXPECT_EQ(e->record().cellAt(7, 7), 0x20);
    EXPECT_TRUE(e->titleEdit()->text().isEmpty());
    EXPECT_EQ(e->titleEdit()->placeholderText(), QStringLiteral("Title"));
    EXPECT_TRUE(ui.messages.empty()) << "a new list is not checked";
    // The editor has not been modified, so it closes without asking.
    e->reject();

    // With the shape library file removed, a new list finds no shapes and warns once.
    QFile::remove(ShapeLibrary::inFolder(config->dataFolder()).path());
    e = openNew();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("There were no saved puzzle shapes."));
}

TEST_F(WordListEditorTest, AddNeedsAWordAndAClueAndDeleteTakesTheSelectedRows)
{
    const auto e = openNew();
    e->wordEdit()->setText(QStringLiteral("OAK"));
    // A clue of only blanks counts as empty, so Add stays disabled; a trailing blank in a real
    // clue is kept as typed.
    e->clueEdit()->setText(QStringLiteral("   "));
    EXPECT_FALSE(e->addButton()->isEnabled());
    e->clueEdit()->setText(QStringLiteral("Acorn tree "));
    EXPECT_TRUE(e->addButton()->isEnabled());
    e->addButton()->click();
    EXPECT_EQ(e->rows(), (std::vector<Row>{{QStringLiteral("OAK"), QStringLiteral("Acorn tree "), false, 0}}))
        << "texts as typed";
    // After an add, both fields are cleared and focus returns to the word field for the next
    // entry; the title panel then shows only the modified mark, since there is no title.
    EXPECT_TRUE(e->wordEdit()->text().isEmpty());
    EXPECT_TRUE(e->clueEdit()->text().isEmpty());
    EXPECT_TRUE(e->wordEdit()->hasFocus());
    EXPECT_TRUE(e->isModified());
    EXPECT_EQ(e->titlePanelText(), QStringLiteral("* "));
    EXPECT_EQ(e->countPanelText(), QStringLiteral(" Word Count: 1"));

    for (const char *w : {"ASH", "ELM", "FIR"})
        add(*e, QString::fromLatin1(w), QStringLiteral("Tree"));
    // The rows are OAK, ASH, ELM and FIR; selecting rows 0 and 2 together deletes OAK and ELM in
    // one step.
    e->grid()->setCurrentCell(0, 1);
    e->grid()->selectRow(0);
    e->grid()->selectionModel()->select(
        e->grid()->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(e->deleteButton()->isEnabled());
    e->deleteButton()->click();
    EXPECT_EQ(words(*e), (QStringList{QStringLiteral("ASH"), QStringLiteral("FIR")}));

    // Two hundred rows fill the list.
    for (int i = e->grid()->rowCount(); i < 200; ++i)
        add(*e, QStringLiteral("W%1").arg(i), QStringLiteral("C"));
    // At 200 rows Add stays disabled even with both fields filled.
    e->wordEdit()->setText(QStringLiteral("MORE"));
    e->clueEdit()->setText(QStringLiteral("Too many"));
    EXPECT_FALSE(e->addButton()->isEnabled());
    EXPECT_EQ(e->grid()->rowCount(), 200);
}

TEST_F(WordListEditorTest, FieldsKeepToWhatAPuzzleHolds)
{
    const auto e = openNew();
    // Each field's length limit matches what a puzzle record holds: 35, 20 and 150 characters.
    EXPECT_EQ(e->titleEdit()->maxLength(), 35);
    EXPECT_EQ(e->categoryBox()->lineEdit()->maxLength(), 20);
    EXPECT_EQ(e->bonusEdit()->maxLength(), 150);
    e->clueEdit()->setFocus();
    // Typed one by one, and pasted.
    for (const QString &typed : {QStringLiteral("Caf\u00e9"), QStringLiteral(" "), QStringLiteral("\u4e2d")}) {
        // A key event with no key code and the piece as its text types it as a user would; of the
        // three pieces, the last lies outside Windows-1252 and is dropped.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(e->clueEdit(), &key);
    }
    // Pasted text is filtered too: only the two plain letters in the middle are kept.
    e->clueEdit()->insert(QStringLiteral("\U0001F600ok\u2603"));
    EXPECT_EQ(e->clueEdit()->text(), QStringLiteral("Caf\u00e9 ok")) << "characters outside Windows-1252 are not typed";
}

TEST_F(WordListEditorTest, CharacterKeysTypeTheirConfiguredCharacters)
{
    const auto e = openNew();
    e->clueEdit()->setFocus();
    e->clueEdit()->setText(QStringLiteral("Ma"));
    // These keys insert characters taken from the keyboard settings; here the defaults are in
    // effect.
    QTest::keyClick(e->clueEdit(), Qt::Key_F5);
    QTest::keyClick(e->clueEdit(), Qt::Key_Insert);
    EXPECT_EQ(e->clueEdit()->text(), QStringLiteral("Ma\u00f1\u00e1")) << "F5 and Insert with the defaults";

    // The key table is read at each key press: changing entry 11 after the editor opened changes
    // what F12 types, and the category box's edit field takes it too.
    config->settings.keyboard.intKeys[11] = QStringLiteral("0156");
    e->categoryBox()->setFocus();
    QTest::keyClick(e->categoryBox(), Qt::Key_F12);
    EXPECT_EQ(e->categoryBox()->currentText(), QStringLiteral("\u0153"));
}

// The toolbar's commands without a mouse: each has an underlined letter of
// its own (Alt+letter presses it from any field) and the Tab key reaches
// its button.
TEST_F(WordListEditorTest, EveryToolbarCommandIsReachedByKeyboard)
{
    using C = WordListEditor::Command;
    // Without words Create and Add Words only say so.
    store({test::puzzle(QStringLiteral("Nature"), QStringLiteral("Woods"))});
    // The stored puzzle has no words, so Create and Add Words only report that and leave the
    // editor open until Close.
    ASSERT_TRUE(session->openPuzzle(0));
    const auto e = open(QStringLiteral("Modify Existing Puzzle"));

    struct KeyCase
    {
        C command;
        Qt::Key key;
        const char *caption;
        bool opensWindow;
    };
    // Close comes last: it closes the editor.
    const KeyCase cases[] = {{C::Create, Qt::Key_C, "Create", false}, {C::Save, Qt::Key_S, "Save", false},
        {C::Import, Qt::Key_I, "Import", true}, {C::Export, Qt::Key_X, "Export", true},
        {C::AddWords, Qt::Key_D, "Add Words", false}, {C::Close, Qt::Key_L, "Close", false}};
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.caption);
        // Each command's caption is checked without its ampersand, then its triggers are counted
        // through a connection that lasts for one case.
        QAction *action = e->action(c.command);
        EXPECT_EQ(action->iconText().remove(QLatin1Char('&')), QString::fromLatin1(c.caption))
            << "the caption keeps its words";
        int triggered = 0;
        const QMetaObject::Connection counting
            = QObject::connect(action, &QAction::triggered, e.get(), [&triggered] { ++triggered; });
        // Import and Export open modal windows; the script rejects them so the loop can go on.
        if (c.opensWindow)
            test::whenModal<QDialog>([](QDialog &d) { d.reject(); });
        // A window that was in front leaves none active on this platform.
        QApplication::setActiveWindow(e.get());
        e->titleEdit()->setFocus();
        QTest::keyClick(e->titleEdit(), c.key, Qt::AltModifier);
        // qWaitFor keeps processing events for up to 2000 ms until the command has fired once,
        // which shows the Alt key reached it from the title field.
        EXPECT_TRUE(QTest::qWaitFor([&] { return triggered == 1; }, 2000)) << "Alt+" << char(c.key);
        QObject::disconnect(counting);
        // The title keeps its text, because an Alt shortcut never types its letter.
        EXPECT_EQ(e->titleEdit()->text(), QStringLiteral("Woods"));
    }
    EXPECT_FALSE(e->isVisible()) << "Alt+L closed the editor";

    // Tab walks through every toolbar button.
    const auto fresh = openNew();
    QSet<QAction *> reached;
    fresh->titleEdit()->setFocus();
    // Forty Tab presses walk the focus chain, recording the action of each toolbar button that
    // takes focus.
    for (int tab = 0; tab < 40; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (auto *button = qobject_cast<QToolButton *>(QApplication::focusWidget()); button && button->defaultAction())
            reached << button->defaultAction();
    }
    for (const C command : {C::Create, C::Save, C::Import, C::Export, C::Close})
        EXPECT_TRUE(reached.contains(fresh->action(command))) << fresh->action(command)->text().toStdString();
}

// Alt with a letter no command claims does nothing in any field: it never
// replaces the field's text by the letter.
TEST_F(WordListEditorTest, AltWithALetterNeverTypesIntoAField)
{
    // The main window filters the keys for every window of the program.
    AltKeyFilter altKeys;
    // The filter is installed on the application, as the main window does, so it sees keys before
    // the focused field does.
    qApp->installEventFilter(&altKeys);
    const auto e = openNew();
    add(*e, QStringLiteral("OAK"), QStringLiteral("Acorn tree"));
    type(*e, QStringLiteral("Woods"), QStringLiteral("Nature"));
    e->bonusEdit()->setText(QStringLiteral("Tallest?"));
    e->wordEdit()->setText(QStringLiteral("ELM"));
    e->clueEdit()->setText(QStringLiteral("Dutch"));
    const std::pair<const char *, QWidget *> fields[] = {{"title", e->titleEdit()}, {"category", e->categoryBox()},
        {"bonus", e->bonusEdit()}, {"word", e->wordEdit()}, {"clue", e->clueEdit()}, {"grid", e->grid()}};
    // The grid's words are joined into one string, so a change to any row shows up in the
    // comparison.
    const auto texts = [&] {
        return QStringList{e->titleEdit()->text(), e->categoryBox()->currentText(), e->bonusEdit()->text(),
            e->wordEdit()->text(), e->clueEdit()->text(), words(*e).join(QLatin1Char(','))};
    };
    const QStringList before = texts();
    for (const auto &[name, field] : fields) {
        SCOPED_TRACE(name);
        field->setFocus();
        // With all the text selected, a typed letter would replace the whole field, so any letter
        // that got through would show.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        for (const Qt::Key key : {Qt::Key_Q, Qt::Key_Z, Qt::Key_W, Qt::Key_5})
            QTest::keyClick(field, key, Qt::AltModifier);
        // Alt+Shift with a letter must not type either.
        QTest::keyClick(field, Qt::Key_Y, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(texts(), before);
    }
    // Without Alt the keys type as ever.
    e->clueEdit()->setFocus();
    e->clueEdit()->setText(QString());
    QTest::keyClicks(e->clueEdit(), QStringLiteral("Oz"));
    EXPECT_EQ(e->clueEdit()->text(), QStringLiteral("Oz"));
}

TEST_F(WordListEditorTest, SaveChecksInOrderThenAppendsAndFromThenOnOverwrites)
{
    const auto e = openNew();
    // The checks run in order (title, then category, then the word and clue pairs), and a missing
    // title moves focus to the title field.
    e->save();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("You must specify a title for the puzzle.\r\nPlease correct."));
    EXPECT_TRUE(e->titleEdit()->hasFocus());

    // Surrounding blanks are accepted, and the title is saved without them.
    e->titleEdit()->setText(QStringLiteral("  Woods  "));
    e->save();
    EXPECT_EQ(
        ui.messages.back().text, QStringLiteral("You must specify a category for the puzzle.\r\nPlease correct."));

    e->categoryBox()->setEditText(QStringLiteral("Nature"));
    add(*e, QStringLiteral("OAK"), QStringLiteral("Acorn tree"));
    // Column 1 holds the word and column 2 the clue: row 0 loses its clue and row 1 its word,
    // which gives the warning below with its two counts, two blanks before the second.
    e->grid()->item(0, 2)->setText(QString());
    add(*e, QStringLiteral("x"), QStringLiteral("Tall tree"));
    e->grid()->item(1, 1)->setText(QString());
    // No to the warning cancels the save and nothing is written.
    ui.answers = {MessageAnswer::No};
    EXPECT_FALSE(e->save());
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Create New Puzzle Error"));
    EXPECT_EQ(ui.messages.back().text,
        QStringLiteral("Warning: There is 1 word without a clue and  1 clue without a word.\r\nContinue anyway?"));
    EXPECT_EQ(ui.messages.back().buttons, MessageButtons::YesNo);
    EXPECT_TRUE(stored().empty());

    ui.answers = {MessageAnswer::Yes};
    // The first save appends the puzzle, after which the session no longer treats it as new and
    // the index counts one puzzle.
    ASSERT_TRUE(e->save());
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].title(), QStringLiteral("Woods"));
    EXPECT_EQ(stored()[0].word(1), QStringLiteral("OAK"));
    EXPECT_EQ(stored()[0].clue(2), QStringLiteral("Tall tree"));
    EXPECT_FALSE(session->isNewPuzzle());
    EXPECT_FALSE(e->isModified());
    EXPECT_EQ(session->index().puzzleCount(), 1);

    // Editing a cell marks the list modified again. Row 1 still has no word, so the warning is
    // answered Yes once more, and this save replaces the stored puzzle instead of adding one.
    e->grid()->item(0, 2)->setText(QStringLiteral("Mighty tree"));
    EXPECT_TRUE(e->isModified());
    ui.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(e->save());
    ASSERT_EQ(stored().size(), 1u) << "saved in place";
    EXPECT_EQ(stored()[0].clue(1), QStringLiteral("Mighty tree"));
}

TEST_F(WordListEditorTest, ASaveThatFailsKeepsTheListModified)
{
    const auto e = openNew();
    type(*e, QStringLiteral("Woods"), QStringLiteral("Nature"));
    add(*e, QStringLiteral("OAK"), QStringLiteral("Acorn tree"));
    // With the collection file gone, the save cannot write.
    ASSERT_TRUE(QFile::remove(collectionFile()));
    EXPECT_FALSE(e->save());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Error"));
    EXPECT_TRUE(ui.messages.back().text.startsWith(
        QStringLiteral("The following error occurred while saving the puzzle:\r\n")));
    EXPECT_GT(ui.messages.back().text.size(), 60) << "with the system's message";
    EXPECT_TRUE(e->isModified());
    EXPECT_TRUE(e->isVisible());
    // The failed save does not create the file.
    EXPECT_FALSE(QFile::exists(collectionFile()));
}

TEST_F(WordListEditorTest, CreateRefusesWhatCannotBeFitted)
{
    const auto e = openNew(); // the 9 x 9 ring
    type(*e, QStringLiteral("Woods"), QStringLiteral("Nature"));
    // Create refuses an empty list before trying any fit.
    EXPECT_FALSE(e->create());
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("There are no words entered.\r\nPlease correct."));

    add(*e, QStringLiteral("OAK"), QStringLiteral("Acorn tree"));
    // SYCAMOREPINE has 12 letters, more than the ring's size of 9, so Create stops on that word
    // and makes its row current.
    add(*e, QStringLiteral("SYCAMOREPINE"), QStringLiteral("Two trees"));
    EXPECT_FALSE(e->create());
    EXPECT_EQ(
        ui.messages.back().text, QStringLiteral("The word, \"SYCAMOREPINE\", is larger than the\r\npuzzle size of 9."));
    EXPECT_EQ(e->grid()->currentRow(), 1) << "the row at fault";
    EXPECT_EQ(session->record().wordCount(), 0) << "nothing reaches the current record before a fit is saved";
}

TEST_F(WordListEditorTest, CreateFitsTheWordsAndClosesOnceAFitIsSaved)
{
    // One creation attempt with a fixed seed keeps the fit the same from run to run.
    config->settings.puzzleOptions.creationAttempts = 1;
    // A large shape is only a warning.
    ShapeRecord big = test::rectangle(31, 31);
    big.setName(QStringLiteral("Big"));
    ASSERT_TRUE(ShapeLibrary::inFolder(config->dataFolder()).add(big));
    // Big is the third shape in the library, after Ring and Square.
    config->settings.createOptions.lastShape = 2;
    const auto e = openNew();
    e->setFitSeed(5);
    type(*e, QStringLiteral("Woods"), QStringLiteral("Nature"));
    for (const char *w : {"OAK", "ASH", "ELM", "FIR", "YEW", "PINE", "LARCH"})
        add(*e, QString::fromLatin1(w), QStringLiteral("Tree"));

    // Cancelling the chooser goes back to the list.
    test::whenModal<FitChooser>([](FitChooser &c) { c.reject(); });
    EXPECT_FALSE(e->create());
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Warning"));
    EXPECT_TRUE(
        ui.messages.back().text.startsWith(QStringLiteral("You have selected a puzzle shape with large dimensions.")));
    EXPECT_TRUE(stored().empty());

    // One attempt runs without the progress window and fills one slot.
    PuzzleRecord best;
    // The script picks slot 0, notes its fit and saves it; Yes is queued in case a question about
    // words left out is asked.
    test::whenModal<FitChooser>([&](FitChooser &c) {
        c.selectSlot(0);
        best = c.fits()[0].record;
        ui.answers = {MessageAnswer::Yes}; // if a word was left out
        c.savePuzzle();
    });
    ASSERT_TRUE(e->create());
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->result(), QDialog::Accepted);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_TRUE(stored()[0].generated());
    EXPECT_EQ(stored()[0].title(), QStringLiteral("Woods"));
    // The stored grid must match the chosen fit for every cell index from 1 to 2500.
    for (int cell = 1; cell <= 2500; ++cell)
        ASSERT_EQ(stored()[0].cell(cell), best.cell(cell)) << "the fit, cell " << cell;
}

// The placement is a setting of the program: the box shows it, a choice is
// stored at once, and Create fits with it.
TEST_F(WordListEditorTest, PlacementIsStoredAndUsedByCreate)
{
    config->settings.puzzleOptions.creationAttempts = 1;
    config->settings.createOptions.placement = 7; // not a placement: Classic
    const auto e = openNew();
    e->setFitSeed(5);
    EXPECT_EQ(e->placementBox()->currentText(), QStringLiteral("Classic"));
    e->placementBox()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it.
    Q_EMIT e->placementBox()->activated(1);
    EXPECT_EQ(config->settings.createOptions.placement, 1);
    const auto reread = sandbox.manager();
    reread->loadAll();
    EXPECT_EQ(reread->settings.createOptions.placement, 1) << "stored at once";

    type(*e, QStringLiteral("Woods"), QStringLiteral("Nature"));
    for (const char *w : {"OAK", "ASH", "ELM", "FIR", "YEW", "PINE", "LARCH", "ALDER", "HAZEL", "ROWAN"})
        add(*e, QString::fromLatin1(w), QStringLiteral("Tree"));
    PuzzleRecord offered;
    PuzzleRecord input;
    ShapeRecord shape;
    test::whenModal<FitChooser>([&](FitChooser &c) {
        offered = c.fits()[0].record;
        // The fit input and the shape are captured while the chooser is open, so the fitter can be
        // run again outside the editor with the same seed.
        input = e->fitInput();
        shape = session->shapeBuffer();
        c.reject();
    });
    EXPECT_FALSE(e->create());
    // Dense searches for the Search Time, so its fit depends on the time it
    // had; it is never Classic's, and holds at least the words Dense's
    // attempts place.
    const auto fitWith = [&](FitPlacement placement) {
        FitOptions options;
        options.attempts = 1;
        options.seed = 5;
        options.placement = placement;
        FitSlots slots;
        PuzzleFitter::generateFits(input, shape, options, slots);
        return slots[0].record;
    };
    EXPECT_FALSE(fitWith(FitPlacement::Classic) == offered);
    EXPECT_GE(FitQuality::of(offered).words, FitQuality::of(fitWith(FitPlacement::Dense)).words);
}

TEST_F(WordListEditorTest, ClosingAModifiedListAsks)
{
    const auto e = openNew();
    add(*e, QStringLiteral("OAK"), QStringLiteral("Acorn tree"));

    // Cancel on the Yes/No/Cancel question keeps the editor open.
    ui.answers = {MessageAnswer::Cancel};
    e->reject();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Confirm Close"));
    EXPECT_EQ(
        ui.messages.back().text, QStringLiteral("The puzzle has been modified.\r\nDo you want to save the changes?"));
    EXPECT_EQ(ui.messages.back().buttons, MessageButtons::YesNoCancel);

    // Yes runs the checks: without a title the window stays.
    ui.answers = {MessageAnswer::Yes};
    e->reject();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("You must specify a title for the puzzle.\r\nPlease correct."));

    type(*e, QStringLiteral("Woods"), QStringLiteral("Nature"));
    ui.answers = {MessageAnswer::Yes};
    // With title and category filled, Yes saves the puzzle and then closes the editor.
    e->reject();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(stored().size(), 1u);

    // No closes without saving.
    const auto again = openNew();
    add(*again, QStringLiteral("ASH"), QStringLiteral("Tree"));
    ui.answers = {MessageAnswer::No};
    again->reject();
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(stored().size(), 1u);
    // Closing writes the splitter width back to the settings.
    EXPECT_EQ(config->settings.createOptions.creationSplitter, 190) << "the shape panel's width is kept";
}

TEST_F(WordListEditorTest, ShapeAndLayoutButtonsChooseForThePuzzle)
{
    const auto e = openNew(); // the ring
    // The chooser lists the shape as 7x7 Square, not by its library name. Selecting it loads a 7 x
    // 7 grid, stores lastShape 1 and marks the list modified.
    test::whenModal<ShapeChooser>([](ShapeChooser &c) {
        for (int i = 0; i < c.shapeList()->count(); ++i)
            if (c.shapeList()->item(i)->text() == QStringLiteral("7x7 Square"))
                c.shapeList()->setCurrentRow(i);
        c.selectShape();
    });
    e->shapeButton()->click();
    EXPECT_EQ(e->record().gridWidth(), 7);
    EXPECT_EQ(e->record().cellAt(4, 4), 0x20);
    EXPECT_EQ(config->settings.createOptions.lastShape, 1);
    EXPECT_TRUE(e->isModified());

    // Closing the chooser keeps the shape.
    test::whenModal<ShapeChooser>([](ShapeChooser &c) {
        // Moving to another row and then rejecting leaves the current shape as it was.
        c.shapeList()->setCurrentRow(0);
        c.reject();
    });
    e->shapeButton()->click();
    EXPECT_EQ(session->shapeBuffer().name(), QStringLiteral("Square"));

    PageLayout roomy = PageLayout::builtInDefault();
    roomy.setLayoutName(QStringLiteral("Roomy"));
    // The layout file is created empty so that append has a file to add Roomy to, which makes
    // Roomy row 0 of the library.
    test::writeFile(config->dataFolder() + QLatin1String(PageLayoutFile::FileName), QByteArray());
    ASSERT_TRUE(PageLayoutFile(config->dataFolder() + QLatin1String(PageLayoutFile::FileName)).append(roomy));
    test::whenModal<LayoutLibrary>([](LayoutLibrary &l) {
        l.list()->setCurrentRow(0);
        l.selectLayout();
    });
    e->layoutButton()->click();
    EXPECT_EQ(e->record().pageLayout().layoutName(), QStringLiteral("Roomy"));
}

TEST_F(WordListEditorTest, ImportAppendsRowsAndExportListsThem)
{
    const auto e = openNew();
    add(*e, QStringLiteral("OAK"), QStringLiteral("Acorn tree"));
    const QString file = sandbox.path(QStringLiteral("trees.txt"));
    // The separator is a comma and import form 3 takes both words and clues; the blank after each
    // comma does not reach the clue.
    test::writeFile(file, QByteArray("ELM, Dutch disease victim\r\nFIR, Christmas tree\r\n"));
    config->settings.createOptions.sepChar = QStringLiteral(",");
    config->settings.createOptions.importOption = 3;
    ui.chosenFiles = {file};
    test::whenModal<WordImportDialog>([](WordImportDialog &d) {
        d.openFile();
        d.selectAll();
        d.accept();
    });
    e->importWords();
    // The imported rows are added after the row already in the list.
    EXPECT_EQ(words(*e), (QStringList{QStringLiteral("OAK"), QStringLiteral("ELM"), QStringLiteral("FIR")}));
    EXPECT_EQ(e->rows()[2].clue, QStringLiteral("Christmas tree"));

    int listed = -1;
    bool selectUsed = true;
    // The export window lists all three rows; the values are captured inside the script and
    // checked after it returns.
    test::whenModal<WordExportDialog>([&](WordExportDialog &d) {
        listed = d.lineList()->count();
        selectUsed = d.selectUsedButton()->isEnabled();
        d.reject();
    });
    e->exportWords();
    EXPECT_EQ(listed, 3);
    EXPECT_FALSE(selectUsed) << "a new puzzle has no used words";
}

// CAT across, COW and BED down, and two words that did not fit.
PuzzleRecord createdPuzzle()
{
    // CAT across and COW down share the C in the top left corner, and BED runs down the last
    // column.
    PuzzleRecord r = test::drawn(
        {"CAT.B", "O...E", "W...D", "....."}, {{"CAT", 1, true, 1}, {"COW", 1, false, 1}, {"BED", 5, false, 2}});
    // OLD and NEW get slots 4 and 5 with clues but no squares in the grid: they are the words that
    // did not fit.
    r.setWord(4, QStringLiteral("OLD"));
    r.setClue(4, QStringLiteral("Clue OLD"));
    r.setWord(5, QStringLiteral("NEW"));
    r.setClue(5, QStringLiteral("Clue NEW"));
    return r;
}

// Every word keeps its own clue.
QStringList cluesAstray(const PuzzleRecord &r)
{
    // Lists each word whose clue is not "Clue " plus the word, written as word: clue; an empty
    // result means that deleting and renumbering kept every clue with its own word.
    QStringList out;
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i) {
        if (!r.word(i).isEmpty() && r.clue(i) != QStringLiteral("Clue ") + r.word(i))
            out << r.word(i) + QStringLiteral(": ") + r.clue(i);
    }
    return out;
}

// Deleting CAT and saving gives one puzzle, whatever happened in between:
// a Create that was cancelled, or a save that failed and was tried again.
TEST_F(WordListEditorTest, WhatASavedListHoldsDoesNotDependOnACancelledCreateOrAFailedSave)
{
    // Each case opens the same stored puzzle, deletes CAT and saves; the first result is kept, and
    // every later one must equal it.
    config->settings.puzzleOptions.creationAttempts = 1;
    const QString file = collectionFile();
    struct Case
    {
        const char *name;
        std::function<void(WordListEditor &)> before;
    };
    const Case cases[] = {
        {"saved at once", [](WordListEditor &) {}},
        {"after a cancelled Create",
            [](WordListEditor &e) {
                test::whenModal<FitChooser>([](FitChooser &c) { c.reject(); });
                EXPECT_FALSE(e.create());
            }},
        {"after a failed save",
            [&](WordListEditor &e) {
                const QByteArray bytes = test::readFile(file);
                // A folder where the collection file should be: it cannot be written.
                ASSERT_TRUE(QFile::remove(file));
                // mkpath puts a folder where the file was. It is removed and the file's bytes are
                // written back before the real save.
                ASSERT_TRUE(QDir().mkpath(file));
                EXPECT_FALSE(e.save());
                ASSERT_TRUE(QDir().rmdir(file));
                test::writeFile(file, bytes);
            }},
    };
    std::optional<PuzzleRecord> direct;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // A new collection in each case, so every case starts from the same single puzzle.
        ASSERT_TRUE(session->newCollection(file));
        store({createdPuzzle()});
        ASSERT_TRUE(session->openPuzzle(0));
        const auto e = open(QStringLiteral("Modify Existing Puzzle"));
        e->setFitSeed(3);
        e->grid()->setCurrentCell(0, 1);
        e->grid()->selectRow(0);
        ui.answers = {MessageAnswer::Yes}; // delete the placed word
        e->deleteRows();
        ASSERT_EQ(words(*e), (QStringList{"COW", "BED", "OLD", "NEW"}));
        k.before(*e);
        ASSERT_TRUE(e->save());
        ASSERT_EQ(stored().size(), 1u);
        const PuzzleRecord saved = stored()[0];
        // test::inconsistencies must find nothing, and the puzzle stays marked as generated even
        // though a word was taken out.
        EXPECT_EQ(test::inconsistencies(saved), QStringList());
        EXPECT_EQ(cluesAstray(saved), QStringList());
        EXPECT_TRUE(saved.generated());
        if (!direct)
            direct = saved;
        EXPECT_EQ(saved, *direct) << "the same as the list saved at once";
        e->reject();
    }
}

// A placed word deleted from the list leaves the grid (where no other word
// crosses it), the others are numbered again and the user is told.
TEST_F(WordListEditorTest, DeletingAPlacedWordTakesItOutOfTheGridAndTheCounts)
{
    struct Case
    {
        int row;
        const char *word;
        std::vector<std::pair<int, int>> emptied; // (row, column)
        std::pair<int, int> letterKept;
        int across, down;
    };
    // CAT fills (1,1) to (1,3), COW (1,1) to (3,1) and BED (1,5) to (3,5); across and down count
    // the entries still placed afterwards.
    const Case cases[] = {
        {0, "CAT", {{1, 2}, {1, 3}}, {1, 1}, 0, 2}, // C stays: COW crosses it
        {1, "COW", {{2, 1}, {3, 1}}, {1, 1}, 1, 1}, // the first down word
        {2, "BED", {{1, 5}, {2, 5}, {3, 5}}, {1, 3}, 1, 1}, // the last placed word: no entry moves
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.word);
        ASSERT_TRUE(session->newCollection(collectionFile()));
        store({createdPuzzle()});
        ASSERT_TRUE(session->openPuzzle(0));
        const auto e = open(QStringLiteral("Modify Existing Puzzle"));
        e->grid()->setCurrentCell(k.row, 1);
        e->grid()->selectRow(k.row);
        // A placed word is deleted only once the user agrees.
        e->deleteRows();
        // No answer is queued for this first question, and the row stays, as it would after No.
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().buttons, MessageButtons::YesNo);
        EXPECT_TRUE(ui.messages.back().text.contains(QString::fromLatin1(k.word)));
        EXPECT_EQ(e->rows().size(), 5u) << "No keeps the row";
        ui.answers = {MessageAnswer::Yes};
        e->deleteRows();
        ASSERT_TRUE(e->save());
        const PuzzleRecord saved = stored()[0];
        EXPECT_EQ(test::inconsistencies(saved), QStringList());
        EXPECT_EQ(cluesAstray(saved), QStringList());
        EXPECT_EQ(saved.acrossCount(), k.across);
        EXPECT_EQ(saved.downCount(), k.down);
        // Numbering starts again at 1, whichever word was taken out.
        EXPECT_EQ(saved.clueNumber(1), 1);
        for (const auto &[row, column] : k.emptied)
            EXPECT_EQ(saved.cellAt(row, column), ' ') << row << "," << column;
        // The kept square holds a letter of a crossing word: C stays for COW or CAT, and T stays
        // when BED goes.
        EXPECT_NE(saved.cellAt(k.letterKept.first, k.letterKept.second), ' ');
        EXPECT_TRUE(saved.canBeOutput());
        // A second message tells the user which placed word left the grid.
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_TRUE(ui.messages.back().text.contains(QString::fromLatin1(k.word)))
            << ui.messages.back().text.toStdString();
        // Five rows less the deleted one: OLD and NEW remain as words to place.
        EXPECT_EQ(e->rows().size(), 4u) << "the words that did not fit stay in the list";
        EXPECT_FALSE(e->isModified());
        e->reject();
    }
}

// A placed word changed in the list: the grid takes the new letters where
// the word keeps its length and no crossing word shares a changed square;
// otherwise the word leaves the grid (the crossing letters stay) and the
// list keeps it as a word to place by creating again. The saved puzzle is
// consistent either way.
TEST_F(WordListEditorTest, ChangingAPlacedWordRespellsTheGridOrTakesItOut)
{
    struct Case
    {
        int row;
        const char *typed;
        const char *gridRow1; // row 1 of the saved grid
        int placed; // words in the grid afterwards
        bool told; // the editor names the word taken out
    };
    // CAT holds (1,1) to (1,3), COW the first column and BED the last. BAT would put B on the C
    // that COW shares, CATS runs past CAT's three squares, and BAD changes only the E at (2,5),
    // which no across word uses.
    const Case cases[] = {
        {0, "CUT", "CUT.B", 3, false}, // U is CAT's own square
        {0, "cat", "CAT.B", 3, false}, // the same letters
        {0, "C AT", "CAT.B", 3, false}, // a blank is no square
        {0, "BAT", "C...B", 2, true}, // B would replace COW's C
        {0, "CATS", "C...B", 2, true}, // no longer fits its place
        {2, "BAD", "CAT.B", 3, false}, // a down word: A is its own
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed);
        ASSERT_TRUE(session->newCollection(collectionFile()));
        store({createdPuzzle()});
        ASSERT_TRUE(session->openPuzzle(0));
        const auto e = open(QStringLiteral("Modify Existing Puzzle"));
        const std::size_t messagesBefore = ui.messages.size();
        // Column 1 is the word; the new text is typed into the grid, and the save applies it to
        // the puzzle.
        e->grid()->item(k.row, 1)->setText(QString::fromLatin1(k.typed));
        ASSERT_TRUE(e->save());
        const PuzzleRecord saved = stored()[0];
        EXPECT_EQ(test::inconsistencies(saved), QStringList());
        // Builds row 1 of the saved grid over five columns, with a dot for each blank, to compare
        // with gridRow1.
        QByteArray row1;
        for (int c = 1; c <= 5; ++c)
            row1.append(saved.cellAt(1, c) == ' ' ? '.' : char(saved.cellAt(1, c)));
        EXPECT_EQ(row1, QByteArray(k.gridRow1));
        EXPECT_EQ(saved.usedWordCount(), k.placed);
        EXPECT_TRUE(saved.canBeOutput());
        const QStringList words = [&] {
            QStringList out;
            for (int i = 1; i <= 5; ++i)
                out << saved.word(i);
            return out;
        }();
        EXPECT_TRUE(words.contains(QString::fromLatin1(k.typed))) << "the list keeps the word as typed";
        // A message appears only when a word is taken out of the grid, and it names the word as
        // typed.
        EXPECT_EQ(ui.messages.size() > messagesBefore, k.told);
        if (k.told) {
            EXPECT_TRUE(ui.messages.back().text.contains(QString::fromLatin1(k.typed)))
                << ui.messages.back().text.toStdString();
        }
        e->reject();
    }
}

} // namespace
} // namespace gw
