/*
 * Tests the main window end to end against a sandboxed configuration. Each test writes puzzle
 * collection files into the sandbox's data folder, builds a window through the fixture, then
 * drives its lists, actions and commands. It then checks the lists, the status panels, the
 * settings and the files on disk. Messages, file choices, page setup and opened URLs are scripted
 * and recorded by the fixture's ui object, so a test queues answers or file names before the
 * command that needs them and reads ui.messages afterwards. Modal dialogs are answered by
 * callbacks that test::whenModal registers before the command that opens them. Each test can swap
 * in its own word list editor runner.
 */
#include "ui/app/MainWindow.h"
#include "app/InstanceListener.h"
#include "core/create/FitSlots.h"
#include "core/errors/ErrorLog.h"
#include "core/io/InstanceMessage.h"
#include "core/program/ProgramData.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/shapes/ShapeLibrary.h"
#include "print/QPrinterDevice.h"
#include "ui/app/PuzzlePreviewPane.h"
#include "ui/common/HelpPages.h"
#include "ui/create/AddClueDialog.h"
#include "ui/create/FitChooser.h"
#include "ui/create/ManualWordAddition.h"
#include "ui/create/WordListEditor.h"
#include "ui/errors/ProgramInformationWindow.h"
#include "ui/render/PrintOptionsDialog.h"

#include "support/ConfigSandbox.h"
#include "support/HostileFiles.h"
#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"
#include "support/TestShapes.h"
#include "support/TestSupport.h"
#include "support/TreeLists.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace gw {
namespace {

using test::puzzle;

// Fixture giving each test a freshly loaded AppSettings in its own sandbox, plus helpers to seed
// collections and read or set the tree lists by caption.
class MainWindowTest : public ::testing::Test
{
protected:
    // All settings are loaded from the sandbox and the data folder is created before any test body
    // runs, because collection() and dataFile() write straight into that folder before a window
    // exists.
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        QDir().mkpath(config->dataFolder());
    }

    // The name is appended with no separator, so dataFolder() must already end in one for the
    // result to name a file inside it.
    QString dataFile(const QString &name) const { return config->dataFolder() + name; }

    // One record is built per (category, title) pair in the order given, and all of them are
    // appended in one call. ASSERT_TRUE in a void helper returns only from the helper, so the
    // calling test keeps running after a failed write.
    void collection(const QString &file, std::initializer_list<std::pair<const char *, const char *>> entries)
    {
        std::vector<PuzzleRecord> records;
        for (const auto &[category, title] : entries)
            records.push_back(puzzle(QString::fromLatin1(category), QString::fromLatin1(title)));
        ASSERT_TRUE(PuzzleCollectionFile(file).appendPuzzles(records));
    }

    // The word list editor is not run unless a test drives it: the
    // captions it was opened with are noted.
    std::unique_ptr<MainWindow> window()
    {
        auto w = std::make_unique<MainWindow>(*config);
        // The default runner records the editor's caption and does nothing more, so a test learns
        // through editorCaptions which editor a command asked for. Tests that need the editor
        // driven replace this runner.
        w->setWordListEditorRunner([this](WordListEditor &e) { editorCaptions << e.windowTitle(); });
        // After this call the window has done its start-up work without being shown. The first
        // test relies on the sample collection having been copied and the lists filled by this
        // point.
        w->prepareProgramData();
        return w;
    }

    // Reads column 0 of the top-level items in display order, so comparisons against a list also
    // check the order the window sorted them into.
    static QStringList captions(QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }
    static QString selected(QTreeWidget *list) { return test::selectedCaption(list); }
    // Tests check the enabled actions and the preview straight after calling this, so the
    // selection it makes must reach the window's own selection handling.
    static void select(QTreeWidget *list, const QString &caption) { test::selectCaption(list, caption); }

    // Declared first, so it is built before ui and config and destroyed after them; SetUp builds
    // config from it.
    test::ConfigSandbox sandbox;
    // Tests script this object through answers, chosenFiles and pageSetup, and read back messages,
    // dialogs, openedUrls and pageSetupCount.
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    // Filled only by the default runner installed in window().
    QStringList editorCaptions;
};

TEST_F(MainWindowTest, FirstStartCopiesTheSampleFilesAndOpensTheSampleCollection)
{
    collection(sandbox.path(QStringLiteral("program/Puzzles.gw3")), {{"Zoo", "Lions"}, {"Food", "Bread"}});
    // Only whether this file is copied is checked; its contents are never read.
    test::writeFile(sandbox.path(QStringLiteral("program/GWFLAY.DAT")), QByteArray(2555, '\0'));
    const auto w = window();
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("Puzzles.gw3"))));
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("GWFLAY.DAT"))));
    // Zoo was written first, yet Food is listed first, so the category list is sorted rather than
    // kept in file order.
    EXPECT_EQ(captions(w->categoryList()), (QStringList{QStringLiteral("Food"), QStringLiteral("Zoo")}));
    EXPECT_EQ(selected(w->categoryList()), QStringLiteral("Food")) << "the first of the sorted list";
    EXPECT_EQ(captions(w->puzzleList()), QStringList{QStringLiteral("Bread")});
    // The file panel shows a single leading space followed by the full path of the open
    // collection.
    EXPECT_EQ(w->filePanelText(), QLatin1Char(' ') + dataFile(QStringLiteral("Puzzles.gw3")));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainWindowTest, CommandsNeedAPuzzleAndPrintingAPrinter)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}, {"A", "two"}});
    const auto w = window();
    EXPECT_EQ(selected(w->puzzleList()), QStringLiteral("one")) << "a list with puzzles has one selected";
    // With nothing selected, every command that works on a puzzle must be disabled. NewPuzzle is
    // the counter-check that stays enabled.
    w->puzzleList()->clearSelection();
    using C = MainCommand;
    const C needPuzzle[] = {
        C::ModifyPuzzle, C::CopyPuzzle, C::DeletePuzzle, C::PlayPuzzle, C::SendPuzzle, C::PuzzleWords, C::ExportPuzzle};
    for (const C command : needPuzzle)
        EXPECT_FALSE(w->action(command)->isEnabled()) << int(command);
    EXPECT_FALSE(w->action(MainCommand::PrintPuzzle)->isEnabled());
    EXPECT_TRUE(w->action(MainCommand::NewPuzzle)->isEnabled());

    select(w->puzzleList(), QStringLiteral("two"));
    for (const C command : needPuzzle)
        EXPECT_TRUE(w->action(command)->isEnabled()) << int(command);
    EXPECT_FALSE(w->action(MainCommand::PrintPuzzle)->isEnabled()) << "no printer";
    EXPECT_FALSE(w->action(MainCommand::PrinterSetup)->isEnabled());
    // Setting the printer count and then calling updateActions makes the window recompute the
    // enabled states; only then is PrintPuzzle checked against the new count.
    w->printerCount = 1;
    w->updateActions();
    EXPECT_TRUE(w->action(MainCommand::PrintPuzzle)->isEnabled());
}

