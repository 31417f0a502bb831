#pragma once

#include "core/shapes/ShapeBoard.h"

#include <QWidget>

#include <functional>

namespace gw {

// The picture of the selected shape in the shape chooser: square cells as
// large as fit, black lines, black squares. Shows nothing until a shape is
// set.
class ShapePreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PictureWidth = 245;
    static constexpr int PictureHeight = 309;

    explicit ShapePreview(QWidget *parent = nullptr);

    void setShape(const ShapeRecord &shape);
    void clear();
    bool hasShape() const { return m_hasShape; }
    // The side of one cell as drawn.
    int cellSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShapeRecord m_shape;
    bool m_hasShape = false;
};

// The shape editor's board: a left click toggles a square and dragging on
// with the button held draws or erases as that first square became; a right
// click (pressed and released on one square) fills from it. Only the squares
// that change are repainted.
class ShapeBoardView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PictureSize = 401;

    ShapeBoardView(ShapeBoard &board, QWidget *parent = nullptr);

    // Which squares take clicks (the size typed in the editor's boxes, which
    // may differ from the board's until applied).
    void setAcceptsCell(std::function<bool(BoardCell)> accepts) { m_accepts = std::move(accepts); }
    // Call after the board's size or whole pattern changed.
    void boardChanged();
    BoardGeometry geometryNow() const;
    // The rectangle of one square's cell, for repainting it.
    QRect cellRect(BoardCell cell) const;

Q_SIGNALS:
    // Squares were toggled or drawn (no undo any more).
    void drawn();
    // A fill was made (undo possible).
    void filled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool accepts(BoardCell cell) const;
    void drawTo(BoardCell cell);
    void repaintCell(BoardCell cell) { update(cellRect(cell)); }

    ShapeBoard &m_board;
    std::function<bool(BoardCell)> m_accepts;
    BoardGeometry m_geometry;
    bool m_drawing = false;
    bool m_drawValue = false;
    BoardCell m_lastDrawn;
    BoardCell m_fillPressed;
};

} // namespace gw
