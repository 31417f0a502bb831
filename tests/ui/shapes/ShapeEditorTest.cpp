/*
 * Tests the shape editor window, which makes a new shape, modifies a stored one, or saves a copy
 * of one, all working from the session's shape buffer. Each test opens a ShapeEditor in one mode,
 * then drives its name and size fields, its board view through synthetic mouse events, and its
 * save, undo, shift and reverse methods. Results are read from the editor's board, its undo
 * button, the messages recorded by the scripted UI services, and the library file in the sandbox
 * data folder. A size only reaches the board once it is applied, by Return, by applyWidth or
 * applyHeight, or by save.
 */
#include "ui/shapes/ShapeEditor.h"

#include "core/collection/PuzzleSession.h"
#include "core/shapes/ShapeLibrary.h"
#include "ui/shapes/ShapeViews.h"

#include "support/ConfigSandbox.h"
#include "support/ScriptedUiServices.h"
#include "support/TestShapes.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace gw {
namespace {

class ShapeEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        QDir().mkpath(config->dataFolder());
        session = std::make_unique<PuzzleSession>(*config);
    }

    ShapeLibrary library() const { return ShapeLibrary::inFolder(config->dataFolder()); }

    // A record number is passed only where the mode works on a stored shape; otherwise it stays at
    // -1.
    std::unique_ptr<ShapeEditor> open(ShapeEditor::Mode mode, qint64 record = -1)
    {
        auto editor = std::make_unique<ShapeEditor>(*session, mode, record);
        editor->show();
        return editor;
    }

    // A mouse event on the board at the centre of a square.
    static void mouse(ShapeEditor &editor, QEvent::Type type, Qt::MouseButton button, BoardCell cell,
        Qt::MouseButtons held = Qt::NoButton)
    {
        ShapeBoardView *view = editor.boardView();
        // Aiming at the centre of a cell's rectangle keeps the event inside that square whatever
        // the cell size is.
        const QPoint at = view->cellRect(cell).center();
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    static void click(ShapeEditor &editor, Qt::MouseButton button, BoardCell cell)
    {
        // The press reports the button as held, while the release reports no button held, as a
        // real release does.
        mouse(editor, QEvent::MouseButtonPress, button, cell, button);
        mouse(editor, QEvent::MouseButtonRelease, button, cell);
    }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
};

TEST_F(ShapeEditorTest, ANewShapeIsAFullThirtySquareNamedNewLayout)
{
    const auto editor = open(ShapeEditor::Mode::New);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Shape Creator"));
    EXPECT_EQ(editor->titleEdit()->text(), QStringLiteral("New Layout"));
    EXPECT_EQ(editor->widthEdit()->text(), QStringLiteral("30"));
    EXPECT_EQ(editor->heightEdit()->text(), QStringLiteral("30"));
    EXPECT_FALSE(editor->undoButton()->isEnabled());
    // At 12 pixels a cell, the 30-square board is 360 pixels across.
    EXPECT_EQ(editor->boardView()->geometryNow().cellSize(), 12);
    EXPECT_TRUE(editor->save());
    EXPECT_TRUE(editor->saved());
    // The first save into an empty library becomes record 0 and equals ShapeBoard::newShape
    // exactly.
    EXPECT_EQ(editor->savedRecord(), 0);
    const auto stored = library().read(0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, ShapeBoard::newShape());
}