// The main window shows what the selected puzzle is: its picture and a few
// lines beside the lists, the first puzzle selected when nothing else is,
// and the puzzle selected at closing selected again at the next start.
TEST_F(MainWindowTest, ThePreviewShowsTheSelectedPuzzleAndTheNextStartSelectsItAgain)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"Zoo", "Lions"}, {"Zoo", "Tigers"}, {"Food", "Bread"}});
    {
        const auto w = window();
        // Food sorts before Zoo, so Food is the category selected at start, and Bread, its only
        // puzzle, is selected with it.
        EXPECT_EQ(selected(w->puzzleList()), QStringLiteral("Bread"));
        const PuzzlePreviewPane *preview = w->previewPane();
        EXPECT_EQ(preview->titleText(), QStringLiteral("Bread"));
        EXPECT_TRUE(preview->detailsLabel()->text().contains(QStringLiteral("Category: Food")))
            << preview->detailsLabel()->text().toStdString();
        // Records from test::puzzle were never generated, which the details line reports.
        EXPECT_TRUE(preview->detailsLabel()->text().contains(QStringLiteral("Not created yet")));

        select(w->categoryList(), QStringLiteral("Zoo"));
        EXPECT_EQ(preview->titleText(), QStringLiteral("Lions")) << "the new category's first puzzle";
        select(w->puzzleList(), QStringLiteral("Tigers"));
        EXPECT_EQ(preview->titleText(), QStringLiteral("Tigers"));
        ASSERT_TRUE(preview->puzzle());
        EXPECT_EQ(preview->puzzle()->title(), QStringLiteral("Tigers"));
        // Clearing the selection empties the preview, so puzzle() returns nothing and the title
        // falls back to its placeholder text.
        w->puzzleList()->clearSelection();
        EXPECT_FALSE(preview->puzzle());
        EXPECT_EQ(preview->titleText(), QStringLiteral("No puzzle selected"));
        // Tigers is selected again before closing, so that is the selection the close stores for
        // the next start.
        select(w->puzzleList(), QStringLiteral("Tigers"));
        // close() must accept the close here. The window is destroyed at the end of the block,
        // after it has stored its state in the shared config.
        ASSERT_TRUE(w->close());
    }
    // The second window uses the same config and is shown rather than prepared, so the selection
    // is restored by showing it.
    MainWindow again(*config);
    again.setWordListEditorRunner([](WordListEditor &) {});
    again.show();
    EXPECT_EQ(selected(again.categoryList()), QStringLiteral("Zoo"));
    EXPECT_EQ(selected(again.puzzleList()), QStringLiteral("Tigers"));
    EXPECT_EQ(again.previewPane()->titleText(), QStringLiteral("Tigers"));
    again.close();
}

TEST_F(MainWindowTest, PrintingToAPdfFileCountsAsAPrinter)
{
    // The tests run without any printer queue; the PDF output is there.
    EXPECT_GE(QPrinterDevice::outputCount(), 1);
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}});
    const auto w = window();
    // The count is taken from the device list, which includes the PDF output, instead of being set
    // by hand.
    w->printerCount = QPrinterDevice::outputCount();
    select(w->puzzleList(), QStringLiteral("one"));
    EXPECT_TRUE(w->action(MainCommand::PrintPuzzle)->isEnabled());
    EXPECT_TRUE(w->action(MainCommand::PrinterSetup)->isEnabled());
    EXPECT_TRUE(w->printButton()->isEnabled()) << "the tool bar's button follows the command";
    w->puzzleList()->clearSelection();
    EXPECT_FALSE(w->printButton()->isEnabled());
}

TEST_F(MainWindowTest, PrintCommandsOpenThePrintWindowWithTheirCaptions)
{
    // printablePuzzle makes a record that can be printed; Draft, made with test::puzzle, was never
    // generated and is used for the refusal at the end.
    ASSERT_TRUE(PuzzleCollectionFile(dataFile(QStringLiteral("Puzzles.gw3")))
                    .appendPuzzles({test::printablePuzzle(QStringLiteral("Farm"), QStringLiteral("Barnyard")),
                        puzzle(QStringLiteral("Farm"), QStringLiteral("Draft"))}));
    const auto w = window();
    w->printerCount = 1;
    select(w->puzzleList(), QStringLiteral("Barnyard"));
    // Pairs each way of printing with the caption of the print window it must open; the tool bar
    // button is held as a QAction like the two commands.
    struct Case
    {
        QAction *command;
        QString caption;
    };
    const Case cases[] = {{w->action(MainCommand::PrintPuzzle), QStringLiteral("Print puzzle")},
        {w->action(MainCommand::SendPuzzle), QStringLiteral("Send puzzle to")},
        {w->printButton(), QStringLiteral("Print")}};
    for (const Case &c : cases) {
        QString opened;
        QString title;
        // The callback is registered before each trigger so it is waiting when the modal print
        // window opens. It notes the caption and the record being printed, then rejects to close
        // the window.
        test::whenModal<PrintOptionsDialog>([&](PrintOptionsDialog &d) {
            opened = d.windowTitle();
            title = d.record().title();
            d.reject();
        });
        c.command->trigger();
        EXPECT_EQ(opened, c.caption);
        EXPECT_EQ(title, QStringLiteral("Barnyard")) << "the window prints the selected puzzle";
    }
    // None of the three opened windows raised a message.
    EXPECT_TRUE(ui.messages.empty());

    // A puzzle never created is refused before the window opens.
    select(w->puzzleList(), QStringLiteral("Draft"));
    w->action(MainCommand::PrintPuzzle)->trigger();
    // Exactly one message: the refusal. No print window opened, since no whenModal callback was
    // registered for it.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("A puzzle has never been generated for this word/clue list. Please create the puzzle first"));
}

TEST_F(MainWindowTest, RightPressOnEmptySpaceClearsTheSelection)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}});
    const auto w = window();
    // Sizing and showing the window gives the viewport a real height and the single item a real
    // rectangle, which both presses below rely on.
    w->resize(640, 480);
    w->show();
    select(w->puzzleList(), QStringLiteral("one"));
    QWidget *viewport = w->puzzleList()->viewport();
    // Five pixels above the viewport's bottom edge lies below the single item at the top, so the
    // press lands on empty space.
    const QPoint empty(10, viewport->height() - 5);
    QMouseEvent press(QEvent::MouseButtonPress, empty, viewport->mapToGlobal(empty), Qt::RightButton, Qt::RightButton,
        Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    EXPECT_TRUE(w->puzzleList()->selectedItems().isEmpty());
    EXPECT_FALSE(w->action(MainCommand::ModifyPuzzle)->isEnabled());
    // The popup still opens on empty space, with the puzzle commands disabled because the
    // selection was cleared.
    EXPECT_TRUE(w->popupMenu()->isVisible());
    w->popupMenu()->close();

    // A right press on the item itself selects it before the popup opens, so ModifyPuzzle is
    // enabled again.
    const QRect first = w->puzzleList()->visualItemRect(w->puzzleList()->topLevelItem(0));
    QMouseEvent onItem(QEvent::MouseButtonPress, first.center(), viewport->mapToGlobal(first.center()), Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &onItem);
    EXPECT_EQ(selected(w->puzzleList()), QStringLiteral("one"));
    EXPECT_TRUE(w->action(MainCommand::ModifyPuzzle)->isEnabled());
    w->popupMenu()->close();
}

