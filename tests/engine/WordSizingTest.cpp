// Word sizes: the nine curves, the factor, edited sizes and the edge cases of the curves.
#include "RecordingHost.h"
#include "engine/WordSizing.h"
#include "model/Workspace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The sizes are worked out from the counts and settings the tests write into the workspace. No
// text is counted, no font loaded and nothing drawn.
struct SizingFixture : ::testing::Test
{
    RecordingHost host;
    Workspace ws{host};

    void SetCounts(const std::vector<int>& counts)
    {
        // Words are numbered from 1, so counts[0] goes to WordCounts[1]. The arrays get two slots
        // more than there are words: the unused slot 0 and one past the end. Amount must be set
        // first, as the array size is taken from it.
        ws.Words.Amount = static_cast<int>(counts.size());
        ws.Words.SizeArrays(ws.Words.Amount + 2);
        for (size_t i = 0; i < counts.size(); ++i)
            ws.Words.WordCounts[i + 1] = counts[i];
    }
};

TEST_F(SizingFixture, RankCurvesRunFromBaseSizeToSmallestSize)
{
    // The rank curves look only at a word's position, so the amount and the arrays are enough and
    // no counts are filled in.
    ws.Words.Amount = 50;
    ws.Words.SizeArrays(52);
    struct Row
    {
        int method;
        double at[5]; // positions 1, 2, 10, 25, 50
    };
    // With base 56 and range 3 the smallest size is 56 / 6 = 9.33, rounded to 9. Method 3 is a
    // straight line between them: position 10 gives 56 - 47 x 9/49 = 47.37. Method 1 falls with
    // the logarithm of the position: position 2 gives 56 - 47 x ln 2 / ln 50 = 47.67.
    const Row table[] = {
        {0, {56, 40.51, 19.09, 12.44, 9}},
        {1, {56, 47.67, 28.34, 17.33, 9}},
        {2, {56, 53.95, 40.03, 22.87, 9}},
        {3, {56, 55.04, 47.37, 32.98, 9}},
    };
    const int positions[5] = {1, 2, 10, 25, 50};
    for (const Row& row : table)
        for (int p = 0; p < 5; ++p)
            EXPECT_NEAR(WordSize(ws, 56, 3, row.method, positions[p]), row.at[p], 0.01)
                << "method " << row.method << " at " << positions[p];
}

TEST_F(SizingFixture, FrequencyCurvesFollowTheRelativeCounts)
{
    SetCounts({100, 50, 20, 5});
    struct Row
    {
        int method;
        double at[4];
    };
    // Here the count decides, not the position. Method 4 is linear in the count: 50 lies 45/95 of
    // the way from 5 to 100, so the size is 9 + 47 x 45/95 = 31.26. Method 6 takes logarithms: 9 +
    // 47 x ln 10 / ln 20 = 45.13.
    const Row table[] = {
        {4, {56, 31.26, 16.42, 9}},
        {5, {56, 21.40, 12.01, 9}},
        {6, {56, 45.13, 30.75, 9}},
        {7, {56, 36.68, 20.97, 9}},
    };
    for (const Row& row : table)
        for (int i = 1; i <= 4; ++i)
            EXPECT_NEAR(WordSize(ws, 56, 3, row.method, i), row.at[i - 1], 0.01) << "method " << row.method;
}

TEST_F(SizingFixture, EqualCountsAndSingleWordsGetTheBaseSize)
{
    // With equal counts the distance between the highest and the lowest is 0, which leaves the
    // frequency curves nothing to scale by. Every word then gets the base size.
    SetCounts({7, 7, 7});
    for (int method = 4; method <= 7; ++method)
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(WordSize(ws, 56, 3, method, i), 56.0, 1e-3) << method;
    // A single word is both first and last on a rank curve. The top wins: 56, not 9.
    SetCounts({9});
    for (int method = 0; method <= 3; ++method)
        EXPECT_NEAR(WordSize(ws, 56, 3, method, 1), 56.0, 1e-3) << method;
}

TEST_F(SizingFixture, AtRandomStaysBetweenEightAndBelowTheBaseSize)
{
    SetCounts({10, 5});
    // The size is drawn anew on each call, so the bounds are checked over many rounds.
    for (int round = 0; round < 200; ++round) {
        const float size = WordSize(ws, 20, 3, 8, 1);
        EXPECT_GE(size, 8.0f);
        EXPECT_LE(size, 19.0f);
        EXPECT_GE(WordSize(ws, 5, 3, 8, 1), 8.0f); // too small a base size still gives at least 8
    }
    EXPECT_GE(WordSize(ws, 20, 3, 42, 1), 8.0f); // an index past the list is "At random"
}

