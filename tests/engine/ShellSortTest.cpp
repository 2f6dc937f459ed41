#include "engine/ShellSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

// Keys and companions numbered from 1; element 0 holds a marker that the sort must not touch.
struct Numbered
{
    std::vector<long long> keys{-777};
    std::vector<int> companions{-888};

    void Add(long long key, int companion)
    {
        keys.push_back(key);
        companions.push_back(companion);
    }
    [[nodiscard]] int Count() const { return static_cast<int>(keys.size()) - 1; }
    [[nodiscard]] std::vector<std::pair<long long, int>> Pairs() const
    {
        std::vector<std::pair<long long, int>> pairs;
        for (size_t i = 1; i < keys.size(); ++i)
            pairs.emplace_back(keys[i], companions[i]);
        return pairs;
    }
};

TEST(ShellSortByKey, SortsRandomKeysWithTheirCompanions)
{
    std::mt19937 engine(20240611);
    for (int n = 0; n <= 200; ++n) {
        SCOPED_TRACE(testing::Message() << "n " << n);
        // Small key ranges give many equal keys, large ones few.
        std::uniform_int_distribution<long long> keyOf(-5, n % 3 == 0 ? 5 : 1000000);
        Numbered data;
        for (int i = 1; i <= n; ++i)
            data.Add(keyOf(engine), i);
        std::vector<std::pair<long long, int>> expected = data.Pairs();

        ShellSortByKey(data.keys, data.companions, n);

        EXPECT_EQ(data.keys[0], -777);
        EXPECT_EQ(data.companions[0], -888);
        std::vector<std::pair<long long, int>> sorted = data.Pairs();
        ASSERT_TRUE(std::is_sorted(data.keys.begin() + 1, data.keys.end()));
        // Every key kept its companion: the same pairs, only reordered.
        std::sort(expected.begin(), expected.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected);
    }
}

TEST(ShellSortByKey, SortsOnlyTheFirstNElements)
{
    Numbered data;
    for (long long key : {5, 4, 3, 2, 1})
        data.Add(key, static_cast<int>(key) * 10);
    ShellSortByKey(data.keys, data.companions, 3);
    EXPECT_EQ(data.keys, (std::vector<long long>{-777, 3, 4, 5, 2, 1}));
    EXPECT_EQ(data.companions, (std::vector<int>{-888, 30, 40, 50, 20, 10}));
}

TEST(ShellSortByKey, ArraysTooShortForNAreLeftAlone)
{
    Numbered data;
    for (long long key : {3, 2, 1})
        data.Add(key, static_cast<int>(key));
    const Numbered before = data;
    ShellSortByKey(data.keys, data.companions, 4);
    EXPECT_EQ(data.keys, before.keys);
    EXPECT_EQ(data.companions, before.companions);
}

// The gaps are 1, 4, 13, ... below n, largest first, each pass an insertion with a strict '>':
// equal keys are not moved past each other within one gap, but a larger gap may carry a key past
// its equals. These orders are what that procedure gives, not what a stable sort would.
struct OrderCase
{
    const char* name;
    std::vector<long long> keys;         // positions 1..n
    std::vector<int> expectedCompanions; // companion i started at position i
};

TEST(ShellSortByKey, EqualKeysEndInTheOrderTheGapsGive)
{
    const OrderCase cases[] = {
        // Gap 1 only (n < 5): a stable insertion sort.
        {"one gap", {2, 1, 2, 1}, {2, 4, 1, 3}},
        // Gap 4: position 5 (key 1) jumps to position 1, ahead of the 1s at 2 to 4.
        {"gap four overtakes", {3, 1, 1, 1, 1, 2}, {5, 2, 3, 4, 6, 1}},
        // Gap 4 compares positions 1 and 5 only; equal keys there stay, so 1 keeps its place.
        {"gap four keeps equals", {2, 1, 1, 1, 2, 1}, {2, 3, 4, 6, 1, 5}},
        // Gap 4 carries the 1s from positions 5 and 6 ahead of those at 3 and 4.
        {"two gaps", {9, 8, 1, 1, 1, 1, 5}, {5, 6, 3, 4, 7, 2, 1}},
        // n = 13: gaps 4 and 1 (13 itself is not below n).
        {"thirteen", {2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {9, 10, 11, 12, 13, 6, 7, 8, 5, 2, 3, 4, 1}},
        // n = 14: gap 13 swaps positions 1 and 14 first.
        {"gap thirteen",
         {5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Numbered data;
        for (size_t i = 0; i < c.keys.size(); ++i)
            data.Add(c.keys[i], static_cast<int>(i) + 1);
        ShellSortByKey(data.keys, data.companions, data.Count());
        ASSERT_TRUE(std::is_sorted(data.keys.begin() + 1, data.keys.end()));
        const std::vector<int> companions(data.companions.begin() + 1, data.companions.end());
        EXPECT_EQ(companions, c.expectedCompanions);
    }
}

} // namespace
