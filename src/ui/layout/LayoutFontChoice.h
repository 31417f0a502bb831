#pragma once

#include "core/layout/LayoutObject.h"

#include <optional>

class QWidget;

namespace gw {

// Opens the font dialog on a font of a layout object. The chosen face
// (its name cut to the 30 characters a layout holds), size and styles,
// with the colour kept; nothing when cancelled.
std::optional<LayoutFont> chooseLayoutFont(QWidget *parent, const LayoutFont &font);

} // namespace gw
