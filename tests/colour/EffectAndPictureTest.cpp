// The colour effect, and colours from a picture: the pixel arithmetic, the fitting, opening a
// picture and the end of a run that uses it.
#include "ColourTestSupport.h"
#include "base/Random.h"
#include "colour/ColourEffect.h"
#include "colour/ColourSpaces.h"
#include "colour/PictureColours.h"
#include "colour/WordColor.h"
#include "engine/Run.h"
#include "print/FontLists.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr PackedColor kBlack = PackRgb(0, 0, 0);
constexpr PackedColor kWhite = PackRgb(255, 255, 255);

using EffectTest = ColourFixture;

// Rank 1 takes BaseColor as it is; later ranks are worked out from FillColor and Panel11. For the
// half-saturated colour at rank 51, saturation and lightness both become 1 - 0.5 * 0.49 = 0.755,
// while with CBLumOnly the saturation stays at 0.5.
TEST_F(EffectTest, TheFirstWordTakesTheBaseColourAndTheLastFadesIntoTheBackground)
{
    // With N = 100 the fade factor f = (N - rank) / N can be read off the rank: 0.98 at rank 2,
    // 0.49 at rank 51, 0 at rank 100. Rank 250 would give -1.5, which is why the results have to
    // be clamped.
    ws.Settings.AmountBar = 100;
    ws.Settings.BaseColor = PackRgb(200, 30, 40);
    struct Case
    {
        const char* name;
        PackedColor effect;
        PackedColor background;
        bool luminanceOnly;
        int rank;
        PackedColor expected;
    };
    const Case cases[] = {
        {"rank 1", PackRgb(0, 0, 255), kWhite, false, 1, PackRgb(200, 30, 40)},
        {"rank N on white", PackRgb(0, 0, 255), kWhite, false, 100, kWhite},
        {"rank N on black", PackRgb(0, 0, 255), kBlack, false, 100, kBlack},
        {"black effect, rank N on white", kBlack, kWhite, false, 100, kWhite},
        // f = 0.98: pure blue keeps its saturation, lightness 1 - 0.5 * 0.98.
        {"rank 2, blue on white", PackRgb(0, 0, 255), kWhite, false, 2, HslToColor(2.0 / 3.0, 1.0, 0.51)},
        // On black the lightness rises with f instead: 0.5 * 0.98.
        {"rank 2, blue on black", PackRgb(0, 0, 255), kBlack, false, 2, HslToColor(2.0 / 3.0, 1.0, 0.49)},
        // A half-saturated colour: saturation 1 - e f with e = 0.5, unless only the lightness fades.
        {"rank 51, saturation fades", HslToColor(0.0, 0.5, 0.5), kWhite, false, 51,
         HslToColor(0.0, 1.0 - 0.5 * 0.49, 1.0 - 0.5 * 0.49)},
        {"rank 51, luminance only", HslToColor(0.0, 0.5, 0.5), kWhite, true, 51,
         HslToColor(0.0, 0.5, 1.0 - 0.5 * 0.49)},
        // Ranks past the word count clamp lightness and saturation into 0..1.
        {"rank beyond N on white", PackRgb(0, 0, 255), kWhite, false, 250, kWhite},
        {"rank beyond N on black", PackRgb(0, 0, 255), kBlack, false, 250, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ws.Settings.FillColor = c.effect;
        // Sets the direction of the fade: towards lightness 0 on black, towards 1 on white.
        ws.Settings.Panel11 = c.background;
        ws.Settings.CBLumOnly = c.luminanceOnly;
        const PackedColor got = EffectColor(ws, c.rank);
        // One step of slack per channel absorbs rounding between the expected colour and the
        // computed one.
        EXPECT_NEAR(PackedRed(got), PackedRed(c.expected), 1) << Hex(got);
        EXPECT_NEAR(PackedGreen(got), PackedGreen(c.expected), 1) << Hex(got);
        EXPECT_NEAR(PackedBlue(got), PackedBlue(c.expected), 1) << Hex(got);
    }
}

TEST_F(EffectTest, AGreyEffectColourGivesOnlyGreys)
{
    ws.Settings.AmountBar = 40;
    // The dark blue background is not black, so the greys are expected to get lighter on it just
    // as on white.
    for (PackedColor grey : {kBlack, PackRgb(128, 128, 128), PackRgb(230, 230, 230)})
        for (PackedColor background : {kWhite, kBlack, PackRgb(0, 0, 120)}) {
            ws.Settings.FillColor = grey;
            ws.Settings.Panel11 = background;
            // Both start values lie outside 0 to 255, so the first comparison holds whatever the
            // first grey is.
            int previous = background == kBlack ? 256 : -1;
            // Starts at 2 because rank 1 is BaseColor, which need not be grey, and ends at N, the
            // AmountBar of 40.
            for (int rank = 2; rank <= 40; ++rank) {
                const PackedColor c = EffectColor(ws, rank);
                ASSERT_TRUE(PackedRed(c) == PackedGreen(c) && PackedGreen(c) == PackedBlue(c)) << Hex(c);
                // Lighter with each rank on a light background, darker on black.
                if (background == kBlack)
                    EXPECT_LE(PackedRed(c), previous);
                else
                    EXPECT_GE(PackedRed(c), previous);
                // The comparisons allow equal values, since neighbouring ranks can round to the
                // same grey.
                previous = PackedRed(c);
            }
        }
}

// The steps build on each other's settings, so their order matters. The return value follows
// CBColorFX: false while the effect is off, even though the chosen colour is stored, and true
// while it is on. A cancelled dialog gives false as well.
TEST_F(EffectTest, TheHandlerSetsItsColoursAndTheStripFollows)
{
    std::optional<PackedColor> answer = PackRgb(1, 2, 3);
    // Captures answer by reference, so each new value below changes what the same dialog returns.
    const ColourDialog dialog = [&](PackedColor) { return answer; };
    ws.Settings.CBColorFX = false;

    EXPECT_FALSE(SetFXColors(ws, EffectSender::BaseColor, dialog));
    EXPECT_EQ(Hex(ws.Settings.BaseColor), Hex(PackRgb(1, 2, 3)));

    answer = PackRgb(0, 0, 0);
    ws.Settings.CBColorFX = true;
    EXPECT_TRUE(SetFXColors(ws, EffectSender::Panel11, dialog));
    EXPECT_EQ(Hex(ws.Settings.Panel11), Hex(kBlack));
    // With the effect on, a new Panel11 is carried over to BackPanel.
    EXPECT_EQ(Hex(ws.Settings.BackPanel), Hex(kBlack));

    // An empty optional stands for a cancelled dialog; the black chosen before must stay.
    answer = std::nullopt;
    EXPECT_FALSE(SetFXColors(ws, EffectSender::Panel11, dialog));
    EXPECT_EQ(Hex(ws.Settings.Panel11), Hex(kBlack));

    answer = PackRgb(0, 0, 255);
    EXPECT_TRUE(SetFXColors(ws, EffectSender::FillColor, dialog));
    EXPECT_EQ(Hex(ws.Settings.FillColor), Hex(PackRgb(0, 0, 255)));

    // While settings are applied no dialog is shown and the stored colour stands.
    ws.RedrawBusy = true;
    bool asked = false;
    EXPECT_TRUE(SetFXColors(ws, EffectSender::FillColor, [&](PackedColor) {
        asked = true;
        return std::optional<PackedColor>(kWhite);
    }));
    // The returned true alone would not show that the dialog was skipped, as an accepted colour
    // gives true too.
    EXPECT_FALSE(asked);
    EXPECT_EQ(Hex(ws.Settings.FillColor), Hex(PackRgb(0, 0, 255)));
    // Must be reset, or the calls below would still run as if settings were being applied.
    ws.RedrawBusy = false;

    // Two different colours, so that the copy from Panel11 to BackPanel made for the CBColorFX
    // sender can be seen.
    ws.Settings.Panel11 = kWhite;
    ws.Settings.BackPanel = PackRgb(5, 5, 5);
    EXPECT_TRUE(SetFXColors(ws, EffectSender::CBColorFX, dialog));
    EXPECT_EQ(Hex(ws.Settings.BackPanel), Hex(kWhite));
    ws.Settings.CBColorFX = false;
    ws.Settings.CBLumOnly = false;
    EXPECT_FALSE(SetFXColors(ws, EffectSender::CBLumOnly, dialog));

    // The strip: 4-pixel columns, f = (W - 4 (i + 1)) / W.
    const Raster strip = EffectStrip(ws, 100, 10);
    // First, middle and last of the 25 columns: f is 0.96, 0.48 and 0, so the last has faded fully
    // into the background.
    for (int i : {0, 12, 24}) {
        const float f = static_cast<float>(100 - 4 * (i + 1)) / 100.0f;
        // Samples inside the column, at x = 2, 50 and 98. The colours match FillColor, Panel11 and
        // CBLumOnly as the steps above left them.
        EXPECT_EQ(Hex(ArgbToPacked(strip.Pixel(4 * i + 2, 5))),
                  Hex(EffectFade(PackRgb(0, 0, 255), kWhite, false, f)));
    }
}

// ---- Picture colours

TEST(PictureColours, PixelArithmetic)
{
    struct Case
    {
        const char* name;
        ArgbColor picture;
        // Grey value of the canvas: full ink is 255 in black mode but 0 in white mode.
        int v;
        bool black;
        ArgbColor expected;
    };
    const Case cases[] = {
        {"black mode, full word", 0xFF0AC81Eu, 255, true, 0xFF0AC81Eu}, // (10, 200, 30)
        {"black mode, half word", 0xFF0AC81Eu, 128, true, 0xFF004900u}, // (0, 73, 0)
        {"black mode, background", 0xFF0AC81Eu, 0, true, 0xFF000000u},
        {"black mode, faint edge", 0xFFFFFFFFu, 1, true, 0xFF010101u},
        {"white mode, word", 0xFF0AC81Eu, 0, false, 0xFF0AC81Eu},
        {"white mode, background", 0xFF0AC81Eu, 255, false, 0xFFFFFFFFu},
        {"white mode, half word", 0xFF0AC81Eu, 100, false, 0xFF6EFF82u}, // (110, 255, 130)
        {"a see-through picture pixel comes out opaque", 0x000AC81Eu, 255, true, 0xFF0AC81Eu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureColourPixel(c.picture, c.v, c.black), c.expected);
    }
}

// The smaller of the two side ratios sets the scale, and the spare room is halved. A 50 x 50
// picture on 300 x 200 has ratios 6 and 4, so it becomes 200 x 200 with 50 pixels free on each
// side. Small pictures are enlarged by the same rule: 3 x 1 on 90 x 60 grows 30 times.
TEST(PictureColours, APictureIsFittedAndCentred)
{
    struct Case
    {
        const char* name;
        int w;
        int h;
        int pw;
        int ph;
        QRect expected;
    };
    const Case cases[] = {
        {"square on landscape", 300, 200, 50, 50, QRect(50, 0, 200, 200)},
        {"square on portrait", 200, 300, 50, 50, QRect(0, 50, 200, 200)},
        {"same proportions", 877, 618, 877, 618, QRect(0, 0, 877, 618)},
        {"wide on square", 100, 100, 400, 100, QRect(0, 38, 100, 25)}, // round(37.5) = 38
        {"tiny picture grows", 90, 60, 3, 1, QRect(0, 15, 90, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitPictureRect(c.w, c.h, c.pw, c.ph), c.expected);
    }
}

TEST(PictureColours, WordsTakeThePictureAndTheSidesTheFillColour)
{
    // A square picture, red on the left half and blue on the right, on a landscape canvas.
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 0));
    {
        // The inner block ends the painter before the picture is read.
        QPainter painter(&picture);
        painter.fillRect(20, 0, 20, 40, QColor(0, 0, 255));
    }
    for (bool black : {true, false}) {
        SCOPED_TRACE(black ? "black" : "white");
        const ArgbColor ink = black ? 0xFFFFFFFFu : 0xFF000000u;
        const ArgbColor paper = black ? 0xFF000000u : 0xFFFFFFFFu;
        // The 40 x 40 picture is fitted to 100 x 100 and starts at x = 100, so red covers x from
        // 100 to 149 and blue from 150 to 199.
        Raster canvas(300, 100);
        canvas.Clear(paper);
        // Word pixels: left of the picture, in its red half, in its blue half.
        for (int x : {10, 120, 180})
            canvas.SetPixel(x, 50, ink);
        ApplyPictureColours(canvas, picture, black ? kBlack : kWhite, black);
        // This pixel was ink before the call, so the sides are really painted over and not merely
        // left alone.
        EXPECT_EQ(canvas.Pixel(10, 50), paper); // outside the picture: the fill colour
        EXPECT_EQ(canvas.Pixel(120, 50), 0xFFFF0000u);
        EXPECT_EQ(canvas.Pixel(180, 50), 0xFF0000FFu);
        // Background inside the picture's area: on black the subtraction takes each channel to 0,
        // on white the addition takes it to 255.
        EXPECT_EQ(canvas.Pixel(121, 50), paper); // the background stays
        EXPECT_EQ(canvas.Pixel(5, 5), paper);
    }
}