TEST_F(ShapeEditorTest, SizesOutsideFiveToFortyNineAreRefusedWithTheirMessage)
{
    const QString widthMessage = QStringLiteral("Width must be between 5 and 49.  Please re-enter width.");
    const QString heightMessage = QStringLiteral("Height must be between 5 and 49.  Please re-enter height.");
    const struct
    {
        bool width;
        const char *typed;
        int applied; // 0: refused
    } cases[] = {
        {true, "4", 0},
        {true, "5", 5},
        {true, "49", 49},
        {true, "50", 0},
        {true, "", 0},
        {false, "4", 0},
        {false, "5", 5},
        {false, "49", 49},
        {false, "50", 0},
        {false, "x", 0},
    };
    for (const auto &c : cases) {
        // A fresh editor per case stops an applied size from carrying over, and the messages are
        // cleared after opening it.
        const auto editor = open(ShapeEditor::Mode::New);
        ui.messages.clear();
        QLineEdit *edit = c.width ? editor->widthEdit() : editor->heightEdit();
        edit->setText(QString::fromLatin1(c.typed));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Return in a size field applies the size at once; an empty field and "x" are refused just
        // like out-of-range numbers.
        QApplication::sendEvent(edit, &enter);
        const int now = c.width ? editor->board().width() : editor->board().height();
        if (c.applied == 0) {
            ASSERT_EQ(ui.messages.size(), 1u) << c.typed;
            EXPECT_EQ(ui.messages[0].text, c.width ? widthMessage : heightMessage) << c.typed;
            EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
            // A refused size leaves the new shape's 30 in place.
            EXPECT_EQ(now, 30) << c.typed;
        } else {
            EXPECT_TRUE(ui.messages.empty()) << c.typed;
            EXPECT_EQ(now, c.applied) << c.typed;
        }
        EXPECT_FALSE(editor->saved()) << "Enter applies the size and does not save";
    }
}

TEST_F(ShapeEditorTest, SaveChecksTheHeightFirstAndWritesNothingWhileASizeIsWrong)
{
    const auto editor = open(ShapeEditor::Mode::New);
    editor->widthEdit()->setText(QStringLiteral("3"));
    editor->heightEdit()->setText(QStringLiteral("60"));
    // With both sizes wrong, only the height message appears; the width is reported only once the
    // height is valid.
    EXPECT_FALSE(editor->save());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Height")));
    editor->heightEdit()->setText(QStringLiteral("12"));
    EXPECT_FALSE(editor->save());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].text.startsWith(QStringLiteral("Width")));
    // A failed save never creates the library file.
    EXPECT_FALSE(QFileInfo::exists(library().path()));
    EXPECT_FALSE(editor->saved());

    editor->widthEdit()->setText(QStringLiteral("8"));
    editor->titleEdit()->setText(QStringLiteral("  Heart  "));
    EXPECT_TRUE(editor->save());
    const auto stored = library().read(0);
    // Spaces around the title are trimmed before the record is written.
    EXPECT_EQ(stored->name(), QStringLiteral("Heart"));
    EXPECT_EQ(stored->width(), 8);
    EXPECT_EQ(stored->height(), 12);
}

TEST_F(ShapeEditorTest, ModifyOverwritesItsRecordAndCopyAppends)
{
    const ShapeLibrary lib = library();
    ShapeRecord a = test::rectangle(10, 10);
    a.setName(QStringLiteral("A"));
    ShapeRecord b = test::rectangle(12, 12);
    b.setName(QStringLiteral("B"));
    ASSERT_TRUE(lib.add(a));
    ASSERT_TRUE(lib.add(b));

    session->setShapeBuffer(a);
    auto editor = open(ShapeEditor::Mode::Modify, 0);
    EXPECT_EQ(editor->titleEdit()->text(), QStringLiteral("A"));
    EXPECT_EQ(editor->widthEdit()->text(), QStringLiteral("10"));
    // A left click on a filled square of record 0 toggles it off.
    click(*editor, Qt::LeftButton, {1, 1});
    ASSERT_TRUE(editor->save());
    EXPECT_EQ(editor->savedRecord(), 0);
    EXPECT_FALSE(lib.read(0)->isSquare(1, 1));
    // Modify overwrites record 0 in place, so the count stays at 2.
    EXPECT_EQ(lib.count().value(), 2);

    session->setShapeBuffer(b);
    editor = open(ShapeEditor::Mode::Copy);
    ASSERT_TRUE(editor->save());
    // Copy appends after A and B, as record 2, and keeps B's name because the runner-free save
    // does not change it.
    EXPECT_EQ(editor->savedRecord(), 2);
    EXPECT_EQ(lib.read(2)->name(), QStringLiteral("B"));
}

