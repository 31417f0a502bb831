/*
 * Table tests for text helpers. FormatNumber inserts thousands separators, pads to a minimum width
 * and fixes the decimals. UpcaseLetter upper-cases single bytes. VersionLabel builds version
 * labels with release letters. MakeUniqueName numbers copies of page layout names against the
 * entries already listed.
 */
#include "common/FormatNumber.h"
#include "common/MakeUniqueName.h"
#include "common/UpcaseLetter.h"
#include "common/VersionLabel.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(FormatNumber, Table)
{
    struct Case
    {
        double value;
        int width, decimals;
        const char *expected;
    };
    // With width 6 and two decimals, 8.5 becomes 8.50 padded on the left with two blanks to six
    // characters. A width of 3 does not cut 123,456.
    const Case cases[] = {
        {0, 0, 0, "0"}, {15, 0, 0, "15"}, {999, 0, 0, "999"}, {1000, 0, 0, "1,000"}, {1234567, 0, 0, "1,234,567"},
        {-123456, 0, 0, "-123,456"}, // no "," straight after the minus sign
        {-1234, 0, 0, "-1,234"}, {1234.5, 0, 2, "1,234.50"}, {8.5, 6, 2, "  8.50"}, {15, 4, 0, "  15"},
        {123456, 3, 0, "123,456"}, // the width is a minimum
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.width, c.decimals), QString::fromLatin1(c.expected)) << c.value;
}

TEST(UpcaseLetter, Table)
{
    struct Case
    {
        unsigned char in, out;
    };
    // Most bytes from 0xE0 upward drop by 0x20, as 0xE0 to 0xC0 does. The cases show that 0xF7,
    // 0xFF, 0xDF and 0x9A are left as they are.
    const Case cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {' ', ' '}, {0xE0, 0xC0}, {0xF6, 0xD6},
        {0xF7, 0xF7}, {0xF8, 0xD8}, {0xFE, 0xDE}, {0xFF, 0xFF}, {0xDF, 0xDF}, {0x9A, 0x9A}};
    for (const Case &c : cases)
        EXPECT_EQ(UpcaseLetter(c.in), c.out) << int(c.in);
}

TEST(VersionLabel, ReleaseLetters)
{
    struct Case
    {
        int release;
        const char *label;
    };
    // Release 12 gives m rather than l, and 14 gives p rather than o, so l and o are skipped.
    // Release 24 reaches z, and from 25 on the release is written as a number.
    const Case cases[] = {{0, " v 5.0"}, {1, " v 5.0a"}, {11, " v 5.0k"}, {12, " v 5.0m"}, {13, " v 5.0n"},
        {14, " v 5.0p"}, {24, " v 5.0z"}, {25, " v 5.0.25"}};
    for (const Case &c : cases)
        EXPECT_EQ(VersionLabel({5, 0, c.release, 7}), QString::fromLatin1(c.label)) << c.release;
    EXPECT_TRUE(VersionLabel(CurrentProgramVersion()).startsWith(QStringLiteral(" v ")));
}

TEST(MakeUniqueName, LayoutEntries)
{
    // Copying Page A twice; the entries carry the paper in parentheses.
    QStringList entries{QStringLiteral("Page A (Letter)")};
    // The paper suffix is removed before comparing, so Page A counts as taken and the first free
    // number, 1, is used.
    EXPECT_EQ(MakeUniqueName(QStringLiteral("Page A"), entries), QStringLiteral("Page A (1)"));
    entries << QStringLiteral("Page A (1) (Letter)");
    EXPECT_EQ(MakeUniqueName(QStringLiteral("Page A"), entries), QStringLiteral("Page A (2)"));
    // The default entry ends in its marker and matches nothing.
    EXPECT_EQ(
        MakeUniqueName(QStringLiteral("Mine"), {QStringLiteral("Mine (A4)  <<DEFAULT>>")}), QStringLiteral("Mine"));
    // A custom paper is cut from the blank before "(Custom".
    EXPECT_EQ(
        MakeUniqueName(QStringLiteral("Big"), {QStringLiteral("Big (Custom 9\" x 12\")")}), QStringLiteral("Big (1)"));
    // Paper names are removed whatever their case.
    EXPECT_EQ(MakeUniqueName(QStringLiteral("P"), {QStringLiteral("P (LETTER)")}), QStringLiteral("P (1)"));
}

TEST(MakeUniqueName, ComparisonIsExactAndGivesUpAfter99)
{
    // Star is not equal to star, so the name is returned unchanged.
    EXPECT_EQ(MakeUniqueName(QStringLiteral("star"), {QStringLiteral("Star")}), QStringLiteral("star"));
    QStringList all{QStringLiteral("X")};
    for (int n = 1; n <= 99; ++n)
        all << QStringLiteral("X (%1)").arg(n);
    // With X and X (1) to X (99) all taken, no number is free and the plain name comes back.
    EXPECT_EQ(MakeUniqueName(QStringLiteral("X"), all), QStringLiteral("X"));
    all.removeAt(50);
    // Index 0 holds X itself, so removing index 50 frees X (50), the lowest free number.
    EXPECT_EQ(MakeUniqueName(QStringLiteral("X"), all), QStringLiteral("X (50)"));
}

} // namespace
} // namespace gw
