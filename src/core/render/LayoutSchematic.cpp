/*
 * Draws the full-size schematic of a page layout and its rulers. drawPage paints each object of a
 * valid kind at its stored bounds, in page order. Pictures come from the Pictures map keyed by
 * image path, or a labelled placeholder stands in. Circles and boxes use their kind or fill
 * colour, with borders as nested one-pixel frames or else a dotted outline, plus column dividers
 * and the kind's name trimmed to fit. rulerTicks computes tick positions and lengths that
 * drawRuler strokes onto a strip RulerThickness wide; pageImage and rulerImage wrap each in an
 * image of bounded size.
 */
#include "core/render/LayoutSchematic.h"

#include "core/render/PagePainter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

// Stored rectangles may hold any 32-bit values; drawing keeps them to a
// range a painter takes, well beyond any page.
constexpr std::int32_t kLimit = 100000;

// Each coordinate is clamped to plus or minus kLimit first. Right and bottom then become inclusive
// by subtracting one, so stored left 10 and right 110 give a QRect 100 pixels wide.
QRect toRect(const LayoutRect &b)
{
    const auto c = [](std::int32_t v) { return std::clamp(v, -kLimit, kLimit); };
    return QRect(QPoint(c(b.left), c(b.top)), QPoint(c(b.right) - 1, c(b.bottom) - 1));
}

} // namespace

// Text and any kind without a case, Image included, get a fixed light grey; drawPage handles Image
// objects separately.
QColor LayoutSchematic::kindColor(ObjKind kind, const LayoutMiniature::Colors &colors)
{
    switch (kind) {
    case ObjKind::Title:
        return colors.title;
    case ObjKind::Puzzle:
        return colors.puzzle;
    case ObjKind::DownHeader:
    case ObjKind::DownClues:
        return colors.down;
    case ObjKind::AcrossHeader:
    case ObjKind::AcrossClues:
    case ObjKind::CombinedClues:
        return colors.across;
    case ObjKind::WordList:
        return colors.words;
    case ObjKind::BonusQuestion:
        return colors.bonus;
    case ObjKind::Rectangle:
    case ObjKind::Circle:
        return colors.shapes;
    case ObjKind::Text:
    default:
        return QColor(0xC0, 0xC0, 0xC0);
    }
}

namespace {

bool hasColumns(ObjKind kind)
{
    return kind == ObjKind::DownClues || kind == ObjKind::AcrossClues || kind == ObjKind::WordList
        || kind == ObjKind::CombinedClues;
}

// `width` frames one pixel apart, each one further inside.
void drawFrames(QPainter &p, const QRect &r, int width, const QColor &color, bool ellipse)
{
    p.setPen(QPen(color, 1));
    p.setBrush(Qt::NoBrush);
    // The width is clamped to 1..9, and the loop stops once a ring would turn inside out; e.g. a
    // rectangle 3 pixels wide with border width 5 gets rings 3 and 1 wide, then stops.
    for (int i = 0; i < std::clamp(width, 1, 9); ++i) {
        const QRect ring = r.adjusted(i, i, -i, -i);
        if (ring.width() < 0 || ring.height() < 0)
            break;
        if (ellipse)
            p.drawEllipse(ring);
        else
            p.drawRect(ring);
    }
}

void drawPlaceholder(QPainter &p, const QRect &r)
{
    p.fillRect(r, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setFont(LayoutSchematic::labelFont());
    p.drawText(r, Qt::AlignCenter, QStringLiteral("Image"));
}

} // namespace

QFont LayoutSchematic::labelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

QString LayoutSchematic::fittedLabel(const QString &label, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    QString text = label;
    // Characters are dropped from the end until the text fits, with no ellipsis; the result is
    // empty when not even one character fits.
    while (!text.isEmpty() && metrics.horizontalAdvance(text) > width)
        text.chop(1);
    return text;
}

void LayoutSchematic::drawPage(
    QPainter &p, const PageLayout &layout, const LayoutMiniature::Colors &colors, const Pictures &pictures)
{
    // Negative page sizes are treated as zero, so nothing is filled.
    p.fillRect(QRect(0, 0, std::max<int>(layout.pageWidthPx(), 0), std::max<int>(layout.pageHeightPx(), 0)), Qt::white);
    const QPen dotted(Qt::black, 1, Qt::DotLine);
    const QFont font = labelFont();
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        const LayoutObject o = layout.object(slot);
        // Objects whose kind is not valid are skipped entirely: no box and no label.
        if (!o.hasValidKind())
            continue;
        const ObjKind kind = o.kind();
        const QRect r = toRect(o.bounds());
        const QColor color = kindColor(kind, colors);
        const int borderWidth = o.borderWidth();
        const QColor borderColor = PagePainter::toColor(o.borderColor());

        if (kind == ObjKind::Image) {
            const auto picture = pictures.find(o.imagePath());
            // The picture is stretched into the bounds only when it is found, not null and the
            // rectangle is not empty.
            if (picture != pictures.end() && !picture->isNull() && !r.isEmpty())
                p.drawImage(r, *picture);
            else
                drawPlaceholder(p, r);
            if (o.useBorder())
                drawFrames(p, r, borderWidth, borderColor, false);
            // A transparent picture also gets a dotted outline of the whole page. The continue
            // means Image objects never get a label.
            if (o.transparent()) {
                p.setPen(dotted);
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRect(0, 0, layout.pageWidthPx() - 1, layout.pageHeightPx() - 1));
            }
            continue;
        }

