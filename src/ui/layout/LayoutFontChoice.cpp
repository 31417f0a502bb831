/*
 * Converts a layout's font or colour into what the shared dialogs take and back, packing the four
 * styles into bits and unpacking the chosen ones.
 */
#include "ui/layout/LayoutFontChoice.h"

#include "core/layout/PageLayoutFormat.h"
#include "core/render/PagePainter.h"
#include "ui/common/FontSettings.h"
#include "ui/common/UiServices.h"

#include <algorithm>
#include <limits>

namespace gw {

std::optional<LayoutFont> chooseLayoutFont(QWidget *parent, const LayoutFont &font)
{
    // Style bits are bold 1, underline 2, italic 4 and strike-out 8; for example, bold with italic
    // packs to 5.
    const int style = (font.bold ? 1 : 0) | (font.underline ? 2 : 0) | (font.italic ? 4 : 0) | (font.strikeOut ? 8 : 0);
    const auto chosen
        = UiServices::instance().fontDialog(parent, FontSettings::font({font.name, font.size, int(font.color), style}));
    if (!chosen)
        return std::nullopt;
    const FontSetting s = FontSettings::setting(*chosen, int(font.color), font.size);
    LayoutFont out;
    out.name = s.name.left(PageLayoutFormat::Object::FontNameCap);
    // Keeps the size within 1 to 32767 so it fits the 16-bit field.
    out.size = static_cast<std::int16_t>(std::clamp(s.size, 1, int(std::numeric_limits<std::int16_t>::max())));
    // The colour is taken from the input font, never from the dialog.
    out.color = font.color;
    out.bold = s.style & 1;
    out.underline = s.style & 2;
    out.italic = s.style & 4;
    out.strikeOut = s.style & 8;
    return out;
}

std::optional<LayoutColor> chooseLayoutColor(QWidget *parent, LayoutColor color)
{
    const auto chosen = UiServices::instance().colorDialog(parent, PagePainter::toColor(color));
    if (!chosen)
        return std::nullopt;
    return LayoutColor(FontSettings::storedColor(*chosen));
}

} // namespace gw
