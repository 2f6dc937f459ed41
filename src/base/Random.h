#pragma once
// The random generator, one for each thread (a layout on a worker thread draws from its own).
// Placement and some colour handlers reseed it from the clock; with a fixed seed (the CLI's
// --seed, tests) every reseed starts the same sequence again, so a run can be repeated exactly.

#include <cstdint>
#include <optional>

// A whole number from 0 to n - 1; 0 when n is 0 or less.
[[nodiscard]] int Random(int n);
// A number in [0, 1).
[[nodiscard]] double RandomFraction();
// Reseeds from the clock, or from the fixed seed when one is set; gives the seed it used.
std::uint64_t SeedFromClock();
// Reseeds with the given seed (a layout made again from the seed of an earlier one).
void SeedWith(std::uint64_t seed);
// Fixes the seed (and reseeds at once); std::nullopt returns to clock seeding.
void SetFixedSeed(std::optional<std::uint64_t> seed);
[[nodiscard]] std::optional<std::uint64_t> FixedSeed();
