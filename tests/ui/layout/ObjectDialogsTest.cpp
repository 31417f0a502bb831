/*
 * Tests for the layout object dialogs. Each test builds a dialog on an object from newObject and
 * sets its fields through the dialog's widget accessors. It then clicks OK through confirm or
 * expectRefused and compares the returned object with a copy changed by the LayoutObject setters.
 * Message boxes, colour pickers and font pickers are scripted by test::ScriptedUiServices: its
 * answers, chosenColors and chosenFonts queues are filled before a click, and its messages and
 * colorDialogInitials lists record what was shown. The last test opens each dialog through the
 * ObjectDialogs entry functions and acts on it through test::whenModal.
 */
#include "ui/layout/ObjectDialogs.h"

#include "core/config/AppSettings.h"
#include "core/layout/PageLayout.h"
#include "ui/layout/ColorSwatch.h"
#include "ui/layout/HeaderTextDialog.h"
#include "ui/layout/NumberFontDialog.h"
#include "ui/layout/ObjectBorderDialog.h"
#include "ui/layout/ObjectFillDialog.h"
#include "ui/layout/ObjectPropertiesDialog.h"
#include "ui/layout/PuzzlePropertiesDialog.h"
#include "ui/layout/SizeLocationDialog.h"
#include "ui/layout/TextInputDialog.h"

#include "support/ConfigSandbox.h"
#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace gw {
namespace {

using Page = ObjectDialogs::PageGeometry;

// A Letter page at 48 pixels per inch.
constexpr Page LetterPage{48, true, 408, 528};

// Builds a fresh object of the given kind through PageLayout::newObject, named by objKindName,
// with the same fixed arguments for every kind, so each expected object can be a copy of it with
// setters applied.
LayoutObject newObject(ObjKind kind)
{
    return PageLayout::newObject(
        kind, 48, 24, objKindName(std::int16_t(kind)), 48, QStringLiteral("Across"), QStringLiteral("Down"));
}

// Fixture shared by every test: a sandboxed settings manager for the dialogs to read and scripted
// UI services whose queues and records each test fills and checks.
class ObjectDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = sandbox.manager();
        // Settings are loaded before any dialog is built, since every dialog is constructed from
        // *config.
        config->loadAll();
    }

    // Clicks OK; true when the dialog closed with its fields taken.
    static bool confirm(ObjectDialog &d)
    {
        // Showing first matters because a dialog that was never shown is also invisible, and the
        // visibility check after the click would then pass without the dialog having closed.
        if (!d.isVisible())
            d.show();
        d.okButton()->click();
        // Both conditions are needed: a refused OK leaves the result unset and the dialog visible,
        // while an accepted one sets Accepted and hides it.
        return d.result() == QDialog::Accepted && !d.isVisible();
    }

    // OK was refused with `text`: an error under "Error", the field at
    // fault focused, the dialog open and its object as it came.
    void expectRefused(ObjectDialog &d, const QString &text, QWidget *field, const LayoutObject &original)
    {
        // The dialog must be visible for focusWidget and the stays-open check to mean anything.
        d.show();
        d.okButton()->click();
        // Exactly one message per refused OK; the expected text is streamed so a failure names the
        // case.
        ASSERT_EQ(ui.messages.size(), 1u) << text.toStdString();
        EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(ui.messages[0].text, text);
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_EQ(d.focusWidget(), field);
        // A refused OK takes none of the fields, so the object still equals the one the dialog was
        // built with.
        EXPECT_EQ(d.object(), original);
        // Clearing lets one dialog be refused several times in a row, as the puzzle line-width
        // loop does.
        ui.messages.clear();
    }

    test::ConfigSandbox sandbox;
    std::unique_ptr<AppSettings> config;
    test::ScriptedUiServices ui;
};

