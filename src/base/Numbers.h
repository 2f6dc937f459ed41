#pragma once
// Rounding as the program means it: nearest whole number, halves to the even neighbour.

#include <cstdint>

[[nodiscard]] int RoundHalfEven(double value);
[[nodiscard]] std::int64_t RoundHalfEven64(double value);
