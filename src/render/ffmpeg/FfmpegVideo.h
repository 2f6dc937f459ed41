#pragma once
// The FFmpeg side of video writing and reading, built into the library that the core loads when it
// first needs it.

#include "render/VideoBackend.h"

#include <memory>

class FfmpegVideoWriter : public VideoWriterBackend
{
public:
    FfmpegVideoWriter();
    ~FfmpegVideoWriter() override; // an open writer is abandoned: the unfinished file is removed
    FfmpegVideoWriter(const FfmpegVideoWriter&) = delete;
    FfmpegVideoWriter& operator=(const FfmpegVideoWriter&) = delete;

    bool Open(const QString& path, const VideoWriterOptions& options) override;
    bool Append(const QImage& frame) override;
    bool AppendCopies(int n) override;
    bool Close() override;
    void Abandon() override;
    [[nodiscard]] bool IsOpen() const override;
    [[nodiscard]] QString Error() const override;
    [[nodiscard]] int FramesWritten() const override;
    [[nodiscard]] QSize EncodedSize() const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

class FfmpegVideoReader : public VideoReaderBackend
{
public:
    FfmpegVideoReader();
    ~FfmpegVideoReader() override;
    FfmpegVideoReader(const FfmpegVideoReader&) = delete;
    FfmpegVideoReader& operator=(const FfmpegVideoReader&) = delete;

    bool Open(const QString& path) override;
    void Close() override;
    [[nodiscard]] bool IsOpen() const override;
    [[nodiscard]] QString Error() const override;
    [[nodiscard]] QSize FrameSize() const override;
    [[nodiscard]] double FramesPerSecond() const override;
    [[nodiscard]] int FrameCount() const override;
    [[nodiscard]] std::int64_t Duration() const override;
    [[nodiscard]] std::int64_t TimePerFrame() const override;
    [[nodiscard]] QString CodecName() const override;
    [[nodiscard]] QString FourCC() const override;
    bool NextFrame(QImage& frame) override;
    bool FrameAt(int index, QImage& frame) override;
    [[nodiscard]] int Position() const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The compressors this FFmpeg offers for AVI, "Uncompressed" (24-bit raw video) always last.
[[nodiscard]] std::vector<VideoCodec> FfmpegVideoCodecs();