// LetterPage holds 48 pixels per inch, so {48, 24, 144, 42} shows left 48/48 = 1.000 and top 24/48
// = 0.500. The third and fourth numbers are edges: width is (144 - 48)/48 = 2.000 and height is
// (42 - 24)/48 = 0.375. The centimetre page at 20 pixels gives (50 - 10)/20 = 2.000.
TEST_F(ObjectDialogsTest, SizeAndLocationShowsTheRectangleInTheLayoutsUnit)
{
    const struct
    {
        Page page;
        LayoutRect rect;
        const char *unit;
        QStringList values;
    } cases[] = {
        {LetterPage, {48, 24, 144, 42}, "Values In Inches", {"1.000", "0.500", "2.000", "0.375"}},
        {{20, false, 420, 594}, {10, 5, 50, 10}, "Values In Centimeters", {"0.500", "0.250", "2.000", "0.250"}},
        // Beyond the six characters of a field the value is shown whole.
        {LetterPage, {48000, 0, 96000, 1}, "Values In Inches", {"1,000.000", "0.000", "1,000.000", "0.021"}},
    };
    // Each case builds its own object and dialog, so no state carries over between rows.
    for (const auto &c : cases) {
        LayoutObject o = newObject(ObjKind::Title);
        o.setBounds(c.rect);
        SizeLocationDialog d(*config, o, c.page);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Size & Location of Title"));
        EXPECT_EQ(d.unitLabel()->text(), QString::fromLatin1(c.unit));
        EXPECT_EQ(
            (QStringList{d.leftEdit()->text(), d.topEdit()->text(), d.widthEdit()->text(), d.heightEdit()->text()}),
            c.values);
        // What is shown reads back as the same rectangle.
        EXPECT_TRUE(confirm(d)) << c.unit;
        // Confirming without editing must reproduce the rectangle exactly, which checks that
        // formatting and parsing round-trip.
        EXPECT_EQ(d.object(), o) << c.unit;
    }
}

// Case 1 is trimmed to 1.5 and gives 72 pixels; width 2 makes the right edge 72 + 96 = 168. On the
// 20-pixel page, 0.125 gives 2.5, which rounds to 2, and 0.375 gives 7.5, which rounds to 8, both
// to the even neighbour. The right edge is then 2 + 2 = 4 and the bottom 8 + 2 = 10. Case 3 gives
// 359.04, which rounds to 359, and 359 + 48 = 407, inside the page's 408.
TEST_F(ObjectDialogsTest, SizeAndLocationStoresPixelsRoundedHalvesToEven)
{
    const struct
    {
        QStringList values; // left, top, width, height
        Page page;
        LayoutRect rect;
    } cases[] = {
        {{" 1.5 ", "0.5", "2", "0.25"}, LetterPage, {72, 24, 168, 36}},
        {{"0.125", "0.375", "0.125", "0.125"}, {20, false, 420, 594}, {2, 8, 4, 10}},
        {{"7.48", "9.98", "1", "1"}, LetterPage, {359, 479, 407, 527}}, // just on the page: no question
    };
    for (const auto &c : cases) {
        const LayoutObject original = newObject(ObjKind::AcrossClues);
        SizeLocationDialog d(*config, original, c.page);
        d.leftEdit()->setText(c.values[0]);
        d.topEdit()->setText(c.values[1]);
        d.widthEdit()->setText(c.values[2]);
        d.heightEdit()->setText(c.values[3]);
        ASSERT_TRUE(confirm(d)) << c.values.join(u' ').toStdString();
        LayoutObject expected = original;
        expected.setBounds(c.rect);
        // Starting from an AcrossClues object shows that its other fields survive the edit
        // untouched.
        EXPECT_EQ(d.object(), expected) << "only the rectangle changes";
        EXPECT_TRUE(ui.messages.empty());
    }
}

// Fields are checked left, top, width, height, and the first bad one is reported. Negatives, empty
// text, letters and a comma as the decimal point are all refused, and so is a width or height of
// zero.
TEST_F(ObjectDialogsTest, SizeAndLocationRefusesEachInvalidValueInTurn)
{
    const QString left = QStringLiteral("Invalid left position entered.");
    const QString top = QStringLiteral("Invalid top position entered.");
    const QString width = QStringLiteral("Invalid width entered.");
    const QString height = QStringLiteral("Invalid height entered.");
    const struct
    {
        std::vector<std::pair<int, const char *>> edits; // field 0..3, text
        int field;
        QString message;
    } cases[] = {
        {{{0, "abc"}}, 0, left},
        {{{0, "-0.1"}}, 0, left},
        {{{0, "1,5"}}, 0, left},
        {{{1, ""}}, 1, top},
        {{{1, "-1"}}, 1, top},
        {{{2, "0"}}, 2, width},
        {{{2, "x"}}, 2, width},
        {{{3, "-2"}}, 3, height},
        {{{3, "0.000"}}, 3, height},
        {{{3, "x"}, {0, "x"}}, 0, left}, // left first
        {{{3, "x"}, {2, "0"}}, 2, width},
    };
    for (const auto &c : cases) {
        const LayoutObject original = newObject(ObjKind::Title);
        SizeLocationDialog d(*config, original, LetterPage);
        // Indexes 0 to 3 in each row's edits refer to this array, in the same order as the dialog
        // checks them.
        QLineEdit *const fields[] = {d.leftEdit(), d.topEdit(), d.widthEdit(), d.heightEdit()};
        for (const auto &[field, text] : c.edits)
            fields[field]->setText(QString::fromLatin1(text));
        SCOPED_TRACE(c.message.toStdString());
        expectRefused(d, c.message, fields[c.field], original);
    }
}