TEST_F(MainWindowTest, DeleteSelectsAgainAsTheListShowedIt)
{
    collection(
        dataFile(QStringLiteral("Puzzles.gw3")), {{"X", "apple"}, {"X", "berry"}, {"X", "cherry"}, {"Y", "lonely"}});
    const auto w = window();
    select(w->puzzleList(), QStringLiteral("berry"));
    // The confirmation takes the first queued answer, so Yes must be queued before the call that
    // asks.
    ui.answers = {MessageAnswer::Yes};
    w->deletePuzzle();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Delete"));
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("Are you sure you want to delete berry?"));
    EXPECT_EQ(captions(w->puzzleList()), (QStringList{QStringLiteral("apple"), QStringLiteral("cherry")}));
    EXPECT_EQ(selected(w->puzzleList()), QStringLiteral("apple")) << "the entry above the deleted one";

    // Y holds only lonely, so deleting that puzzle also removes Y from the category list.
    select(w->categoryList(), QStringLiteral("Y"));
    select(w->puzzleList(), QStringLiteral("lonely"));
    ui.answers = {MessageAnswer::Yes};
    w->deletePuzzle();
    EXPECT_EQ(captions(w->categoryList()), QStringList{QStringLiteral("X")})
        << "the category went with its only puzzle";

    select(w->puzzleList(), QStringLiteral("cherry"));
    // No is queued for the confirmation, so cherry must survive.
    ui.answers = {MessageAnswer::No};
    w->deletePuzzle();
    // Four puzzles were written and two deleted with Yes (berry and lonely), so 2 remain after the
    // No.
    EXPECT_EQ(PuzzleCollectionFile(dataFile(QStringLiteral("Puzzles.gw3"))).count().value(), 2) << "No keeps it";
}

TEST_F(MainWindowTest, RecentFilesAndOpening)
{
    const QString a = dataFile(QStringLiteral("Puzzles.gw3"));
    const QString b = dataFile(QStringLiteral("B.gw3"));
    const QString c = dataFile(QStringLiteral("C.gw3"));
    const QString d = dataFile(QStringLiteral("D.gw3"));
    for (const QString &f : {a, b, c})
        collection(f, {{"A", "one"}});
    // The recent list has five slots; b and c start in the first two while Puzzles.gw3 (a) is
    // open.
    config->settings.misc.lastFiles = {b, c, QString(), QString(), QString()};
    const auto w = window();
    // Switching from a to c moves a to the front and drops c, which is now open. {b, c, "", "",
    // ""} becomes {a, b, "", "", ""}.
    w->switchCollection(c);
    EXPECT_EQ(config->settings.misc.lastFiles[0], a);
    EXPECT_EQ(config->settings.misc.lastFiles[1], b);
    EXPECT_TRUE(config->settings.misc.lastFiles[2].isEmpty());

    // The file dialog is answered with d. The window then asks whether to add a first puzzle, and
    // the queued No answers that question.
    ui.chosenFiles = {d};
    ui.answers = {MessageAnswer::No}; // no first puzzle now
    w->newCollection();
    // Opening d puts c, the file open before it, at the front: {a, b} becomes {c, a, b}.
    EXPECT_EQ(config->settings.misc.lastFiles[0], c);
    EXPECT_EQ(config->settings.misc.lastFiles[1], a);
    EXPECT_EQ(config->settings.misc.lastFiles[2], b);
    EXPECT_EQ(w->collectionFile(), d);
    EXPECT_TRUE(QFileInfo::exists(d));
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("New Puzzle"));
    // dialogs records the file dialog's title, which tells a create dialog from an open one.
    EXPECT_EQ(ui.dialogs.back().title, QStringLiteral("Create New Puzzle Collection"));

    ui.chosenFiles = {dataFile(QStringLiteral("notes.txt"))};
    // notes.txt was never written in this test. It is refused with the invalid-file message and d
    // stays open.
    w->openCollection();
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Gridwright Open Puzzle Collection Error"));
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("The file selected is not a valid Crossword file."));
    EXPECT_EQ(w->collectionFile(), d) << "the open file stays";

    // switchCollection on a path that does not exist gives its own caption and quotes the full
    // path.
    w->switchCollection(dataFile(QStringLiteral("gone.gw3")));
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Gridwright Error: File Does Not Exist"));
    EXPECT_EQ(ui.messages.back().text,
        QStringLiteral("The file, \"%1\", does not exist.").arg(dataFile(QStringLiteral("gone.gw3"))));
}

TEST_F(MainWindowTest, AFileNamedOnTheCommandLineOpensOrIsReported)
{
    const QString start = dataFile(QStringLiteral("Puzzles.gw3"));
    const QString other = dataFile(QStringLiteral("Other.GW3"));
    const QString notes = dataFile(QStringLiteral("notes.txt"));
    for (const QString &f : {start, other})
        collection(f, {{"A", "one"}});
    // notes.txt exists with text content, so it tests a present file that is not a collection,
    // unlike the absent gone.gw3.
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a collection");
    text.close();
    const auto w = window();
    w->switchCollection(start);

    struct Case
    {
        QString file;
        QString caption; // empty: opened without a message
        QString opened;
    };
    const QString gone = dataFile(QStringLiteral("gone.gw3"));
    // Each row's expected open file is other: the first row opens it, and each later failure must
    // leave it open.
    const Case cases[] = {
        {other, QString(), other},
        {notes, QStringLiteral("Gridwright Open Puzzle Collection Error"), other},
        {gone, QStringLiteral("Gridwright Error: File Does Not Exist"), other},
    };
    for (const Case &c : cases) {
        // Counting the messages before each call means each row checks only the message it caused,
        // if any.
        const auto before = ui.messages.size();
        w->openCollectionFile(c.file);
        if (c.caption.isEmpty()) {
            EXPECT_EQ(ui.messages.size(), before) << c.file.toStdString();
        } else {
            ASSERT_EQ(ui.messages.size(), before + 1) << c.file.toStdString();
            EXPECT_EQ(ui.messages.back().caption, c.caption);
        }
        EXPECT_EQ(w->collectionFile(), c.opened) << c.file.toStdString();
    }
    // start was open before the first row switched to other, so it heads the recent list.
    EXPECT_EQ(config->settings.misc.lastFiles[0], start) << "the file open before goes into the recent files";
}

TEST_F(MainWindowTest, CopyGivesAnUnusedTitle)
{
    // Zoo (1) is already taken, so the copy of Zoo must take the next number, Zoo (2).
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "Zoo"}, {"A", "Zoo (1)"}});
    const auto w = window();
    select(w->puzzleList(), QStringLiteral("Zoo"));
    w->copyPuzzle();
    // The copy is held by the session as a new, ungenerated record until it is saved.
    EXPECT_EQ(w->session().record().title(), QStringLiteral("Zoo (2)"));
    EXPECT_TRUE(w->session().isNewPuzzle());
    EXPECT_FALSE(w->session().record().generated());
    EXPECT_EQ(editorCaptions, QStringList{QStringLiteral("Create New Puzzle (copy of existing puzzle)")});
}

