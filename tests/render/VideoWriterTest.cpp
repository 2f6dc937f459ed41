/*
 * Writes short videos of synthetic frames with VideoWriter, reads them back with VideoReader and
 * compares count, rate, size and pictures. NumberedFrame depends only on its arguments, so a test
 * can draw the expected picture again instead of keeping the written ones. WriteFrames runs the
 * writer's steps in order (open, append, copies, close) and hands back the error text, which the
 * tests expect to be empty. The remaining tests check helpers without writing a file: the codec
 * list, the GIF palette, the time labels and the choice of container by extension.
 */
#include "render/VideoReader.h"
#include "render/VideoWriter.h"

#include "PictureCompare.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A frame that differs from its neighbours: a coloured bar that walks across a light ground,
// and a dark square whose place tells the frame's number.
QImage NumberedFrame(int width, int height, int n)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(235, 230, 220));
    QPainter painter(&image);
    painter.fillRect((n * 3) % width, 0, 4, height, QColor(200, 40, 30));
    // The modulus keeps the square inside the picture: at height 30 its top runs from 2 to 23 and
    // then starts again, so frames 22 apart share a place. The max guards heights of 8 or less,
    // where the modulus would be zero or negative.
    painter.fillRect(2, 2 + (n % std::max(1, height - 8)), 6, 6, QColor(20, 60, 160));
    return image;
}

// Counts by decoding to the end rather than by asking the reader for its count. A file that can't
// be opened gives -1, which keeps it apart from one that opens but yields no frame.
int CountDecodedFrames(const QString& path)
{
    VideoReader reader;
    if (!reader.Open(path))
        return -1;
    int frames = 0;
    QImage frame;
    while (reader.NextFrame(frame))
        ++frames;
    return frames;
}

// Returns the text of the first step that fails, or of Close when the others succeed. An early
// return destroys the writer without closing it.
QString WriteFrames(const QString& path, const VideoWriterOptions& options, int frames, int copies = 0)
{
    VideoWriter writer;
    if (const Result<void> opened = writer.Open(path, options); !opened)
        return opened.Text();
    for (int n = 0; n < frames; ++n)
        if (const Result<void> appended = writer.Append(NumberedFrame(options.width, options.height, n));
            !appended)
            return appended.Text();
    if (const Result<void> copied = writer.AppendCopies(copies); !copied)
        return copied.Text();
    return writer.Close().Text();
}

// Decides by encoder name how strictly pictures are compared. An encoder not named here is held
// only to a tolerance, so a new lossless one has to be added to get the exact check.
bool IsLossless(const VideoCodec& codec)
{
    return codec.encoder == QLatin1String("rawvideo") || codec.encoder == QLatin1String("ffv1") ||
           codec.encoder == QLatin1String("huffyuv") || codec.encoder == QLatin1String("utvideo");
}

} // namespace

TEST(VideoCodecListTest, OffersMotionJpegFfv1AndUncompressedLast)
{
    const auto& codecs = ListVideoCodecs();
    // Has to be an ASSERT: back() and front() below need a list that isn't empty.
    ASSERT_GE(codecs.size(), 3u);
    EXPECT_EQ(codecs.back().description, QStringLiteral("Uncompressed"));
    EXPECT_TRUE(codecs.back().fourcc.isEmpty());
    bool mjpeg = false;
    bool ffv1 = false;
    // Stops before the last entry, the uncompressed one, whose code is empty and would fail the
    // check for four characters.
    for (size_t i = 0; i + 1 < codecs.size(); ++i) {
        EXPECT_EQ(codecs[i].fourcc.size(), 4) << codecs[i].description.toStdString();
        mjpeg = mjpeg || codecs[i].fourcc == QLatin1String("MJPG");
        ffv1 = ffv1 || codecs[i].fourcc == QLatin1String("FFV1");
    }
    EXPECT_TRUE(mjpeg);
    EXPECT_TRUE(ffv1);
    EXPECT_EQ(codecs.front().fourcc, QStringLiteral("MJPG")) << "index 0, the default, is Motion JPEG";
}

