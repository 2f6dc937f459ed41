#include "PngWriter.h"

#include <QtEndian>

#include <png.h>

#include <csetjmp>

namespace {

struct Sink
{
    QIODevice* device = nullptr;
    char message[256] = {};
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    const auto size = static_cast<qint64>(length);
    if (sink->device->write(reinterpret_cast<const char*>(data), size) != size)
        png_error(png, "the device took fewer bytes than it was given");
}

void FlushBytes(png_structp) {}

void OnError(png_structp png, png_const_charp text)
{
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    qstrncpy(sink->message, text, sizeof sink->message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Everything that may long-jump lives here, with nothing to destroy on the way out.
bool Encode(png_structp png, png_infop info, const QImage& image, int dotsPerMeter)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dotsPerMeter > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(dotsPerMeter), static_cast<png_uint_32>(dotsPerMeter),
                     PNG_RESOLUTION_METER);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    // A 32-bit pixel is one number 0xAARRGGBB: in memory B, G, R, A on a little-endian machine.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    return true;
}

} // namespace

QString WriteOpaquePng(QIODevice& device, const QImage& image, int dotsPerMeter)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return QStringLiteral("the picture is not in 32-bit rows");
    if (image.isNull())
        return QStringLiteral("the picture is empty");
    Sink sink;
    sink.device = &device;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, &OnError, &OnWarning);
    if (!png)
        return QStringLiteral("the PNG writer could not be made");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return QStringLiteral("the PNG writer could not be made");
    }
    png_set_write_fn(png, &sink, &WriteBytes, &FlushBytes);
    const bool ok = Encode(png, info, image, dotsPerMeter);
    png_destroy_write_struct(&png, &info);
    return ok ? QString() : QStringLiteral("writing the PNG failed: %1").arg(QString::fromLocal8Bit(sink.message));
}
