#pragma once
// The plain descriptions that the video writer and the library behind it share: a compressor,
// a container, the options of a new video.

#include <QString>
#include <QVector>

// One entry of the compressor list: what the list shows, the four-character code written into
// the AVI (empty for "Uncompressed") and the FFmpeg encoder behind it.
struct VideoCodec
{
    QString description;
    QString fourcc;
    QString encoder;
};

enum class VideoContainer
{
    Avi,
    Mp4,
    Gif,
};

struct VideoWriterOptions
{
    VideoContainer container = VideoContainer::Avi;
    int codecIndex = 0; // AVI: index into ListVideoCodecs(); out of range takes the last
    int width = 0;
    int height = 0;
    int framesPerSecond = 24;
    // GIF: every n-th frame given is kept (the rate shown is framesPerSecond / n), and the
    // frames are mapped onto this colour table (at most 256 entries, 0xAARRGGBB).
    int gifFrameStep = 1;
    QVector<unsigned int> gifPalette;
};
