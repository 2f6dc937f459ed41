/*
 * Draws words into small rasters and judges the result pixel by pixel, beside tests of the point
 * conversion, the font set-up and the measuring. FreshRaster fills a raster with a background
 * colour that no word uses, so after DrawWord each pixel of another colour counts as ink.
 * ChangedPixels gathers that ink, and InkBox and CountHalves reduce it to a box or to counts on
 * either side of a point. Most expectations are tolerances against MeasureWord, which must be
 * given the font and style the word was drawn with. The later suites compare whole pictures
 * instead: an opaque raster against one with a transparent pixel, and a transparent one against a
 * direct QPainter drawing.
 */
#include "render/WordDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

constexpr ArgbColor kBackground = 0xFF3C6E28u;     // a dull green that no word uses
constexpr PackedColor kInk = PackRgb(200, 30, 90); // red 200, green 30, blue 90
// 200 is 0xC8, 30 is 0x1E and 90 is 0x5A. Change both constants together: the rasters get their
// font colour from the packed one, while the pixel checks compare with this one.
constexpr ArgbColor kInkArgb = 0xFFC81E5Au;        // the same colour as a raster pixel

// The default 30 points make glyphs 40 pixels high by the 4/3 rule of PointsToPixels, and the
// tolerances further down are chosen for that size. The background has full alpha, so the raster
// starts opaque.
Raster FreshRaster(int width, int height, int sizePoints = 30,
                   const QString& face = QStringLiteral("DejaVu Sans"))
{
    Raster raster(width, height);
    raster.Clear(kBackground);
    raster.font.face = face;
    raster.font.sizePoints = sizePoints;
    raster.font.color = kInk;
    return raster;
}

// Every pixel that no longer has the background colour.
std::vector<QPoint> ChangedPixels(const Raster& raster)
{
    // Works by comparison with the background alone, so ink of exactly that colour would go
    // uncounted. The points come row by row from the top.
    std::vector<QPoint> changed;
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x)
            if (raster.Pixel(x, y) != kBackground)
                changed.emplace_back(x, y);
    return changed;
}

// Joins one-pixel rectangles into the smallest box around all ink. Pixels (3, 4) and (7, 5) give
// left 3, top 4, width 5 and height 2. Without ink the box stays null and isEmpty() is true, which
// callers check before they use its position.
QRect InkBox(const Raster& raster)
{
    QRect box;
    for (const QPoint& p : ChangedPixels(raster))
        box |= QRect(p, QSize(1, 1));
    return box;
}

// Measures from pixel edges and keeps the half: a box with left 3 and width 5 has its centre at
// 5.5. QRect::center() would round to a whole pixel and spend part of the callers' tolerance.
QPointF InkBoxCentre(const QRect& box)
{
    return {box.left() + box.width() / 2.0, box.top() + box.height() / 2.0};
}

// The number of ink pixels on either side of a line through (x, y): left / right or top / bottom.
struct InkHalves
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Counts each ink pixel twice, once per axis, so left + right equals top + bottom. A pixel in
// column x itself goes to the right and one in row y to the bottom.
InkHalves CountHalves(const Raster& raster, int x, int y)
{
    InkHalves halves;
    for (const QPoint& p : ChangedPixels(raster)) {
        (p.x() < x ? halves.left : halves.right) += 1;
        (p.y() < y ? halves.top : halves.bottom) += 1;
    }
    return halves;
}

// QImage compares contents, not buffers, so two rasters drawn separately can be equal; a different
// size makes them unequal.
bool SamePixels(const Raster& a, const Raster& b)
{
    return a.Image() == b.Image();
}

// The flags stand in the order bold, italic, antialias.
const WordStyle kSmooth{false, false, true};
const WordStyle kPlain{false, false, false};

// ---------------------------------------------------------------------------------------------
// Points, fonts and measuring

TEST(PointsToPixels, ConvertsAtNinetySixPixelsPerInchRoundingHalfAwayFromZero)
{
    // Worked by hand: 10 points are 40 / 3 = 13.33 and give 13, 11 points are 44 / 3 = 14.67 and
    // give 15. The last row, 4000000 / 3 = 1333333.33, shows that the result stays exact far
    // beyond usual font sizes.
    struct Case
    {
        int points;
        int pixels;
    };
    // points * 4 / 3: a remainder of a third rounds down, of two thirds up, on both sides of zero.
    const Case cases[] = {
        {0, 0},   {1, 1},   {2, 3},   {3, 4},   {9, 12},    {10, 13},   {11, 15},
        {12, 16}, {72, 96}, {-1, -1}, {-2, -3}, {-10, -13}, {-11, -15}, {1000000, 1333333},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsToPixels(c.points), c.pixels) << c.points << " points";
}

