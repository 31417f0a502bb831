/*
 * Paints square boards for two widgets through one shared routine: a preview that scales a stored
 * shape's used area to fit, and the editor's board. The board also turns mouse input into toggle,
 * paint and fill calls on a ShapeBoard it holds by reference. It maps pixels to 1-based cells with
 * a BoardGeometry, which boardChanged must rebuild after a size change. Its mouse handlers repaint
 * only the touched cells and emit drawn or filled for the editor.
 */
#include "ui/shapes/ShapeViews.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace gw {

namespace {

// Paints the squares of a width x height board with square cells of `cell`
// pixels: button face around, white inside, lines `cell` apart, black
// squares inset by one pixel at the top and left. Only the cells meeting
// `area` are walked.
void paintBoard(QPainter &p, const QRect &area, const ShapeRecord &shape, int width, int height, int cell,
    const QColor &face, const QColor &lines)
{
    p.fillRect(area, face);
    if (width <= 0 || height <= 0 || cell <= 0)
        return;
    const int right = width * cell;
    const int bottom = height * cell;
    p.fillRect(QRect(0, 0, right, bottom), Qt::white);
    // Exposed pixels become 1-based cell ranges clamped to the board; with cell 8 and an area from
    // x 20 to 35, c0 is 20/8+1 = 3 and c1 is 35/8+1 = 5.
    const int c0 = std::clamp(area.left() / cell, 0, width - 1) + 1;
    const int c1 = std::clamp(area.right() / cell, 0, width - 1) + 1;
    const int r0 = std::clamp(area.top() / cell, 0, height - 1) + 1;
    const int r1 = std::clamp(area.bottom() / cell, 0, height - 1) + 1;
    p.setPen(QPen(lines, 0));
    // Lines go from the edge before the first exposed cell to the edge after the last, so with c0
    // 3 and c1 5 the verticals fall at x 16, 24, 32 and 40; pen width 0 gives one-pixel lines.
    for (int r = r0 - 1; r <= std::min(r1, height); ++r)
        p.drawLine(0, r * cell, right, r * cell);
    for (int c = c0 - 1; c <= std::min(c1, width); ++c)
        p.drawLine(c * cell, 0, c * cell, bottom);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (shape.isSquare(r, c))
                p.fillRect(QRect((c - 1) * cell + 1, (r - 1) * cell + 1, cell - 1, cell - 1), Qt::black);
}

} // namespace

ShapePreview::ShapePreview(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(PictureWidth, PictureHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShapePreview::setShape(const ShapeRecord &shape)
{
    m_shape = shape;
    m_hasShape = true;
    update();
}

void ShapePreview::clear()
{
    m_hasShape = false;
    update();
}

int ShapePreview::cellSize() const
{
    const int w = m_shape.usedWidth();
    const int h = m_shape.usedHeight();
    if (w <= 0 || h <= 0)
        return 0;
    // The largest whole-pixel square that fits both ways; a used area of 7 by 10 gives min(245/7,
    // 309/10) = min(35, 30) = 30, and an empty shape gives 0, so paintBoard draws only the face.
    return std::min(PictureWidth / w, PictureHeight / h);
}

void ShapePreview::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QColor face = palette().color(QPalette::Button);
    if (!m_hasShape) {
        p.fillRect(event->rect(), face);
        return;
    }
    paintBoard(p, event->rect(), m_shape, m_shape.usedWidth(), m_shape.usedHeight(), cellSize(), face, Qt::black);
}

ShapeBoardView::ShapeBoardView(ShapeBoard &board, QWidget *parent)
    : QWidget(parent)
    , m_board(board)
    , m_geometry(PictureSize, PictureSize, board.width(), board.height())
{
    setFixedSize(PictureSize, PictureSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

BoardGeometry ShapeBoardView::geometryNow() const { return m_geometry; }

void ShapeBoardView::boardChanged()
{
    // The cell size depends on the board's width and height, so the geometry is rebuilt before
    // everything is repainted.
    m_geometry = BoardGeometry(PictureSize, PictureSize, m_board.width(), m_board.height());
    update();
}

QRect ShapeBoardView::cellRect(BoardCell cell) const
{
    // One pixel wider and taller than the cell, so the repaint also covers the grid lines on its
    // right and bottom.
    return {
        m_geometry.left(cell.column), m_geometry.top(cell.row), m_geometry.cellSize() + 1, m_geometry.cellSize() + 1};
}

bool ShapeBoardView::accepts(BoardCell cell) const
{
    // Squares outside 1..GridSize are refused first; within that range the editor's callback
    // decides when one is set, otherwise the board's current size does.
    if (cell.row < 1 || cell.column < 1 || cell.row > ShapeRecord::GridSize || cell.column > ShapeRecord::GridSize)
        return false;
    return m_accepts ? m_accepts(cell) : cell.row <= m_board.height() && cell.column <= m_board.width();
}

void ShapeBoardView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintBoard(p, event->rect(), m_board.shape(), m_board.width(), m_board.height(), m_geometry.cellSize(),
        palette().color(QPalette::Button), Qt::gray);
}

void ShapeBoardView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const BoardCell cell = m_geometry.cellAt(pos.x(), pos.y());
    if (event->button() == Qt::LeftButton) {
        if (!accepts(cell))
            return;
        m_drawing = true;
        // toggle returns the square's new state, and the rest of the stroke paints that same
        // state.
        m_drawValue = m_board.toggle(cell);
        m_lastDrawn = cell;
        repaintCell(cell);
        Q_EMIT drawn();
    } else if (event->button() == Qt::RightButton) {
        m_fillPressed = cell;
    }
}

void ShapeBoardView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drawing || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    drawTo(m_geometry.cellAt(pos.x(), pos.y()));
}

// Draws every square on the way from the last drawn square, so a fast
// stroke leaves no gaps.
void ShapeBoardView::drawTo(BoardCell cell)
{
    if (cell == m_lastDrawn)
        return;
    const int dr = cell.row - m_lastDrawn.row;
    const int dc = cell.column - m_lastDrawn.column;
    const int steps = std::max(std::abs(dr), std::abs(dc));
    bool changed = false;
    for (int i = 1; i <= steps; ++i) {
        // Steps along the longer axis and rounds the other half away from zero; from (1,1) to
        // (3,6) steps is 5, giving (1,2), (2,3), (2,4), (3,5), (3,6).
        const BoardCell at{m_lastDrawn.row + (dr * i + (dr >= 0 ? steps / 2 : -steps / 2)) / steps,
            m_lastDrawn.column + (dc * i + (dc >= 0 ? steps / 2 : -steps / 2)) / steps};
        if (accepts(at) && m_board.paint(at, m_drawValue)) {
            repaintCell(at);
            changed = true;
        }
    }
    // Advances even when the target square is refused, so the next move interpolates from where
    // the pointer last was.
    m_lastDrawn = cell;
    if (changed)
        Q_EMIT drawn();
}

void ShapeBoardView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const BoardCell cell = m_geometry.cellAt(pos.x(), pos.y());
    if (event->button() == Qt::LeftButton) {
        m_drawing = false;
        return;
    }
    if (event->button() != Qt::RightButton || !(cell == m_fillPressed) || !accepts(cell))
        return;
    const auto changed = m_board.fill(cell);
    // Beyond 64 changed squares, one full repaint replaces many small update rectangles.
    if (changed.size() > 64) {
        update();
    } else {
        for (const BoardCell &c : changed)
            repaintCell(c);
    }
    // Emitted after every completed fill, even one that changed no squares.
    Q_EMIT filled();
}

} // namespace gw
