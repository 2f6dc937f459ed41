// The small picture operations masks are made of, each on a tiny picture.
#include "base/PictureOps.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds small pictures with Filled, puts each through one operation and reads single pixels back
// with At. The placing in the 725 x 513 frame runs once for each NormalCase; the other operations
// have tests of their own with the expected pixels written out. Colours are compared as whole ARGB
// values, so a result with the right colour but the wrong alpha fails too.
constexpr ArgbColor kBlack = 0xFF000000u;
constexpr ArgbColor kWhite = 0xFFFFFFFFu;

QImage Filled(int w, int h, ArgbColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// pixel() gives an unpremultiplied ARGB value whatever format the picture is stored in, so the
// expectations do not depend on the format an operation returns.
ArgbColor At(const QImage& image, int x, int y)
{
    return image.pixel(x, y);
}

struct NormalCase
{
    int width;
    int height;
    QRect expected; // where the picture lands in the 725 x 513 frame
};

class NormaliseTest : public testing::TestWithParam<NormalCase>
{
};

TEST_P(NormaliseTest, PicturesLandWhereTheNormalFormPutsThem)
{
    const NormalCase& c = GetParam();
    const QImage picture = Filled(c.width, c.height, kWhite);
    const QImage normal = NormaliseMaskPicture(picture, kBlack);
    ASSERT_EQ(normal.size(), QSize(725, 513));
    EXPECT_EQ(NormalisedPictureRect(c.width, c.height), c.expected);
    const QRect r = c.expected;
    // Inside the placed picture: white; just outside it: the fill.
    EXPECT_EQ(At(normal, r.left(), r.top()), kWhite);
    EXPECT_EQ(At(normal, r.right(), r.bottom()), kWhite);
    EXPECT_EQ(At(normal, r.center().x(), r.center().y()), kWhite);
    // QRect counts right() as the last column inside, so one more is the first of the margin: for
    // the square, left 106 and width 513 give right 618, and 619 must be fill. A picture that
    // starts at column 0 has no margin to look at, and left - 1 would lie outside the frame.
    if (r.left() > 0) {
        EXPECT_EQ(At(normal, r.left() - 1, r.center().y()), kBlack);
        EXPECT_EQ(At(normal, r.right() + 1, r.center().y()), kBlack);
    }
    if (r.top() > 0) {
        EXPECT_EQ(At(normal, r.center().x(), r.top() - 1), kBlack);
        EXPECT_EQ(At(normal, r.center().x(), r.bottom() + 1), kBlack);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, NormaliseTest,
    testing::Values(NormalCase{1000, 707, QRect(0, 0, 725, 513)},   // sqrt 2 x 707 / 1000 = 1.0: straight
                    NormalCase{600, 600, QRect(106, 0, 513, 513)},  // square: 513 wide, centred at 106
                    NormalCase{2000, 500, QRect(0, 166, 725, 181)}, // wide: round(181.25) high at 166
                    NormalCase{725, 513, QRect(0, 0, 725, 513)}));

TEST(PictureOps, ThePictureInTheAProportionIsResampledByNearestPixel)
{
    // A 1000 x 707 picture with a one-pixel checker: nearest-pixel sampling keeps pure black and
    // white, where any filter would make greys.
    QImage checker(1000, 707, QImage::Format_ARGB32);
    for (int y = 0; y < 707; ++y)
        for (int x = 0; x < 1000; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? kWhite : kBlack);
    const QImage normal = NormaliseMaskPicture(checker, kBlack);
    for (int y = 0; y < normal.height(); y += 37)
        for (int x = 0; x < normal.width(); x += 41)
            EXPECT_TRUE(At(normal, x, y) == kWhite || At(normal, x, y) == kBlack) << x << "," << y;
}

TEST(PictureOps, TheFillColourFillsTheMargin)
{
    // The square is scaled to 513 x 513 and covers columns 106 to 618, so both corners lie in the
    // side margins and (362, 256) is its middle.
    const QImage normal = NormaliseMaskPicture(Filled(60, 60, kBlack), kWhite);
    EXPECT_EQ(At(normal, 0, 0), kWhite);
    EXPECT_EQ(At(normal, 724, 512), kWhite);
    EXPECT_EQ(At(normal, 362, 256), kBlack);
    // A null picture gives a null picture back, not a frame of plain fill.
    EXPECT_TRUE(NormaliseMaskPicture(QImage(), kWhite).isNull());
}

TEST(PictureOps, SobelFindsTheEdgeBetweenDarkAndLight)
{
    QImage picture = Filled(8, 5, kWhite);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, kBlack);
    const QImage edges = SobelEdges(picture);
    ASSERT_EQ(edges.size(), picture.size());
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(At(edges, 0, y), kBlack) << y; // flat dark
        EXPECT_EQ(At(edges, 1, y), kBlack) << y;
        // At column 3 the left neighbours are 0 and the right ones 255: the Sobel weights 1, 2, 1
        // add up to 1020, far past what a channel holds.
        EXPECT_EQ(At(edges, 3, y), kWhite) << y; // the step: strong edge, clamped to 255
        EXPECT_EQ(At(edges, 4, y), kWhite) << y;
        EXPECT_EQ(At(edges, 6, y), kBlack) << y; // flat light
        EXPECT_EQ(At(edges, 7, y), kBlack) << y;
    }
}

