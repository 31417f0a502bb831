#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace gw {

// What the page renderer draws with: the operations of the document writer,
// in device pixels as doubles. The writer implements it; tests record the
// calls to check where things go.
class PageCanvas
{
public:
    virtual ~PageCanvas() = default;

    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;
    virtual int devicePageWidth() const = 0;
    virtual int devicePageHeight() const = 0;
    // Device pixels for a line one pixel wide on a 96-dpi screen, so that
    // lines and the gaps between a border's rings keep their width on paper.
    virtual double lineScale() const = 0;
    // Paper: a driver paper code, or 256 with a custom size in inches.
    virtual void setPaper(int paperCode, double widthInches, double heightInches, bool landscape) = 0;

    virtual void setFontName(const QString &name) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setFontColor(const QColor &color) = 0;
    virtual void setBold(bool on) = 0;
    virtual void setItalic(bool on) = 0;
    virtual void setUnderline(bool on) = 0;
    virtual void setStrikeOut(bool on) = 0;
    virtual void setTransparent(bool on) = 0;
    virtual double textWidth(const QString &text) const = 0;
    virtual double fontHeight() const = 0;
    virtual double fontAscent() const = 0;
    virtual double fontDescent() const = 0;
    // Text with its left edge at x and its baseline at y.
    virtual void printAt(const QString &text, double x, double y) = 0;

    virtual void setPen(const QColor &color, double width) = 0;
    virtual void setBrush(const QColor &color, bool solid = true) = 0;
    virtual void fillRect(double left, double top, double right, double bottom) = 0;
    // An outline through the rounded corners (left, top) and (right, bottom).
    virtual void frameRect(double left, double top, double right, double bottom) = 0;
    // The ellipse inscribed in the rectangle, with the pen and the brush.
    virtual void ellipse(double left, double top, double right, double bottom) = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void stretchPicture(const QImage &picture, bool isPng, double left, double top, double right, double bottom)
        = 0;
};

} // namespace gw
