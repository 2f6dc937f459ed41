// Canvas geometry, masks, the occupancy grid, probes and the spiral.
#include "RecordingHost.h"
#include "engine/Canvas.h"
#include "engine/Masks.h"
#include "engine/Occupancy.h"
#include "engine/Placement.h"
#include "model/Workspace.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <set>
#include <utility>
#include <vector>

namespace {

// Checks the geometry that word placement rests on, from the canvas size and grid step through
// masks and the occupancy grid to the probe of a single word and the spiral of positions tried.
// The fixture gives a test its own Workspace, which holds settings, canvas and cell grids, and a
// PlacementScratch, which holds the probe being worked on. For a probe the order matters:
// RenderProbe draws the word and its widened ink, BuildProbePoints reduces the ink to cells, and
// BuildProbeRuns joins the cells into runs. Each stage reads what the one before left in the
// scratch, so a later render replaces the earlier word.
struct GeometryFixture : ::testing::Test
{
    RecordingHost host;
    Workspace ws{host};
    PlacementScratch scratch;
};

TEST(CanvasGeometry, GridStepFollowsSizeDensityRangeAndPaper)
{
    struct Row
    {
        int base, density, range, step, grid;
    };
    // The rows reach both limits of the step: it is never below 2 and never above a quarter of the
    // base size, as 12 / 4 = 3 and 1000 / 4 = 250 show.
    const Row table[] = {
        {56, 50, 3, 1, 8},     // e 1, f 9.05, q 66: round(7.68)
        {12, 10, 3, 8, 3},     // limited to round(12 / 4)
        {12, 100, 3, 1, 2},    // round(0.17) is below 2
        {1000, 50, 3, 8, 250}, // round(1229.5) is limited to round(1000 / 4)
    };
    for (const Row& row : table)
        EXPECT_EQ(GridStep(row.base, row.density, row.range, row.step), row.grid)
            << row.base << " " << row.density;
}

TEST_F(GeometryFixture, SetUpCanvasReportsFactorDimensionsAndGrid)
{
    ws.BaseSize = 56;
    SetUpCanvas(ws);
    // Stops the test before the three lines below index a report that is too short.
    ASSERT_GE(ws.RunReport.size(), 3);
    EXPECT_EQ(ws.RunReport[0], QStringLiteral("Paper factor: 9.05"));
    EXPECT_EQ(ws.RunReport[1], QStringLiteral("Dimensions: 877 x 618"));
    EXPECT_EQ(ws.RunReport[2], QStringLiteral("Grid: 8 x 8"));
}

TEST_F(GeometryFixture, LabelsNameThePaper)
{
    auto labels = SizeShapeLabels(ws);
    EXPECT_TRUE(labels[QStringLiteral("CanvasSizeBar")].endsWith(QStringLiteral(": A6")));
    EXPECT_TRUE(labels[ShownName(Shown::PaperSize)].endsWith(QStringLiteral(": 10.5 x 14.8 cm (A6)")));
    ws.Settings.CBMetric = 1;
    ws.Settings.CanvasSizeBar = 8;
    // The labels are a snapshot, so they are fetched again after the settings change.
    labels = SizeShapeLabels(ws);
    EXPECT_TRUE(labels[QStringLiteral("CanvasSizeBar")].endsWith(QStringLiteral(": Double E")));
    EXPECT_TRUE(labels[ShownName(Shown::PaperSize)].endsWith(QStringLiteral(": 44 x 68 inch (Double E)")));
    EXPECT_TRUE(labels[QStringLiteral("SizeRangeBar")].endsWith(ws.Lang(SectionInterface(), 72)));
}

TEST(Masks, FitToFramePadsWithBlackBands)
{
    Raster mask(400, 283);
    mask.Clear(0xFFFFFFFFu);
    // The mask takes the frame's proportions by growing in width: 283 * 1280 / 720 = 503.1, so 503
    // columns at the old height. The 103 added columns are split into 52 on the left and 51 on the
    // right, which puts the old 400 columns at 52 to 451.
    FitMaskToFrame(mask, 1280, 720);
    ASSERT_EQ(mask.Width(), 503);
    ASSERT_EQ(mask.Height(), 283);
    EXPECT_EQ(mask.Pixel(51, 100), 0xFF000000u);
    EXPECT_EQ(mask.Pixel(52, 100), 0xFFFFFFFFu);
    EXPECT_EQ(mask.Pixel(451, 100), 0xFFFFFFFFu);
    EXPECT_EQ(mask.Pixel(452, 100), 0xFF000000u);
}

TEST(Masks, RotateKeepsTheMiddleAndBlocksTheSides)
{
    Raster mask(300, 100);
    mask.Clear(0xFFFFFFFFu);
    RotateMask(mask);
    ASSERT_EQ(mask.Width(), 300);
    ASSERT_EQ(mask.Height(), 100);
    // Width and height stay as they were. The samples lie well inside the side bands and at the
    // centre, so the test leaves the exact edge of the turned mask open.
    EXPECT_EQ(mask.Pixel(10, 50), 0xFF000000u);
    EXPECT_EQ(mask.Pixel(290, 50), 0xFF000000u);
    EXPECT_EQ(mask.Pixel(150, 50), 0xFFFFFFFFu);
}

TEST(Masks, ResampleIsNearestPixelAndOpaque)
{
    Raster bitmap(2, 1);
    bitmap.SetPixel(0, 0, 0x00102030u);
    bitmap.SetPixel(1, 0, 0x80405060u);
    // Doubling both sides makes source column 0 fill columns 0 and 1, and source column 1 fill
    // columns 2 and 3. No colour is mixed, and the alpha values 00 and 80 both become FF.
    ResampleBitmap32(bitmap, 4, 2);
    EXPECT_EQ(bitmap.Pixel(0, 1), 0xFF102030u);
    EXPECT_EQ(bitmap.Pixel(1, 0), 0xFF102030u);
    EXPECT_EQ(bitmap.Pixel(3, 1), 0xFF405060u);
}

TEST(Occupancy, CellSizesAndBlurRadii)
{
    EXPECT_EQ(CellSizeFor(0, 56), 2);
    EXPECT_EQ(CellSizeFor(0, 20), 1);
    EXPECT_EQ(CellSizeFor(0, 1000), 41);
    // Entry 0 is only a filler so that the quality can be the index; at base size 56 the qualities
    // 1 to 5 give 6 minus the quality. Quality 0 takes the cell size from the base size instead.
    const int expected[6] = {0, 5, 4, 3, 2, 1};
    for (int quality = 1; quality <= 5; ++quality)
        EXPECT_EQ(CellSizeFor(quality, 56), expected[quality]);
    EXPECT_EQ(ProbeBlurRadius(50, 2, true), 2);
    // At full density and one-pixel cells plain text is not widened at all, while antialiased text
    // still gets a radius of 1.
    EXPECT_EQ(ProbeBlurRadius(100, 1, false), 0);
    EXPECT_EQ(ProbeBlurRadius(100, 1, true), 1);
    EXPECT_EQ(ProbeBlurRadius(10, 5, true), 8);
}

TEST(Occupancy, IndexColorHoldsTheNumberInRedAndGreen)
{
    // 300 is 0x012C: the low byte 2C goes into red and the high byte 01 into green. Two bytes hold
    // numbers up to 65535, so 65536 comes out the same as 0.
    EXPECT_EQ(IndexColor(300), 0xFF2C0100u);
    EXPECT_EQ(IndexColor(1), 0xFF010000u);
    EXPECT_EQ(IndexColor(65536), 0xFF000000u + 0u);
}

TEST_F(GeometryFixture, MaskThresholdsDependOnTheBand)
{
    ws.CanvasWidth = 3;
    ws.CanvasHeight = 1;
    ws.CellSize = 1;
    ws.Settings.MaskBox = 1;
    ws.Mask = Raster(3, 1);
    // Only red carries the value here. 186 is free in the first band alone, 128 in the second
    // alone, and 175 falls in neither.
    const int reds[3] = {186, 128, 175};
    for (int i = 0; i < 3; ++i)
        ws.Mask.SetPixel(i, 0, 0xFF000000u | (static_cast<ArgbColor>(reds[i]) << 16));
    BuildOccupancy(ws);
    EXPECT_EQ(ws.Occupancy.Pixel(0, 0), kFreeCell);
    EXPECT_EQ(ws.Occupancy.Pixel(1, 0), kBlockedCell);
    EXPECT_EQ(ws.Occupancy.Pixel(2, 0), kBlockedCell);
    ws.Settings.RBMask1 = false;
    ws.Settings.RBMask2 = true;
    // The grid is a result of the mask and the settings, so it must be built again after the band
    // changes.
    BuildOccupancy(ws);
    EXPECT_EQ(ws.Occupancy.Pixel(0, 0), kBlockedCell);
    EXPECT_EQ(ws.Occupancy.Pixel(1, 0), kFreeCell);
    EXPECT_EQ(ws.Occupancy.Pixel(2, 0), kBlockedCell);
    // One free cell of three is 33 percent.
    EXPECT_EQ(FreeAreaPercent(ws), 33);
}

TEST_F(GeometryFixture, ProbePointsExamineWholeCellsOnly)
{
    ws.CellSize = 4;
    // Cells of 4 pixels fit twice into 10, so columns and rows 0 to 7 are examined and 8 and 9 are
    // left over.
    scratch.Probe = Raster(10, 10);
    scratch.Probe.Clear(kFreeCell);
    scratch.ProbeInk.assign(100, 0);
    scratch.ProbeInk[9 * 10 + 9] = 1; // column and row 9 lie beyond the last examined cell
    BuildProbePoints(ws, scratch);
    EXPECT_TRUE(scratch.ProbePoints.empty());
    // Pixel 5 lies in cell 5 / 4 = 1. The ink at (9, 9) is still set, so a single point also shows
    // that it stays ignored.
    scratch.ProbeInk[5 * 10 + 5] = 1;
    BuildProbePoints(ws, scratch);
    ASSERT_EQ(scratch.ProbePoints.size(), 1u);
    EXPECT_EQ(scratch.ProbePoints[0].column, 1);
    EXPECT_EQ(scratch.ProbePoints[0].row, 1);
}

TEST_F(GeometryFixture, ProbeBlurWidensTheFootprintByTheRadius)
{
    ws.CellSize = 1;
    ws.Settings.DensityBar = 10; // radius round(1.9 - 1) = 1
    ws.AntialiasText = false;
    ws.FontList = {QStringLiteral("DejaVu Sans")};
    scratch.Probe.font.sizePoints = 20;
    RenderProbe(ws, scratch, QStringLiteral("I"), 0.0f, 0);
    int inkBlurred = 0;
    for (auto value : scratch.ProbeInk)
        inkBlurred += value;
    // The probe raster keeps the word as drawn and the widening goes into ProbeInk alone, which is
    // why the two can be compared after one render.
    int inkDrawn = 0;
    for (int y = 0; y < scratch.Probe.Height(); ++y)
        for (int x = 0; x < scratch.Probe.Width(); ++x)
            inkDrawn += scratch.Probe.Pixel(x, y) != kFreeCell ? 1 : 0;
    EXPECT_GT(inkDrawn, 0);
    EXPECT_GT(inkBlurred, inkDrawn);
}

// The probe's widened ink is exactly the drawn ink dilated by the blur radius: a pixel holds ink
// when some drawn pixel lies within the radius across and within it down, for radii from none to
// wide, words small and large, turned or not.
TEST_F(GeometryFixture, TheProbesInkIsTheDrawnInkWidenedByTheRadius)
{
    ws.FontList = {QStringLiteral("DejaVu Sans")};
    struct Case
    {
        int cellSize;
        int density;
        int sizePoints;
        float angle;
    };
    for (const Case c : {Case{1, 100, 12, 0.0f}, Case{2, 100, 40, 30.0f}, Case{4, 90, 90, 0.0f},
                         Case{6, 50, 25, -90.0f}, Case{12, 20, 60, 45.0f}, Case{25, 10, 150, 0.0f}}) {
        // The trace number packs both values: cell size 4 at density 90 shows as 4090.
        SCOPED_TRACE(c.cellSize * 1000 + c.density);
        ws.CellSize = c.cellSize;
        ws.Settings.DensityBar = c.density;
        scratch.Probe.font.sizePoints = c.sizePoints;
        // Plain words of one-pixel cells at full density are not widened at all.
        ws.AntialiasText = c.cellSize != 1;
        RenderProbe(ws, scratch, QStringLiteral("Wægy"), c.angle, 0);
        const int b = ProbeBlurRadius(c.density, c.cellSize, ws.AntialiasText);
        const int w = scratch.Probe.Width();
        const int h = scratch.Probe.Height();
        ASSERT_EQ(scratch.ProbeInk.size(), static_cast<size_t>(w) * static_cast<size_t>(h));
        // Prefix sums of the drawn ink give the ink within any box at once.
        std::vector<int> sums(static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1), 0);
        // The table has an extra row and column of zeros at the top and left, so at(x, y) is the
        // ink in the columns before x and the rows before y, and the sums need no special case at
        // the border.
        const auto at = [&](int x, int y) -> int& {
            return sums[static_cast<size_t>(y) * static_cast<size_t>(w + 1) + static_cast<size_t>(x)];
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x + 1, y + 1) =
                    at(x, y + 1) + at(x + 1, y) - at(x, y) + (scratch.Probe.Pixel(x, y) != kFreeCell ? 1 : 0);
        int wrong = 0;
        int inked = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The box covers x - b to x + b, clipped to the probe. x1 and y1 are one past the
                // last pixel, as the prefix sums expect.
                const int x0 = std::max(0, x - b);
                const int y0 = std::max(0, y - b);
                const int x1 = std::min(w, x + b + 1);
                const int y1 = std::min(h, y + b + 1);
                // Ink in the box is the large rectangle less the strips to the left and above,
                // plus the corner that was taken off twice.
                const bool expected = at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) > 0;
                const bool got = scratch.ProbeInk[static_cast<size_t>(y) * static_cast<size_t>(w) +
                                                  static_cast<size_t>(x)] != 0;
                wrong += expected != got ? 1 : 0;
                inked += got ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
        // Without this an empty probe would pass, since nothing drawn and nothing widened agree
        // everywhere.
        EXPECT_GT(inked, 0);
    }
}

