// The main window's export and import of crosswords for other programs.
#include "core/exchange/PuzzleExchange.h"
#include "core/io/WriteRule.h"
#include "core/layout/PageLayoutFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "ui/app/MainWindow.h"
#include "ui/create/WordListEditor.h"

#include "support/ConfigSandbox.h"
#include "support/ExchangeTestPuzzle.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace gw {
namespace {

// Each test gets a sandboxed configuration and a collection of three records in its data folder:
// the exchange test puzzle, an ungenerated copy titled Unfinished and a copy titled Oeuvre. The
// tests answer file dialogs from ui.chosenFiles, one file per dialog in order, and read back from
// ui the dialogs requested and the messages shown.
class MainWindowExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are loaded before dataFolder is asked for. The folder is created because
        // the collection is written there before the window exists.
        config = sandbox.manager();
        config->loadAll();
        QDir().mkpath(config->dataFolder());
        PuzzleRecord other = test::exchangeTestPuzzle();
        other.setTitle(QStringLiteral("Unfinished"));
        other.setGenerated(false);
        PuzzleRecord oeuvre = test::exchangeTestPuzzle();
        oeuvre.setTitle(QStringLiteral("Oeuvre"));
        // This clue gives the Across Lite export something to refuse.
        oeuvre.setClue(1, QStringLiteral("\u0081uvre")); // a control character
        // With three records, one import makes 4 and two make 5, which are the counts the tests
        // check.
        ASSERT_TRUE(PuzzleCollectionFile(collection()).appendPuzzles({test::exchangeTestPuzzle(), other, oeuvre}));
        window = std::make_unique<MainWindow>(*config);
        // The runner set here does nothing with the editor it is given.
        window->setWordListEditorRunner([](WordListEditor &) {});
        window->prepareProgramData();
    }

    // dataFolder is joined with no separator added, so it must end with one.
    QString collection() const { return config->dataFolder() + QStringLiteral("Puzzles.gw3"); }

    // Returns the caption of the first selected item, or an empty string when nothing is selected.
    static QString selected(QTreeWidget *list)
    {
        const auto items = list->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text(0);
    }
    // The category list is handled first, then the puzzle list. In each list, a matching caption
    // replaces the selection; with no match, the list keeps what it had, and if two items match,
    // the later one stays selected.
    void select(const QString &category, const QString &title)
    {
        for (QTreeWidget *list : {window->categoryList(), window->puzzleList()}) {
            const QString caption = list == window->categoryList() ? category : title;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(0) == caption) {
                    list->clearSelection();
                    list->topLevelItem(i)->setSelected(true);
                }
            }
        }
    }

    // Members are destroyed in reverse order, so the window goes before the settings it was built
    // with, and the settings go before the sandbox.
    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir dir;
};

TEST_F(MainWindowExchangeTest, ExportWritesTheSelectedPuzzleInTheFormatOfItsExtension)
{
    select(QStringLiteral("Small"), QStringLiteral("Tiny"));
    const QString puz = dir.filePath(QStringLiteral("tiny.puz"));
    const QString ipuz = dir.filePath(QStringLiteral("tiny.ipuz"));
    // Tiny is exported twice: the first dialog is answered with the .puz path and the second with
    // the .ipuz one.
    ui.chosenFiles = {puz, ipuz};
    window->action(MainCommand::ExportPuzzle)->trigger();
    window->action(MainCommand::ExportPuzzle)->trigger();
    ASSERT_EQ(ui.dialogs.size(), 2u);
    const FileDialogRequest &request = ui.dialogs[0];
    EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(request.title, QStringLiteral("Export Puzzle"));
    EXPECT_EQ(
        request.filter, QStringLiteral("Crossword Files (*.gw3)|*.gw3|ipuz (*.ipuz)|*.ipuz|Across Lite (*.puz)|*.puz"));
    EXPECT_TRUE(request.promptOverwrite);
    // The second dialog starts on the file written by the first, while the setting already holds
    // the second. So each export remembers the file it wrote.
    EXPECT_EQ(ui.dialogs[1].initialFile, puz) << "the dialog opens on the file used last";
    EXPECT_EQ(config->settings.misc.lastExportPuzzleFile, ipuz);
    EXPECT_TRUE(ui.messages.empty());
    // Each file is decoded in the format its extension names and must hold the title and all 4
    // clues.
    for (const auto &[file, format] :
        {std::pair{puz, ExchangeFormat::AcrossLite}, std::pair{ipuz, ExchangeFormat::Ipuz}}) {
        const auto read = decodePuzzle(test::readFile(file), format);
        ASSERT_TRUE(read) << file.toStdString();
        EXPECT_EQ(read->title, QStringLiteral("Tiny"));
        EXPECT_EQ(read->clues.size(), 4u);
    }
}

