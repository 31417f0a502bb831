/*
 * Tests ShapeBoard, the editor for a grid shape held in a ShapeRecord with rows and columns
 * counted from 1, and BoardGeometry, which maps pointer pixels to cells. drawn builds a record
 * from text rows and picture reads the board back the same way, so each test states its boards as
 * pictures. Squares beyond the current width and height stay in the record, and the tests check
 * them with isSquare. Undo keeps a single step: fill and shift save one, while toggle, paint and
 * reverse discard it.
 */
#include "core/shapes/ShapeBoard.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace gw {
namespace {

// A shape drawn as rows of text: '#' a square, '.' none.
ShapeRecord drawn(const QStringList &rows)
{
    // Width comes from the first row, so every row should be that long.
    ShapeRecord shape;
    shape.setName(QStringLiteral("Drawn"));
    shape.setWidth(std::int16_t(rows.first().size()));
    shape.setHeight(std::int16_t(rows.size()));
    for (int r = 1; r <= rows.size(); ++r)
        for (int c = 1; c <= rows[r - 1].size(); ++c)
            shape.setSquare(r, c, rows[r - 1][c - 1] == QLatin1Char('#'));
    return shape;
}

// Only squares inside the board's current width and height are read, so squares kept beyond them
// never appear in a picture.
QStringList picture(const ShapeBoard &board)
{
    QStringList rows;
    for (int r = 1; r <= board.height(); ++r) {
        QString row;
        for (int c = 1; c <= board.width(); ++c)
            row += board.isSquare(r, c) ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

// Counts every one of the 2500 mask entries, not just the current size, so hidden squares are
// counted too.
int squareCount(const ShapeRecord &shape)
{
    int n = 0;
    for (int i = 1; i <= 2500; ++i)
        n += shape.mask(i) != 0 ? 1 : 0;
    return n;
}

// A new shape has all 2500 cells set even though only 30 x 30 are shown, and a fresh board has
// nothing to undo.
TEST(ShapeBoard, NewShapeIsAFullThirtySquare)
{
    const ShapeRecord shape = ShapeBoard::newShape();
    EXPECT_EQ(shape.name(), QStringLiteral("New Layout"));
    EXPECT_EQ(shape.width(), 30);
    EXPECT_EQ(shape.height(), 30);
    EXPECT_EQ(squareCount(shape), 2500) << "the squares beyond 30 x 30 are set too";
    EXPECT_FALSE(ShapeBoard().canUndo());
}

// parseSize accepts 5 to 49 inclusive and allows a leading space; trailing letters, empty text,
// zero and negatives give no value.
TEST(ShapeBoard, TypedSizesOutsideFiveToFortyNineAreRefused)
{
    const struct
    {
        const char *typed;
        std::optional<int> size;
    } cases[] = {
        {"4", std::nullopt},
        {"5", 5},
        {"49", 49},
        {"50", std::nullopt},
        {"0", std::nullopt},
        {"-7", std::nullopt},
        {"", std::nullopt},
        {"1x", std::nullopt},
        {" 12", 12},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShapeBoard::parseSize(QString::fromLatin1(c.typed)), c.size) << c.typed;
}

// Resizing only moves the visible window. setWidth returns false when the size is unchanged. The
// square painted at (5, 6) is hidden while the width is 5 and shows again at width 6.
TEST(ShapeBoard, SquaresBeyondASmallerSizeShowAgainWhenItGrows)
{
    ShapeBoard board(drawn({"#....", ".#...", "..#..", "...#.", "....#"}));
    EXPECT_FALSE(board.setWidth(5));
    EXPECT_TRUE(board.setWidth(6));
    board.paint({5, 6}, true);
    EXPECT_TRUE(board.setWidth(5));
    EXPECT_TRUE(board.setHeight(6));
    EXPECT_EQ(picture(board), QStringList({"#....", ".#...", "..#..", "...#.", "....#", "....."}));
    board.setWidth(6);
    EXPECT_TRUE(board.isSquare(5, 6));
}

struct FillCase
{
    const char *name;
    QStringList before;
    BoardCell click;
    QStringList after;
};

// The expected pictures fix how far fill reaches. From the clicked span, each neighbouring row
// spreads right up to a wall but only one square further left. In the fourth case row 4 fills
// columns 6 to 8, row 3 fills 5 to 8 and row 2 fills 4 to 8. In rows other than the clicked one,
// the first and last board columns are not reached sideways.
TEST(ShapeBoard, FillInvertsTheReachedSquaresOfTheClickedState)
{
    const FillCase cases[] = {
        {"inside of a ring, nothing outside",
            {"...........", ".#######...", ".#.....#...", ".#.....#...", ".#.....#...", ".#######...", "..........."},
            {4, 4},
            {"...........", ".#######...", ".#######...", ".#######...", ".#######...", ".#######...", "..........."}},
        {"a ring of squares is cleared",
            {"...........", ".#######...", ".#.....#...", ".#.....#...", ".#.....#...", ".#######...", "..........."},
            {2, 2},
            {"...........", "...........", "...........", "...........", "...........", "...........", "..........."}},
        {"upside-down U: left column and top row, not the right column",
            {"#######", "#.....#", "#.###.#", "#.###.#", "#.###.#", "#######"}, {5, 2},
            {"#######", "#######", "#####.#", "#####.#", "#####.#", "#######"}},
        {"rows widening to the left upwards fill one square further left only",
            {"#########", "#.......#", "###.....#", "#####...#", "#########"}, {4, 7},
            {"#########", "#..######", "###.#####", "#########", "#########"}},
        {"rows widening to the left downwards likewise",
            {"#########", "#####...#", "###.....#", "#.......#", "#########"}, {2, 7},
            {"#########", "#########", "###.#####", "#..######", "#########"}},
        {"a row spreads all the way right in one pass", {"#######", "#.#####", "#.....#", "#######", "#######"}, {2, 2},
            {"#######", "#######", "#######", "#######", "#######"}},
        {"the first and last columns of a row are reached only from above or below",
            {"#####", ".....", "##.##", "#####", "#####"}, {3, 3}, {"#####", ".###.", "#####", "#####", "#####"}},
        {"the clicked row itself is walked to both ends", {".....", "#####", ".....", "#####", "#####"}, {3, 3},
            {".....", "#####", "#####", "#####", "#####"}},
    };
    for (const FillCase &c : cases) {
        ShapeBoard board(drawn(c.before));
        // fill returns the squares it changed; their number must equal the count of cells that
        // differ between the two pictures.
        const auto changed = board.fill(c.click);
        EXPECT_EQ(picture(board), c.after) << c.name;
        int differing = 0;
        for (int r = 1; r <= c.before.size(); ++r)
            for (int col = 1; col <= c.before[r - 1].size(); ++col)
                differing += c.before[r - 1][col - 1] != c.after[r - 1][col - 1] ? 1 : 0;
        EXPECT_EQ(int(changed.size()), differing) << c.name << ": the changed squares are reported";
        EXPECT_TRUE(board.canUndo()) << c.name;
        board.undo();
        EXPECT_EQ(picture(board), c.before) << c.name;
    }
}

// Each shift moves the shown pattern one square within the current size. The row or column that
// leaves the edge is lost and the opposite edge comes in empty, so Left turns "##..." into
// "#....".
TEST(ShapeBoard, ShiftsMoveThePatternAndEmptyTheEdgeLeftBehind)
{
    const QStringList before = {"##...", "#....", ".....", "....#", "...##"};
    const struct
    {
        ShiftDirection direction;
        QStringList after;
    } cases[] = {
        {ShiftDirection::Left, {"#....", ".....", ".....", "...#.", "..##."}},
        {ShiftDirection::Up, {"#....", ".....", "....#", "...##", "....."}},
        {ShiftDirection::Right, {".##..", ".#...", ".....", ".....", "....#"}},
        {ShiftDirection::Down, {".....", "##...", "#....", ".....", "....#"}},
    };
    for (const auto &c : cases) {
        ShapeRecord shape = drawn(before);
        shape.setSquare(1, 6, true); // beyond the width: left alone
        shape.setSquare(6, 1, true); // beyond the height
        ShapeBoard board(shape);
        board.shift(c.direction);
        EXPECT_EQ(picture(board), c.after) << int(c.direction);
        EXPECT_TRUE(board.isSquare(1, 6)) << int(c.direction);
        EXPECT_TRUE(board.isSquare(6, 1)) << int(c.direction);
    }
}

// Only the last step is kept. After two shifts, one undo returns to the first shift's picture; a
// second undo returns false and changes nothing.
TEST(ShapeBoard, UndoGoesBackOneStepOnly)
{
    ShapeBoard board(drawn({"#####", "#####", "#####", "#####", "#####"}));
    EXPECT_FALSE(board.undo());
    board.shift(ShiftDirection::Left);
    const QStringList afterFirst = picture(board);
    board.shift(ShiftDirection::Left);
    EXPECT_TRUE(board.undo());
    EXPECT_EQ(picture(board), afterFirst);
    EXPECT_FALSE(board.canUndo());
    EXPECT_FALSE(board.undo());
    EXPECT_EQ(picture(board), afterFirst);
}

TEST(ShapeBoard, ToggleDrawAndReverseDropTheUndoShape)
{
    ShapeBoard board(drawn({".....", ".....", ".....", ".....", "....."}));
    board.fill({1, 1});
    ASSERT_TRUE(board.canUndo());
    EXPECT_FALSE(board.toggle({3, 3}));
    EXPECT_FALSE(board.canUndo());

    board.shift(ShiftDirection::Up);
    ASSERT_TRUE(board.canUndo());
    EXPECT_TRUE(board.paint({1, 1}, false));
    EXPECT_FALSE(board.canUndo());

    board.shift(ShiftDirection::Up);
    board.reverse();
    EXPECT_FALSE(board.canUndo());
}

// reverse flips all 2500 cells, hidden ones included, so a board with one set square ends with
// 2499.
TEST(ShapeBoard, ReverseInvertsTheWholeBoard)
{
    ShapeBoard board(drawn({"#....", ".....", ".....", ".....", "....."}));
    board.reverse();
    EXPECT_FALSE(board.isSquare(1, 1));
    EXPECT_TRUE(board.isSquare(50, 50)) << "outside the size too";
    EXPECT_EQ(squareCount(board.shape()), 2499);
}

// toggle returns the square's new state and paint returns whether anything changed; cells off the
// board, such as row 51 or row 0, give false.
TEST(ShapeBoard, ToggleAndPaint)
{
    ShapeBoard board(drawn({".....", ".....", ".....", ".....", "....."}));
    EXPECT_TRUE(board.toggle({2, 3}));
    EXPECT_TRUE(board.isSquare(2, 3));
    EXPECT_FALSE(board.toggle({2, 3}));
    EXPECT_TRUE(board.paint({4, 4}, true));
    EXPECT_FALSE(board.paint({4, 4}, true)) << "no change, nothing to repaint";
    EXPECT_FALSE(board.paint({51, 1}, true));
    EXPECT_FALSE(board.toggle({0, 1}));
}

// The larger of width and height decides the cell size, so 30 x 10 gets the same 12 pixels as 30 x
// 30. cellAt takes x, then y. With 12-pixel cells, x = 11 is still column 1, y = 24 is row 3, and
// a negative x gives column 0. left(3) is (3 - 1) x 12 = 24.
TEST(BoardGeometry, SquareCellsAndTheSquareUnderThePointer)
{
    const struct
    {
        int width, height, cell;
    } sizes[] = {{30, 30, 12}, {49, 49, 7}, {5, 5, 79}, {30, 10, 12}, {10, 49, 7}};
    for (const auto &s : sizes)
        EXPECT_EQ(BoardGeometry(401, 401, s.width, s.height).cellSize(), s.cell) << s.width << "x" << s.height;

    const BoardGeometry g(401, 401, 30, 30);
    EXPECT_EQ(g.cellAt(0, 0), (BoardCell{1, 1}));
    EXPECT_EQ(g.cellAt(11, 11), (BoardCell{1, 1}));
    EXPECT_EQ(g.cellAt(12, 0), (BoardCell{1, 2}));
    EXPECT_EQ(g.cellAt(0, 24), (BoardCell{3, 1}));
    EXPECT_EQ(g.cellAt(-1, 5).column, 0);
    EXPECT_EQ(g.left(3), 24);
    EXPECT_EQ(g.top(2), 12);
}

} // namespace
} // namespace gw