TEST(WordFont, CarriesFaceSizeAndStyleFlags)
{
    struct Case
    {
        WordStyle style;
        int weight;
        QFont::StyleStrategy antialiasing;
    };
    // On Qt 6's weight scale 400 is Normal and 800 is ExtraBold. QFont::setBold(true) gives 700,
    // so it could not stand in for the weight expected here.
    const Case cases[] = {
        {{false, false, true}, 400, QFont::PreferAntialias},
        {{true, false, true}, 800, QFont::PreferAntialias},
        {{false, true, true}, 400, QFont::PreferAntialias},
        {{true, true, false}, 800, QFont::NoAntialias},
        {{false, false, false}, 400, QFont::NoAntialias},
    };
    RasterFont font;
    font.face = QStringLiteral("Liberation Serif");
    // 21 * 4 / 3 is 28 without a remainder, so this test does not depend on the rounding.
    font.sizePoints = 21;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bold " << c.style.bold << " italic " << c.style.italic
                                        << " antialias " << c.style.antialias);
        const QFont qfont = WordFont(font, c.style);
        EXPECT_EQ(qfont.family(), font.face);
        EXPECT_EQ(qfont.pixelSize(), 28);
        EXPECT_EQ(static_cast<int>(qfont.weight()), c.weight);
        EXPECT_EQ(qfont.italic(), c.style.italic);
        // The strategy is a set of flags. Testing the one bit leaves room for others to be set
        // beside it.
        EXPECT_TRUE(qfont.styleStrategy() & c.antialiasing);
    }
}

// 0 and -5 points convert to 0 and -7 pixels. QFont::setPixelSize refuses sizes of zero or less
// and leaves the font as it was, so WordFont has to raise them to 1 first.
TEST(WordFont, NeverAsksForLessThanOnePixel)
{
    RasterFont font;
    for (int points : {0, -5}) {
        font.sizePoints = points;
        EXPECT_EQ(WordFont(font, kSmooth).pixelSize(), 1) << points << " points";
    }
}

