// Whole placements: repeatable layouts, no shared ink, words inside the canvas, orientations,
// masks, the stop button and "Force 100%".
#include "RecordingHost.h"
#include "base/Random.h"
#include "engine/Occupancy.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "render/WordDrawing.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test begins with the emergency text already counted, the font lists loaded and seed 7, then
// changes a few settings and calls Starting. The steps of SetUp have an order: the text must be in
// the workspace before CountWords can count it.
struct PlacementFixture : ::testing::Test
{
    // Declared before ws, because members are built in this order and destroyed in reverse: the
    // workspace is constructed on this host and must be gone before it.
    RecordingHost host;
    Workspace ws{host};
    PlacementScratch scratch;

    void SetUp() override
    {
        SetFixedSeed(7);
        LoadFontLists(ws, false);
        UseEmergencyText(ws);
        CountWords(ws);
    }
    // The fixed seed is set by a free function and outlives the fixture, so without this call
    // later tests in the same program would still draw from seed 7.
    void TearDown() override { SetFixedSeed(std::nullopt); }

    // The pixels each placed word inks, drawn alone, counted per pixel.
    std::vector<int> InkOwners()
    {
        // One counter per pixel, row after row: on a canvas 877 wide, pixel (3, 2) is entry 2 *
        // 877 + 3 = 1757.
        std::vector<int> owners(static_cast<size_t>(ws.CanvasWidth) * static_cast<size_t>(ws.CanvasHeight),
                                0);
        for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
            const TPlaced& placed = ws.PlacedWords[n];
            // A fresh white raster for each word keeps its ink apart from the others; on the
            // shared canvas an overlap could not be told from a single word.
            Raster alone(ws.CanvasWidth, ws.CanvasHeight);
            alone.Clear(0xFFFFFFFFu);
            alone.font.face = ws.FontName(placed.FontIndex);
            alone.font.sizePoints = placed.Size;
            alone.font.color = 0;
            // The angle goes in as ten times the stored value, so a word with Angle 90 is drawn
            // with 900.
            DrawWord(alone, placed.Word, placed.Angle * 10.0f, static_cast<float>(placed.X),
                     static_cast<float>(placed.Y), ws.CurrentWordStyle());
            // Anything but pure white counts as ink, so the pale pixels at the edge of a letter
            // must not be shared either.
            for (int y = 0; y < alone.Height(); ++y)
                for (int x = 0; x < alone.Width(); ++x)
                    if (alone.Pixel(x, y) != 0xFFFFFFFFu)
                        ++owners[static_cast<size_t>(y) * static_cast<size_t>(ws.CanvasWidth) +
                                 static_cast<size_t>(x)];
        }
        return owners;
    }
};

TEST_F(PlacementFixture, DefaultRunPlacesWordsWithoutSharedInkInsideTheCanvas)
{
    Starting(ws);
    ASSERT_TRUE(ws.GlosselReady);
    // Stops the test when few words were placed, since a nearly empty canvas would pass the
    // overlap check without proving anything.
    ASSERT_GT(ws.PlacedWords.Count(), 40);
    const std::vector<int> owners = InkOwners();
    int shared = 0;
    for (int count : owners)
        shared += count > 1 ? 1 : 0;
    EXPECT_EQ(shared, 0);

    int vertical = 0;
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        const TPlaced& placed = ws.PlacedWords[n];
        // The box is measured for the unturned word, so its width and height change places below
        // for an upright one.
        const QSize box = MeasureWord({ws.FontName(placed.FontIndex), placed.Size, 0, false, false},
                                      ws.CurrentWordStyle(), placed.Word);
        // Accepts 90 and -90 alike, with a small tolerance for the float.
        const bool upright = std::abs(std::abs(placed.Angle) - 90.0f) < 0.01f;
        vertical += upright ? 1 : 0;
        // X and Y are the middle of the word. A box of 120 x 30 standing upright at X = 20 has
        // halfW 15 and halfH 60, so it spans 5 to 35 across.
        const double halfW = (upright ? box.height() : box.width()) / 2.0;
        const double halfH = (upright ? box.width() : box.height()) / 2.0;
        EXPECT_GE(placed.X - halfW, 0.0) << placed.Word.toStdString();
        EXPECT_LE(placed.X + halfW, ws.CanvasWidth) << placed.Word.toStdString();
        EXPECT_GE(placed.Y - halfH, 0.0) << placed.Word.toStdString();
        EXPECT_LE(placed.Y + halfH, ws.CanvasHeight) << placed.Word.toStdString();
        EXPECT_TRUE(placed.Angle == 0.0f || upright) << placed.Angle;
        EXPECT_EQ(ws.IndexMap.Width(), ws.Occupancy.Width());
    }
    // About half of the words stand upright by default.
    EXPECT_GT(vertical, ws.PlacedWords.Count() / 4);
    // Whole-number division sets the bounds: with 41 placed words they are 10 and 30, so 11 to 29
    // upright words pass.
    EXPECT_LT(vertical, 3 * ws.PlacedWords.Count() / 4);
}

