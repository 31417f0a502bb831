#pragma once

#include "core/shapes/ShapeRecord.h"

#include <QString>

#include <optional>
#include <vector>

namespace gw {

// A square of the board, row and column from 1.
struct BoardCell
{
    int row = 0;
    int column = 0;
    friend bool operator==(const BoardCell &, const BoardCell &) = default;
};

enum class ShiftDirection { Left, Up, Right, Down };

// The shape editor's board: the shape being drawn and its one-level undo.
// Toggling and painting squares and reversing the board cannot be undone and
// drop the undo shape; a fill or a shift keeps the shape as it was before
// for one undo.
class ShapeBoard
{
public:
    static constexpr int MinSize = 5;
    static constexpr int MaxSize = 49;

    // A new shape: "New Layout", 30 x 30, every one of the 2,500 squares set.
    static ShapeRecord newShape();

    // The size typed into a width or height box: a whole number 5..49, or
    // nothing when the text is not one.
    static std::optional<int> parseSize(const QString &typed);

    explicit ShapeBoard(const ShapeRecord &shape = newShape());

    const ShapeRecord &shape() const { return m_shape; }
    int width() const { return m_shape.usedWidth(); }
    int height() const { return m_shape.usedHeight(); }
    bool isSquare(int row, int column) const { return m_shape.isSquare(row, column); }
    void setName(const QString &name) { m_shape.setName(name); }

    // Sets the width or height (5..49); true when it changed. Squares beyond
    // a smaller size keep their state and show again when it grows.
    bool setWidth(int width);
    bool setHeight(int height);

    // Inverts one square; returns its new state.
    bool toggle(BoardCell cell);
    // Sets one square (drawing by dragging); true when it changed.
    bool paint(BoardCell cell, bool on);

    // Fills from `start`: the squares reached that have the start square's
    // state are inverted, row by row from the start row up and then down.
    // A row spreads to the right along itself in one pass but only one square
    // to the left, so areas reached only by turning back stay as they are.
    // Returns the squares changed.
    std::vector<BoardCell> fill(BoardCell start);

    // Moves the pattern one square; the row or column left behind empties.
    void shift(ShiftDirection direction);
    // Inverts every square of the 50 x 50 board, outside the size too.
    void reverse();

    bool canUndo() const { return m_canUndo; }
    // Puts back the shape as it was before the last fill or shift.
    bool undo();

private:
    void keepForUndo();

    ShapeRecord m_shape;
    ShapeRecord m_undo;
    bool m_canUndo = false;
};

// Where the board's squares are on a picture: square cells whose side is the
// smaller of (picture width div width - 1) and (picture height div height - 1).
class BoardGeometry
{
public:
    BoardGeometry(int pictureWidth, int pictureHeight, int width, int height);

    int cellSize() const { return m_cell; }
    // The square under a point of the picture (it may lie beyond the board).
    BoardCell cellAt(int x, int y) const;
    // The left and top pixel of a square's cell.
    int left(int column) const { return (column - 1) * m_cell; }
    int top(int row) const { return (row - 1) * m_cell; }

private:
    int m_cell = 1;
};

} // namespace gw
