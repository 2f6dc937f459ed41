#include "Numbers.h"

#include <cmath>
#include <limits>

std::int64_t RoundHalfEven64(double value)
{
    if (!std::isfinite(value))
        return 0;
    double floorValue = std::floor(value);
    double fraction = value - floorValue;
    double result = floorValue;
    if (fraction > 0.5)
        result = floorValue + 1.0;
    else if (fraction == 0.5)
        result = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    constexpr double kMax = 9.2e18;
    if (result > kMax)
        return std::numeric_limits<std::int64_t>::max();
    if (result < -kMax)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(result);
}

int RoundHalfEven(double value)
{
    std::int64_t wide = RoundHalfEven64(value);
    if (wide > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (wide < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(wide);
}