TEST_F(MainWindowTest, ANewPuzzleGoesFromItsWordsToTheChosenFitInTheCollection)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"Zoo", "Lions"}});
    // The ring from the test helpers is added to the shape library in the data folder under the
    // name Heart before the window starts.
    ShapeRecord heart = test::ring(11, 3);
    heart.setName(QStringLiteral("Heart"));
    ASSERT_TRUE(ShapeLibrary::inFolder(config->dataFolder()).add(heart));
    // This setting is changed before the window is built, so the window starts with it.
    config->settings.puzzleOptions.creationAttempts = 12;
    const auto w = window();

    PuzzleRecord chosen;
    // This runner replaces the default one and drives the editor as a user would: title, category,
    // then ten words each with a clue added by the Add button.
    w->setWordListEditorRunner([&](WordListEditor &e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Create New Puzzle"));
        e.show();
        e.titleEdit()->setText(QStringLiteral("Forest"));
        e.categoryBox()->setEditText(QStringLiteral("Nature"));
        for (const char *word : {"OAK", "ASH", "ELM", "FIR", "YEW", "PINE", "LARCH", "ALDER", "MAPLE", "ROWAN"}) {
            e.wordEdit()->setText(QString::fromLatin1(word));
            e.clueEdit()->setText(QStringLiteral("A tree"));
            e.addButton()->click();
        }
        // A fixed seed makes the fits repeatable, so slot 1 is the same fit on every run.
        e.setFitSeed(21);
        // Registered before create() because create opens the fit chooser modally. The callback
        // keeps a copy of the fit in slot 1 to compare with what gets saved. Yes is queued in case
        // saving asks about a word that was left out.
        test::whenModal<FitChooser>([&](FitChooser &c) {
            c.selectSlot(1);
            chosen = c.fits()[1].record;
            ui.answers = {MessageAnswer::Yes}; // if a word was left out
            c.savePuzzle();
        });
        EXPECT_TRUE(e.create());
    });
    // Triggering NewPuzzle runs the runner above in place of the default one.
    w->action(MainCommand::NewPuzzle)->trigger();

    const auto puzzles = PuzzleCollectionFile(dataFile(QStringLiteral("Puzzles.gw3"))).readAll();
    // Lions plus the new Forest, so two records, with Forest appended last.
    ASSERT_TRUE(puzzles && puzzles->size() == 2);
    const PuzzleRecord &saved = puzzles->back();
    EXPECT_TRUE(saved.generated());
    EXPECT_EQ(saved.title(), QStringLiteral("Forest"));
    EXPECT_GT(saved.countUsedWords(), 3);
    // Compares every cell in the range with the chosen fit. ASSERT stops at the first mismatch and
    // reports its cell number.
    for (int cell = 1; cell <= 2500; ++cell)
        ASSERT_EQ(saved.cell(cell), chosen.cell(cell)) << "the second best fit, cell " << cell;
    // After saving, the window selects the new category and the new puzzle.
    EXPECT_EQ(selected(w->categoryList()), QStringLiteral("Nature"));
    EXPECT_EQ(selected(w->puzzleList()), QStringLiteral("Forest"));
    EXPECT_FALSE(w->session().isNewPuzzle());
}

TEST_F(MainWindowTest, ModifyKeepsTheFitAndCopyStartsAnUnusedList)
{
    // Builds a generated puzzle by hand on a rectangle from the test helpers, holding one word,
    // OAK, with its letters put at cellAt (1,1), (1,2) and (1,3).
    PuzzleRecord p = puzzle(QStringLiteral("Nature"), QStringLiteral("Forest"));
    p.applyShape(test::rectangle(5, 5));
    p.setWord(1, QStringLiteral("OAK"));
    p.setClue(1, QStringLiteral("Acorn tree"));
    p.setStartCell(1, 1);
    p.setWordLength(1, 3);
    p.setAcross(1, true);
    p.setClueNumber(1, 1);
    p.setUsed(1, true);
    p.setCellAt(1, 1, 'O');
    p.setCellAt(1, 2, 'A');
    p.setCellAt(1, 3, 'K');
    p.setWordCount(1);
    p.setGenerated(true);
    const QString file = dataFile(QStringLiteral("Puzzles.gw3"));
    ASSERT_TRUE(PuzzleCollectionFile(file).appendPuzzles({p}));
    const auto w = window();
    select(w->puzzleList(), QStringLiteral("Forest"));

    // Enter on a puzzle opens it for changing.
    w->setWordListEditorRunner([&](WordListEditor &e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Modify Existing Puzzle"));
        e.show();
        // Column 2 of row 0 is edited, and the saved clue of word 1 changes, so that cell holds
        // the first word's clue.
        e.grid()->item(0, 2)->setText(QStringLiteral("Mighty tree"));
        EXPECT_TRUE(e.save());
        e.accept();
    });
    // Emitting itemActivated on the current item does what Enter does on the list.
    Q_EMIT w->puzzleList()->itemActivated(w->puzzleList()->currentItem(), 0);
    auto saved = PuzzleCollectionFile(file).read(0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->clue(1), QStringLiteral("Mighty tree"));
    EXPECT_TRUE(saved->generated()) << "changing a clue needs no new fit";
    // The stored letters survive the change, so the fit was kept and not rebuilt.
    EXPECT_EQ(saved->cellAt(1, 2), 'A');
    EXPECT_TRUE(saved->used(1));

    // The list is rebuilt after saving, so Forest is selected again before copying.
    select(w->puzzleList(), QStringLiteral("Forest"));
    w->setWordListEditorRunner([&](WordListEditor &e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Create New Puzzle (copy of existing puzzle)"));
        e.show();
        // No Forest (1) exists yet, so the copy's title takes number 1.
        EXPECT_EQ(e.titleEdit()->text(), QStringLiteral("Forest (1)"));
        EXPECT_FALSE(e.rows().at(0).used);
        EXPECT_TRUE(e.save());
        e.accept();
    });
    w->action(MainCommand::CopyPuzzle)->trigger();
    const auto all = PuzzleCollectionFile(file).readAll();
    ASSERT_TRUE(all && all->size() == 2);
    EXPECT_FALSE(all->at(1).generated());
    EXPECT_EQ(all->at(1).cellAt(1, 2), 0x20) << "the copy starts from the bare shape";
    EXPECT_TRUE(all->at(0).generated()) << "the original is untouched";
    EXPECT_EQ(selected(w->puzzleList()), QStringLiteral("Forest (1)")) << "the saved copy, not the puzzle copied";
}