// Left 9 inches is 432 pixels, past the 408-pixel page. Left 8.5 lands at 408, the right edge
// itself. A top of 11 lands at the bottom edge, 528. Height 10.5 from top 1 reaches 552.
TEST_F(ObjectDialogsTest, SizeAndLocationAsksBeforePlacingTheObjectOffThePage)
{
    const QString question = QStringLiteral(
        "The location you have specified will place the object off the page.  Do you wish abort your changes?");
    // Off the page, or starting on it and reaching past its edge (a 20-inch
    // object on a letter page).
    const struct
    {
        // A null width or height leaves that field as the dialog filled it.
        const char *left, *top, *width, *height;
    } cases[] = {{"9", "1", nullptr, nullptr}, {"8.5", "1", nullptr, nullptr}, {"1", "11", nullptr, nullptr},
        {"1", "1", "20", nullptr}, {"1", "1", nullptr, "10.5"}};
    for (const auto &[leftText, topText, widthText, heightText] : cases) {
        SCOPED_TRACE(std::string(leftText) + " " + topText);
        const LayoutObject original = newObject(ObjKind::Title);
        SizeLocationDialog d(*config, original, LetterPage);
        d.leftEdit()->setText(QString::fromLatin1(leftText));
        d.topEdit()->setText(QString::fromLatin1(topText));
        if (widthText)
            d.widthEdit()->setText(QString::fromLatin1(widthText));
        if (heightText)
            d.heightEdit()->setText(QString::fromLatin1(heightText));

        // Yes: back to the dialog, nothing taken.
        ui.answers = {MessageAnswer::Yes};
        // Yes aborts the OK: confirm reports false, the dialog stays open and the object is
        // unchanged.
        EXPECT_FALSE(confirm(d));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Warning"));
        EXPECT_EQ(ui.messages[0].text, question);
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.object(), original);

        // No: the values are taken as they are.
        ui.answers = {MessageAnswer::No};
        // The same dialog is confirmed again, so the question is asked a second time and the
        // scripted No lets the values through.
        ASSERT_TRUE(confirm(d));
        // The stored edges are the typed inches times 48, so left "9" becomes 432.
        EXPECT_EQ(d.object().bounds().left, qRound(QString::fromLatin1(leftText).toDouble() * 48));
        EXPECT_EQ(d.object().bounds().top, qRound(QString::fromLatin1(topText).toDouble() * 48));
        // Two messages in all, one for each OK, and they are cleared before the next row.
        EXPECT_EQ(ui.messages.size(), 2u);
        ui.messages.clear();
    }
}

