#pragma once
// What the video writer and reader ask of the library that speaks FFmpeg. That library is loaded
// the first time it is needed (a video written or read, the compressor list asked for), so that a
// command that makes no video never maps FFmpeg and the hundred libraries behind it. (The desktop
// program asks for the compressor list at start, for its video panel.)

#include "base/Result.h"
#include "render/VideoTypes.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class VideoWriterBackend
{
public:
    virtual ~VideoWriterBackend() = default;
    virtual bool Open(const QString& path, const VideoWriterOptions& options) = 0;
    virtual bool Append(const QImage& frame) = 0;
    virtual bool AppendCopies(int n) = 0;
    virtual bool Close() = 0;
    virtual void Abandon() = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;
    [[nodiscard]] virtual QString Error() const = 0;
    [[nodiscard]] virtual int FramesWritten() const = 0;
    [[nodiscard]] virtual QSize EncodedSize() const = 0;
};

class VideoReaderBackend
{
public:
    virtual ~VideoReaderBackend() = default;
    virtual bool Open(const QString& path) = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;
    [[nodiscard]] virtual QString Error() const = 0;
    [[nodiscard]] virtual QSize FrameSize() const = 0;
    [[nodiscard]] virtual double FramesPerSecond() const = 0;
    [[nodiscard]] virtual int FrameCount() const = 0;
    [[nodiscard]] virtual std::int64_t Duration() const = 0;
    [[nodiscard]] virtual std::int64_t TimePerFrame() const = 0;
    [[nodiscard]] virtual QString CodecName() const = 0;
    [[nodiscard]] virtual QString FourCC() const = 0;
    virtual bool NextFrame(QImage& frame) = 0;
    virtual bool FrameAt(int index, QImage& frame) = 0;
    [[nodiscard]] virtual int Position() const = 0;
};

// The table the library hands out from its one exported function, NembriscaVideoBackend.
struct VideoBackend
{
    std::vector<VideoCodec> (*codecs)();
    VideoWriterBackend* (*newWriter)();
    VideoReaderBackend* (*newReader)();
};

// The library's table, loaded on first use; Unsupported when it cannot be loaded.
Result<const VideoBackend*> LoadVideoBackend();
