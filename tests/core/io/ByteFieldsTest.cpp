/*
 * Checks ByteFields' bounds-checked accessors on small fixed arrays: length-prefixed and
 * zero-terminated strings, little-endian integers and doubles, and access past the buffer, which
 * reads zero and writes nothing.
 */
#include "core/io/ByteFields.h"

#include <gtest/gtest.h>

#include <array>

namespace gw {
namespace {

using BF = ByteFields;

TEST(ByteFields, ShortStringKeepsLeftoversAndCutsToCapacity)
{
    std::array<std::uint8_t, 8> b{};
    BF::setShortString(b, 0, 5, QStringLiteral("ABCDE"));
    // The second write sets the length byte to 2 and overwrites only b[1] and b[2], so "CDE" stays
    // in b[3..5].
    BF::setShortString(b, 0, 5, QStringLiteral("xy"));
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(BF::shortString(b, 0, 5), QStringLiteral("xy"));
    // The characters after the new text are the old ones.
    EXPECT_EQ(b[3], 'C');
    EXPECT_EQ(b[5], 'E');

    // Seven characters against capacity 5 give length 5 and "12345" in b[1..5], with b[6]
    // untouched.
    BF::setShortString(b, 0, 5, QStringLiteral("1234567"));
    EXPECT_EQ(b[0], 5);
    EXPECT_EQ(BF::shortString(b, 0, 5), QStringLiteral("12345"));
    EXPECT_EQ(b[6], 0) << "the byte after the field is untouched";
}

TEST(ByteFields, HostileLengthByteReadsAsCapacity)
{
    // A length byte of 255 exceeds capacity 3, so all 3 stored characters are read.
    std::array<std::uint8_t, 4> b{255, 'a', 'b', 'c'};
    EXPECT_EQ(BF::shortString(b, 0, 3), QStringLiteral("abc"));
}

TEST(ByteFields, AccessOutsideTheBufferReadsZeroAndWritesNothing)
{
    std::array<std::uint8_t, 4> b{1, 2, 3, 4};
    // Offset 1 plus 4 bytes reaches index 4, one past the buffer.
    EXPECT_EQ(BF::i32(b, 1), 0);
    EXPECT_EQ(BF::i16(b, 3), 0);
    EXPECT_EQ(BF::shortString(b, 2, 5), QString());
    BF::setI32(b, 2, -1);
    BF::setShortString(b, 1, 10, QStringLiteral("zz"));
    EXPECT_EQ(b, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

TEST(ByteFields, NumbersAreLittleEndian)
{
    std::array<std::uint8_t, 16> b{};
    BF::setI16(b, 0, -2);
    BF::setI32(b, 2, 0x01020304);
    BF::setF64(b, 6, 8.5);
    // -2 as a 16-bit value is 0xFFFE, stored low byte first.
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_EQ(b[2], 0x04);
    EXPECT_EQ(b[5], 0x01);
    EXPECT_EQ(b[13], 0x40); // 8.5 = 0x4021000000000000
    EXPECT_EQ(b[12], 0x21);
    EXPECT_EQ(BF::f64(b, 6), 8.5);
}

TEST(ByteFields, ZeroStringWithoutTerminatorStopsAtTheFieldEnd)
{
    std::array<std::uint8_t, 6> b{'a', 'b', 'c', 'd', 'e', 'f'};
    // Capacity 4 keeps one byte for the terminator, so at most 3 characters come back.
    EXPECT_EQ(BF::zeroString(b, 0, 4), QStringLiteral("abc"));
    BF::setZeroString(b, 0, 4, QStringLiteral("wxyz!"));
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(BF::zeroString(b, 0, 4), QStringLiteral("wxy"));
    EXPECT_EQ(b[4], 'e');
}

} // namespace
} // namespace gw
