// The fit test over the grid's blocked bits: along a spiral walk it reads the footprint as runs
// along rows or columns and jumps over points that a blocked cell rules out, and it must find
// exactly what testing every point cell by cell finds, on grids that words, masks or other code
// changed.
#include "RecordingHost.h"
#include "base/Random.h"
#include "base/Numbers.h"
#include "engine/Occupancy.h"
#include "model/Workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace {

struct FitFixture : ::testing::Test
{
    RecordingHost host;
    Workspace ws{host};
    PlacementScratch scratch;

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
};

// The walk as it reads: every point of the spiral in turn, each tested cell by cell. The plain walk
// ends at the first point whose probe reaches over an edge; filling, it steps over such points and
// ends after a whole lap of them.
bool WalkPointByPoint(Workspace& ws, PlacementScratch& scratch, int step, bool fill, QPoint& found)
{
    const int w = ws.CanvasWidth;
    const int h = ws.CanvasHeight;
    const double halfWidth = scratch.Probe.Width() / 2.0;
    const double halfHeight = scratch.Probe.Height() / 2.0;
    SpiralState spiral;
    bool lapHadRoom = false;
    for (int points = 0; points < 50'000'000; ++points) {
        const int directionBefore = spiral.direction;
        const QPoint p = NextSpiralPoint(spiral, step, step, w, h);
        const bool outside =
            halfWidth >= p.x() || halfHeight >= p.y() || p.x() + halfWidth >= w || p.y() + halfHeight >= h;
        if (outside) {
            if (!fill)
                return false;
        } else {
            lapHadRoom = true;
            if (ProbeFits(ws, scratch, p.x(), p.y())) {
                found = p;
                return true;
            }
        }
        if (fill && directionBefore == 4 && spiral.direction == 1) {
            if (!lapHadRoom)
                return false;
            lapHadRoom = false;
        }
    }
    ADD_FAILURE() << "the walk did not end";
    return false;
}

// The walk that jumps over points known to fail finds exactly the point that testing every point
// finds, or none when that finds none: on grids of scattered cells and of word-like blocks, with
// footprints wider than the canvas, fine and coarse steps, cells of one to four pixels, odd canvas
// sizes, plain and filling.
TEST_F(FitFixture, TheWalkFindsThePointThatTestingEveryPointFinds)
{
    std::mt19937 random(5);
    int fitsFound = 0;
    int walks = 0;
    for (int round = 0; round < 400; ++round) {
        const int cs = 1 + round % 4;
        const int canvasW = std::uniform_int_distribution<int>(40, 260)(random);
        const int canvasH = std::uniform_int_distribution<int>(30, 180)(random);
        const int gw = std::max(1, RoundHalfEven(static_cast<double>(canvasW) / cs));
        const int gh = std::max(1, RoundHalfEven(static_cast<double>(canvasH) / cs));
        ws.CellSize = cs;
        ws.CanvasWidth = canvasW;
        ws.CanvasHeight = canvasH;
        ws.Occupancy = Raster(gw, gh);
        ws.Occupancy.Clear(kFreeCell);
        // Word-like blocks, then scattered cells.
        const int blocks = std::uniform_int_distribution<int>(0, 40)(random);
        for (int i = 0; i < blocks; ++i) {
            const int bw = std::uniform_int_distribution<int>(1, std::max(1, gw / 3))(random);
            const int bh = std::uniform_int_distribution<int>(1, std::max(1, gh / 5))(random);
            const int bx = std::uniform_int_distribution<int>(0, gw - 1)(random);
            const int by = std::uniform_int_distribution<int>(0, gh - 1)(random);
            for (int y = by; y < std::min(gh, by + bh); ++y)
                for (int x = bx; x < std::min(gw, bx + bw); ++x)
                    ws.Occupancy.SetPixel(x, y, kBlockedCell);
        }
        std::bernoulli_distribution scattered(round % 3 == 0 ? 0.05 : 0.005);
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x)
                if (scattered(random))
                    ws.Occupancy.SetPixel(x, y, kBlockedCell);
        // A probe up to a little wider than the canvas, its footprint a few rows of letters.
        const int pw = std::uniform_int_distribution<int>(3, canvasW + canvasW / 4)(random);
        const int ph = std::uniform_int_distribution<int>(3, std::max(3, canvasH / 2))(random);
        scratch.Probe = Raster(pw, ph);
        scratch.ProbePoints.clear();
        std::bernoulli_distribution ink(round % 2 == 0 ? 0.9 : 0.3);
        for (int r = 0; r < std::max(1, ph / cs); ++r)
            for (int c = 0; c < std::max(1, pw / cs); ++c)
                if (ink(random))
                    scratch.ProbePoints.push_back({c, r});
        if (scratch.ProbePoints.empty())
            scratch.ProbePoints.push_back({0, 0});
        std::shuffle(scratch.ProbePoints.begin(), scratch.ProbePoints.end(), random);

        for (const bool fill : {false, true}) {
            const int step = std::uniform_int_distribution<int>(1, 7)(random);
            QPoint expected(-1, -1);
            const bool expectedFits = WalkPointByPoint(ws, scratch, step, fill, expected);
            const int expectedX = scratch.LastFitX;
            const int expectedY = scratch.LastFitY;
            QPoint point(-1, -1);
            const bool fits = FindSpiralFit(ws, scratch, step, fill, point);
            ++walks;
            ASSERT_EQ(fits, expectedFits) << "round " << round << (fill ? " filling" : " plain");
            if (fits) {
                ++fitsFound;
                EXPECT_EQ(point, expected) << "round " << round << (fill ? " filling" : " plain");
                EXPECT_EQ(scratch.LastFitX, expectedX) << "round " << round;
                EXPECT_EQ(scratch.LastFitY, expectedY) << "round " << round;
            }
        }
    }
    // Both outcomes occur often enough to mean something.
    EXPECT_GT(fitsFound, walks / 4);
    EXPECT_LT(fitsFound, walks - walks / 8);
}

