/*
 * Exercises the print options dialog, its preview and the small windows around printing: the
 * partial answer chooser, the image size dialog and the print status window. Each test builds a
 * dialog from a sandboxed settings manager and a puzzle session. Before an action, the test
 * scripts the answers of file, colour, font and print dialogs through `ui`, or a modal window's
 * reaction through `test::whenModal`. It then checks the widgets, the print job the dialog builds,
 * the files written, and the Reports settings as re-read from disk. Preview tests reach the
 * preview only through `withPreview`, which runs the dialog's view job with a runner in place of
 * showing the window.
 */
#include "core/collection/PuzzleSession.h"
#include "core/layout/PageLayout.h"
#include "core/layout/PageLayoutFile.h"
#include "core/render/DocumentWriter.h"
#include "core/render/PrintJob.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/render/ImageSizeDialog.h"
#include "ui/render/PartialAnswerChooser.h"
#include "ui/render/PrintOptionsDialog.h"
#include "ui/render/PrintPreview.h"
#include "ui/render/PrintStatusWindow.h"

#include "support/ConfigSandbox.h"
#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace gw {
namespace {

using Part = PrintOptionsDialog::Part;

// A Letter layout with a title, the grid and the given objects.
PageLayout layoutWith(const std::vector<LayoutObject> &objects)
{
    // Starts from the built-in default page and empties it, so a test layout holds only what is
    // added here. The Title comes first and the Puzzle second; the tests then reach the grid as
    // `object(2)` and assert its kind before relying on that.
    PageLayout layout = PageLayout::builtInDefault();
    layout.setObjectCount(0);
    // Each object gets a fresh name from the layout and the same size and across/down labels, so
    // callers only choose a kind and a position.
    const auto add = [&](ObjKind kind, int x, int y) {
        layout.appendObject(PageLayout::newObject(
            kind, x, y, layout.newObjectName(kind), 48, QStringLiteral("Across"), QStringLiteral("Down")));
    };
    add(ObjKind::Title, 20, 20);
    add(ObjKind::Puzzle, 20, 80);
    // Extra objects go after the title and grid, so the grid's slot is the same for every caller.
    for (const LayoutObject &o : objects)
        layout.appendObject(o);
    return layout;
}

// Builds an object of `kind` at (20, 300), named after its kind. A null `text` keeps the text
// `PageLayout::newObject` gives. An empty but non-null string would replace it, which is why the
// test checks `isNull` and not `isEmpty`.
LayoutObject newObject(ObjKind kind, const QString &text = {})
{
    LayoutObject o = PageLayout::newObject(
        kind, 20, 300, objKindName(std::int16_t(kind)), 48, QStringLiteral("Across"), QStringLiteral("Down"));
    if (!text.isNull())
        o.setText(text);
    return o;
}

// Fixture shared by every test. `sandbox` supplies the settings files, `ui` stands in for the user
// at every dialog and message box, and `dir` receives exported files. `printer` is handed to each
// dialog, so a test can read what the dialog set on it.
class PrintWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // All settings groups are loaded before the session is built on them, so the session and
        // every dialog see the sandbox's values.
        config = sandbox.manager();
        config->loadAll();
        session = std::make_unique<PuzzleSession>(*config);
    }

    // Opens the print options for `record` on the fixture's session and printer. The default is
    // the shared test puzzle, whose title is "Barnyard".
    std::unique_ptr<PrintOptionsDialog> dialog(const PuzzleRecord &record = test::printablePuzzle())
    {
        return std::make_unique<PrintOptionsDialog>(*session, printer, record, QStringLiteral("Print puzzle"));
    }

    // Runs the view job of the dialog and hands its preview to `step`.
    void withPreview(PrintOptionsDialog &d, const std::function<void(PrintPreview &)> &step)
    {
        // Stays false unless the dialog calls the runner, so a view job that never reaches the
        // preview fails the assertion below.
        bool shown = false;
        d.setPreviewRunner([&](PrintPreview &preview) {
            shown = true;
            step(preview);
        });
        d.viewPrint();
        ASSERT_TRUE(shown) << "the view job opens the preview";
    }

    // The Reports settings as a fresh read of the settings files sees them.
    Settings::Reports storedReports()
    {
        // A second manager reads the files anew. A value that was only changed in
        // `config->settings` and never saved does not show here, which is how the tests tell
        // "saved" from "changed in memory".
        auto fresh = sandbox.manager();
        fresh->load(SettingsGroup::Reports);
        return fresh->settings.reports;
    }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
    QPrinter printer;
    QTemporaryDir dir;
};

TEST_F(PrintWindowsTest, PartsOfThePageAreWrittenToTheSettingsAtOnce)
{
    // Words is saved as off before the dialog opens, so its box being unticked proves the dialog
    // reads the settings rather than a default.
    config->settings.reports.printWords = false;
    config->save(SettingsGroup::Reports);
    const auto d = dialog();
    EXPECT_TRUE(d->partBox(Part::Title)->isChecked());
    EXPECT_FALSE(d->partBox(Part::Words)->isChecked()) << "opened from the settings";

    struct Case
    {
        Part part;
        // A pointer to the matching bool in `Settings::Reports`, so one loop checks memory, disk
        // and the job for every part.
        bool Settings::Reports::*field;
    };
    const Case cases[] = {{Part::Title, &Settings::Reports::printTitle}, {Part::Body, &Settings::Reports::printBody},
        {Part::Clues, &Settings::Reports::printClues}, {Part::Words, &Settings::Reports::printWords},
        {Part::Bonus, &Settings::Reports::printBonus}};
    for (const Case &c : cases) {
        QCheckBox *box = d->partBox(c.part);
        const bool before = box->isChecked();
        // One click must reach three places at once: the live settings, the settings file and the
        // options of the job the dialog builds.
        box->click();
        EXPECT_EQ(config->settings.reports.*c.field, !before) << box->text().toStdString();
        EXPECT_EQ(storedReports().*c.field, !before) << box->text().toStdString() << " saved";
        EXPECT_EQ(d->job().options.*c.field, !before) << "the job prints what the box says";
    }
}

