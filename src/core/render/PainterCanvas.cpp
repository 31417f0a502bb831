/*
 * Draws text, boxes, ellipses, arcs, lines and pictures through a QPainter, rounding coordinates
 * to whole device pixels before they reach it. All font state lives in one QFont that refreshFont
 * rebuilds after every font change, so the ascent, descent and cell height reported for measuring
 * match the font that is drawn. Colours, pen width and the text cursor are only stored when set
 * and are applied to the painter at each draw call. With no painter, drawing does nothing, but the
 * text cursor and line position still advance.
 */
#include "core/render/PainterCanvas.h"

#include "core/render/DevicePixels.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace gw {

namespace {
int roundi(double v) { return devicePixels(v); }

// Width and height come from the rounded edges, not from rounding right minus left, so rectangles
// that share an edge value meet on the same pixel.
QRect deviceRect(double left, double top, double right, double bottom)
{
    const int l = roundi(left);
    const int t = roundi(top);
    return QRect(l, t, roundi(right) - l, roundi(bottom) - t);
}
} // namespace

// No metrics are computed here: fontHeight(), fontAscent() and fontDescent() report 0 until a font
// setter runs refreshFont.
PainterCanvas::PainterCanvas()
{
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setStyleStrategy(QFont::PreferAntialias);
}

// The subclass turns points into a target cell height in pixels. A first font at that pixel size
// is measured, and its size is scaled by target over measured cell: a 20 px target that measures
// 23 px becomes about 17 px. The floor of 1 keeps a zero size from reaching QFont.
void PainterCanvas::refreshFont()
{
    m_fontHeight = std::max(1, pixelHeightFor(m_fontPoints));
    // The height is the full character cell (ascent + descent): find the
    // pixel size that gives it.
    QFont f = m_font;
    f.setPixelSize(m_fontHeight);
    QFontMetricsF metrics(f);
    const double cell = metrics.ascent() + metrics.descent();
    if (cell > 0)
        f.setPixelSize(std::max(1, roundi(m_fontHeight * m_fontHeight / cell)));
    m_font = f;
    const QFontMetricsF final(m_font);
    m_ascent = final.ascent();
    m_descent = final.descent();
}

void PainterCanvas::setFontName(const QString &name)
{
    m_font.setFamily(name);
    refreshFont();
}

void PainterCanvas::setFontSize(double points)
{
    m_fontPoints = points;
    refreshFont();
}

// Stored only; printAt applies it to the pen for each text drawn.
void PainterCanvas::setFontColor(const QColor &color) { m_fontColor = color; }

// A style change alters the metrics, so the cell-height fit is run again, as it is for each style
// setter below.
void PainterCanvas::setBold(bool on)
{
    m_font.setBold(on);
    refreshFont();
}

void PainterCanvas::setItalic(bool on)
{
    m_font.setItalic(on);
    refreshFont();
}

void PainterCanvas::setUnderline(bool on)
{
    m_font.setUnderline(on);
    refreshFont();
}

void PainterCanvas::setStrikeOut(bool on)
{
    m_font.setStrikeOut(on);
    refreshFont();
}

double PainterCanvas::textWidth(const QString &text) const { return QFontMetricsF(m_font).horizontalAdvance(text); }

void PainterCanvas::moveCursor(double x, double y)
{
    m_cursorX = x;
    m_cursorY = y;
}

// y is the baseline. When not transparent, the text gets an opaque white background. The cursor
// moves to the end of the text even without a painter, so printText can chain parts.
void PainterCanvas::printAt(const QString &text, double x, double y)
{
    m_cursorY = y;
    if (QPainter *p = m_painter) {
        p->setFont(m_font);
        p->setPen(m_fontColor);
        p->setBackgroundMode(m_transparent ? Qt::TransparentMode : Qt::OpaqueMode);
        p->setBackground(Qt::white);
        p->drawText(QPointF(roundi(x), roundi(y)), text);
    }
    m_cursorX = x + textWidth(text);
}

void PainterCanvas::printText(const QString &text)
{
    // No tab stops are set: a tab moves nothing and the parts run on.
    for (const QString &part : text.split(QLatin1Char('\t')))
        printAt(part, m_cursorX, m_cursorY);
}

void PainterCanvas::setPen(const QColor &color, double width)
{
    m_penColor = color;
    m_penWidth = width;
}

// The floor keeps a zero or thin width visible: width 0.5 at scale 1 draws 1 pixel.
double PainterCanvas::penPixels() const { return std::max(1.0, m_penWidth * lineScale()); }

