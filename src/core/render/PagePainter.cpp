/*
 * Draws a page whose layout is already done: paint walks the page's placed objects and hands each,
 * by kind, to the grid, picture, shape or text routine. Those routines only read the positions,
 * line texts and font sizes stored in each PlacedObject and the PageResult. Each step sets its own
 * font, pen or brush on the canvas before drawing, so state left by one object is overwritten by
 * the next object's applyFont or setPen. Border rings and thick grid lines are spaced by the
 * canvas's lineScale, so a width given in rings looks the same at any device resolution.
 */
#include "core/render/PagePainter.h"

#include "core/render/PageLayouter.h"

#include <algorithm>
#include <cmath>

namespace gw {

// Decodes the layout's colour word. The value 0x1FFFFFFF gives transparent, and any value whose
// top byte is all ones gives black. Otherwise the low byte is red, the next byte green and the
// third blue, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
QColor PagePainter::toColor(std::uint32_t c)
{
    if (c == 0x1FFFFFFFu)
        return Qt::transparent;
    if ((c & 0xFF000000u) == 0xFF000000u)
        return Qt::black; // the system's text colours
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

PagePainter::PagePainter(const PuzzleRecord &record)
    : m_record(record)
{
}

void PagePainter::paint(const PageResult &page, PageCanvas &canvas) const
{
    // Objects are drawn in list order, so later objects paint over earlier ones; every kind not
    // named below goes through the text routine.
    for (const PlacedObject &p : page.objects) {
        switch (p.object.kind()) {
        case ObjKind::Puzzle:
            drawGrid(canvas, p);
            break;
        case ObjKind::Image:
            drawPicture(canvas, page, p);
            break;
        case ObjKind::Rectangle:
        case ObjKind::Circle:
            drawShape(canvas, p);
            break;
        default:
            drawTextBlock(canvas, p);
            break;
        }
    }
}

// Every attribute comes from the object's layout font except the size, which the caller passes
// because the layout step may have shrunk it.
void PagePainter::applyFont(PageCanvas &c, const LayoutObject &o, double size) const
{
    const LayoutFont f = o.font();
    c.setFontName(f.name);
    c.setFontSize(size);
    c.setFontColor(toColor(f.color));
    c.setBold(f.bold);
    c.setItalic(f.italic);
    c.setUnderline(f.underline);
    c.setStrikeOut(f.strikeOut);
    c.setTransparent(o.transparent());
}

void PagePainter::drawBorder(PageCanvas &c, const LayoutObject &o, const PageRect &r) const
{
    if (!o.useBorder())
        return;
    c.setPen(toColor(o.borderColor()), 1);
    // The width is a count of rings, clamped to 0..50; a width of 0 draws no frame.
    const int width = std::clamp<int>(o.borderWidth(), 0, 50);
    // Rings one screen pixel apart, growing outwards.
    const double step = c.lineScale();
    // Ring k lies k steps outside the rounded rectangle: with width 3 and a lineScale of 4 the
    // frames are 0, 4 and 8 units out.
    for (int k = 0; k < width; ++k) {
        const double d = k * step;
        c.frameRect(std::round(r.left) - d, std::round(r.top) - d, std::round(r.right) + d, std::round(r.bottom) + d);
    }
}

void PagePainter::drawTextBlock(PageCanvas &c, const PlacedObject &p) const
{
    const LayoutObject &o = p.object;
    applyFont(c, o, p.fontSize);
    for (const PlacedText &line : p.lines) {
        // A boxed line, such as a list header, gets its frame in the font colour first, so its
        // text lies on top.
        if (line.boxed) {
            c.setPen(toColor(o.font().color), 1);
            c.frameRect(line.boxLeft, line.boxTop, line.boxRight, line.boxBottom);
        }
        c.printAt(line.text, line.x, line.baseline);
    }
    // The border comes last, so it lies over any text that reaches the edge.
    drawBorder(c, o, p.rect);
}

void PagePainter::drawGrid(PageCanvas &c, const PlacedObject &p) const
{
    const LayoutObject &o = p.object;
    const GridPlacement &g = p.grid;
    const int cols = g.columns;
    const int rows = g.rows;
    const double cw = g.cellWidth;
    const double ch = g.cellHeight;
    const auto x0 = [&](int col) { return g.left + (col - 1) * cw; };
    const auto y0 = [&](int row) { return g.top + (row - 1) * ch; };
    // Squares outside rows × cols read as 0, so the neighbour tests at the grid's edge see an
    // empty square and never index past the record's grid.
    const auto cell = [&](int row, int col) -> std::uint8_t {
        return (row >= 1 && row <= rows && col >= 1 && col <= cols) ? m_record.cellAt(row, col) : 0;
    };
    // A letter square is any byte other than 0 and 0x20; the squares holding 0x20 are the ones
    // filled with the box colour below.
    const auto isLetter = [](std::uint8_t b) { return b != 0 && b != 0x20; };

    // Boxes go down first, so block fills, square lines, numbers and letters all lie over them.
    if (g.useBoxes) {
        const QColor box = toColor(g.boxColor);
        c.setBrush(box);
        c.setPen(box, 1);
        for (int row = 1; row <= rows; ++row) {
            for (int col = 1; col <= cols; ++col) {
                if (cell(row, col) != 0x20)
                    continue;
                c.fillRect(x0(col), y0(row), x0(col) + cw, y0(row) + ch);
                // The fill leaves the right and bottom edge pixels: close
                // them where no neighbouring square does.
                if (col == cols || cell(row, col + 1) == 0) {
                    c.moveTo(x0(col) + cw, y0(row));
                    c.lineTo(x0(col) + cw, y0(row) + ch);
                }
                if (row == rows || cell(row + 1, col) == 0) {
                    c.moveTo(x0(col), y0(row) + ch);
                    c.lineTo(x0(col) + cw, y0(row) + ch);
                }
            }
        }
    }
    c.setBrush(toColor(o.blockColor()));
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            if (isLetter(cell(row, col)))
                c.fillRect(x0(col), y0(row), x0(col) + cw, y0(row) + ch);
        }
    }
    c.setPen(toColor(o.lineColor()), 1);
    const int lineWidth = std::clamp<int>(o.lineWidth(), 0, 50);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            if (!isLetter(cell(row, col)))
                continue;
            // A width below 2 gives one frame on the square's edge; wider lines are frames stepped
            // inwards by lineScale, so they never spill into the neighbouring square.
            if (lineWidth < 2) {
                c.frameRect(x0(col), y0(row), x0(col) + cw, y0(row) + ch);
            } else {
                for (int k = 0; k < lineWidth; ++k) {
                    const double d = k * c.lineScale();
                    c.frameRect(x0(col) + d, y0(row) + d, x0(col) + cw - d, y0(row) + ch - d);
                }
            }
        }
    }

    const LayoutFont nf = o.numFont();
    c.setFontName(nf.name);
    // The number font's size is clamped to 1..MaxFontPoints, and the text is drawn transparent so
    // numbers do not blank the square's lines.
    c.setFontSize(std::clamp<int>(nf.size, 1, PageLayouter::MaxFontPoints));
    c.setFontColor(toColor(nf.color));
    c.setBold(nf.bold);
    c.setItalic(nf.italic);
    c.setUnderline(nf.underline);
    c.setStrikeOut(nf.strikeOut);
    c.setTransparent(true);
    for (const PlacedText &number : g.numbers)
        c.printAt(number.text, number.x, number.baseline);

    // Letters use the object's text font at the size the layout step chose.
    applyFont(c, o, p.fontSize);
    c.setTransparent(true);
    for (const PlacedText &letter : p.lines)
        c.printAt(letter.text, letter.x, letter.baseline);
}