TEST_F(MainWindowTest, CtrlFAddsWordsToTheSelectedPuzzleByHand)
{
    const QString file = dataFile(QStringLiteral("Puzzles.gw3"));
    // Draft in Farm is never generated. test::drawn builds a puzzle from three grid rows and two
    // words, CAT and COW; it is selected below as Drawn in category Tests.
    ASSERT_TRUE(PuzzleCollectionFile(file).appendPuzzles({puzzle(QStringLiteral("Farm"), QStringLiteral("Draft")),
        test::drawn({"CAT..", "O....", "W...."}, {{"CAT", 1, true, 1}, {"COW", 1, false, 1}})}));
    const auto w = window();
    w->show();
    // The window is made active so the Ctrl+F shortcut below reaches it.
    QApplication::setActiveWindow(w.get());
    select(w->categoryList(), QStringLiteral("Tests"));
    select(w->puzzleList(), QStringLiteral("Drawn"));

    // Registered before Ctrl+F. The callback selects a square, presses Right, selects it again and
    // types ox. The clue dialog's callback is registered inside it, before the OK click, so it
    // answers whichever step opens that dialog.
    test::whenModal<ManualWordAddition>([](ManualWordAddition &m) {
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Manual Word Addition"));
        m.selectSquare(103); // row 3, column 3
        QTest::keyClick(m.picture(), Qt::Key_Right);
        m.selectSquare(103);
        QTest::keyClicks(m.picture(), QStringLiteral("ox"));
        test::whenModal<AddClueDialog>([](AddClueDialog &d) {
            d.clueEdit()->setText(QStringLiteral("Pulls a plough"));
            d.accept();
        });
        m.okButton()->click();
    });
    QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
    // Index 1 is the Drawn puzzle, the second record in the file.
    const auto saved = PuzzleCollectionFile(file).read(1);
    ASSERT_TRUE(saved);
    // The typed ox was stored as word 2 in the form Ox.
    EXPECT_EQ(saved->word(2), QStringLiteral("Ox"));
    EXPECT_EQ(PuzzleCollectionFile(file).readAll()->size(), 2u) << "saved over the puzzle, not appended";
    EXPECT_EQ(selected(w->puzzleList()), QStringLiteral("Drawn")) << "the list is rebuilt and the puzzle selected";
    EXPECT_TRUE(ui.messages.empty());

    // A puzzle never created has no grid to add words to.
    select(w->categoryList(), QStringLiteral("Farm"));
    select(w->puzzleList(), QStringLiteral("Draft"));
    w->action(MainCommand::PuzzleWords)->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("A puzzle has never been generated for this word/clue list. Please create the puzzle first"));
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Warning")) << "as when printing it is refused";
}

// The count panel counts the puzzles in the selected category.
TEST_F(MainWindowTest, PuzzleCountPanel)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}, {"B", "two"}, {"B", "three"}});
    const auto w = window();
    // Category A is selected first and holds one puzzle, so the noun is singular.
    EXPECT_EQ(w->countPanelText(), QStringLiteral(" 1 Puzzle"));
    select(w->categoryList(), QStringLiteral("B"));
    EXPECT_EQ(w->countPanelText(), QStringLiteral(" 2 Puzzles"));
    // The file is emptied underneath the window; reloading the session's index must update the
    // panel, which uses the plural for zero.
    PuzzleCollectionFile(dataFile(QStringLiteral("Puzzles.gw3"))).createEmpty();
    w->session().reloadIndex();
    EXPECT_EQ(w->countPanelText(), QStringLiteral(" 0 Puzzles"));
}

TEST_F(MainWindowTest, RestoreDefaultsToolResetsAndTheWindowReloads)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}});
    const auto w = window();
    // The listener is built with an empty lock name, and its reload requests are connected to the
    // window's reloadSettings.
    InstanceListener listener{QString()}; // no instance lock
    ASSERT_TRUE(listener.isListening());
    QObject::connect(&listener, &InstanceListener::reloadRequested, w.get(), &MainWindow::reloadSettings);
    // A preference and a recent file are changed and saved, so the tool has something to reset and
    // something it must keep.
    config->settings.puzzleOptions.acrossLabel = QStringLiteral("Horizontal");
    const QString recent = dataFile(QStringLiteral("Recent.gw3"));
    config->settings.misc.lastFiles[0] = recent;
    config->saveAll();
    const int uses = config->settings.program.uses;
    const QString version = config->settings.program.version;
    ASSERT_GE(uses, 1);
    QProcess tool;
    // The defaults tool gets this process's id as its argument. GW_DEFAULTS_PATH comes from the
    // build.
    tool.start(QStringLiteral(GW_DEFAULTS_PATH), {QString::number(QCoreApplication::applicationPid())});
    ASSERT_TRUE(tool.waitForStarted(10000));
    QElapsedTimer timer;
    timer.start();
    // Waits up to 15 seconds, processing events, until the reload has put the label back. The
    // reload request reaches the window through the listener on this thread, so events must be
    // processed while waiting.
    while (config->settings.puzzleOptions.acrossLabel != QLatin1String("Across") && timer.elapsed() < 15000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    tool.waitForFinished(5000);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(config->settings.puzzleOptions.acrossLabel, QStringLiteral("Across")) << "reset and read again";
    // The start counter, the version and the recent files come through the reset unchanged.
    EXPECT_EQ(config->settings.program.uses, uses) << "the start counter is no preference";
    EXPECT_EQ(config->settings.program.version, version);
    EXPECT_EQ(config->settings.misc.lastFiles[0], recent);
    EXPECT_EQ(w->collectionFile(), dataFile(QStringLiteral("Puzzles.gw3")));
    EXPECT_EQ(captions(w->puzzleList()), QStringList{QStringLiteral("one")});
}

// Answers a message box the way a person does: the box's own event loop runs
// (as QMessageBox::exec runs one) until it is closed, here once every
// socket the program had open has been deleted.
class MessageBoxOutlivingSockets : public test::ScriptedUiServices
{
public:
    explicit MessageBoxOutlivingSockets(QObject &socketOwner)
        : m_owner(socketOwner)
    {
    }

    // Keeps a QPointer to each socket the owner has now; a QPointer turns null once its object is
    // deleted. It then runs its own loop, polling every 10 ms, until every pointer is null or 5
    // seconds have passed, and only then records the message through the base class.
    MessageAnswer message(QWidget *parent, const MessageRequest &request) override
    {
        std::vector<QPointer<QLocalSocket>> sockets;
        for (QLocalSocket *socket : m_owner.findChildren<QLocalSocket *>())
            sockets.emplace_back(socket);
        QEventLoop loop;
        QElapsedTimer open;
        open.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            const bool gone = std::all_of(sockets.begin(), sockets.end(), [](const auto &s) { return s.isNull(); });
            if (gone || open.elapsed() > 5000)
                loop.quit();
        });
        poll.start(10);
        loop.exec();
        // The flag is combined with AND, so a single message shown while any socket survived keeps
        // it false.
        socketsGoneWhileOpen = socketsGoneWhileOpen
            && std::all_of(sockets.begin(), sockets.end(), [](const auto &s) { return s.isNull(); });
        return ScriptedUiServices::message(parent, request);
    }

    // Starts true; it turns false for good after any message that closes with a socket still
    // alive.
    bool socketsGoneWhileOpen = true;

