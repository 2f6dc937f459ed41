#pragma once
// Reading a video back frame by frame with FFmpeg: what the video player shows, and what the
// tests count and compare. Frames come out as 32-bit pictures (QImage::Format_RGB32).

#include "base/Result.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

class VideoReader
{
public:
    VideoReader();
    ~VideoReader();
    VideoReader(const VideoReader&) = delete;
    VideoReader& operator=(const VideoReader&) = delete;

    // Opens a video file: NotFound, BadData when it is not a video that can be read, Unsupported
    // without the video library.
    Result<void> Open(const QString& path);
    void Close();
    [[nodiscard]] bool IsOpen() const;
    // Why the last NextFrame gave no frame: empty at the end of the video, the reason at a
    // damaged frame.
    [[nodiscard]] QString Error() const;

    [[nodiscard]] QSize FrameSize() const;
    [[nodiscard]] double FramesPerSecond() const;
    // The number of frames: the container's count where it keeps one, else counted once on open.
    [[nodiscard]] int FrameCount() const;
    // Duration and time per frame in units of 100 nanoseconds, as the player's bar counts.
    [[nodiscard]] std::int64_t Duration() const;
    [[nodiscard]] std::int64_t TimePerFrame() const;
    // The decoder's name ("mjpeg", "h264", "gif", ...) and the AVI four-character code, if any.
    [[nodiscard]] QString CodecName() const;
    [[nodiscard]] QString FourCC() const;

    // The next frame; false at the end or on a damaged frame.
    [[nodiscard]] bool NextFrame(QImage& frame);
    // The frame at index 0 .. FrameCount() - 1; the next NextFrame gives the one after it.
    [[nodiscard]] bool FrameAt(int index, QImage& frame);
    // The index of the last frame given, -1 before the first.
    [[nodiscard]] int Position() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The player's time label: "%s: %s" of the language text and the position as
// minutes "." seconds "," hundredths, each two digits (position in 100-nanosecond units).
[[nodiscard]] QString VideoTimeLabel(const QString& timeText, std::int64_t position);
// The label in test mode: "%s: %d / %d" of the language text, the frame and the last frame.
[[nodiscard]] QString TestFrameLabel(const QString& timeText, int value, int maximum);
