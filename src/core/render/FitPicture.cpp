/*
 * Paints a fit's grid into a picture area. cellSize splits the area among the used columns and
 * rows. letterPointSize picks the largest Arial size whose line height fits that cell. paint then
 * fills the face colour, lays a white grid with its lines, and fills or letters each cell in turn.
 * The painter's state is saved on entry and restored on each return path.
 */
#include "core/render/FitPicture.h"

#include "core/text/Cp1252.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace gw {

namespace {

QFont letterFont(int points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    return font;
}

} // namespace

int FitPicture::cellSize(int columns, int rows, QSize size, bool enlarged)
{
    // Each side gets an equal share less one pixel, so the closing line at count * s stays inside
    // the side; e.g. 200 pixels over 9 columns gives 200 / 9 - 1 = 21, and 9 * 21 = 189 fits.
    const auto share = [enlarged](int side, int count) {
        if (enlarged && count < 2)
            return side;
        return side / std::max(count, 1) - 1;
    };
    // A zero side gives a share of -1, which is clamped to 0; paint then draws only the face
    // colour.
    return std::max(0, std::min(share(size.width(), columns), share(size.height(), rows)));
}

int FitPicture::letterPointSize(int cell)
{
    // Returns the first size, counting down, whose font height is strictly below the cell side.
    for (int points = 20; points >= 5; --points) {
        if (QFontMetrics(letterFont(points)).height() < cell)
            return points;
    }
    return 4;
}

void FitPicture::paint(QPainter &painter, const PuzzleRecord *fit, QSize size, bool enlarged, const QColor &face,
    const CellMarks *marked, const QColor &markColor)
{
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), face);
    if (!fit) {
        painter.restore();
        return;
    }
    const int columns = fit->usedGridWidth();
    const int rows = fit->usedGridHeight();
    const int s = cellSize(columns, rows, size, enlarged);
    if (columns <= 0 || rows <= 0 || s <= 0) {
        painter.restore();
        return;
    }
    painter.fillRect(QRect(0, 0, columns * s, rows * s), Qt::white);
    painter.setPen(Qt::black);
    for (int r = 0; r <= rows; ++r)
        painter.drawLine(0, r * s, columns * s, r * s);
    for (int c = 0; c <= columns; ++c)
        painter.drawLine(c * s, 0, c * s, rows * s);

    painter.setFont(letterFont(letterPointSize(s)));
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            // The inside starts one pixel past the grid lines and is s - 1 wide, so fills never
            // cover a line.
            const QRect inside((c - 1) * s + 1, (r - 1) * s + 1, s - 1, s - 1);
            const std::uint8_t value = fit->cellAt(r, c);
            if (value == 0)
                painter.fillRect(inside, face);
            else if (value == ' ')
                painter.fillRect(inside,
                    marked && marked->test(std::size_t((r - 1) * PuzzleRecord::GridSize + c)) ? markColor
                                                                                              : QColor(Qt::black));
            else
                painter.drawText(inside, Qt::AlignCenter, QString(Cp1252::decodeByte(value)));
        }
    }
    painter.restore();
}

} // namespace gw
