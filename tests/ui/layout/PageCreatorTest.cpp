/*
 * Tests the page layout designer window against a sandboxed configuration whose design zoom is set
 * to 2. A session is built on that configuration, and each test opens a designer on a
 * `LayoutDesign`, which is a new layout unless a test passes its own. The mouse helpers take
 * positions in page pixels and map them to the canvas through `PageCreator::canvasPoint`, so
 * expected bounds can be written in page pixels. Prompts are answered from `ui`, and the messages
 * it records are checked; saved results are read back from the layout library file in the data
 * folder. The last test drives the designer modally from the layout library window.
 */
#include "ui/layout/PageCreator.h"

#include "core/collection/PuzzleSession.h"
#include "core/layout/PageLayoutFile.h"
#include "ui/layout/LayoutLibrary.h"

#include "support/ConfigSandbox.h"
#include "support/FailingWrites.h"
#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace gw {
namespace {

class PageCreatorTest : public ::testing::Test
{
protected:
    // Settings are loaded first and then overridden, so the zoom and default page every test sees
    // are 2 and 99 whatever the sandbox holds. The data folder is created so the layout library
    // file can be written there. The session is built last because it takes the finished
    // configuration.
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        config->settings.pageLayouts.zoom = 2;
        config->settings.pageLayouts.defaultPage = 99;
        QDir().mkpath(config->dataFolder());
        session = std::make_unique<PuzzleSession>(*config);
    }

    // Path of the layout library file that saves write to and `libraryLayouts` reads back.
    QString library() const { return config->dataFolder() + QLatin1String(PageLayoutFile::FileName); }
    std::vector<PageLayout> libraryLayouts() const
    {
        // A missing or unreadable library reads as no records, so a case that removed the file
        // expects size 0 rather than an error.
        return PageLayoutFile(library()).readAll().value_or(std::vector<PageLayout>{});
    }

    // The window is shown so that mouse events reach the canvas and `isVisible` checks mean
    // something. Each test owns the returned window and destroys it at scope end.
    std::unique_ptr<PageCreator> open(LayoutDesign design = LayoutDesign::newLayout(2))
    {
        auto w = std::make_unique<PageCreator>(*session, std::move(design));
        w->show();
        return w;
    }

