/*
 * Tests for the page layout library window: listing layouts stored in the data folder's layout
 * file, the default marker, delete, copy, import, export, extracting a layout from a puzzle
 * collection, and its keys and menus. The fixture loads sandboxed settings, creates the data
 * folder and a PuzzleSession over them, and opens the window either in library mode or in select
 * mode for a target layout. writeLibrary fills the file one record at a time so that record
 * numbers follow the order of the given vector, while the list shows its entries sorted by their
 * text; the tests check both the file's records and the visible list. A test::ScriptedUiServices
 * object supplies dialog and question answers and records the messages shown.
 */
#include "ui/layout/LayoutLibrary.h"

#include "core/collection/PuzzleSession.h"
#include "core/layout/PageLayoutFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "ui/app/MainWindow.h"
#include "ui/layout/PageCreator.h"

#include "support/ConfigSandbox.h"
#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace gw {
namespace {

// Starts from the built-in default so that only the name, paper name and page size differ between
// test layouts; with no arguments beyond the name it gives Letter at 8.5 by 11.
PageLayout layout(const QString &name, const QString &paper = QStringLiteral("Letter"), double w = 8.5, double h = 11)
{
    PageLayout l = PageLayout::builtInDefault();
    l.setLayoutName(name);
    l.setPaperName(paper);
    l.setPageWidth(w);
    l.setPageHeight(h);
    return l;
}

class LayoutLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        // No entry carries the default marker unless a test says so.
        config->settings.pageLayouts.defaultPage = 99;
        QDir().mkpath(config->dataFolder());
        session = std::make_unique<PuzzleSession>(*config);
    }

    QString library() const { return config->dataFolder() + QLatin1String(PageLayoutFile::FileName); }

    // Empties the file first, then appends each layout, so record n is layouts[n].
    void writeLibrary(const std::vector<PageLayout> &layouts)
    {
        test::writeFile(library(), QByteArray());
        for (const PageLayout &l : layouts)
            ASSERT_TRUE(PageLayoutFile(library()).append(l));
    }

    // Names in record order; a file that cannot be read gives an empty list.
    QStringList libraryNames() const
    {
        QStringList out;
        for (const PageLayout &l : PageLayoutFile(library()).readAll().value_or(std::vector<PageLayout>{}))
            out << l.layoutName();
        return out;
    }

    static QStringList texts(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // A row that is current but not selected counts as nothing chosen and gives an empty string.
    static QString current(const QListWidget *list)
    {
        return list->currentItem() && list->currentItem()->isSelected() ? list->currentItem()->text() : QString();
    }

    // Library mode: no target layout, and the Select button is hidden.
    std::unique_ptr<LayoutLibrary> open()
    {
        auto w = std::make_unique<LayoutLibrary>(*session);
        w->show();
        return w;
    }
    // Select mode: the window looks for an entry matching target and offers Select.
    std::unique_ptr<LayoutLibrary> openFor(const PageLayout &target)
    {
        auto w = std::make_unique<LayoutLibrary>(*session, target);
        w->show();
        return w;
    }

    // Declared in this order so that session, which refers to *config, is destroyed before config,
    // and config before the sandbox it came from.
    test::ConfigSandbox sandbox;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
    test::ScriptedUiServices ui;
};

TEST_F(LayoutLibraryTest, SelectModeStartsOnTheLastMatchingLayout)
{
    // Records: 0 and 2 are Page on Letter, 1 is Alpha, 3 is Page on A4 at 21 by 29.7.
    writeLibrary({layout("Page"), layout("Alpha"), layout("Page"), layout("Page", "A4", 21, 29.7)});
    const struct
    {
        PageLayout target;
        qint64 record;
        const char *entry;
    } cases[] = {
        {layout("Page"), 2, "Page (Letter)"}, // the later of two equal records
        {layout("Page", "Custom", 21, 29.7), 3, "Page (A4)"}, // name and size decide
        {layout("page"), 1, "Alpha (Letter)"}, // no match: the first entry
    };
    // Page on Letter matches records 0 and 2 and the later one, 2, is chosen; Page on "Custom" at
    // 21 by 29.7 matches record 3 by name and size despite the paper name; "page" matches nothing
    // since the name must match exactly, so the list's first entry, Alpha (record 1), is current.
    for (const auto &c : cases) {
        auto w = openFor(c.target);
        EXPECT_EQ(current(w->list()), QString::fromLatin1(c.entry));
        EXPECT_EQ(w->list()->currentItem()->data(Qt::UserRole).toLongLong(), c.record);
        EXPECT_FALSE(w->selectButton()->isHidden());
        w->selectButton()->click();
        ASSERT_TRUE(w->chosenLayout());
        // The chosen layout must be a whole record of PageLayout::Size bytes and equal to the
        // record read back from the file.
        EXPECT_EQ(w->chosenLayout()->bytes().size(), std::size_t(PageLayout::Size));
        EXPECT_EQ(*w->chosenLayout(), PageLayoutFile(library()).read(c.record).value()) << c.entry;
    }
    EXPECT_TRUE(ui.messages.empty());

    auto manage = open();
    EXPECT_TRUE(manage->selectButton()->isHidden()) << "no Select in library mode";
}

