// Any bytes as a video file the player opens: our side of the reading (opening, the frame count of
// a container that keeps none, frames one after another, jumps back and forward, the conversion to
// 32-bit pictures). FFmpeg's own parsing is not instrumented; what it hands over must be taken
// soundly whatever the file holds.
#include "FuzzSupport.h"
#include "render/VideoReader.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

using fuzz::Check;

namespace {

// Enough frames to find faults without one input taking long.
constexpr int kMostFrames = 12;

void CheckFrame(const QImage& frame)
{
    Check(frame.format() == QImage::Format_RGB32 && !frame.isNull());
    for (int y = 0; y < frame.height(); y += 7) {
        const auto* line = reinterpret_cast<const quint32*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); x += 7)
            Check((line[x] & 0xFF000000u) == 0xFF000000u);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 20))
        return 0;
    const QString path = fuzz::InputFile(data, size, QStringLiteral("video.avi"));
    VideoReader reader;
    if (const Result<void> opened = reader.Open(path); !opened) {
        Check(!reader.IsOpen() && !opened.Text().isEmpty());
        return 0;
    }
    Check(reader.IsOpen() && reader.Position() == -1);
    const QSize frameSize = reader.FrameSize();
    if (static_cast<long long>(frameSize.width()) * frameSize.height() > 4'000'000)
        return 0;
    (void)reader.FramesPerSecond();
    (void)reader.Duration();
    (void)reader.TimePerFrame();
    (void)reader.CodecName();
    (void)reader.FourCC();
    const int count = reader.FrameCount();
    Check(count >= 0);

    QImage frame;
    for (int i = 0; i < kMostFrames && reader.NextFrame(frame); ++i)
        CheckFrame(frame);
    // The player's bar: the last frame, the first, one in the middle, and one past the end.
    for (const int index : {count - 1, 0, count / 2, count}) {
        if (reader.FrameAt(index, frame))
            CheckFrame(frame);
    }
    reader.Close();
    Check(!reader.IsOpen());
    return 0;
}
