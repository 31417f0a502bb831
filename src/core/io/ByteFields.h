#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <span>

namespace gw {

// Typed access to the packed little-endian fields of Gridwright's records.
// Every function takes the record's bytes as a span and an offset; an access
// that would not fit inside the span reads as zero / empty and writes
// nothing, so a wrong offset can never touch memory outside the record.
class ByteFields
{
public:
    using Bytes = std::span<std::uint8_t>;
    using ConstBytes = std::span<const std::uint8_t>;

    static bool fits(ConstBytes bytes, std::size_t offset, std::size_t size)
    {
        return offset <= bytes.size() && size <= bytes.size() - offset;
    }

    static std::uint8_t u8(ConstBytes b, std::size_t off) { return off < b.size() ? b[off] : 0; }
    static void setU8(Bytes b, std::size_t off, std::uint8_t v)
    {
        if (off < b.size())
            b[off] = v;
    }

    static bool boolean(ConstBytes b, std::size_t off) { return u8(b, off) != 0; }
    static void setBoolean(Bytes b, std::size_t off, bool v) { setU8(b, off, v ? 1 : 0); }

    static std::int16_t i16(ConstBytes b, std::size_t off) { return load<std::int16_t>(b, off); }
    static void setI16(Bytes b, std::size_t off, std::int16_t v) { store(b, off, v); }
    static std::int32_t i32(ConstBytes b, std::size_t off) { return load<std::int32_t>(b, off); }
    static void setI32(Bytes b, std::size_t off, std::int32_t v) { store(b, off, v); }
    static std::uint32_t u32(ConstBytes b, std::size_t off) { return load<std::uint32_t>(b, off); }
    static void setU32(Bytes b, std::size_t off, std::uint32_t v) { store(b, off, v); }

    static double f64(ConstBytes b, std::size_t off)
    {
        const std::uint64_t raw = load<std::uint64_t>(b, off);
        double v;
        std::memcpy(&v, &raw, sizeof v);
        return v;
    }
    static void setF64(Bytes b, std::size_t off, double v)
    {
        std::uint64_t raw;
        std::memcpy(&raw, &v, sizeof raw);
        store(b, off, raw);
    }

    // string[N]: a length byte, then N character bytes of which the first
    // L count. A length byte above N reads as N. Writing cuts the text to N
    // and leaves the bytes after it as they were.
    static QByteArray shortStringBytes(ConstBytes b, std::size_t off, int capacity);
    static QString shortString(ConstBytes b, std::size_t off, int capacity);
    static void setShortStringBytes(Bytes b, std::size_t off, int capacity, QByteArrayView text);
    static void setShortString(Bytes b, std::size_t off, int capacity, const QString &text);

    // A NUL-terminated text in a field of `size` bytes; the last byte is
    // always the terminator, so at most size - 1 characters are kept.
    static QByteArray zeroStringBytes(ConstBytes b, std::size_t off, int size);
    static QString zeroString(ConstBytes b, std::size_t off, int size);
    static void setZeroString(Bytes b, std::size_t off, int size, const QString &text);

private:
    template <typename T> static T load(ConstBytes b, std::size_t off)
    {
        if (!fits(b, off, sizeof(T)))
            return T{};
        return qFromLittleEndian<T>(b.data() + off);
    }
    template <typename T> static void store(Bytes b, std::size_t off, T v)
    {
        if (fits(b, off, sizeof(T)))
            qToLittleEndian<T>(v, b.data() + off);
    }
};

} // namespace gw
