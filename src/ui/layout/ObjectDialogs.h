#pragma once

#include "core/layout/LayoutObject.h"

#include <optional>

class QWidget;

namespace gw {

class AppSettings;

// The page layout designer's property dialogs. Each one edits a copy of one
// layout object and returns the whole edited copy when the user confirms,
// or nothing when the dialog is cancelled; the designer stores the copy and
// redraws. None of them reads or writes files.
namespace ObjectDialogs {

// What the size and position dialog needs to know of the page it is on.
struct PageGeometry
{
    int pixelsPerUnit = 1; // pixels per inch or centimetre at the designer's zoom
    bool inches = true; // values are shown in inches, else in centimetres
    int pageWidthPx = 0; // the page at the designer's zoom
    int pageHeightPx = 0;
};

// "Size & Location of <name>": left, top, width and height in the unit.
std::optional<LayoutObject> sizeAndLocation(
    AppSettings &settings, const LayoutObject &object, const PageGeometry &page, QWidget *parent);
// "Border Info for <name>": use border, width, colour.
std::optional<LayoutObject> border(AppSettings &settings, const LayoutObject &object, QWidget *parent);
// "Fill Info for <name>": fill in shape, colour.
std::optional<LayoutObject> fill(AppSettings &settings, const LayoutObject &object, QWidget *parent);
// "Properties for <name>": the grid's colours and line width for a Puzzle,
// the picture's path for an Image, else transparency, Make It Fit and the
// columns of the list kinds.
std::optional<LayoutObject> properties(AppSettings &settings, const LayoutObject &object, QWidget *parent);
// "Change Text": the one-line header text of an Across or Down Header, the
// multi-line text of a Text object.
std::optional<LayoutObject> changeText(AppSettings &settings, const LayoutObject &object, QWidget *parent);
// "Numbers In Puzzle": the clue number font and its orientation.
std::optional<LayoutObject> clueNumberFont(AppSettings &settings, const LayoutObject &object, QWidget *parent);
// The font dialog on the object's text font (the answer key font of a
// Puzzle); the name is cut to 30 characters.
std::optional<LayoutObject> textFont(const LayoutObject &object, QWidget *parent);
// The colour dialog on the colour of that font.
std::optional<LayoutObject> textFontColor(const LayoutObject &object, QWidget *parent);

} // namespace ObjectDialogs

} // namespace gw