TEST_F(PlacementFixture, TheMostFrequentWordIsTheLargest)
{
    Starting(ws);
    int largest = 0;
    QString largestWord;
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        // The strict comparison keeps the first word placed among those of equal size.
        if (ws.PlacedWords[n].Size > largest) {
            largest = ws.PlacedWords[n].Size;
            largestWord = ws.PlacedWords[n].Word;
        }
    }
    EXPECT_EQ(largestWord, ws.Words.WordTexts[1]);
    EXPECT_EQ(largest, 28); // 56 points at the factor 0.5
}

TEST_F(PlacementFixture, TheSameSeedGivesTheSameLayout)
{
    Starting(ws);
    std::vector<TPlaced> first;
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
        first.push_back(ws.PlacedWords[n]);
    // A deep copy, because the second run draws on the same canvas and the comparison needs the
    // old pixels.
    const QImage firstPicture = ws.Canvas.Image().copy();
    // The seed is not set again between the runs, so the layouts agree only if a run starts its
    // random numbers afresh instead of continuing the sequence.
    Starting(ws);
    ASSERT_EQ(ws.PlacedWords.Count(), static_cast<int>(first.size()));
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        // The saved list counts from 0 and PlacedWords from 1, hence n - 1.
        const TPlaced& a = first[static_cast<size_t>(n - 1)];
        const TPlaced& b = ws.PlacedWords[n];
        EXPECT_EQ(a.X, b.X);
        EXPECT_EQ(a.Y, b.Y);
        EXPECT_EQ(a.Word, b.Word);
        EXPECT_EQ(a.Angle, b.Angle);
        EXPECT_EQ(a.Size, b.Size);
        EXPECT_EQ(a.Color, b.Color);
    }
    EXPECT_EQ(firstPicture, ws.Canvas.Image());
}

TEST_F(PlacementFixture, RecordsFillTheOverviewGridAndTheReport)
{
    Starting(ws);
    int marked = 0;
    for (int r = 1; r <= ws.Words.Amount; ++r)
        marked += ws.StringGrid.Cell(4, r) == QStringLiteral("x") ? 1 : 0;
    EXPECT_EQ(marked, ws.PlacedWords.Count());
    EXPECT_TRUE(ws.RunReport.contains(QStringLiteral("Engine = Steep freq.")));
    EXPECT_TRUE(ws.RunReport.contains(QStringLiteral("Optimization = Word area only")));
    EXPECT_EQ(ws.PlacedWords[1].FirstBendChar, 1);
    EXPECT_EQ(ws.PlacedWords[1].Count, ws.Words.WordCounts[1]);
}

TEST_F(PlacementFixture, NoneTriesTheWordsInRankOrderOnce)
{
    ws.Settings.OptimBox = 0;
    Starting(ws);
    // The order the run tried its words in, made again from the words the run selected.
    EXPECT_GE(PlacementOrder(ws, scratch), 0);
    // Position 0 is unused, so the list is one longer than the amount; the assertion also protects
    // the indexing in the loop.
    ASSERT_EQ(scratch.PlacementOrderList.size(), static_cast<size_t>(ws.Words.Amount) + 1);
    for (int i = 1; i <= ws.Words.Amount; ++i)
        EXPECT_EQ(scratch.PlacementOrderList[static_cast<size_t>(i)], i);
}

TEST_F(PlacementFixture, TheStopButtonKeepsTheWordsPlacedSoFar)
{
    // The stop has to come after the first word is placed and before the last one is tried. A
    // change in how often the run calls ProcessEvents moves that point, and this number may then
    // need adjusting.
    host.stopAtProcessEvents = 40;
    Starting(ws);
    // Proves that the stop was pressed, so the lower count below cannot come from words that
    // merely found no room.
    EXPECT_TRUE(host.events.contains(QStringLiteral("stop-pressed")));
    EXPECT_GT(ws.PlacedWords.Count(), 0);
    EXPECT_LT(ws.PlacedWords.Count(), ws.Words.Amount);
    EXPECT_TRUE(ws.GlosselReady);
    EXPECT_FALSE(ws.RunInProgress);
    // The expected percentage is rounded to the nearest whole number: 37 of 150 words is 24.67 and
    // reads 25%.
    const QString ratio = QStringLiteral("Ratio of placed words: %1%")
                              .arg(std::lround(100.0 * ws.PlacedWords.Count() / ws.Words.Amount));
    EXPECT_TRUE(ws.RunReport.contains(ratio)) << ratio.toStdString();
}

