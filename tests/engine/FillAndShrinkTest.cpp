// Filling the canvas (the spiral steps over points beyond an edge and reaches the corners) and
// shrinking words to fit (a word without room is tried again smaller).
#include "RecordingHost.h"
#include "base/Random.h"
#include "engine/Placement.h"
#include "engine/Run.h"
#include "engine/WordSizing.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "render/WordDrawing.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FillFixture : ::testing::Test
{
    RecordingHost host;
    Workspace ws{host};

    void SetUp() override
    {
        SetFixedSeed(11);
        LoadFontLists(ws, false);
        UseEmergencyText(ws);
        CountWords(ws);
    }
    void TearDown() override { SetFixedSeed(std::nullopt); }

    // The ink boxes of the placed words (straight words at 0 or 90 degrees).
    struct Box
    {
        double left, top, right, bottom;
    };
    std::vector<Box> Boxes() const
    {
        std::vector<Box> boxes;
        for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
            const TPlaced& p = ws.PlacedWords[n];
            const QSize box = MeasureWord({ws.FontName(p.FontIndex), p.Size, 0, false, false},
                                          ws.CurrentWordStyle(), p.Word);
            const bool upright = std::abs(std::abs(p.Angle) - 90.0f) < 0.01f;
            const double hw = (upright ? box.height() : box.width()) / 2.0;
            const double hh = (upright ? box.width() : box.height()) / 2.0;
            boxes.push_back({p.X - hw, p.Y - hh, p.X + hw, p.Y + hh});
        }
        return boxes;
    }

    // Words placed per rank position, and the rank of a placed word.
    int RankOf(const QString& word) const
    {
        for (size_t i = 1; i < ws.Words.WordTexts.size(); ++i)
            if (ws.Words.WordTexts[i] == word)
                return static_cast<int>(i);
        return -1;
    }
};

// Only a band along the bottom edge takes words. The plain spiral gives up as soon as a wide word's
// probe touches the left or right edge, before its rings reach the band; filling the canvas walks
// on over those points and finds the band.
TEST_F(FillFixture, FillingTheCanvasReachesABandAlongTheEdge)
{
    ws.DrawnMask = Raster(200, 140);
    ws.DrawnMask.Clear(0xFF000000u);
    for (int y = 110; y < 140; ++y)
        for (int x = 0; x < 200; ++x)
            ws.DrawnMask.SetPixel(x, y, 0xFFFFFFFFu);
    ws.Settings.MaskBox = 1;
    ws.Settings.ProbabilityBar = 100; // every word horizontal
    ws.Settings.CustomBox = true;     // one long word, wider than the band is high
    ws.Settings.WordEdit = QStringLiteral("Glosselwordsglossel");
    ws.Settings.AmountBar = 12;

    Starting(ws);
    const int plain = ws.PlacedWords.Count();
    ws.Settings.FillCanvas = true;
    Starting(ws);
    const int filled = ws.PlacedWords.Count();
    EXPECT_GT(filled, plain) << plain << " plain, " << filled << " filling";
    EXPECT_EQ(filled, 12);

    const double bandTop = ws.CanvasHeight * 110.0 / 140.0;
    for (const Box& b : Boxes()) {
        EXPECT_GE(b.left, 0.0);
        EXPECT_LE(b.right, ws.CanvasWidth);
        EXPECT_GE(b.top, bandTop - 6.0); // the mask is scaled to the cells: a cell's slack
        EXPECT_LE(b.bottom, ws.CanvasHeight);
    }
}

// Words too large for the canvas: the plain run leaves many out, shrinking places more of
// them, each no smaller than the end of the size curve and some smaller than their curve size.
TEST_F(FillFixture, ShrinkingPlacesWordsThatFoundNoRoomAtTheirSize)
{
    ws.Settings.FontSizeBox = 40; // 356 points at the factor 1
    ws.Settings.FontSizeBar = 20;
    ws.Settings.SizeEngineBox = 3; // "Straight rank": many words between the largest and smallest size
    ws.Settings.AmountBar = 30;
    Starting(ws);
    const int plain = ws.PlacedWords.Count();
    ASSERT_LT(plain, 30);

    ws.Settings.ShrinkToFit = true;
    Starting(ws);
    EXPECT_GT(ws.PlacedWords.Count(), plain);
    const int smallest = 59; // round(356 / 6) at the factor 1
    int shrunk = 0;
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        const TPlaced& p = ws.PlacedWords[n];
        const int rank = RankOf(p.Word);
        ASSERT_GT(rank, 0);
        const int curve = FontSizeForWord(ws, rank);
        EXPECT_LE(p.Size, curve) << p.Word.toStdString();
        EXPECT_GE(p.Size, std::min(curve, smallest)) << p.Word.toStdString();
        shrunk += p.Size < curve ? 1 : 0;
    }
    EXPECT_GT(shrunk, 0);
}

