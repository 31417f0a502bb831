/*
 * Draws small schematic pictures of a page layout. drawLayout scales the page to fit the target
 * image, then draws each object as a box in its kind's colour. It adds dotted column dividers and,
 * when given a record, the used grid with its occupied cells. drawSheet sizes a white sheet of the
 * page's proportions inside a margin, draws it with drawLayout, and places it on a face-coloured
 * picture. The public overloads only pick the layout and whether the record is passed;
 * Colors::fromSettings converts stored appearance values through PagePainter::toColor.
 */
#include "core/render/LayoutMiniature.h"

#include "core/config/Settings.h"
#include "core/render/PagePainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace gw {

LayoutMiniature::Colors LayoutMiniature::Colors::fromSettings(const Settings &s)
{
    const auto c = [](int value) { return PagePainter::toColor(std::uint32_t(value)); };
    Colors colors;
    colors.title = c(s.appearance.titleColor);
    colors.puzzle = c(s.appearance.puzzleColor);
    colors.down = c(s.appearance.downColor);
    colors.across = c(s.appearance.acrossColor);
    colors.words = c(s.appearance.wordsColor);
    colors.bonus = c(s.appearance.bonusColor);
    colors.shapes = c(s.appearance.shapesColor);
    return colors;
}

namespace {

void drawLayout(
    QImage &target, const PageLayout &layout, const PuzzleRecord *record, const LayoutMiniature::Colors &colors)
{
    QPainter p(&target);
    p.fillRect(target.rect(), colors.face);
    // A page side below one pixel gives a scale of 0, so objects collapse to the origin instead of
    // dividing by zero. Taking the smaller ratio keeps the page's proportions; e.g. an 850 x 1100
    // page in a 170 x 170 image gives min(0.2, 0.1545) = 0.1545.
    const double sx = layout.pageWidthPx() >= 1 ? double(target.width()) / layout.pageWidthPx() : 0;
    const double sy = layout.pageHeightPx() >= 1 ? double(target.height()) / layout.pageHeightPx() : 0;
    const double scale = std::min(sx, sy);
    // A hostile layout may hold any 32-bit bounds: positions are worked out
    // in doubles and kept to a range a painter takes, a little beyond the
    // image on every side.
    const double limit = 4.0 * std::max(target.width(), target.height()) + 16;
    // Scales, clamps to plus or minus limit, then rounds to the nearest pixel; for a 200 x 150
    // image the limit is 4 * 200 + 16 = 816.
    const auto px = [scale, limit](double v) { return int(std::lround(std::clamp(v * scale, -limit, limit))); };
    const QPen solid(Qt::black, 1, Qt::SolidLine);
    const QPen dotted(Qt::black, 1, Qt::DotLine);
    // Object slots are numbered from 1 through validObjectCount.
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        const LayoutObject o = layout.object(slot);
        const LayoutRect b = o.bounds();
        const QRect r(QPoint(px(b.left), px(b.top)), QPoint(px(b.right), px(b.bottom)));
        QColor fill;
        switch (o.kind()) {
        case ObjKind::Title:
            fill = colors.title;
            break;
        case ObjKind::Puzzle:
            fill = colors.puzzle;
            break;
        case ObjKind::DownHeader:
        case ObjKind::DownClues:
            fill = colors.down;
            break;
        case ObjKind::AcrossHeader:
        case ObjKind::AcrossClues:
        case ObjKind::CombinedClues:
            fill = colors.across;
            break;
        case ObjKind::WordList:
            fill = colors.words;
            break;
        case ObjKind::BonusQuestion:
            fill = colors.bonus;
            break;
        case ObjKind::Text:
        case ObjKind::Image:
        case ObjKind::Rectangle:
            fill = colors.shapes;
            break;
        default:
            continue; // circles are not drawn, unknown kinds neither
        }
        const bool image = o.kind() == ObjKind::Image;
        p.setBrush(fill);
        // A transparent picture fills its own box without an outline, and the dotted frame is
        // drawn around the whole scaled page instead.
        if (image && o.transparent()) {
            // A tiled picture covers the page: framed around the page.
            p.setPen(Qt::NoPen);
            p.drawRect(r);
            p.setBrush(Qt::NoBrush);
            p.setPen(dotted);
            p.drawRect(QRect(QPoint(0, 0), QPoint(px(layout.pageWidthPx()), px(layout.pageHeightPx()))));
        } else {
            p.setPen(image ? dotted : solid);
            p.drawRect(r);
        }
        const bool columns = o.kind() == ObjKind::DownClues || o.kind() == ObjKind::AcrossClues
            || o.kind() == ObjKind::WordList || o.kind() == ObjKind::CombinedClues;
        const int n = std::clamp<int>(o.numColumns(), 1, 9);
        if (columns && n >= 2) {
            p.setPen(dotted);
            for (int k = 1; k < n; ++k) {
                const int x = r.left() + int(std::lround(double(r.width()) * k / n));
                p.drawLine(x, r.top(), x, r.bottom());
            }
        }
        if (record && o.kind() == ObjKind::Puzzle) {
            const int w = record->usedGridWidth();
            const int h = record->usedGridHeight();
            if (w < 1 || h < 1)
                continue;
            // The cell side comes from the unscaled bounds: the smaller of width per column and
            // height per row, so cells stay square. It is worked out in doubles, so extreme stored
            // bounds cannot overflow an int. After scaling, a cell below one pixel means no grid
            // is drawn.
            const double cellLayout
                = std::min((double(b.right) - double(b.left)) / w, (double(b.bottom) - double(b.top)) / h);
            const int cell = int(std::lround(std::clamp(cellLayout * scale, 0.0, limit)));
            if (cell < 1)
                continue;
            // The grid is centred in the box by halving the leftover space with integer division.
            const int left = r.left() + (r.width() - cell * w) / 2;
            const int top = r.top() + (r.height() - cell * h) / 2;
            p.setPen(solid);
            for (int row = 0; row <= h; ++row)
                p.drawLine(left, top + row * cell, left + w * cell, top + row * cell);
            for (int col = 0; col <= w; ++col)
                p.drawLine(left + col * cell, top, left + col * cell, top + h * cell);
            for (int row = 1; row <= h; ++row) {
                for (int col = 1; col <= w; ++col) {
                    // Any non-zero cell is filled black, inset one pixel to keep the grid lines
                    // visible.
                    if (record->cellAt(row, col) != 0)
                        p.fillRect(
                            left + (col - 1) * cell + 1, top + (row - 1) * cell + 1, cell - 1, cell - 1, Qt::black);
                }
            }
        }
    }
}