TEST_F(PlacementFixture, AMaskKeepsWordsInItsLightPart)
{
    // The drawn mask (no mask files, so entry 1): the left half black, the right half white.
    ws.DrawnMask = Raster(200, 140);
    ws.DrawnMask.Clear(0xFFFFFFFFu);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 100; ++x)
            ws.DrawnMask.SetPixel(x, y, 0xFF000000u);
    ws.Settings.MaskBox = 1;
    Starting(ws);
    // With no words placed, the left half would be free of ink for the wrong reason.
    ASSERT_GT(ws.PlacedWords.Count(), 0);
    const std::vector<int> owners = InkOwners();
    int leftInk = 0;
    // The scan ends 12 pixels before the middle as a tolerance at the mask's edge: on a canvas 877
    // wide it covers columns 0 to 425.
    for (int y = 0; y < ws.CanvasHeight; ++y)
        for (int x = 0; x < ws.CanvasWidth / 2 - 12; ++x)
            leftInk +=
                owners[static_cast<size_t>(y) * static_cast<size_t>(ws.CanvasWidth) + static_cast<size_t>(x)];
    EXPECT_EQ(leftInk, 0);
}

TEST_F(PlacementFixture, Force100ShrinksUntilMoreWordsFitAndRestoresTheBaseSize)
{
    ws.Settings.FontSizeBox = 40; // 356 points at the factor 3: far too large for an A6 canvas
    ws.Settings.FontSizeBar = 60;
    ws.Settings.AmountBar = 30;
    Starting(ws);
    // The result of a single pass, as the baseline for the run with OptimBox 2.
    const int placedOnce = ws.PlacedWords.Count();
    ws.Settings.OptimBox = 2;
    Starting(ws);
    // The passes work with smaller sizes, yet the base size must read 356 again at the end, or the
    // next run would start from a shrunken one.
    EXPECT_EQ(ws.BaseSize, 356);
    EXPECT_GT(ws.PlacedWords.Count(), placedOnce);
    EXPECT_EQ(ws.PlacedWords.Count(), 30);
}

// Over several "Force 100%" passes the progress only moves forward, and the window says which
// pass it is in.
TEST_F(PlacementFixture, TheProgressOnlyMovesForwardOverEveryPass)
{
    // One very long word far too large for the canvas: pass after pass the words get smaller.
    ws.Settings.CustomBox = true;
    ws.Settings.WordEdit = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichen");
    ws.Settings.FontSizeBox = 40;
    ws.Settings.FontSizeBar = 100;
    ws.Settings.AmountBar = 5;
    ws.Settings.OptimBox = 2;
    host.events.clear();
    Starting(ws);
    // Below the smallest progress value, so a bar may start at 0.
    int last = -1;
    int values = 0;
    bool secondPass = false;
    for (const QString& event : std::as_const(host.events)) {
        if (event.startsWith(QLatin1String("open:")) || event.startsWith(QLatin1String("maximum:")))
            last = -1; // each bar starts afresh
        if (event.startsWith(QLatin1String("status:")) &&
            event.contains(QLatin1String("pass 2 of at most 15")))
            secondPass = true;
        if (!event.startsWith(QLatin1String("value:")))
            continue;
        // Cuts off the six characters of "value:", so "value:12" gives 12.
        const int value = event.mid(6).toInt();
        EXPECT_GE(value, last) << event.toStdString();
        last = value;
        ++values;
    }
    // Without enough recorded values the check in the loop would pass on nothing.
    EXPECT_GT(values, 5);
    EXPECT_TRUE(secondPass) << host.events.join(QLatin1Char(' ')).left(3000).toStdString();

    // The placed count climbs too, though each pass starts again from an empty canvas; its last
    // text is the glossel's own count.
    const QStringList counts = host.shownHistory[Shown::PlacedCount];
    ASSERT_FALSE(counts.isEmpty());
    // Takes the number between the first colon and the slash: a text ending in ": 3/5" gives 3. A
    // text without such a number gives 0.
    const auto placedIn = [](const QString& text) {
        return text.section(QLatin1Char(':'), 1).section(QLatin1Char('/'), 0, 0).trimmed().toInt();
    };
    // Compares neighbours but leaves out the last text: with four texts it checks 1 against 0 and
    // 2 against 1, and entry 3 is checked on its own below.
    for (qsizetype i = 1; i + 1 < counts.size(); ++i)
        EXPECT_GE(placedIn(counts[i]), placedIn(counts[i - 1])) << counts[i].toStdString();
    EXPECT_EQ(placedIn(counts.last()), ws.PlacedWords.Count()) << counts.last().toStdString();
}

TEST_F(PlacementFixture, WordsShorterThanTheMinimumAreSkipped)
{
    ws.Settings.CustomBox = true;
    ws.Settings.WordEdit = QStringLiteral("ab");
    ws.Settings.AmountBar = 10;
    Starting(ws);
    // Two letters are too few for placement, yet the run still ends as a finished glossel with no
    // words in it.
    EXPECT_EQ(ws.PlacedWords.Count(), 0);
    EXPECT_TRUE(ws.GlosselReady);
}

TEST_F(PlacementFixture, AnglesFollowTheWordAngle)
{
    ws.Settings.WordAngleBar = 30;
    Starting(ws);
    ASSERT_GT(ws.PlacedWords.Count(), 0);
    // The sign is free but the size is not: with this setting no word may keep the default 0 or 90
    // degrees.
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
        EXPECT_EQ(std::abs(ws.PlacedWords[n].Angle), 30.0f);
}

} // namespace
