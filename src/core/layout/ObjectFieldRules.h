#pragma once

#include "core/layout/LayoutObject.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace gw {

// How the layout designer's property dialogs read what is typed into their
// fields and turn it into an object's values.

// A decimal number typed by the user: blanks around it ignored, "." as the
// decimal point whatever the user's locale, "," only between groups of
// three digits (so the numbers the dialogs show read back). Nothing for
// text that is not a finite number.
std::optional<double> readDecimal(const QString &text);
// A whole number, read the same way.
std::optional<int> readWholeNumber(const QString &text);

// A length in layout pixels expressed in the layout's unit.
double pixelsToUnits(double pixels, int pixelsPerUnit);
// A length in the layout's unit in layout pixels: rounded to the nearest
// pixel, halves to the even one, kept within the range of a coordinate.
std::int32_t unitsToPixels(double units, int pixelsPerUnit);
// The rectangle of an object placed at (left, top) with the given width and
// height, all in the unit: the right and bottom edges are the rounded
// left and top plus the rounded width and height.
LayoutRect rectFromUnits(double left, double top, double width, double height, int pixelsPerUnit);

// Whether a rectangle reaches past a page of the given size in layout
// pixels (any edge outside it), so that part of the object would not print.
bool reachesOffPage(const LayoutRect &r, int pageWidthPx, int pageHeightPx);

// The number of columns offered when "Split Columns" is switched on: two
// when the field holds 0 or no number, else the number rounded down to an
// even one (so one column becomes 0, which the dialog then refuses).
int splitColumnCount(std::optional<int> columns);

} // namespace gw
