// Words on curves: the four curve routines, the records of their characters, the bend panel
// and its preview, and the redraw that records the characters anew.
#include "render/BendedText.h"

#include "RecordingHost.h"
#include "base/Numbers.h"
#include "model/Workspace.h"
#include "render/WordDrawing.h"
#include "engine/Redraw.h"
#include "shell/RawDataFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using CurveRoutine = std::function<void(Workspace&, Raster&, int, int, const QString&, int, float)>;

// Opaque white in ARGB order. The tests compare pixels with this exact value, so the target must
// be cleared with it before drawing, or background would count as ink.
constexpr ArgbColor kWhite = 0xFFFFFFFFu;

// Gives a test its own workspace and a white 600 x 600 target with recording switched on. A curve
// routine leaves two results to compare: ink in the target and one record per drawn piece in
// ws.BendCharacters.
class BendFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ws.FontList = {QStringLiteral("DejaVu Sans")};
        target.SetSize(600, 600);
        target.Clear(kWhite);
        // The routines are handed this raster with its font already set; the expected widths,
        // sizes and colours below are read back from the same font.
        target.font.face = QStringLiteral("DejaVu Sans");
        // At the base size of the font size box (56), R = BendBar1 for the circle.
        target.font.sizePoints = ws.Settings.FontSizeBoxValue();
        // Differs from the white background, so that drawn pixels can be told from untouched ones.
        target.font.color = PackRgb(200, 30, 40);
        // Without this the list stays empty and the position checks would have nothing to look at.
        ws.BendRecording = true;
    }

    // Copies the list, which counts from 1, into a vector that counts from 0: records[0] is
    // ws.BendCharacters[1]. The copy outlives BendCharacters.Clear(), which the mirror tests rely
    // on to hold two runs side by side.
    [[nodiscard]] std::vector<TPlaced> Records() const
    {
        std::vector<TPlaced> records;
        for (int n = 1; n <= ws.BendCharacters.Count(); ++n)
            records.push_back(ws.BendCharacters[n]);
        return records;
    }

    // The centre of the ink in a box around a point, or (-1, -1) without ink.
    [[nodiscard]] QPointF InkCentre(int cx, int cy, int half) const
    {
        double sx = 0, sy = 0;
        int n = 0;
        // Both ends are included, so half = 30 looks at 61 x 61 pixels.
        for (int y = cy - half; y <= cy + half; ++y) {
            for (int x = cx - half; x <= cx + half; ++x) {
                // A pixel counts fully as soon as it differs from white, so a pale smoothed edge
                // weighs as much as the core of a stroke. The value 0 is not counted as ink
                // either.
                if (target.Pixel(x, y) != kWhite && target.Pixel(x, y) != 0) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        }
        return n == 0 ? QPointF(-1, -1) : QPointF(sx / n, sy / n);
    }

    // Compares exactly, so a single faintly tinted pixel already makes the target not blank.
    [[nodiscard]] bool Blank() const
    {
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x)
                if (target.Pixel(x, y) != kWhite)
                    return false;
        return true;
    }

    // Must stand before ws: members are built in the order of declaration, and the workspace is
    // constructed from the host.
    RecordingHost host;
    Workspace ws{host};
    Raster target;
};

// ---------------------------------------------------------------------------------------------
// The circle

TEST_F(BendFixture, CircleOneCharacterSitsOnTheRadiusTurnedByTheAngle)
{
    ws.Settings.BendBar1 = 100;
    for (const float angle : {0.0f, 30.0f, -90.0f, 135.0f}) {
        // The routines append to the list, so the record of the previous angle has to go before a
        // count of 1 can be expected.
        ws.BendCharacters.Clear();
        DrawCircularText(ws, target, 300, 300, QStringLiteral("W"), 0, angle);
        ASSERT_EQ(ws.BendCharacters.Count(), 1) << angle;
        const TPlaced& record = ws.BendCharacters[1];
        // The angle runs clockwise from straight above the centre. With radius 100, 0 degrees
        // gives (300, 200), 30 gives about (350, 213.4), -90 gives (200, 300) and 135 gives about
        // (370.7, 370.7).
        const double theta = angle * M_PI / 180.0;
        // Recorded positions are whole pixels, so rounding may move a coordinate by up to 0.5; the
        // tolerance is just above that.
        EXPECT_NEAR(record.X, 300 + 100 * std::sin(theta), 0.51) << angle;
        EXPECT_NEAR(record.Y, 300 - 100 * std::cos(theta), 0.51) << angle;
        EXPECT_FLOAT_EQ(record.Angle, angle);
        EXPECT_EQ(record.Word, QStringLiteral("W"));
        EXPECT_EQ(record.Color, target.font.color);
        EXPECT_EQ(record.Size, target.font.sizePoints);
    }
}

