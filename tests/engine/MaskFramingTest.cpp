// Framing a mask picture to the canvas proportions, both as the run loads a mask for an ANSI canvas
// and as the canvas set-up fits it: the frame keeps the canvas proportions and the picture in its
// middle, and a thin strip (a picture of a few rows across thousands of columns) gives a frame the
// machine can hold instead of one of gigabytes.
#include "engine/Masks.h"

#include "RecordingHost.h"
#include "TempDir.h"
#include "model/Workspace.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kCanvasWidth = 877;
constexpr int kCanvasHeight = 618;
constexpr long long kLargestFrame = 64LL * 1024 * 1024;

struct FramingCase
{
    const char* name;
    int width;
    int height;
    bool loadedForAnsiCanvas; // framed by LoadMaskPicture during a run, else by FitMaskToFrame
};

class MaskFraming : public testing::TestWithParam<FramingCase>
{
};

// A white picture: what lies inside the frame is white, the band added around it black.
QImage WhitePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(0xFFFFFFFFu);
    return picture;
}

// A strip scaled down may be a single pixel wide, centred to the nearest pixel either way.
bool WhiteNear(const Raster& mask, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (mask.Pixel(x + dx, y + dy) == 0xFFFFFFFFu)
                return true;
    return false;
}

TEST_P(MaskFraming, KeepsTheCanvasProportionsThePictureInTheMiddleAndASizeThatFits)
{
    const FramingCase& c = GetParam();
    RecordingHost host;
    Workspace ws{host};
    Raster mask;
    if (c.loadedForAnsiCanvas) {
        TempDir temp;
        const QString path = temp.File(QStringLiteral("m_strip.png"));
        ASSERT_TRUE(WhitePicture(c.width, c.height).save(path, "PNG"));
        ws.ContinueRun = true;
        ws.Settings.CBMetric = 1;
        ASSERT_TRUE(LoadMaskPicture(ws, mask, path, kCanvasWidth, kCanvasHeight));
    } else {
        mask.Image() = WhitePicture(c.width, c.height);
        FitMaskToFrame(mask, kCanvasWidth, kCanvasHeight);
    }
    const int w = mask.Width();
    const int h = mask.Height();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // At most the largest frame, give or take the rounding of its sides.
    EXPECT_LE(static_cast<long long>(w) * h, kLargestFrame + kLargestFrame / 100);
    EXPECT_NEAR(static_cast<double>(w) / h, static_cast<double>(kCanvasWidth) / kCanvasHeight, 0.01);
    // The picture across the middle, the band black at the corners.
    EXPECT_TRUE(WhiteNear(mask, w / 2, h / 2));
    EXPECT_EQ(mask.Pixel(0, 0) & 0x00FFFFFFu, 0u);
    EXPECT_EQ(mask.Pixel(w - 1, h - 1) & 0x00FFFFFFu, 0u);
}

TEST(MaskFramingSizes, APictureOfOrdinarySizeIsFramedAtItsOwnScale)
{
    Raster wide;
    wide.Image() = WhitePicture(300, 120);
    FitMaskToFrame(wide, kCanvasWidth, kCanvasHeight);
    EXPECT_EQ(wide.Width(), 300);
    EXPECT_EQ(wide.Height(), 211); // 300 * 618 / 877 = 211.4

    Raster tall;
    tall.Image() = WhitePicture(100, 400);
    FitMaskToFrame(tall, kCanvasWidth, kCanvasHeight);
    EXPECT_EQ(tall.Width(), 568); // 400 * 877 / 618 = 567.6
    EXPECT_EQ(tall.Height(), 400);
}

INSTANTIATE_TEST_SUITE_P(Strips, MaskFraming,
                         testing::Values(FramingCase{"WideStripFitted", 32808, 28, false},
                                         FramingCase{"TallStripFitted", 6, 40000, false},
                                         FramingCase{"WideStripForAnsiCanvas", 32808, 28, true},
                                         FramingCase{"OrdinaryForAnsiCanvas", 400, 100, true}),
                         [](const testing::TestParamInfo<FramingCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
