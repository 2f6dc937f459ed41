// The fit test over the grid's blocked bits: along a spiral walk it reads the footprint as runs
// along its rows and skips cells already found blocked, and it must answer exactly as the test
// cell by cell does, on grids that words, masks or other code changed.
#include "RecordingHost.h"
#include "base/Random.h"
#include "engine/Occupancy.h"
#include "model/Workspace.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct FitFixture : ::testing::Test
{
    RecordingHost host;
    Workspace ws{host};

    // A grid of w x h cells of 2 pixels with about `share` of them blocked.
    void RandomGrid(std::mt19937& random, int w, int h, double share)
    {
        ws.CellSize = 2;
        ws.CanvasWidth = 2 * w;
        ws.CanvasHeight = 2 * h;
        ws.Occupancy = Raster(w, h);
        ws.Occupancy.Clear(kFreeCell);
        std::bernoulli_distribution blocked(share);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (blocked(random))
                    ws.Occupancy.SetPixel(x, y, kBlockedCell);
    }
    // A footprint of scattered cells and row runs, some of them longer than a word of bits.
    void RandomProbe(std::mt19937& random, int w, int h)
    {
        ws.Probe = Raster(2 * w, 2 * h);
        ws.ProbePoints.clear();
        std::bernoulli_distribution ink(0.4);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                if (ink(random) || r == h / 2)
                    ws.ProbePoints.push_back({c, r});
        std::shuffle(ws.ProbePoints.begin(), ws.ProbePoints.end(), random);
    }
};

// Every point of a walk, including points whose probe hangs over the grid's edges (cells outside
// read as free), gets the same answer from both tests, and asking twice changes nothing.
TEST_F(FitFixture, TheWalkAnswersAsTheCellByCellTest)
{
    std::mt19937 random(5);
    const struct
    {
        int gridW, gridH, probeW, probeH;
        double blocked;
    } cases[] = {{70, 40, 9, 5, 0.02}, {130, 90, 80, 7, 0.005}, {200, 60, 3, 3, 0.2}, {64, 64, 64, 10, 0.001}};
    for (const auto& c : cases) {
        RandomGrid(random, c.gridW, c.gridH, c.blocked);
        RandomProbe(random, c.probeW, c.probeH);
        StartFitWalk(ws);
        int fits = 0;
        for (int y = -4; y < ws.CanvasHeight + 4; y += 3) {
            for (int x = -4; x < ws.CanvasWidth + 4; x += 1) {
                const bool expected = ProbeFits(ws, x, y);
                ASSERT_EQ(ProbeFitsInWalk(ws, x, y), expected) << c.gridW << " " << x << "," << y;
                ASSERT_EQ(ProbeFitsInWalk(ws, x, y), expected) << "again at " << x << "," << y;
                fits += expected ? 1 : 0;
            }
        }
        EXPECT_GT(fits, 0) << c.gridW;
    }
}

// The blocked bits follow the grid: a word marked on it, and a cell that other code blocks or
// frees in the grid picture, change the answer at once.
TEST_F(FitFixture, TheBitsFollowMarkedWordsAndOutsideChanges)
{
    std::mt19937 random(9);
    RandomGrid(random, 100, 50, 0.0);
    ws.IndexMap = ws.Occupancy;
    ws.Probe = Raster(20, 10);
    ws.ProbePoints = {{0, 0}, {9, 4}, {5, 2}};
    StartFitWalk(ws);
    ASSERT_TRUE(ProbeFitsInWalk(ws, 100, 50));
    MarkPlaced(ws, 100, 50, 1);
    StartFitWalk(ws);
    EXPECT_FALSE(ProbeFitsInWalk(ws, 100, 50));
    EXPECT_FALSE(ProbeFits(ws, 100, 50));
    EXPECT_EQ(FreeCellCount(ws), 100 * 50 - 3);

    ASSERT_TRUE(ProbeFits(ws, 40, 40));
    ws.Occupancy.SetPixel(20, 20, kBlockedCell); // the cell of point (5, 2) at (40, 40)
    EXPECT_FALSE(ProbeFits(ws, 40, 40));
    StartFitWalk(ws);
    EXPECT_FALSE(ProbeFitsInWalk(ws, 40, 40));
    ws.Occupancy.SetPixel(20, 20, kFreeCell);
    StartFitWalk(ws);
    EXPECT_TRUE(ProbeFitsInWalk(ws, 40, 40));
    EXPECT_EQ(FreeCellCount(ws), 100 * 50 - 3);
}

} // namespace