// "Force 100%" scales the base size by the square root of the free area over the text area when
// filling the canvas, so its words stay larger than with the linear scaling.
TEST_F(FillFixture, FillingScalesForce100ByTheSquareRootOfTheAreaRatio)
{
    ws.Settings.FontSizeBox = 40;
    ws.Settings.FontSizeBar = 60;
    ws.Settings.AmountBar = 30;
    ws.Settings.OptimBox = 2;
    ws.Settings.ShrinkToFit = true;
    Starting(ws);
    int linearTop = 0;
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
        linearTop = std::max(linearTop, ws.PlacedWords[n].Size);

    ws.Settings.FillCanvas = true;
    Starting(ws);
    int rootTop = 0;
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
        rootTop = std::max(rootTop, ws.PlacedWords[n].Size);
    EXPECT_EQ(ws.PlacedWords.Count(), 30);
    EXPECT_GT(rootTop, linearTop);
    EXPECT_LT(rootTop, 356 * 3);
    EXPECT_EQ(ws.BaseSize, 356);
}

// Filling and shrinking together still never let two words share a pixel of ink, and every word
// stays inside the canvas. (At DensityBar 100 the blur is a single pixel, less than a probe can lie
// off the cell grid, so there antialiased edges may touch with or without these settings.)
TEST_F(FillFixture, FillingAndShrinkingKeepWordsApartAndInside)
{
    ws.Settings.FontSizeBox = 40;
    ws.Settings.FontSizeBar = 20;
    ws.Settings.SizeRangeBar = 5;
    ws.Settings.SizeEngineBox = 0;
    ws.Settings.OptimBox = 2;
    ws.Settings.AmountBar = 120;
    ws.Settings.FillCanvas = true;
    ws.Settings.ShrinkToFit = true;
    Starting(ws);
    ASSERT_GT(ws.PlacedWords.Count(), 60);
    std::vector<int> owners(static_cast<size_t>(ws.CanvasWidth) * static_cast<size_t>(ws.CanvasHeight), 0);
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        const TPlaced& placed = ws.PlacedWords[n];
        Raster alone(ws.CanvasWidth, ws.CanvasHeight);
        alone.Clear(0xFFFFFFFFu);
        alone.font.face = ws.FontName(placed.FontIndex);
        alone.font.sizePoints = placed.Size;
        alone.font.color = 0;
        DrawWord(alone, placed.Word, placed.Angle * 10.0f, static_cast<float>(placed.X),
                 static_cast<float>(placed.Y), ws.CurrentWordStyle());
        for (int y = 0; y < alone.Height(); ++y)
            for (int x = 0; x < alone.Width(); ++x)
                if (alone.Pixel(x, y) != 0xFFFFFFFFu)
                    ++owners[static_cast<size_t>(y) * static_cast<size_t>(ws.CanvasWidth) +
                             static_cast<size_t>(x)];
    }
    int shared = 0;
    for (int count : owners)
        shared += count > 1 ? 1 : 0;
    EXPECT_EQ(shared, 0);
    for (const Box& b : Boxes()) {
        EXPECT_GE(b.left, -1.0);
        EXPECT_LE(b.right, ws.CanvasWidth + 1.0);
        EXPECT_GE(b.top, -1.0);
        EXPECT_LE(b.bottom, ws.CanvasHeight + 1.0);
    }
}

