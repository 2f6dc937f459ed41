// nembrisca-cli make --video: the video of a run in the format its extension names.
#include "CliRunner.h"
#include "TempDir.h"
#include "render/VideoReader.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs the command-line program through RunCli and judges it by what it leaves behind: the exit
// code, the two output streams and the files in a temporary folder. A finished video is opened
// again with VideoReader, and DecodedFrames reads it to the end to count its frames; it gives -1
// for a file that cannot be opened, so that case differs from a video without frames. kSmallVideo
// holds the settings that make the frame count predictable, and the tests append it to their own
// arguments.
int DecodedFrames(const QString& path)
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

// 272 x 204 (the first 4:3 entry), 3 seconds at 24 frames per second with both leads:
// 73 frames drawn and 7 + 19 copies.
const QStringList kSmallVideo = {
    QStringLiteral("--set"),  QStringLiteral("VideoTypeBox=0"),
    QStringLiteral("--set"),  QStringLiteral("VideoSizesBox=0"),
    QStringLiteral("--set"),  QStringLiteral("VidBar=3"),
    QStringLiteral("--set"),  QStringLiteral("AmountBar=12"),
    QStringLiteral("--seed"), QStringLiteral("3"),
};

} // namespace

TEST(CliVideoTest, MakesAviMp4AndGifByTheExtension)
{
    TempDir temp;
    // The AVI and the MP4 must decode to 73 + 7 + 19 = 99 frames; the GIF to 50, half of that
    // rounded up. A null codec leaves the codec name unchecked.
    struct Case
    {
        const char* name;
        QStringList extra;
        int frames;
        const char* codec;
    };
    const Case cases[] = {
        {"words.avi", {}, 99, "mjpeg"},
        {"words.mp4", {QStringLiteral("--set"), QStringLiteral("RBPath2=1")}, 99, nullptr},
        {"words.gif", {QStringLiteral("--set"), QStringLiteral("RBPath3=1")}, 50, "gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = temp.File(QString::fromLatin1(c.name));
        // An older file of the name, readable by its owner alone: the video replaces it and keeps that.
        {
            // The inner block closes this file before its permissions change and before the
            // program writes to the same path.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("an older video");
        }
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const CliRun run = RunCli(temp, QStringList{QStringLiteral("make"), QStringLiteral("--video"), path} +
                                            kSmallVideo + c.extra);
        ASSERT_TRUE(run.finished) << run.failure.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Wrote ") + path)) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral(": 100 %")))
            << "progress on stderr: " << run.err.toStdString();
        EXPECT_EQ(DecodedFrames(path), c.frames);
        // Qt reports the current user's rights in separate User bits beside the Owner bits. They
        // are masked out, so what remains must be exactly read and write for the owner; a right
        // for the group or for others fails the test.
        EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        VideoReader reader;
        ASSERT_TRUE(reader.Open(path));
        EXPECT_EQ(reader.FrameSize(), QSize(272, 204));
        if (c.codec) {
            EXPECT_EQ(reader.CodecName(), QString::fromLatin1(c.codec));
        }
    }
}

TEST(CliVideoTest, RefusesAnotherExtensionAndListsTheCodecs)
{
    TempDir temp;
    const CliRun refused = RunCli(
        temp, {QStringLiteral("make"), QStringLiteral("--video"), temp.File(QStringLiteral("words.mov"))});
    ASSERT_TRUE(refused.finished) << refused.failure.toStdString();
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral(".avi, .mp4 or .gif")));
    // A refusal must come without a file of that name being left behind.
    EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("words.mov"))));

    const CliRun codecs = RunCli(temp, {QStringLiteral("codecs")});
    ASSERT_TRUE(codecs.finished) << codecs.failure.toStdString();
    EXPECT_EQ(codecs.exitCode, 0);
    EXPECT_TRUE(codecs.out.startsWith(QStringLiteral("0: Motion JPEG (MJPG)\n"))) << codecs.out.toStdString();
    // The trim drops the line end, so the comparison meets the last entry of the list.
    EXPECT_TRUE(codecs.out.trimmed().endsWith(QStringLiteral(": Uncompressed")));
}

TEST(CliVideoTest, TestModeNamesItsBitmaps)
{
    TempDir temp;
    const CliRun run = RunCli(temp, QStringList{QStringLiteral("make"), QStringLiteral("--video"),
                                                temp.File(QStringLiteral("preview.avi")),
                                                QStringLiteral("--set"), QStringLiteral("CBTest=1")} +
                                        kSmallVideo);
    ASSERT_TRUE(run.finished) << run.failure.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("w_frame_000.bmp to w_frame_012.bmp")))
        << run.out.toStdString();
    // The run succeeds, yet the path given to --video stays unwritten: in this mode the output
    // names 13 bitmaps, 000 to 012, instead.
    EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("preview.avi"))));
}
