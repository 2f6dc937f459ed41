// The opaque PNG writer: what it writes reads back as the same pixels, in one band of rows or in
// two compressed at the same time, and a device that takes nothing is an error.
#include "base/PngWriter.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Flat areas, hard edges and noise, with an alpha the writer must leave out.
QImage Sample(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            const QRgb flat =
                (x / 37 + y / 23) % 3 == 0 ? qRgba(250, 250, 250, 255) : qRgba(20, 90, 200, 128);
            image.setPixel(x, y,
                           (x + y) % 5 == 0
                               ? qRgba(static_cast<int>(noise >> 24), static_cast<int>(noise >> 16) & 255,
                                       static_cast<int>(noise >> 8) & 255, 255)
                               : flat);
        }
    return image;
}

TEST(PngWriter, WhatItWritesReadsBackAsTheSamePixels)
{
    struct Case
    {
        int w, h;
        const char* what;
    };
    const Case cases[] = {
        {1, 1, "one pixel"},
        {240, 120, "one band"},
        {401, 333, "two bands, the height odd"},
        {44000, 2, "two bands of one row each"},
    };
    for (const Case& c : cases) {
        const QImage image = Sample(c.w, c.h);
        QBuffer buffer;
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        EXPECT_TRUE(WriteOpaquePng(buffer, image, 5906).Ok()) << c.what;
        QImage reread;
        ASSERT_TRUE(reread.loadFromData(buffer.data(), "PNG")) << c.what;
        EXPECT_FALSE(reread.hasAlphaChannel()) << c.what;
        EXPECT_EQ(reread.dotsPerMeterX(), 5906) << c.what;
        EXPECT_EQ(reread.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32))
            << c.what;
    }
}

TEST(PngWriter, ADeviceThatTakesNothingIsAnError)
{
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const Result<void> refused = WriteOpaquePng(buffer, Sample(401, 333), 0);
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Kind(), ErrorKind::Unwritable);
    EXPECT_FALSE(refused.Text().isEmpty());
    EXPECT_EQ(WriteOpaquePng(buffer, QImage(4, 4, QImage::Format_Indexed8), 0).Kind(),
              ErrorKind::Unsupported);
}

} // namespace
