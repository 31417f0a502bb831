/*
 * Converts colours and fonts between their stored form and QColor and QFont, using the 0x00BBGGRR
 * packing and the style bits.
 */
#include "ui/common/FontSettings.h"

#include <cstdint>

namespace gw::FontSettings {

QColor color(int stored)
{
    const auto c = std::uint32_t(stored);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The inverse of color: red 0x99, green 0x66 and blue 0x33 give 0x00336699, and alpha is dropped.
int storedColor(const QColor &color) { return color.red() | color.green() << 8 | color.blue() << 16; }

QFont font(const FontSetting &setting)
{
    QFont f(setting.name);
    if (setting.size > 0)
        f.setPointSize(setting.size);
    f.setBold(setting.style & 1);
    f.setUnderline(setting.style & 2);
    f.setItalic(setting.style & 4);
    f.setStrikeOut(setting.style & 8);
    return f;
}

FontSetting setting(const QFont &font, int color, int fallbackSize)
{
    FontSetting s;
    s.name = font.family();
    // pointSize is -1 for a font sized in pixels, which then stores fallbackSize.
    s.size = font.pointSize() > 0 ? font.pointSize() : fallbackSize;
    s.color = color;
    s.style = (font.bold() ? 1 : 0) | (font.underline() ? 2 : 0) | (font.italic() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
    return s;
}

} // namespace gw::FontSettings
