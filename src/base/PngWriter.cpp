#include "PngWriter.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::array<unsigned char, 8> kSignature = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
// No IDAT chunk holds more than this; a PNG chunk may hold up to 2^31 - 1 bytes.
constexpr size_t kMostPerChunk = size_t{1} << 24;
// A picture of this many bytes of rows or more is compressed in two halves at once.
constexpr size_t kBytesForTwoParts = size_t{1} << 18;

void PutBigEndian(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value >> 24));
    out.push_back(static_cast<unsigned char>(value >> 16));
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

// One chunk: its length, its type, its data and the CRC of type and data.
bool WriteChunk(QIODevice& device, const char* type, const unsigned char* data, size_t length)
{
    Bytes head;
    PutBigEndian(head, static_cast<std::uint32_t>(length));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (length > 0)
        crc = crc32(crc, data, static_cast<uInt>(length));
    Bytes tail;
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    const auto put = [&device](const unsigned char* bytes, size_t n) {
        const auto size = static_cast<qint64>(n);
        return n == 0 || device.write(reinterpret_cast<const char*>(bytes), size) == size;
    };
    return put(head.data(), head.size()) && put(data, length) && put(tail.data(), tail.size());
}

// A band of rows, filtered and compressed as raw deflate data: each row is the filter byte 1
// ("Sub") and then each byte of its RGB triples less the byte three before it. The last band
// finishes the deflate stream; the others end on a byte boundary (a sync flush), so that the
// bands' data laid end to end is one stream. The Adler-32 sum of the filtered rows goes with it.
struct Band
{
    int firstRow = 0;
    int endRow = 0;
    bool last = false;
    Bytes data;
    uLong adler = 1;
    size_t filteredLength = 0;
    bool ok = false;
    bool outOfMemory = false;
};

void CompressBandOrFail(const QImage& image, Band& band);

// Lack of memory for a band's room fails the band (the writer then says so) instead of ending
// the program from the helper thread.
void CompressBand(const QImage& image, Band& band)
{
    try {
        CompressBandOrFail(image, band);
    } catch (const std::bad_alloc&) {
        band.ok = false;
        band.outOfMemory = true;
        band.data = Bytes();
    }
}

void CompressBandOrFail(const QImage& image, Band& band)
{
    z_stream z{};
    // The fastest level; Z_FILTERED suits rows that are mostly small differences.
    if (deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_FILTERED) != Z_OK)
        return;
    // The stream's state is freed on every way out, a failed allocation's included.
    struct EndStream
    {
        z_stream& stream;
        ~EndStream() { deflateEnd(&stream); }
    } endStream{z};
    const int width = image.width();
    const size_t rowLength = 1 + 3 * static_cast<size_t>(width);
    Bytes row(rowLength);
    // A glossel compresses to far less than an eighth; the room doubles when it runs out.
    band.data.resize(
        std::max<size_t>(size_t{1} << 16, rowLength * static_cast<size_t>(band.endRow - band.firstRow) / 8));
    z.next_out = band.data.data();
    z.avail_out = static_cast<uInt>(band.data.size());
    const auto makeRoom = [&band, &z] {
        const size_t used = band.data.size() - z.avail_out;
        band.data.resize(band.data.size() * 2);
        z.next_out = band.data.data() + used;
        z.avail_out = static_cast<uInt>(band.data.size() - used);
    };
    bool ok = true;
    for (int y = band.firstRow; y < band.endRow && ok; ++y) {
        // A 32-bit pixel is one number 0xAARRGGBB.
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        unsigned char* out = row.data();
        *out++ = 1;
        unsigned char r0 = 0, g0 = 0, b0 = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels[x];
            const auto r = static_cast<unsigned char>(qRed(p));
            const auto g = static_cast<unsigned char>(qGreen(p));
            const auto b = static_cast<unsigned char>(qBlue(p));
            *out++ = static_cast<unsigned char>(r - r0);
            *out++ = static_cast<unsigned char>(g - g0);
            *out++ = static_cast<unsigned char>(b - b0);
            r0 = r;
            g0 = g;
            b0 = b;
        }
        band.adler = adler32(band.adler, row.data(), static_cast<uInt>(rowLength));
        band.filteredLength += rowLength;
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowLength);
        while (z.avail_in > 0 && ok) {
            if (z.avail_out == 0)
                makeRoom();
            ok = deflate(&z, Z_NO_FLUSH) == Z_OK;
        }
    }
    const int flush = band.last ? Z_FINISH : Z_SYNC_FLUSH;
    while (ok) {
        if (z.avail_out == 0)
            makeRoom();
        const int result = deflate(&z, flush);
        if (result == Z_STREAM_END || (flush == Z_SYNC_FLUSH && result == Z_OK && z.avail_out > 0))
            break;
        ok = result == Z_OK || result == Z_BUF_ERROR;
    }
    band.data.resize(band.data.size() - z.avail_out);
    band.ok = ok;
}

} // namespace

