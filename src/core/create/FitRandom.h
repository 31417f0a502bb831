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

    // The seed of one attempt (1, 2, ...) of a run: every attempt draws
    // from its own stream, so an attempt's fit does not depend on which
    // attempts ran before it or on which thread it ran.
    static std::uint64_t attemptSeed(std::uint64_t runSeed, int attempt)
    {
        // splitmix64 over the run's seed stepped by the attempt number.
        std::uint64_t z = runSeed + std::uint64_t(attempt) * 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    std::mt19937 m_engine;
};

} // namespace gw