TEST(PictureOps, NegativeTurnsTheColoursAndKeepsTheAlpha)
{
    QImage picture = Filled(2, 1, 0x80102030u);
    picture.setPixel(1, 0, 0xFFFFFFFFu);
    const QImage negative = Negative(picture);
    EXPECT_EQ(At(negative, 0, 0), 0x80EFDFCFu);
    EXPECT_EQ(At(negative, 1, 0), 0xFF000000u);
}

TEST(PictureOps, BlackAndWhiteTurnsWhatIsDarkerThanTheThresholdBlack)
{
    struct Case
    {
        ArgbColor pixel;
        int threshold;
        ArgbColor expected;
    };
    // The primaries pin the weights down: 0.299 x 255 is 76.2 for red, and 0.587 x 255 is 149.7
    // for green, which must be rounded to 150, since a cut to 149 would count as darker and turn
    // black.
    const std::vector<Case> cases = {
        {0xFFDBDBDBu, 220, kBlack}, // brightness 219
        {0xFFDCDCDCu, 220, kWhite}, // 220 is not darker than 220
        {0xFF808080u, 160, kBlack}, {0xFF808080u, 50, kWhite},
        {0xFFFF0000u, 76, kWhite},                              // pure red: brightness 76, not darker than 76
        {0xFFFF0000u, 77, kBlack},  {0xFF00FF00u, 150, kWhite}, // pure green: 150
    };
    for (const Case& c : cases) {
        const QImage result = BlackAndWhite(Filled(1, 1, c.pixel), c.threshold);
        EXPECT_EQ(At(result, 0, 0), c.expected) << std::hex << c.pixel << " at " << std::dec << c.threshold;
    }
}

TEST(PictureOps, ThickeningPaintsTheSquareWithoutItsRightAndBottomEdges)
{
    QImage picture = Filled(12, 12, kWhite);
    picture.setPixel(5, 5, 0xFF777777u);
    const QImage thick = ThickenDark(picture, 2);
    int black = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inSquare = x >= 3 && x <= 6 && y >= 3 && y <= 6; // 5 - 2 .. 5 + 2 - 1
            EXPECT_EQ(At(thick, x, y), inSquare ? kBlack : kWhite) << x << "," << y;
            black += At(thick, x, y) == kBlack ? 1 : 0;
        }
    EXPECT_EQ(black, 16);
    // Near the border the square is cut off, not wrapped.
    QImage corner = Filled(6, 6, kWhite);
    corner.setPixel(0, 0, kBlack);
    // A reach of 3 around (0, 0) spans -3 to 2, of which 0 to 2 are left. Wrapped round a width of
    // 6, the cut part would land on 3 to 5 and blacken the two pixels expected white.
    const QImage cornerThick = ThickenDark(corner, 3);
    EXPECT_EQ(At(cornerThick, 2, 2), kBlack);
    EXPECT_EQ(At(cornerThick, 3, 0), kWhite);
    EXPECT_EQ(At(cornerThick, 5, 5), kWhite);
}

TEST(PictureOps, TheAlphaChannelBecomesAGreyPicture)
{
    // Each pixel has another colour, so a grey taken from the colour and not from the alpha would
    // show. The result itself is opaque: alpha 0x80 becomes 0xFF808080.
    QImage picture = Filled(3, 1, 0x00FF0000u);
    picture.setPixel(1, 0, 0xFF00FF00u);
    picture.setPixel(2, 0, 0x800000FFu);
    const QImage grey = AlphaAsGrey(picture);
    EXPECT_EQ(At(grey, 0, 0), kBlack);
    EXPECT_EQ(At(grey, 1, 0), kWhite);
    EXPECT_EQ(At(grey, 2, 0), 0xFF808080u);
}

} // namespace