Result<void> WriteOpaquePng(QIODevice& device, const QImage& image, int dotsPerMeter)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return Error{ErrorKind::Unsupported, QStringLiteral("the picture is not in 32-bit rows")};
    if (image.isNull())
        return Error{ErrorKind::BadData, QStringLiteral("the picture is empty")};
    const int height = image.height();

    // The rows go in one band, or in two compressed at the same time when the picture is large.
    const size_t rowBytes = 3 * static_cast<size_t>(image.width());
    const int bandCount = rowBytes * static_cast<size_t>(height) >= kBytesForTwoParts && height >= 2 ? 2 : 1;
    std::vector<Band> bands(static_cast<size_t>(bandCount));
    for (int i = 0; i < bandCount; ++i) {
        bands[static_cast<size_t>(i)].firstRow = height * i / bandCount;
        bands[static_cast<size_t>(i)].endRow = height * (i + 1) / bandCount;
        bands[static_cast<size_t>(i)].last = i == bandCount - 1;
    }
    std::thread helper;
    if (bandCount > 1) {
        // Without the memory for a second thread's stack, the second band waits for the first.
        try {
            helper = std::thread([&image, &bands] { CompressBand(image, bands[1]); });
        } catch (const std::system_error&) {
        }
    }
    CompressBand(image, bands[0]);
    if (helper.joinable())
        helper.join();
    else if (bandCount > 1)
        CompressBand(image, bands[1]);
    if (std::ranges::any_of(bands, &Band::outOfMemory))
        return Error{ErrorKind::NoMemory, QStringLiteral("not enough memory to compress the picture")};
    if (!std::ranges::all_of(bands, &Band::ok))
        return Error{ErrorKind::Failed, QStringLiteral("compressing the rows failed")};

    Bytes header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width()));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Bytes physical;
    if (dotsPerMeter > 0) {
        PutBigEndian(physical, static_cast<std::uint32_t>(dotsPerMeter));
        PutBigEndian(physical, static_cast<std::uint32_t>(dotsPerMeter));
        physical.push_back(1); // the unit is the metre
    }
    // The zlib stream: its header (deflate, 32 KB window, fastest level), the bands' data, and the
    // Adler-32 sum of all filtered rows.
    Bytes stream = {0x78, 0x01};
    uLong adler = 1;
    for (const Band& band : bands) {
        stream.insert(stream.end(), band.data.begin(), band.data.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredLength));
    }
    PutBigEndian(stream, static_cast<std::uint32_t>(adler));

    bool ok = device.write(reinterpret_cast<const char*>(kSignature.data()), kSignature.size()) ==
                  static_cast<qint64>(kSignature.size()) &&
              WriteChunk(device, "IHDR", header.data(), header.size());
    if (ok && !physical.empty())
        ok = WriteChunk(device, "pHYs", physical.data(), physical.size());
    for (size_t at = 0; ok && at < stream.size(); at += kMostPerChunk)
        ok = WriteChunk(device, "IDAT", stream.data() + at, std::min(kMostPerChunk, stream.size() - at));
    if (ok)
        ok = WriteChunk(device, "IEND", nullptr, 0);
    if (!ok)
        return Error{ErrorKind::Unwritable,
                     QStringLiteral("writing the PNG failed: the device took fewer bytes than it was given")};
    return {};
}