// A footprint turned a quarter anticlockwise stands for the word drawn at 90 degrees less: in the
// turned probe, the two share nearly all their cells, whatever the cell size. Turned the other
// way, or about another point, an asymmetric word would share few.
TEST_F(GeometryFixture, ATurnedFootprintCoversTheWordDrawnAQuarterTurnOn)
{
    using Cells = std::set<std::pair<int, int>>; // column, row
    ws.Settings.DensityBar = 100;
    ws.FontList = {QStringLiteral("DejaVu Sans")};
    scratch.Probe.font.sizePoints = 30;
    // A run covers from up to but not including to. For runs along columns the row member holds
    // the column, so the pair is swapped to make both kinds comparable.
    const auto cellsOf = [](const std::vector<PlacementScratch::ProbeRun>& runs, bool across) {
        Cells cells;
        for (const PlacementScratch::ProbeRun& run : runs)
            for (int i = run.from; i < run.to; ++i)
                cells.insert(across ? std::pair{i, run.row} : std::pair{run.row, i});
        return cells;
    };
    for (const int cs : {1, 2, 3}) {
        for (const float angle : {0.0f, 90.0f}) {
            ws.CellSize = cs;
            RenderProbe(ws, scratch, QStringLiteral("Lky"), angle, 0);
            BuildProbePoints(ws, scratch);
            BuildProbeRuns(scratch);
            std::vector<PlacementScratch::ProbeRun> rows;
            std::vector<PlacementScratch::ProbeRun> columns;
            // This must come before the next render, because the runs and the probe width still
            // belong to the word at the first angle.
            TurnRuns(scratch.ProbeRuns, scratch.ProbeColumnRuns, scratch.Probe.Width(), cs, rows, columns);
            const Cells turned = cellsOf(rows, true);
            EXPECT_EQ(cellsOf(columns, false), turned) << "along rows and along columns, the same cells";

            RenderProbe(ws, scratch, QStringLiteral("Lky"), angle - 90.0f, 0);
            BuildProbePoints(ws, scratch);
            BuildProbeRuns(scratch);
            const Cells drawn = cellsOf(scratch.ProbeRuns, true);
            size_t both = 0;
            for (const auto& cell : turned)
                both += drawn.count(cell);
            // Cells in either set, with the shared ones counted once. Two sets of 100 cells
            // sharing 95 give 95 / 105 = 0.905, just enough.
            const size_t either = turned.size() + drawn.size() - both;
            ASSERT_GT(either, 0u);
            EXPECT_GT(static_cast<double>(both) / static_cast<double>(either), 0.9) << cs << " " << angle;
        }
    }
}

