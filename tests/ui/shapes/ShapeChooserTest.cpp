/*
 * Exercises the shape chooser window in its two modes: Library, which is for browsing and managing
 * shapes, and Select, which picks a shape for the session. Each test builds a sandboxed settings
 * manager and a puzzle session, fills the on-disk shape library through ShapeLibrary, and opens a
 * ShapeChooser on that session. It then drives the chooser through its list, its keys and mouse,
 * its public commands and a replaceable editor runner. The scripted UI services record every
 * message and file dialog, and answer them from queues the test fills beforehand. Results are
 * checked in the list texts, the session's shape buffer, the saved settings and the library file
 * on disk.
 */
#include "ui/shapes/ShapeChooser.h"

#include "ui/app/MainWindow.h"
#include "ui/common/HelpPages.h"

#include "core/collection/PuzzleSession.h"
#include "ui/shapes/ShapeViews.h"

#include "support/ConfigSandbox.h"
#include "support/ScriptedUiServices.h"
#include "support/TestShapes.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace gw {
namespace {

// The chooser lists each shape as "WIDTHxHEIGHT name", so the tests pick sizes to control both
// sort order and which names clash.
ShapeRecord named(const QString &name, int width, int height)
{
    ShapeRecord shape = test::rectangle(width, height);
    shape.setName(name);
    return shape;
}

class ShapeChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts from a fresh sandboxed configuration, and the data folder must exist
        // before the library file can be written into it.
        config = sandbox.manager();
        config->loadAll();
        QDir().mkpath(config->dataFolder());
        session = std::make_unique<PuzzleSession>(*config);
    }

    // Builds a library view over the sandbox data folder, which the tests use to inspect what the
    // chooser wrote to disk.
    ShapeLibrary library() const { return ShapeLibrary::inFolder(config->dataFolder()); }
    void add(std::initializer_list<ShapeRecord> shapes)
    {
        for (const ShapeRecord &s : shapes)
            ASSERT_TRUE(library().add(s));
    }
    std::unique_ptr<ShapeChooser> open(ShapeChooser::Mode mode)
    {
        auto chooser = std::make_unique<ShapeChooser>(*session, mode);
        // The chooser is shown so that isVisible checks on its buttons and menu mean something,
        // because children of a hidden window never report visible.
        chooser->show();
        return chooser;
    }
    static QStringList texts(const ShapeChooser &chooser)
    {
        QStringList out;
        for (int i = 0; i < chooser.shapeList()->count(); ++i)
            out << chooser.shapeList()->item(i)->text();
        return out;
    }
    static QString current(const ShapeChooser &chooser)
    {
        const QListWidgetItem *item = chooser.shapeList()->currentItem();
        // A row counts only when it is both current and selected, so a current row that is left
        // unselected reads as an empty string.
        return item && item->isSelected() ? item->text() : QString();
    }
    static void press(QWidget *widget, int key)
    {
        // The key goes straight to the widget through sendEvent, so no keyboard focus is needed.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    test::ConfigSandbox sandbox;
    // Collects the messages and file dialog requests the chooser raises, and hands back the
    // answers and file names the test has queued.
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
};