TEST_F(SizingFixture, OverrideAmountEndsTheCurveAtTheLastCountedWord)
{
    // SetCounts has to come first, as it sets Amount itself. The amount is raised afterwards, and
    // EnsureArrays must make room without losing the four counts.
    SetCounts({100, 50, 20, 5});
    ws.Words.Amount = 8; // positions 5..8 hold no word
    ws.Words.EnsureArrays(10);
    for (int method = 4; method <= 7; ++method) {
        // Word 4 still gets the smallest size although Amount is 8: the curve ends at count 5, not
        // at the empty positions after it. Ending at a count of 0 would bring in the logarithm of
        // 0, hence the check for finite values.
        EXPECT_NEAR(WordSize(ws, 56, 3, method, 4), 9.0, 0.01) << method;
        EXPECT_TRUE(std::isfinite(WordSize(ws, 56, 3, method, 2))) << method;
    }
}

// Every curve meets its ends exactly, so that the last word's font size does not flip at a half:
// round(9 x 0.5) = 4 (halves to even) for all eight curves, not 5 for some of them.
TEST_F(SizingFixture, EveryCurveGivesExactlyTheBaseSizeAtTheTopAndTheSmallestSizeAtTheEnd)
{
    struct Case
    {
        std::vector<int> counts;
        int base;
        int range;
    };
    // The cases cover a short list, ties near the end, and other bases and ranges: 144 / 4 gives a
    // smallest size of 36, 200 / 8 one of 25.
    const Case cases[] = {
        {{100, 50, 20, 5}, 56, 3},
        {{977, 400, 311, 120, 57, 33, 12, 7, 7, 3}, 56, 3},
        {{5000, 1200, 800, 13, 11}, 144, 1},
        {{71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 3},
         200,
         5},
    };
    for (const Case& c : cases) {
        SetCounts(c.counts);
        const int n = static_cast<int>(c.counts.size());
        const float smin = static_cast<float>(std::lround(c.base / static_cast<double>(c.range + 3)));
        for (int method = 0; method <= 7; ++method) {
            EXPECT_EQ(WordSize(ws, c.base, c.range, method, 1), static_cast<float>(c.base)) << method;
            EXPECT_EQ(WordSize(ws, c.base, c.range, method, n), smin)
                << "method " << method << " base " << c.base;
        }
    }
    // The rank curves end at the run's amount however long it is.
    for (int amount : {2, 50, 250, 1000}) {
        ws.Words.Amount = amount;
        ws.Words.SizeArrays(amount + 2);
        for (int method = 0; method <= 3; ++method)
            EXPECT_EQ(WordSize(ws, 56, 3, method, amount), 9.0f)
                << "method " << method << " amount " << amount;
    }

    // The loop above left an amount of 1000 behind; this brings back four words, so that word 4 is
    // the last one again.
    SetCounts({100, 50, 20, 5});
    ws.BaseSize = 56;
    ws.FontSizeFactor = 0.5f;
    for (int method = 0; method <= 7; ++method) {
        ws.Settings.SizeEngineBox = method;
        EXPECT_EQ(FontSizeForWord(ws, 4), 4) << method;
        EXPECT_EQ(FontSizeForWord(ws, 1), 28) << method;
    }
}

TEST_F(SizingFixture, FactorAndEditedValuesDecideTheDrawnSize)
{
    ws.Words.Amount = 50;
    ws.Words.SizeArrays(52);
    ws.Settings.SizeEngineBox = 0;
    ws.BaseSize = 56;
    ws.FontSizeFactor = 0.5f;
    EXPECT_EQ(FontSizeForWord(ws, 1), 28);
    // An edited size is taken as it stands: 120 stays 120 and is not halved by the factor.
    ws.Words.EditedSizes[1] = 120;
    ws.Settings.EditBox = true;
    EXPECT_EQ(FontSizeForWord(ws, 1), 120);
}

TEST_F(SizingFixture, OverrideAmountTogglesTheBarMaximum)
{
    ws.Words.DistinctWords = 40;
    OverrideAmount(ws);
    EXPECT_TRUE(ws.Settings.IncreaseAmount);
    EXPECT_EQ(ws.Settings.AmountBarMax, 4000);
    // 3000 is allowed only under the raised maximum. Switching back must pull the bar down to the
    // 40 distinct words as well, or it would stand beyond its own end.
    ws.Settings.AmountBar = 3000;
    OverrideAmount(ws);
    EXPECT_FALSE(ws.Settings.IncreaseAmount);
    EXPECT_EQ(ws.Settings.AmountBarMax, 40);
    EXPECT_EQ(ws.Settings.AmountBar, 40);
}

} // namespace
