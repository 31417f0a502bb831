/*
 * Converts between Windows-1252 bytes and QString. Decoding maps 0x80..0x9F through a 32-entry
 * table and every other byte to the code point of the same value. Encoding reverses this with a
 * range check, then a linear search of the table, and '?' for the rest. The QString casing and
 * comparison functions encode each character, change case on the byte and decode it back. A real
 * '?' is told apart from the fallback wherever that matters.
 */
#include "core/text/Cp1252.h"

#include <array>

namespace gw {

namespace {

// Unicode code points of the bytes 0x80..0x9F. Undefined bytes keep their
// own value (C1 controls) so that every byte round-trips.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// Upper and lower ranges sit 0x20 apart, so toLower adds and toUpper subtracts 0x20. 0xDF and 0xFF
// are lower-case bytes with no upper partner here, so both stay unchanged.
bool isUpperLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7); }

bool isLowerLetter(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7); }

} // namespace

QChar Cp1252::decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHigh[byte - 0x80]);
    return QChar(char16_t(byte));
}

QString Cp1252::decode(QByteArrayView bytes)
{
    QString out;
    // One byte gives exactly one UTF-16 unit, so the result is sized once and filled in place.
    out.resize(bytes.size());
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = decodeByte(static_cast<unsigned char>(bytes[i]));
    return out;
}

unsigned char Cp1252::encodeChar(QChar ch)
{
    const char16_t u = ch.unicode();
    // Only 0x80..0x9F need the table; the rest of the byte range equals its code point. A code
    // point found at table index i encodes as 0x80 + i.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    }
    return '?';
}

QByteArray Cp1252::encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A surrogate pair is one character that Windows-1252 cannot hold.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append(static_cast<char>(encodeChar(ch)));
    }
    return out;
}

bool Cp1252::canEncode(const QString &text)
{
    for (const QChar ch : text) {
        // encodeChar returns '?' both for a real '?' and for a character it cannot hold, so the
        // character itself decides.
        if (encodeChar(ch) == '?' && ch != QLatin1Char('?'))
            return false;
    }
    return true;
}

unsigned char Cp1252::toLower(unsigned char byte)
{
    return isUpperLetter(byte) ? static_cast<unsigned char>(byte + 0x20) : byte;
}

unsigned char Cp1252::toUpper(unsigned char byte)
{
    return isLowerLetter(byte) ? static_cast<unsigned char>(byte - 0x20) : byte;
}

QByteArray Cp1252::toLower(QByteArrayView bytes)
{
    QByteArray out(bytes.data(), bytes.size());
    for (char &c : out)
        c = static_cast<char>(toLower(static_cast<unsigned char>(c)));
    return out;
}

QString Cp1252::toLower(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        // Characters outside Windows-1252 are no letters of it; keep them.
        const unsigned char b = encodeChar(ch);
        // A character outside the code page gives '?' and is left unchanged rather than turned
        // into '?'.
        if (b != '?' || ch == QLatin1Char('?'))
            ch = decodeByte(toLower(b));
    }
    return out;
}

QString Cp1252::toUpper(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        const unsigned char b = encodeChar(ch);
        if (b != '?' || ch == QLatin1Char('?'))
            ch = decodeByte(toUpper(b));
    }
    return out;
}

bool Cp1252::equalsIgnoreCase(const QString &a, const QString &b)
{
    return a.size() == b.size() && compareIgnoreCase(a, b) == 0;
}

int Cp1252::compareIgnoreCase(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char ca = toLower(encodeChar(a.at(i)));
        const unsigned char cb = toLower(encodeChar(b.at(i)));
        // Characters are compared by lower-cased byte value, not by Unicode order.
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Two different characters outside Windows-1252 both encode as '?'.
        if (ca == '?' && a.at(i) != b.at(i))
            return a.at(i) < b.at(i) ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When one text is a prefix of the other, the shorter sorts first.
    return a.size() < b.size() ? -1 : 1;
}

std::optional<QChar> Cp1252::fromKeypadCode(const QString &digits)
{
    unsigned code = 0;
    for (const QChar c : digits)
        code = (code * 10 + (c >= QLatin1Char('0') && c <= QLatin1Char('9') ? unsigned(c.unicode() - '0') : 0)) % 256;
    if (code == 0)
        return std::nullopt;
    return decodeByte(static_cast<unsigned char>(code));
}

} // namespace gw
