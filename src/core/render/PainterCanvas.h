#pragma once

#include "core/render/PageCanvas.h"

#include <QFont>
#include <QPointF>

class QPainter;

namespace gw {

// The drawing operations over a QPainter, shared by the document writer
// (printer and display pages) and the vector export (SVG and PDF).
// Subclasses give the device and how a font size becomes pixels.
class PainterCanvas : public PageCanvas
{
public:
    PainterCanvas();

    void setFontName(const QString &name) override;
    void setFontSize(double points) override;
    void setFontColor(const QColor &color) override;
    void setBold(bool on) override;
    void setItalic(bool on) override;
    void setUnderline(bool on) override;
    void setStrikeOut(bool on) override;
    void setTransparent(bool on) override { m_transparent = on; }
    double fontSizePoints() const { return m_fontPoints; }
    int fontPixelHeight() const { return m_fontHeight; }
    double textWidth(const QString &text) const override;
    double fontHeight() const override { return m_ascent + m_descent; }
    double fontAscent() const override { return m_ascent; }
    double fontDescent() const override { return m_descent; }
    void moveCursor(double x, double y);
    double cursorX() const { return m_cursorX; }
    double cursorY() const { return m_cursorY; }
    void printAt(const QString &text, double x, double y) override;
    // Text at the cursor; tabs split it (no tab stops are set, so the parts
    // run on).
    void printText(const QString &text);
    // The pen's width in device pixels: the width set, times lineScale().
    double penPixels() const;

    void setPen(const QColor &color, double width) override;
    void setBrush(const QColor &color, bool solid = true) override;
    void fillRect(double left, double top, double right, double bottom) override;
    void frameRect(double left, double top, double right, double bottom) override;
    void ellipse(double left, double top, double right, double bottom) override;
    // The arc of the ellipse inscribed in the rectangle, drawn anticlockwise
    // from where the line from its centre through (x1, y1) meets it to where
    // the line through (x2, y2) does.
    void arc(double left, double top, double right, double bottom, double x1, double y1, double x2, double y2);
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void stretchPicture(
        const QImage &picture, bool isPng, double left, double top, double right, double bottom) override;

protected:
    // The font's full cell height in device pixels for a size in points.
    virtual int pixelHeightFor(double points) const = 0;
    // Where a PNG picture's rectangle is rounded (see stretchPicture).
    virtual double physicalOffsetX() const { return 0; }
    virtual double physicalOffsetY() const { return 0; }
    void refreshFont();
    QPainter *m_painter = nullptr; // the device's painter while a page is drawn

private:
    QFont m_font;
    QColor m_fontColor = Qt::black;
    double m_fontPoints = 10;
    int m_fontHeight = 0;
    double m_ascent = 0;
    double m_descent = 0;
    bool m_transparent = true;
    double m_cursorX = 0;
    double m_cursorY = 0;
    QColor m_penColor = Qt::black;
    double m_penWidth = 1;
    QColor m_brushColor = Qt::white;
    bool m_brushSolid = true;
    QPointF m_penPos;
};

} // namespace gw