TEST_F(BendFixture, CircleAtAngleZeroStartsStraightAboveTheCentreUpright)
{
    ws.Settings.BendBar1 = 100;
    DrawCircularText(ws, target, 300, 300, QStringLiteral("Hat"), 0, 0.0f);
    const std::vector<TPlaced> records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].X, 300);
    EXPECT_EQ(records[0].Y, 200);
    EXPECT_FLOAT_EQ(records[0].Angle, 0.0f);
    // The drawn "H" is there, centred on its point.
    const QPointF ink = InkCentre(300, 200, 30);
    // The tolerances leave room for the ink of a glyph not being centred exactly on its recorded
    // point.
    EXPECT_NEAR(ink.x(), 300, 4);
    EXPECT_NEAR(ink.y(), 200, 6);
    // The next characters run clockwise, each turned by whole degrees along the tangent, and all
    // stay on the circle.
    for (size_t i = 1; i < records.size(); ++i) {
        EXPECT_GT(records[i].Angle, records[i - 1].Angle);
        EXPECT_EQ(records[i].Angle, std::round(records[i].Angle));
        // Rounding both coordinates by up to 0.5 shifts the distance from the centre by at most
        // about 0.71, so a tolerance of 1 is enough.
        EXPECT_NEAR(std::hypot(records[i].X - 300, records[i].Y - 300), 100.0, 1.0);
        // X grows with the angle only as far as 90 degrees; three characters at this radius stay
        // within that quarter.
        EXPECT_GT(records[i].X, records[i - 1].X);
    }
}

// Works out the place of the second character from the measured widths and compares it exactly.
// The formula uses float like the expected records, because a different precision could tip a
// coordinate to the neighbouring pixel.
TEST_F(BendFixture, CircleStepFollowsWidthsRadiusAndKerning)
{
    ws.Settings.BendBar1 = 100;
    ws.Settings.BendBar3 = 200;
    DrawCircularText(ws, target, 300, 300, QStringLiteral("Mo"), 0, 0.0f);
    const std::vector<TPlaced> records = Records();
    ASSERT_EQ(records.size(), 2u);
    const float r = 100.0f;
    // The kerning slider stretches the step in proportion to its distance from the radius: (200 -
    // 100) * 0.2 / 150 + 1 is about 1.133. A slider equal to the radius would give a factor of 1.
    const float g = (200.0f - r) * 0.2f / 150.0f + 1.0f;
    const float wm =
        static_cast<float>(MeasureWord(target.font, ws.CurrentWordStyle(), QStringLiteral("M")).width());
    const float wo =
        static_cast<float>(MeasureWord(target.font, ws.CurrentWordStyle(), QStringLiteral("o")).width());
    // The step runs from the middle of one character to the middle of the next, hence half of each
    // width as an arc. Widths of 60 and 30 would give (0.3 + 0.15) * 1.133 = 0.51 radians.
    const float theta = (wm / r / 2.0f + wo / r / 2.0f) * g;
    // The position comes from the unrounded angle. For 0.51 radians X is 348.8, recorded as 349,
    // and Y is 212.7, recorded as 213.
    EXPECT_EQ(records[1].X, RoundHalfEven(r * std::sin(theta) + 300.0f));
    EXPECT_EQ(records[1].Y, RoundHalfEven(300.0f - r * std::cos(theta)));
    // The recorded turn is rounded to whole degrees after the position is found: 0.51 radians is
    // 29.2 degrees and is recorded as 29.
    EXPECT_FLOAT_EQ(records[1].Angle,
                    static_cast<float>(RoundHalfEven(theta * 180.0f / static_cast<float>(M_PI))));
}

