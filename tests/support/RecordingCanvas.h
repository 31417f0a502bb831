#pragma once

#include "core/render/PageCanvas.h"

#include <QColor>
#include <QStringList>

#include <cmath>
#include <vector>

namespace gw::test {

// A canvas that records what is drawn, with simple fixed font metrics: a
// font of p points is round(p * 96 / 72) pixels high (ascent 4/5 of it),
// and every character is 0.6 of the height wide. Positions are rounded as
// the writer rounds them.
class RecordingCanvas : public PageCanvas
{
public:
    struct Text
    {
        QString text;
        int x, y; // left edge and baseline
        double points;
        QColor color; // the font colour it was drawn in
    };
    struct Box
    {
        QString kind; // "fill", "frame", "ellipse", "line", "picture"
        int left, top, right, bottom;
    };

    RecordingCanvas(int width = 816, int height = 1056)
        : m_width(width)
        , m_height(height)
    {
    }

    std::vector<Text> texts;
    std::vector<Box> boxes;
    QString paper;
    double scale = 1; // device pixels for a line one pixel wide on a 96-dpi screen

    std::vector<Text> textsEqual(const QString &t) const
    {
        std::vector<Text> out;
        for (const Text &x : texts)
            if (x.text == t)
                out.push_back(x);
        return out;
    }
    int count(const QString &kind) const
    {
        int n = 0;
        for (const Box &b : boxes)
            n += b.kind == kind ? 1 : 0;
        return n;
    }

    double dpiX() const override { return 96; }
    double dpiY() const override { return 96; }
    int devicePageWidth() const override { return m_width; }
    int devicePageHeight() const override { return m_height; }
    double lineScale() const override { return scale; }
    void setPaper(int code, double w, double h, bool landscape) override
    {
        paper = QStringLiteral("%1 %2x%3 %4").arg(code).arg(w).arg(h).arg(landscape ? "landscape" : "portrait");
    }
    void setFontName(const QString &) override { }
    void setFontSize(double points) override { m_points = points; }
    void setFontColor(const QColor &color) override { m_color = color; }
    void setBold(bool) override { }
    void setItalic(bool) override { }
    void setUnderline(bool) override { }
    void setStrikeOut(bool) override { }
    void setTransparent(bool) override { }
    double textWidth(const QString &text) const override
    {
        measured += text.size();
        return 0.6 * fontHeight() * double(text.size());
    }
    // The characters measured so far: the work a layout did.
    mutable long long measured = 0;
    double fontHeight() const override { return std::max(1.0, std::round(m_points * 96 / 72)); }
    double fontAscent() const override { return std::round(fontHeight() * 0.8); }
    double fontDescent() const override { return fontHeight() - fontAscent(); }
    void printAt(const QString &text, double x, double y) override
    {
        texts.push_back({text, int(std::lround(x)), int(std::lround(y)), m_points, m_color});
    }
    void setPen(const QColor &, double) override { }
    void setBrush(const QColor &, bool) override { }
    void fillRect(double l, double t, double r, double b) override { add(QStringLiteral("fill"), l, t, r, b); }
    void frameRect(double l, double t, double r, double b) override { add(QStringLiteral("frame"), l, t, r, b); }
    void ellipse(double l, double t, double r, double b) override { add(QStringLiteral("ellipse"), l, t, r, b); }
    void moveTo(double x, double y) override
    {
        m_x = x;
        m_y = y;
    }
    void lineTo(double x, double y) override
    {
        add(QStringLiteral("line"), m_x, m_y, x, y);
        m_x = x;
        m_y = y;
    }
    void stretchPicture(const QImage &, bool, double l, double t, double r, double b) override
    {
        add(QStringLiteral("picture"), l, t, r, b);
    }

private:
    void add(const QString &kind, double l, double t, double r, double b)
    {
        boxes.push_back({kind, int(std::lround(l)), int(std::lround(t)), int(std::lround(r)), int(std::lround(b))});
    }
    int m_width;
    int m_height;
    double m_points = 10;
    QColor m_color = Qt::black;
    double m_x = 0;
    double m_y = 0;
};

} // namespace gw::test