TEST_F(ObjectDialogsTest, BorderTakesItsFieldsAndRefusesABadWidth)
{
    // The width of 2 is set while the border is off, to show the field displays it but stays
    // disabled.
    LayoutObject original = newObject(ObjKind::Image); // no border
    original.setBorderWidth(2);
    {
        ObjectBorderDialog d(*config, original);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Border Info for Image"));
        EXPECT_FALSE(d.useBorderBox()->isChecked());
        EXPECT_EQ(d.widthEdit()->text(), QStringLiteral("2"));
        // The field takes only one character, so widths run from 1 to 9 at most.
        EXPECT_EQ(d.widthEdit()->maxLength(), 1);
        EXPECT_FALSE(d.widthEdit()->isEnabled()) << "width and colour only with a border";
        EXPECT_FALSE(d.colorSwatch()->changeButton()->isEnabled());
        d.useBorderBox()->setChecked(true);
        EXPECT_TRUE(d.widthEdit()->isEnabled());
        EXPECT_TRUE(d.colorSwatch()->changeButton()->isEnabled());
        d.widthEdit()->setText(QStringLiteral("3"));
        // The next change click pops this colour from the queue; it is stored with red in the low
        // byte, giving 0x563412.
        ui.chosenColors.push_back(QColor(0x12, 0x34, 0x56));
        d.colorSwatch()->changeButton()->click();
        ASSERT_TRUE(confirm(d));
        LayoutObject expected = original;
        expected.setUseBorder(true);
        expected.setBorderWidth(3);
        expected.setBorderColor(0x563412);
        EXPECT_EQ(d.object(), expected);
    }
    // Each bad width gets a fresh dialog with the border switched on, because the width is only
    // checked then.
    for (const char *width : {"0", "a", "", "-"}) {
        SCOPED_TRACE(width);
        ObjectBorderDialog d(*config, original);
        d.useBorderBox()->setChecked(true);
        d.widthEdit()->setText(QString::fromLatin1(width));
        expectRefused(d, QStringLiteral("Invalid width entered."), d.widthEdit(), original);
    }
    {
        // Without a border the width cannot be corrected: it is kept.
        LayoutObject zeroWidth = original;
        zeroWidth.setUseBorder(true);
        zeroWidth.setBorderWidth(0);
        // The object comes in with a border of width 0, which would be refused if the box stayed
        // checked.
        ObjectBorderDialog d(*config, zeroWidth);
        d.useBorderBox()->setChecked(false);
        ASSERT_TRUE(confirm(d));
        EXPECT_FALSE(d.object().useBorder());
        EXPECT_EQ(d.object().borderWidth(), 0);
    }
}

// The colour button only works while fill is on, so fill is checked before the colour is picked.
TEST_F(ObjectDialogsTest, FillTakesTheChoiceAndTheColour)
{
    const LayoutObject original = newObject(ObjKind::Rectangle);
    ObjectFillDialog d(*config, original);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Fill Info for Rectangle"));
    EXPECT_FALSE(d.fillBox()->isChecked());
    EXPECT_FALSE(d.colorSwatch()->changeButton()->isEnabled());
    d.fillBox()->setChecked(true);
    ASSERT_TRUE(d.colorSwatch()->changeButton()->isEnabled());
    ui.chosenColors.push_back(QColor(0xFF, 0, 0x80));
    d.colorSwatch()->changeButton()->click();
    // A cancelled pick, given as nullopt, leaves the colour from the first pick in place, so 0xFF,
    // 0, 0x80 is stored as 0x8000FF.
    ui.chosenColors.push_back(std::nullopt); // a cancelled colour dialog changes nothing
    d.colorSwatch()->changeButton()->click();
    ASSERT_TRUE(confirm(d));
    LayoutObject expected = original;
    expected.setUseFill(true);
    expected.setFillColor(0x8000FF);
    EXPECT_EQ(d.object(), expected);
}

// Each row states whether the kind gets a columns field and a split-columns box. Every kind tested
// here has the transparent and make-it-fit boxes and a Cancel button.
TEST_F(ObjectDialogsTest, PropertiesShowTheFieldsOfTheKind)
{
    const struct
    {
        ObjKind kind;
        bool columns;
        bool split;
    } cases[] = {
        {ObjKind::Title, false, false},
        {ObjKind::Text, false, false},
        {ObjKind::DownClues, true, false},
        {ObjKind::WordList, true, false},
        {ObjKind::CombinedClues, true, true},
    };
    for (const auto &c : cases) {
        const LayoutObject original = newObject(c.kind);
        SCOPED_TRACE(original.name().toStdString());
        ObjectPropertiesDialog d(*config, original);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Properties for ") + original.name());
        ASSERT_TRUE(d.transparentBox() && d.makeItFitBox());
        EXPECT_EQ(d.columnsEdit() != nullptr, c.columns);
        EXPECT_EQ(d.splitColumnsBox() != nullptr, c.split);
        EXPECT_TRUE(d.cancelButton());

        // Each box is set to the opposite of its stored value, so the check sees a change whatever
        // the kind's default is.
        d.transparentBox()->setChecked(!original.transparent());
        d.makeItFitBox()->setChecked(!original.makeItFit());
        if (d.columnsEdit())
            d.columnsEdit()->setText(QStringLiteral("3"));
        ASSERT_TRUE(confirm(d));
        LayoutObject expected = original;
        expected.setTransparent(!original.transparent());
        expected.setMakeItFit(!original.makeItFit());
        if (c.columns)
            expected.setNumColumns(3);
        EXPECT_EQ(d.object(), expected);

        // Bad column counts are refused on fresh dialogs so the accepted edit above does not
        // affect them.
        if (c.columns) {
            for (const char *columns : {"0", "a", ""}) {
                ObjectPropertiesDialog refusing(*config, original);
                refusing.columnsEdit()->setText(QString::fromLatin1(columns));
                expectRefused(refusing, QStringLiteral("Invalid columns entered."), refusing.columnsEdit(), original);
            }
        }
    }
}

