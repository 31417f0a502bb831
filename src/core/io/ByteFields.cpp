/*
 * Implements ByteFields' two string layouts, converting between Windows-1252 bytes and QString at
 * the edge. Each reader and writer first checks that the whole field fits the span; if it does
 * not, a reader returns empty and a writer writes nothing.
 */
#include "core/io/ByteFields.h"

#include "core/text/Cp1252.h"

#include <algorithm>

namespace gw {

QByteArray ByteFields::shortStringBytes(ConstBytes b, std::size_t off, int capacity)
{
    // The field is one length byte plus capacity character bytes, so capacity 10 needs 11 bytes
    // from off; a length byte of 200 then reads as 10 characters.
    if (capacity <= 0 || !fits(b, off, std::size_t(capacity) + 1))
        return {};
    const int length = std::min<int>(b[off], capacity);
    return QByteArray(reinterpret_cast<const char *>(b.data() + off + 1), length);
}

QString ByteFields::shortString(ConstBytes b, std::size_t off, int capacity)
{
    return Cp1252::decode(shortStringBytes(b, off, capacity));
}

void ByteFields::setShortStringBytes(Bytes b, std::size_t off, int capacity, QByteArrayView text)
{
    // A capacity above 255 could not be recorded in the length byte, so such a field is left
    // untouched.
    if (capacity <= 0 || capacity > 255 || !fits(b, off, std::size_t(capacity) + 1))
        return;
    // Longer text is cut to the capacity, and the character bytes past the new length keep their
    // old values.
    const auto length = static_cast<std::size_t>(std::min<qsizetype>(text.size(), capacity));
    b[off] = static_cast<std::uint8_t>(length);
    if (length > 0)
        std::memcpy(b.data() + off + 1, text.data(), length);
}

void ByteFields::setShortString(Bytes b, std::size_t off, int capacity, const QString &text)
{
    setShortStringBytes(b, off, capacity, Cp1252::encode(text));
}

QByteArray ByteFields::zeroStringBytes(ConstBytes b, std::size_t off, int size)
{
    if (size <= 0 || !fits(b, off, std::size_t(size)))
        return {};
    const auto *begin = b.data() + off;
    // A hostile field may lack its terminator: never look past the field.
    const auto *end = std::find(begin, begin + size - 1, std::uint8_t(0));
    return QByteArray(reinterpret_cast<const char *>(begin), end - begin);
}

QString ByteFields::zeroString(ConstBytes b, std::size_t off, int size)
{
    return Cp1252::decode(zeroStringBytes(b, off, size));
}

void ByteFields::setZeroString(Bytes b, std::size_t off, int size, const QString &text)
{
    if (size <= 0 || !fits(b, off, std::size_t(size)))
        return;
    const QByteArray bytes = Cp1252::encode(text);
    // Cut at an embedded NUL as a reader would, and at the capacity.
    qsizetype length = bytes.indexOf('\0');
    if (length < 0)
        length = bytes.size();
    // With size 8 at most 7 bytes are copied, so the terminator written at off + length always
    // lands inside the field.
    length = std::min<qsizetype>(length, size - 1);
    std::memcpy(b.data() + off, bytes.constData(), std::size_t(length));
    b[off + std::size_t(length)] = 0;
}

} // namespace gw