// Every compressor of the list, at an even and at an odd frame size: the file holds the frames
// given plus the copies, at the rate and size asked for, under its four-character code, and its
// pictures are the ones written (exactly for the lossless ones).
TEST(VideoWriterTest, EveryCodecWritesTheFramesAtTheRateAndSize)
{
    TempDir temp;
    const auto& codecs = ListVideoCodecs();
    // With 45x27 both sides are odd, which exercises the rounding up to even sides further down.
    const QSize sizes[] = {{48, 32}, {45, 27}};
    for (size_t index = 0; index < codecs.size(); ++index) {
        for (const QSize& size : sizes) {
            const VideoCodec& codec = codecs[index];
            SCOPED_TRACE(codec.description.toStdString() + " " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            VideoWriterOptions options;
            options.codecIndex = static_cast<int>(index);
            options.width = size.width();
            options.height = size.height();
            options.framesPerSecond = 25;
            // Index and width together give each combination its own file, so no case reads
            // another's video.
            const QString path = temp.File(QStringLiteral("c%1_%2.avi").arg(index).arg(size.width()));
            ASSERT_EQ(WriteFrames(path, options, 9, 4), QString());

            VideoReader reader;
            const Result<void> opened = reader.Open(path);
            ASSERT_TRUE(opened) << opened.Text().toStdString();
            EXPECT_EQ(reader.FrameCount(), 13);
            EXPECT_DOUBLE_EQ(reader.FramesPerSecond(), 25.0);
            EXPECT_EQ(reader.FourCC(), codec.fourcc);
            // 4:2:0 encoders other than Motion JPEG need even sides; an odd side grows by one.
            const bool evenOnly =
                codec.encoder == QLatin1String("libx264") || codec.encoder == QLatin1String("mpeg4");
            // For such an encoder 45x27 becomes 46x28, while 48x32 stays as it is.
            const QSize expected =
                evenOnly ? QSize(size.width() + size.width() % 2, size.height() + size.height() % 2) : size;
            EXPECT_EQ(reader.FrameSize(), expected);
            // Times are in units of 100 nanoseconds: at 25 frames per second a frame lasts 0.04 s,
            // or 400000 units, and 13 frames last 0.52 s.
            EXPECT_EQ(reader.Duration(), 13 * 400000);
            EXPECT_EQ(reader.TimePerFrame(), 400000);

            QImage frame;
            for (int n = 0; n < 13; ++n) {
                ASSERT_TRUE(reader.NextFrame(frame)) << "frame " << n;
                // Frames 0 to 8 were drawn; 9 to 12 are the four copies, which repeat the last
                // drawn frame, number 8.
                const QImage written = NumberedFrame(size.width(), size.height(), std::min(n, 8));
                // Cuts off the column and row an encoder may have added to odd sides, so both
                // pictures have the same size.
                const QImage shown = frame.copy(0, 0, size.width(), size.height());
                if (IsLossless(codec))
                    EXPECT_EQ(MeanDifference(shown, written), 0.0) << "frame " << n;
                else
                    EXPECT_LT(MeanDifference(shown, written), 8.0) << "frame " << n;
            }
            EXPECT_FALSE(reader.NextFrame(frame));
        }
    }
}

TEST(VideoReaderTest, FrameAtSeeksBackAndForth)
{
    TempDir temp;
    VideoWriterOptions options;
    options.codecIndex = 1; // FFV1: lossless, so each frame is recognised exactly
    options.width = 40;
    options.height = 30;
    options.framesPerSecond = 24;
    const QString path = temp.File(QStringLiteral("seek.avi"));
    // The index above is a position in the list, so this stops the test if another codec has moved
    // there.
    ASSERT_EQ(ListVideoCodecs()[1].fourcc, QStringLiteral("FFV1"));
    ASSERT_EQ(WriteFrames(path, options, 20), QString());
    VideoReader reader;
    ASSERT_TRUE(reader.Open(path));
    QImage frame;
    // The order mixes a jump back (15 to 3), a step to the next frame (3 to 4), and the last and
    // first frames.
    for (int index : {15, 3, 4, 19, 0, 10}) {
        ASSERT_TRUE(reader.FrameAt(index, frame)) << index;
        EXPECT_EQ(MeanDifference(frame, NumberedFrame(40, 30, index)), 0.0) << index;
        EXPECT_EQ(reader.Position(), index);
    }
    // Reading on after a seek continues behind the frame sought: 10 was the last one, so 11
    // follows.
    ASSERT_TRUE(reader.NextFrame(frame));
    EXPECT_EQ(MeanDifference(frame, NumberedFrame(40, 30, 11)), 0.0);
    EXPECT_FALSE(reader.FrameAt(20, frame));
}

// MP4 for sharing and the animated GIF: both play back (every frame decodes); the GIF keeps at
// most 15 frames per second and one palette.
TEST(VideoWriterTest, Mp4AndGifPlayBack)
{
    TempDir temp;
    struct Case
    {
        const char* name;
        int fps;
        // Compared for GIF only. The MP4 row's options also get a step of 2 from GifFrameStep(24),
        // yet its file is expected to keep all 30 frames.
        int step;
        int expectedFrames;
        double tolerance;
    };
    const Case cases[] = {
        {"clip.mp4", 24, 1, 30, 8.0},
        {"clip.gif", 24, 2, 15, 8.0},
        {"clip30.gif", 30, 2, 15, 8.0},
        {"clip10.gif", 10, 1, 30, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = temp.File(QString::fromLatin1(c.name));
        VideoWriterOptions options;
        options.container = ContainerForPath(path);
        options.width = 64;
        options.height = 36;
        options.framesPerSecond = c.fps;
        options.gifFrameStep = GifFrameStep(c.fps);
        if (options.container == VideoContainer::Gif) {
            EXPECT_EQ(options.gifFrameStep, c.step);
        }
        std::vector<QImage> samples = {NumberedFrame(64, 36, 0), NumberedFrame(64, 36, 20)};
        options.gifPalette = MakeGifPalette(samples);
        // 26 drawn frames and 4 copies make 30. A GIF step of 2 keeps 15 of them, and a step of 1
        // keeps them all.
        ASSERT_EQ(WriteFrames(path, options, 26, 4), QString());
        EXPECT_EQ(CountDecodedFrames(path), c.expectedFrames);
        VideoReader reader;
        ASSERT_TRUE(reader.Open(path));
        EXPECT_EQ(reader.FrameSize(), QSize(64, 36));
        QImage first;
        ASSERT_TRUE(reader.NextFrame(first));
        EXPECT_LT(MeanDifference(first, NumberedFrame(64, 36, 0)), c.tolerance);
    }
}

TEST(VideoWriterTest, GifPaletteKeepsTheFewColoursOfAPictureExactly)
{
    const QImage picture = NumberedFrame(30, 20, 3);
    const QVector<unsigned int> palette = MakeGifPalette({picture}, 256);
    // The frame has just three flat colours (ground, bar and square), and the palette isn't filled
    // up to the limit of 256. The values below are those colours with full alpha, such as 235,
    // 230, 220 as EBE6DC.
    EXPECT_EQ(palette.size(), 3);
    for (unsigned int colour : {0xFFEBE6DCu, 0xFFC8281Eu, 0xFF143CA0u})
        EXPECT_TRUE(palette.contains(colour)) << std::hex << colour;
    // The limit of 2 lies below the frame's three colours, so the palette can't keep them all.
    EXPECT_LE(MakeGifPalette({NumberedFrame(64, 36, 1), QImage(QStringLiteral(":/nothing"))}, 2).size(), 2);
}

// A writer that is dropped or fails leaves the older file of that name as it was.
TEST(VideoWriterTest, UnfinishedVideoKeepsTheOldFile)
{
    TempDir temp;
    const QString path = temp.Write(QStringLiteral("kept.avi"), QByteArray("older video"));
    {
        VideoWriter writer;
        VideoWriterOptions options;
        options.width = 32;
        options.height = 18;
        ASSERT_TRUE(writer.Open(path, options));
        ASSERT_TRUE(writer.Append(NumberedFrame(32, 18, 0)));
    }
    EXPECT_EQ(ReadAll(path), QByteArray("older video"));
    // Hidden files are listed too, so a leftover with a leading dot would be counted beside
    // kept.avi.
    EXPECT_EQ(QDir(temp.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no leftover part file";

    VideoWriter writer;
    VideoWriterOptions options;
    options.width = 32;
    options.height = 18;
    const Result<void> refused = writer.Open(temp.File(QStringLiteral("missing/folder.avi")), options);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Kind(), ErrorKind::Unwritable);
    EXPECT_FALSE(refused.Text().isEmpty());
}

TEST(VideoPlayerLabelTest, TimeLabelShowsMinutesSecondsAndHundredths)
{
    struct Case
    {
        // In units of 100 nanoseconds: 754'300'000 is 75.43 s, shown as 01.15,43. The last case,
        // 600.0099999 s, shows that hundredths are cut off and not rounded up.
        std::int64_t position;
        const char* text;
    };
    const Case cases[] = {
        {0, "Time: 00.00,00"},
        {25'000'000, "Time: 00.02,50"},
        {754'300'000, "Time: 01.15,43"},
        {6'000'099'999, "Time: 10.00,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoTimeLabel(QStringLiteral("Time"), c.position), QString::fromLatin1(c.text));
    EXPECT_EQ(TestFrameLabel(QStringLiteral("Time"), 4, 12), QStringLiteral("Time: 4 / 12"));
}

TEST(VideoContainerTest, ExtensionChoosesTheContainer)
{
    // The extension is matched whatever its case, and a name without one falls back to AVI.
    EXPECT_EQ(ContainerForPath(QStringLiteral("a/b.MP4")), VideoContainer::Mp4);
    EXPECT_EQ(ContainerForPath(QStringLiteral("clip.gif")), VideoContainer::Gif);
    EXPECT_EQ(ContainerForPath(QStringLiteral("clip.avi")), VideoContainer::Avi);
    EXPECT_EQ(ContainerForPath(QStringLiteral("clip")), VideoContainer::Avi);
}