// Checking split rewrites the columns text, as the rows show. Unparseable, empty or zero input
// becomes 2, odd 3 becomes 2, even 4 stays 4. A typed 1 becomes 0, which OK then refuses.
TEST_F(ObjectDialogsTest, SplitColumnsAsksForAnEvenNumberOfColumns)
{
    const struct
    {
        const char *typed;
        const char *shown;
        bool accepted;
    } cases[]
        = {{"0", "2", true}, {"", "2", true}, {"a", "2", true}, {"3", "2", true}, {"4", "4", true}, {"1", "0", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const LayoutObject original = newObject(ObjKind::CombinedClues);
        ObjectPropertiesDialog d(*config, original);
        ASSERT_FALSE(d.splitColumnsBox()->isChecked());
        d.columnsEdit()->setText(QString::fromLatin1(c.typed));
        d.splitColumnsBox()->setChecked(true);
        EXPECT_EQ(d.columnsEdit()->text(), QString::fromLatin1(c.shown));
        if (!c.accepted) {
            expectRefused(d, QStringLiteral("Invalid columns entered."), d.columnsEdit(), original);
            continue;
        }
        ASSERT_TRUE(confirm(d));
        EXPECT_TRUE(d.object().splitColumns());
        // The stored count is the number the box wrote into the field.
        EXPECT_EQ(d.object().numColumns(), QString::fromLatin1(c.shown).toInt());
    }
    // Switching it off leaves the number alone.
    LayoutObject split = newObject(ObjKind::CombinedClues);
    // The object starts split, so unchecking the box is a real change.
    split.setSplitColumns(true);
    ObjectPropertiesDialog d(*config, split);
    d.columnsEdit()->setText(QStringLiteral("3"));
    d.splitColumnsBox()->setChecked(false);
    EXPECT_EQ(d.columnsEdit()->text(), QStringLiteral("3"));
}

// An image's dialog has no editable fields and no Cancel, and its OK returns the object unchanged.
TEST_F(ObjectDialogsTest, PropertiesOfAnImageOnlyShowItsPath)
{
    LayoutObject original = newObject(ObjKind::Image);
    original.setImagePath(QStringLiteral("/home/user/Pictures/logo.png"));
    ObjectPropertiesDialog d(*config, original);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Properties for Image"));
    ASSERT_TRUE(d.pathLabel());
    EXPECT_EQ(d.pathLabel()->text(), original.imagePath());
    EXPECT_FALSE(d.transparentBox());
    EXPECT_FALSE(d.columnsEdit());
    EXPECT_FALSE(d.cancelButton()) << "a single OK";
    d.show();
    // The dialog must be at least 300 wide once shown, checked after show so the layout has been
    // sized.
    EXPECT_GE(d.width(), 300);
    ASSERT_TRUE(confirm(d));
    EXPECT_EQ(d.object(), original);
}

TEST_F(ObjectDialogsTest, PuzzlePropertiesTakeTheGridsColoursAndLineWidth)
{
    const LayoutObject original = newObject(ObjKind::Puzzle);
    PuzzlePropertiesDialog d(*config, original);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Properties for Puzzle"));
    // With skeleton off the fill colour is available; turning skeleton on disables only the fill
    // swatch.
    ASSERT_FALSE(d.skeletonBox()->isChecked());
    EXPECT_TRUE(d.fillSwatch()->changeButton()->isEnabled());
    d.skeletonBox()->setChecked(true);
    EXPECT_FALSE(d.fillSwatch()->changeButton()->isEnabled()) << "no fill colour for a skeleton";
    EXPECT_TRUE(d.blockSwatch()->changeButton()->isEnabled());
    EXPECT_TRUE(d.lineSwatch()->changeButton()->isEnabled());
    d.skeletonBox()->setChecked(false);
    ASSERT_TRUE(d.fillSwatch()->changeButton()->isEnabled());

    // The three colours are popped in click order, fill, block and line, and each is stored
    // byte-reversed, so 1, 2, 3 becomes 0x030201.
    ui.chosenColors = {QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9)};
    d.fillSwatch()->changeButton()->click();
    d.blockSwatch()->changeButton()->click();
    d.lineSwatch()->changeButton()->click();
    // Skeleton is turned on again before OK; it is stored through setTransparent(true).
    d.skeletonBox()->setChecked(true);
    // All three refusals use the same dialog, which relies on expectRefused clearing the messages
    // each time.
    for (const char *width : {"0", "x", ""}) {
        SCOPED_TRACE(width);
        d.lineWidthEdit()->setText(QString::fromLatin1(width));
        expectRefused(d, QStringLiteral("Invalid width entered."), d.lineWidthEdit(), original);
    }
    d.lineWidthEdit()->setText(QStringLiteral("4"));
    ASSERT_TRUE(confirm(d));
    LayoutObject expected = original;
    expected.setTransparent(true);
    expected.setFillColor(0x030201);
    expected.setBlockColor(0x060504);
    expected.setLineColor(0x090807);
    expected.setLineWidth(4);
    EXPECT_EQ(d.object(), expected);
}

