#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace gw::test {

// The records the crash tests of record files write and look for: every
// byte differs from its neighbours, and the seed stands in the first four
// bytes, so a record can be told by its first bytes and checked whole.
inline void recordPattern(std::span<std::uint8_t> bytes, unsigned seed)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t((seed * 131u + i * 7u + (i >> 8)) & 0xFF);
    if (bytes.size() >= 4)
        std::memcpy(bytes.data(), &seed, 4);
}

} // namespace gw::test
