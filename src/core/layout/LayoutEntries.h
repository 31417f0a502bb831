#pragma once

#include "core/layout/PageLayout.h"

#include <QString>

namespace gw {

// The text of a layout in the layout lists: its name and, in parentheses,
// its paper ("Page A (Letter)"); a custom paper with its size in inches
// ("Poster (Custom 20" x 30")"), whatever the layout's unit.
QString layoutEntryText(const PageLayout &layout);

} // namespace gw
