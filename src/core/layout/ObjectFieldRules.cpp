/*
 * Converts the numbers typed into object property fields between units and layout pixels, reading
 * text in the C locale, and supplies small rules for column counts and off-page checks. Pixel
 * results are rounded half to even and clamped into the int32 range, and a non-positive
 * pixels-per-unit is treated as 1.
 */
#include "core/layout/ObjectFieldRules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gw {

namespace {

constexpr double MinCoordinate = std::numeric_limits<std::int32_t>::min();
constexpr double MaxCoordinate = std::numeric_limits<std::int32_t>::max();

std::int32_t clampedCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp(value, MinCoordinate, MaxCoordinate));
}

// Nearest whole number, a tie going to the even neighbour, whatever the
// floating-point environment's rounding mode.
double roundHalfToEven(double value)
{
    // For example, 2.5 gives 2, 3.5 gives 4, and -0.5 has a floor of -1, which is odd, so it gives
    // 0.
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction < 0.5)
        return down;
    if (fraction > 0.5)
        return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

int validPixelsPerUnit(int pixelsPerUnit) { return pixelsPerUnit > 0 ? pixelsPerUnit : 1; }

} // namespace

std::optional<double> readDecimal(const QString &text)
{
    bool ok = false;
    // The C locale accepts only a dot as the decimal separator, whatever the user's locale.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> readWholeNumber(const QString &text)
{
    bool ok = false;
    const int value = QLocale::c().toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

double pixelsToUnits(double pixels, int pixelsPerUnit) { return pixels / validPixelsPerUnit(pixelsPerUnit); }

std::int32_t unitsToPixels(double units, int pixelsPerUnit)
{
    return clampedCoordinate(roundHalfToEven(units * validPixelsPerUnit(pixelsPerUnit)));
}

LayoutRect rectFromUnits(double left, double top, double width, double height, int pixelsPerUnit)
{
    LayoutRect r;
    r.left = unitsToPixels(left, pixelsPerUnit);
    r.top = unitsToPixels(top, pixelsPerUnit);
    // Added as doubles so that an edge far off the page stops at the
    // largest coordinate instead of wrapping round.
    r.right = clampedCoordinate(double(r.left) + unitsToPixels(width, pixelsPerUnit));
    r.bottom = clampedCoordinate(double(r.top) + unitsToPixels(height, pixelsPerUnit));
    return r;
}

int splitColumnCount(std::optional<int> columns)
{
    // A missing or zero count gives 2, and an odd count drops to the even number below it: 5 gives
    // 4, and -3 gives -4.
    if (!columns || *columns == 0)
        return 2;
    return *columns % 2 == 0 ? *columns : *columns - 1;
}

bool reachesOffPage(const LayoutRect &r, int pageWidthPx, int pageHeightPx)
{
    // An edge exactly at the page width or height still counts as on the page.
    return r.left < 0 || r.top < 0 || r.right > pageWidthPx || r.bottom > pageHeightPx;
}

} // namespace gw