TEST_F(GeometryFixture, FitAndMarkUseTheFootprint)
{
    ws.CanvasWidth = 40;
    ws.CanvasHeight = 40;
    ws.CellSize = 2;
    ws.Settings.MaskBox = 0;
    BuildOccupancy(ws);
    // The index map starts as a copy so that it has the size of the occupancy grid before
    // MarkPlaced writes to both.
    ws.IndexMap = ws.Occupancy;
    scratch.Probe = Raster(8, 8);
    scratch.ProbePoints = {{0, 0}, {1, 1}};
    ASSERT_TRUE(ProbeFits(ws, scratch, 20, 20));
    MarkPlaced(ws, scratch, 20, 20, 300);
    // gx = gy = 10, hx = hy = 2: the points land on cells (8, 8) and (9, 9).
    EXPECT_EQ(ws.Occupancy.Pixel(8, 8), kBlockedCell);
    EXPECT_EQ(ws.Occupancy.Pixel(9, 9), kBlockedCell);
    EXPECT_EQ(ws.IndexMap.Pixel(9, 9), IndexColor(300));
    // Cell (9, 8) lies between the two points and stays free: only the footprint is marked, not
    // the rectangle around it.
    EXPECT_EQ(ws.Occupancy.Pixel(9, 8), kFreeCell);
    EXPECT_FALSE(ProbeFits(ws, scratch, 20, 20));
    // At 30 the points move to cells (13, 13) and (14, 14), still free. At x = -2 they would start
    // left of the canvas, which counts as not fitting.
    EXPECT_TRUE(ProbeFits(ws, scratch, 30, 30));
    EXPECT_FALSE(ProbeFits(ws, scratch, -2, 20));
}