TEST_F(PrintWindowsTest, LabelsAndBoxesComeFromTheLayout)
{
    // These labels apply only when the layout has no clue header of its own, as the first case
    // shows.
    config->settings.puzzleOptions.acrossLabel = QStringLiteral("Horizontal");
    config->settings.puzzleOptions.downLabel = QStringLiteral("Vertical");
    struct Case
    {
        const char *name;
        std::vector<LayoutObject> objects;
        QString across, down;
    };
    // Combined clues "Across:Down" splits into two labels. Without a colon, the whole text becomes
    // the down label and the across label is null. A down header alone sets only the down label,
    // and the across label still comes from the settings.
    const Case cases[] = {
        {"the settings' labels", {}, QStringLiteral("Horizontal"), QStringLiteral("Vertical")},
        {"combined clues split at the colon", {newObject(ObjKind::CombinedClues, QStringLiteral("Across:Down"))},
            QStringLiteral("Across"), QStringLiteral("Down")},
        {"combined clues without a colon", {newObject(ObjKind::CombinedClues, QStringLiteral("Clues"))}, QString(),
            QStringLiteral("Clues")},
        {"a down header", {newObject(ObjKind::DownHeader, QStringLiteral("DOWN"))}, QStringLiteral("Horizontal"),
            QStringLiteral("DOWN")},
    };
    for (const Case &c : cases) {
        const auto d = dialog(test::printablePuzzle(QStringLiteral("F"), QStringLiteral("T"), layoutWith(c.objects)));
        EXPECT_EQ(d->acrossLabel(), c.across) << c.name;
        EXPECT_EQ(d->downLabel(), c.down) << c.name;
        EXPECT_EQ(d->acrossEdit()->text(), c.across) << c.name;
        EXPECT_EQ(d->downEdit()->text(), c.down) << c.name;
    }

    // A skeleton grid in blue: no boxes, and the box colour, in the settings.
    PageLayout skeleton = layoutWith({});
    // The grid is the second object appended by `layoutWith`; the assertion guards that order.
    LayoutObject grid = skeleton.object(2);
    ASSERT_EQ(grid.kind(), ObjKind::Puzzle);
    // A transparent grid reads as a skeleton, so the dialog opens with Skeleton ticked and stores
    // useBoxes as false. The layout's fill colour becomes the stored box colour unchanged.
    grid.setTransparent(true);
    grid.setFillColor(0xFF0000);
    skeleton.setObject(2, grid);
    const auto d = dialog(test::printablePuzzle(QStringLiteral("F"), QStringLiteral("T"), skeleton));
    EXPECT_TRUE(d->skeletonBox()->isChecked());
    EXPECT_FALSE(storedReports().useBoxes);
    EXPECT_EQ(storedReports().boxColor, 0xFF0000);
    d->skeletonBox()->click();
    EXPECT_TRUE(storedReports().useBoxes);
    // The colour dialog answers pure red. It is stored as 0x0000FF, with red in the low byte, the
    // same byte order as the 0xFF0000 fill above.
    ui.chosenColors.push_back(QColor(255, 0, 0));
    d->chooseBoxColor();
    EXPECT_EQ(storedReports().boxColor, 0x0000FF) << "stored as the layout colours are";
}

TEST_F(PrintWindowsTest, MiniatureShowsThePageAsASheet)
{
    const auto d = dialog();
    const QImage image = d->miniature()->pixmap().toImage();
    ASSERT_FALSE(image.isNull());
    const PageLayout layout = d->record().pageLayout();
    // Reproduces the miniature's fit: a 6-pixel margin on each side, the smaller of the two
    // scales, and the page centred. For a 200x260 image and an 816x1056 page, the scale is
    // min(188/816, 248/1056) ≈ 0.2304, giving a 188x243 page at (6, 8).
    const double scale
        = std::min((image.width() - 12.0) / layout.pageWidthPx(), (image.height() - 12.0) / layout.pageHeightPx());
    const int left = (image.width() - int(std::lround(layout.pageWidthPx() * scale))) / 2;
    const int top = (image.height() - int(std::lround(layout.pageHeightPx() * scale))) / 2;
    // One pixel inside the page's corner must be white paper, and three pixels outside it must not
    // be, so the sheet stands out from its background.
    EXPECT_EQ(QColor(image.pixel(left + 1, top + 1)), QColor(Qt::white)) << "the page's corner";
    EXPECT_NE(QColor(image.pixel(left - 3, top - 3)), QColor(Qt::white)) << "around the page";
    // The grid is drawn: the Puzzle object's middle is not its plain fill.
    const LayoutRect grid = layout.object(2).bounds();
    ASSERT_EQ(layout.object(2).kind(), ObjKind::Puzzle);
    // Layout coordinates are scaled like the page and offset by its corner, so this lands in the
    // middle of the grid's bounds on the image.
    const QPoint gridMiddle(
        left + int((grid.left + grid.right) / 2 * scale), top + int((grid.top + grid.bottom) / 2 * scale));
    EXPECT_NE(QColor(image.pixel(gridMiddle)), QColor(Qt::white));
}

