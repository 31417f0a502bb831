#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace gw {

// The storage of a packed file record: exactly N bytes, the same in memory
// and on disk, copied and compared whole. The typed records derive from it
// and add accessors.
template <std::size_t N> class PackedRecord
{
public:
    static constexpr std::size_t Size = N;

    PackedRecord() { m_bytes.fill(0); }
    // Takes the first N bytes; a shorter span leaves the rest zero.
    explicit PackedRecord(std::span<const std::uint8_t> bytes)
    {
        m_bytes.fill(0);
        std::memcpy(m_bytes.data(), bytes.data(), std::min(bytes.size(), N));
    }

    std::span<std::uint8_t> bytes() { return m_bytes; }
    std::span<const std::uint8_t> bytes() const { return m_bytes; }

    friend bool operator==(const PackedRecord &, const PackedRecord &) = default;

protected:
    std::array<std::uint8_t, N> m_bytes;
};

} // namespace gw