private:
    QObject &m_owner;
};

TEST_F(MainWindowTest, AFileHandedOverIsReportedAfterTheMessageIsOffTheSocket)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}});
    const QString notACollection = sandbox.path(QStringLiteral("notes.txt"));
    test::writeFile(notACollection, "not a collection");
    const struct
    {
        QString file;
        QString caption;
    } cases[] = {
        {sandbox.path(QStringLiteral("missing.gw3")), QStringLiteral("Gridwright Error: File Does Not Exist")},
        {notACollection, QStringLiteral("Gridwright Open Puzzle Collection Error")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // Each row gets a fresh window and listener, so one failed row cannot leave state behind
        // for the next.
        const auto w = window();
        InstanceListener listener{QString()};
        ASSERT_TRUE(listener.isListening());
        // A file handed over through the listener goes to the same openCollectionFile used for the
        // command line.
        QObject::connect(&listener, &InstanceListener::openRequested, w.get(), &MainWindow::openCollectionFile);
        // Messages for this test are read from box, not from the fixture's ui.
        MessageBoxOutlivingSockets box(listener);
        {
            // A second start hands the file over and goes.
            QLocalSocket second;
            second.connectToServer(InstanceListener::serverName());
            ASSERT_TRUE(second.waitForConnected(5000));
            second.write(InstanceMessage::open(c.file).encode());
            ASSERT_TRUE(second.waitForBytesWritten(5000));
            second.disconnectFromServer();
        }
        QElapsedTimer timer;
        timer.start();
        // Waits up to 10 seconds for the one message the hand-over must cause.
        while (box.messages.empty() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(box.messages.size(), 1u);
        EXPECT_EQ(box.messages[0].caption, c.caption);
        // The listener's sockets had all been deleted before the message returned.
        EXPECT_TRUE(box.socketsGoneWhileOpen);
        // The open collection stays open.
        EXPECT_EQ(w->filePanelText(), QLatin1Char(' ') + dataFile(QStringLiteral("Puzzles.gw3")));
    }
}

TEST_F(MainWindowTest, ClosingSavesPositionToolbarsAndSettings)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}});
    {
        const auto w = window();
        w->show();
        w->close();
    }
    // iniValue returns <missing> for an absent key, so the two EXPECT_NE checks only test that the
    // closing wrote those keys.
    const QString user = sandbox.userLayer();
    EXPECT_NE(
        test::ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Windows"), QStringLiteral("gridwright_MainWin")),
        QStringLiteral("<missing>"));
    EXPECT_NE(test::ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Toolbars6\\Main"), QStringLiteral("State")),
        QStringLiteral("<missing>"));
    // One start in a fresh sandbox leaves the Uses counter at 1.
    EXPECT_EQ(
        test::ConfigSandbox::iniValue(user, QStringLiteral("Gridwright"), QStringLiteral("Uses")), QStringLiteral("1"));
}