using PictureTest = ColourFixture;

// Only size, alpha and settings are checked, not pixels, so the lossy JPEG can share the table.
TEST_F(PictureTest, OpeningAPictureNotesItsAlphaAndSwitchesAsMaskOff)
{
    struct Case
    {
        const char* file;
        QImage::Format format;
        const char* type;
        bool alpha;
    };
    const Case cases[] = {
        {"plain.png", QImage::Format_RGB32, "PNG", false},
        {"clear.png", QImage::Format_ARGB32, "PNG", true},
        {"photo.jpg", QImage::Format_RGB32, "JPEG", false},
        {"Bild ü.bmp", QImage::Format_RGB32, "BMP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QImage image(30, 20, c.format);
        image.fill(c.alpha ? QColor(10, 20, 30, 100) : QColor(10, 20, 30));
        const QString path = dir.File(QString::fromUtf8(c.file));
        ASSERT_TRUE(image.save(path, c.type));
        // Set again for each file, since the call before has switched it off and the check below
        // would otherwise prove nothing.
        ws.Settings.CBAsMask = true;
        ws.Settings.PictureBox = false;
        const Result<void> loaded = OpenPicture(ws, path);
        ASSERT_TRUE(loaded.Ok()) << loaded.Text().toStdString();
        EXPECT_EQ(ws.PictureHasAlpha, c.alpha);
        EXPECT_FALSE(ws.Settings.CBAsMask);
        EXPECT_FALSE(ws.Settings.PictureBox); // available, not switched on
        EXPECT_EQ(ws.PictureWidth, 30);
        EXPECT_EQ(ws.PictureHeight, 20);
        EXPECT_EQ(ws.PictureFile, path);
    }
    // From here on a failed open must change nothing: the last good picture stays, and CBAsMask,
    // set to true once more, is left as it is.
    const QString kept = ws.PictureFile;
    ws.Settings.CBAsMask = true;
    const Result<void> broken = OpenPicture(ws, dir.Write(QStringLiteral("no.png"), "not a picture"));
    EXPECT_FALSE(broken.Ok());
    EXPECT_FALSE(broken.Text().isEmpty());
    EXPECT_EQ(ws.PictureFile, kept);
    EXPECT_TRUE(ws.Settings.CBAsMask);
}

// Runs the whole word layout twice on one workspace, once per background, and then looks at each
// canvas pixel. Fonts, text and word counts are prepared once, before the first run.
TEST_F(PictureTest, ARunWithPictureColoursLeavesOnlyPictureColoursAndTheBackground)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x < 32 ? 250 : 20, 120, y < 32 ? 20 : 230));
    const QString path = dir.File(QStringLiteral("quarters.png"));
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(OpenPicture(ws, path).Ok());
    LoadFontLists(ws, false);
    UseEmergencyText(ws);
    CountWords(ws);
    // OpenPicture does not switch the picture on, so this has to be done here.
    ws.Settings.PictureBox = true;
    ws.Settings.AmountBar = 25;
    ws.Settings.FontSizeBar = 20;

    for (bool black : {true, false}) {
        SCOPED_TRACE(black ? "black" : "white");
        ws.Settings.RadioBlack = black;
        ws.Settings.RadioWhite = !black;
        Starting(ws);
        ASSERT_TRUE(ws.GlosselReady);
        // Without enough placed words the pixel checks below would say little.
        ASSERT_GT(ws.PlacedWords.Count(), 10);
        // The canvas takes the picture's proportions.
        EXPECT_EQ(ws.CanvasHeight, ws.CanvasWidth);
        const ArgbColor paper = black ? 0xFF000000u : 0xFFFFFFFFu;
        int inked = 0;
        for (int y = 0; y < ws.Canvas.Height(); ++y)
            for (int x = 0; x < ws.Canvas.Width(); ++x) {
                const ArgbColor p = ws.Canvas.Pixel(x, y);
                // In black mode the faintest edges can fall to pure black, 250 - (255 - 5) = 0 for
                // example, and then count as background too.
                if (p == paper)
                    continue;
                ++inked;
                // Fully inked pixels are the picture's colour of their quarter (away from the
                // middle lines, where the enlarged picture blends one quarter into the next).
                const int red = static_cast<int>((p >> 16) & 0xFF);
                const int blue = static_cast<int>(p & 0xFF);
                const bool clearOfTheMiddle =
                    std::abs(x - ws.CanvasWidth / 2) > 30 && std::abs(y - ws.CanvasHeight / 2) > 30;
                // Green is 120 only where the ink is full: in black mode a smaller v lowers it, in
                // white mode a larger v raises it. Soft word edges therefore drop out of the exact
                // comparison.
                if (((p >> 8) & 0xFF) == 120 && clearOfTheMiddle) {
                    EXPECT_EQ(red, x < ws.CanvasWidth / 2 ? 250 : 20) << x << "," << y;
                    EXPECT_EQ(blue, y < ws.CanvasHeight / 2 ? 20 : 230) << x << "," << y;
                }
            }
        // Keeps the test from passing on an almost empty canvas, where the loop would have little
        // to compare.
        EXPECT_GT(inked, 2000);
    }
}

} // namespace