// The name field holds what the record holds: a copy's " (n)" after a long
// name and an imported 50-character name survive opening and Save; typing
// stops at 50.
TEST_F(ShapeEditorTest, NamesUpToTheRecordsFiftyCharactersAreKept)
{
    const ShapeLibrary lib = library();
    ShapeRecord original = test::rectangle(10, 10);
    original.setName(QString(30, QLatin1Char('L')));
    ASSERT_TRUE(lib.add(original));
    // With the original's own entry text taken, the copy name becomes the 30 Ls plus " (1)", which
    // is 34 characters.
    const QString copied = shapeCopyName(original, {shapeEntryText(original)});
    ASSERT_EQ(copied, QString(30, QLatin1Char('L')) + QStringLiteral(" (1)"));
    const QString imported = QStringLiteral("An imported shape whose name fills all fifty chars");
    ASSERT_EQ(imported.size(), 50);
    const struct
    {
        ShapeEditor::Mode mode;
        QString name;
    } cases[] = {{ShapeEditor::Mode::Copy, copied}, {ShapeEditor::Mode::Modify, imported}};
    for (const auto &c : cases) {
        ShapeRecord shape = original;
        shape.setName(c.name);
        session->setShapeBuffer(shape);
        const auto editor = open(c.mode, 0);
        EXPECT_EQ(editor->titleEdit()->text(), c.name);
        ASSERT_TRUE(editor->save());
        EXPECT_EQ(lib.read(editor->savedRecord())->name(), c.name);
    }

    const auto editor = open(ShapeEditor::Mode::New);
    editor->titleEdit()->clear();
    // Sixty characters are typed, but the field stops accepting at 50.
    QTest::keyClicks(editor->titleEdit(), QString(60, QLatin1Char('x')));
    EXPECT_EQ(editor->titleEdit()->text(), QString(50, QLatin1Char('x')));
}

