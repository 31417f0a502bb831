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

    virtual double DpiX() const = 0;
    virtual double DpiY() const = 0;
    virtual int DevicePageWidth() const = 0;
    virtual int DevicePageHeight() const = 0;
    // Paper: a driver paper code, or 256 with a custom size in inches.
    virtual void SetPaper(int paperCode, double widthInches, double heightInches, bool landscape) = 0;

    virtual void SetFontName(const QString &name) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontColor(const QColor &color) = 0;
    virtual void SetBold(bool on) = 0;
    virtual void SetItalic(bool on) = 0;
    virtual void SetUnderline(bool on) = 0;
    virtual void SetStrikeOut(bool on) = 0;
    virtual void SetTransparent(bool on) = 0;
    virtual double TextWidth(const QString &text) const = 0;
    virtual double FontHeight() const = 0;
    virtual double FontAscent() const = 0;
    virtual double FontDescent() const = 0;
    // Text with its left edge at x and its baseline at y.
    virtual void PrintAt(const QString &text, double x, double y) = 0;

    virtual void SetPen(const QColor &color, double width) = 0;
    virtual void SetBrush(const QColor &color, bool solid = true) = 0;
    virtual void FillRect(double left, double top, double right, double bottom) = 0;
    // An outline through the rounded corners (left, top) and (right, bottom).
    virtual void FrameRect(double left, double top, double right, double bottom) = 0;
    // The ellipse inscribed in the rectangle, with the pen and the brush.
    virtual void Ellipse(double left, double top, double right, double bottom) = 0;
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void StretchPicture(const QImage &picture, bool isPng, double left, double top, double right, double bottom)
        = 0;
};

} // namespace gw