// Files dragged onto the window: another program's crossword is imported,
// a collection opens, and a file of another kind is not taken.
TEST_F(MainWindowExchangeTest, ADroppedCrosswordIsImportedAndADroppedCollectionOpens)
{
    // Sends a drag-enter event carrying one local file URL and reports whether the window accepted
    // it. data is declared before the event, so it outlives it.
    const auto dragAccepted = [&](const QString &file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        return enter.isAccepted();
    };
    const QString ipuz = dir.filePath(QStringLiteral("dropped.ipuz"));
    PuzzleRecord dropped = test::exchangeTestPuzzle();
    dropped.setTitle(QStringLiteral("Dropped"));
    ASSERT_TRUE(exportPuzzleFile(dropped, ipuz));
    const QString words = dir.filePath(QStringLiteral("notes.txt"));
    test::writeFile(words, "CAT Feline");
    const QString other = dir.filePath(QStringLiteral("Other.gw3"));
    ASSERT_TRUE(PuzzleCollectionFile(other).appendPuzzles({test::exchangeTestPuzzle()}));

    EXPECT_TRUE(dragAccepted(ipuz));
    EXPECT_TRUE(dragAccepted(other));
    EXPECT_FALSE(dragAccepted(words));

    // The drop is handled by calling openOrImportDropped directly. The imported crossword joins
    // the open collection, so 3 records become 4.
    window->openOrImportDropped(ipuz);
    const auto stored = PuzzleCollectionFile(collection()).count();
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, 4) << "the dropped crossword is added to the open collection";
    window->openOrImportDropped(other);
    // sameFile compares the files themselves rather than the path strings, which may be written
    // differently.
    EXPECT_TRUE(WriteRule::sameFile(window->collectionFile(), other)) << "a dropped collection opens";
}

// The filter over the lists shows the categories and puzzles whose names
// hold its text, keeping a shown puzzle selected.
TEST_F(MainWindowExchangeTest, TheFilterShowsThePuzzlesItNames)
{
    // Returns the captions of the top-level items that are not hidden, in list order.
    const auto shown = [](QTreeWidget *list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (!list->topLevelItem(i)->isHidden())
                out << list->topLevelItem(i)->text(0);
        }
        return out;
    };
    ASSERT_EQ(shown(window->puzzleList()), (QStringList{"Oeuvre", "Tiny", "Unfinished"}));
    // "fin" is found only in Unfinished, which also becomes the selection.
    window->filterEdit()->setText(QStringLiteral("fin"));
    EXPECT_EQ(shown(window->puzzleList()), QStringList{"Unfinished"});
    EXPECT_EQ(selected(window->puzzleList()), QStringLiteral("Unfinished"));
    // "SMALL" matches the category Small despite the difference in case, so all 3 of its puzzles
    // are shown.
    window->filterEdit()->setText(QStringLiteral("SMALL"));
    EXPECT_EQ(shown(window->puzzleList()).size(), 3) << "a category named is shown whole";
    // With nothing matching, both lists are empty and Play Puzzle is disabled.
    window->filterEdit()->setText(QStringLiteral("nothing like it"));
    EXPECT_TRUE(shown(window->categoryList()).isEmpty());
    EXPECT_TRUE(shown(window->puzzleList()).isEmpty());
    EXPECT_FALSE(window->action(MainCommand::PlayPuzzle)->isEnabled());
    // Clearing the filter brings back all 3 puzzles and leaves one selected.
    window->filterEdit()->clear();
    EXPECT_EQ(shown(window->puzzleList()).size(), 3);
    EXPECT_FALSE(selected(window->puzzleList()).isEmpty());
}