TEST_F(MainWindowTest, AppearanceFontsReachTheLists)
{
    // The font fields are family, size, colour and style; style 1 gives bold here, and the label
    // font test shows style 0 giving regular.
    config->settings.appearance.editFont = {QStringLiteral("Liberation Serif"), 13, ColorWindowText, 1};
    const auto w = window();
    EXPECT_EQ(w->puzzleList()->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(w->puzzleList()->font().pointSize(), 13);
    EXPECT_TRUE(w->puzzleList()->font().bold());
}

TEST_F(MainWindowTest, HelpPagesAndTheQuickStartEntry)
{
    const QString program = sandbox.path(QStringLiteral("program"));
    QDir().mkpath(program + QStringLiteral("/help"));
    test::writeFile(program + QStringLiteral("/help/Contents.htm"), "<html></html>");
    // contents and an empty name both map to Contents.htm, while a name that already has an
    // extension is used as given.
    EXPECT_EQ(HelpPages::pagePath(program, QStringLiteral("contents")), program + QStringLiteral("/help/Contents.htm"));
    EXPECT_EQ(HelpPages::pagePath(program, QString()), program + QStringLiteral("/help/Contents.htm"));
    EXPECT_EQ(HelpPages::pagePath(program, QStringLiteral("page.htm")), program + QStringLiteral("/help/page.htm"));
    {
        const auto w = window();
        // No quick start file exists yet, so its entry is hidden.
        EXPECT_FALSE(w->action(MainCommand::QuickStart)->isVisible());
    }
    // Once the file exists, a window built afterwards reports the quick start as available.
    test::writeFile(program + QStringLiteral("/gwkQuickStart.html"), "<html></html>");
    const auto w = window();
    EXPECT_TRUE(w->quickStartAvailable());
}

TEST_F(MainWindowTest, MissingDefaultsToolAndHelp)
{
    const auto w = window();
    // The sandbox holds neither the defaults tool nor any help pages, so both commands end in
    // their error messages.
    w->restoreDefaults();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Gridwright Restore Defaults Error"));
    EXPECT_TRUE(ui.messages.back().text.endsWith(
        QStringLiteral(",\" does not exist.\r\nPlease reinstall the program in order to recreate this file.")));
    w->action(MainCommand::Help)->trigger();
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Help Error"));
}

TEST_F(MainWindowTest, HelpMenuOpensTheContentsAndF1TheKeywordOfItsWindow)
{
    const QString help = sandbox.path(QStringLiteral("program/help/"));
    QDir().mkpath(help);
    for (const char *page : {"Contents.htm", "main_window.htm", "word_list.htm"})
        test::writeFile(help + QLatin1String(page), "<html></html>");
    const auto w = window();
    w->action(MainCommand::Help)->trigger();
    ASSERT_EQ(ui.openedUrls.size(), 1u);
    EXPECT_EQ(ui.openedUrls.back(), QUrl::fromLocalFile(help + QStringLiteral("Contents.htm")));

    // The F1 press is sent straight to the widget, so the window that owns the target decides
    // which help page opens.
    const auto pressF1 = [](QWidget *target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    // F1 in the main window's list opens main_window.htm, not the contents page.
    pressF1(w->puzzleList());
    ASSERT_EQ(ui.openedUrls.size(), 2u);
    EXPECT_EQ(ui.openedUrls.back(), QUrl::fromLocalFile(help + QStringLiteral("main_window.htm")));

    QDialog editor(w.get());
    // The keyword is set on the dialog, and F1 pressed in a child field finds it, so the field's
    // window supplies the keyword.
    editor.setProperty("helpKeyword", QStringLiteral("word_list"));
    auto *field = new QLineEdit(&editor);
    pressF1(field);
    ASSERT_EQ(ui.openedUrls.size(), 3u);
    EXPECT_EQ(ui.openedUrls.back(), QUrl::fromLocalFile(help + QStringLiteral("word_list.htm")));
    EXPECT_TRUE(ui.messages.empty());
}

// While the program runs, Alt with a letter types into no field of any of
// its windows; the letter alone still types.
TEST_F(MainWindowTest, AltWithALetterTypesIntoNoWindowOfTheProgram)
{
    // The dialog is not the main window and is made before it, so the check covers any window of
    // the program.
    QDialog other;
    auto *field = new QLineEdit(QStringLiteral("Woods"), &other);
    auto *choice = new QComboBox(&other);
    choice->addItems({QStringLiteral("Ash"), QStringLiteral("Beech")});
    other.show();
    const auto press = [&] {
        for (QWidget *target : std::initializer_list<QWidget *>{field, choice}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_B, Qt::AltModifier);
        }
    };
    // Alt presses go nowhere once the window exists: the field keeps its text and the combo does
    // not jump to Beech.
    const auto w = window();
    press();
    EXPECT_EQ(field->text(), QStringLiteral("Woods"));
    EXPECT_EQ(choice->currentIndex(), 0) << "no search for B";
    // A plain letter still types into the field, giving Woodsy.
    QTest::keyClick(field, Qt::Key_Y);
    EXPECT_EQ(field->text(), QStringLiteral("Woodsy"));
}

// Quitting asks each open window about its unsaved changes, the one on top
// first; Cancel there keeps the program running.
TEST_F(MainWindowTest, ExitGoesThroughTheOpenWindowsQuestions)
{
    const auto w = window();
    w->show();
    bool editorClosed = false;
    // The runner opens the editor with exec. The whenModal callback registered before it runs
    // while the editor is open and triggers Exit twice from inside it.
    w->setWordListEditorRunner([&](WordListEditor &editor) {
        test::whenModal<WordListEditor>([&](WordListEditor &e) {
            e.titleEdit()->setText(QStringLiteral("Unsaved"));
            ASSERT_TRUE(e.isModified());

            // Counting the messages first makes each Exit's question checkable on its own.
            const std::size_t asked = ui.messages.size();
            ui.answers = {MessageAnswer::Cancel};
            w->action(MainCommand::Exit)->trigger();
            ASSERT_EQ(ui.messages.size(), asked + 1);
            EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Confirm Close"));
            EXPECT_TRUE(e.isVisible());
            EXPECT_TRUE(w->isVisible()) << "Cancel keeps the program running";

            // No discards the unsaved change, so both the editor and the main window close.
            ui.answers = {MessageAnswer::No};
            w->action(MainCommand::Exit)->trigger();
            EXPECT_EQ(ui.messages.size(), asked + 2);
            EXPECT_FALSE(e.isVisible());
            EXPECT_FALSE(w->isVisible());
        });
        editor.exec();
        editorClosed = true;
    });
    w->action(MainCommand::NewPuzzle)->trigger();
    // Proves exec returned once the No had closed the editor.
    EXPECT_TRUE(editorClosed);
}

// The diagnostics are on the Help menu as well as on their key chord, and
// show no error for a crash report folder that was made as asked.
TEST_F(MainWindowTest, ProgramInformationIsOnTheHelpMenuAndShowsNoFalseError)
{
    const auto w = window();
    QMenu *help = nullptr;
    // The Help menu is found by its menu-bar text, ampersand included.
    for (QAction *menu : w->menuBar()->actions()) {
        if (menu->text() == QStringLiteral("&Help"))
            help = menu->menu();
    }
    ASSERT_TRUE(help);
    QAction *information = w->action(MainCommand::ProgramInformation);
    EXPECT_TRUE(help->actions().contains(information));
    EXPECT_EQ(information->text(), QStringLiteral("Program &Information..."));
    EXPECT_EQ(information->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Shift+Meta+3")));

    // Every change of the file paths names the folder again.
    ErrorLog log(StartupFacts{}, QStringLiteral("gridwright"), sandbox.path(QStringLiteral("tmp")));
    for (int i = 0; i < 3; ++i)
        log.setFolder(sandbox.path(QStringLiteral("Crashes")));
    // Without this the window has no error log to show.
    w->setErrorLog(&log);
    information->trigger();
    // openWindow returns the window the trigger opened; the test deletes it itself at the end.
    ProgramInformationWindow *shown = ProgramInformationWindow::openWindow();
    ASSERT_TRUE(shown);
    shown->showVariables(0);
    // The variables text ends with GlobExtraError followed by nothing.
    EXPECT_TRUE(shown->variablesText().endsWith(QStringLiteral("GlobExtraError: ")))
        << qPrintable(shown->variablesText());
    delete shown;
}

TEST_F(MainWindowTest, ImportedConfigurationNamingAnotherFileShowsThatFile)
{
    const QString a = dataFile(QStringLiteral("Puzzles.gw3"));
    const QString b = dataFile(QStringLiteral("Other.gw3"));
    collection(a, {{"A", "one"}});
    collection(b, {{"B", "two"}});
    const QString exported = sandbox.path(QStringLiteral("settings.wcfg"));
    // The export names b; then a is set and saved, so the window starts on a and only the import
    // can move it to b.
    config->settings.filePaths.lastGroup = b;
    ASSERT_FALSE(config->exportConfiguration(exported));
    config->settings.filePaths.lastGroup = a;
    config->saveAll();

    const auto w = window();
    EXPECT_EQ(w->filePanelText(), QLatin1Char(' ') + a);
    ui.chosenFiles = {exported};
    // The file dialog is answered with the exported file, and importing it switches the open
    // collection to b.
    w->importConfiguration();
    EXPECT_EQ(w->collectionFile(), b);
    EXPECT_EQ(w->filePanelText(), QLatin1Char(' ') + b) << "the status bar names the file now open";
    EXPECT_EQ(captions(w->categoryList()), QStringList{QStringLiteral("B")});
}

TEST_F(MainWindowTest, AConfigurationTooLargeOrNoFileIsRefusedWithItsName)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}});
    const QString huge = sandbox.path(QStringLiteral("huge.wcfg"));
    // 70 << 20 is 73,400,320 bytes, the size the message quotes, and above the stated 4 MB limit.
    test::makeSparseFile(huge, qint64(70) << 20);
    const QString pipe = sandbox.path(QStringLiteral("pipe.wcfg"));
    // A named pipe with no writer: opening it for reading could wait for a writer, so readerWaited
    // records whether the import did that.
    test::PipeWithoutWriter writerless(pipe);
    const auto w = window();
    // Each import takes the next chosen file: huge first, then pipe.
    ui.chosenFiles = {huge, pipe};
    w->importConfiguration();
    w->importConfiguration();
    ASSERT_EQ(ui.messages.size(), 2u);
    const QString intro = QStringLiteral("Could not import the program configuration due to the following error:\r\n");
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright"));
    EXPECT_EQ(ui.messages[0].text,
        intro
            + QStringLiteral("\"%1\" is too large for a configuration file: it holds 73,400,320 bytes, and a "
                             "configuration file may hold at most 4 MB.\r\n\r\nFilename: %1")
                  .arg(huge));
    EXPECT_EQ(
        ui.messages[1].text, intro + QStringLiteral("\"%1\" is not a regular file.\r\n\r\nFilename: %1").arg(pipe));
    // The import refused the pipe as not a regular file without waiting to read it.
    EXPECT_FALSE(writerless.readerWaited());
}