TEST_F(PrintWindowsTest, ChoosingAnotherLayoutReadsItsLabelsBoxesAndFonts)
{
    PageLayout split = layoutWith({newObject(ObjKind::CombinedClues, QStringLiteral("Left:Right"))});
    split.setLayoutName(QStringLiteral("Split"));
    // The other grid kind than the puzzle's own layout has.
    const bool skeleton = !PageLayout::builtInDefault().object(2).transparent();
    LayoutObject grid = split.object(2);
    grid.setTransparent(skeleton);
    split.setObject(2, grid);
    QDir().mkpath(config->dataFolder());
    // Writes the layout to the data folder's layout file, where the layout library reads from.
    const QString library = config->dataFolder() + QLatin1String(PageLayoutFile::FileName);
    ASSERT_TRUE(PageLayoutFile(library).append(split));

    const auto d = dialog();
    ASSERT_NE(d->skeletonBox()->isChecked(), skeleton);
    // When the library window opens modally, its Select button is clicked at once and the window
    // closes with the layout it has selected.
    test::whenModal<LayoutLibrary>([](LayoutLibrary &w) { w.selectButton()->click(); });
    d->choosePageLayout();
    EXPECT_EQ(d->record().pageLayout(), split);
    EXPECT_EQ(d->acrossLabel(), QStringLiteral("Left"));
    EXPECT_EQ(d->downLabel(), QStringLiteral("Right"));
    EXPECT_EQ(d->acrossEdit()->text(), QStringLiteral("Left")) << "the fields follow the new labels";
    EXPECT_EQ(d->downEdit()->text(), QStringLiteral("Right"));
    EXPECT_EQ(d->skeletonBox()->isChecked(), skeleton);
    // Choosing a layout also rewrites the stored useBoxes, the inverse of the skeleton flag.
    EXPECT_EQ(storedReports().useBoxes, !skeleton);
    EXPECT_EQ(d->fontEntries().size(), PrintJob::fontEntries(split).size());
    // The Fonts menu holds two actions per font entry, one for the font and one for its colour.
    EXPECT_EQ(d->fontMenu()->actions().size(), 2 * int(PrintJob::fontEntries(split).size()))
        << "a font and its colour for each entry";
}

TEST_F(PrintWindowsTest, AnswerKeyGreysOutThePartialOptions)
{
    const auto d = dialog();
    // With Partial Answers unticked, its Select button and the letters field start disabled.
    EXPECT_FALSE(d->selectButton()->isEnabled());
    EXPECT_FALSE(d->lettersEdit()->isEnabled());
    d->partialAnswerBox()->click();
    EXPECT_TRUE(d->selectButton()->isEnabled());
    EXPECT_TRUE(storedReports().partialAnswer);

    // Ticking Answer Key must not be saved, but it greys out all four partial controls, since a
    // key shows every letter.
    d->answerKeyBox()->click();
    EXPECT_FALSE(storedReports().answerKey) << "the key is a choice of this print only";
    for (QWidget *w : std::initializer_list<QWidget *>{
             d->partialAnswerBox(), d->selectButton(), d->partialLettersBox(), d->lettersEdit()})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();

    // Going back to the puzzle re-enables only what the partial ticks allow. Select follows
    // Partial Answers, which stayed ticked; the letters field follows Partial Letters, which never
    // was.
    d->contentsButton(PrintOptionsDialog::Contents::Puzzle)->click();
    EXPECT_TRUE(d->partialAnswerBox()->isEnabled());
    EXPECT_TRUE(d->selectButton()->isEnabled()) << "Partial Answers is still ticked";
    EXPECT_FALSE(d->lettersEdit()->isEnabled()) << "Partial Letters is not";

    d->partialLettersBox()->click();
    EXPECT_TRUE(d->lettersEdit()->isEnabled());
    // Two leading spaces, five vowels and thirty x's make 37 characters. The field keeps the first
    // 25, and trimming the two spaces stores "aeiou" and 18 x's, 23 characters in all.
    d->lettersEdit()->setText(QStringLiteral("  aeiou") + QString(30, QLatin1Char('x')));
    EXPECT_EQ(d->lettersEdit()->text().size(), 25);
    EXPECT_EQ(storedReports().letters, QStringLiteral("aeiou") + QString(18, QLatin1Char('x')))
        << "trimmed, at most 25 characters";
}