        if (kind == ObjKind::Circle) {
            // The pen matches the fill, so the ellipse's edge takes the same colour as its inside.
            const QColor inside = o.useFill() ? PagePainter::toColor(o.fillColor()) : color;
            p.setPen(QPen(inside, 1));
            p.setBrush(inside);
            p.drawEllipse(r);
            if (o.useBorder()) {
                drawFrames(p, r, borderWidth, borderColor, true);
            } else {
                p.setPen(dotted);
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(r);
            }
        } else {
            const bool filled = kind == ObjKind::Rectangle && o.useFill();
            // Widening by one pixel restores the full stored bounds that toRect made inclusive.
            // Only a Rectangle with useFill uses its own fill colour; every other kind uses its
            // kind colour.
            p.fillRect(r.adjusted(0, 0, 1, 1), filled ? PagePainter::toColor(o.fillColor()) : color);
            if (kind == ObjKind::Puzzle) {
                // Puzzle objects always get a thin black frame, whatever their border settings.
                drawFrames(p, r, 1, Qt::black, false);
            } else if (o.useBorder()) {
                drawFrames(p, r, borderWidth, borderColor, false);
            } else {
                p.setPen(dotted);
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            const int n = hasColumns(kind) ? std::clamp<int>(o.numColumns(), 1, 9) : 1;
            if (n >= 2) {
                p.setPen(dotted);
                const LayoutRect b = o.bounds();
                // The width is computed in 64 bits, so extreme stored bounds cannot overflow.
                // Dividers sit at whole steps from the left; e.g. left 0, right 300 and 3 columns
                // give a step of 100 and lines at 100 and 200.
                const qint64 step = (qint64(b.right) - b.left) / n;
                for (int k = 1; k < n; ++k) {
                    const int x = int(std::clamp<qint64>(b.left + k * step, -kLimit, kLimit));
                    p.drawLine(x, r.top(), x, r.bottom());
                }
            }
        }
        p.setPen(Qt::black);
        p.setFont(font);
        // The label is centred on the full bounds and trimmed to their width.
        p.drawText(r.adjusted(0, 0, 1, 1), Qt::AlignCenter,
            fittedLabel(objKindName(o.kindValue()), font, std::max(r.width() + 1, 0)));
    }
}