    // The pointer on the page, at page pixels.
    static void press(PageCreator &w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Every helper converts through `canvasPoint`, so a test states positions in page pixels
        // and stays independent of the canvas's margins.
        QTest::mousePress(w.canvas(), button, {}, PageCreator::canvasPoint(at));
    }
    static void drag(PageCreator &w, QPoint to)
    {
        const QPoint pos = PageCreator::canvasPoint(to);
        // The move event is built by hand so that its buttons state reports the left button as
        // held, as during a real drag, while the event's own button is `NoButton`, as for any
        // move.
        QMouseEvent move(QEvent::MouseMove, pos, w.canvas()->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(w.canvas(), &move);
    }
    static void release(PageCreator &w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(w.canvas(), button, {}, PageCreator::canvasPoint(at));
    }
    // A press and release at one point, with no move between them.
    static void click(PageCreator &w, QPoint at)
    {
        press(w, at);
        release(w, at);
    }
    static void clickKind(PageCreator &w, ObjKind kind)
    {
        QListWidget *list = w.kindList();
        // List rows hold the kinds in enum order starting at kind 1, so kind k is row k - 1. The
        // click lands on the row's centre in the viewport, as a user's would.
        const QRect row = list->visualItemRect(list->item(int(kind) - 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    }

    test::ConfigSandbox sandbox;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
    // Holds the scripted answers, colours and files that dialogs consume, and records every
    // message shown. Tests fill it before the action that asks.
    test::ScriptedUiServices ui;
};

// Each kind k is dropped at (10 + 15k, 20 + 25k); for example, k = 1 lands at (25, 45) and k = 13
// at (205, 345). Each drop should add exactly one object, put its top-left at the click, add one
// entry to the objects menu and disarm the list.
TEST_F(PageCreatorTest, EveryKindIsArmedInTheListAndDroppedOnThePage)
{
    auto w = open();
    for (int k = 1; k <= 13; ++k) {
        const auto kind = static_cast<ObjKind>(k);
        const QPoint at(10 + 15 * k, 20 + 25 * k);
        clickKind(*w, kind);
        ASSERT_EQ(w->armedKind(), kind) << k;
        click(*w, at);
        EXPECT_FALSE(w->armedKind());
        EXPECT_EQ(w->kindList()->currentRow(), 0) << "the list goes back to its first row";
        ASSERT_EQ(w->design().layout().objectCount(), k);
        const LayoutObject o = w->design().object(k);
        EXPECT_EQ(o.kind(), kind);
        EXPECT_EQ(QPoint(o.bounds().left, o.bounds().top), at);
        EXPECT_EQ(w->objectsMenu()->actions().size(), k);
        // Only kinds 1 to 10 are marked used after one placement; the last three kinds stay
        // available and can be placed again.
        EXPECT_EQ(w->kindList()->item(k - 1)->data(Qt::UserRole).toBool(), k <= 10) << "used kinds show grey";
    }
    // Entry 10 is the eleventh object, the first image, and is named with a running number.
    EXPECT_EQ(w->objectsMenu()->actions().value(10)->text(), QStringLiteral("Image 1"));

    // A used kind is not armed; a click on the page then selects.
    clickKind(*w, ObjKind::Title);
    EXPECT_FALSE(w->armedKind());
    click(*w, {30, 50});
    // With nothing armed, the click selects whichever object `hitTest` finds at that point.
    EXPECT_EQ(w->selectedObject(), w->design().hitTest({30, 50}));
    EXPECT_EQ(w->design().layout().objectCount(), 13);

    // Up to 20 objects; then every row is grey and nothing more is armed.
    for (int n = 14; n <= 20; ++n) {
        clickKind(*w, ObjKind::Rectangle);
        click(*w, {400, 10 * n});
    }
    EXPECT_EQ(w->design().layout().objectCount(), 20);
    for (int row = 0; row < 13; ++row)
        EXPECT_TRUE(w->kindList()->item(row)->data(Qt::UserRole).toBool()) << row;
    clickKind(*w, ObjKind::Circle);
    EXPECT_FALSE(w->armedKind());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w->undoStack()->count(), 20) << "every placed object can be undone";
}

TEST_F(PageCreatorTest, ContextMenuEnablesTheEntriesOfTheKind)
{
    LayoutDesign design = LayoutDesign::newLayout(2);
    for (int k = 1; k <= 13; ++k)
        ASSERT_FALSE(design.insertObject(static_cast<ObjKind>(k), {5 * k, 5 * k}, {}, {}));
    auto w = open(std::move(design));
    using E = PageCreator::Entry;
    // The entries whose enabled state depends on the kind. In each `enabled` string, character i
    // gives entry i's state; for example, Title's "10011001" enables Border, AlignLeft, TextFont
    // and Properties only.
    const E perKind[] = {
        E::Border, E::Fill, E::ChangeText, E::AlignLeft, E::TextFont, E::ClueNumberFont, E::LoadImage, E::Properties};
    const struct
    {
        ObjKind kind;
        const char *enabled; // one letter per entry of perKind
    } cases[] = {
        {ObjKind::Title, "10011001"},
        {ObjKind::Puzzle, "00001101"},
        {ObjKind::DownHeader, "10111001"},
        {ObjKind::AcrossHeader, "10111001"},
        {ObjKind::DownClues, "10001001"},
        {ObjKind::AcrossClues, "10001001"},
        {ObjKind::WordList, "10001001"},
        {ObjKind::BonusQuestion, "10011001"},
        {ObjKind::CombinedClues, "10001001"},
        {ObjKind::Text, "10111001"},
        {ObjKind::Image, "10000011"},
        {ObjKind::Rectangle, "11000000"},
        {ObjKind::Circle, "11000000"},
    };
    for (const auto &c : cases) {
        const int slot = int(c.kind);
        // The slot number equals the kind number because the objects were inserted in kind order.
        w->openContextMenu(slot, w->mapToGlobal(QPoint(50, 50)));
        ASSERT_TRUE(w->contextMenu()->isVisible());
        EXPECT_EQ(w->contextObject(), slot);
        for (std::size_t i = 0; i < std::size(perKind); ++i)
            EXPECT_EQ(w->entry(perKind[i])->isEnabled(), c.enabled[i] == '1') << slot << " entry " << i;
        for (const E always : {E::SizeAndPosition, E::BringToFront, E::SendToBack, E::Delete})
            EXPECT_TRUE(w->entry(always)->isEnabled());
        EXPECT_EQ(w->entry(E::TextFont)->text(),
            c.kind == ObjKind::Puzzle ? QStringLiteral("Answer Key &Font") : QStringLiteral("Text &Font"));
        // The colour entry is enabled exactly when the font entry is, and for the puzzle object
        // both name the answer key font.
        EXPECT_EQ(w->entry(E::TextFontColor)->isEnabled(), w->entry(E::TextFont)->isEnabled()) << slot;
        EXPECT_EQ(w->entry(E::TextFontColor)->text(),
            c.kind == ObjKind::Puzzle ? QStringLiteral("Answer Key Font Colo&r") : QStringLiteral("Text Font Colo&r"));
        w->contextMenu()->hide();
    }
    // The text font's colour is stored with an undo step; a cancelled
    // colour dialog stores nothing.
    w->openContextMenu(1, w->mapToGlobal(QPoint(50, 50)));
    const LayoutFont titleFont = w->design().object(1).font();
    const int steps = w->undoStack()->count();
    // A `nullopt` in `chosenColors` stands for a cancelled colour dialog; the font must stay as it
    // was and no undo step may be added.
    ui.chosenColors = {std::nullopt};
    w->entry(E::TextFontColor)->trigger();
    EXPECT_EQ(w->design().object(1).font(), titleFont);
    EXPECT_EQ(w->undoStack()->count(), steps);
    w->openContextMenu(1, w->mapToGlobal(QPoint(50, 50)));
    ui.chosenColors = {QColor(0x12, 0x34, 0x56)};
    w->entry(E::TextFontColor)->trigger();
    LayoutFont coloured = titleFont;
    // The chosen colour (0x12, 0x34, 0x56) is stored with red in the low byte and blue in the high
    // byte, giving 0x563412.
    coloured.color = 0x563412;
    EXPECT_EQ(w->design().object(1).font(), coloured);
    EXPECT_EQ(w->undoStack()->count(), steps + 1);
    w->contextMenu()->hide();

    // The alignment of the object is checked.
    w->openContextMenu(1, w->mapToGlobal(QPoint(50, 50)));
    EXPECT_TRUE(w->entry(E::AlignCenter)->isChecked()) << "a new title is centred";
    w->entry(E::AlignRight)->trigger();
    // Right alignment is stored as 3.
    EXPECT_EQ(w->design().object(1).textAlign(), 3);
    w->contextMenu()->hide();

    // A right click on an object opens its menu; Delete removes it.
    press(*w, {70, 70}, Qt::RightButton);
    release(*w, {70, 70}, Qt::RightButton);
    EXPECT_EQ(w->contextObject(), w->design().hitTest({70, 70}));
    EXPECT_TRUE(w->contextMenu()->isVisible());
    w->contextMenu()->hide();
    const QString removed = w->design().object(w->contextObject()).name();
    // Delete removes the object the menu was last opened for; its name must also leave the objects
    // menu.
    QTest::keyClick(w.get(), Qt::Key_Delete);
    EXPECT_EQ(w->design().layout().objectCount(), 12);
    EXPECT_FALSE(w->objectsMenu()->actions().isEmpty());
    for (QAction *a : w->objectsMenu()->actions())
        EXPECT_NE(a->text(), removed);
}

TEST_F(PageCreatorTest, DragsShowAFrameAndMoveOrResizeWithUndo)
{
    LayoutDesign design = LayoutDesign::newLayout(2);
    // At zoom 2 a new rectangle gets a 144-pixel square, from (100, 100) to (244, 244).
    ASSERT_FALSE(design.insertObject(ObjKind::Rectangle, {100, 100}, {}, {}));
    auto w = open(std::move(design));
    const LayoutRect start{100, 100, 244, 244};
    ASSERT_EQ(w->design().object(1).bounds(), start);

    click(*w, {150, 150});
    ASSERT_EQ(w->selectedObject(), 1);
    // Page renders are counted before the drag so the test can show that the moves redraw only the
    // rubber frame.
    const int renders = w->canvas()->pageRenders();
    press(*w, {150, 150});
    drag(*w, {170, 160});
    drag(*w, {180, 170});
    ASSERT_TRUE(w->canvas()->rubberFrame());
    // The frame moves by the offset from the press point: (180, 170) - (150, 150) = (30, 20), so
    // 100,100,244,244 becomes 130,120,274,264.
    EXPECT_EQ(*w->canvas()->rubberFrame(), (LayoutRect{130, 120, 274, 264}));
    EXPECT_EQ(w->canvas()->pageRenders(), renders) << "dragging draws only the frame";
    release(*w, {180, 170});
    EXPECT_FALSE(w->canvas()->rubberFrame());
    const LayoutRect moved{130, 120, 274, 264};
    EXPECT_EQ(w->design().object(1).bounds(), moved);
    EXPECT_EQ(w->selectedObject(), 1);

    // The bottom-right handle dragged past the top-left corner.
    press(*w, {273, 263});
    drag(*w, {60, 70});
    release(*w, {60, 70});
    const LayoutRect flipped{61, 71, 130, 120};
    EXPECT_EQ(w->design().object(1).bounds(), flipped);

    // A press and release in place on the selected object changes nothing.
    press(*w, {100, 100});
    release(*w, {100, 100});
    EXPECT_EQ(w->design().object(1).bounds(), flipped);
    EXPECT_EQ(w->undoStack()->count(), 2);

    w->undoStack()->undo();
    EXPECT_EQ(w->design().object(1).bounds(), moved);
    w->undoStack()->undo();
    EXPECT_EQ(w->design().object(1).bounds(), start);
    w->undoStack()->redo();
    EXPECT_EQ(w->design().object(1).bounds(), moved);

    // A state recorded at another zoom comes back at the current one.
    w->setZoom(3);
    EXPECT_EQ(config->settings.pageLayouts.zoom, 3);
    w->undoStack()->undo();
    // The undone state was recorded at zoom 2 and is rescaled by 4/3 for zoom 3: 100 becomes 133
    // and 244 becomes 325.
    EXPECT_EQ(w->design().object(1).bounds(), (LayoutRect{133, 133, 325, 325}));
    EXPECT_EQ(w->design().pageWidthPx(), 816);
}

TEST_F(PageCreatorTest, ClosingAsksWhetherToSave)
{
    // `answers` are consumed in order by the successive prompts. `failing` makes the writes fail
    // during the close. `records` is the number of layouts in the library afterwards.
    const struct
    {
        std::vector<MessageAnswer> answers;
        bool failing;
        bool staysOpen;
        std::size_t records;
    } cases[] = {
        {{MessageAnswer::Cancel}, false, true, 0},
        {{MessageAnswer::No}, false, false, 0},
        {{MessageAnswer::Yes}, false, false, 1},
        // Saving fails: the error, then whether to close anyway.
        {{MessageAnswer::Yes, MessageAnswer::Ok, MessageAnswer::No}, true, true, 0},
        {{MessageAnswer::Yes, MessageAnswer::Ok, MessageAnswer::Yes}, true, false, 0},
    };
    for (const auto &c : cases) {
        // Each case starts from an empty library and an empty message log, so `messages[0]` is
        // always the save prompt.
        QFile::remove(library());
        ui.messages.clear();
        auto w = open();
        w->nameEdit()->setText(QStringLiteral("Puzzle Page"));
        ui.answers.assign(c.answers.begin(), c.answers.end());
        {
            // The optional keeps any write failure to the inner scope around `close`, so later
            // reads of the library work again.
            std::optional<test::FailingWrites> full;
            if (c.failing)
                full.emplace(0);
            w->close();
        }
        EXPECT_EQ(w->isVisible(), c.staysOpen);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Do you want to save changes to Puzzle Page?"));
        EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Save changes?"));
        EXPECT_EQ(libraryLayouts().size(), c.records);
        EXPECT_EQ(w->saved(), c.records == 1);
        if (c.failing) {
            ASSERT_EQ(ui.messages.size(), 3u);
            EXPECT_EQ(ui.messages[1].caption, QStringLiteral("Gridwright Error saving Page Layout"));
            EXPECT_TRUE(ui.messages[1].text.startsWith(
                QStringLiteral("Unable to add page layout due to the following error:\r\n")));
            // The fixed prefix is 55 characters long, so more than 60 means at least six
            // characters of error text from the system follow it.
            EXPECT_GT(ui.messages[1].text.size(), 60) << "with the system's text";
            EXPECT_EQ(ui.messages[2].text,
                QStringLiteral("There was an error saving the Layout\r\n\r\nClose the Page Creator anyway?"));
        }
        // A window left open is closed with a No answer, so it does not remain visible while the
        // next case runs.
        if (w->isVisible()) {
            ui.answers = {MessageAnswer::No};
            w->close();
        }
    }
}

TEST_F(PageCreatorTest, PageSettingsAndTheirChecks)
{
    PageLayout custom = PageLayout::builtInDefault();
    custom.setPaperName(QStringLiteral("Custom"));
    custom.setPageWidth(10);
    custom.setPageHeight(12);
    // The custom paper is 10 by 12 inches, which triggers the odd-size warning once while the
    // designer opens.
    auto w = open(LayoutDesign::modifyLayout(custom, 0, 2));
    ASSERT_EQ(ui.messages.size(), 1u) << "an odd paper is warned about on opening";
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("Some printers do not support odd sized pages.  Printed results may vary."));
    EXPECT_FALSE(w->widthEdit()->isHidden());
    EXPECT_EQ(w->widthEdit()->text(), QStringLiteral("10.00"));

    w->widthEdit()->setText(QStringLiteral("19"));
    // 19 is outside the 3 to 18 inch range, so `save` returns false, shows the range message and
    // writes nothing.
    EXPECT_FALSE(w->save());
    EXPECT_EQ(
        ui.messages.back().text, QStringLiteral("Width must be between 3 and 18 inches.  Please re-enter width."));
    EXPECT_TRUE(libraryLayouts().empty());

    w->widthEdit()->setText(QStringLiteral("11"));
    // Return commits the width field to the layout.
    QTest::keyClick(w->widthEdit(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w->design().layout().pageWidth(), 11);
    w->inchesBox()->setChecked(false);
    // Unchecking inches converts the shown width to centimetres: 11 × 2.54 = 27.94.
    EXPECT_EQ(w->widthEdit()->text(), QStringLiteral("27.94"));

    w->paperBox()->setCurrentText(QStringLiteral("Letter"));
    QApplication::processEvents(); // the tool bar shows and hides its widgets when laid out
    EXPECT_TRUE(w->widthEdit()->isHidden());
    w->orientationBox()->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(w->design().layout().pageWidth(), 11);
    EXPECT_EQ(w->widthEdit()->text(), QStringLiteral("11.00")) << "the hidden fields follow the page";
    ASSERT_TRUE(libraryLayouts().empty());
    // A record is put in the library first because the designer was opened to modify a layout.
    // `at(0)` reads Letter after the save, so the save rewrote that record and did not add one
    // after it.
    ASSERT_TRUE(PageLayoutFile(library()).append(custom));
    ASSERT_TRUE(w->save()) << "a landscape Letter page passes the checks";
    const PageLayout stored = libraryLayouts().at(0);
    EXPECT_EQ(stored.paperName(), QStringLiteral("Letter"));
    EXPECT_FALSE(stored.portrait());
    EXPECT_DOUBLE_EQ(stored.pageWidth(), 11);
    // Landscape swaps Letter's sides, giving 11 by 8.5.
    EXPECT_DOUBLE_EQ(stored.pageHeight(), 8.5);

    // The last undo step is the orientation change, and undoing it must also put the combo box
    // back to portrait.
    w->undoStack()->undo();
    EXPECT_EQ(w->orientationBox()->currentIndex(), 0) << "undo shows the state it puts back";
}

TEST_F(PageCreatorTest, PreviewNeedsAGeneratedPuzzle)
{
    auto w = open();
    // `runPreview` is replaced so the preview dialog is inspected instead of run. Here any call at
    // all fails the test, since no puzzle has been generated yet.
    w->runPreview = [](QDialog &) { ADD_FAILURE() << "no preview without a puzzle"; };
    w->preview();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("There is no generated puzzle")));

