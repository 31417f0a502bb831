#pragma once

#include <cstdint>
#include <random>

namespace gw {

// The fitting algorithm's random numbers: a Mersenne Twister (its sequence
// is fixed by the C++ standard) reduced to 0..n-1 without library
// distributions, so a seed gives the same fits on every machine.
class FitRandom
{
public:
    explicit FitRandom(std::uint64_t seed)
        : m_engine(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)))
    {
    }

    // Uniform in 0..n-1 (0 when n < 1).
    int uniform(int n)
    {
        if (n < 1)
            return 0;
        return static_cast<int>((std::uint64_t(m_engine()) * std::uint64_t(n)) >> 32);
    }

    // A seed from the clock, for runs without a fixed seed.
    static std::uint64_t clockSeed();

private:
    std::mt19937 m_engine;
};

} // namespace gw