// ---------------------------------------------------------------------------------------------
// The wave

TEST_F(BendFixture, WaveOneCharacterAtTheStartWithTheGivenAngle)
{
    ws.BendText = QStringLiteral("My text to curve");
    ws.Settings.BendBar1 = 80;
    DrawWaveText(ws, target, 100, 300, QStringLiteral("Q"), 0, 17.0f);
    ASSERT_EQ(ws.BendCharacters.Count(), 1);
    EXPECT_EQ(ws.BendCharacters[1].X, 100);
    EXPECT_EQ(ws.BendCharacters[1].Y, 300);
    // A lone character has no neighbour to take a direction from, so it keeps the angle passed in.
    // In a longer word the first character turns towards the second instead.
    EXPECT_FLOAT_EQ(ws.BendCharacters[1].Angle, 17.0f);
}

TEST_F(BendFixture, WaveRunsRightAndANegativeCurvatureMirrorsIt)
{
    ws.BendText = QStringLiteral("curve");
    const QString word = QStringLiteral("wavelength");
    ws.Settings.BendBar1 = 90;
    DrawWaveText(ws, target, 50, 300, word, 0, 0.0f);
    // Taken before the list is cleared for the mirrored run; the second call differs in nothing
    // but the sign of BendBar1.
    const std::vector<TPlaced> up = Records();
    ws.BendCharacters.Clear();
    ws.Settings.BendBar1 = -90;
    DrawWaveText(ws, target, 50, 300, word, 0, 0.0f);
    const std::vector<TPlaced> down = Records();
    ASSERT_EQ(up.size(), static_cast<size_t>(word.size()));
    ASSERT_EQ(down.size(), up.size());
    bool leavesTheLine = false;
    for (size_t i = 0; i < up.size(); ++i) {
        // The first character has no predecessor to lie to the right of.
        if (i > 0) {
            EXPECT_GT(up[i].X, up[i - 1].X);
        }
        EXPECT_EQ(down[i].X, up[i].X);
        // The mirror axis is the starting line Y = 300: a character at 312 in one run stands at
        // 288 in the other.
        EXPECT_EQ(down[i].Y - 300, -(up[i].Y - 300)) << i;
        EXPECT_NEAR(down[i].Angle, -up[i].Angle, 1e-3) << i;
        // Guards against a flat line, on which the mirror checks above would hold without any
        // curve being drawn.
        leavesTheLine = leavesTheLine || up[i].Y != 300;
        // Each character turns along the line from its predecessor (the first towards the second).
        const TPlaced& from = up[i == 0 ? 0 : i - 1];
        // For i = 0 and i = 1 the pair is the same, characters 0 and 1, so the first two
        // characters share one angle.
        const TPlaced& to = up[i == 0 ? 1 : i];
        // The direction follows from the recorded whole-pixel points, not from the slope of an
        // ideal curve, which is why the tolerance can be so small. Y grows downwards, so a step of
        // 10 right and 10 down is +45 degrees, a clockwise turn.
        EXPECT_NEAR(up[i].Angle, std::atan2(to.Y - from.Y, to.X - from.X) * 180.0 / M_PI, 1e-3);
    }
    EXPECT_TRUE(leavesTheLine);
}

// ---------------------------------------------------------------------------------------------
// The parabola