TEST_F(MainWindowExchangeTest, ExportRefusalsAreReportedAndWriteNothing)
{
    // Export Puzzle with no puzzle selected asks for no file.
    window->puzzleList()->clearSelection();
    // exportPuzzle is called directly, and the refusal comes without any file dialog.
    window->exportPuzzle();
    EXPECT_TRUE(ui.dialogs.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Export Puzzle Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("No puzzle selected. Please select a puzzle first."));
    // Messages are cleared so the refusals below are counted from index 0.
    ui.messages.clear();

    // A puzzle never generated is refused for the other programs' files
    // (a collection file of its own could hold it).
    select(QStringLiteral("Small"), QStringLiteral("Unfinished"));
    const QString unfinished = dir.filePath(QStringLiteral("unfinished.ipuz"));
    ui.chosenFiles = {unfinished};
    window->action(MainCommand::ExportPuzzle)->trigger();
    // There is exactly one message, the refusal, and no file is written.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Export Puzzle Error"));
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("A puzzle has never been generated for this word/clue list. Please create the puzzle first"));
    EXPECT_FALSE(QFileInfo::exists(unfinished));

    // A character an Across Lite file cannot hold (Windows-1252's
    // typographic characters it holds).
    select(QStringLiteral("Small"), QStringLiteral("Oeuvre"));
    const QString puz = dir.filePath(QStringLiteral("oeuvre.puz"));
    ui.chosenFiles = {puz};
    window->action(MainCommand::ExportPuzzle)->trigger();
    // The message names the clue by its number and direction and quotes the character. Its icon is
    // Error, and no .puz is written.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].caption, QStringLiteral("Gridwright Export Puzzle Error"));
    EXPECT_EQ(ui.messages[1].text,
        QStringLiteral("The clue of 1 Across holds \"\u0081\", which an Across Lite file cannot hold."));
    EXPECT_EQ(ui.messages[1].icon, MessageIcon::Error);
    EXPECT_FALSE(QFileInfo::exists(puz));

    // A folder that does not exist: the system's reason.
    select(QStringLiteral("Small"), QStringLiteral("Tiny"));
    ui.chosenFiles = {dir.filePath(QStringLiteral("missing/tiny.ipuz"))};
    window->action(MainCommand::ExportPuzzle)->trigger();
    ASSERT_EQ(ui.messages.size(), 3u);
    // The prefix, ending in CR LF, is 58 characters long, so a length over 60 needs at least 3
    // characters of the system's reason after it.
    EXPECT_TRUE(
        ui.messages[2].text.startsWith(QStringLiteral("The following error occurred while exporting the puzzle:\r\n")))
        << ui.messages[2].text.toStdString();
    EXPECT_GT(ui.messages[2].text.size(), 60);
}

TEST_F(MainWindowExchangeTest, ImportAddsThePuzzleToTheOpenFileAndSelectsIt)
{
    const QString ipuz = dir.filePath(QStringLiteral("tiny.ipuz"));
    ASSERT_TRUE(exportPuzzleFile(test::exchangeTestPuzzle(), ipuz));
    // The same ipuz file is imported twice, so 3 records become 5.
    ui.chosenFiles = {ipuz, ipuz};
    window->action(MainCommand::ImportPuzzle)->trigger();
    window->action(MainCommand::ImportPuzzle)->trigger();
    ASSERT_EQ(ui.dialogs.size(), 2u);
    EXPECT_EQ(ui.dialogs[0].mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(ui.dialogs[0].title, QStringLiteral("Import Puzzles"));
    // The filter's entries are separated by |, and the patterns within one entry by ;.
    EXPECT_EQ(ui.dialogs[0].filter,
        QStringLiteral("All Supported Files|*.gw3;*.gwk;*.ipuz;*.puz|Puzzle Collections (*.gw3)|*.gw3|"
                       "16 bit Gridwright Files (*.gwk)|*.gwk|"
                       "Crossword Files (*.ipuz;*.puz)|*.ipuz;*.puz|ipuz (*.ipuz)|*.ipuz|Across Lite (*.puz)|*.puz"))
        << "every kind the import takes is offered first";
    EXPECT_EQ(ui.dialogs[1].initialFile, ipuz);
    EXPECT_TRUE(ui.messages.empty());
    // After the second import, its category Imported is selected, and the puzzle is selected as it
    // is listed, Tiny (1).
    EXPECT_EQ(selected(window->categoryList()), QStringLiteral("Imported"));
    EXPECT_EQ(selected(window->puzzleList()), QStringLiteral("Tiny (1)"));

    const auto all = PuzzleCollectionFile(collection()).readAll();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 5u);
    const PuzzleRecord &r = all->back();
    EXPECT_EQ(r.category(), QStringLiteral("Imported"));
    EXPECT_TRUE(r.canBeOutput());
    // An imported record takes the page layout the settings name as default, loaded from the
    // layout file in the data folder.
    EXPECT_EQ(r.pageLayout(),
        loadPageLayout(
            config->dataFolder() + QLatin1String(PageLayoutFile::FileName), config->settings.pageLayouts.defaultPage));
}

