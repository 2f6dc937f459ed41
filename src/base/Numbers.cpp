#include "Numbers.h"

#include <cmath>
#include <limits>

std::int64_t RoundHalfEven64(double value)
{
    if (std::isnan(value))
        return 0;
    // Huge values and the infinities clamp; 2^63 is exact as a double.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (value >= kTwoTo63)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -kTwoTo63)
        return std::numeric_limits<std::int64_t>::min();
    // The placement calls this millions of times: nearbyint in the default rounding mode (to
    // nearest, ties to even) is one instruction. Doubles from 2^52 up are whole, so rounding
    // never carries a value below 2^63 up to it.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

int RoundHalfEven(double value)
{
    if (value > -2147483648.5 && value < 2147483647.5)
        return static_cast<int>(std::nearbyint(value));
    std::int64_t wide = RoundHalfEven64(value);
    if (wide > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (wide < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(wide);
}