TEST_F(ObjectDialogsTest, HeaderTextIsOneShortLine)
{
    // Both header kinds share one dialog class, titled with the kind's name, with a 25-character
    // field.
    for (const ObjKind kind : {ObjKind::AcrossHeader, ObjKind::DownHeader}) {
        const LayoutObject original = newObject(kind);
        HeaderTextDialog d(*config, original);
        EXPECT_EQ(d.windowTitle(), objKindName(std::int16_t(kind)));
        EXPECT_EQ(d.textEdit()->text(), original.text());
        EXPECT_EQ(d.textEdit()->maxLength(), 25);
        d.textEdit()->setText(QStringLiteral("Horizontal"));
        ASSERT_TRUE(confirm(d));
        LayoutObject expected = original;
        expected.setText(QStringLiteral("Horizontal"));
        EXPECT_EQ(d.object(), expected);
    }
}

TEST_F(ObjectDialogsTest, TextKeepsItsFirst999CharactersWithItsLineBreaks)
{
    LayoutObject original = newObject(ObjKind::Text);
    // The stored text uses CR LF breaks; the editor shows a single newline, and OK writes CR LF
    // back, including for the appended line.
    original.setText(QStringLiteral("one\r\ntwo"));
    {
        TextInputDialog d(*config, original);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Text"));
        EXPECT_EQ(d.textEdit()->toPlainText(), QStringLiteral("one\ntwo")) << "two lines";
        d.textEdit()->appendPlainText(QStringLiteral("three"));
        ASSERT_TRUE(confirm(d));
        EXPECT_EQ(d.object().text(), QStringLiteral("one\r\ntwo\r\nthree"));
    }
    {
        QString text;
        // The letters cycle a to z, so cutting at any other place than 999 would change the
        // compared string.
        for (int i = 0; i < 1000; ++i)
            text += QChar(u'a' + i % 26);
        TextInputDialog d(*config, original);
        d.textEdit()->setPlainText(text);
        ASSERT_TRUE(confirm(d));
        EXPECT_EQ(d.object().text(), text.left(999));
    }
    {
        // Typing past the limit drops the rest; a line break counts twice.
        TextInputDialog d(*config, original);
        // After 990 x's the break counts as two characters, which leaves room for only 8 of the 20
        // y's.
        d.textEdit()->setPlainText(QString(990, u'x'));
        d.textEdit()->moveCursor(QTextCursor::End);
        d.textEdit()->insertPlainText(QStringLiteral("\n") + QString(20, u'y'));
        EXPECT_EQ(d.textEdit()->toPlainText(), QString(990, u'x') + u'\n' + QString(8, u'y'));
    }
}