// The answer key is chosen in sight, for one print: the next print options
// open on the puzzle alone whatever the last print or the settings held,
// and a preview of the key says so in its caption and toolbar.
TEST_F(PrintWindowsTest, TheAnswerKeyIsAVisibleChoiceOfEachPrint)
{
    // A saved answerKey of true must not carry into a new dialog; the checks below expect the
    // puzzle alone.
    config->settings.reports.answerKey = true; // as an earlier version left it
    config->save(SettingsGroup::Reports);
    {
        const auto d = dialog();
        d->show();
        EXPECT_TRUE(d->contentsButton(PrintOptionsDialog::Contents::Puzzle)->isChecked());
        EXPECT_FALSE(d->job().options.answerKey);
        EXPECT_TRUE(d->answerKeyBox()->isVisible()) << "on the page the options open on";
        d->answerKeyBox()->click();
        EXPECT_TRUE(d->job().options.answerKey);
        // With the key chosen, the preview names it both in its window title and in a label named
        // "PrintContents".
        withPreview(*d, [](PrintPreview &preview) {
            EXPECT_TRUE(preview.windowTitle().contains(QStringLiteral("Answer Key")));
            const auto *label = preview.findChild<QLabel *>(QStringLiteral("PrintContents"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QStringLiteral("Answer Key"));
        });
        // Puzzle and Key prints the puzzle with the key on a following page, so the job clears
        // answerKey and sets keyOnNextPage.
        d->contentsButton(PrintOptionsDialog::Contents::PuzzleAndKey)->click();
        EXPECT_FALSE(d->job().options.answerKey);
        EXPECT_TRUE(d->job().keyOnNextPage);
    }
    EXPECT_FALSE(storedReports().answerKey);
    const auto next = dialog();
    EXPECT_FALSE(next->job().options.answerKey) << "the next print starts at the puzzle";
    EXPECT_FALSE(next->job().keyOnNextPage);
    // A plain puzzle preview gets the plain caption and no contents label at all.
    withPreview(*next, [](PrintPreview &preview) {
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Puzzle Preview"));
        EXPECT_EQ(preview.findChild<QLabel *>(QStringLiteral("PrintContents")), nullptr);
    });
}

TEST_F(PrintWindowsTest, PartialAnswersChosenInTheListAreFilledInOnThePage)
{
    const auto d = dialog();
    d->partialAnswerBox()->click();
    // Scripted before the click: the chooser must list the test puzzle's three words with none
    // selected, then OK is pressed with the third word, TEA, chosen.
    test::whenModal<PartialAnswerChooser>([](PartialAnswerChooser &chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Partial Answer"));
        ASSERT_EQ(chooser.wordList()->count(), 3);
        EXPECT_EQ(chooser.wordList()->item(2)->text(), QStringLiteral("TEA"));
        EXPECT_TRUE(chooser.wordList()->selectedItems().isEmpty()) << "nothing chosen yet";
        chooser.wordList()->item(2)->setSelected(true);
        chooser.okButton()->click();
    });
    d->selectButton()->click();
    // The selection is indexed by word position, so index 2 is TEA.
    EXPECT_TRUE(d->partialSelection()[2]);
    EXPECT_FALSE(d->partialSelection()[0]);

    // The chosen word's letters, and only they, show on the printed page.
    PrintJob job = d->job();
    // Lays the job out on a writer at zoom 20 only to fill in `job.result()`, where the placed
    // grid records which squares show their letter.
    DocumentWriter writer;
    writer.setZoom(20);
    job.attachTo(writer);
    writer.execute();
    const auto grid = std::find_if(job.result().objects.begin(), job.result().objects.end(),
        [](const PlacedObject &o) { return o.object.kind() == ObjKind::Puzzle; });
    ASSERT_NE(grid, job.result().objects.end());
    // These square indices must stay blank, while the three below must show TEA's letters.
    for (const int square : {1, 2, 51, 101})
        EXPECT_FALSE(grid->grid.showLetter[std::size_t(square)]) << square;
    for (const int square : {3, 53, 103})
        EXPECT_TRUE(grid->grid.showLetter[std::size_t(square)]) << "TEA, square " << square;

    // Chosen again, the list starts from the choice; closing it without OK
    // keeps the choice.
    test::whenModal<PartialAnswerChooser>([](PartialAnswerChooser &chooser) {
        ASSERT_EQ(chooser.wordList()->selectedItems().size(), 1);
        EXPECT_EQ(chooser.wordList()->selectedItems()[0]->text(), QStringLiteral("TEA"));
        chooser.wordList()->item(0)->setSelected(true);
        chooser.reject();
    });
    d->selectButton()->click();
    EXPECT_FALSE(d->partialSelection()[0]);
    EXPECT_TRUE(d->partialSelection()[2]);
}

TEST_F(PrintWindowsTest, PartialAnswerChooserSelectsAWordClickedAnywhere)
{
    // Word 0 is passed in as already chosen, to check that the list opens with it selected.
    PartialAnswerChooser::Selection chosen{};
    chosen[0] = true;
    PartialAnswerChooser chooser(test::printablePuzzle(), chosen);
    chooser.show();
    QApplication::setActiveWindow(&chooser);
    QListWidget *list = chooser.wordList();
    const auto *text = chooser.findChild<QLabel *>();
    ASSERT_NE(text, nullptr);
    // The explanatory label must be tall enough for all its wrapped lines and must sit above the
    // list.
    EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "every line of the text shows";
    EXPECT_LT(text->geometry().bottom(), list->geometry().top());
    EXPECT_TRUE(list->item(0)->isSelected()) << "chosen before";
    const QRect row = list->visualItemRect(list->item(1));
    // A click 80 pixels into the row, on the word, toggles it without clearing word 0. The second
    // click there untoggles it, and a click 2 pixels in toggles it again.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 80, row.center().y()));
    EXPECT_TRUE(list->item(1)->isSelected()) << "a click on the word";
    EXPECT_TRUE(list->item(0)->isSelected()) << "the others stay chosen";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 80, row.center().y()));
    EXPECT_FALSE(list->item(1)->isSelected());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 2, row.center().y()));
    EXPECT_TRUE(list->item(1)->isSelected()) << "a click at its left edge";
    list->setFocus();
    // NoUpdate moves the current row to word 2 without selecting it, so the first Space selects it
    // and the second deselects it.
    list->setCurrentRow(2, QItemSelectionModel::NoUpdate);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(list->item(2)->isSelected()) << "Space on the current word";
    QTest::keyClick(list, Qt::Key_Space);
    // Words 0 and 1 are left selected and word 2 is not, so exactly two flags are set.
    const auto selection = chooser.selection();
    EXPECT_TRUE(selection[0]);
    EXPECT_TRUE(selection[1]);
    EXPECT_FALSE(selection[2]);
    EXPECT_EQ(std::count(selection.begin(), selection.end(), true), 2);
}

