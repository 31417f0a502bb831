#pragma once

#include <QString>

namespace gw {

// The value in fixed-point notation with `decimals` decimals, a "," before
// every group of three digits of the integer part, padded on the left with
// blanks to at least `width` characters. Always "," and "." whatever the
// user's locale: the texts are part of messages and lists.
QString formatNumber(double value, int width = 0, int decimals = 0);

} // namespace gw