TEST_F(BendFixture, ParabolaBelowOneHundredIsMirrored)
{
    // BendBar1 = 50 and 150 give the same A = 15; the lower one opens the other way.
    const QString word = QStringLiteral("parabola");
    // With this value the linear term in the expected formulas below is d / 1.0; another value
    // would need other expected numbers.
    ws.Settings.BendBar2 = 10;
    ws.Settings.BendBar1 = 150;
    // The angle of 33 is passed to show that it has no effect: the first character comes out at
    // -45 degrees, the slope at the start.
    DrawParabolicText(ws, target, 100, 300, word, 0, 33.0f);
    const std::vector<TPlaced> open = Records();
    ws.BendCharacters.Clear();
    ws.Settings.BendBar1 = 50;
    DrawParabolicText(ws, target, 100, 300, word, 0, 33.0f);
    const std::vector<TPlaced> mirrored = Records();
    ASSERT_EQ(open.size(), static_cast<size_t>(word.size()));
    ASSERT_EQ(mirrored.size(), open.size());
    EXPECT_EQ(open[0].X, 100);
    EXPECT_EQ(open[0].Y, 300);
    for (size_t i = 0; i < open.size(); ++i) {
        EXPECT_EQ(mirrored[i].X, open[i].X);
        // Exact equality is possible because rounding half to even treats both signs alike: an
        // offset of 2.5 becomes 2 and -2.5 becomes -2.
        EXPECT_EQ(mirrored[i].Y - 300, -(open[i].Y - 300)) << i;
        EXPECT_FLOAT_EQ(mirrored[i].Angle, -open[i].Angle) << i;
        // Whole degrees from the slope; the given angle plays no part.
        EXPECT_EQ(open[i].Angle, std::round(open[i].Angle));
        const double d = open[i].X - 100;
        // The derivative of d * d / 225 - d. At d = 15 it is 0.133 - 1 = -0.867, an angle of -40.9
        // degrees that is recorded as -41.
        const double slope = 2.0 * d / (15.0 * 15.0) - 1.0 / 1.0;
        EXPECT_NEAR(open[i].Angle, std::round(std::atan(slope) * 180.0 / M_PI), 0.01) << i;
        // At d = 15 the offset is 1 - 15 = -14, so the character stands at Y = 286, above the
        // starting line. The curve turns back at d = 112.5, where the slope is 0.
        EXPECT_EQ(open[i].Y - 300, RoundHalfEven(d * d / 225.0 - d / 1.0)) << i;
    }
}

// ---------------------------------------------------------------------------------------------
// The crossword