QImage LayoutSchematic::pageImage(
    const PageLayout &layout, const LayoutMiniature::Colors &colors, const Pictures &pictures)
{
    // Each side is clamped to 1..4000 pixels; drawing beyond that is clipped by the image.
    QImage image(std::clamp<int>(layout.pageWidthPx(), 1, 4000), std::clamp<int>(layout.pageHeightPx(), 1, 4000),
        QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawPage(p, layout, colors, pictures);
    return image;
}

std::vector<LayoutSchematic::Tick> LayoutSchematic::rulerTicks(double units, int ppu, bool inches)
{
    std::vector<Tick> ticks;
    // Non-finite or non-positive units, or fewer than one pixel per unit, give no ticks.
    if (!std::isfinite(units) || units <= 0 || ppu < 1)
        return ticks;
    // A ruler never runs longer than the biggest page.
    units = std::min(units, 100.0);
    // The ruler length in pixels; e.g. 8.5 inches at 96 pixels per inch gives 816.
    const int length = int(std::trunc(units * ppu));
    // The ticks inside one unit, as offsets from its start.
    std::vector<std::pair<int, int>> within;
    // from is where a tick starts, and every tick runs to the strip's far edge, so a smaller value
    // draws a longer tick. At 96 pixels per inch the half falls at 48, the quarters at 24 and 72,
    // and the eighths at 12, 36, 60 and 84. On a metric ruler the fifth tenth is longer.
    if (inches) {
        within.emplace_back(ppu / 2, 18);
        within.emplace_back(ppu / 4, 21);
        within.emplace_back(3 * (ppu / 4), 21);
        for (const int k : {1, 3, 5, 7})
            within.emplace_back(k * (ppu / 8), 24);
    } else {
        for (int k = 1; k <= 9; ++k)
            within.emplace_back(k * (ppu / 10), k == 5 ? 20 : 24);
    }
    const int whole = int(std::trunc(units));
    // The loop includes the partial last unit. Whole-unit ticks start at 15 and carry their
    // number. Ticks inside a unit that fall past the length are dropped.
    for (int i = 0; i <= whole; ++i) {
        const int start = i * ppu;
        if (i >= 1)
            ticks.push_back({start, 15, i});
        for (const auto &[offset, from] : within) {
            // Offsets of 0 or a full unit are skipped; these arise when integer division rounds
            // down, e.g. a ppu of 4 makes every eighth offset 0.
            if (offset > 0 && offset < ppu && start + offset <= length)
                ticks.push_back({start + offset, from, 0});
        }
    }
    // A stable sort by position keeps ticks at the same pixel in the order they were added.
    std::stable_sort(ticks.begin(), ticks.end(), [](const Tick &a, const Tick &b) { return a.at < b.at; });
    return ticks;
}

void LayoutSchematic::drawRuler(QPainter &p, Qt::Orientation orientation, double units, int ppu, bool inches)
{
    const bool top = orientation == Qt::Horizontal;
    // A non-finite length draws nothing; otherwise the strip is kept to 0..10000 pixels.
    const int length = std::isfinite(units) ? int(std::clamp(units * ppu, 0.0, 10000.0)) : 0;
    const QRect strip = top ? QRect(0, 0, length, RulerThickness) : QRect(0, 0, RulerThickness, length);
    p.fillRect(strip, Qt::white);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(strip.adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    p.setFont(font);
    const QFontMetrics metrics(font);
    for (const Tick &t : rulerTicks(units, ppu, inches)) {
        if (top)
            p.drawLine(t.at, t.from, t.at, RulerThickness - 1);
        else
            p.drawLine(t.from, t.at, RulerThickness - 1, t.at);
        if (t.number > 0) {
            const QString text = QString::number(t.number);
            // Numbers sit 3 pixels left of a horizontal tick or 6 pixels above a vertical one;
            // adding the ascent turns the top-left point into a baseline.
            const QPoint at = top ? QPoint(t.at - 3, 1) : QPoint(2, t.at - 6);
            p.drawText(at + QPoint(0, metrics.ascent()), text);
        }
    }
}

QImage LayoutSchematic::rulerImage(Qt::Orientation orientation, double units, int ppu, bool inches)
{
    // The image is at least 1 and at most 10000 pixels long, so a ruler without a length still
    // yields a valid image.
    const int length = std::isfinite(units) ? std::clamp(int(units * ppu), 1, 10000) : 1;
    const QSize size = orientation == Qt::Horizontal ? QSize(length, RulerThickness) : QSize(RulerThickness, length);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawRuler(p, orientation, units, ppu, inches);
    return image;
}

} // namespace gw
