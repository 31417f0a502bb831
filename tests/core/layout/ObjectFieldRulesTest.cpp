/*
 * Tests for the field rules of the layout object dialogs: reading typed numbers, turning units
 * into pixel coordinates and back, building an object's rectangle, and choosing how many columns a
 * split can offer. The helpers are checked one by one with tables of inputs and expected outputs.
 */
#include "core/layout/ObjectFieldRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace gw {
namespace {

// Conversions that overflow are expected to saturate at these `int32_t` limits rather than wrap.
constexpr std::int32_t MaxCoordinate = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MinCoordinate = std::numeric_limits<std::int32_t>::min();

// A dot is the decimal point whatever the locale; commas only group thousands, and text that is
// not finite or is out of range for a double yields no value.
TEST(ObjectFieldRules, NumbersAreReadWithADotWhateverTheLocale)
{
    const struct
    {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {" 1.5 ", 1.5},
        {"0.125", 0.125},
        {"-2", -2.0},
        {".5", 0.5},
        {"1,234.000", 1234.0}, // as the dialogs show large values
        {"1,5", std::nullopt}, // a decimal comma is not a decimal point
        {"12,34", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5x", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readDecimal(QString::fromLatin1(c.text)), c.value) << c.text;

    const struct
    {
        const char *text;
        std::optional<int> value;
    } whole[] = {{"3", 3}, {" 4 ", 4}, {"-1", -1}, {"", std::nullopt}, {"a", std::nullopt}, {"1.5", std::nullopt},
        {"99999999999", std::nullopt}};
    // Whole numbers reject fractions and values that do not fit an `int`, such as 99999999999.
    for (const auto &c : whole)
        EXPECT_EQ(readWholeNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// Pixels are units times pixels per unit, with ties rounded to even: 0.125 × 20 = 2.5 gives 2 and
// 0.375 × 20 = 7.5 gives 8.
TEST(ObjectFieldRules, UnitsBecomePixelsRoundedHalvesToEven)
{
    const struct
    {
        double units;
        int ppu;
        std::int32_t pixels;
    } cases[] = {
        {1.5, 48, 72},
        {0.125, 20, 2}, // 2.5: down to the even 2
        {0.375, 20, 8}, // 7.5: up to the even 8
        {0.0625, 40, 2}, // 2.5 again, at another zoom
        {0.011, 48, 1}, // 0.528
        {0.01, 48, 0}, // 0.48
        {-0.125, 20, -2},
        {2, 0, 2}, // no zoom known: one pixel per unit
        {1e300, 48, MaxCoordinate},
        {-1e300, 48, MinCoordinate},
    };
    for (const auto &c : cases)
        EXPECT_EQ(unitsToPixels(c.units, c.ppu), c.pixels) << c.units << " at " << c.ppu;

    // The inverse divides: 18 / 48 = 0.375, and 0 pixels per unit again counts as 1.
    EXPECT_DOUBLE_EQ(pixelsToUnits(18, 48), 0.375);
    EXPECT_DOUBLE_EQ(pixelsToUnits(5, 0), 5.0);
}

// In the first case left = 9 × 48 = 432, top = 0.5 × 48 = 24, right = 432 + 1 × 48 = 480 and
// bottom = 24 + 0.25 × 48 = 36.
TEST(ObjectFieldRules, TheRightAndBottomEdgesAddTheRoundedSizeToTheRoundedCorner)
{
    const struct
    {
        double left, top, width, height;
        int ppu;
        LayoutRect rect;
    } cases[] = {
        {9, 0.5, 1, 0.25, 48, {432, 24, 480, 36}},
        // Each value rounded on its own: 2.5 + 2.5 gives 2 + 2, not 5.
        {0.125, 0.375, 0.125, 0.125, 20, {2, 8, 4, 10}},
        // Far off the page the edges stop at the largest coordinate.
        {4e7, 4e7, 4e7, 1, 48, {1920000000, 1920000000, MaxCoordinate, 1920000048}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rectFromUnits(c.left, c.top, c.width, c.height, c.ppu), c.rect) << c.left << " " << c.width;
}

// An absent count or 0 offers 2 columns, 1 offers none, and an odd count is rounded down to the
// even number below it.
TEST(ObjectFieldRules, SplitColumnsOffersAnEvenNumberOfColumns)
{
    const struct
    {
        std::optional<int> columns;
        int offered;
    } cases[] = {{std::nullopt, 2}, {0, 2}, {1, 0}, {2, 2}, {3, 2}, {8, 8}, {9, 8}};
    for (const auto &c : cases)
        EXPECT_EQ(splitColumnCount(c.columns), c.offered) << c.columns.value_or(-99);
}

} // namespace
} // namespace gw