void PagePainter::drawPicture(PageCanvas &c, const PageResult &page, const PlacedObject &p) const
{
    const LayoutObject &o = p.object;
    const PageRect &r = p.rect;
    // The slot is clamped to 0..20 before it indexes the page's images.
    const LayoutImage &image = page.images[std::size_t(std::clamp(p.slot, 0, 20))];
    // An opaque picture is stretched once over its rectangle; a transparent one is tiled over the
    // whole page instead.
    if (!o.transparent()) {
        c.stretchPicture(image.image, image.isPng, r.left, r.top, r.right, r.bottom);
        drawBorder(c, o, r);
        return;
    }
    const double tw = r.width();
    const double th = r.height();
    if (tw <= 0 || th <= 0)
        return;
    // Counts the tiles that cover `total`: the rounded quotient, plus one more when there is a
    // fraction. For a page 2550 units wide and tiles 1000 wide, q = 2.55 rounds to 3 and gains 1,
    // giving 4.
    const auto count = [](double total, double tile) {
        const double q = total / tile;
        return int(std::lround(q)) + (q != std::floor(q) ? 1 : 0);
    };
    // Tiles of a few pixels are no picture any more: at most 200 each way.
    const int columns = std::min(count(c.devicePageWidth(), tw), 200);
    const int rows = std::min(count(c.devicePageHeight(), th), 200);
    // Tiles start at the page origin, not at the object's corner, and each tile has the object's
    // size.
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j)
            c.stretchPicture(image.image, image.isPng, j * tw, i * th, (j + 1) * tw, (i + 1) * th);
    }
}

void PagePainter::drawShape(PageCanvas &c, const PlacedObject &p) const
{
    const LayoutObject &o = p.object;
    const PageRect &r = p.rect;
    const bool circle = o.kind() == ObjKind::Circle;
    if (o.useFill()) {
        const QColor fill = toColor(o.fillColor());
        c.setPen(fill, 1);
        c.setBrush(fill);
        if (circle)
            c.ellipse(r.left, r.top, r.right, r.bottom);
        else
            c.fillRect(r.left, r.top, r.right, r.bottom);
    }
    // A rectangle uses the shared square border; a circle draws its rings as ellipses.
    if (!circle) {
        drawBorder(c, o, r);
        return;
    }
    if (!o.useBorder())
        return;
    c.setPen(toColor(o.borderColor()), 1);
    // The brush is switched off, so the rings outline the circle without covering its fill.
    c.setBrush(Qt::transparent, false);
    const int width = std::clamp<int>(o.borderWidth(), 0, 50);
    for (int k = 0; k < width; ++k) {
        const double d = k * c.lineScale();
        c.ellipse(std::round(r.left) - d, std::round(r.top) - d, std::round(r.right) + d, std::round(r.bottom) + d);
    }
}

} // namespace gw
