/*
 * Draws pseudo-random numbers from one generator per thread, each seeded from the steady clock at
 * its first use. Seeding restarts the calling thread's sequence only, and the same seed with the
 * same order of draws repeats the same numbers. A fixed seed, held once for the whole process,
 * takes the clock's place in SeedFromClock until it is cleared.
 */
#include "Random.h"

#include <chrono>

namespace {

// splitmix64 seeds a xoshiro256** state: small, fast and the same on every platform.
struct Generator
{
    std::uint64_t s[4] = {1, 2, 3, 4};

    static std::uint64_t SplitMix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    void Seed(std::uint64_t seed)
    {
        // Each call moves seed on, so the four words come from different inputs and cannot all be
        // zero, a state Next would never leave.
        for (auto& word : s)
            word = SplitMix(seed);
    }

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& TheGenerator()
{
    thread_local Generator generator = [] {
        Generator g;
        g.Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return g;
    }();
    return generator;
}

std::optional<std::uint64_t>& TheFixedSeed()
{
    static std::optional<std::uint64_t> seed;
    return seed;
}

} // namespace

int Random(int n)
{
    if (n <= 0)
        return 0;
    const std::uint64_t high = TheGenerator().Next() >> 32;
    // Scales 32 random bits to 0 .. n - 1 without a division: for n = 6, high = 0x80000000 gives
    // 3.
    return static_cast<int>((high * static_cast<std::uint64_t>(n)) >> 32);
}

double RandomFraction()
{
    // The top 53 bits, as many as a double holds exactly, give 0 up to but not including 1.
    return static_cast<double>(TheGenerator().Next() >> 11) * 0x1.0p-53;
}

std::uint64_t SeedFromClock()
{
    if (TheFixedSeed()) {
        TheGenerator().Seed(*TheFixedSeed());
        return *TheFixedSeed();
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::uint64_t seed = static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(tick) << 17);
    TheGenerator().Seed(seed);
    return seed;
}

void SeedWith(std::uint64_t seed)
{
    TheGenerator().Seed(seed);
}

void SetFixedSeed(std::optional<std::uint64_t> seed)
{
    TheFixedSeed() = seed;
    // Clearing the fixed seed leaves the running sequence as it is.
    if (seed)
        TheGenerator().Seed(*seed);
}

std::optional<std::uint64_t> FixedSeed()
{
    return TheFixedSeed();
}
