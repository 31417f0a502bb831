// The import and export choosers, and the main window's commands that move
// puzzles between collection files.
#include "ui/collection/PuzzleTransferDialog.h"

#include "core/config/AppSettings.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "ui/app/MainWindow.h"
#include "ui/create/WordListEditor.h"

#include "support/ConfigSandbox.h"
#include "support/ModalScript.h"
#include "support/OldPuzzleFile.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"
#include "support/TreeLists.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace gw {
namespace {

using Direction = PuzzleTransferDialog::Direction;

// Gathers the item texts row by row, so a comparison checks the order the list shows and not only
// which titles it holds; an empty list gives an empty QStringList.
QStringList titlesOf(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Each test gets its own config sandbox and scripted UI services. The scripted services record
// every message box and file dialog request, and answer file dialogs from `chosenFiles`. The
// `moved` and `targets` members collect what the choosers hand to their transfer callback.
class PuzzleTransferDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings come from the sandbox and are loaded before any chooser is built, because the
        // export cases read and check `lastExportPuzzleFile` through this object.
        config = sandbox.manager();
        config->loadAll();
    }

    // A chooser over three puzzles that records what it was asked to move
    // and answers with `result`.
    std::unique_ptr<PuzzleTransferDialog> chooser(Direction direction, FileStatus result = {})
    {
        // Each entry is a title with its record number, and the numbers are not in list order
        // (Apple→2, banana→0, Cherry→1), so the checks can tell list position from record number.
        // "/data/Puzzles.gw3" is passed as the open file, and the export refusal case compares
        // against it.
        auto dialog = std::make_unique<PuzzleTransferDialog>(
            *config, direction, QStringLiteral("/data/other.gw3"),
            std::vector<TransferEntry>{
                {QStringLiteral("Apple"), 2}, {QStringLiteral("banana"), 0}, {QStringLiteral("Cherry"), 1}},
            [this, result](const std::vector<qint64> &records, const QString &target) {
                // Each call is logged before the canned result is returned, so a failing transfer
                // still shows up in `moved`. A default `FileStatus{}` behaves as success in these
                // cases: no message follows it.
                moved.push_back(records);
                targets << target;
                return result;
            },
            nullptr, QStringLiteral("/data/Puzzles.gw3"));
        // The chooser is shown so that `isVisible()` can tell a chooser that stayed open apart
        // from one that was accepted or closed.
        dialog->show();
        // Ownership passes to the test; the lambda captures `this`, so the chooser must not
        // outlive the fixture.
        return dialog;
    }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::vector<std::vector<qint64>> moved;
    QStringList targets;
};

// Runs each check once per direction, on a fresh chooser each time.
TEST_F(PuzzleTransferDialogTest, TheConfirmingButtonFollowsTheSelection)
{
    for (const Direction direction : {Direction::Import, Direction::Export}) {
        const auto dialog = chooser(direction);
        const bool importing = direction == Direction::Import;
        EXPECT_EQ(dialog->windowTitle(),
            importing ? QStringLiteral("Import Crossword Puzzles") : QStringLiteral("Export Crossword Puzzles"));
        EXPECT_EQ(dialog->confirmButton()->text(), importing ? QStringLiteral("OK") : QStringLiteral("Save &File"));
        EXPECT_EQ(dialog->closeButton()->text(), importing ? QStringLiteral("Cancel") : QStringLiteral("&Exit"));
        // Only the import chooser shows the source file's name, though the label text is set in
        // both directions.
        EXPECT_EQ(dialog->fileLabel()->isVisible(), importing);
        EXPECT_EQ(dialog->fileLabel()->text(), QStringLiteral("File Name: /data/other.gw3"));
        EXPECT_EQ(titlesOf(dialog->puzzleList()),
            (QStringList{QStringLiteral("Apple"), QStringLiteral("banana"), QStringLiteral("Cherry")}));

        EXPECT_FALSE(dialog->confirmButton()->isEnabled()) << "nothing is selected at first";
        dialog->selectAll();
        EXPECT_TRUE(dialog->confirmButton()->isEnabled());
        // Selecting everything yields the records in list order, {2, 0, 1}, not sorted by record
        // number.
        EXPECT_EQ(dialog->chosenRecords(), (std::vector<qint64>{2, 0, 1})) << "in list order";
        dialog->clearAll();
        EXPECT_FALSE(dialog->confirmButton()->isEnabled());
        dialog->puzzleList()->item(2)->setSelected(true);
        dialog->puzzleList()->item(0)->setSelected(true);
        EXPECT_TRUE(dialog->confirmButton()->isEnabled());
        // Rows 2 and 0 are selected in that order, but the result follows the rows: row 0
        // (Apple→2), then row 2 (Cherry→1), giving {2, 1}.
        EXPECT_EQ(dialog->chosenRecords(), (std::vector<qint64>{2, 1}));
        dialog->puzzleList()->item(2)->setSelected(false);
        dialog->puzzleList()->item(0)->setSelected(false);
        // Clearing the last selected rows by hand disables the button again, just as clearAll()
        // does.
        EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    }
}

