#pragma once

#include "core/config/Settings.h"

#include <QColor>
#include <QFont>

namespace gw::FontSettings {

// A stored colour, 0x00BBGGRR.
QColor color(int stored);
int storedColor(const QColor &color);

// A font setting as a font (style bits: 1 bold, 2 underline, 4 italic,
// 8 strike-out), and back; a font without a point size stores
// `fallbackSize`.
QFont font(const FontSetting &setting);
FontSetting setting(const QFont &font, int color, int fallbackSize);

} // namespace gw::FontSettings
