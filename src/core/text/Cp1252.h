#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace gw {

// Every text field of Gridwright's files is single-byte Windows-1252.
// Conversion to and from QString happens only here. The mapping is a
// bijection on all 256 byte values (the five bytes Windows-1252 leaves
// undefined map to the C1 control characters of the same value), so bytes
// read from a file survive a decode/encode round trip unchanged.
class Cp1252
{
public:
    static QString decode(QByteArrayView bytes);
    static QChar decodeByte(unsigned char byte);

    // Characters that Windows-1252 cannot hold become '?'.
    static QByteArray encode(const QString &text);
    static unsigned char encodeChar(QChar ch);
    // True when every character of the text has a Windows-1252 byte.
    static bool canEncode(const QString &text);

    // The character typed by holding Alt and entering these digits on the
    // numeric keypad (a non-digit counts as 0): the Windows-1252 character of
    // the number, taken modulo 256. Nothing for code 0 or no digits.
    static std::optional<QChar> fromKeypadCode(const QString &digits);

    // Windows-1252 casing: A-Z/a-z and the accented letters 0xC0-0xDE /
    // 0xE0-0xFE except 0xD7 and 0xF7. Every other byte is left alone.
    static unsigned char toLower(unsigned char byte);
    static unsigned char toUpper(unsigned char byte);
    static QByteArray toLower(QByteArrayView bytes);
    static QString toLower(const QString &text);
    static QString toUpper(const QString &text);

    // Case-insensitive equality and ordering by Windows-1252 lower-casing.
    static bool equalsIgnoreCase(const QString &a, const QString &b);
    static int compareIgnoreCase(const QString &a, const QString &b);
};

} // namespace gw