TEST_F(ShapeChooserTest, LibraryModeListsSortedAndLoadsTheFirstShape)
{
    // The records are stored in the order Star, apple, Box. The list sorts by size and then by
    // name without regard to case, so apple (record 1) comes first even though Box starts with a
    // capital.
    add({named(QStringLiteral("Star"), 15, 15), named(QStringLiteral("apple"), 10, 12),
        named(QStringLiteral("Box"), 10, 12)});
    const auto chooser = open(ShapeChooser::Mode::Library);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Shapes"));
    EXPECT_FALSE(chooser->selectButton()->isVisible());
    EXPECT_EQ(texts(*chooser), QStringList({"10x12 apple", "10x12 Box", "15x15 Star"}));
    EXPECT_EQ(current(*chooser), QStringLiteral("10x12 apple"));
    EXPECT_EQ(session->shapeBuffer().name(), QStringLiteral("apple"));
    EXPECT_TRUE(chooser->preview()->hasShape());
    // The preview keeps the smaller of the two quotients, so the whole 10x12 shape fits in both
    // directions.
    EXPECT_EQ(chooser->preview()->cellSize(), 24) << "245 div 10 = 24, 309 div 12 = 25";
    EXPECT_TRUE(chooser->modifyAction()->isEnabled());

    // Row 2 is Star, which is record 0, so list rows and record numbers differ here.
    chooser->shapeList()->setCurrentRow(2);
    EXPECT_EQ(session->shapeBuffer().name(), QStringLiteral("Star")) << "browsing loads the shape";
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ShapeChooserTest, SelectModeStartsOnTheShapeEqualToTheBufferWhateverItsName)
{
    ShapeRecord holed = named(QStringLiteral("Holed"), 10, 10);
    // Clearing one square makes Holed differ from "A full one", which has the same 10x10 size.
    holed.setSquare(4, 4, false);
    add({named(QStringLiteral("A full one"), 10, 10), holed, named(QStringLiteral("Wide"), 20, 10)});
    ShapeRecord buffer = holed;
    // The buffer carries a different name, so the starting row can only be found by matching size
    // and squares.
    buffer.setName(QStringLiteral("<Current Puzzle>"));
    session->setShapeBuffer(buffer);

    const auto chooser = open(ShapeChooser::Mode::Select);
    EXPECT_TRUE(chooser->selectButton()->isVisible());
    EXPECT_TRUE(chooser->selectButton()->isDefault());
    EXPECT_EQ(current(*chooser), QStringLiteral("10x10 Holed"));

    chooser->shapeList()->setCurrentRow(2);
    chooser->selectShape();
    EXPECT_TRUE(chooser->shapeSelected());
    EXPECT_EQ(session->shapeBuffer().name(), QStringLiteral("Wide"));
    EXPECT_EQ(config->settings.createOptions.lastShape, 2);
    // A second manager reading the same sandbox proves the value reached disk and not just the
    // in-memory settings.
    auto reread = sandbox.manager();
    reread->loadAll();
    EXPECT_EQ(reread->settings.createOptions.lastShape, 2) << "\"Last Shape\" is saved";
}

TEST_F(ShapeChooserTest, ClosingASelectChooserKeepsTheShapeItWasGiven)
{
    add({named(QStringLiteral("A"), 10, 10), named(QStringLiteral("B"), 12, 12)});
    const ShapeRecord given = named(QStringLiteral("Mine"), 7, 7);
    session->setShapeBuffer(given);
    const auto chooser = open(ShapeChooser::Mode::Select);
    // The given 7x7 shape equals no library shape, so the chooser starts on row 0.
    EXPECT_EQ(current(*chooser), QStringLiteral("10x10 A")) << "no equal shape: the first";
    chooser->shapeList()->setCurrentRow(1);
    EXPECT_EQ(session->shapeBuffer().name(), QStringLiteral("B"));
    // Browsing replaced the buffer with B, so rejecting has to restore the shape the chooser was
    // given.
    chooser->reject();
    EXPECT_FALSE(chooser->shapeSelected());
    EXPECT_EQ(session->shapeBuffer(), given);
}

TEST_F(ShapeChooserTest, AnEmptyLibraryWarnsAndRefusesSelectAndExport)
{
    const auto chooser = open(ShapeChooser::Mode::Select);
    // No shapes were added, so opening the chooser raises the warning by itself.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("No saved shape information could be found."));
    EXPECT_FALSE(chooser->preview()->hasShape());
    EXPECT_FALSE(chooser->modifyAction()->isEnabled());
    chooser->selectShape();
    chooser->exportShape();
    // Select and export each add exactly one error, and export never opens a file dialog because
    // there is nothing to write.
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("No shape has been selected."));
    EXPECT_EQ(ui.messages[1].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.messages[2].text, QStringLiteral("No shape selected."));
    EXPECT_FALSE(chooser->shapeSelected());
    EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(ShapeChooserTest, DeletingTheLastShapeShortensTheFileAndSelectsTheNewLast)
{
    add({named(QStringLiteral("A"), 10, 10), named(QStringLiteral("B"), 10, 10), named(QStringLiteral("C"), 10, 10)});
    const auto chooser = open(ShapeChooser::Mode::Library);
    chooser->shapeList()->setCurrentRow(2);

    // Answers are taken from the queue in order; answering No leaves all three entries in place.
    ui.answers = {MessageAnswer::No};
    chooser->deleteShape();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Delete?"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Are you sure you want to delete \"10x10 C\"?"));
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(texts(*chooser).size(), 3);

    ui.answers = {MessageAnswer::Yes};
    chooser->deleteShape();
    // Deleting the final record cuts the file short, so it holds exactly two records' worth of
    // bytes.
    EXPECT_EQ(QFileInfo(library().path()).size(), 2 * 2555);
    EXPECT_EQ(texts(*chooser), QStringList({"10x10 A", "10x10 B"}));
    EXPECT_EQ(current(*chooser), QStringLiteral("10x10 B"));
    EXPECT_EQ(session->shapeBuffer().name(), QStringLiteral("B"));

    // The Delete key on the list, down to an empty list.
    ui.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    // Each press asks once and uses one queued Yes. After B is deleted, A becomes selected, so the
    // second press deletes A.
    press(chooser->shapeList(), Qt::Key_Delete);
    press(chooser->shapeList(), Qt::Key_Delete);
    EXPECT_TRUE(texts(*chooser).isEmpty());
    // The emptied library file stays in place with length zero.
    EXPECT_EQ(QFileInfo(library().path()).size(), 0);
    EXPECT_FALSE(chooser->preview()->hasShape());
    EXPECT_FALSE(chooser->deleteAction()->isEnabled());
    press(chooser->shapeList(), Qt::Key_Delete);
    // One No, one Yes and two key-press Yeses make four messages; the third press finds no entry
    // and asks nothing.
    EXPECT_EQ(ui.messages.size(), 4u) << "nothing left to ask about";
}