QImage drawSheet(QSize size, int margin, const PageLayout &layout, const PuzzleRecord *record,
    LayoutMiniature::Colors colors, LayoutMiniature::Placement placement)
{
    // expandedTo keeps the picture at least 1 x 1 even for an empty size. When the margins leave
    // no room, or the page has no size, the picture stays the face colour.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(colors.face);
    const int pageW = layout.pageWidthPx();
    const int pageH = layout.pageHeightPx();
    const QSize room = picture.size() - QSize(2 * margin, 2 * margin);
    if (pageW < 1 || pageH < 1 || room.width() < 1 || room.height() < 1)
        return picture;
    const double scale = std::min(double(room.width()) / pageW, double(room.height()) / pageH);
    // The rounded sheet size is clamped to 1..room, so it never spills into the margin. For
    // example, a room of 180 x 230 and a page of 850 x 1100 give a scale of min(0.2118, 0.2091) =
    // 0.2091, which yields a 178 x 230 sheet.
    const QSize sheetSize(std::clamp(int(std::lround(pageW * scale)), 1, room.width()),
        std::clamp(int(std::lround(pageH * scale)), 1, room.height()));
    QImage sheet(sheetSize, QImage::Format_RGB32);
    // colors is a copy here, so the white face changes only the sheet's background and not the
    // caller's colours.
    colors.face = Qt::white;
    drawLayout(sheet, layout, record, colors);
    // Top placement sits the sheet at the margin; otherwise the leftover height is split.
    // Horizontally the sheet is always centred.
    const int top = placement == LayoutMiniature::Placement::Top ? margin : (picture.height() - sheetSize.height()) / 2;
    const QPoint at((picture.width() - sheetSize.width()) / 2, top);
    QPainter p(&picture);
    p.drawImage(at, sheet);
    p.setPen(QColor(160, 160, 160));
    // The grey outline lies one pixel outside the sheet on every side, within the margin, so it
    // shows only when the margin is at least 1.
    p.drawRect(QRect(at - QPoint(1, 1), sheetSize + QSize(1, 1)));
    return picture;
}

} // namespace

void LayoutMiniature::draw(QImage &target, const PageLayout &layout, const Colors &colors)
{
    drawLayout(target, layout, nullptr, colors);
}

void LayoutMiniature::draw(QImage &target, const PuzzleRecord &record, bool withGrid, const Colors &colors)
{
    // The grid is drawn only when withGrid is set; otherwise this matches the bare-layout
    // overload.
    drawLayout(target, record.pageLayout(), withGrid ? &record : nullptr, colors);
}

QImage LayoutMiniature::sheet(
    QSize size, int margin, const PageLayout &layout, const Colors &colors, Placement placement)
{
    return drawSheet(size, margin, layout, nullptr, colors, placement);
}

QImage LayoutMiniature::sheet(
    QSize size, int margin, const PuzzleRecord &record, const Colors &colors, Placement placement)
{
    return drawSheet(size, margin, record.pageLayout(), &record, colors, placement);
}

} // namespace gw
