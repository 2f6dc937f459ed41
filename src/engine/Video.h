#pragma once
// The video of a run: the words fly into (or out of) their places while the glossel is drawn
// again once per frame, and the frames go to a video file in the temporary folder (or, in test
// mode, to a few numbered bitmaps). Also the video panel's handlers, as functions that return
// what the panel shows, so the window only displays it.

#include "base/Result.h"
#include "render/VideoWriter.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>

struct GenerationSettings;
struct TPlaced;
struct Workspace;

// The frame sizes of a family ("4:3", "16:9", "16:10", "HD" for 0..3).
[[nodiscard]] const std::vector<QSize>& VideoFrameSizes(int videoType);
// The VideoSizesBox entries of a family: "%d x %d".
[[nodiscard]] QStringList VideoSizeItems(int videoType);
// The entry a family selects when it is chosen: round(count × 0.8).
[[nodiscard]] int DefaultVideoSizeIndex(int videoType);

// Frames per second: 24, 25 or 30 by the radio boxes; 4 in test mode.
[[nodiscard]] int VideoFramesPerSecond(const GenerationSettings& s);
// T = F × L: the frames are numbered 0 .. T.
[[nodiscard]] int VideoLastFrame(const GenerationSettings& s);
// The copies of frame 0 appended after it (lead in) and of frame T after it (lead out).
[[nodiscard]] int LeadInCopies(const GenerationSettings& s);
[[nodiscard]] int LeadOutCopies(const GenerationSettings& s);
// The progress m of frame n (out of 20 T): with " Lead in" the slow start over about two seconds.
[[nodiscard]] int VideoProgress(const GenerationSettings& s, int n);
// The progress a video draws frame n at: the ramp stretched so that the last frame is the finished
// glossel (20 T) at every length, where a short video's ramp ends short of it.
[[nodiscard]] int VideoFrameProgress(const GenerationSettings& s, int n);

// What moves a word: the spread of the start places, and the switches the paths read.
struct VideoMotion
{
    int sx = 0;
    int sy = 0;
    bool implode = true;
    bool synchronize = true;
};
[[nodiscard]] VideoMotion VideoMotionFor(const Workspace& ws);
// The spread: round(W × 5 ÷ (30 − e)) and round(H × 5 ÷ (30 − e)).
[[nodiscard]] QPoint VideoSpread(int width, int height, int explosion);
// t of progress m of M: 1 − m ÷ M while imploding, m ÷ M otherwise (single precision).
[[nodiscard]] float VideoTime(const VideoMotion& motion, int m, int total);

// The offsets of a word from its final place; `start` holds the start place and phase,
// `final` the placed word.
[[nodiscard]] QPoint LinearOffset(const VideoMotion& motion, const TPlaced& start, const TPlaced& final,
                                  int m, int total);
[[nodiscard]] QPoint SpiralOffset(const VideoMotion& motion, const TPlaced& start, int m, int total);
[[nodiscard]] QPoint WaveOffset(const VideoMotion& motion, const TPlaced& start, const TPlaced& final, int m,
                                int total);
[[nodiscard]] QPoint CurveOffset(const VideoMotion& motion, const TPlaced& start, int m, int total);

// Fills the video word list from the placed words: colour, text, font, size and angle, a phase
// byte and a start place scattered around the final place by the spread.
void BuildVideoWords(Workspace& ws);
// Draws the glossel for progress m of M into ws.VideoFrame, every word moved, turned, resized or
// recoloured by the video settings. Does nothing before a glossel exists or during a redraw.
void DrawVideoFrame(Workspace& ws, int m, int total);

// The whole video of the last run, at the end of a run with " Activate Video" on. Returns true
// when a video (or the test bitmaps) was finished; a cancelled video is finished too, shorter.
bool MakeVideo(Workspace& ws);
// The temporary video and the test mode's bitmaps.
[[nodiscard]] QString TemporaryVideoPath(const Workspace& ws);
[[nodiscard]] QString TestFramePath(const Workspace& ws, int n);

// The panel's handlers. Each returns setting → caption for what it changes (the estimated size
// under ShownName(Shown::VideoSize)).
[[nodiscard]] std::map<QString, QString> VidBarChange(Workspace& ws);
// " Estimated video size: %3.1f - %d MB" for the data panel; empty while " Activate Video" is off
// (then the panel is left as it is).
[[nodiscard]] QString ShowVideoSize(Workspace& ws);
// Fills VideoSizesBox for the chosen family. Chosen on the panel (fromControl) the default entry
// is selected; at start-up the stored entry stays, bounded by the list. Then SelectVideoSize.
QStringList SelectVideoType(Workspace& ws, bool fromControl);
// The frame size of the selected entry becomes the canvas size of a video run.
void SelectVideoSize(Workspace& ws);
// Keeps the chosen codec index in the settings file, once start-up has finished.
void SelectCodec(Workspace& ws);
// " Synchronize" is offered only for the wave and curve paths.
[[nodiscard]] bool SetVideoPath(const GenerationSettings& s);
// The player's buttons are shown unless in test mode.
[[nodiscard]] bool PlayerButtonsShown(const GenerationSettings& s);
// Fills the codec list (descriptions, then "Uncompressed"), keeps the four-character codes and
// selects the stored codec index. Returns the descriptions.
QStringList ListCodecs(Workspace& ws);

// Writes the temporary video to path: copied for ".avi", made anew from its frames for ".mp4"
// and ".gif". The file appears whole or not at all.
[[nodiscard]] Result<void> SaveVideoAs(Workspace& ws, const QString& path);
// The "Save video" command: nothing in test mode; the save dialog, then SaveVideoAs.
void SaveVideoFile(Workspace& ws);
// Makes `to` from the frames of the video `from` in the container its extension names.
[[nodiscard]] Result<void> ConvertVideo(const QString& from, const QString& to, int codecIndex);