// A left click shows the layout's miniature and enables its commands, as
// the keys do (the list makes a clicked row current before it selects it).
TEST_F(LayoutLibraryTest, AClickWithTheMouseShowsTheLayoutAndEnablesItsCommands)
{
    writeLibrary({layout("Page"), layout("Wide", "A4", 21, 29.7)});
    auto w = open();
    QListWidget *list = w->list();
    // Finds a row that is not yet selected, so the click has to change the selection for the
    // checks to pass.
    int row = 0;
    while (row < list->count() && list->item(row)->isSelected())
        ++row;
    ASSERT_LT(row, list->count());
    const qint64 record = list->item(row)->data(Qt::UserRole).toLongLong();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    EXPECT_TRUE(list->item(row)->isSelected());
    EXPECT_EQ(w->loadedLayout(), PageLayoutFile(library()).read(record).value());
    for (const auto command :
        {LayoutLibrary::Command::Modify, LayoutLibrary::Command::Copy, LayoutLibrary::Command::Delete})
        EXPECT_TRUE(w->action(command)->isEnabled()) << w->action(command)->text().toStdString();
}

TEST_F(LayoutLibraryTest, DefaultMarkerFollowsSetAsDefaultAndDeletion)
{
    // The list shows Alpha (record 1), Beta (record 0), Gamma (record 2); defaultPage 2 puts the
    // marker on Gamma.
    writeLibrary({layout("Beta"), layout("Alpha"), layout("Gamma")});
    config->settings.pageLayouts.defaultPage = 2;
    auto w = open();
    EXPECT_EQ(texts(w->list()), (QStringList{"Alpha (Letter)", "Beta (Letter)", "Gamma (Letter)  <<DEFAULT>>"}));

    w->list()->setCurrentRow(1); // Beta, record 0
    w->action(LayoutLibrary::Command::SetAsDefault)->trigger();
    EXPECT_EQ(config->settings.pageLayouts.defaultPage, 0);
    EXPECT_EQ(texts(w->list()), (QStringList{"Alpha (Letter)", "Beta (Letter)  <<DEFAULT>>", "Gamma (Letter)"}));
    EXPECT_EQ(w->list()->currentRow(), 1) << "the same position stays selected";
    auto stored = sandbox.manager();
    stored->loadAll();
    EXPECT_EQ(stored->settings.pageLayouts.defaultPage, 0) << "the setting is saved";

    // Deleting the default's record: the number stays, the marker moves to
    // the layout that now has it.
    ui.answers = {MessageAnswer::Yes};
    // Deleting record 0 moves Alpha to record 0 and Gamma to record 1; defaultPage stays 0, so
    // Alpha now carries the marker, and row 1 is now Gamma.
    w->deleteLayout();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Delete?"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Are you sure you want to delete \"Beta (Letter)  <<DEFAULT>>\"?"));
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(libraryNames(), (QStringList{"Alpha", "Gamma"}));
    EXPECT_EQ(texts(w->list()), (QStringList{"Alpha (Letter)  <<DEFAULT>>", "Gamma (Letter)"}));
    EXPECT_EQ(current(w->list()), QStringLiteral("Gamma (Letter)")) << "the same list position";
}