TEST(FillSettings, TheCommandLineNamesSwitchThemOn)
{
    GenerationSettings s;
    EXPECT_FALSE(s.FillCanvas);
    EXPECT_FALSE(s.ShrinkToFit);
    ASSERT_TRUE(SetSettingByName(s, QStringLiteral("FillCanvas"), QStringLiteral("1")).Ok());
    ASSERT_TRUE(SetSettingByName(s, QStringLiteral("shrinktofit"), QStringLiteral("on")).Ok());
    EXPECT_TRUE(s.FillCanvas);
    EXPECT_TRUE(s.ShrinkToFit);
}

} // namespace

namespace {

// The size fidelity of a run: the words drawn below their curve size, the median and the largest
// shrink in per cent of the curve size, and the words left out.
TEST(SizeFidelity, CountsTheWordsBelowTheirCurveAndTheirShrinks)
{
    struct Case
    {
        const char* name;
        std::vector<int> drawn, curve;
        int leftOut, below, median, largest;
    };
    const Case cases[] = {
        {"none below", {40, 30, 20}, {40, 20, 20}, 0, 0, 0, 0},
        {"odd count: the middle shrink", {30, 10, 45, 50}, {40, 20, 50, 50}, 0, 3, 25, 50},
        {"even count: the mean of the middle two", {90, 50, 10, 8}, {100, 100, 20, 10}, 2, 4, 35, 50},
        {"nothing placed", {}, {}, 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const GlosselState::SizeFidelity f = MeasureSizeFidelity(c.drawn, c.curve, c.leftOut);
        EXPECT_EQ(f.placed, static_cast<int>(c.drawn.size())) << c.name;
        EXPECT_EQ(f.belowCurve, c.below) << c.name;
        EXPECT_EQ(f.medianShrinkPercent, c.median) << c.name;
        EXPECT_EQ(f.largestShrinkPercent, c.largest) << c.name;
        EXPECT_EQ(f.leftOut, c.leftOut) << c.name;
    }
}

// The share of the canvas that differs from its background.
double InkShare(const Workspace& ws)
{
    const QImage& image = ws.Canvas.Image();
    const ArgbColor background = image.pixel(0, 0);
    long long ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != background ? 1 : 0;
    return static_cast<double>(ink) / (static_cast<double>(image.width()) * image.height());
}

// With both settings and "Force 100%" the words fill the canvas whatever the base size, the size
// method and the density: the base size sets only the proportions. Before, a small base size left
// most of the canvas empty (at density 50 the spiral's points lay a word's size apart), and the
// report says how truly the sizes still tell the counts.
TEST_F(FillFixture, FillingFillsTheCanvasWhateverTheBaseSizeAndDensity)
{
    struct Case
    {
        int baseItem; // index into the font size box: 12 is 40 points, 14 56, 28 200
        int method;
        int density;
    };
    for (const Case c : {Case{12, 0, 50}, Case{14, 2, 50}, Case{28, 4, 100}, Case{14, 6, 75}}) {
        ws.Settings.FontSizeBox = c.baseItem;
        ws.Settings.SizeEngineBox = c.method;
        ws.Settings.DensityBar = c.density;
        ws.Settings.OptimBox = 2;
        ws.Settings.AmountBar = 40;
        ws.Settings.FillCanvas = true;
        ws.Settings.ShrinkToFit = true;
        host.shown.clear();
        ws.RunReport.clear();
        Starting(ws);
        const std::string name = "base item " + std::to_string(c.baseItem) + ", method " +
                                 std::to_string(c.method) + ", density " + std::to_string(c.density);
        EXPECT_EQ(ws.PlacedWords.Count(), 40) << name;
        EXPECT_GT(InkShare(ws), 0.27) << name;
        const GlosselState::SizeFidelity& f = ws.LastSizeFidelity;
        EXPECT_EQ(f.placed, ws.PlacedWords.Count()) << name;
        EXPECT_EQ(f.leftOut, 0) << name;
        const QStringList lines = ws.RunReport.filter(QStringLiteral("Size fidelity: "));
        ASSERT_EQ(lines.size(), 1) << name;
        EXPECT_TRUE(lines[0].contains(
            QStringLiteral("%1 of 40 words drawn below their curve size").arg(f.belowCurve)))
            << lines[0].toStdString();
        EXPECT_TRUE(host.shown[Shown::SizeFidelity].contains(QStringLiteral("of 40 words")))
            << host.shown[Shown::SizeFidelity].toStdString();
    }
}

} // namespace
