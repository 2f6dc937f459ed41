#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct RoundCase
{
    double value;
    int expected;
};

// Halves go to the even neighbour on both sides of zero; everything else to the nearest whole
// number. The cases just beside a half catch the "add 0.5 and truncate" shortcut.
const RoundCase kRoundCases[] = {
    {0.0, 0},
    {-0.0, 0},
    {0.5, 0},
    {1.5, 2},
    {2.5, 2},
    {3.5, 4},
    {-0.5, 0},
    {-1.5, -2},
    {-2.5, -2},
    {-3.5, -4},
    {2.4999, 2},
    {2.5001, 3},
    {-2.4999, -2},
    {-2.5001, -3},
    {0.49999999999999994, 0},
    {1.25, 1},
    {1.75, 2},
    {-1.75, -2},
    {7.68, 8},
    {103.125, 103},
    {2147483646.5, 2147483646},
    {-2147483647.5, -2147483648},
    {std::numeric_limits<double>::quiet_NaN(), 0},
    {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
    {-std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min()},
    {1e12, std::numeric_limits<int>::max()},
    {-1e12, std::numeric_limits<int>::min()},
    {1e300, std::numeric_limits<int>::max()},
    {-1e300, std::numeric_limits<int>::min()},
    {2147483648.0, std::numeric_limits<int>::max()},
    {-2147483649.0, std::numeric_limits<int>::min()},
};

TEST(RoundHalfEven, TableOfCases)
{
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.expected);
    }
}

TEST(RoundHalfEven, SinglePrecisionValuesRoundAsTheirExactValue)
{
    // A float that prints as 0.3 * 5 is not exactly 1.5; the rounding follows the stored value.
    const float justBelowHalf = std::nextafter(2.5f, 0.0f);
    EXPECT_EQ(RoundHalfEven(static_cast<double>(justBelowHalf)), 2);
    const float justAboveHalf = std::nextafter(2.5f, 5.0f);
    EXPECT_EQ(RoundHalfEven(static_cast<double>(justAboveHalf)), 3);
    EXPECT_EQ(RoundHalfEven(static_cast<double>(0.5f)), 0);
}

struct Round64Case
{
    double value;
    std::int64_t expected;
};

const Round64Case kRound64Cases[] = {
    {2.5, 2},
    {-2.5, -2},
    {4294967296.5, 4294967296LL},
    {4294967297.5, 4294967298LL},
    {-4294967297.5, -4294967298LL},
    // Whole doubles near the end of the 64-bit range are kept as they are...
    {9.21e18, 9210000000000000000LL},
    {-9.21e18, -9210000000000000000LL},
    {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
    // ...and those beyond it clamp.
    {9223372036854775808.0, std::numeric_limits<std::int64_t>::max()},
    {1e19, std::numeric_limits<std::int64_t>::max()},
    {-1e19, std::numeric_limits<std::int64_t>::min()},
    {std::numeric_limits<double>::quiet_NaN(), 0},
    {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
    {-std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::min()},
};

TEST(RoundHalfEven64, TableOfCases)
{
    for (const Round64Case& c : kRound64Cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(RoundHalfEven64(c.value), c.expected);
    }
}

} // namespace