TEST_F(PrintWindowsTest, FontsChangeOnlyThisPrintsRecord)
{
    PuzzleRecord record = test::printablePuzzle();
    const auto d = dialog(record);
    // The menu holds a font action and a colour action for each entry.
    ASSERT_EQ(2 * d->fontEntries().size(), std::size_t(d->fontMenu()->actions().size()));
    // `numbers` starts one past the end and stays there if no entry carries the clue numbers
    // label; the assertion below catches that.
    std::size_t numbers = d->fontEntries().size();
    for (std::size_t i = 0; i < d->fontEntries().size(); ++i) {
        if (d->fontEntries()[i].label == QStringLiteral("Puzzle Clue Numbers Font"))
            numbers = i;
    }
    ASSERT_LT(numbers, d->fontEntries().size());
    QFont chosen(QStringLiteral("Courier New"), 20);
    chosen.setBold(true);
    // The font dialog answers Courier New, 20 points, bold.
    ui.chosenFonts.push_back(chosen);
    ASSERT_EQ(d->fontAction(numbers)->text(), QStringLiteral("Puzzle Clue Numbers Font"));
    d->fontAction(numbers)->trigger();
    // The entry's slot names the layout object the font belongs to. Clue numbers use that object's
    // number font, not its main font.
    const LayoutFont f = d->record().pageLayout().object(d->fontEntries()[numbers].slot).numFont();
    EXPECT_EQ(f.name, QStringLiteral("Courier New"));
    EXPECT_EQ(f.size, 20);
    EXPECT_TRUE(f.bold);
    // The font dialog changes name, size and weight but keeps the colour from the record as it was
    // before.
    EXPECT_EQ(f.color, record.pageLayout().object(d->fontEntries()[numbers].slot).numFont().color);
    // The job is built from the dialog's record, so the changed font reaches the print; the
    // caller's `record` copy stays as it was.
    EXPECT_EQ(d->job().record().pageLayout(), d->record().pageLayout());
}

// Beside each font of the Fonts menu its colour: the chosen colour is stored
// in this print's record as 0x00BBGGRR and nothing else changes; a cancelled
// colour dialog stores nothing.
TEST_F(PrintWindowsTest, FontColoursChangeOnlyThatFontsColour)
{
    const PuzzleRecord record = test::printablePuzzle();
    const auto d = dialog(record);
    ASSERT_FALSE(d->fontEntries().empty());
    for (std::size_t i = 0; i < d->fontEntries().size(); ++i) {
        const PrintFontEntry entry = d->fontEntries()[i];
        SCOPED_TRACE(entry.label.toStdString());
        ASSERT_EQ(d->fontColorAction(i)->text(), entry.label + QStringLiteral(" Color"));
        const PageLayout before = d->record().pageLayout();
        // A null answer stands for a cancelled colour dialog.
        ui.chosenColors = {std::nullopt};
        d->fontColorAction(i)->trigger();
        EXPECT_EQ(d->record().pageLayout(), before) << "cancelled";

        // Each entry gets a different red, so a colour landing on the wrong font would show. For i
        // = 1 the colour is (0x11, 0x20, 0x30), expected as 0x302011.
        const QColor chosen(0x10 + int(i), 0x20, 0x30);
        ui.chosenColors = {chosen};
        d->fontColorAction(i)->trigger();
        PageLayout expected = before;
        LayoutObject object = expected.object(entry.slot);
        // Builds the expected layout by changing only the one font the entry names, main or
        // number, in the one slot. Comparing whole layouts then proves nothing else moved.
        LayoutFont font = entry.numberFont ? object.numFont() : object.font();
        font.color = LayoutColor(0x302010 + i);
        entry.numberFont ? object.setNumFont(font) : object.setFont(font);
        expected.setObject(entry.slot, object);
        EXPECT_EQ(d->record().pageLayout(), expected);
    }
    EXPECT_EQ(d->job().record().pageLayout(), d->record().pageLayout());
}

// While a page is drawn the status window names it.
TEST_F(PrintWindowsTest, TheStatusWindowNamesThePageBeingDrawn)
{
    PrintJob job(test::printablePuzzle());
    DocumentWriter writer;
    job.attachTo(writer);
    // The writer's page callback is copied before it is replaced, so the wrapper below can still
    // draw each page after recording what the status window showed.
    const auto draw = writer.onPrintPage;
    QStringList seen;
    writer.onPrintPage = [&](DocumentWriter &w, int page) {
        // Only a visible status window counts. The text is read when the page starts, before it is
        // drawn.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<PrintStatusWindow *>(top); window && window->isVisible())
                seen << window->statusText();
        draw(w, page);
    };
    EXPECT_TRUE(PrintStatusWindow::run(*config, writer, job));
    // The test puzzle prints on a single page, so exactly one status text is seen.
    EXPECT_EQ(seen, QStringList{QStringLiteral("Printing Page 1")});
}