TEST_F(ShapeChooserTest, DeletingFromTheMiddleKeepsTheListPosition)
{
    add({named(QStringLiteral("A"), 10, 10), named(QStringLiteral("B"), 10, 10), named(QStringLiteral("C"), 10, 10)});
    const auto chooser = open(ShapeChooser::Mode::Library);
    chooser->shapeList()->setCurrentRow(1);
    ui.answers = {MessageAnswer::Yes};
    // Deleting record 1 (B) moves C from record 2 to record 1, and the list stays on row 1, which
    // now shows C.
    chooser->deleteShape();
    EXPECT_EQ(current(*chooser), QStringLiteral("10x10 C"));
    EXPECT_EQ(chooser->currentRecord(), 1) << "later records moved down";
}

TEST_F(ShapeChooserTest, CopyNamesTheCopyPastTheTakenNumbersAndSelectsIt)
{
    add({named(QStringLiteral("Star"), 15, 15), named(QStringLiteral("Star (1)"), 15, 15),
        named(QStringLiteral("Star (2)"), 9, 9)});
    const auto chooser = open(ShapeChooser::Mode::Library);
    ASSERT_EQ(current(*chooser), QStringLiteral("15x15 Star"));
    QString titleShown;
    // The runner stands in for running the editor: it records the title the editor proposes and
    // saves it unchanged.
    chooser->setEditorRunner([&](ShapeEditor &editor) {
        titleShown = editor.titleEdit()->text();
        return editor.save();
    });
    chooser->copyShape();
    // "Star (1)" is taken at 15x15, but "Star (2)" exists only at 9x9. Clashes are judged on the
    // whole entry text, size included, so (2) is free.
    EXPECT_EQ(titleShown, QStringLiteral("Star (2)")) << "9x9 Star (2) is another size";
    // The copy is appended after the three existing records, as record 3.
    EXPECT_EQ(library().read(3)->name(), QStringLiteral("Star (2)"));
    EXPECT_EQ(current(*chooser), QStringLiteral("15x15 Star (2)"));
    EXPECT_EQ(chooser->currentRecord(), 3);
}

TEST_F(ShapeChooserTest, NewAndModifyReloadAndSelectTheSavedShape)
{
    add({named(QStringLiteral("B"), 10, 10), named(QStringLiteral("C"), 10, 10)});
    const auto chooser = open(ShapeChooser::Mode::Library);
    std::vector<QString> ran;
    chooser->setEditorRunner([&](ShapeEditor &editor) {
        ran.push_back(editor.titleEdit()->text());
        // Every editor run renames the shape to "A new" and saves it.
        editor.titleEdit()->setText(QStringLiteral("A new"));
        return editor.save();
    });
    chooser->newShape();
    // A new shape starts at 30x30 and is appended after B and C, as record 2.
    EXPECT_EQ(current(*chooser), QStringLiteral("30x30 A new"));
    EXPECT_EQ(chooser->currentRecord(), 2);

    chooser->shapeList()->setCurrentRow(1); // "10x10 C", record 1
    ASSERT_EQ(current(*chooser), QStringLiteral("10x10 C"));
    // Return on the list opens the editor on the current row, which is C, as the second recorded
    // title shows.
    press(chooser->shapeList(), Qt::Key_Return);
    // C is now a 10x10 "A new" and sorts ahead of B; the two "A new" entries are told apart only
    // by their size.
    EXPECT_EQ(texts(*chooser), QStringList({"10x10 A new", "10x10 B", "30x30 A new"}));
    EXPECT_EQ(chooser->currentRecord(), 1) << "modified in place";
    EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("New Layout"), QStringLiteral("C")}));

    // A runner that returns false behaves like a cancelled editor.
    chooser->setEditorRunner([](ShapeEditor &) { return false; });
    chooser->newShape();
    EXPECT_EQ(texts(*chooser).size(), 3) << "a cancelled editor changes nothing";
}

