/*
 * Table tests for small text helpers: numbers with thousands separators, a width and decimals;
 * upper-casing single bytes; the program's version label with its release letter; and making a
 * layout name unique among list entries, optionally within a field width. The streamed value names
 * any case that fails.
 */
#include "core/program/ProgramVersion.h"
#include "core/text/FormatNumber.h"
#include "core/text/UniqueName.h"
#include "core/text/UpcaseLetter.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(formatNumber, Table)
{
    struct Case
    {
        double value;
        int width, decimals;
        const char *expected;
    };
    const Case cases[] = {
        {0, 0, 0, "0"}, {15, 0, 0, "15"}, {999, 0, 0, "999"}, {1000, 0, 0, "1,000"}, {1234567, 0, 0, "1,234,567"},
        {-123456, 0, 0, "-123,456"}, // no "," straight after the minus sign
        {-1234, 0, 0, "-1,234"}, {1234.5, 0, 2, "1,234.50"}, {8.5, 6, 2, "  8.50"}, {15, 4, 0, "  15"},
        {123456, 3, 0, "123,456"}, // the width is a minimum
    };
    // The width pads on the left and never cuts: 8.5 at width 6 with 2 decimals is 8.50 after two
    // blanks, while 123456 at width 3 keeps all seven characters of 123,456.
    for (const Case &c : cases)
        EXPECT_EQ(formatNumber(c.value, c.width, c.decimals), QString::fromLatin1(c.expected)) << c.value;
}

TEST(upcaseLetter, Table)
{
    struct Case
    {
        unsigned char in, out;
    };
    const Case cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {' ', ' '}, {0xE0, 0xC0}, {0xF6, 0xD6},
        {0xF7, 0xF7}, {0xF8, 0xD8}, {0xFE, 0xDE}, {0xFF, 0xFF}, {0xDF, 0xDF}, {0x9A, 0x9A}};
    // Bytes from 0xE0 to 0xFE move down by 0x20, except 0xF7; 0xFF, 0xDF and 0x9A stay as they
    // are.
    for (const Case &c : cases)
        EXPECT_EQ(upcaseLetter(c.in), c.out) << int(c.in);
}

TEST(versionLabel, ReleaseLetters)
{
    struct Case
    {
        int release;
        const char *label;
    };
    const Case cases[] = {{0, " v 5.0"}, {1, " v 5.0a"}, {11, " v 5.0k"}, {12, " v 5.0m"}, {13, " v 5.0n"},
        {14, " v 5.0p"}, {24, " v 5.0z"}, {25, " v 5.0.25"}};
    // Releases 1 to 24 become the letters a to z with l and o left out: 11 is k, 12 m, 14 p and 24
    // z. Release 25 is written as .25 instead.
    for (const Case &c : cases)
        EXPECT_EQ(versionLabel({5, 0, c.release, 7}), QString::fromLatin1(c.label)) << c.release;
    EXPECT_TRUE(versionLabel(currentProgramVersion()).startsWith(QStringLiteral(" v ")));
}

TEST(makeUniqueName, LayoutEntries)
{
    // Copying Page A twice; the entries carry the paper in parentheses.
    QStringList entries{QStringLiteral("Page A (Letter)")};
    // The paper in parentheses is removed from each entry before comparing, so Page A (Letter)
    // counts as Page A and the first free number, 1, is appended.
    EXPECT_EQ(makeUniqueName(QStringLiteral("Page A"), entries), QStringLiteral("Page A (1)"));
    entries << QStringLiteral("Page A (1) (Letter)");
    EXPECT_EQ(makeUniqueName(QStringLiteral("Page A"), entries), QStringLiteral("Page A (2)"));
    // The default entry ends in its marker and matches nothing.
    EXPECT_EQ(
        makeUniqueName(QStringLiteral("Mine"), {QStringLiteral("Mine (A4)  <<DEFAULT>>")}), QStringLiteral("Mine"));
    // A custom paper is cut from the blank before "(Custom".
    EXPECT_EQ(
        makeUniqueName(QStringLiteral("Big"), {QStringLiteral("Big (Custom 9\" x 12\")")}), QStringLiteral("Big (1)"));
    // Paper names are removed whatever their case.
    EXPECT_EQ(makeUniqueName(QStringLiteral("P"), {QStringLiteral("P (LETTER)")}), QStringLiteral("P (1)"));
}

TEST(makeUniqueName, ComparisonIsExactAndGivesUpAfter99)
{
    EXPECT_EQ(makeUniqueName(QStringLiteral("star"), {QStringLiteral("Star")}), QStringLiteral("star"));
    QStringList all{QStringLiteral("X")};
    for (int n = 1; n <= 99; ++n)
        all << QStringLiteral("X (%1)").arg(n);
    // With X and X (1) to X (99) all taken, the candidate comes back unchanged. Removing index 50,
    // which holds X (50) because X sits at 0, frees that number.
    EXPECT_EQ(makeUniqueName(QStringLiteral("X"), all), QStringLiteral("X"));
    all.removeAt(50);
    EXPECT_EQ(makeUniqueName(QStringLiteral("X"), all), QStringLiteral("X (50)"));
}

TEST(makeUniqueName, NamesFitTheFieldAndStayUniqueThere)
{
    const QString t35(35, QLatin1Char('T'));
    const QString t31(31, QLatin1Char('T'));
    struct Case
    {
        const char *what;
        QString candidate;
        QStringList entries;
        QString expected;
    };
    const Case cases[] = {
        {"a short name needs no cut", QStringLiteral("Zoo"), {QStringLiteral("Zoo")}, QStringLiteral("Zoo (1)")},
        {"a full-length name gives way to the number", t35, {t35}, t31 + QStringLiteral(" (1)")},
        {"the cut numbered name is taken too", t35, {t35, t31 + QStringLiteral(" (1)")}, t31 + QStringLiteral(" (2)")},
        {"a long candidate is cut to the field", t35 + QStringLiteral("XY"), {}, t35},
        {"two-digit numbers cut one more", t35,
            [&] {
                QStringList all{t35};
                for (int n = 1; n <= 9; ++n)
                    all << t31 + QStringLiteral(" (%1)").arg(n);
                return all;
            }(),
            QString(30, QLatin1Char('T')) + QStringLiteral(" (10)")},
    };
    for (const Case &c : cases) {
        // With field width 35, a 35-character name is cut to 31 so that " (1)" fits in four more
        // characters; a two-digit suffix such as " (10)" takes five, so the name is cut to 30.
        const QString name = makeUniqueName(c.candidate, c.entries, 35);
        EXPECT_EQ(name, c.expected) << c.what;
        EXPECT_LE(name.size(), 35) << c.what;
    }
}

} // namespace
} // namespace gw