TEST_F(LayoutLibraryTest, DeleteAsksAndKeepsTheLastPositionInRange)
{
    writeLibrary({layout("A"), layout("B")});
    auto w = open();
    w->list()->setCurrentRow(1);
    // Nothing is queued in ui.answers here, and the library keeps both records.
    w->deleteLayout(); // answered No
    EXPECT_EQ(libraryNames(), (QStringList{"A", "B"}));

    ui.answers = {MessageAnswer::Yes};
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w->list(), &del); // the Delete key
    EXPECT_EQ(libraryNames(), (QStringList{"A"}));
    // After B is removed from row 1, only row 0 remains, so the selection moves to the new last
    // entry.
    EXPECT_EQ(current(w->list()), QStringLiteral("A (Letter)")) << "the list got shorter: its last entry";

    ui.answers = {MessageAnswer::Yes};
    w->deleteLayout();
    EXPECT_TRUE(libraryNames().isEmpty());
    EXPECT_EQ(w->list()->count(), 0);
    // With the library empty, the commands that need a layout are disabled, while New, Import and
    // Extract stay enabled.
    for (const auto c : {LayoutLibrary::Command::Delete, LayoutLibrary::Command::Copy, LayoutLibrary::Command::Export,
             LayoutLibrary::Command::Modify})
        EXPECT_FALSE(w->action(c)->isEnabled());
    EXPECT_TRUE(w->action(LayoutLibrary::Command::New)->isEnabled());
    EXPECT_TRUE(w->action(LayoutLibrary::Command::Import)->isEnabled());
    EXPECT_TRUE(w->action(LayoutLibrary::Command::Extract)->isEnabled());
    ui.messages.clear();
    // With nothing selected, deleting shows a notice in place of the Yes/No question.
    w->deleteLayout();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("No page layout selected."));
}

TEST_F(LayoutLibraryTest, EmptyLibraryWarnsAndSelectRefuses)
{
    // Opening select mode on an empty library shows one warning and hides Select; calling
    // selectLayout directly still refuses and chooses nothing.
    auto w = openFor(layout("Page"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("No saved page layouts could be found."));
    EXPECT_TRUE(w->selectButton()->isHidden());
    w->selectLayout();
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("No layout has been selected."));
    EXPECT_FALSE(w->chosenLayout());
}

