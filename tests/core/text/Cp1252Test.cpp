/*
 * Checks the Windows-1252 conversions: byte-to-character decoding and encoding, the question-mark
 * fallback for characters outside the code page, case mapping within it, and turning typed keypad
 * digit strings into characters.
 */
#include "core/text/Cp1252.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // All 256 byte values must survive a decode followed by an encode.
    EXPECT_EQ(Cp1252::encode(Cp1252::decode(all)), all);
}

TEST(Cp1252, MapsTheWindowsRange)
{
    EXPECT_EQ(Cp1252::decodeByte(0x80), QChar(0x20AC)); // euro sign
    EXPECT_EQ(Cp1252::decodeByte(0x9F), QChar(0x0178));
    EXPECT_EQ(Cp1252::decodeByte(0xE9), QChar(0x00E9));
    EXPECT_EQ(Cp1252::encode(QStringLiteral("\u2019")), QByteArray("\x92"));
}

TEST(Cp1252, UnrepresentableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(Cp1252::encode(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
    // The emoji is a surrogate pair, two QChars in UTF-16, yet it yields a single question mark.
    EXPECT_EQ(Cp1252::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y")) << "one ? per emoji";
    EXPECT_FALSE(Cp1252::canEncode(QStringLiteral("\u4e2d")));
    EXPECT_TRUE(Cp1252::canEncode(QStringLiteral("caf\u00e9 ?")));
}

TEST(Cp1252, CaseFolding)
{
    struct Case
    {
        unsigned char upper, lower;
    };
    const Case pairs[] = {{'A', 'a'}, {'Z', 'z'}, {0xC0, 0xE0}, {0xC9, 0xE9}, {0xDE, 0xFE}};
    for (const Case &c : pairs) {
        EXPECT_EQ(Cp1252::toLower(c.upper), c.lower);
        EXPECT_EQ(Cp1252::toUpper(c.lower), c.upper);
    }
    // Not letters of the casing rule: multiplication and division signs,
    // sharp s, y with diaeresis, and the 0x80..0xBF range.
    for (int b : {0xD7, 0xF7, 0xDF, 0xFF, 0x8A, 0x9A, int('1'), int('[')})
        EXPECT_EQ(Cp1252::toLower(static_cast<unsigned char>(b)), b) << b;
    EXPECT_TRUE(Cp1252::equalsIgnoreCase(QStringLiteral("\u00c9T\u00c9"), QStringLiteral("\u00e9t\u00e9")));
    EXPECT_FALSE(Cp1252::equalsIgnoreCase(QStringLiteral("a"), QStringLiteral("ab")));
}

TEST(Cp1252, KeypadCodesTypeTheirWindowsCharacter)
{
    const struct
    {
        const char *digits;
        char16_t expected; // 0: nothing typed
    } cases[] = {
        {"0225", u'\u00e1'},
        {"0241", u'\u00f1'},
        {"241", u'\u00f1'},
        {"0128", u'\u20ac'},
        {"0156", u'\u0153'},
        {"065", u'A'},
        {"321", u'A'}, // 321 mod 256
        {"0x41", u')'}, // the x is keypad 0: "0041"
        {"", 0},
        {"0", 0},
        {"0256", 0},
    };
    // With a leading 0 the number must fit in a byte, so 0256 types nothing. Without one it wraps:
    // 321 gives 65, which is A.
    for (const auto &c : cases) {
        const auto typed = Cp1252::fromKeypadCode(QString::fromLatin1(c.digits));
        if (c.expected == 0)
            EXPECT_FALSE(typed) << c.digits;
        else
            EXPECT_EQ(typed.value_or(QChar()), QChar(c.expected)) << c.digits;
    }
}

} // namespace
} // namespace gw