TEST_F(MainWindowExchangeTest, ImportRefusalsAndReadErrorsAddNothing)
{
    const QString puz = dir.filePath(QStringLiteral("tiny.puz"));
    ASSERT_TRUE(exportPuzzleFile(test::exchangeTestPuzzle(), puz));
    QByteArray bytes = test::readFile(puz);
    // One byte of the exported file is changed, and the import is expected to report a header
    // checksum error and add nothing.
    bytes[0x0E] = char(bytes[0x0E] + 1);
    test::writeFile(puz, bytes);
    const QByteArray before = test::readFile(collection());
    // The second dialog names a file that does not exist. This gives a different caption and a
    // message that starts with the general import-error prefix.
    ui.chosenFiles = {puz, dir.filePath(QStringLiteral("none.ipuz"))};
    window->action(MainCommand::ImportPuzzle)->trigger();
    window->action(MainCommand::ImportPuzzle)->trigger();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Import Puzzle Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("The file is damaged: the checksum of its header does not match."));
    EXPECT_EQ(ui.messages[1].caption, QStringLiteral("Gridwright Import Error"));
    EXPECT_TRUE(ui.messages[1].text.startsWith(
        QStringLiteral("The puzzle could not be imported due to the following error:\r\n\r\n")));
    // The collection file must be byte for byte what it was before both attempts.
    EXPECT_EQ(test::readFile(collection()), before);
}

// What the collection cannot keep of an imported file is said once, after
// the puzzle was added.
TEST_F(MainWindowExchangeTest, ImportSaysOnceWhatItLeftOut)
{
    // A single Warning message, shown after the puzzle was added, joins every change with spaces
    // after "Imported with changes: ". This ipuz file also loses a shaded square.
    ui.chosenFiles = {QStringLiteral(GW_EXCHANGE_FIXTURES "/changes.ipuz")};
    window->action(MainCommand::ImportPuzzle)->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Import Puzzle"));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("Imported with changes: The title has 42 characters; Gridwright keeps the first 35. The notes "
                       "have 159 characters; Gridwright keeps the first 150 as the bonus question. The author (Jane "
                       "Doe) was left out; Gridwright puzzles name no author. The copyright (\u00a9 2024 Jane Doe) was "
                       "left out; Gridwright puzzles hold no copyright line. 2 circled squares were left out; "
                       "Gridwright grids have no circles. 1 shaded square was left out; Gridwright grids have no "
                       "shading."));
    // The selected title is the one cut to 35 characters: "The Sunday Special: A Puzzle of Man" is
    // exactly 35 long.
    EXPECT_EQ(selected(window->puzzleList()), QStringLiteral("The Sunday Special: A Puzzle of Man"));
    const auto all = PuzzleCollectionFile(collection()).readAll();
    ASSERT_TRUE(all);
    // The collection now holds the 3 records plus the one imported.
    EXPECT_EQ(all->size(), 4u);
}

} // namespace
} // namespace gw