TEST_F(BendFixture, CrosswordAt45IsOneHorizontalWord)
{
    DrawCrosswordText(ws, target, 300, 300, QStringLiteral("across"), 0, 45.0f);
    // An angle of 45 selects the horizontal form, which records the word as one piece instead of
    // one record per character.
    ASSERT_EQ(ws.BendCharacters.Count(), 1);
    EXPECT_EQ(ws.BendCharacters[1].Word, QStringLiteral("across"));
    EXPECT_EQ(ws.BendCharacters[1].X, 300);
    EXPECT_EQ(ws.BendCharacters[1].Y, 300);
    // Recorded at the angle it is drawn at, so that a vector export shows it as the picture does.
    EXPECT_FLOAT_EQ(ws.BendCharacters[1].Angle, 0.0f);
    // The limits start at the opposite ends so that the ink pixels found pull them into place.
    int left = 600, right = 0, top = 600, bottom = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            if (target.Pixel(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // A word drawn at a true 45 degrees would fill a box about as high as it is wide, so this
    // ratio tells a level word from a turned one.
    EXPECT_GT(right - left, 3 * (bottom - top));
}

TEST_F(BendFixture, CrosswordStacksCharactersDownwards)
{
    // Neither angle may select the horizontal form; -45 in particular must not be taken for 45.
    for (const float angle : {0.0f, -45.0f}) {
        ws.BendCharacters.Clear();
        // Starts near the top, since the stack grows downwards and four characters need room below
        // the first.
        DrawCrosswordText(ws, target, 300, 100, QStringLiteral("down"), 0, angle);
        const std::vector<TPlaced> records = Records();
        ASSERT_EQ(records.size(), 4u) << angle;
        EXPECT_EQ(records[0].Y, 100);
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].X, 300);
            EXPECT_EQ(records[i].Word, QString(QStringLiteral("down").at(static_cast<qsizetype>(i))));
            // The characters stand upright even when -45 is passed; the angle chooses the layout
            // and does not turn them.
            EXPECT_FLOAT_EQ(records[i].Angle, 0.0f);
            if (i > 0) {
                EXPECT_GT(records[i].Y, records[i - 1].Y + 10);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Recording

TEST_F(BendFixture, EmptyTextDrawsAndRecordsNothing)
{
    // Gives the sample some text, so that an empty result comes from the empty word passed in and
    // not from an empty sample.
    ws.BendText = QStringLiteral("My text to curve");
    // The routines share one signature, so they can go through one loop; the name is there to tell
    // which curve failed.
    const std::pair<const char*, CurveRoutine> curves[] = {{"circle", DrawCircularText},
                                                           {"wave", DrawWaveText},
                                                           {"parabola", DrawParabolicText},
                                                           {"crossword", DrawCrosswordText}};
    for (const auto& [name, draw] : curves) {
        draw(ws, target, 300, 300, QString(), 0, 10.0f);
        // The list and the target are not reset between curves, so anything one of them leaves
        // behind also fails the rounds after it.
        EXPECT_EQ(ws.BendCharacters.Count(), 0) << name;
        EXPECT_TRUE(Blank()) << name;
    }
}

TEST_F(BendFixture, NothingIsRecordedWhileRecordingIsOff)
{
    ws.BendRecording = false;
    ws.BendText = QStringLiteral("sample");
    ws.Settings.RBCirc = false;
    for (bool GenerationSettings::*curve : {&GenerationSettings::RBCirc, &GenerationSettings::RBWave,
                                            &GenerationSettings::RBPara, &GenerationSettings::RBCros}) {
        // Clears the whole group before setting one flag, because a flag left from the previous
        // round would leave two curves chosen.
        ws.Settings.RBCirc = ws.Settings.RBWave = ws.Settings.RBPara = ws.Settings.RBCros = false;
        ws.Settings.*curve = true;
        // Goes through the entry point that picks the curve from the settings, so the recording
        // switch is tested along that path too.
        DrawBendedWord(ws, target, 300, 300, QStringLiteral("probe"), 0, 0.0f);
    }
    EXPECT_EQ(ws.BendCharacters.Count(), 0);
    // Shows that drawing did take place, so the empty list is due to the switch.
    EXPECT_FALSE(Blank());
}

TEST_F(BendFixture, CharactersOutsideTheBasicPlaneStayWhole)
{
    // U+1D11E needs two UTF-16 units, so this text is 4 units long but has 3 characters. Splitting
    // by unit would cut the middle one into two halves that cannot be drawn.
    const QString text = QStringLiteral("a") + QString::fromUcs4(U"\U0001D11E") + QStringLiteral("ö");
    EXPECT_EQ(SplitCharacters(text),
              (QStringList{QStringLiteral("a"), QString::fromUcs4(U"\U0001D11E"), QStringLiteral("ö")}));
}

// The redraw draws every word again with the curve and records its characters anew, each in the
// word's colour, also for a glossel read from a raw data file (which holds no characters).
TEST_F(BendFixture, RedrawRecordsEveryWordsCharactersInItsColour)
{
    ws.Settings.BendBox = true;
    ws.Settings.RBCirc = false;
    ws.Settings.RBCros = true;
    ws.CanvasWidth = 400;
    ws.CanvasHeight = 300;
    // Off before the redraw, yet records are expected afterwards: the redraw has to switch
    // recording on itself and put it back, which the last check of this test confirms.
    ws.BendRecording = false;
    ws.GlosselReady = true;
    ws.KeepPlacement = true;
    const struct
    {
        const char* word;
        PackedColor color;
    } words[] = {{"eins", PackRgb(255, 0, 0)}, {"zwei", PackRgb(0, 128, 0)}, {"drei", PackRgb(0, 0, 255)}};
    int y = 40;
    for (const auto& w : words) {
        TPlaced placed;
        // Despite its name, y spreads the words sideways: X becomes 100, 180 and 260, all at Y =
        // 40.
        placed.X = 60 + y;
        placed.Y = 40;
        placed.Word = QString::fromUtf8(w.word);
        placed.Color = w.color;
        placed.Size = 14;
        ws.PlacedWords.Append(placed);
        y += 80;
    }
    // A stale list from an earlier glossel.
    ws.BendCharacters.Append(TPlaced{});
    RedrawGlossel(ws);

    // Three words of four characters. Had the stale entry survived, the count would be 13 and the
    // ranges below would be off by one.
    ASSERT_EQ(ws.BendCharacters.Count(), 12);
    EXPECT_EQ(ws.BendCharactersTotal, 12);
    for (int n = 1; n <= 3; ++n) {
        const BendRange range = BendCharactersOf(ws, n);
        // Records lie in word order without gaps: word 1 owns 1 to 4, word 2 owns 5 to 8 and word
        // 3 owns 9 to 12.
        EXPECT_EQ(range.first, 4 * n - 3);
        EXPECT_EQ(range.last, 4 * n);
        QString word;
        for (int c = range.first; c <= range.last; ++c) {
            EXPECT_EQ(ws.BendCharacters[c].Color, ws.PlacedWords[n].Color);
            // Joining the pieces checks their order within the word as well as their content.
            word += ws.BendCharacters[c].Word;
        }
        EXPECT_EQ(word, ws.PlacedWords[n].Word);
    }
    EXPECT_FALSE(ws.BendRecording);
}

// ---------------------------------------------------------------------------------------------
// The bend panel

TEST(BendPanel, EachCurveSetsItsRanges)
{
    struct Case
    {
        bool GenerationSettings::*curve;
        BendSlider bar1, bar2, bar3;
        bool wordAngle;
    };
    // Where a slider is marked false its limits are not compared, so the numbers in those entries
    // carry no expectation.
    const Case cases[] = {
        {&GenerationSettings::RBCirc, {30, 320, true}, {-180, 180, true}, {50, 200, true}, true},
        {&GenerationSettings::RBWave, {-100, 100, true}, {-180, 180, false}, {-100, 50, true}, false},
        {&GenerationSettings::RBPara, {0, 200, true}, {5, 20, true}, {-100, 50, true}, false},
        {&GenerationSettings::RBCros, {30, 320, false}, {-180, 180, false}, {-100, 150, true}, false},
    };
    for (const Case& c : cases) {
        GenerationSettings s;
        // Has to come before the curve flag is set: in the circle's own row the next line turns it
        // on again, and in the other rows it must stay off.
        s.RBCirc = false;
        s.*c.curve = true;
        const BendControls controls = BendControlsFor(s);
        for (const auto& [got, want] : {std::pair{controls.bar1, c.bar1}, std::pair{controls.bar2, c.bar2},
                                        std::pair{controls.bar3, c.bar3}}) {
            if (want.enabled) {
                EXPECT_EQ(got.minimum, want.minimum);
                EXPECT_EQ(got.maximum, want.maximum);
            }
            EXPECT_EQ(got.enabled, want.enabled);
        }
        EXPECT_EQ(controls.wordAngleEnabled, c.wordAngle);
    }
}

TEST(BendPanel, ChoosingACurveKeepsTheSlidersInItsRanges)
{
    RecordingHost host;
    Workspace ws(host);
    ws.Settings.RBCirc = false;
    ws.Settings.RBPara = true;
    // Each value lies outside the parabola's ranges and must move to the nearest limit: 300 to 200
    // in 0..200, -180 to 5 in 5..20, and 200 to 50 in -100..50.
    ws.Settings.BendBar1 = 300;
    ws.Settings.BendBar2 = -180;
    ws.Settings.BendBar3 = 200;
    (void)SelectBendType(ws);
    EXPECT_EQ(ws.Settings.BendBar1, 200);
    EXPECT_EQ(ws.Settings.BendBar2, 5);
    EXPECT_EQ(ws.Settings.BendBar3, 50);
}

TEST(BendPanel, SlidersGiveTheLabelsAndPadTheSample)
{
    RecordingHost host;
    Workspace ws(host);
    ws.FontList = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")};
    // The index counts from 0, so this is the second face, which the canvas font must have taken
    // on by the end.
    ws.Settings.FontsBox = 1;
    ws.BendText = QStringLiteral("curve");
    // For the circle, slider values up to 100 are shown less 200, so 30 reads -170 and 100 reads
    // -100; from 101 on the value is shown as it is. The cases stand on both sides of that jump.
    const struct
    {
        int bar1;
        int shown;
    } cases[] = {{100, -100}, {30, -170}, {101, 101}, {320, 320}};
    for (const auto& c : cases) {
        ws.Settings.BendBar1 = c.bar1;
        ws.Settings.BendBar2 = -12;
        ws.Settings.BendBar3 = 77;
        const BendLabels labels = BendBarChange(ws);
        EXPECT_EQ(labels.curvature, c.shown);
        EXPECT_EQ(labels.angle, -12);
        EXPECT_EQ(labels.kerning, 77);
    }
    // The call changes the sample in the workspace itself, adding spaces at its end, so later
    // readers of BendText see the padded text.
    EXPECT_EQ(ws.BendText, QStringLiteral("curve       "));
    // The other curves show their sliders as they stand: a wave's or a parabola's 100 is 100.
    ws.Settings.BendBar1 = 100;
    for (bool GenerationSettings::*curve : {&GenerationSettings::RBWave, &GenerationSettings::RBPara}) {
        ws.Settings.RBCirc = ws.Settings.RBWave = ws.Settings.RBPara = ws.Settings.RBCros = false;
        ws.Settings.*curve = true;
        EXPECT_EQ(BendBarChange(ws).curvature, 100);
    }
    EXPECT_EQ(ws.Canvas.font.face, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(BendLabelText(QStringLiteral("Curvature"), -100), QStringLiteral("Curvature: -100"));
}

TEST(BendPanel, PreviewDrawsTheSampleAndRecordsNothing)
{
    RecordingHost host;
    Workspace ws(host);
    ws.FontList = {QStringLiteral("DejaVu Sans")};
    ws.BendText = QStringLiteral("Complementary, my text to curve");
    // Switched on deliberately: the preview must leave no records even then, and must leave the
    // switch as it found it.
    ws.BendRecording = true;
    for (bool GenerationSettings::*curve : {&GenerationSettings::RBCirc, &GenerationSettings::RBWave,
                                            &GenerationSettings::RBPara, &GenerationSettings::RBCros}) {
        ws.Settings.RBCirc = ws.Settings.RBWave = ws.Settings.RBPara = ws.Settings.RBCros = false;
        ws.Settings.*curve = true;
        (void)SelectBendType(ws);
        // Handed over without a size; the preview sets it, which the width check confirms.
        Raster preview;
        UpdatePreview(ws, preview);
        ASSERT_EQ(preview.Width(), kBendPreviewWidth);
        int ink = 0;
        for (int y = 0; y < preview.Height(); ++y)
            for (int x = 0; x < preview.Width(); ++x)
                if (preview.Pixel(x, y) != kWhite)
                    ++ink;
        // A lower bound well above a few stray pixels, so that a preview with hardly any text
        // fails.
        EXPECT_GT(ink, 200);
        // Every curve lies wholly inside the box: no ink on its border.
        int border = 0;
        // Checks a frame two pixels wide on all four sides, since text cut off by the edge would
        // leave ink there.
        for (int y = 0; y < preview.Height(); ++y)
            for (int x = 0; x < preview.Width(); ++x)
                if ((x < 2 || y < 2 || x >= preview.Width() - 2 || y >= preview.Height() - 2) &&
                    preview.Pixel(x, y) != kWhite)
                    ++border;
        EXPECT_EQ(border, 0);
        // The preview picks its own font size. Both the point size and the measured height of the
        // sample are limited, because faces of equal point size differ in height.
        EXPECT_LE(preview.font.sizePoints, 24);
        EXPECT_LE(MeasureWord(preview.font, ws.CurrentWordStyle(), ws.BendText).height(), 28);
    }
    EXPECT_EQ(ws.BendCharacters.Count(), 0);
    EXPECT_TRUE(ws.BendRecording);
}

} // namespace
