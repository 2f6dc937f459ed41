#pragma once
// The video side of nembrisca-cli: `make --video FILE.avi|.mp4|.gif` switches " Activate Video" on,
// takes the frame size of the chosen entry, and writes the run's video in the format that the
// extension names; the progress goes to stderr.

#include "base/Host.h"

#include <QString>

#include <cstdio>

struct Workspace;

// A quiet host that shows the progress window's value on stderr, one line per tenth, when
// showProgress is set (a video is being made).
class CliProgressHost : public HeadlessHost
{
public:
    bool showProgress = false;

    void OpenProgress(const QString& title, int maximum, std::function<void()> onStop) override;
    void SetProgressStatus(const QString& text) override;
    void SetProgressValue(int value) override;
    void CloseProgress() override;

private:
    QString title;
    int maximum = 0;
    int lastTenth = -1;
};

// Before the run: " Activate Video" on and the frame size of VideoTypeBox / VideoSizesBox.
// Returns an error text, empty when all is well.
[[nodiscard]] QString PrepareVideoRun(Workspace& ws, const QString& videoPath);
// After the run: writes the video it made to path, into the open batch of files when there is one
// (test mode: writes nothing). Returns the exit code (1 with the reason on stderr when it fails).
[[nodiscard]] int WriteVideoOutput(Workspace& ws, const QString& path);
// Once the video is in place: reads it back and says what was written (test mode: names the
// numbered bitmaps). Returns the exit code.
[[nodiscard]] int DescribeVideoOutput(Workspace& ws, const QString& path, std::FILE* out);
// `nembrisca-cli codecs`: the AVI compressors by their CodecBox index.
int CodecsCommand(std::FILE* out);