TEST_F(PuzzleTransferDialogTest, NothingSelectedIsReportedAndKeepsTheChooserOpen)
{
    // Both directions use the caption "Error", but only import shows the error icon.
    const struct
    {
        Direction direction;
        const char *text;
        MessageIcon icon;
    } cases[] = {
        {Direction::Import, "No puzzles have been selected for import.", MessageIcon::Error},
        {Direction::Export, "No puzzles have been selected for export.", MessageIcon::None},
    };
    for (const auto &c : cases) {
        ui.messages.clear();
        const auto dialog = chooser(c.direction);
        dialog->confirm();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(ui.messages[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(ui.messages[0].icon, c.icon);
        // An empty selection leaves the chooser open so the user can still pick something.
        EXPECT_TRUE(dialog->isVisible());
        // The empty selection is refused before export asks for a file name, so no file dialog is
        // requested.
        EXPECT_TRUE(ui.dialogs.empty());
    }
    // Neither direction reaches the transfer callback.
    EXPECT_TRUE(moved.empty());
}

TEST_F(PuzzleTransferDialogTest, ImportMovesTheChosenRecordsAndAFailureKeepsTheChooserOpen)
{
    // The callback fails here, and its message is appended after a CR LF to the chooser's own
    // text.
    const auto failing = chooser(Direction::Import, fileError(QStringLiteral("No space left on device")));
    failing->selectAll();
    failing->confirm();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("Could not import puzzles due to the following error:\r\nNo space left on device"));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    // After a failed import the chooser stays open so the user can try again.
    EXPECT_TRUE(failing->isVisible());

    const auto working = chooser(Direction::Import);
    working->puzzleList()->item(1)->setSelected(true);
    working->confirm();
    EXPECT_FALSE(working->isVisible());
    // A successful import hides the chooser with an Accepted result.
    EXPECT_EQ(working->result(), QDialog::Accepted);
    // Both calls are logged: the failing one with all three records {2, 0, 1}, then the second
    // with row 1 only, which is banana, record 0.
    EXPECT_EQ(moved, (std::vector<std::vector<qint64>>{{2, 0, 1}, {0}}));
}

TEST_F(PuzzleTransferDialogTest, ExportAsksForTheFileThenCloses)
{
    // `last` follows what the setting should hold after each case, since every case starts from
    // the previous one.
    QString last = QStringLiteral("/data/last.GW3");
    config->settings.misc.lastExportPuzzleFile = last;
    const struct
    {
        const char *name;
        std::optional<QString> chosen;
        FileStatus result;
        // `chosen` is the save dialog's answer; nullopt stands for a cancelled dialog.
        std::optional<QString> message; // and the chooser closes, unless it is the refusal
        bool moved;
    } cases[] = {
        {"cancelled", std::nullopt, {}, std::nullopt, false},
        {"written", QStringLiteral("/data/two.GW3"), {}, std::nullopt, true},
        {"failed", QStringLiteral("/data/missing/two.GW3"), fileError(QStringLiteral("No such file or directory")),
            QStringLiteral("Unable to export puzzles."), true},
        {"the open file", QStringLiteral("/data/missing/../Puzzles.gw3"), {},
            QStringLiteral("Export File cannot be the same as the currently open file."), false},
        {"another file, named in other letter case", QStringLiteral("/data/puzzles.GW3"), {}, std::nullopt, true},
    };
    for (const auto &c : cases) {
        ui.messages.clear();
        ui.dialogs.clear();
        moved.clear();
        // Each case queues exactly one answer for the one save dialog it opens.
        ui.chosenFiles = {c.chosen};
        const auto dialog = chooser(Direction::Export, c.result);
        dialog->selectAll();
        dialog->confirm();
        ASSERT_EQ(ui.dialogs.size(), 1u) << c.name;
        const FileDialogRequest &request = ui.dialogs[0];
        EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
        EXPECT_EQ(request.title, QStringLiteral("Save Crossword Puzzles"));
        EXPECT_EQ(request.filter, QStringLiteral("Puzzle Collections (*.gw3)|*.gw3"));
        EXPECT_EQ(request.defaultExtension, QStringLiteral("gw3")) << "a name without one gets .gw3";
        EXPECT_TRUE(request.promptOverwrite);
        // The save dialog opens on the previously chosen name, so the cases depend on their order.
        // For example, the last case opens on "/data/missing/../Puzzles.gw3", the name the refused
        // case chose.
        EXPECT_EQ(request.initialFile, last) << c.name << ": the file chosen last";
        // The refusal (the open file) and the cancellation never reach the callback. A failed
        // write does reach it, and its error then shows as "Unable to export puzzles.".
        EXPECT_EQ(!moved.empty(), c.moved) << c.name;
        if (c.moved) {
            EXPECT_EQ(moved[0], (std::vector<qint64>{2, 0, 1})) << c.name;
            EXPECT_EQ(targets.back(), *c.chosen) << c.name;
        }
        ASSERT_EQ(ui.messages.size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
            EXPECT_EQ(ui.messages[0].text, *c.message);
        }
        // After "/data/missing/../Puzzles.gw3" is reduced to "/data/Puzzles.gw3", it names the
        // open file, so export refuses it. This is the only case where the chooser stays open; a
        // cancelled or failed export also closes it.
        const bool refused = c.name == std::string("the open file");
        EXPECT_EQ(dialog->isVisible(), refused) << c.name;
        // Any chosen name, even a refused or failed one, becomes the remembered export file. A
        // cancelled dialog leaves the setting as it was.
        if (c.chosen)
            last = *c.chosen;
        EXPECT_EQ(config->settings.misc.lastExportPuzzleFile, last) << c.name;
    }
}

// The main window's File › Import, File › Export Puzzles and the popup's
// Export Puzzle on real files.
class TransferCommandsTest : public ::testing::Test
{
protected:
    // Two real collection files are written before the window exists: the open collection in the
    // data folder and a second file in a temporary folder.
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        // The data folder may not exist in a fresh sandbox, and appendPuzzles below writes into
        // it.
        QDir().mkpath(config->dataFolder());
        open = {test::printablePuzzle(QStringLiteral("Farm"), QStringLiteral("Barnyard")),
            test::printablePuzzle(QStringLiteral("Farm"), QStringLiteral("acres")),
            test::printablePuzzle(QStringLiteral("Zoo"), QStringLiteral("Lions"))};
        // Leftovers after the title and a marked reserved tail show a
        // record copied in part or rebuilt.
        for (std::size_t i = 0; i < open.size(); ++i)
            open[i].bytes()[PuzzleRecord::Size - 1 - i] = std::uint8_t(0xA0 + i);
        // Each open record carries a distinct byte (0xA0, 0xA1, 0xA2) at the end of its reserved
        // tail. A whole-record comparison therefore fails if a transfer drops or rebuilds that
        // tail.
        ASSERT_TRUE(PuzzleCollectionFile(collection()).appendPuzzles(open));
        other = {test::puzzle(QStringLiteral("Sea"), QStringLiteral("Whales")),
            test::puzzle(QStringLiteral("Sea"), QStringLiteral("barnyard")),
            test::puzzle(QStringLiteral("Sea"), QStringLiteral("Corals"))};
        // Corals gets its own mark four bytes before the last mark position, for the same
        // whole-record comparison.
        other[2].bytes()[PuzzleRecord::Size - 5] = 0x5A;
        ASSERT_TRUE(PuzzleCollectionFile(otherFile()).appendPuzzles(other));
        // The window is built only after both files exist. The word list editor runner is replaced
        // by one that does nothing, and prepareProgramData loads the open collection into the
        // lists.
        window = std::make_unique<MainWindow>(*config);
        window->setWordListEditorRunner([](WordListEditor &) {});
        window->prepareProgramData();
    }

    QString collection() const { return config->dataFolder() + QStringLiteral("Puzzles.gw3"); }
    QString otherFile() const { return dir.filePath(QStringLiteral("other.gw3")); }

    // Reads the whole file. If reading fails, the test is flagged and an empty vector is returned,
    // so the comparison that follows fails instead of dereferencing an empty result.
    std::vector<PuzzleRecord> records(const QString &file) const
    {
        auto all = PuzzleCollectionFile(file).readAll();
        EXPECT_TRUE(all);
        return all ? *all : std::vector<PuzzleRecord>{};
    }
    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<MainWindow> window;
    std::vector<PuzzleRecord> open;
    std::vector<PuzzleRecord> other;
    // The temporary folder holds the second file, the links and the export targets, and is removed
    // with the fixture.
    QTemporaryDir dir;
};

