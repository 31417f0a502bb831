#pragma once

#include "core/layout/LayoutObject.h"

#include <optional>

class QWidget;

namespace gw {

// Opens the font dialog on a font of a layout object. The chosen face
// (its name cut to the 30 characters a layout holds), size and styles,
// with the colour kept; nothing when cancelled.
std::optional<LayoutFont> chooseLayoutFont(QWidget *parent, const LayoutFont &font);

// Opens the colour dialog on a colour of a layout object (a system colour
// opens as the black the page draws it in). The chosen colour as the
// layout stores it, 0x00BBGGRR; nothing when cancelled.
std::optional<LayoutColor> chooseLayoutColor(QWidget *parent, LayoutColor color);

} // namespace gw