// A left click shows the shape and enables its commands, as the keys do
// (the list makes a clicked row current before it selects it).
TEST_F(ShapeChooserTest, AClickWithTheMouseShowsTheShapeAndEnablesItsCommands)
{
    add({named(QStringLiteral("A"), 10, 10), named(QStringLiteral("B"), 12, 12)});
    const auto chooser = open(ShapeChooser::Mode::Library);
    QListWidget *list = chooser->shapeList();
    // The click lands at the centre of row 1 in viewport coordinates, which is where the list
    // takes mouse input.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(current(*chooser), QStringLiteral("12x12 B"));
    EXPECT_EQ(session->shapeBuffer().name(), QStringLiteral("B"));
    EXPECT_TRUE(chooser->preview()->hasShape());
    // Each of the three commands that need a chosen shape must be enabled after the click.
    for (QAction *a : {chooser->modifyAction(), chooser->copyAction(), chooser->deleteAction()})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(ShapeChooserTest, ARightClickSelectsTheEntryUnderThePointerAndOpensTheMenu)
{
    add({named(QStringLiteral("A"), 10, 10), named(QStringLiteral("B"), 10, 10)});
    const auto chooser = open(ShapeChooser::Mode::Library);
    QListWidget *list = chooser->shapeList();
    const QPoint at = list->visualItemRect(list->item(1)).center();
    // The event carries both the viewport position and its global equivalent, as a real right
    // click does.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    EXPECT_EQ(current(*chooser), QStringLiteral("10x10 B"));
    EXPECT_TRUE(chooser->contextMenu()->isVisible());
    chooser->contextMenu()->close();
}

// A size no shape can have ("200x-3") is refused as corrupt and listed
// nowhere.
TEST_F(ShapeChooserTest, ImportRefusesASizeOutsideTheBoard)
{
    add({named(QStringLiteral("Star"), 15, 15)});
    ShapeRecord odd = named(QStringLiteral("Huge"), 10, 10);
    // exportLay accepts these sizes, so only the size check in import can refuse the file.
    odd.setWidth(200);
    odd.setHeight(-3);
    const QString lay = sandbox.path(QStringLiteral("huge.LAY"));
    ASSERT_TRUE(ShapesFile::exportLay(lay, odd));
    const auto chooser = open(ShapeChooser::Mode::Library);
    // The library bytes are captured before import and compared afterwards, to prove nothing was
    // written.
    const QByteArray before = test::readFile(library().path());
    ui.chosenFiles = {lay};
    chooser->importShape();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Puzzle shape file is corrupt or incompatible.  Import aborted."));
    EXPECT_EQ(test::readFile(library().path()), before);
    EXPECT_EQ(texts(*chooser), QStringList{"15x15 Star"});
}

TEST_F(ShapeChooserTest, ImportRefusesACorruptFileAndNamesAnImportedShapeUniquely)
{
    add({named(QStringLiteral("Star"), 15, 15)});
    const QString good = sandbox.path(QStringLiteral("star.LAY"));
    ASSERT_TRUE(ShapesFile::exportLay(good, named(QStringLiteral("Star"), 15, 15)));
    const QString corrupt = sandbox.path(QStringLiteral("short.LAY"));
    // The corrupt file is the first 100 bytes of a valid export, so it holds a truncated record.
    test::writeFile(corrupt, test::readFile(good).left(100));

    const auto chooser = open(ShapeChooser::Mode::Library);
    const QByteArray before = test::readFile(library().path());
    ui.chosenFiles = {corrupt};
    chooser->importShape();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, QStringLiteral("Import Puzzle Shape"));
    EXPECT_EQ(ui.dialogs[0].filter, QStringLiteral("Puzzle Shapes (*.LAY)|*.LAY"));
    EXPECT_EQ(ui.dialogs[0].mode, FileDialogRequest::Mode::Open);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Puzzle shape file is corrupt or incompatible.  Import aborted."));
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(test::readFile(library().path()), before);
    EXPECT_EQ(texts(*chooser), QStringList{"15x15 Star"});
    EXPECT_EQ(config->settings.misc.lastImportShapeFile, corrupt) << "the file name is remembered anyway";

    ui.chosenFiles = {good};
    chooser->importShape();
    // The second Open dialog starts from the remembered name, even though that file failed.
    EXPECT_EQ(ui.dialogs[1].initialFile, corrupt);
    // The imported Star has the same 15x15 size as the existing one, so it is renamed "Star (1)"
    // and appended.
    EXPECT_EQ(texts(*chooser), QStringList({"15x15 Star", "15x15 Star (1)"}));
    EXPECT_EQ(current(*chooser), QStringLiteral("15x15 Star (1)"));
    EXPECT_EQ(session->shapeBuffer().name(), QStringLiteral("Star (1)"));
    // A successful import adds no message of its own.
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(ShapeChooserTest, ExportWritesTheHighlightedShape)
{
    add({named(QStringLiteral("A"), 10, 10), named(QStringLiteral("B"), 12, 11)});
    const auto chooser = open(ShapeChooser::Mode::Library);
    chooser->shapeList()->setCurrentRow(1);
    const QString file = sandbox.path(QStringLiteral("out.LAY"));
    ui.chosenFiles = {file};
    chooser->exportShape();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, QStringLiteral("Export Puzzle Shape"));
    EXPECT_EQ(ui.dialogs[0].filter, QStringLiteral("Puzzle Shape (*.LAY)|*.LAY"));
    EXPECT_TRUE(ui.dialogs[0].promptOverwrite);
    // Reading the file back confirms that the highlighted row (B) was exported, not the first
    // shape.
    EXPECT_EQ(ShapesFile::importLay(file)->name(), QStringLiteral("B"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("OK"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Puzzle Shape Exported!"));
    EXPECT_EQ(config->settings.misc.lastExportShapeFile, file);

    // The folder does not exist, so this export fails.
    ui.chosenFiles = {sandbox.path(QStringLiteral("no-such-folder/out.LAY"))};
    chooser->exportShape();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(
        ui.messages[1].text.startsWith(QStringLiteral("Could not export shape due to the following error:\r\n")));
    // The prefix is 52 characters including the CR LF, so anything longer has text after it.
    EXPECT_GT(ui.messages[1].text.size(), 52) << "with the system's reason";
}

TEST_F(ShapeChooserTest, EditPuzzleShapeOpensTheLibraryAndEachWindowHasItsHelpPage)
{
    add({named(QStringLiteral("A"), 10, 10)});
    MainWindow main(*config);
    main.prepareProgramData();
    QAction *command = main.action(MainCommand::PuzzleShape);
    EXPECT_EQ(command->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
    QString caption;
    bool selectShown = true;
    QString chooserKeyword;
    QString editorKeyword;
    // A zero-delay timer fires only once the event loop runs, which happens inside the chooser's
    // modal loop started by trigger. The lambda inspects the active modal chooser and then rejects
    // it, which lets trigger return.
    QTimer::singleShot(0, [&] {
        auto *chooser = qobject_cast<ShapeChooser *>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        caption = chooser->windowTitle();
        selectShown = chooser->selectButton()->isVisible();
        chooserKeyword = HelpPages::keywordOf(chooser->shapeList());
        chooser->setEditorRunner([&](ShapeEditor &editor) {
            editorKeyword = HelpPages::keywordOf(editor.titleEdit());
            return false;
        });
        // newShape calls the runner once; the runner records the editor's help keyword and
        // cancels.
        chooser->newShape();
        chooser->reject();
    });
    command->trigger();
    EXPECT_EQ(caption, QStringLiteral("Shapes"));
    EXPECT_FALSE(selectShown);
    EXPECT_EQ(chooserKeyword, QStringLiteral("puzzle_shape_editor"));
    EXPECT_EQ(editorKeyword, QStringLiteral("puzzle_shape_design"));
    // The help folder sits beside the defaults file, and each keyword must name an .htm page in
    // it.
    const QString help = QFileInfo(QStringLiteral(GW_DEFAULTS_PATH)).absolutePath() + QStringLiteral("/help/");
    for (const QString &keyword : {chooserKeyword, editorKeyword})
        EXPECT_TRUE(QFileInfo::exists(help + keyword + QStringLiteral(".htm"))) << keyword.toStdString();
}

// A window opened and closed again and again does not creep up the
// screen: it opens where the user left it.
TEST_F(ShapeChooserTest, TheWindowOpensWhereItWasLeftEveryTime)
{
    add({named(QStringLiteral("A"), 10, 10)});
    auto chooser = open(ShapeChooser::Mode::Library);
    // The window is moved to a known point. Three reopen rounds catch any position drift that
    // builds up over repeated closes.
    chooser->move(60, 140);
    const QPoint left = chooser->pos();
    for (int round = 1; round <= 3; ++round) {
        chooser->reject();
        chooser = open(ShapeChooser::Mode::Library);
        EXPECT_EQ(chooser->pos(), left) << round;
    }
}

} // namespace
} // namespace gw