TEST_F(TransferCommandsTest, CtrlIImportsTheChosenPuzzlesWholeInListOrder)
{
    EXPECT_EQ(window->action(MainCommand::ImportPuzzle)->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    // A puzzle is selected first so the test can show that importing leaves the selection where it
    // was.
    test::selectCaption(window->categoryList(), QStringLiteral("Zoo"));
    test::selectCaption(window->puzzleList(), QStringLiteral("Lions"));
    ui.chosenFiles = {otherFile()};
    QStringList listed;
    // The script runs when the chooser opens modally. The chooser lists the other file's titles
    // ordered without regard to letter case (barnyard, Corals, Whales), while the file holds them
    // as Whales, barnyard, Corals.
    test::whenModal<PuzzleTransferDialog>([&](PuzzleTransferDialog &d) {
        listed = titlesOf(d.puzzleList());
        d.puzzleList()->item(0)->setSelected(true); // barnyard
        d.puzzleList()->item(2)->setSelected(true); // Whales
        d.confirmButton()->click();
    });
    // Rows 0 and 2 are barnyard (other[1]) and Whales (other[0]). They are appended in that list
    // order, after the three existing records.
    window->action(MainCommand::ImportPuzzle)->trigger();

    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, QStringLiteral("Import Puzzles"));
    EXPECT_EQ(ui.dialogs[0].defaultExtension, QStringLiteral("gw3"));
    EXPECT_EQ(config->settings.misc.lastImportPuzzleFile, otherFile());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("barnyard"), QStringLiteral("Corals"), QStringLiteral("Whales")}));
    // A title the open file already has ("Barnyard") is added beside it.
    EXPECT_EQ(records(collection()), (std::vector<PuzzleRecord>{open[0], open[1], open[2], other[1], other[0]}));
    EXPECT_EQ(test::selectedCaption(window->categoryList()), QStringLiteral("Zoo")) << "the selection stays";
    EXPECT_EQ(test::selectedCaption(window->puzzleList()), QStringLiteral("Lions"));
    // The imported puzzles keep their category, so the list has Farm, Zoo and Sea.
    EXPECT_EQ(window->categoryList()->topLevelItemCount(), 3);
}