    session->setCurrent(test::printablePuzzle(), 0, false);
    // A puzzle object is needed on the page for the grid to appear in the preview.
    w->armKind(ObjKind::Puzzle);
    click(*w, {100, 100});
    QImage shown;
    w->runPreview = [&](QDialog &window) {
        const auto labels = window.findChildren<QLabel *>();
        ASSERT_FALSE(labels.isEmpty());
        // The first label's pixmap is taken as the rendered page.
        shown = labels[0]->pixmap().toImage();
    };
    w->preview();
    EXPECT_EQ(ui.messages.size(), 1u);
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(shown.height(), shown.width()) << "a portrait page";
    // The grid is drawn where the layout puts the puzzle: dark pixels there.
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 20);
}

TEST_F(PageCreatorTest, LibraryNewAndModifyOpenTheDesignerAndSelectTheResult)
{
    for (const char *name : {"Alpha", "Omega"}) {
        PageLayout l = PageLayout::builtInDefault();
        l.setLayoutName(QString::fromLatin1(name));
        ASSERT_TRUE(PageLayoutFile(library()).append(l));
    }
    LayoutLibrary library(*session);
    library.show();
    const auto current = [&] { return library.list()->currentItem()->text(); };

    // The script runs once the designer is shown modally by the library's New command: it names
    // the layout, places a title at (40, 40) and saves.
    test::whenModal<PageCreator>([](PageCreator &creator) {
        creator.nameEdit()->setText(QStringLiteral("Middle"));
        creator.armKind(ObjKind::Title);
        QTest::mouseClick(creator.canvas(), Qt::LeftButton, {}, PageCreator::canvasPoint({40, 40}));
        creator.saveAndClose();
    });
    library.action(LayoutLibrary::Command::New)->trigger();
    // The new layout is appended as the third record and becomes the selected list entry, listed
    // with its paper name.
    EXPECT_EQ(current(), QStringLiteral("Middle (Letter)")) << "the new layout is selected";
    ASSERT_EQ(libraryLayouts().size(), 3u);
    EXPECT_EQ(libraryLayouts()[2].validObjectCount(), 1);
    // The saved design zoom is the zoom from the settings, 2.
    EXPECT_EQ(libraryLayouts()[2].designZoom(), 2);

    // Closed without saving: nothing changes.
    ui.answers = {MessageAnswer::No};
    // With the scripted No answer, closing without saving leaves the library at three records.
    test::whenModal<PageCreator>([](PageCreator &creator) { creator.close(); });
    library.action(LayoutLibrary::Command::New)->trigger();
    EXPECT_EQ(libraryLayouts().size(), 3u);

    library.list()->setCurrentRow(0); // Alpha, record 0
    test::whenModal<PageCreator>([](PageCreator &creator) {
        EXPECT_EQ(creator.design().mode(), LayoutDesign::Mode::Modify);
        // The built-in default layout holds six objects.
        EXPECT_EQ(creator.design().layout().objectCount(), 6);
        creator.nameEdit()->setText(QStringLiteral("Zulu"));
        creator.saveAndClose();
    });
    library.action(LayoutLibrary::Command::Modify)->trigger();
    EXPECT_EQ(current(), QStringLiteral("Zulu (Letter)"));
    // Modify writes over the selected record in place, so the count stays at 3 and record 0 now
    // carries the new name.
    EXPECT_EQ(libraryLayouts().size(), 3u);
    EXPECT_EQ(libraryLayouts()[0].layoutName(), QStringLiteral("Zulu"));
    EXPECT_EQ(library.loadedLayout(), libraryLayouts()[0]);
}

} // namespace
} // namespace gw