TEST(Spiral, WalksUpLeftDownRightInGrowingRings)
{
    SpiralState spiral;
    // Rows move by the grid step of 8, while columns move by about 8 * 877 / 618 = 11.35, so the
    // rings take the canvas's proportions: 438, then 427 on the left and 450 on the right. The
    // ring's corners appear twice, and the position is carried from call to call in the
    // SpiralState.
    const QPoint expected[] = {{438, 301}, {438, 301}, {427, 301}, {427, 301}, {427, 309}, {427, 317},
                               {427, 317}, {438, 317}, {450, 317}, {450, 317}, {450, 309}, {450, 301}};
    for (const QPoint& point : expected)
        EXPECT_EQ(NextSpiralPoint(spiral, 8, 8, 877, 618), point);
}

TEST_F(GeometryFixture, OrientationPatternGrowsWithTheRatio)
{
    ws.Settings.CBRandAngle = true;
    for (int row = 0; row <= 9; ++row) {
        ws.Settings.ProbabilityBar = row * 10;
        int vertical = 0;
        for (int k = 1; k <= 10; ++k)
            vertical += ChooseVertical(ws, k) ? 1 : 0;
        // Of ten consecutive words, a setting of 0 still turns one and a setting of 90 already
        // turns all ten.
        EXPECT_EQ(vertical, row + 1) << "row " << row;
    }
    ws.Settings.ProbabilityBar = 100;
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(ChooseVertical(ws, k));
    // With the pattern off the slider works the other way round: 100 makes every word horizontal
    // and 0 every word vertical.
    ws.Settings.CBRandAngle = false;
    for (int k = 1; k <= 50; ++k)
        EXPECT_FALSE(ChooseVertical(ws, k)); // the random choice at 100: all horizontal
    ws.Settings.ProbabilityBar = 0;
    for (int k = 1; k <= 50; ++k)
        EXPECT_TRUE(ChooseVertical(ws, k));
}

TEST(Placement, ForcePassScalesByThePlacedShare)
{
    // 30 of 50 is a share of 0.6, and the expected ratio is 1.25 times that.
    EXPECT_FLOAT_EQ(ForcePassRatio(30, 50), 0.75f);
    EXPECT_FLOAT_EQ(ForcePassRatio(49, 50), 0.975f); // at most 0.975
    EXPECT_FLOAT_EQ(ForcePassRatio(0, 50), 0.0f);
}

} // namespace