TEST_F(TransferCommandsTest, ImportRefusesTheOpenFileAndUnknownFiles)
{
    const QByteArray before = test::readFile(collection());
    test::writeFile(dir.filePath(QStringLiteral("notes.txt")), "text");
    // The open file, through a link.
    const QString link = dir.filePath(QStringLiteral("link.gw3"));
    ASSERT_TRUE(QFile::link(collection(), link));
    // Each trigger takes the next queued answer: first the link, then the text file.
    ui.chosenFiles = {link, dir.filePath(QStringLiteral("notes.txt"))};
    // The link resolves to the open collection, so it is refused as the same file.
    window->action(MainCommand::ImportPuzzle)->trigger();
    window->action(MainCommand::ImportPuzzle)->trigger();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Import Puzzle Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Import File cannot be the same as the currently open file."));
    // The two refusals use different icons: Error for the open file, Information for a file that
    // is not a valid collection.
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.messages[1].caption, QStringLiteral("Gridwright Import Puzzle Error"));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("The file selected is not a valid Gridwright file."));
    EXPECT_EQ(ui.messages[1].icon, MessageIcon::Information);
    // Neither refusal changes a byte of the open collection.
    EXPECT_EQ(test::readFile(collection()), before);
}

// Letter case makes another file: its puzzles are offered for import.
TEST_F(TransferCommandsTest, ImportOffersAFileNamedLikeTheOpenOneInOtherLetterCase)
{
    // This path differs from the open collection's only in letter case, and appendPuzzles creates
    // it as a separate file with one puzzle.
    const QString upper = config->dataFolder() + QStringLiteral("PUZZLES.GW3");
    ASSERT_TRUE(PuzzleCollectionFile(upper).appendPuzzles({other[0]}));
    ui.chosenFiles = {upper};
    QStringList listed;
    test::whenModal<PuzzleTransferDialog>([&](PuzzleTransferDialog &d) {
        listed = titlesOf(d.puzzleList());
        d.selectAll();
        d.confirmButton()->click();
    });
    window->action(MainCommand::ImportPuzzle)->trigger();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(listed, QStringList{QStringLiteral("Whales")});
    // Whales is appended after the existing records, and the import raises no "same file" refusal.
    EXPECT_EQ(records(collection()), (std::vector<PuzzleRecord>{open[0], open[1], open[2], other[0]}));
}

