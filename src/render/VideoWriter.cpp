/*
 * Passes video writing on to a writer object from the separately loaded video library, and turns
 * its yes-or-no answers into results with an error text. Frames go in between Open and Close,
 * while Abandon drops the call through without a result. The rest prepares the options for Open:
 * the container from the file name, and for GIF the frame step and a colour table, built from
 * sample pictures by repeatedly cutting a colour histogram in two.
 */
#include "VideoWriter.h"

#include "base/FileNames.h"
#include "render/VideoBackend.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>

struct VideoWriter::Private
{
    std::unique_ptr<VideoWriterBackend> backend;
    QString error; // why there is no backend
};

VideoWriter::VideoWriter() : d(std::make_unique<Private>())
{
    if (const Result<const VideoBackend*> backend = LoadVideoBackend())
        d->backend.reset(backend.Value()->newWriter());
    else
        d->error = backend.Text();
}

VideoWriter::~VideoWriter() = default;

const std::vector<VideoCodec>& ListVideoCodecs()
{
    // Filled once, on the first call, and kept until the program ends. If the library cannot be
    // loaded then, the list stays empty for later calls too.
    static const std::vector<VideoCodec> codecs = [] {
        const Result<const VideoBackend*> backend = LoadVideoBackend();
        return backend ? backend.Value()->codecs() : std::vector<VideoCodec>();
    }();
    return codecs;
}

// The answer of one call to the library: its own reason when it failed.
Result<void> VideoWriter::Answer(bool done) const
{
    // This test must come first: the callers also pass false when there is no backend, and the
    // last line would then read the error through a null pointer.
    if (!d->backend)
        return Error{ErrorKind::Unsupported, d->error};
    if (done)
        return {};
    return Error{ErrorKind::Unwritable, d->backend->Error()};
}

Result<void> VideoWriter::Open(const QString& path, const VideoWriterOptions& options)
{
    // The path is checked before the library sees it, so a refused target is never opened.
    if (const QString refused = RefusedOutputTarget(path); !refused.isEmpty())
        return Error{ErrorKind::Unwritable, refused};
    return Answer(d->backend && d->backend->Open(path, options));
}

Result<void> VideoWriter::Append(const QImage& frame)
{
    return Answer(d->backend && d->backend->Append(frame));
}

Result<void> VideoWriter::AppendCopies(int n)
{
    return Answer(d->backend && d->backend->AppendCopies(n));
}

Result<void> VideoWriter::Close()
{
    return Answer(d->backend && d->backend->Close());
}

void VideoWriter::Abandon()
{
    if (d->backend)
        d->backend->Abandon();
}

bool VideoWriter::IsOpen() const
{
    return d->backend && d->backend->IsOpen();
}

int VideoWriter::FramesWritten() const
{
    return d->backend ? d->backend->FramesWritten() : 0;
}

QSize VideoWriter::EncodedSize() const
{
    return d->backend ? d->backend->EncodedSize() : QSize();
}

VideoContainer ContainerForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp4") || suffix == QLatin1String("m4v"))
        return VideoContainer::Mp4;
    if (suffix == QLatin1String("gif"))
        return VideoContainer::Gif;
    // Any other extension, or none, means AVI.
    return VideoContainer::Avi;
}

int GifFrameStep(int framesPerSecond)
{
    // Rounds the division up, so that the rate shown is at most 15: 24 frames per second give step
    // 2 (12 shown), 15 give 1. The lower bound keeps a rate of 0 from giving step 0.
    return std::max(1, (framesPerSecond + 14) / 15);
}

namespace {

// One occupied cell of the colour histogram: its 6-bit-per-channel key, and the count and sums
// of the true colours that fell into it.
struct ColourCell
{
    quint32 key = 0;
    quint64 count = 0;
    quint64 r = 0, g = 0, b = 0;
    // Channel 0 is red in the top six bits of the key, 1 green, 2 blue in the lowest.
    [[nodiscard]] int Channel(int c) const { return static_cast<int>(key >> (12 - 6 * c) & 0x3F); }
};

struct ColourBox
{
    // A half-open range in the caller's cell list. Cutting reorders cells within a range but must
    // never resize the list, which would invalidate every box.
    std::vector<ColourCell>::iterator begin, end;
    quint64 weight = 0;
    int longestChannel = 0;
    int range = 0;
};

void MeasureBox(ColourBox& box)
{
    int lo[3] = {63, 63, 63};
    int hi[3] = {0, 0, 0};
    box.weight = 0;
    for (auto it = box.begin; it != box.end; ++it) {
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], it->Channel(c));
            hi[c] = std::max(hi[c], it->Channel(c));
        }
        box.weight += it->count;
    }
    // Starting below zero lets a box of one cell, whose widths are all 0, still set its channel.
    // On equal widths the earlier channel wins.
    box.range = -1;
    for (int c = 0; c < 3; ++c) {
        if (hi[c] - lo[c] > box.range) {
            box.range = hi[c] - lo[c];
            box.longestChannel = c;
        }
    }
}

} // namespace