TEST_F(ObjectDialogsTest, ClueNumberFontTakesTheFontAndTheOrientation)
{
    LayoutObject original = newObject(ObjKind::Puzzle);
    // The number font gets a distinct colour first, to show that choosing a font keeps the stored
    // colour.
    LayoutFont numbers = original.numFont();
    numbers.color = 0x0000FF;
    original.setNumFont(numbers);
    NumberFontDialog d(*config, original);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Numbers In Puzzle"));
    EXPECT_TRUE(d.horizontalButton()->isChecked());

    QFont chosen(QStringLiteral("An Uncommonly Long Font Family Name"));
    chosen.setPointSize(7);
    chosen.setBold(true);
    chosen.setItalic(true);
    // The family name is 35 characters long; only its first 30, ending in "Family", are kept.
    ui.chosenFonts = {chosen};
    d.fontButton()->click();
    d.verticalButton()->setChecked(true);
    ASSERT_TRUE(confirm(d));

    LayoutObject expected = original;
    // Size and style flags come from the chosen font; the colour 0x0000FF comes from the object.
    expected.setNumFont({QStringLiteral("An Uncommonly Long Font Family"), 7, 0x0000FF, true, true, false, false});
    expected.setNumbersHorizontal(false);
    EXPECT_EQ(d.object(), expected);
    EXPECT_EQ(d.object().numFont().name.size(), 30);
}

TEST_F(ObjectDialogsTest, TextFontTakesTheChosenFontWithItsNameCut)
{
    LayoutObject original = newObject(ObjKind::Title);
    original.setFont({QStringLiteral("Arial"), 10, 0x00FF00, true, false, false, false});

    // A cancelled font pick makes textFont return nothing.
    ui.chosenFonts = {std::nullopt};
    EXPECT_FALSE(ObjectDialogs::textFont(original, nullptr)) << "cancelled";

    QFont chosen(QStringLiteral("A Font Family Name Longer Than Thirty Characters"));
    chosen.setPointSize(14);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    ui.chosenFonts = {chosen};
    const auto edited = ObjectDialogs::textFont(original, nullptr);
    ASSERT_TRUE(edited);
    LayoutObject expected = original;
    // The chosen font is neither bold nor italic, so the original's bold is dropped, and underline
    // and strike-out are taken. The name is cut to 30 characters, ending at "Than".
    expected.setFont({QStringLiteral("A Font Family Name Longer Than"), 14, 0x00FF00, false, false, true, true});
    EXPECT_EQ(*edited, expected);
}

// The text font's colour (the answer key's for a Puzzle) and the clue
// numbers' colour: the dialog opens on the stored colour, a system colour
// as the black the page draws; OK stores the chosen colour as 0x00BBGGRR and
// nothing else, Cancel stores nothing.
TEST_F(ObjectDialogsTest, FontColoursStoreExactlyTheChosenColour)
{
    const QColor chosen(0x12, 0x34, 0x56);
    // The chosen 0x12, 0x34, 0x56 stored with red in the low byte.
    const LayoutColor stored = 0x563412;
    const struct
    {
        const char *name;
        LayoutColor before;
        QColor opensOn;
    } colours[] = {
        {"a colour", 0x00FF00, QColor(0, 0xFF, 0)},
        {"a system colour", 0xFF000012, QColor(Qt::black)},
    };
    for (const auto &c : colours) {
        SCOPED_TRACE(c.name);
        LayoutObject original = newObject(ObjKind::Puzzle);
        original.setFont({QStringLiteral("Arial"), 10, c.before, true, false, false, false});
        original.setNumFont({QStringLiteral("Arial"), 5, c.before, false, true, false, false});

        ui.colorDialogInitials.clear();
        // The two queued answers are used by the two textFontColor calls in order: the first is
        // cancelled, the second picks the colour.
        ui.chosenColors = {std::nullopt, chosen};
        EXPECT_FALSE(ObjectDialogs::textFontColor(original, nullptr)) << "cancelled";
        const auto edited = ObjectDialogs::textFontColor(original, nullptr);
        ASSERT_TRUE(edited);
        LayoutObject expected = original;
        LayoutFont font = original.font();
        font.color = stored;
        expected.setFont(font);
        EXPECT_EQ(*edited, expected) << "the colour and nothing else";
        // One record for each colour dialog opened; the first shows the colour it started on.
        ASSERT_EQ(ui.colorDialogInitials.size(), 2u);
        EXPECT_EQ(ui.colorDialogInitials[0], c.opensOn);

        ui.colorDialogInitials.clear();
        // Only a cancel is queued, so the first number-font dialog's colour click changes nothing,
        // and the second dialog gets the chosen colour.
        ui.chosenColors = {std::nullopt};
        {
            NumberFontDialog d(*config, original);
            d.colorButton()->click();
            ASSERT_TRUE(confirm(d));
            EXPECT_EQ(d.object(), original) << "a cancelled colour dialog changes nothing";
        }
        ui.chosenColors = {chosen};
        {
            NumberFontDialog d(*config, original);
            d.colorButton()->click();
            ASSERT_TRUE(confirm(d));
            expected = original;
            LayoutFont numbers = original.numFont();
            numbers.color = stored;
            expected.setNumFont(numbers);
            EXPECT_EQ(d.object(), expected);
        }
        // The number-font colour dialogs start on the same colour as the text-font one.
        ASSERT_FALSE(ui.colorDialogInitials.empty());
        EXPECT_EQ(ui.colorDialogInitials[0], c.opensOn);
    }
}