TEST_F(LayoutLibraryTest, CopyNamesTheCopyAfterTheEntries)
{
    writeLibrary({layout("Page A"), layout("ABCDEFGHIJKLMNOPQRST")});
    auto w = open();
    // Copy opens the designer on the copy, which is saved as it comes.
    const auto copyEntry = [&](const QString &entry) {
        w->list()->setCurrentItem(w->list()->findItems(entry, Qt::MatchExactly).value(0));
        // Queued before Copy is triggered, so when the designer opens modally it saves the copy
        // unchanged and closes.
        test::whenModal<PageCreator>([](PageCreator &creator) { creator.saveAndClose(); });
        w->action(LayoutLibrary::Command::Copy)->trigger();
    };
    copyEntry(QStringLiteral("Page A (Letter)"));
    EXPECT_EQ(current(w->list()), QStringLiteral("Page A (1) (Letter)")) << "the copy is selected";
    // Copying "Page A" twice gives "Page A (1)" and then "Page A (2)"; the 20-character name is
    // stored unchanged with no number added. Copies are appended, so they follow the original
    // records.
    copyEntry(QStringLiteral("Page A (Letter)"));
    copyEntry(QStringLiteral("ABCDEFGHIJKLMNOPQRST (Letter)"));
    EXPECT_EQ(libraryNames(),
        (QStringList{"Page A", "ABCDEFGHIJKLMNOPQRST", "Page A (1)", "Page A (2)", "ABCDEFGHIJKLMNOPQRST"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LayoutLibraryTest, CorruptImportLeavesTheLibraryUnchanged)
{
    writeLibrary({layout("Page A")});
    const QByteArray before = test::readFile(library());
    const QString pag = sandbox.path(QStringLiteral("short.PAG"));
    // A header followed by 100 zero bytes, too short to hold a layout.
    test::writeFile(pag, "PAG1.0" + QByteArray(100, '\0'));
    auto w = open();
    ui.chosenFiles = {pag};
    w->importLayout();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, QStringLiteral("Import Page Layouts"));
    EXPECT_EQ(ui.dialogs[0].filter, QStringLiteral("Page Layouts (*.PAG)|*.PAG"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Page layout file is corrupt or incompatible.  Import aborted."));
    EXPECT_EQ(test::readFile(library()), before);
    EXPECT_EQ(texts(w->list()), (QStringList{"Page A (Letter)"}));
    // The chosen import path is remembered even though the import failed.
    EXPECT_EQ(config->settings.misc.lastImportLayoutFile, pag);
}

TEST_F(LayoutLibraryTest, ExportThenImportAddsASecondEntryUnderANumberedName)
{
    writeLibrary({layout("Page A", "A4", 21, 29.7)});
    const QString pag = sandbox.path(QStringLiteral("out.PAG"));
    auto w = open();
    // The first path answers the export save dialog and the second the import open dialog.
    ui.chosenFiles = {pag, pag};
    w->exportLayout();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Page Layout Exported!"));
    EXPECT_EQ(test::readFile(pag).size(), 28874);
    EXPECT_TRUE(ui.dialogs[0].promptOverwrite);
    w->importLayout();
    // Importing a layout whose name is taken adds it as record 1 under "Page A (1)"; the entries
    // are sorted by text, so the copy comes first.
    EXPECT_EQ(texts(w->list()), (QStringList{"Page A (1) (A4)", "Page A (A4)"})); // in the order of their texts
    EXPECT_EQ(w->list()->currentItem()->data(Qt::UserRole).toLongLong(), 1) << "the imported entry is selected";
}

TEST_F(LayoutLibraryTest, ExtractAddsAPuzzlesLayoutUnderAUniqueName)
{
    writeLibrary({layout("Page A")});
    const QString collection = sandbox.path(QStringLiteral("Puzzles.gw3"));
    std::vector<PuzzleRecord> puzzles;
    // Zebra becomes record 0 and Apple record 1, both with a Legal layout named "Page A".
    for (const char *title : {"Zebra", "Apple"}) {
        PuzzleRecord p = test::puzzle(QStringLiteral("Cat"), QString::fromLatin1(title));
        p.setPageLayout(layout(QStringLiteral("Page A"), QStringLiteral("Legal"), 8.5, 14));
        puzzles.push_back(p);
    }
    ASSERT_TRUE(PuzzleCollectionFile(collection).appendPuzzles(puzzles));
    config->settings.filePaths.lastGroup = collection;

    auto w = open();
    QStringList offered;
    // Runs once the extract dialog's own event loop has started, since extractLayout does not
    // return until the dialog closes.
    QTimer::singleShot(0, [&] {
        auto *dialog = w->findChild<ExtractLayoutDialog *>();
        ASSERT_NE(dialog, nullptr);
        offered = texts(dialog->list());
        // The dialog lists puzzles by title, so row 1 is Zebra.
        dialog->list()->setCurrentRow(1); // Zebra, record 0
        dialog->extractButton()->click();
    });
    w->extractLayout();
    EXPECT_EQ(offered, (QStringList{"Apple", "Zebra"}));
    // The extracted layout's name is already taken, so it is stored as "Page A (1)".
    EXPECT_EQ(libraryNames(), (QStringList{"Page A", "Page A (1)"}));
    EXPECT_EQ(current(w->list()), QStringLiteral("Page A (1) (Legal)"));
    EXPECT_EQ(w->loadedLayout().paperName(), QStringLiteral("Legal"));
    EXPECT_TRUE(ui.messages.empty());

    // Without a readable collection there is nothing to extract from.
    config->settings.filePaths.lastGroup = sandbox.path(QStringLiteral("missing.gw3"));
    // The dialog is built after lastGroup points at a missing file, so it lists nothing and its
    // Extract button is disabled.
    ExtractLayoutDialog empty(*session, {});
    EXPECT_EQ(empty.list()->count(), 0);
    EXPECT_FALSE(empty.extractButton()->isEnabled());
}

TEST_F(LayoutLibraryTest, ShiftF10OpensTheMenuOnItsFirstCommand)
{
    writeLibrary({layout("A"), layout("B")});
    auto w = open();
    QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    // Shift+F10 on the list opens the context menu with SetAsDefault as its active action.
    QApplication::sendEvent(w->list(), &menuKey);
    ASSERT_TRUE(w->contextMenu()->isVisible());
    EXPECT_EQ(w->contextMenu()->activeAction(), w->action(LayoutLibrary::Command::SetAsDefault));
    EXPECT_TRUE(w->action(LayoutLibrary::Command::Modify)->isEnabled());
    // Hidden here so the menu does not stay open once the test ends.
    w->contextMenu()->hide();
}

TEST_F(LayoutLibraryTest, MainWindowOpensTheLibraryWithCtrlL)
{
    MainWindow main(*config);
    main.prepareProgramData();
    QAction *command = main.action(MainCommand::PageLayout);
    EXPECT_EQ(command->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    QString caption;
    bool selectShown = true;
    // The library opens modally from the command, so its caption and Select button are read from
    // inside its event loop, and reject closes it so trigger returns.
    QTimer::singleShot(0, [&] {
        auto *library = main.findChild<LayoutLibrary *>();
        ASSERT_NE(library, nullptr);
        caption = library->windowTitle();
        selectShown = !library->selectButton()->isHidden();
        library->reject();
    });
    command->trigger();
    EXPECT_EQ(caption, QStringLiteral("Puzzle Page Layouts"));
    EXPECT_FALSE(selectShown);
}

} // namespace
} // namespace gw