TEST_F(PrintWindowsTest, OkPrintsTheFieldsAndWarnsAfterTheFirstRunOnly)
{
    // Clue lists too small for their clues, without Make It Fit.
    LayoutObject across = newObject(ObjKind::AcrossClues);
    // Six units tall with Make It Fit off, so the across clues cannot fit and the first layout run
    // must warn.
    across.setBounds({20, 300, 60, 306});
    across.setMakeItFit(false);
    const auto d = dialog(test::printablePuzzle(QStringLiteral("F"), QStringLiteral("T"), layoutWith({across})));
    d->acrossEdit()->setText(QStringLiteral("Sideways"));
    d->bonusEdit()->setText(QStringLiteral("Which animal purrs?"));
    bool shown = false;
    // Runs as the preview opens after OK. By then the typed across label and bonus question must
    // already be in the job, and the one warning must already have been given.
    d->setPreviewRunner([&](PrintPreview &preview) {
        shown = true;
        EXPECT_EQ(preview.job().acrossLabel, QStringLiteral("Sideways"));
        EXPECT_EQ(preview.job().record().bonusQuestion(), QStringLiteral("Which animal purrs?"));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Warning"));
        EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Puzzle Clues would not fit")));
        // Zooming lays the page out again. The count staying at one shows that only the first run
        // warns.
        preview.zoomIn();
        preview.zoomOut();
        EXPECT_EQ(ui.messages.size(), 1u) << "the preview's runs warn no more";
    });
    d->confirm();
    EXPECT_TRUE(shown);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(PrintWindowsTest, PreviewZoomStaysWithinItsLimits)
{
    const auto d = dialog();
    withPreview(*d, [](PrintPreview &p) {
        EXPECT_EQ(p.zoomPercent(), 100);
        // At 100% the Letter page is 8.5 inches at 96 dpi, 816 pixels wide.
        EXPECT_EQ(p.pageView()->pixmap().width(), 816) << "a Letter page at 96 dpi";
        struct Step
        {
            const char *name;
            std::function<void()> action;
            double zoom;
            int width;
        };
        // Width is 816 times zoom / 100, rounded. 110% gives 897.6, so 898; 10% gives 81.6, so 82.
        // Zoom in adds 10 points. Typed values clamp to 10–200, so 350 becomes 200 and 5 becomes
        // 10, and letters leave the zoom at 50. At either limit, another step does nothing.
        const Step steps[] = {
            {"zoom in", [&] { p.zoomIn(); }, 110, 898},
            {"typed 50", [&] { p.setZoomText(QStringLiteral("50")); }, 50, 408},
            {"typed letters", [&] { p.setZoomText(QStringLiteral("abc")); }, 50, 408},
            {"typed 350", [&] { p.setZoomText(QStringLiteral("350")); }, 200, 1632},
            {"zoom in at 200", [&] { p.zoomIn(); }, 200, 1632},
            {"typed 5", [&] { p.setZoomText(QStringLiteral("5")); }, 10, 82},
            {"zoom out at 10", [&] { p.zoomOut(); }, 10, 82},
            {"slider", [&] { p.zoomSlider()->setValue(100); }, 100, 816},
        };
        for (const Step &s : steps) {
            s.action();
            EXPECT_DOUBLE_EQ(p.zoomPercent(), s.zoom) << s.name;
            EXPECT_EQ(p.pageView()->pixmap().width(), s.width) << s.name;
            EXPECT_EQ(p.pixelWidthLabel()->text(), QStringLiteral("Pixel Width: %1").arg(s.width)) << s.name;
            // The zoom field always shows two decimals, while the slider shows the whole percent.
            EXPECT_EQ(p.zoomEdit()->text(), QString::asprintf("%.2f", s.zoom)) << s.name;
            EXPECT_EQ(p.zoomSlider()->value(), int(s.zoom)) << s.name;
        }

        p.resize(1000, 700);
        p.show();
        // Measured after the window is shown, when the scroll area's viewport has its real width.
        const int available = p.findChild<QScrollArea *>()->viewport()->width();
        p.zoomToWidth();
        // Fit to width gives the viewport width over the 816-pixel page at 100%, as a percent. An
        // 800-pixel viewport gives 800 × 10000 / 81600 ≈ 98.04.
        EXPECT_NEAR(p.zoomPercent(), available * 10000.0 / (100 * 8.5 * 96), 1e-9);
        EXPECT_EQ(p.zoomEdit()->text(), QString::asprintf("%.2f", p.zoomPercent()));
        p.close();
    });
}

TEST_F(PrintWindowsTest, PreviewKeysScrollAndTypedZoomAppliesOnLeavingTheField)
{
    const auto d = dialog();
    withPreview(*d, [](PrintPreview &p) {
        p.resize(900, 600);
        p.show();
        QApplication::setActiveWindow(&p);
        auto *scroll = p.findChild<QScrollArea *>();
        // The page's scroll area takes focus when the window opens, so Page Down scrolls it
        // without a click.
        EXPECT_EQ(p.focusWidget(), scroll) << "the page has the keys";
        QTest::keyClick(scroll, Qt::Key_PageDown);
        EXPECT_GT(scroll->verticalScrollBar()->value(), 0);

        // Typing "75" changes nothing by itself; moving focus away applies it, and the field is
        // rewritten with two decimals.
        p.zoomEdit()->setFocus();
        p.zoomEdit()->setText(QStringLiteral("75"));
        scroll->setFocus();
        EXPECT_EQ(p.zoomPercent(), 75);
        EXPECT_EQ(p.zoomEdit()->text(), QStringLiteral("75.00"));

        // Ctrl+plus, Ctrl+minus and Ctrl with the wheel zoom; the wheel alone
        // does not.
        QTest::keyClick(scroll, Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(p.zoomPercent(), 85);
        QTest::keyClick(scroll, Qt::Key_Equal, Qt::ControlModifier);
        EXPECT_EQ(p.zoomPercent(), 95);
        QTest::keyClick(scroll, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(p.zoomPercent(), 85);
        // Sends one wheel notch (120 is one step) straight to the viewport, with the given
        // modifiers.
        const auto wheel = [&](Qt::KeyboardModifiers modifiers, int delta) {
            const QPointF at(10, 10);
            QWheelEvent event(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroll->viewport(), &event);
        };
        wheel(Qt::ControlModifier, 120);
        EXPECT_EQ(p.zoomPercent(), 95);
        wheel(Qt::ControlModifier, -120);
        EXPECT_EQ(p.zoomPercent(), 85);
        // The plain wheel would scroll; the zoom staying at 85 shows it is not taken as zoom.
        wheel(Qt::NoModifier, -120);
        EXPECT_EQ(p.zoomPercent(), 85);
        p.close();
    });
}

TEST_F(PrintWindowsTest, PreviewExportsCluesAndWords)
{
    const auto d = dialog();
    withPreview(*d, [this](PrintPreview &p) {
        const QString clues = dir.filePath(QStringLiteral("clues.txt"));
        // Queued before the export; the scripted file dialog answers with this path.
        ui.chosenFiles.push_back(clues);
        p.exportText(ClueTextExport::Column::Clues);
        // The clues are written with CRLF line ends: an ACROSS block and a DOWN block, separated
        // by an empty line.
        EXPECT_EQ(test::readFile(clues),
            QByteArray("ACROSS\r\n1. Purring pet\r\n\r\nDOWN\r\n1. Gives milk\r\n2. Hot drink\r\n"));
        ASSERT_EQ(ui.dialogs.size(), 1u);
        EXPECT_EQ(ui.dialogs[0].title, QStringLiteral("Export Clues"));
        EXPECT_EQ(ui.dialogs[0].filter, QStringLiteral("Text Files|*.txt|All Files|*.*"));
        EXPECT_EQ(config->settings.misc.lastExportTextFile, clues);

        const QString words = dir.filePath(QStringLiteral("words.txt"));
        ui.chosenFiles.push_back(words);
        p.exportText(ClueTextExport::Column::Words);
        EXPECT_EQ(ui.dialogs[1].title, QStringLiteral("Export Words"));
        // The second dialog opens in the folder of the first export, given as the folder path with
        // a trailing slash.
        EXPECT_EQ(ui.dialogs[1].initialFile, dir.path() + QLatin1Char('/')) << "the folder of the last export";
        EXPECT_TRUE(test::readFile(words).contains("2. TEA\r\n"));

        // A folder that does not exist cannot be written, so the export must end in an error box
        // rather than a file.
        ui.chosenFiles.push_back(dir.filePath(QStringLiteral("missing/words.txt")));
        p.exportText(ClueTextExport::Column::Words);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Print Words Error"));
        EXPECT_TRUE(ui.messages[0].text.startsWith(
            QStringLiteral("Unable to create the export file due to the following error:\r\n\r\n")));
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    });
}

TEST_F(PrintWindowsTest, SavedPicturesHaveTheWidthAsked)
{
    const auto d = dialog();
    withPreview(*d, [this](PrintPreview &p) {
        // The preview is zoomed to 50% before saving, to show that saved widths are independent of
        // the preview's zoom.
        p.setZoom(50);
        struct Case
        {
            const char *file;
            int width;
        };
        // Each save asks for a width in the image size dialog, scripted below. The height follows
        // the Letter page's 11 by 8.5 shape, so 1200 gives 1552.9, rounded to 1553.
        const Case cases[] = {{"page.png", 1200}, {"page.jpg", 500}, {"page.bmp", 300}};
        for (const Case &c : cases) {
            const QString file = dir.filePath(QString::fromLatin1(c.file));
            ui.chosenFiles.push_back(file);
            test::whenModal<ImageSizeDialog>([&](ImageSizeDialog &size) {
                size.widthEdit()->setText(QString::number(c.width));
                size.okButton()->click();
            });
            p.saveImage();
            const QImage image(file);
            EXPECT_EQ(image.width(), c.width) << c.file;
            EXPECT_EQ(image.height(), qRound(c.width * 11 / 8.5)) << c.file;
            // The width asked is saved as the next default, and the file as the last exported
            // picture.
            EXPECT_EQ(storedReports().pixelWidth, c.width) << c.file;
            EXPECT_EQ(config->settings.misc.lastExportBitmapFile, file);
        }
        EXPECT_EQ(p.zoomPercent(), 50) << "the preview keeps its zoom";
        // After three saves the preview still shows 408 pixels, half of 816.
        EXPECT_EQ(p.pageView()->pixmap().width(), 408);
        ASSERT_FALSE(ui.dialogs.empty());
        // The puzzle's title is proposed, in the folder and of the kind of the
        // last picture saved.
        ASSERT_GE(ui.dialogs.size(), 3u);
        // The first proposal is the puzzle title "Barnyard" in the data folder as a PNG. Later
        // ones use the folder of the last picture and, from the third, its extension too.
        EXPECT_EQ(ui.dialogs[0].initialFile, config->dataFolder() + QStringLiteral("Barnyard.png"))
            << "nothing exported yet: the data folder, as a PNG";
        EXPECT_EQ(ui.dialogs[1].initialFile, dir.path() + QStringLiteral("/Barnyard.png"))
            << "then the last picture's folder";
        EXPECT_EQ(ui.dialogs[2].initialFile, dir.path() + QStringLiteral("/Barnyard.jpg")) << "and its kind";
        EXPECT_EQ(ui.dialogs[0].title, QStringLiteral("Save Puzzle Image"));
        EXPECT_EQ(ui.dialogs[0].filter, QStringLiteral("Bitmap|*.bmp|JPG|*.jpg|PNG|*.png|SVG|*.svg|PDF|*.pdf"));
        EXPECT_TRUE(ui.dialogs[0].extensionFromFilter);

        // Another extension saves nothing, is remembered, and says why.
        const QString gif = dir.filePath(QStringLiteral("page.gif"));
        ui.chosenFiles.push_back(gif);
        p.saveImage();
        EXPECT_FALSE(QFileInfo::exists(gif));
        EXPECT_EQ(config->settings.misc.lastExportBitmapFile, gif);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("\"gif\" cannot be saved")))
            << ui.messages[0].text.toStdString();
        ui.messages.clear();

        // The image size dialog cancelled: nothing is saved.
        const QString cancelled = dir.filePath(QStringLiteral("cancelled.png"));
        ui.chosenFiles.push_back(cancelled);
        // Rejecting the size dialog ends the save before anything is written.
        test::whenModal<ImageSizeDialog>([](ImageSizeDialog &size) { size.reject(); });
        p.saveImage();
        EXPECT_FALSE(QFileInfo::exists(cancelled));
    });
}

TEST_F(PrintWindowsTest, VectorPicturesKeepTheLayoutsPictures)
{
    // Runs once with no picture object and once with an Image object, so the vector formats are
    // checked both with and without an embedded picture.
    for (const bool withPicture : {false, true}) {
        const auto d = dialog(test::printablePuzzle(QStringLiteral("F"), QStringLiteral("T"),
            layoutWith(withPicture ? std::vector{newObject(ObjKind::Image)} : std::vector<LayoutObject>{})));
        withPreview(*d, [&](PrintPreview &p) {
            ui.messages.clear();
            const QString svg = dir.filePath(QStringLiteral("page.svg"));
            const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
            // Two answers are queued for the two saves below, taken in order: SVG first, then PDF.
            ui.chosenFiles.push_back(svg);
            ui.chosenFiles.push_back(pdf);
            p.saveImage();
            p.saveImage();
            // The file contents only need to start or carry each format's mark.
            EXPECT_TRUE(test::readFile(svg).contains("<svg"));
            EXPECT_TRUE(test::readFile(pdf).startsWith("%PDF"));
            EXPECT_TRUE(ui.messages.empty()) << "both formats hold the pictures: nothing to warn about";
        });
    }
}

TEST_F(PrintWindowsTest, ImageSizeDialogRefusesWidthsBelowOne)
{
    struct Case
    {
        QString text;
        bool accepted;
        QString message;
    };
    // An empty field and zero are both refused, each with its own message; one and 9999 are
    // accepted.
    const Case cases[] = {
        {QString(), false, QStringLiteral("Invalid image width specified. Please correct.\r\n\r\n")},
        {QStringLiteral("0"), false, QStringLiteral("Please enter an image width of at least 1 pixels.")},
        {QStringLiteral("1"), true, QString()},
        {QStringLiteral("9999"), true, QString()},
    };
    for (const Case &c : cases) {
        ui.messages.clear();
        // Each case gets a new dialog opened at 640, so no case sees another's text.
        ImageSizeDialog d(*config, 640);
        EXPECT_EQ(d.widthEdit()->text(), QStringLiteral("640"));
        d.widthEdit()->setText(c.text);
        d.confirm();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted) << c.text.toStdString();
        if (c.accepted) {
            EXPECT_EQ(d.width(), c.text.toInt());
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u) << c.text.toStdString();
            EXPECT_TRUE(ui.messages[0].text.startsWith(c.message)) << ui.messages[0].text.toStdString();
            EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Image Size Error"));
        }
    }
    ImageSizeDialog typed(*config, 640);
    typed.widthEdit()->setText(QString());
    // Real typing is filtered: the letter is dropped and input stops at four digits, so "12a3456"
    // leaves "1234".
    QTest::keyClicks(typed.widthEdit(), QStringLiteral("12a3456"));
    EXPECT_EQ(typed.widthEdit()->text(), QStringLiteral("1234")) << "digits only, four at most";
}

