/*
 * Draws numbers from the program-wide generator and checks their range, their spread and how the
 * seed decides their order. Each test sets a fixed seed first, so a failure can be repeated, and
 * most sequences are collected through Draw. The generator is shared by the whole process, so the
 * fixture clears the fixed seed after each test to keep one test from steering the next.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

// Every test leaves the program-wide generator seeded from the clock again.
class RandomTest : public testing::Test
{
protected:
    void TearDown() override { SetFixedSeed(std::nullopt); }

    static std::vector<int> Draw(int count, int n)
    {
        std::vector<int> values;
        for (int i = 0; i < count; ++i)
            values.push_back(Random(n));
        return values;
    }
};

TEST_F(RandomTest, StaysWithinZeroToNMinusOne)
{
    SetFixedSeed(12345);
    for (int n : {1, 2, 3, 7, 10, 52, 1000, 65536, INT_MAX}) {
        SCOPED_TRACE(testing::Message() << "n " << n);
        for (int i = 0; i < 2000; ++i) {
            const int value = Random(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
}

TEST_F(RandomTest, ReachesEveryValueOfASmallRange)
{
    SetFixedSeed(7);
    for (int n : {2, 3, 7, 10}) {
        // 400 draws are ample: with n = 10 the chance of missing a given value is 0.9 to the power
        // 400, below 1e-18.
        const std::vector<int> values = Draw(400, n);
        const std::set<int> seen(values.begin(), values.end());
        EXPECT_EQ(static_cast<int>(seen.size()), n) << "n " << n;
    }
}

TEST_F(RandomTest, NoRangeGivesZero)
{
    SetFixedSeed(99);
    // A range of one has only the value 0, and zero or negative ranges must give 0 too instead of
    // dividing by zero or failing.
    for (int n : {1, 0, -1, -5, INT_MIN})
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(Random(n), 0) << "n " << n;
}

TEST_F(RandomTest, FractionStaysBelowOne)
{
    SetFixedSeed(3);
    for (int i = 0; i < 5000; ++i) {
        const double f = RandomFraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
}

TEST_F(RandomTest, FixedSeedRepeatsTheSequence)
{
    SetFixedSeed(2024);
    ASSERT_EQ(FixedSeed(), std::optional<std::uint64_t>(2024));
    const std::vector<int> first = Draw(50, 1000);
    SetFixedSeed(2024);
    EXPECT_EQ(Draw(50, 1000), first);

    SetFixedSeed(2025);
    EXPECT_NE(Draw(50, 1000), first) << "another seed gives another sequence";
}

TEST_F(RandomTest, ReseedingWithAFixedSeedRestartsTheSequence)
{
    SetFixedSeed(31337);
    const std::vector<int> first = Draw(30, 1 << 20);
    // Draws in between do not matter: every reseed starts over.
    (void)Draw(17, 10);
    // While a fixed seed is set, this call must go back to that seed and leave the clock aside.
    SeedFromClock();
    EXPECT_EQ(Draw(30, 1 << 20), first);
    SeedFromClock();
    EXPECT_EQ(Draw(30, 1 << 20), first);
}

TEST_F(RandomTest, ClockSeedingReturnsWhenTheFixedSeedIsCleared)
{
    SetFixedSeed(5);
    const std::vector<int> fixed = Draw(20, 1 << 30);
    SetFixedSeed(std::nullopt);
    EXPECT_FALSE(FixedSeed().has_value());
    SeedFromClock();
    // Twenty draws from 2^30 values match the fixed seed's only by a vanishing chance.
    EXPECT_NE(Draw(20, 1 << 30), fixed);
}

} // namespace
