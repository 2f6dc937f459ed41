/*
 * Checks the target of a video run, saves the finished video and reports on it, with progress on
 * stderr. The calls have an order: PrepareVideoRun sets up the workspace before the run,
 * WriteVideoOutput saves the result, and DescribeVideoOutput opens the saved file again. The state
 * of the run, such as test mode or an early stop, travels in the workspace.
 */
#include "CliVideo.h"

#include "cli/CliStreams.h"
#include "engine/Video.h"
#include "model/Workspace.h"
#include "render/VideoReader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The video's progress shows as it comes.
void PrintTo(std::FILE* stream, const QString& text)
{
    Print(stream, text);
    std::fflush(stream);
}

} // namespace

void CliProgressHost::OpenProgress(const QString& progressTitle, int progressMaximum, std::function<void()>)
{
    title = progressTitle;
    maximum = progressMaximum;
    // No tenth is ever -1, so the first value prints a line even when it is 0.
    lastTenth = -1;
}

void CliProgressHost::SetProgressStatus(const QString& text)
{
    if (!text.isEmpty())
        title = text;
}

void CliProgressHost::SetProgressValue(int value)
{
    if (!showProgress || maximum <= 0)
        return;
    // Whole-number division gives the tenth: value 37 of 250 is 370 / 250 = 1, shown as "10 %".
    // The clamp keeps a value past the maximum at 100 %.
    const int tenth = std::clamp(value * 10 / maximum, 0, 10);
    if (tenth == lastTenth)
        return;
    lastTenth = tenth;
    PrintTo(stderr, QStringLiteral("%1: %2 %\n").arg(title).arg(tenth * 10));
}

void CliProgressHost::CloseProgress()
{
    // A maximum of 0 silences SetProgressValue until the next OpenProgress.
    maximum = 0;
}

QString PrepareVideoRun(Workspace& ws, const QString& videoPath)
{
    if (videoPath.isEmpty())
        return QStringLiteral("--video needs a file");
    const QString suffix = QFileInfo(videoPath).suffix().toLower();
    if (suffix != QLatin1String("avi") && suffix != QLatin1String("mp4") && suffix != QLatin1String("gif"))
        return QStringLiteral("--video writes .avi, .mp4 or .gif, not \"%1\"").arg(videoPath);
    if (!QFileInfo(QFileInfo(videoPath).absolutePath()).isDir())
        return QStringLiteral("cannot write \"%1\": no such folder").arg(videoPath);
    // The settings change only after the path has passed its checks, so a refused path leaves them
    // as they were.
    ws.Settings.CBShuffle = true;
    (void)SelectVideoType(ws, false);
    return {};
}

int WriteVideoOutput(Workspace& ws, const QString& path)
{
    // This comes before the test mode check, so a test run that is not marked ready also fails.
    if (!ws.VideoReady) {
        PrintTo(stderr, QStringLiteral("nembrisca-cli: error: no video was made\n"));
        return 1;
    }
    if (ws.VideoTestFrames)
        return 0;
    if (const Result<void> saved = SaveVideoAs(ws, path); !saved) {
        PrintTo(stderr,
                QStringLiteral("nembrisca-cli: error: cannot write \"%1\": %2\n").arg(path, saved.Text()));
        return ExitCodeFor(saved.Kind());
    }
    return 0;
}

int DescribeVideoOutput(Workspace& ws, const QString& path, std::FILE* out)
{
    if (ws.VideoTestFrames) {
        // The last number is padded to three digits: a maximum of 24 gives w_frame_024.bmp.
        PrintTo(out, QStringLiteral("Test mode: wrote w_frame_000.bmp to w_frame_%1.bmp in %2 (no video)\n")
                         .arg(ws.VideoBarMaximum, 3, 10, QLatin1Char('0'))
                         .arg(QDir::toNativeSeparators(QFileInfo(ws.VideoFile).absolutePath())));
        return 0;
    }
    VideoReader reader;
    if (const Result<void> opened = reader.Open(path); !opened) {
        PrintTo(stderr, QStringLiteral("nembrisca-cli: error: the video \"%1\" cannot be read back: %2\n")
                            .arg(path, opened.Text()));
        return ExitCodeFor(opened.Kind());
    }
    // Size, frame count, rate and codec come from the file just opened, not from the settings. The
    // rate keeps four significant digits, so 25 prints as "25" and 29.97003 as "29.97".
    PrintTo(out,
            QStringLiteral("Wrote %1 (%2 x %3, %4 frames at %5 per second, %6%7)\n")
                .arg(path)
                .arg(reader.FrameSize().width())
                .arg(reader.FrameSize().height())
                .arg(reader.FrameCount())
                .arg(reader.FramesPerSecond(), 0, 'g', 4)
                .arg(reader.CodecName(), ws.VideoCancelled ? QStringLiteral(", stopped early") : QString()));
    return 0;
}

int CodecsCommand(std::FILE* out)
{
    const auto& codecs = ListVideoCodecs();
    for (size_t i = 0; i < codecs.size(); ++i)
        PrintTo(out, QStringLiteral("%1: %2%3\n")
                         .arg(i)
                         .arg(codecs[i].description,
                              codecs[i].fourcc.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" (") + codecs[i].fourcc + QLatin1Char(')')));
    return 0;
}