TEST_F(PrintWindowsTest, PreviewPrintsThroughThePrintDialogAtThePrintersResolution)
{
    const auto d = dialog();
    withPreview(*d, [this](PrintPreview &p) {
        p.setZoom(50);
        // With `ui.print` left at its default, this call only needs to show the print dialog once.
        p.print();
        EXPECT_EQ(ui.printDialogCount, 1);

        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        // The scripted print dialog sends the job to a PDF file, so what is printed can be read
        // back.
        ui.print = [&](QPrinter &chosen) {
            chosen.setOutputFormat(QPrinter::PdfFormat);
            chosen.setOutputFileName(pdf);
            return true;
        };
        p.print();
        EXPECT_EQ(ui.printDialogCount, 2);
        EXPECT_TRUE(ui.messages.empty());
        ASSERT_TRUE(test::readFile(pdf).startsWith("%PDF"));
        QProcess text;
        // Uses pdftotext and pdfinfo from poppler-utils, which must be installed; 30 seconds is
        // the limit for each.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000)) << "pdftotext from poppler-utils";
        EXPECT_TRUE(text.readAllStandardOutput().contains("Purring pet"));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        EXPECT_TRUE(info.readAllStandardOutput().contains("Barnyard")) << "the PDF's title is the puzzle's";
        // The fixture's printer carries the puzzle title as its document name.
        EXPECT_EQ(printer.docName(), QStringLiteral("Barnyard"));
        // The PDF name proposed from a title turns "/" and ":" into "_" and adds ".pdf".
        EXPECT_EQ(QFileInfo(PrintPreview::proposedPdfFile(QStringLiteral("Barn/yard: 2"))).fileName(),
            QStringLiteral("Barn_yard_ 2.pdf"));
        // Printing at the printer's resolution leaves the preview at its 50% zoom and 408-pixel
        // page.
        EXPECT_EQ(p.zoomPercent(), 50);
        EXPECT_EQ(p.pageView()->pixmap().width(), 408) << "the preview keeps its page";

        ui.print = [&](QPrinter &chosen) {
            chosen.setOutputFormat(QPrinter::PdfFormat);
            // Points at a folder that does not exist, so printing fails and must be reported in a
            // single error box.
            chosen.setOutputFileName(dir.filePath(QStringLiteral("missing/printed.pdf")));
            return true;
        };
        p.print();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Print Error"));
        EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("The following error occurred:\r\n")));
    });
}

} // namespace
} // namespace gw
