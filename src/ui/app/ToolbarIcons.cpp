/*
 * Draws every icon in code on a 32-unit square. painted() runs one drawing at five pixel sizes and
 * gathers the pixmaps into one QIcon, so Qt can pick the nearest size. grid() is the shared 3 x 3
 * crossword motif that most icons build on.
 */
#include "ui/app/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace gw {

namespace {

const QColor kInk(40, 52, 70);
const QColor kAccent(30, 120, 200);

QIcon painted(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    // The scale is size/32, so at 16 pixels it is 0.5 and a 26-unit grid comes out 13 pixels wide.
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        draw(p);
        // The painter is ended before the pixmap is added, so the pixmap is no longer being
        // painted on when the icon takes it.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A little crossword: a 3 x 3 grid with two dark squares.
void grid(QPainter &p, QRectF r)
{
    // Square cells follow from the rectangle's width, so callers pass square rectangles. The dark
    // squares are the top-right one and the bottom-left one.
    const double cell = r.width() / 3;
    p.setPen(QPen(kInk, 1.2));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF c(r.left() + col * cell, r.top() + row * cell, cell, cell);
            const bool dark = (row == 0 && col == 2) || (row == 2 && col == 0);
            p.fillRect(c, dark ? kInk : Qt::white);
            p.drawRect(c);
        }
    }
}

} // namespace

QIcon ToolbarIcons::programIcon()
{
    return painted([](QPainter &p) {
        grid(p, QRectF(3, 3, 26, 26));
        p.setPen(kAccent);
        QFont f;
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        // 8.6 units is about one third of the 26-unit grid, so the letter is centred in the
        // top-left cell, which is white.
        p.drawText(QRectF(3, 3, 8.6, 8.6), Qt::AlignCenter, QStringLiteral("G"));
    });
}

QIcon ToolbarIcons::newPuzzle()
{
    return painted([](QPainter &p) {
        grid(p, QRectF(2, 6, 22, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 160, 70));
        // A green disc with a white plus sign overlaps the grid's top-right corner.
        p.drawEllipse(QRectF(18, 2, 12, 12));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(24, 4.5), QPointF(24, 11.5));
        p.drawLine(QPointF(20.5, 8), QPointF(27.5, 8));
    });
}

QIcon ToolbarIcons::openCollection()
{
    return painted([](QPainter &p) {
        p.setPen(QPen(QColor(150, 110, 30), 1.2));
        p.setBrush(QColor(240, 200, 90));
        // The folder body is drawn first, then its tab, then a small grid on top as the folder's
        // contents.
        p.drawRect(QRectF(3, 9, 26, 19));
        p.drawRect(QRectF(3, 6, 10, 4));
        grid(p, QRectF(11, 12, 13, 13));
    });
}

QIcon ToolbarIcons::playPuzzle()
{
    return painted([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(QRectF(3, 3, 26, 26));
        QPainterPath triangle;
        // The play triangle points right, from x 13 to x 23, centred on the disc's middle at y 16.
        triangle.moveTo(13, 9);
        triangle.lineTo(23, 16);
        triangle.lineTo(13, 23);
        triangle.closeSubpath();
        p.fillPath(triangle, Qt::white);
    });
}

QIcon ToolbarIcons::printPuzzle()
{
    return painted([](QPainter &p) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(120, 130, 145));
        p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
        p.setBrush(Qt::white);
        // The sheet coming out of the bottom of the printer, with two lines of print on it.
        p.drawRect(QRectF(9, 19, 14, 10));
        p.drawLine(QPointF(12, 23), QPointF(20, 23));
        p.drawLine(QPointF(12, 26), QPointF(18, 26));
    });
}

QIcon ToolbarIcons::deletePuzzle()
{
    return painted([](QPainter &p) {
        grid(p, QRectF(2, 2, 20, 20));
        // A thick red cross with round caps, drawn over the grid's bottom-right corner.
        p.setPen(QPen(QColor(200, 40, 40), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 17), QPointF(28, 28));
        p.drawLine(QPointF(28, 17), QPointF(17, 28));
    });
}

} // namespace gw