TEST_F(TransferCommandsTest, ImportConvertsAnOlderFileAndSelectsItsPuzzle)
{
    const QString good = dir.filePath(QStringLiteral("old.gwk"));
    const QString shortFile = dir.filePath(QStringLiteral("short.GWK"));
    // The second file holds only the first 1000 bytes of the old puzzle, so it is too short to
    // convert. It is chosen first.
    test::writeFile(good, test::gwkFile("2.0", test::oldPuzzle()));
    test::writeFile(shortFile, test::gwkFile("2.0", test::oldPuzzle().left(1000)));
    ui.chosenFiles = {shortFile, good};
    window->action(MainCommand::ImportPuzzle)->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Import Puzzle Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Puzzle file is corrupt or incompatible. Import aborted."));
    // The aborted import adds nothing; the collection still has its three records.
    EXPECT_EQ(records(collection()).size(), 3u);

    // The second trigger takes the intact old file, which is converted and added as a fourth
    // record without a new message.
    window->action(MainCommand::ImportPuzzle)->trigger();
    EXPECT_EQ(ui.messages.size(), 1u);
    const auto all = records(collection());
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].category(), QStringLiteral("Version 2.0 Puzzles"));
    // The window moves its selection to the converted puzzle's category and title.
    EXPECT_EQ(test::selectedCaption(window->categoryList()), QStringLiteral("Version 2.0 Puzzles"));
    EXPECT_EQ(test::selectedCaption(window->puzzleList()), QStringLiteral("Old Times"));
}