// The blocked bits follow the grid: a word marked on it, and a cell that other code blocks or
// frees in the grid picture, change the answer at once.
TEST_F(FitFixture, TheBitsFollowMarkedWordsAndOutsideChanges)
{
    std::mt19937 random(9);
    RandomGrid(random, 100, 50, 0.0);
    ws.IndexMap = ws.Occupancy;
    scratch.Probe = Raster(20, 10);
    scratch.ProbePoints = {{0, 0}, {9, 4}, {5, 2}};
    QPoint first;
    ASSERT_TRUE(FindSpiralFit(ws, scratch, 2, false, first));
    ASSERT_EQ(first, QPoint(100, 48)); // the spiral's first step up from the centre: the grid is empty
    MarkPlaced(ws, scratch, first.x(), first.y(), 1);
    EXPECT_FALSE(ProbeFits(ws, scratch, first.x(), first.y()));
    QPoint second;
    ASSERT_TRUE(FindSpiralFit(ws, scratch, 2, false, second));
    EXPECT_NE(second, first);
    EXPECT_EQ(FreeCellCount(ws, scratch), 100 * 50 - 3);

    ASSERT_TRUE(ProbeFits(ws, scratch, 40, 40));
    ws.Occupancy.SetPixel(20, 20, kBlockedCell); // the cell of point (5, 2) at (40, 40)
    EXPECT_FALSE(ProbeFits(ws, scratch, 40, 40));
    ws.Occupancy.SetPixel(20, 20, kFreeCell);
    EXPECT_TRUE(ProbeFits(ws, scratch, 40, 40));
    EXPECT_EQ(FreeCellCount(ws, scratch), 100 * 50 - 3);
}

} // namespace