// Every dialog through the designer's functions: Cancel gives nothing, OK
// without a change gives the object as it came; each takes the interface
// fonts and comes back where it was left.
TEST_F(ObjectDialogsTest, EachDialogReturnsACopyOnOkOnlyAndKeepsItsPlace)
{
    // A distinctive button font is set before any dialog opens, so the OK button's font shows the
    // dialog read it from the settings.
    config->settings.appearance.buttonFont = {QStringLiteral("Liberation Serif"), 13, 0, 0};
    LayoutObject text = newObject(ObjKind::Text);
    text.setText(QStringLiteral("Free\r\ntext"));
    using Open = std::function<std::optional<LayoutObject>(const LayoutObject &)>;
    const struct
    {
        LayoutObject object;
        Open open;
    } cases[] = {
        {newObject(ObjKind::Title),
            [&](const LayoutObject &o) { return ObjectDialogs::sizeAndLocation(*config, o, LetterPage, nullptr); }},
        {newObject(ObjKind::Title), [&](const LayoutObject &o) { return ObjectDialogs::border(*config, o, nullptr); }},
        {newObject(ObjKind::Circle), [&](const LayoutObject &o) { return ObjectDialogs::fill(*config, o, nullptr); }},
        {newObject(ObjKind::CombinedClues),
            [&](const LayoutObject &o) { return ObjectDialogs::properties(*config, o, nullptr); }},
        {newObject(ObjKind::Puzzle),
            [&](const LayoutObject &o) { return ObjectDialogs::properties(*config, o, nullptr); }},
        {newObject(ObjKind::DownHeader),
            [&](const LayoutObject &o) { return ObjectDialogs::changeText(*config, o, nullptr); }},
        {text, [&](const LayoutObject &o) { return ObjectDialogs::changeText(*config, o, nullptr); }},
        {newObject(ObjKind::Puzzle),
            [&](const LayoutObject &o) { return ObjectDialogs::clueNumberFont(*config, o, nullptr); }},
    };
    // Each case is opened twice: first it is moved and cancelled, then OK is clicked to read where
    // it appears and which font its button uses.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.object.name().toStdString());
        QString dialogClass;
        // The handler runs once the modal dialog is open; moving it before Cancel is what the
        // second opening must remember.
        test::whenModal<ObjectDialog>([&](ObjectDialog &d) {
            dialogClass = QString::fromLatin1(d.metaObject()->className());
            d.move(140, 90);
            d.cancelButton()->click();
        });
        // Cancel yields no object.
        EXPECT_FALSE(c.open(c.object));

        QPoint placed;
        QFont okFont;
        test::whenModal<ObjectDialog>([&](ObjectDialog &d) {
            placed = d.pos();
            okFont = d.okButton()->font();
            d.okButton()->click();
        });
        // The second opening of the same dialog class must appear at 140, 90, where the cancelled
        // one was left.
        const auto edited = c.open(c.object);
        ASSERT_TRUE(edited) << dialogClass.toStdString();
        EXPECT_EQ(*edited, c.object);
        EXPECT_EQ(placed, QPoint(140, 90)) << dialogClass.toStdString();
        EXPECT_EQ(okFont.family(), QStringLiteral("Liberation Serif"));
        EXPECT_EQ(okFont.pointSize(), 13);
    }
}

} // namespace
} // namespace gw