TEST_F(ShapeEditorTest, ASaveErrorIsReportedAndTheWindowStaysOpen)
{
    // A folder at the library path makes writing the file fail.
    QDir().mkpath(library().path()); // a folder where the file should be
    const auto editor = open(ShapeEditor::Mode::New);
    EXPECT_FALSE(editor->save());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Save Error"));
    EXPECT_TRUE(
        ui.messages[0].text.startsWith(QStringLiteral("The shape could not be saved due to the following error:\r\n")));
    EXPECT_TRUE(ui.messages[0].text.endsWith(QStringLiteral(
        "\r\n\r\nPlease make sure that the disk and file are not write protected\r\nand that the disk is not full.")));
    EXPECT_FALSE(editor->saved());
    // After the error the editor is still visible, so the user can retry.
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(ShapeEditorTest, FillAndShiftCanBeUndoneOnceAndAToggleDropsTheUndo)
{
    const auto editor = open(ShapeEditor::Mode::New);
    editor->widthEdit()->setText(QStringLiteral("10"));
    editor->heightEdit()->setText(QStringLiteral("10"));
    // Both sizes are applied, so the board is 10x10 before any edit.
    ASSERT_TRUE(editor->applyWidth() && editor->applyHeight());
    const ShapeRecord start = editor->board().shape();

    // A right click on the full board fills everything connected to (5,5) with empty squares,
    // which reaches the far corner (10,10).
    click(*editor, Qt::RightButton, {5, 5});
    EXPECT_FALSE(editor->board().isSquare(10, 10)) << "the fill cleared the full board";
    EXPECT_TRUE(editor->undoButton()->isEnabled());
    // Undo restores the board and then disables itself, because only one step is kept.
    editor->undoButton()->click();
    EXPECT_EQ(editor->board().shape(), start);
    EXPECT_FALSE(editor->undoButton()->isEnabled());

    editor->shift(ShiftDirection::Left);
    const ShapeRecord afterFirst = editor->board().shape();
    editor->shift(ShiftDirection::Left);
    // Only the latest shift is undone; the first shift stays in place.
    editor->undo();
    EXPECT_EQ(editor->board().shape(), afterFirst);
    EXPECT_FALSE(editor->undoButton()->isEnabled());

    click(*editor, Qt::RightButton, {2, 2});
    EXPECT_TRUE(editor->undoButton()->isEnabled());
    // The fill offers an undo, but a following left toggle removes it.
    click(*editor, Qt::LeftButton, {3, 3});
    EXPECT_FALSE(editor->undoButton()->isEnabled()) << "a toggle after a fill";

    editor->shift(ShiftDirection::Down);
    // After a shift followed by reverse, no undo is offered.
    editor->reverse();
    EXPECT_FALSE(editor->undoButton()->isEnabled());
}

TEST_F(ShapeEditorTest, ARightClickFillsOnlyWhenReleasedOnTheSameSquare)
{
    const auto editor = open(ShapeEditor::Mode::New);
    mouse(*editor, QEvent::MouseButtonPress, Qt::RightButton, {5, 5}, Qt::RightButton);
    // The release lands on a different square, so there is no fill and no undo.
    mouse(*editor, QEvent::MouseButtonRelease, Qt::RightButton, {5, 6});
    EXPECT_TRUE(editor->board().isSquare(5, 5));
    EXPECT_FALSE(editor->undoButton()->isEnabled());
}

TEST_F(ShapeEditorTest, DraggingDrawsWhatTheFirstSquareBecame)
{
    const auto editor = open(ShapeEditor::Mode::New);
    // The first square is cleared, so the stroke erases, gaps included.
    mouse(*editor, QEvent::MouseButtonPress, Qt::LeftButton, {2, 2}, Qt::LeftButton);
    mouse(*editor, QEvent::MouseMove, Qt::NoButton, {2, 3}, Qt::LeftButton);
    // The move jumps from column 3 to column 9, and the loop below checks that columns 4 to 8 were
    // cleared as well.
    mouse(*editor, QEvent::MouseMove, Qt::NoButton, {2, 9}, Qt::LeftButton);
    mouse(*editor, QEvent::MouseButtonRelease, Qt::LeftButton, {2, 9});
    for (int c = 2; c <= 9; ++c)
        EXPECT_FALSE(editor->board().isSquare(2, c)) << c;
    // The squares on either side of the stroke are left untouched.
    EXPECT_TRUE(editor->board().isSquare(2, 10));
    EXPECT_TRUE(editor->board().isSquare(2, 1));

    // Starting on an empty square draws; moving without the button does not.
    mouse(*editor, QEvent::MouseButtonPress, Qt::LeftButton, {2, 5}, Qt::LeftButton);
    // (2,5) was cleared by the first stroke, so pressing on it starts a drawing stroke down to
    // (4,5).
    mouse(*editor, QEvent::MouseMove, Qt::NoButton, {4, 5}, Qt::LeftButton);
    mouse(*editor, QEvent::MouseButtonRelease, Qt::LeftButton, {4, 5});
    // This move comes after the release and has no button held, so it draws nothing at (2,8).
    mouse(*editor, QEvent::MouseMove, Qt::NoButton, {2, 8});
    EXPECT_TRUE(editor->board().isSquare(2, 5));
    EXPECT_TRUE(editor->board().isSquare(3, 5));
    EXPECT_FALSE(editor->board().isSquare(2, 8));
}

TEST_F(ShapeEditorTest, ClicksCountOnlyInsideTheTypedSize)
{
    const auto editor = open(ShapeEditor::Mode::New);
    editor->widthEdit()->setText(QStringLiteral("10")); // typed, not applied
    // Column 11 lies beyond the typed width of 10, so the click is ignored even though the board
    // is still 30 wide.
    click(*editor, Qt::LeftButton, {1, 11});
    EXPECT_TRUE(editor->board().isSquare(1, 11));
    EXPECT_EQ(editor->board().width(), 30);
    // Column 10 is inside the typed width, so the click toggles it off.
    click(*editor, Qt::LeftButton, {1, 10});
    EXPECT_FALSE(editor->board().isSquare(1, 10));
}

TEST_F(ShapeEditorTest, UndoAfterASizeChangeShowsTheSizeItPutBack)
{
    const auto editor = open(ShapeEditor::Mode::New);
    editor->shift(ShiftDirection::Up);
    editor->widthEdit()->setText(QStringLiteral("20"));
    ASSERT_TRUE(editor->applyWidth());
    // Undo reverts the latest step, the width change, restoring both the board's 30 and the text
    // in the width field.
    editor->undo();
    EXPECT_EQ(editor->board().width(), 30);
    EXPECT_EQ(editor->widthEdit()->text(), QStringLiteral("30"));
}

} // namespace
} // namespace gw