TEST_F(MainWindowTest, LabelFontTurnedBackToRegularIsRegularAgain)
{
    config->settings.appearance.labelFont = {QStringLiteral("Liberation Sans"), 11, ColorWindowText, 1};
    const auto w = window();
    // The labels are collected once, so the same label objects are checked before and after the
    // reload.
    const auto labels = w->findChildren<QLabel *>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_TRUE(labels.first()->font().bold());
    // Turning the style back to 0 and saving is what reloadSettings must pick up.
    config->settings.appearance.labelFont.style = 0;
    config->saveAll();
    w->reloadSettings();
    EXPECT_FALSE(labels.first()->font().bold());
}

TEST_F(MainWindowTest, OpeningTheOpenFileAgainKeepsItOutOfTheReopenList)
{
    const QString a = dataFile(QStringLiteral("Puzzles.gw3"));
    const QString b = dataFile(QStringLiteral("B.gw3"));
    for (const QString &f : {a, b})
        collection(f, {{"A", "one"}});
    // b is the only recent file while a is open.
    config->settings.misc.lastFiles = {b, QString(), QString(), QString(), QString()};
    const auto w = window();
    ui.chosenFiles = {a};
    // Choosing a, which is already open, leaves the recent list unchanged, so a never enters it.
    w->openCollection();
    EXPECT_EQ(w->collectionFile(), a);
    EXPECT_EQ(config->settings.misc.lastFiles[0], b);
    EXPECT_TRUE(config->settings.misc.lastFiles[1].isEmpty());
    EXPECT_EQ(captions(w->categoryList()), QStringList{QStringLiteral("A")});
}

TEST_F(MainWindowTest, CopyOfALongTitleIsUniqueInTheTitleField)
{
    // A 35-character title, and a first copy of its leading 31 characters plus " (1)", which is
    // also 35 characters.
    const QByteArray title(35, 'T');
    const QByteArray first = title.left(31) + " (1)";
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", title.constData()}, {"A", first.constData()}});
    const auto w = window();
    select(w->puzzleList(), QString::fromLatin1(title));
    w->copyPuzzle();
    // The copy keeps 31 characters and adds " (2)", so it stays within 35 characters and does not
    // clash with the (1) copy.
    EXPECT_EQ(w->session().record().title(), QString::fromLatin1(title.left(31) + " (2)"));
}

TEST_F(MainWindowTest, PrinterSetupOpensThePageSetupOnTheSharedPrinter)
{
    collection(dataFile(QStringLiteral("Puzzles.gw3")), {{"A", "one"}});
    const auto w = window();
    w->printerCount = 1;
    select(w->puzzleList(), QStringLiteral("one"));
    // The scripted page setup turns the printer to landscape and returns true, as an accepted
    // dialog would.
    ui.pageSetup = [](QPrinter &printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    ASSERT_TRUE(w->action(MainCommand::PrinterSetup)->isEnabled());
    w->action(MainCommand::PrinterSetup)->trigger();
    EXPECT_EQ(ui.pageSetupCount, 1);
    // The orientation shows on the window's own printer, so the page setup was run on that printer
    // and not on a copy.
    EXPECT_EQ(w->printer().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(MainWindowTest, PortableModeUsesThePortableTemporaryFolder)
{
    // After the location change a new manager loads the settings, and isPortable confirms they are
    // portable.
    sandbox.setLocation(QStringLiteral("2"));
    auto portable = sandbox.manager();
    portable->loadAll();
    ASSERT_TRUE(portable->isPortable());
    MainWindow w(*portable);
    // In portable mode the run's temporary folder lies under the program's Data/Temp folder, by
    // way of runTempFolder.
    const QString expected = ProgramData::runTempFolder(sandbox.path(QStringLiteral("program/Data/Temp")));
    EXPECT_EQ(w.tempFolder(), expected);
    w.show();
    EXPECT_TRUE(QFileInfo(expected).isDir()) << "made at show time";
    EXPECT_TRUE(ui.messages.empty());
    w.close();
}

// Starting leaves the play files of the user's programs that still run: a
// second window shown keeps the first one's play file.
TEST_F(MainWindowTest, StartingKeepsThePlayFilesOfProgramsStillRunning)
{
    const auto first = window();
    first->show();
    EXPECT_TRUE(ui.messages.empty());
    // A play file in the first window's temporary folder, written while that window is still open.
    const QString playFile = first->tempFolder() + QStringLiteral("(A) one.gw3");
    QDir().mkpath(first->tempFolder());
    test::writeFile(playFile, "being played");
    // A second window on the same config starts while the first still runs, and must leave the
    // play file alone.
    const auto second = window();
    second->show();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(test::readFile(playFile), QByteArray("being played"));
    second->close();
    first->close();
}

TEST_F(MainWindowTest, TemporaryFolderThatCannotBeMadeIsReportedWithTheSystemsReason)
{
    ConfigEnvironment env = sandbox.environment();
    // A name of 300 characters is too long for the file system, so creating the folder fails.
    env.folders.temp = sandbox.path(QString(300, QLatin1Char('x')));
    AppSettings settings(env, QStringLiteral("0409"));
    settings.loadAll();
    MainWindow w(settings);
    w.show();
    ASSERT_FALSE(ui.messages.empty());
    // The message quotes the folder and the system's own reason for the failure.
    EXPECT_EQ(ui.messages.front().text,
        QStringLiteral("Could not create the temporary folder:\r\n    %1\r\n\r\nError Message: \r\nFile name too long")
            .arg(w.tempFolder()));
    EXPECT_EQ(ui.messages.front().icon, MessageIcon::Error);
    w.close();
}

// Restore Program Defaults asks first; only Yes starts the tool (here one
// that cannot start, which is reported).
TEST_F(MainWindowTest, RestoreDefaultsAsksBeforeStartingTheTool)
{
    // The tool's path holds a text file, so starting it must fail.
    test::writeFile(sandbox.path(QStringLiteral("program/gridwright-defaults")), "not a program");
    const auto w = window();
    EXPECT_EQ(w->action(MainCommand::RestoreDefaults)->text(), QStringLiteral("&Restore Program Defaults..."));
    // With no answers queued, the question is answered No and nothing starts, so there is one
    // message.
    w->action(MainCommand::RestoreDefaults)->trigger(); // answered No
    ASSERT_EQ(ui.messages.size(), 1u) << "nothing started";
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Restore Program Defaults"));
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("Put every preference back to its default value?\r\n\r\nThe recent files, the puzzle files, "
                       "the shapes and the page layouts are kept."));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);

    ui.answers = {MessageAnswer::Yes};
    w->restoreDefaults();
    // Three messages in all: the first question, the second question answered Yes, then the start
    // error.
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[1].caption, QStringLiteral("Restore Program Defaults"));
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Gridwright Restore Defaults Error"));
    EXPECT_TRUE(
        ui.messages.back().text.startsWith(QStringLiteral("Could not start the file, \"%1,\" due to the "
                                                          "following error:\r\n")
                                               .arg(sandbox.path(QStringLiteral("program/gridwright-defaults")))))
        << ui.messages.back().text.toStdString();
}

} // namespace
} // namespace gw
