#include "base/Raster.h"

#include <gtest/gtest.h>

namespace {

TEST(Raster, KnowsWhetherItsPictureIsOpaque)
{
    Raster empty;
    EXPECT_FALSE(empty.IsOpaque());

    Raster raster(40, 30);
    raster.Clear(0xFF102030u);
    EXPECT_TRUE(raster.IsOpaque());
    raster.Clear(0x80102030u);
    EXPECT_FALSE(raster.IsOpaque());
    raster.Clear(0xFF102030u);
    // A pixel written afterwards is looked at again, whichever way it goes.
    raster.SetPixel(39, 29, 0x7F000000u);
    EXPECT_FALSE(raster.IsOpaque());
    raster.SetPixel(39, 29, 0xFF000000u);
    EXPECT_TRUE(raster.IsOpaque());
    // A write through the picture itself is seen too.
    reinterpret_cast<ArgbColor*>(raster.Image().scanLine(12))[3] = 0x00000000u;
    EXPECT_FALSE(raster.IsOpaque());

    // A copy shares what is known until one of the two is written to.
    raster.Clear(0xFFFFFFFFu);
    Raster copy = raster;
    EXPECT_TRUE(copy.IsOpaque());
    copy.SetPixel(0, 0, 0x10FFFFFFu);
    EXPECT_FALSE(copy.IsOpaque());
    EXPECT_TRUE(raster.IsOpaque());
}

TEST(Raster, ReadsOutsideThePictureGiveZero)
{
    Raster raster(3, 2);
    raster.Clear(0xFF123456u);
    EXPECT_EQ(raster.Pixel(2, 1), 0xFF123456u);
    EXPECT_EQ(raster.Pixel(3, 0), 0u);
    EXPECT_EQ(raster.Pixel(-1, 0), 0u);
    EXPECT_EQ(raster.Pixel(0, 2), 0u);
}

} // namespace