TEST_F(TransferCommandsTest, CtrlEExportsTheChosenPuzzlesIntoANewFile)
{
    EXPECT_EQ(window->action(MainCommand::ExportPuzzles)->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    const QString target = dir.filePath(QStringLiteral("two.GW3"));
    // The target already exists with other content, so the check can show that an export replaces
    // it.
    test::writeFile(target, "an older file, emptied by the export");

    // Cancelling the save dialog writes nothing and closes the chooser.
    ui.chosenFiles = {std::nullopt, target};
    test::whenModal<PuzzleTransferDialog>([](PuzzleTransferDialog &d) {
        d.selectAll();
        d.confirmButton()->click();
    });
    window->action(MainCommand::ExportPuzzles)->trigger();
    // After the cancelled save, the old content is still there.
    EXPECT_EQ(test::readFile(target), QByteArray("an older file, emptied by the export"));

    QStringList listed;
    test::whenModal<PuzzleTransferDialog>([&](PuzzleTransferDialog &d) {
        listed = titlesOf(d.puzzleList());
        // The list is ordered without regard to letter case (acres, Barnyard, Lions), so rows 0
        // and 2 are acres (open[1]) and Lions (open[2]).
        d.puzzleList()->item(0)->setSelected(true); // acres
        d.puzzleList()->item(2)->setSelected(true); // Lions
        d.confirmButton()->click();
    });
    window->action(MainCommand::ExportPuzzles)->trigger();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("acres"), QStringLiteral("Barnyard"), QStringLiteral("Lions")}));
    EXPECT_TRUE(ui.messages.empty());
    // The target ends up holding exactly the two chosen records, whole and in list order; nothing
    // of the old text remains.
    EXPECT_EQ(records(target), (std::vector<PuzzleRecord>{open[1], open[2]}));
    EXPECT_EQ(config->settings.misc.lastExportPuzzleFile, target);
    EXPECT_EQ(records(collection()), open) << "the open file is only read";
}

TEST_F(TransferCommandsTest, ThePopupExportsTheSelectedPuzzleAsACollectionOfItsOwn)
{
    PuzzleRecord unfinished = test::puzzle(QStringLiteral("Farm"), QStringLiteral("Unfinished"));
    // This record gets its own tail mark, so the comparison below also covers its reserved bytes.
    unfinished.bytes()[PuzzleRecord::Size - 2] = 0x77;
    ASSERT_TRUE(PuzzleCollectionFile(collection()).appendPuzzles({unfinished}));
    // The window reloads so that the appended puzzle appears in its lists.
    window->prepareProgramData();
    test::selectCaption(window->categoryList(), QStringLiteral("Farm"));
    test::selectCaption(window->puzzleList(), QStringLiteral("Unfinished"));
    const QString target = dir.filePath(QStringLiteral("single.gw3"));
    ui.chosenFiles = {target};
    window->action(MainCommand::ExportPuzzle)->trigger();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    // This single-puzzle export asks for ".gw3" with the dot, unlike the "gw3" of the Import and
    // Export Puzzles dialogs.
    EXPECT_EQ(ui.dialogs[0].defaultExtension, QStringLiteral(".gw3"));
    EXPECT_TRUE(ui.messages.empty()) << "a puzzle never generated is written as it is";
    // The file holds exactly one record, byte for byte as it is stored in the collection.
    EXPECT_EQ(test::readFile(target), test::toByteArray(unfinished.bytes()));
}

// Export Puzzle refuses the open file under any of its names, before
// anything is written; a file whose name differs only in letter case is
// another file and is written.
TEST_F(TransferCommandsTest, ThePopupExportRefusesTheOpenFile)
{
    // The open collection's bytes are kept so each refusal can be shown to leave it untouched.
    const QByteArray before = test::readFile(collection());
    const QString link = dir.filePath(QStringLiteral("link.gw3"));
    ASSERT_TRUE(QFile::link(collection(), link));
    test::selectCaption(window->categoryList(), QStringLiteral("Zoo"));
    test::selectCaption(window->puzzleList(), QStringLiteral("Lions"));
    // The open file is refused both by its own path and through a symbolic link to it.
    for (const QString &target : {collection(), link}) {
        ui.messages.clear();
        ui.chosenFiles = {target};
        window->action(MainCommand::ExportPuzzle)->trigger();
        ASSERT_EQ(ui.messages.size(), 1u) << target.toStdString();
        EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Export Puzzle Error"));
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Export File cannot be the same as the currently open file."));
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(test::readFile(collection()), before) << target.toStdString();
    }
    // The same name in other letter case counts as another file: Lions, the selected puzzle, is
    // written there with no message.
    const QString otherCase = config->dataFolder() + QStringLiteral("puzzles.GW3");
    ui.messages.clear();
    ui.chosenFiles = {otherCase};
    window->action(MainCommand::ExportPuzzle)->trigger();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(records(otherCase), std::vector<PuzzleRecord>{open[2]});
    // Writing the other-case file leaves the open collection unchanged.
    EXPECT_EQ(test::readFile(collection()), before);
}

} // namespace
} // namespace gw
