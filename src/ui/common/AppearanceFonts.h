#pragma once

#include "core/config/Settings.h"

class QWidget;

namespace gw {

// The three appearance fonts of the settings applied to a window's
// controls: labels, check boxes, radio buttons, list boxes and group boxes
// take the label font; edit boxes, combo boxes, grids and list views the edit
// font; buttons the button font. Text designed bold stays bold.
class AppearanceFonts
{
public:
    static void apply(QWidget *window, const Settings::Appearance &appearance);
};

} // namespace gw