QVector<unsigned int> MakeGifPalette(const std::vector<QImage>& samples, int colours)
{
    // Count the colours of the samples in cells of 6 bits per channel, then cut the colour space
    // at the median of the widest box until there are as many boxes as colours; each box gives
    // the mean of the true colours in it, so a picture of few colours keeps them exactly.
    std::vector<ColourCell> cells(1u << 18);
    for (const QImage& sample : samples) {
        const QImage image = sample.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const quint32 p = line[x];
                // Drops the two low bits of each channel: colour 0xFF8040 becomes 63, 32, 16,
                // which is cell 63 * 4096 + 32 * 64 + 16 = 260112.
                ColourCell& cell =
                    cells[((p >> 18 & 0x3F) << 12) | ((p >> 10 & 0x3F) << 6) | (p >> 2 & 0x3F)];
                ++cell.count;
                cell.r += p >> 16 & 0xFF;
                cell.g += p >> 8 & 0xFF;
                cell.b += p & 0xFF;
            }
        }
    }
    std::vector<ColourCell> used;
    for (quint32 key = 0; key < cells.size(); ++key) {
        if (cells[key].count == 0)
            continue;
        cells[key].key = key;
        used.push_back(cells[key]);
    }
    QVector<unsigned int> palette;
    // No samples, or only empty ones: a single opaque black entry keeps the table from being
    // empty.
    if (used.empty()) {
        palette.append(0xFF000000u);
        return palette;
    }
    std::vector<ColourBox> boxes;
    boxes.push_back({used.begin(), used.end()});
    MeasureBox(boxes.back());
    while (static_cast<int>(boxes.size()) < colours) {
        // The box to cut: the one whose width and weight together are largest.
        int best = -1;
        double bestScore = 0.0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // A single cell cannot be cut. When only such boxes remain the loop ends, and the
            // table has fewer entries than asked for.
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            // The root damps the pixel count, so a wide, sparse box can beat a narrow, crowded
            // one: range 40 with 900 pixels scores 1215, range 10 with 10000 pixels 1050.
            const double score =
                (static_cast<double>(boxes[i].range) + 0.5) * std::sqrt(static_cast<double>(boxes[i].weight));
            if (score > bestScore) {
                bestScore = score;
                best = static_cast<int>(i);
            }
        }
        if (best < 0)
            break;
        ColourBox box = boxes[static_cast<size_t>(best)];
        const int channel = box.longestChannel;
        // The key breaks ties, so the order, and with it the palette, is the same on every run.
        std::sort(box.begin, box.end, [channel](const ColourCell& a, const ColourCell& b) {
            return a.Channel(channel) != b.Channel(channel) ? a.Channel(channel) < b.Channel(channel)
                                                            : a.key < b.key;
        });
        const quint64 half = box.weight / 2;
        quint64 running = 0;
        auto cut = box.begin;
        // Both halves keep at least one cell. Counts 5, 1, 1 (half 3) are cut after the first
        // cell; counts 1, 1, 10 (half 6) stop before the last, although only 2 pixels have been
        // passed.
        while (cut + 1 < box.end) {
            running += cut->count;
            ++cut;
            if (running >= half)
                break;
        }
        ColourBox first{box.begin, cut};
        ColourBox second{cut, box.end};
        MeasureBox(first);
        MeasureBox(second);
        boxes[static_cast<size_t>(best)] = first;
        boxes.push_back(second);
    }
    for (const ColourBox& box : boxes) {
        quint64 r = 0, g = 0, b = 0, n = 0;
        for (auto it = box.begin; it != box.end; ++it) {
            r += it->r;
            g += it->g;
            b += it->b;
            n += it->count;
        }
        n = std::max<quint64>(1, n);
        // Adding n / 2 rounds the mean to nearest: a sum of 7 over 2 pixels gives 4. A mean of
        // 8-bit values never exceeds 255, so no channel spills into the next.
        palette.append(0xFF000000u | static_cast<unsigned>(((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 |
                                                           ((b + n / 2) / n)));
    }
    return palette;
}
