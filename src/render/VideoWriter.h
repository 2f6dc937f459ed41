#pragma once
// Writing the frames of a glossel video with FFmpeg: AVI with a choice of compressors, MP4 for
// sharing, and animated GIF. Frames are converted and encoded on a second thread, so the next
// frame can be drawn while the last one is compressed. The file is written under a temporary
// name and renamed into place when it is closed; a writer that fails or is dropped leaves any
// older file of that name as it was.

#include "base/Result.h"
#include "render/VideoTypes.h"

#include <QImage>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

// The compressors this FFmpeg offers for AVI, "Uncompressed" (24-bit raw video) always last.
[[nodiscard]] const std::vector<VideoCodec>& ListVideoCodecs();

// The container a file name's extension asks for: ".mp4", ".gif", anything else AVI.
[[nodiscard]] VideoContainer ContainerForPath(const QString& path);

class VideoWriter
{
public:
    VideoWriter();
    ~VideoWriter(); // an open writer is abandoned: the unfinished file is removed
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Creates the file: Unwritable when the target or the container or encoder refuses,
    // Unsupported without the video library.
    Result<void> Open(const QString& path, const VideoWriterOptions& options);
    // Queues a frame (any QImage format; it is converted to the frame size's pixel layout).
    // Waits while two frames are still being encoded. Fails once the writer has failed.
    Result<void> Append(const QImage& frame);
    // Appends n more copies of the last frame.
    Result<void> AppendCopies(int n);
    // Finishes the file and renames it into place; the reason when anything failed.
    Result<void> Close();
    // Stops and removes the unfinished file.
    void Abandon();

    [[nodiscard]] bool IsOpen() const;
    // Frames handed to the encoder so far (copies included; for GIF after the frame step).
    [[nodiscard]] int FramesWritten() const;
    // The size actually encoded: 4:2:0 encoders need even sides, so an odd side grows by one.
    [[nodiscard]] QSize EncodedSize() const;

private:
    [[nodiscard]] Result<void> Answer(bool done) const;

    struct Private;
    std::unique_ptr<Private> d;
};

// The median-cut colour table of a few pictures (at most `colours` entries, 0xFFRRGGBB).
[[nodiscard]] QVector<unsigned int> MakeGifPalette(const std::vector<QImage>& samples, int colours = 256);
// The frame step that keeps a GIF at no more than 15 frames per second.
[[nodiscard]] int GifFrameStep(int framesPerSecond);
