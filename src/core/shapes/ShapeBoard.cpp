/*
 * Implements the shape editor's board: edits on a ShapeRecord held by value plus a one-step undo
 * copy, and the mapping from picture points to squares. Every edit reaches the record's mask bytes
 * through cellIndex. toggle, paint and reverse clear the undo flag. fill and shift first copy the
 * current shape into m_undo, so undo can restore it once. Width and height change only the stored
 * size, never the mask, so squares outside the size keep their state.
 */
#include "core/shapes/ShapeBoard.h"

#include <algorithm>
#include <array>

namespace gw {

namespace {

constexpr int kGrid = ShapeRecord::GridSize;

bool validCell(BoardCell cell)
{
    // Checks against the full 50 x 50 board, not the current width and height, so a square outside
    // the shape's size still passes.
    return cell.row >= 1 && cell.row <= kGrid && cell.column >= 1 && cell.column <= kGrid;
}

// Any non-zero byte becomes 0, and 0 becomes 1.
std::uint8_t inverted(std::uint8_t value) { return value != 0 ? 0 : 1; }

// The squares a fill has reached, by row and column from 1.
class FillMarks
{
public:
    bool at(int column, int row) const { return m_marks[std::size_t(row)][std::size_t(column)]; }
    void set(int column, int row) { m_marks[std::size_t(row)][std::size_t(column)] = true; }

private:
    // Sized kGrid + 2, so indexes 0..kGrid+1 are in bounds; every mark starts false.
    std::array<std::array<bool, kGrid + 2>, kGrid + 2> m_marks{};
};

} // namespace

ShapeRecord ShapeBoard::newShape()
{
    ShapeRecord shape;
    shape.setName(QStringLiteral("New Layout"));
    shape.setWidth(30);
    shape.setHeight(30);
    // Cell indexes run 1..2500, so the whole board is set, not just the 30 x 30 part.
    for (int i = 1; i <= kGrid * kGrid; ++i)
        shape.setMask(i, 1);
    return shape;
}

std::optional<int> ShapeBoard::parseSize(const QString &typed)
{
    bool ok = false;
    // Surrounding blanks are ignored: " 7 " gives 7, while "4", "50" or "7a" give nothing.
    const int value = typed.trimmed().toInt(&ok);
    if (!ok || value < MinSize || value > MaxSize)
        return std::nullopt;
    return value;
}

ShapeBoard::ShapeBoard(const ShapeRecord &shape)
    : m_shape(shape)
    , m_undo(shape)
{
}

bool ShapeBoard::setWidth(int width)
{
    if (width == m_shape.width())
        return false;
    // Sizes outside 5..49 are clamped before they are stored: 3 becomes 5.
    m_shape.setWidth(std::int16_t(std::clamp(width, MinSize, MaxSize)));
    return true;
}

bool ShapeBoard::setHeight(int height)
{
    if (height == m_shape.height())
        return false;
    m_shape.setHeight(std::int16_t(std::clamp(height, MinSize, MaxSize)));
    return true;
}

bool ShapeBoard::toggle(BoardCell cell)
{
    // The undo flag is cleared before the range check, so even an off-board click drops the undo
    // shape.
    m_canUndo = false;
    if (!validCell(cell))
        return false;
    const int i = cellIndex(cell.row, cell.column);
    m_shape.setMask(i, inverted(m_shape.mask(i)));
    return m_shape.mask(i) != 0;
}

bool ShapeBoard::paint(BoardCell cell, bool on)
{
    m_canUndo = false;
    // Returns false with no change when the square already has the wanted state, so dragging over
    // squares already set reports nothing.
    if (!validCell(cell) || m_shape.isSquare(cell.row, cell.column) == on)
        return false;
    m_shape.setMask(cellIndex(cell.row, cell.column), on ? 1 : 0);
    return true;
}

std::vector<BoardCell> ShapeBoard::fill(BoardCell start)
{
    // The undo copy is taken before the start is checked, so a fill from off the board still
    // allows an undo that restores the same shape.
    keepForUndo();
    std::vector<BoardCell> changed;
    if (!validCell(start))
        return changed;
    const int w = width();
    const int h = height();
    // Takes the column first, then the row: the reverse order of cellIndex.
    const auto mask = [this](int column, int row) { return m_shape.mask(cellIndex(row, column)); };
    // Only squares whose byte equals this exact value are reached.
    const std::uint8_t target = mask(start.column, start.row);
    FillMarks marks;
    marks.set(start.column, start.row);

    // The start row spreads both ways until it meets a square of another state.
    for (int c = start.column - 1; c >= 1 && mask(c, start.row) == target; --c)
        marks.set(c, start.row);
    for (int c = start.column + 1; c <= w && mask(c, start.row) == target; ++c)
        marks.set(c, start.row);

    // Marks the squares of row r that have the target state and touch a
    // marked square: above, below, then along the row in one pass from the
    // left. A square that qualifies counts even when it was marked already.
    const auto rowStep = [&](int r) {
        bool any = false;
        const auto markIf = [&](int c, bool condition) {
            if (condition && mask(c, r) == target) {
                marks.set(c, r);
                any = true;
            }
        };
        if (r > 1)
            for (int c = 1; c <= w; ++c)
                markIf(c, marks.at(c, r - 1));
        if (r < h)
            for (int c = 1; c <= w; ++c)
                markIf(c, marks.at(c, r + 1));
        // One left-to-right sweep over columns 2..w-1. With w = 5 and only column 4 marked from
        // above, column 3 is marked when c = 3, but column 2 was already checked at c = 2 and
        // stays unmarked. Columns 1 and w are marked only from the rows above and below.
        for (int c = 2; c <= w - 1; ++c) {
            markIf(c, marks.at(c - 1, r));
            markIf(c, marks.at(c + 1, r));
        }
        return any;
    };
    // Walks upward from the start and stops at the first row that marks nothing, then does the
    // same downward.
    for (int r = start.row - 1; r >= 1; --r)
        if (!rowStep(r))
            break;
    for (int r = start.row + 1; r <= h; ++r)
        if (!rowStep(r))
            break;

    // Every marked square is inverted and reported, row by row and then column by column.
    for (int r = 1; r <= h; ++r) {
        for (int c = 1; c <= w; ++c) {
            if (!marks.at(c, r))
                continue;
            const int i = cellIndex(r, c);
            m_shape.setMask(i, inverted(m_shape.mask(i)));
            changed.push_back({r, c});
        }
    }
    return changed;
}

void ShapeBoard::shift(ShiftDirection direction)
{
    keepForUndo();
    const int w = width();
    const int h = height();
    const auto get = [this](int column, int row) { return m_shape.mask(cellIndex(row, column)); };
    const auto set = [this](int column, int row, std::uint8_t v) { m_shape.setMask(cellIndex(row, column), v); };
    switch (direction) {
    // Left and Up copy from the near end onward, and Right and Down walk backward, so each source
    // is read before it is overwritten. Squares beyond the width or height are not moved.
    case ShiftDirection::Left:
        for (int c = 2; c <= w; ++c)
            for (int r = 1; r <= h; ++r)
                set(c - 1, r, get(c, r));
        for (int r = 1; r <= h; ++r)
            set(w, r, 0);
        break;
    case ShiftDirection::Up:
        for (int r = 2; r <= h; ++r)
            for (int c = 1; c <= w; ++c)
                set(c, r - 1, get(c, r));
        for (int c = 1; c <= w; ++c)
            set(c, h, 0);
        break;
    case ShiftDirection::Right:
        for (int c = w; c >= 2; --c)
            for (int r = 1; r <= h; ++r)
                set(c, r, get(c - 1, r));
        for (int r = 1; r <= h; ++r)
            set(1, r, 0);
        break;
    case ShiftDirection::Down:
        for (int r = h; r >= 2; --r)
            for (int c = 1; c <= w; ++c)
                set(c, r, get(c, r - 1));
        for (int c = 1; c <= w; ++c)
            set(c, 1, 0);
        break;
    }
}

void ShapeBoard::reverse()
{
    m_canUndo = false;
    // All 2500 cells flip, including squares beyond the current width and height.
    for (int i = 1; i <= kGrid * kGrid; ++i)
        m_shape.setMask(i, inverted(m_shape.mask(i)));
}

bool ShapeBoard::undo()
{
    if (!m_canUndo)
        return false;
    // Restores the whole record, name and size included; a second undo returns false.
    m_shape = m_undo;
    m_canUndo = false;
    return true;
}

void ShapeBoard::keepForUndo()
{
    m_undo = m_shape;
    m_canUndo = true;
}

BoardGeometry::BoardGeometry(int pictureWidth, int pictureHeight, int width, int height)
{
    // Each cell gets its share of the picture less one pixel, never below 1: a 400 x 300 picture
    // for a 15 x 15 board gives min(25, 19) = 19.
    const int cw = pictureWidth / std::max(width, 1) - 1;
    const int ch = pictureHeight / std::max(height, 1) - 1;
    m_cell = std::max(std::min(cw, ch), 1);
}

BoardCell BoardGeometry::cellAt(int x, int y) const
{
    // Whole-number division toward minus infinity, so points left of or
    // above the picture never land on the first square.
    const auto cellOf = [this](int v) { return v >= 0 ? v / m_cell + 1 : 0; };
    // Row comes from y and column from x: with 19-pixel cells, x = 40 gives column 3.
    return {cellOf(y), cellOf(x)};
}

} // namespace gw