void PainterCanvas::setBrush(const QColor &color, bool solid)
{
    m_brushColor = color;
    m_brushSolid = solid;
}

// Uses the brush colour whether or not the brush is solid, and draws no outline.
void PainterCanvas::fillRect(double left, double top, double right, double bottom)
{
    if (QPainter *p = m_painter)
        p->fillRect(deviceRect(left, top, right, bottom), m_brushColor);
}

// The pen is set again on each call because printAt and other calls leave the painter's pen in
// another state.
void PainterCanvas::frameRect(double left, double top, double right, double bottom)
{
    if (QPainter *p = m_painter) {
        p->setPen(QPen(m_penColor, penPixels()));
        p->setBrush(Qt::NoBrush);
        p->drawRect(deviceRect(left, top, right, bottom));
    }
}

// The brush is hollow unless solid. The device rectangle is shrunk by one pixel at the right and
// bottom before drawing.
void PainterCanvas::ellipse(double left, double top, double right, double bottom)
{
    if (QPainter *p = m_painter) {
        p->setPen(QPen(m_penColor, penPixels()));
        p->setBrush(m_brushSolid ? QBrush(m_brushColor) : QBrush(Qt::NoBrush));
        p->drawEllipse(deviceRect(left, top, right, bottom).adjusted(0, 0, -1, -1));
    }
}

// Angles are in degrees, with y flipped so that they grow anticlockwise. The span is wrapped into
// (0, 360], so equal points give a full circle. With a start point above the centre (90) and an
// end point to its right (0), the span is -90 + 360 = 270. QPainter takes sixteenths of a degree,
// so 90 is passed as 1440.
void PainterCanvas::arc(
    double left, double top, double right, double bottom, double x1, double y1, double x2, double y2)
{
    QPainter *p = m_painter;
    if (!p)
        return;
    const QRect r = deviceRect(left, top, right, bottom);
    const QPointF centre = QRectF(r).center();
    // Angles on the screen, where y grows downwards: anticlockwise as seen.
    const auto angle = [&](double x, double y) { return std::atan2(centre.y() - y, x - centre.x()) * 180 / M_PI; };
    const double from = angle(x1, y1);
    double span = angle(x2, y2) - from;
    if (span <= 0)
        span += 360;
    p->setPen(QPen(m_penColor, penPixels()));
    p->setBrush(Qt::NoBrush);
    p->drawArc(r, int(std::lround(from * 16)), int(std::lround(span * 16)));
}

// Stored rounded, so both ends of the next line are whole pixels.
void PainterCanvas::moveTo(double x, double y) { m_penPos = QPointF(roundi(x), roundi(y)); }

// Flat caps end the line at its points rather than half a pen width past them. The position
// advances even without a painter, so a following lineTo continues from here.
void PainterCanvas::lineTo(double x, double y)
{
    const QPointF to(roundi(x), roundi(y));
    if (QPainter *p = m_painter) {
        p->setPen(QPen(m_penColor, penPixels(), Qt::SolidLine, Qt::FlatCap));
        p->drawLine(m_penPos, to);
    }
    m_penPos = to;
}

void PainterCanvas::stretchPicture(
    const QImage &picture, bool isPng, double left, double top, double right, double bottom)
{
    QPainter *p = m_painter;
    if (!p || picture.isNull())
        return;
    QRectF target = deviceRect(left, top, right, bottom);
    if (isPng) {
        // PNG pictures are placed in 1/96 inch from the paper's corner: the
        // rectangle is rounded in those units.
        const auto toUnits = [](double v, double offset, double dpi) { return std::round((v + offset) * 96 / dpi); };
        const auto fromUnits = [](double u, double offset, double dpi) { return u * dpi / 96 - offset; };
        // Each edge is snapped to the nearest 1/96 inch from the paper's corner. At 600 dpi with
        // offset 0, left 1003 becomes 160.48 units, which rounds to 160 and gives back 1000
        // pixels.
        const double l = fromUnits(toUnits(left, physicalOffsetX(), dpiX()), physicalOffsetX(), dpiX());
        const double t = fromUnits(toUnits(top, physicalOffsetY(), dpiY()), physicalOffsetY(), dpiY());
        const double r = fromUnits(toUnits(right, physicalOffsetX(), dpiX()), physicalOffsetX(), dpiX());
        const double b = fromUnits(toUnits(bottom, physicalOffsetY(), dpiY()), physicalOffsetY(), dpiY());
        target = QRectF(QPointF(l, t), QPointF(r, b));
    }
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(target, picture);
}

} // namespace gw