namespace {

// A footprint scaled for a trial at another size (down from a size that found no room, up from a
// sketch) covers every place its cells' pixels move to, and no cell that none of them reaches; at
// the factor 1 it is the footprint itself. Scaled along rows or along columns, it is the same set
// of cells, in runs that neither meet nor overlap.
TEST(ScaledRunsTest, CoverWhereTheCellsGo)
{
    using Runs = std::vector<PlacementScratch::ProbeRun>;
    using Cells = std::set<std::pair<int, int>>; // column, row
    // The runs of a set of cells along its rows (across) or along its columns.
    const auto runsOf = [](const Cells& cells, bool across) {
        Runs runs;
        std::set<std::pair<int, int>> lineMajor; // line, position
        for (const auto& [column, row] : cells)
            lineMajor.insert(across ? std::pair{row, column} : std::pair{column, row});
        for (const auto& [line, position] : lineMajor) {
            if (!runs.empty() && runs.back().row == line && runs.back().to == position)
                ++runs.back().to;
            else
                runs.push_back({line, position, position + 1});
        }
        return runs;
    };
    const auto cellsOf = [](const Runs& runs, bool across) {
        Cells cells;
        for (const PlacementScratch::ProbeRun& run : runs)
            for (int i = run.from; i < run.to; ++i)
                cells.insert(across ? std::pair{i, run.row} : std::pair{run.row, i});
        return cells;
    };
    const auto apart = [](Runs runs) {
        std::sort(runs.begin(), runs.end(), [](const auto& p, const auto& q) {
            return p.row != q.row ? p.row < q.row : p.from < q.from;
        });
        for (size_t i = 1; i < runs.size(); ++i)
            if (runs[i].row == runs[i - 1].row && runs[i].from <= runs[i - 1].to)
                return false;
        return true;
    };

    const Cells few = {{0, 0}, {3, 1}, {2, 4}};
    for (const bool across : {true, false}) {
        EXPECT_EQ(cellsOf(ScaledRuns(runsOf(few, across), 1.0), across), few);
        EXPECT_EQ(cellsOf(ScaledRuns(runsOf(few, across), 0.5), across), (Cells{{0, 0}, {1, 0}, {1, 2}}));
    }

    std::mt19937 random(3);
    for (const double factor : {0.88, 0.77, 0.5, 0.31, 2.5, 3.0}) {
        Cells footprint;
        std::bernoulli_distribution ink(0.3);
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 60; ++c)
                if (ink(random))
                    footprint.insert({c, r});
        Cells reached;
        for (const auto& [column, row] : footprint)
            for (const double u : {0.0, 0.5, 0.999})
                for (const double v : {0.0, 0.5, 0.999})
                    reached.insert({static_cast<int>(std::floor((column + u) * factor)),
                                    static_cast<int>(std::floor((row + v) * factor))});
        for (const bool across : {true, false}) {
            const Runs scaled = ScaledRuns(runsOf(footprint, across), factor);
            EXPECT_EQ(cellsOf(scaled, across), reached) << factor << " " << across;
            EXPECT_TRUE(apart(scaled)) << factor << " " << across;
        }
    }
}

} // namespace

namespace {

// Filling, a walk may start at a later lap and walks the laps inside it only after the outer ones:
// it finds room exactly when the walk from the centre does, the same point when that point lies on
// or beyond the start lap, and otherwise a point where the footprint fits.
TEST_F(FitFixture, AWalkFromALaterLapFindsRoomWheneverTheWalkFromTheCentreDoes)
{
    std::mt19937 random(23);
    int inner = 0;
    int same = 0;
    for (int round = 0; round < 300; ++round) {
        RandomGrid(random, 60, 40, round % 2 == 0 ? 0.02 : 0.2);
        scratch.Probe = Raster(std::uniform_int_distribution<int>(4, 40)(random),
                               std::uniform_int_distribution<int>(4, 20)(random));
        scratch.ProbePoints.clear();
        for (int r = 0; r < scratch.Probe.Height() / 2; ++r)
            for (int c = 0; c < scratch.Probe.Width() / 2; ++c)
                if (std::bernoulli_distribution(0.5)(random))
                    scratch.ProbePoints.push_back({c, r});
        if (scratch.ProbePoints.empty())
            scratch.ProbePoints.push_back({0, 0});
        BuildProbeRuns(scratch);
        const int step = std::uniform_int_distribution<int>(1, 5)(random);
        QPoint fromCentre;
        int centreLap = -1;
        const bool fits =
            FindSpiralFitFor(ws, scratch, scratch.ProbeRuns, scratch.ProbeColumnRuns, scratch.Probe.Width(),
                             scratch.Probe.Height(), step, true, fromCentre, 0, &centreLap);
        const int startLap = std::uniform_int_distribution<int>(0, std::max(0, centreLap) + 4)(random);
        QPoint later;
        int laterLap = -1;
        ASSERT_EQ(FindSpiralFitFor(ws, scratch, scratch.ProbeRuns, scratch.ProbeColumnRuns,
                                   scratch.Probe.Width(), scratch.Probe.Height(), step, true, later, startLap,
                                   &laterLap),
                  fits)
            << "round " << round << ", start lap " << startLap;
        if (!fits)
            continue;
        if (centreLap >= startLap) {
            EXPECT_EQ(later, fromCentre) << "round " << round;
            EXPECT_EQ(laterLap, centreLap) << "round " << round;
            ++same;
        } else {
            EXPECT_TRUE(ProbeFits(ws, scratch, later.x(), later.y())) << "round " << round;
            ++inner;
        }
    }
    EXPECT_GT(inner, 20);
    EXPECT_GT(same, 20);
}

} // namespace