TEST(MeasureWord, GivesAdvanceWidthByAscentPlusDescent)
{
    struct Case
    {
        QString face;
        int points;
        WordStyle style;
        QString text;
    };
    const Case cases[] = {
        {QStringLiteral("DejaVu Sans"), 20, kSmooth, QStringLiteral("Glossel")},
        {QStringLiteral("DejaVu Sans"), 20, {true, false, true}, QStringLiteral("Glossel")},
        {QStringLiteral("Liberation Serif"), 35, {false, true, false}, QStringLiteral("Wörterbuch")},
        {QStringLiteral("FreeMono"), 12, kPlain, QStringLiteral("a&b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face.toStdString() + " / " + c.text.toStdString());
        RasterFont font;
        font.face = c.face;
        font.sizePoints = c.points;
        // The expected numbers come from the same WordFont, so if a face is not installed, Qt's
        // substitute is used on both sides of the comparison and the test still holds.
        const QFontMetrics metrics(WordFont(font, c.style));
        const QSize box = MeasureWord(font, c.style, c.text);
        EXPECT_EQ(box.width(), metrics.horizontalAdvance(c.text));
        EXPECT_EQ(box.height(), metrics.ascent() + metrics.descent());
        EXPECT_GT(box.width(), 0);
        // An empty word has no advance. Only its width is checked, not its height.
        EXPECT_EQ(MeasureWord(font, c.style, QString()).width(), 0);
    }
}

TEST(MeasureWord, BoldIsWiderAndBiggerSizesAreBigger)
{
    RasterFont font;
    font.sizePoints = 20;
    const QString word = QStringLiteral("Glossel");
    const QSize normal = MeasureWord(font, kSmooth, word);
    EXPECT_GT(MeasureWord(font, {true, false, true}, word).width(), normal.width());
    font.sizePoints = 40;
    const QSize twice = MeasureWord(font, kSmooth, word);
    // The sizes do not double exactly: 20 points round up to 27 pixels and 40 points round down to
    // 53, not 54. The tolerances take up that rounding and the rounding of the metrics.
    EXPECT_NEAR(twice.width(), 2 * normal.width(), 4);
    EXPECT_NEAR(twice.height(), 2 * normal.height(), 3);
}

// ---------------------------------------------------------------------------------------------
// Where a word lands

struct AngleCase
{
    // Tenths of a degree, kept as a float because fractions of a tenth are allowed: 1237.5 stands
    // for 123.75 degrees.
    float tenths;
    bool antialias;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AngleCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const AngleCase& c, std::ostream* out)
{
    *out << c.tenths << " tenths, " << (c.antialias ? "smooth" : "plain");
}

class DrawWordAngles : public testing::TestWithParam<AngleCase>
{
};

// The word is all capitals because they have no descenders: their middle lies close to the middle
// of the ascent-plus-descent box, and the 3 pixels cover the gap. The point (190, 215) is 10 and
// 15 pixels off the raster's middle, so a word centred on the raster instead of the point would
// fail.
TEST_P(DrawWordAngles, CapitalsAreCentredOnThePoint)
{
    const AngleCase c = GetParam();
    Raster raster = FreshRaster(400, 400);
    DrawWord(raster, QStringLiteral("HEXAGON"), c.tenths, 190.0f, 215.0f, {false, false, c.antialias});
    const QRect ink = InkBox(raster);
    // An empty box has no meaningful centre, so the test stops here if nothing was drawn.
    ASSERT_FALSE(ink.isEmpty());
    const QPointF centre = InkBoxCentre(ink);
    EXPECT_NEAR(centre.x(), 190.0, 3.0);
    EXPECT_NEAR(centre.y(), 215.0, 3.0);
}

TEST_P(DrawWordAngles, NothingOutsideTheTurnedBoxChanges)
{
    const AngleCase c = GetParam();
    const WordStyle style{false, false, c.antialias};
    Raster raster = FreshRaster(360, 360);
    const QString word = QStringLiteral("Quirky");
    const float x = 170.0f;
    const float y = 185.0f;
    DrawWord(raster, word, c.tenths, x, y, style);
    const QSize box = MeasureWord(raster.font, style, word);
    // 1800 tenths are half a turn, which is pi; 900 tenths give pi / 2.
    const double theta = c.tenths / 1800.0 * M_PI;
    // Room for blended edges, for glyphs that reach past their advance width and for the extra
    // tenth of a degree that plain words on an axis are turned.
    const double margin = 2.0;
    int outside = 0;
    for (const QPoint& p : ChangedPixels(raster)) {
        // The pixel centre in the word's own frame: along the text and across it.
        const double dx = p.x() + 0.5 - x;
        const double dy = p.y() + 0.5 - y;
        // Undoes the turn. At 900 tenths the cosine is 0 and the sine 1, so a pixel 30 below the
        // point has along = 30 and across = 0: the text runs down the screen.
        const double along = dx * std::cos(theta) + dy * std::sin(theta);
        const double across = -dx * std::sin(theta) + dy * std::cos(theta);
        if (std::abs(along) > box.width() / 2.0 + margin || std::abs(across) > box.height() / 2.0 + margin)
            ++outside;
    }
    EXPECT_EQ(outside, 0);
    // Without this check a DrawWord that drew nothing would pass, as no ink also means no ink
    // outside.
    EXPECT_FALSE(ChangedPixels(raster).empty());
}

TEST_P(DrawWordAngles, TheSameWordGivesTheSamePixels)
{
    const AngleCase c = GetParam();
    // Two separate rasters, drawn one after the other. The second word may find glyphs that the
    // first one left in a cache, and its pixels must not depend on that.
    Raster first = FreshRaster(300, 300);
    Raster second = FreshRaster(300, 300);
    DrawWord(first, QStringLiteral("Wiederholung"), c.tenths, 150.0f, 150.0f, {true, true, c.antialias});
    DrawWord(second, QStringLiteral("Wiederholung"), c.tenths, 150.0f, 150.0f, {true, true, c.antialias});
    EXPECT_TRUE(SamePixels(first, second));
}

// Sorts the ink into pixels of exactly the font colour and all others. A plain word may have none
// of the others, and a smooth one must have some at its edges.
TEST_P(DrawWordAngles, PlainWordsUseOnlyTheFontColourSmoothOnesBlendTheirEdges)
{
    const AngleCase c = GetParam();
    Raster raster = FreshRaster(300, 300);
    DrawWord(raster, QStringLiteral("Rosette"), c.tenths, 150.0f, 150.0f, {false, false, c.antialias});
    int exact = 0;
    int blended = 0;
    for (const QPoint& p : ChangedPixels(raster)) {
        const ArgbColor pixel = raster.Pixel(p.x(), p.y());
        if (pixel == kInkArgb) {
            ++exact;
            continue;
        }
        ++blended;
        // A blended pixel lies between the background and the ink in every channel.
        for (int shift : {16, 8, 0}) {
            // The shift binds tighter than the mask, so this reads one channel. Red goes from 60
            // to 200 and may lie in 59 to 201; green falls from 110 to 30, which is why the limits
            // use min and max. The extra 1 on each side allows for rounding in the blend.
            const int value = static_cast<int>(pixel >> shift & 0xFF);
            const int from = static_cast<int>(kBackground >> shift & 0xFF);
            const int to = static_cast<int>(kInkArgb >> shift & 0xFF);
            EXPECT_GE(value, std::min(from, to) - 1);
            EXPECT_LE(value, std::max(from, to) + 1);
        }
        // Blending on an opaque background must leave the pixel opaque. Pixels of exact ink need
        // no such check, since kInkArgb includes the alpha.
        EXPECT_EQ(pixel >> 24, 0xFFu);
    }
    // Needed in both modes: a smooth word whose strokes never reach the full colour would be drawn
    // too faint.
    EXPECT_GT(exact, 0);
    if (c.antialias) {
        EXPECT_GT(blended, 0);
    } else {
        EXPECT_EQ(blended, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AcrossTurns, DrawWordAngles,
                         testing::Values(AngleCase{0, true}, AngleCase{0, false}, AngleCase{900, true},
                                         AngleCase{900, false}, AngleCase{-900, true}, AngleCase{-900, false},
                                         AngleCase{450, true}, AngleCase{450, false}, AngleCase{1800, true},
                                         AngleCase{-300, false}, AngleCase{1237.5f, true}),
                         [](const testing::TestParamInfo<AngleCase>& angleCase) {
                             // From here on the number is in hundredths of a degree, so that
                             // 1237.5 keeps its fraction and becomes 12375. Test names may hold
                             // only letters and digits, hence a spelled-out sign: -300 plain is
                             // named Minus3000HundredthsPlain. Names must also differ from one
                             // another.
                             const int tenths = static_cast<int>(std::lround(angleCase.param.tenths * 10.0f));
                             return (tenths < 0 ? std::string("Minus") : std::string("Plus")) +
                                    std::to_string(std::abs(tenths)) + "Hundredths" +
                                    (angleCase.param.antialias ? "Smooth" : "Plain");
                         });

TEST(DrawWord, AQuarterTurnSwapsTheInkBoxSides)
{
    for (bool antialias : {true, false}) {
        SCOPED_TRACE(antialias ? "smooth" : "plain");
        const WordStyle style{false, false, antialias};
        Raster level = FreshRaster(400, 400);
        DrawWord(level, QStringLiteral("Glossary"), 0, 200.0f, 200.0f, style);
        const QRect flat = InkBox(level);
        // Both rasters come from FreshRaster with the same font, so this one measurement serves
        // for the level and the turned word.
        const QSize box = MeasureWord(level.font, style, QStringLiteral("Glossary"));
        for (float tenths : {900.0f, -900.0f}) {
            SCOPED_TRACE(tenths);
            Raster turned = FreshRaster(400, 400);
            DrawWord(turned, QStringLiteral("Glossary"), tenths, 200.0f, 200.0f, style);
            const QRect upright = InkBox(turned);
            // Compares ink with ink: the height of the level word becomes the width of the turned
            // one. Two pixels cover the different rasterising of upright glyphs and the small
            // extra turn of plain words.
            EXPECT_NEAR(upright.width(), flat.height(), 2);
            EXPECT_NEAR(upright.height(), flat.width(), 2);
            // The ink stays within the turned text box: text height across, text width along.
            EXPECT_LE(upright.width(), box.height() + 2);
            EXPECT_LE(upright.height(), box.width() + 2);
            // The checks above would accept a word cut short in the same way in both drawings.
            // This lower bound does not, since it sets the ink against the measured width.
            EXPECT_GT(upright.height(), box.width() * 3 / 4);
        }
    }
}

TEST(DrawWord, PositiveAnglesTurnClockwise)
{
    // Heavy on the left: where the capitals end up tells which way the word turned.
    enum class Side
    {
        Left,
        Right,
        Top,
        Bottom
    };
    // At 900 tenths the heavy left end goes to the top, which is a clockwise turn on a screen
    // whose y grows downwards. 2700 and -900 are the same direction and both expect the bottom.
    struct Case
    {
        float tenths;
        Side heavy;
    };
    const Case cases[] = {
        {0, Side::Left},     {900, Side::Top},     {-900, Side::Bottom},
        {1800, Side::Right}, {2700, Side::Bottom}, {-1800, Side::Right},
    };
    for (bool antialias : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.tenths << (antialias ? " smooth" : " plain"));
            Raster raster = FreshRaster(500, 500);
            DrawWord(raster, QStringLiteral("MMM............"), c.tenths, 250.0f, 250.0f,
                     {false, false, antialias});
            const InkHalves halves = CountHalves(raster, 250, 250);
            // Both arrays follow the order of Side, and opposite holds the facing side at the same
            // index: for Top, index 2, they give the top and the bottom count. Reordering the enum
            // means reordering both.
            const int ink[] = {halves.left, halves.right, halves.top, halves.bottom};
            const int opposite[] = {halves.right, halves.left, halves.bottom, halves.top};
            const auto side = static_cast<size_t>(c.heavy);
            // The dots on the light side add a little ink of their own, so the heavy side has to
            // win by more than two to one.
            EXPECT_GT(ink[side], 2 * opposite[side]);
        }
    }
}

// The drift of a long solid bar: how far its far end has moved across the reading direction,
// in pixels. Zero for a bar drawn exactly along an axis.
double BarDrift(float tenths, bool antialias)
{
    // The far end moves only about 1.75 pixels per thousand pixels of length for a tenth of a
    // degree, so the bar has to be long and the raster large enough to hold it.
    Raster raster = FreshRaster(1700, 1700, 24);
    const QString bar(60, QChar(0x2588)); // full blocks join into one solid bar
    DrawWord(raster, bar, tenths, 850.0f, 850.0f, {false, false, antialias});
    const QRect ink = InkBox(raster);
    // Tells from the ink itself whether the bar runs across or down, so one routine serves every
    // angle near an axis.
    const bool level = ink.width() > ink.height();
    // The mean position of the bar's leading edge over the first and the last hundred pixels.
    auto edgeMean = [&](int from, int to) {
        double sum = 0;
        int count = 0;
        // At each position along the bar the scan starts at 0 and stops at the first ink pixel,
        // which gives the upper edge of a level bar and the left edge of an upright one. Averaging
        // a hundred such positions resolves shifts smaller than a pixel.
        for (int along = from; along < to; ++along) {
            for (int across = 0; across < 1700; ++across) {
                const bool inked =
                    level ? raster.Pixel(along, across) == kInkArgb : raster.Pixel(across, along) == kInkArgb;
                // Only the exact ink colour counts, so the blended border of a smooth bar is
                // skipped. It is skipped alike at both ends and drops out of the difference.
                if (inked) {
                    sum += across;
                    ++count;
                    break;
                }
            }
        }
        // A stretch without exact ink gives 0 instead of a division by zero.
        return count ? sum / count : 0.0;
    };
    const int start = level ? ink.left() : ink.top();
    const int end = level ? ink.right() : ink.bottom();
    // Leaves out the 10 pixels next to each end, where the slanted corners would disturb the mean.
    // The result is far minus near: positive when the right end of a level bar lies lower, or the
    // lower end of an upright bar lies further right.
    return edgeMean(end - 110, end - 10) - edgeMean(start + 10, start + 110);
}

TEST(DrawWord, PlainWordsAreNeverDrawnExactlyOnAnAxis)
{
    // Without antialiasing the whole tenths 0, 900, 1800, 2700 … become one tenth more; every
    // other angle is drawn as given. A bar a tenth off the axis drifts by about 2 pixels.
    struct Case
    {
        float tenths;
        bool antialias;
        int driftSign; // of the far end, in screen coordinates across the bar
    };
    // A plain 0 is drawn as 1 tenth, so its right end sinks and the sign is +1. A plain 900
    // becomes 901, whose lower end swings to the left, hence -1, while 899 stays short of the axis
    // and gives +1. 899.6 would also give plus if drawn as it is; the expected minus shows that it
    // counts as 900 and passes the axis.
    const Case cases[] = {
        {0, true, 0},      {0, false, +1},    {1, false, +1},      {-1, false, -1},   {900, true, 0},
        {900, false, -1},  {899, false, +1},  {901, false, -1},    {-900, false, -1}, {-901, false, +1},
        {1800, false, +1}, {1799, false, -1}, {899.6f, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tenths << (c.antialias ? " smooth" : " plain"));
        const double drift = BarDrift(c.tenths, c.antialias);
        if (c.driftSign == 0) {
            EXPECT_NEAR(drift, 0.0, 0.5);
        } else {
            // Multiplying by the expected sign makes one comparison serve both directions; a drift
            // the wrong way becomes negative and fails.
            EXPECT_GT(drift * c.driftSign, 1.0) << "drift " << drift;
        }
    }
}

TEST(DrawWord, BoldDrawsMoreInk)
{
    for (bool antialias : {true, false}) {
        Raster normal = FreshRaster(400, 200);
        Raster bold = FreshRaster(400, 200);
        DrawWord(normal, QStringLiteral("Glossel"), 0, 200.0f, 100.0f, {false, false, antialias});
        DrawWord(bold, QStringLiteral("Glossel"), 0, 200.0f, 100.0f, {true, false, antialias});
        // At least a quarter more ink. Multiplying before dividing keeps the integer arithmetic
        // from losing the fraction.
        EXPECT_GT(ChangedPixels(bold).size(), ChangedPixels(normal).size() * 5 / 4) << antialias;
    }
}

TEST(DrawWord, ItalicSlantsTheWord)
{
    Raster upright = FreshRaster(400, 200);
    Raster italic = FreshRaster(400, 200);
    DrawWord(upright, QStringLiteral("IIII"), 0, 200.0f, 100.0f, kSmooth);
    DrawWord(italic, QStringLiteral("IIII"), 0, 200.0f, 100.0f, {false, true, true});
    // An upright I is a straight stem: its top row starts where its bottom row starts.
    auto firstInkX = [](const Raster& r, int y) {
        for (int x = 0; x < r.Width(); ++x)
            if (r.Pixel(x, y) != kBackground)
                return x;
        // No column can be -1, so this marks a row without ink.
        return -1;
    };
    const QRect a = InkBox(upright);
    const QRect b = InkBox(italic);
    // Both rows are taken one pixel inside the ink box, because the outermost rows may hold only
    // faint edge pixels. For the italic word the upper row must start more than 3 pixels further
    // right, as the stems lean that way.
    EXPECT_EQ(firstInkX(upright, a.top() + 1), firstInkX(upright, a.bottom() - 1));
    EXPECT_GT(firstInkX(italic, b.top() + 1), firstInkX(italic, b.bottom() - 1) + 3);
}

TEST(DrawWord, AmpersandsAreDrawnAsTheyAre)
{
    // Text drawing with mnemonics would swallow a single ampersand and turn two into one. The lone
    // "&" also catches the case where measuring and drawing both swallow it, since then no ink is
    // left.
    for (const QString& text : {QStringLiteral("a&b"), QStringLiteral("&"), QStringLiteral("&&")}) {
        SCOPED_TRACE(text.toStdString());
        Raster raster = FreshRaster(300, 150);
        DrawWord(raster, text, 0, 150.0f, 75.0f, kPlain);
        const QSize box = MeasureWord(raster.font, kPlain, text);
        const QRect ink = InkBox(raster);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LE(ink.width(), box.width() + 2);
        // The ink is a little narrower than the advance width because of the blank space at each
        // side of a glyph. Eight pixels cover that but not a whole character at this size.
        EXPECT_GE(ink.width(), box.width() - 8);
        EXPECT_NEAR(ink.left(), 150 - box.width() / 2, 4);
    }
}

TEST(DrawWord, UnicodeWordsAreDrawn)
{
    for (const QString& text :
         {QStringLiteral("Grüße"), QStringLiteral("Ελληνικά"), QStringLiteral("Кириллица")}) {
        Raster raster = FreshRaster(400, 150);
        DrawWord(raster, text, 0, 200.0f, 75.0f, kSmooth);
        const QRect ink = InkBox(raster);
        const QSize box = MeasureWord(raster.font, kSmooth, text);
        // A word that lost some of its letters would fall short of its measured width by more than
        // this.
        EXPECT_NEAR(ink.width(), box.width(), 8) << text.toStdString();
    }
}

TEST(DrawWord, NothingToDrawLeavesTheRasterAlone)
{
    Raster raster = FreshRaster(200, 100);
    // Kept for comparing the whole picture at the end, so a single pixel changed by one of the
    // four calls below is enough to fail.
    const Raster before = raster;
    // An empty word, a word far outside the raster on every side.
    DrawWord(raster, QString(), 0, 100.0f, 50.0f, kSmooth);
    DrawWord(raster, QStringLiteral("Outside"), 0, -500.0f, 50.0f, kSmooth);
    DrawWord(raster, QStringLiteral("Outside"), 900, 100.0f, 900.0f, kPlain);
    DrawWord(raster, QStringLiteral("Outside"), 450, 5000.0f, -5000.0f, kSmooth);
    EXPECT_TRUE(SamePixels(raster, before));

    // A default raster has no pixels. The call has to return without painting on it and without
    // giving it a size.
    Raster empty;
    empty.font.color = kInk;
    DrawWord(empty, QStringLiteral("Nowhere"), 0, 0.0f, 0.0f, kSmooth);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(DrawWord, AWordOverTheEdgeDrawsTheOverlappingPart)
{
    const QString word = QStringLiteral("Kantenwort");
    // The reference word is centred on (300, 100) and fits the raster, so the part to the lower
    // right of that point is what the small raster must show from its corner on.
    Raster whole = FreshRaster(600, 200);
    DrawWord(whole, word, 0, 300.0f, 100.0f, kPlain);
    // The same word centred on the corner of a small raster: its lower right quarter shows.
    Raster corner = FreshRaster(120, 60);
    DrawWord(corner, word, 0, 0.0f, 0.0f, kPlain);
    // Makes sure that the loop below does not merely compare two blank areas.
    const QRect ink = InkBox(corner);
    ASSERT_FALSE(ink.isEmpty());
    // Both words are centred on whole pixels, so the shift by (300, 100) is exact and the pixels
    // must match without tolerance. The assertion stops at the first difference instead of
    // reporting up to 7200 of them.
    for (int y = 0; y < corner.Height(); ++y)
        for (int x = 0; x < corner.Width(); ++x)
            ASSERT_EQ(corner.Pixel(x, y), whole.Pixel(x + 300, y + 100)) << x << "," << y;
}

TEST(DrawWord, LaterWordsDrawOverEarlierOnes)
{
    Raster raster = FreshRaster(300, 150);
    DrawWord(raster, QStringLiteral("█████"), 0, 150.0f, 75.0f, kPlain);
    // Changing the colour affects only words drawn from now on; the ink already in the raster
    // keeps its red.
    raster.font.color = PackRgb(0, 0, 255);
    DrawWord(raster, QStringLiteral("█"), 0, 150.0f, 75.0f, kPlain);
    // Both words are centred on the same point, so the single block covers the middle of the five.
    // The middle must be the new colour and the left end, one pixel in, still the old one. Plain
    // style gives exact colours to compare with.
    EXPECT_EQ(raster.Pixel(150, 75), 0xFF0000FFu);
    EXPECT_EQ(raster.Pixel(InkBox(raster).left() + 1, 75), kInkArgb);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Opaque pictures are drawn on in the premultiplied form

// A picture of every opacity but one pixel's: the plain form is drawn on when any pixel is not
// opaque, so a picture that differs from an opaque one in a far corner alone shows what the plain
// form gives everywhere else.
struct FormCase
{
    const char* face;
    int sizePoints;
    float tenths;
    WordStyle style;
};

void PrintTo(const FormCase& c, std::ostream* out)
{
    *out << c.face << " " << c.sizePoints << " pt, " << c.tenths << " tenths"
         << (c.style.antialias ? ", smooth" : ", plain") << (c.style.bold ? ", bold" : "")
         << (c.style.italic ? ", italic" : "");
}

class DrawWordForms : public testing::TestWithParam<FormCase>
{
};

TEST_P(DrawWordForms, AnOpaquePictureGetsThePixelsOfThePlainForm)
{
    const FormCase c = GetParam();
    const int side = 900;
    Raster opaque = FreshRaster(side, side, c.sizePoints, QString::fromLatin1(c.face));
    // Opaque pixels of other colours under the word, so that the ink blends with more than one.
    for (int y = 300; y < 600; y += 7)
        for (int x = 100; x < 800; x += 5)
            opaque.SetPixel(x, y, 0xFF000000u | static_cast<ArgbColor>((x * 7919 + y * 104729) & 0xFFFFFF));
    // Copied after the coloured pixels were set, so the two pictures differ in nothing but the
    // corner pixel changed next.
    Raster plain = opaque;
    // Transparent white cannot survive a trip through the premultiplied form, where a pixel of
    // alpha 0 becomes 0x00000000. Finding it intact at the end shows that this picture was not
    // converted.
    plain.SetPixel(0, 0, 0x00FFFFFFu);
    // The comparison means nothing unless the two pictures really take different ways, so this is
    // made sure of before drawing.
    ASSERT_TRUE(opaque.IsOpaque());
    ASSERT_FALSE(plain.IsOpaque());

    const Raster before = opaque;
    const QString word = QStringLiteral("Glyphenwald");
    DrawWord(opaque, word, c.tenths, 450.0f, 450.0f, c.style);
    DrawWord(plain, word, c.tenths, 450.0f, 450.0f, c.style);
    int differing = 0;
    int inked = 0;
    // Starts at x = 1 in the first row to leave out pixel (0, 0), which differs on purpose.
    for (int y = 0; y < side; ++y)
        for (int x = (y == 0 ? 1 : 0); x < side; ++x) {
            differing += opaque.Pixel(x, y) != plain.Pixel(x, y) ? 1 : 0;
            // Compared with the picture before drawing and not with the background, since the
            // coloured pixels would otherwise count as ink.
            inked += opaque.Pixel(x, y) != before.Pixel(x, y) ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 0);
    // Opaque ink leaves the picture opaque, as a fresh look at its pixels confirms.
    EXPECT_TRUE(opaque.IsOpaque());
    Raster looked;
    // copy() makes a deep copy, so the second raster has to judge the pixels without anything the
    // first may have remembered about them.
    looked.Image() = opaque.Image().copy();
    EXPECT_TRUE(looked.IsOpaque());
    EXPECT_EQ(plain.Pixel(0, 0), 0x00FFFFFFu);
}

// Small sizes come from the glyph cache, large ones are filled as paths; turned words take both
// ways too.
INSTANTIATE_TEST_SUITE_P(AcrossSizesAndStyles, DrawWordForms,
                         testing::Values(FormCase{"DejaVu Sans", 5, 0, {false, false, true}},
                                         FormCase{"DejaVu Sans", 12, 0, {false, false, false}},
                                         FormCase{"DejaVu Sans", 30, 450, {true, false, true}},
                                         FormCase{"Liberation Serif", 48, -900, {false, true, true}},
                                         FormCase{"DejaVu Sans", 90, 0, {false, false, true}},
                                         FormCase{"Liberation Serif", 120, 1237.5f, {true, true, true}},
                                         FormCase{"DejaVu Sans", 150, 900, {false, false, false}}),
                         [](const testing::TestParamInfo<FormCase>& formCase) {
                             // Numbered names, because the face names contain spaces, which test
                             // names must not.
                             return "Case" + std::to_string(formCase.index);
                         });

TEST(DrawWord, APictureWithTransparentPixelsIsDrawnOnInItsOwnForm)
{
    // Cached glyphs (small sizes) and filled paths (large ones) blend differently on a
    // transparent picture in its own form; the word must be drawn as the painter draws there.
    for (int sizePoints : {15, 110}) {
        SCOPED_TRACE(sizePoints);
        Raster raster(400, 200);
        raster.Clear(0x00000000u);
        // One opaque pixel away from the word, which has to come through the drawing unchanged.
        raster.SetPixel(5, 5, 0xFF00FF00u);
        raster.font.face = QStringLiteral("DejaVu Sans");
        raster.font.sizePoints = sizePoints;
        raster.font.color = kInk;
        // Taken before the word is drawn, so the painter below starts from the same pixels as
        // DrawWord.
        QImage reference = raster.Image().copy();
        const WordStyle style{false, false, true};
        const QString word = QStringLiteral("Luft");
        DrawWord(raster, word, 0, 200.0f, 100.0f, style);
        {
            const WordPlacement placement = PlaceWord(raster.font, style, word, 0, 200.0f, 100.0f);
            // The painter ends with the enclosing block, so the drawing is finished before the
            // loop reads the reference.
            QPainter painter(&reference);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setFont(placement.font);
            painter.setPen(QColor(200, 30, 90));
            // The order matters: the origin is moved first and the turn then goes around it.
            // Smooth words stay exactly on the axis, so a turn of 0 matches what DrawWord does
            // here.
            painter.translate(placement.originX, placement.originY);
            painter.rotate(0.0);
            // drawText takes the baseline as its y, so the ascent puts the top of the text box at
            // the origin.
            painter.drawText(QPointF(0, placement.ascent), word);
        }
        int differing = 0;
        int changed = 0;
        for (int y = 0; y < raster.Height(); ++y)
            for (int x = 0; x < raster.Width(); ++x) {
                const ArgbColor expected = reinterpret_cast<const ArgbColor*>(reference.constScanLine(y))[x];
                differing += raster.Pixel(x, y) != expected ? 1 : 0;
                changed += expected != 0u ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
        // The green pixel alone already counts as one, so more than one means that the word was
        // drawn.
        EXPECT_GT(changed, 1);
        EXPECT_FALSE(raster.IsOpaque());
    }
}
