/*
 * Animates the words of a finished glossel and writes the frames to an AVI or, in a test run, to
 * single BMP files; the AVI can then be saved or converted. MakeVideo drives a run:
 * BuildVideoWords gives each placed word a random start point and phase, VideoFrameProgress turns
 * a frame number into progress, and DrawVideoFrame adds the offset of the chosen path and draws.
 * The shared state sits in Workspace: VideoWords runs parallel to PlacedWords, and the paths read
 * the spread that BuildVideoWords stores, so that must run before a frame is drawn. SaveVideoAs
 * works from the temporary AVI that MakeVideo leaves behind.
 */
#include "Video.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "base/TextFile.h"
#include "colour/WordColor.h"
#include "model/Workspace.h"
#include "render/BendedText.h"
#include "render/PictureExport.h"
#include "render/VideoReader.h"
#include "render/WordDrawing.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Derives each height from its width by the ratio num / den, so 1280 with 10 and 16 gives 1280 x
// 800.
std::vector<QSize> SizesFromWidths(const std::vector<int>& widths, int num, int den)
{
    std::vector<QSize> sizes;
    for (int w : widths)
        sizes.emplace_back(w, RoundHalfEven(static_cast<double>(w) * num / den));
    return sizes;
}

// The stepped widths include last when the steps land on it; the widths in more follow unsorted,
// so the caller must list them in the order the user should see.
std::vector<int> WidthsInSteps(int first, int last, int step, std::initializer_list<int> more)
{
    std::vector<int> widths;
    for (int w = first; w <= last; w += step)
        widths.push_back(w);
    widths.insert(widths.end(), more.begin(), more.end());
    return widths;
}

int RandomSign()
{
    return Random(100) < 51 ? 1 : -1;
}

QString Text(const Workspace& ws, const QString& section, int key)
{
    return ws.Lang(section, key);
}

} // namespace

// The position in these lists is what VideoSizesBox stores, so inserting or reordering sizes
// changes the meaning of saved settings. The lists are built once, on first use, and the returned
// reference stays valid afterwards. A type other than 0, 2 or 3 gets the 16:9 list.
const std::vector<QSize>& VideoFrameSizes(int videoType)
{
    // 272 to 640 in steps of 16 gives 24 widths, and the six extra ones make 30 sizes.
    static const std::vector<QSize> kFourThree =
        SizesFromWidths(WidthsInSteps(272, 640, 16, {800, 1024, 1152, 1280, 1400, 1600}), 3, 4);
    static const std::vector<QSize> kSixteenNine =
        SizesFromWidths(WidthsInSteps(320, 1280, 64, {1360, 1600, 1920, 2048, 2560}), 9, 16);
    static const std::vector<QSize> kSixteenTen = SizesFromWidths({1280, 1440, 1680, 1920, 2560}, 10, 16);
    static const std::vector<QSize> kHd = {{1360, 768}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}};
    switch (videoType) {
    case 0:
        return kFourThree;
    case 2:
        return kSixteenTen;
    case 3:
        return kHd;
    default:
        return kSixteenNine;
    }
}

QStringList VideoSizeItems(int videoType)
{
    QStringList items;
    for (const QSize& size : VideoFrameSizes(videoType))
        items.append(QString::asprintf("%d x %d", size.width(), size.height()));
    return items;
}

// Picks the entry four fifths of the way down the list. The 30 sizes of type 0 give index 24,
// which is 800 x 600; the five of type 2 give index 4, the last one. The cap keeps the index
// inside the list whatever its length.
int DefaultVideoSizeIndex(int videoType)
{
    const auto count = static_cast<double>(VideoFrameSizes(videoType).size());
    return std::min(RoundHalfEven(count * 0.8), static_cast<int>(count) - 1);
}

// The order of the tests is the precedence: a test run wins over either rate box, and 30 wins over
// 25 if both are set.
int VideoFramesPerSecond(const GenerationSettings& s)
{
    if (s.CBTest)
        return 4;
    if (s.CB30)
        return 30;
    if (s.CB25)
        return 25;
    return 24;
}

// The number of the last frame, not the number of frames: at 25 frames per second a VidBar of 10
// gives 250, and MakeVideo draws 0 to 250, which is 251 frames.
int VideoLastFrame(const GenerationSettings& s)
{
    return VideoFramesPerSecond(s) * s.VidBar;
}

// Extra copies of the first frame: InLen seconds plus a fixed 0.3 second. At 30 frames per second
// an InLen of 2 gives 60 + 9 = 69 copies.
int LeadInCopies(const GenerationSettings& s)
{
    if (!s.CBLeadIn)
        return 0;
    const int f = VideoFramesPerSecond(s);
    return RoundHalfEven(static_cast<double>(f) * s.InLen) + RoundHalfEven(f * 0.3);
}

int LeadOutCopies(const GenerationSettings& s)
{
    if (!s.CBLeadOut)
        return 0;
    const int f = VideoFramesPerSecond(s);
    return RoundHalfEven(f * 0.8) + RoundHalfEven(static_cast<double>(f) * s.OutLen);
}

// Progress counts 20 units per frame at full speed. With a lead-in at 25 frames per second, width
// is 10 and frame 50 lies at the centre of the ramp, so it gets 20 * 50 / 2 = 500 instead of 1000.
// Frame 0 always gives 0, because n is also a factor.
int VideoProgress(const GenerationSettings& s, int n)
{
    if (!s.CBLeadIn)
        return 20 * n;
    const int f = VideoFramesPerSecond(s);
    const int width = RoundHalfEven(2.0 * f / 5.0);
    // A logistic ramp centred two seconds in: a slow start, then full speed.
    return RoundHalfEven(20.0 * n / (std::exp(-(n - 2.0 * f) / width) + 1.0));
}

// The ramp never quite reaches 20 * last, so each value is stretched to make the final frame land
// exactly on the total. At 25 frames per second and a VidBar of 2, last is 50, the ramp ends at
// 500 and the total is 1000, so every value is doubled.
int VideoFrameProgress(const GenerationSettings& s, int n)
{
    const int last = VideoLastFrame(s);
    const int end = VideoProgress(s, last);
    // Must match the total in MakeVideo, which passes it to DrawVideoFrame as the end of the
    // progress scale.
    const int total = 20 * last;
    // Without a lead-in the end already equals the total and no stretching is needed. A video of
    // length zero has an end of 0, which must not become the divisor.
    if (end <= 0 || end == total)
        return VideoProgress(s, n);
    return RoundHalfEven(static_cast<double>(VideoProgress(s, n)) * total / end);
}

// The largest distance scale for the words' flight, growing as explosion nears 30; explosion must
// stay below 30 or the divisor is no longer positive. A 1200 x 900 canvas with explosion 10 has
// divisor 20 and gives 300 x 225.
QPoint VideoSpread(int width, int height, int explosion)
{
    const double divisor = 30.0 - explosion;
    return {RoundHalfEven(width * 5.0 / divisor), RoundHalfEven(height * 5.0 / divisor)};
}

VideoMotion VideoMotionFor(const Workspace& ws)
{
    VideoMotion motion;
    motion.sx = ws.VideoSpreadX;
    motion.sy = ws.VideoSpreadY;
    motion.implode = ws.Settings.CBImplode;
    motion.synchronize = ws.Settings.CBSyncSize;
    return motion;
}

// Time t is 0 where the words stand at their places in the glossel and 1 where they are fully
// spread. Normally it rises with m; an implosion runs it backwards, so its last frame shows the
// finished glossel. A total of 0 counts as the end of the video, which avoids dividing by zero.
float VideoTime(const VideoMotion& motion, int m, int total)
{
    const float progress = total > 0 ? static_cast<float>(m) / static_cast<float>(total) : 1.0f;
    return motion.implode ? 1.0f - progress : progress;
}

// Offsets are relative to the final place: zero at t = 0 and the full way to the start point at t
// = 1. With start.X 340 and final.X 300, t = 0.5 gives 20 pixels to the right.
QPoint LinearOffset(const VideoMotion& motion, const TPlaced& start, const TPlaced& final, int m, int total)
{
    const float t = VideoTime(motion, m, total);
    return {RoundHalfEven(static_cast<float>(start.X - final.X) * t),
            RoundHalfEven(static_cast<float>(start.Y - final.Y) * t)};
}

QPoint SpiralOffset(const VideoMotion& motion, const TPlaced& start, int m, int total)
{
    // Two turns outwards as t goes from 0 to 1, each word starting at its own phase.
    const float t = VideoTime(motion, m, total);
    const float a = 4.0f * kPi * t;
    const float g = static_cast<float>(start.Phase) * 2.0f * kPi / 255.0f + a;
    // The factor 4 pi cancels out, leaving t times the smaller spread: with spreads of 300 and 225
    // the radius at t = 0.5 is 112.5. Taking the smaller one keeps the spiral round on a canvas
    // that is not square.
    const float radius = a * static_cast<float>(std::min(motion.sx, motion.sy)) / (4.0f * kPi);
    return {RoundHalfEven(std::sin(g) * radius), RoundHalfEven(std::cos(g) * radius)};
}

// A straight drift with a circular sway on top. The drift is subtracted, so a start point 40
// pixels right of the final place carries the word 40 pixels to the left by t = 1, apart from the
// sway.
QPoint WaveOffset(const VideoMotion& motion, const TPlaced& start, const TPlaced& final, int m, int total)
{
    const float t = VideoTime(motion, m, total);
    // Synchronised words share one value and sway in step; otherwise the phase byte is mapped to 0
    // to 2 pi, so the words sway at slightly different rates.
    const float lambda = motion.synchronize ? 1.0f : static_cast<float>(start.Phase) / 255.0f * 2.0f * kPi;
    const float o = (lambda + 4.0f * kPi) * t;
    const float u =
        static_cast<float>(RoundHalfEven(static_cast<double>(std::max(motion.sx, motion.sy)) / 10.0));
    // The wave's swing is measured from where it stands at t = 0, so that every word meets its
    // place there as on the other paths (cos 0 = 1 would leave it u pixels below).
    return {RoundHalfEven(u * std::sin(o) - t * static_cast<float>(start.X - final.X)),
            RoundHalfEven(u * (std::cos(o) - 1.0f) - t * static_cast<float>(start.Y - final.Y))};
}

// The products are the angle-difference formulas written out: x follows cos(d - f) and y follows
// -sin(d - f). Each word thus flies outwards in the direction set by its phase d, while f swings
// that direction by at most pi / 8, or 22.5 degrees, either way. At t = 1 it lies on an ellipse
// with radii sx and sy. The start point is not used, only the phase.
QPoint CurveOffset(const VideoMotion& motion, const TPlaced& start, int m, int total)
{
    const float t = VideoTime(motion, m, total);
    const float d = static_cast<float>(start.Phase) / 255.0f * 2.0f * kPi;
    const float f = std::sin(d + 2.0f * kPi * t) * kPi / 8.0f;
    return {RoundHalfEven(t * (std::sin(d) * std::sin(f) + std::cos(d) * std::cos(f)) *
                          static_cast<float>(motion.sx)),
            RoundHalfEven(t * (std::sin(f) * std::cos(d) - std::cos(f) * std::sin(d)) *
                          static_cast<float>(motion.sy))};
}

// Rebuilds VideoWords from PlacedWords, index for index and counting from 1, since DrawVideoFrame
// pairs the two lists by index. The spread is stored first because the path functions read it from
// the workspace. Random numbers are drawn in a fixed order per word (phase, x distance, x sign, y
// distance, y sign); changing that order gives a different animation for the same seed.
void BuildVideoWords(Workspace& ws)
{
    const QPoint spread = VideoSpread(ws.CanvasWidth, ws.CanvasHeight, ws.Settings.VidExplBar);
    ws.VideoSpreadX = spread.x();
    ws.VideoSpreadY = spread.y();
    ws.VideoWords.Clear();
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        const TPlaced& placed = ws.PlacedWords[i];
        TPlaced word;
        word.Color = placed.Color;
        word.Word = placed.Word;
        word.FontIndex = placed.FontIndex;
        word.Size = placed.Size;
        word.Angle = placed.Angle;
        word.Count = placed.Count;
        word.FirstBendChar = placed.FirstBendChar;
        word.Phase = static_cast<std::uint8_t>(Random(255));
        const int dx = Random(spread.x());
        word.X = placed.X + dx * RandomSign();
        const int dy = Random(spread.y());
        word.Y = placed.Y + dy * RandomSign();
        ws.VideoWords.Append(word);
    }
}

// Draws the frame for progress m out of total into ws.VideoFrame, replacing its contents. It draws
// nothing when no glossel is ready or a redraw is already under way.
void DrawVideoFrame(Workspace& ws, int m, int total)
{
    if (!ws.GlosselReady || ws.RedrawBusy)
        return;
    ws.RedrawBusy = true;
    // Clears the busy flag on every way out of the function, including an exception; a flag left
    // set would make all later calls return at once.
    struct Release
    {
        Workspace& ws;
        ~Release() { ws.RedrawBusy = false; }
    } release{ws};

    const GenerationSettings& s = ws.Settings;
    Raster& frame = ws.VideoFrame;
    frame.SetSize(ws.CanvasWidth, ws.CanvasHeight);
    frame.Clear(PackedToArgb(ws.Background));

    const float sizeSwing = static_cast<float>(s.SizeVarBar);
    const float turn = static_cast<float>(s.RotVarBar) * 10.0f;
    // Doubling the rounded count makes it even, so a synchronised size swing covers whole sine
    // periods and starts and ends at the word's own size.
    const float cycles = static_cast<float>(RoundHalfEven(static_cast<double>(s.CycleEdit)) * 2);
    const float progress = total > 0 ? static_cast<float>(m) / static_cast<float>(total) : 1.0f;
    const VideoMotion motion = VideoMotionFor(ws);
    const WordStyle style = ws.CurrentWordStyle();
    // The smaller count keeps the index valid in both lists if they differ in length.
    const int count = std::min(ws.VideoWords.Count(), ws.PlacedWords.Count());
    for (int i = 1; i <= count; ++i) {
        const TPlaced& word = ws.VideoWords[i];
        const TPlaced& placed = ws.PlacedWords[i];
        // Without synchronising, the factor grows from just above 1 to 2 along the list, so the
        // last word pulses twice as often as a synchronised one.
        const float sync = s.CBSyncSize ? 1.0f : static_cast<float>(i) / static_cast<float>(count) + 1.0f;
        // Maps the phase byte from 0 to 255 onto -1 to 1, so words turn in both directions and by
        // different amounts.
        const float phase = 2.0f * static_cast<float>(word.Phase) / 255.0f - 1.0f;

        const PackedColor colour = s.CBVidCol ? WordColor(ws, i) : word.Color;
        int size = word.Size;
        // SizeVarBar / 40 is the swing: a value of 20 lets the size move between 50% and 150% of
        // the word's own. The sine is 0 at progress 1, so the last frame has the unchanged size.
        if (s.CBVidSize)
            size =
                RoundHalfEven((std::sin((1.0f - progress) * cycles * kPi * sync) * sizeSwing / 40.0f + 1.0f) *
                              static_cast<float>(word.Size));
        float angle = word.Angle;
        if (s.CBVidRot) {
            // An implosion counts the turn down, so words reach their own angle in the last frame.
            // With RotVarBar 9, turn is 90; a phase of 1 halfway through then adds 45 to the
            // word's angle.
            const int k = s.CBImplode ? total - m : m;
            const float share = total > 0 ? static_cast<float>(k) / static_cast<float>(total) : 0.0f;
            angle = static_cast<float>(RoundHalfEven(share * phase * turn + word.Angle));
        }
        QPoint offset;
        // The first path button found set wins, and the straight path is used if none of these
        // three is.
        if (s.RBPath2)
            offset = SpiralOffset(motion, word, m, total);
        else if (s.RBPath3)
            offset = WaveOffset(motion, word, placed, m, total);
        else if (s.RBPath4)
            offset = CurveOffset(motion, word, m, total);
        else
            offset = LinearOffset(motion, word, placed, m, total);

        frame.font.face = ws.FontName(word.FontIndex);
        // A wide swing can bring the size to zero or below, so the font is kept at one point or
        // more.
        frame.font.sizePoints = std::max(1, size);
        frame.font.color = colour;
        const int x = placed.X + offset.x();
        const int y = placed.Y + offset.y();
        if (s.BendBox)
            DrawBendedWord(ws, frame, x, y, word.Word, word.FontIndex, angle);
        else
            DrawWord(frame, word.Word, angle * 10.0f, static_cast<float>(x), static_cast<float>(y), style);
    }
}

QString TemporaryVideoPath(const Workspace& ws)
{
    return ws.TempFile(QStringLiteral("video.avi"));
}

// The number is padded to three digits: frame 7 becomes w_frame_007.bmp.
QString TestFramePath(const Workspace& ws, int n)
{
    return ws.TempFile(QString::asprintf("w_frame_%3.3d.bmp", n));
}

// Returns false when nothing usable was made. A cancelled run still returns true: the frames
// written so far are kept as a shorter result and VideoCancelled is set.
bool MakeVideo(Workspace& ws)
{
    const GenerationSettings& s = ws.Settings;
    const int f = VideoFramesPerSecond(s);
    const int last = VideoLastFrame(s);
    // Cleared before the checks, so a refused or failed run does not leave an earlier video marked
    // as ready.
    ws.VideoReady = false;
    if (s.PictureBox) {
        ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok, Text(ws, SectionMessages(), 58));
        return false;
    }
    if (!ws.GlosselReady || ws.CanvasWidth <= 0 || ws.CanvasHeight <= 0)
        return false;

    const QString making = Text(ws, SectionMessages(), 57);
    ws.OpenProgressWindow(making, last);
    ws.SetProgressStatus(making);
    ws.SetStatus(making);
    SeedFromClock();
    ws.ContinueRun = true;

    BuildVideoWords(ws);
    ws.VideoFrame.SetSize(ws.CanvasWidth, ws.CanvasHeight);

    // Shared exit for errors: it closes the progress window, resets the status and reports the
    // reason. It returns false so that callers can return its result directly.
    const auto fail = [&ws](const QString& reason) {
        ws.CloseProgressWindow();
        ws.SetStatus(ws.Lang(SectionInterface(), 61));
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            ws.Lang(SectionMessages(), 59) + QLatin1Char('\n') + reason);
        return false;
    };

    VideoWriter writer;
    if (!s.CBTest) {
        VideoWriterOptions options;
        options.container = VideoContainer::Avi;
        const int codecs = static_cast<int>(ListVideoCodecs().size());
        // A stored index can point past the codecs available now, or be negative; the first codec
        // is used then.
        options.codecIndex = s.CodecBox >= 0 && s.CodecBox < codecs ? s.CodecBox : 0;
        options.width = ws.CanvasWidth;
        options.height = ws.CanvasHeight;
        options.framesPerSecond = f;
        if (const Result<void> opened = writer.Open(TemporaryVideoPath(ws), options); !opened)
            return fail(opened.Text());
    }

    const int total = 20 * last;
    bool cancelled = false;
    for (int n = 0; n <= last; ++n) {
        DrawVideoFrame(ws, VideoFrameProgress(s, n), total);
        if (s.CBTest) {
            const QImage picture = ws.VideoFrame.Image().convertToFormat(QImage::Format_RGB888);
            const Result<void> written = WriteThroughTemporaryFile(
                TestFramePath(ws, n), [&picture](QIODevice& device) -> Result<void> {
                    QImageWriter out(&device, "BMP");
                    if (out.write(picture))
                        return {};
                    return Error{ErrorKind::Unwritable, out.errorString()};
                });
            if (!written.Ok())
                return fail(written.Text());
        } else {
            Result<void> appended = writer.Append(ws.VideoFrame.Image());
            // The lead-in belongs directly after frame 0 and the lead-out after the last frame, so
            // the video rests on those pictures. A cancelled run that stops before the last frame
            // gets no lead-out.
            if (appended && n == 0 && s.CBLeadIn)
                appended = writer.AppendCopies(LeadInCopies(s));
            if (appended && n == last && s.CBLeadOut)
                appended = writer.AppendCopies(LeadOutCopies(s));
            if (!appended) {
                writer.Abandon();
                return fail(appended.Text());
            }
        }
        ws.host.SetProgressValue(n);
        // Handling events here gives the user interface the chance to clear ContinueRun, which is
        // tested once per frame.
        ws.host.ProcessEvents();
        if (!ws.ContinueRun) {
            cancelled = true;
            break;
        }
    }
    if (!s.CBTest)
        if (const Result<void> closed = writer.Close(); !closed)
            return fail(closed.Text());
    ws.CloseProgressWindow();
    ws.SetStatus(ws.Lang(SectionInterface(), 61));

    ws.VideoCancelled = cancelled;
    if (s.CBTest) {
        ws.VideoFile = TestFramePath(ws, 0);
        ws.VideoBarMaximum = last;
    } else {
        ws.VideoFile = TemporaryVideoPath(ws);
        VideoReader reader;
        // The count is read back from the finished file, because lead-in and lead-out copies or a
        // cancel make it differ from last. If the file cannot be opened the bar gets 0.
        ws.VideoBarMaximum = reader.Open(ws.VideoFile) ? reader.FrameCount() : 0;
    }
    ws.VideoTestFrames = s.CBTest;
    ws.VideoReady = true;
    return true;
}

std::map<QString, QString> VidBarChange(Workspace& ws)
{
    const GenerationSettings& s = ws.Settings;
    std::map<QString, QString> captions;
    captions[QStringLiteral("VidBar")] =
        ws.Lang(SectionInterface(), 126) + QStringLiteral(": %1").arg(s.VidBar);
    captions[QStringLiteral("VidExplBar")] =
        ws.Lang(SectionInterface(), 127) + QStringLiteral(": %1").arg(s.VidExplBar - 4);
    captions[QStringLiteral("CBVidRot")] =
        ws.Lang(SectionInterface(), 119) + QStringLiteral(": %1").arg(s.RotVarBar);
    captions[QStringLiteral("CBVidSize")] =
        ws.Lang(SectionInterface(), 120) + QStringLiteral(": %1").arg(s.SizeVarBar);
    // Only the four slider captions are sent here. ShowVideoSize shows the estimate itself, so it
    // is added to the returned map after this loop.
    for (const auto& [setting, text] : captions)
        ws.host.ShowSettingCaption(setting, text);
    const QString estimate = ShowVideoSize(ws);
    if (!estimate.isEmpty())
        captions[ShownName(Shown::VideoSize)] = estimate;
    return captions;
}

QString ShowVideoSize(Workspace& ws)
{
    const GenerationSettings& s = ws.Settings;
    if (!s.CBShuffle)
        return {};
    const int f = s.CB30 ? 30 : s.CB25 ? 25 : 24;
    int extra = 0;
    if (s.CBLeadIn)
        extra += RoundHalfEven(f * 0.3);
    if (s.CBLeadOut)
        extra += RoundHalfEven(f * 0.8);
    const auto& sizes = VideoFrameSizes(s.VideoTypeBox);
    const QSize size =
        sizes[static_cast<size_t>(std::clamp(s.VideoSizesBox, 0, static_cast<int>(sizes.size()) - 1))];
    // Uncompressed size at three bytes per pixel. For 1024 x 768, a VidBar of 10 and 24 frames per
    // second without lead-in or lead-out, that is 2.25 MB * 240 = 540 MB; the lower figure shown
    // is a 75th of it, 7.2.
    const int megabytes =
        RoundHalfEven(size.width() / 1024.0 * size.height() / 1024.0 * 3.0 * (extra + s.VidBar * f));
    const QString text =
        QString::asprintf(" Estimated video size: %3.1f - %d MB", megabytes / 75.0, megabytes);
    ws.host.Show(Shown::VideoSize, text);
    return text;
}

QStringList SelectVideoType(Workspace& ws, bool fromControl)
{
    GenerationSettings& s = ws.Settings;
    s.VideoTypeBox = std::clamp(s.VideoTypeBox, 0, 3);
    const QStringList items = VideoSizeItems(s.VideoTypeBox);
    // A type picked by the user gets that list's default size, since an index from the previous
    // list would mean another size. Otherwise the stored index is kept and only forced into range.
    if (fromControl)
        s.VideoSizesBox = DefaultVideoSizeIndex(s.VideoTypeBox);
    else
        s.VideoSizesBox = std::clamp(s.VideoSizesBox, 0, static_cast<int>(items.size()) - 1);
    SelectVideoSize(ws);
    return items;
}

void SelectVideoSize(Workspace& ws)
{
    const GenerationSettings& s = ws.Settings;
    const auto& sizes = VideoFrameSizes(s.VideoTypeBox);
    const QSize size =
        sizes[static_cast<size_t>(std::clamp(s.VideoSizesBox, 0, static_cast<int>(sizes.size()) - 1))];
    ws.VideoFrameWidth = size.width();
    ws.VideoFrameHeight = size.height();
}

// Before startup is done the stored preference is left alone. The index is kept in one byte, so -1
// is stored as 255.
void SelectCodec(Workspace& ws)
{
    if (ws.StartupDone)
        ws.Preferences.Codec = static_cast<std::uint8_t>(ws.Settings.CodecBox & 0xFF);
}

bool SetVideoPath(const GenerationSettings& s)
{
    return s.RBPath3 || s.RBPath4;
}

bool PlayerButtonsShown(const GenerationSettings& s)
{
    return !s.CBTest;
}

// Codes and names are filled in the same order, so CodecBox indexes both. A stored index beyond
// the list falls back to 0.
QStringList ListCodecs(Workspace& ws)
{
    QStringList names;
    ws.VideoCodecCodes.clear();
    for (const VideoCodec& codec : ListVideoCodecs()) {
        names.append(codec.description);
        ws.VideoCodecCodes.append(codec.fourcc);
    }
    ws.VideoCodecNames = names;
    const int stored = ws.Preferences.Codec;
    ws.Settings.CodecBox = stored < names.size() ? stored : 0;
    return names;
}

Result<void> ConvertVideo(const QString& from, const QString& to, int codecIndex)
{
    VideoReader reader;
    if (Result<void> opened = reader.Open(from); !opened)
        return opened;
    VideoWriterOptions options;
    options.container = ContainerForPath(to);
    options.codecIndex = codecIndex;
    options.width = reader.FrameSize().width();
    options.height = reader.FrameSize().height();
    options.framesPerSecond = std::max(1, static_cast<int>(std::lround(reader.FramesPerSecond())));
    if (options.container == VideoContainer::Gif) {
        // One palette for the whole video, from a handful of frames spread over it.
        options.gifFrameStep = GifFrameStep(options.framesPerSecond);
        std::vector<QImage> samples;
        const int count = reader.FrameCount();
        const int wanted = std::min(count, 12);
        for (int k = 0; k < wanted; ++k) {
            QImage sample;
            // Spreads the samples evenly from first to last frame: with 100 frames and 12 samples,
            // k = 1 gives 9 and k = 11 gives 99. A single sample is handled apart because wanted -
            // 1 would be 0.
            const int index = wanted > 1 ? k * (count - 1) / (wanted - 1) : 0;
            if (reader.FrameAt(index, sample))
                samples.push_back(
                    sample.scaled(std::max(1, sample.width() / 2), std::max(1, sample.height() / 2)));
        }
        options.gifPalette = MakeGifPalette(samples, 256);
        // Sampling has moved the reader through the video, so it is opened again to copy from the
        // first frame.
        if (Result<void> opened = reader.Open(from); !opened)
            return opened;
    }
    VideoWriter writer;
    if (Result<void> opened = writer.Open(to, options); !opened)
        return opened;
    QImage frame;
    while (reader.NextFrame(frame)) {
        if (!writer.Append(frame))
            break;
    }
    // NextFrame also ends the loop on a read error; this check tells that from the normal end, so
    // a truncated video is not finished as if it were complete.
    if (!reader.Error().isEmpty()) {
        writer.Abandon();
        return Error{ErrorKind::Unreadable, reader.Error()};
    }
    return writer.Close();
}

Result<void> SaveVideoAs(Workspace& ws, const QString& path)
{
    const QString source = TemporaryVideoPath(ws);
    if (!QFileInfo(source).isFile())
        return Error{ErrorKind::NotFound, QStringLiteral("no video has been made yet")};
    // An MP4 or GIF is made in the temporary folder first and then copied into place like an AVI:
    // the copy keeps the permissions of the file it replaces and joins an open batch of files.
    QString made = source;
    if (ContainerForPath(path) != VideoContainer::Avi) {
        made = ws.TempFile(QStringLiteral("converted.") + QFileInfo(path).suffix().toLower());
        const Result<void> converted = ConvertVideo(source, made, ws.Settings.CodecBox);
        if (!converted) {
            // Removed by hand, because the guard below does not exist yet at this point.
            QFile::remove(made);
            return converted;
        }
    }
    // Declared before the input file so that it is destroyed after it: the file is closed first,
    // which Windows needs before it can be removed. For an AVI, own is false and the temporary
    // video stays available for further saves.
    struct RemoveConverted
    {
        QString file;
        bool own;
        ~RemoveConverted()
        {
            if (own)
                QFile::remove(file);
        }
    } removeConverted{made, made != source};
    QFile in(made);
    if (!in.open(QIODevice::ReadOnly))
        return Error{FileDeviceError(in, FileUse::Reading).kind, in.errorString()};
    return WriteThroughTemporaryFile(path, [&in](QIODevice& device) -> Result<void> {
        QByteArray block;
        while (!(block = in.read(1 << 20)).isEmpty()) {
            if (device.write(block) != block.size())
                return Error{ErrorKind::Unwritable, device.errorString()};
        }
        // An empty block means either the end of the file or a failed read, and only the error
        // state tells them apart.
        if (in.error() != QFileDevice::NoError)
            return FileDeviceError(in, FileUse::Reading);
        return {};
    });
}

void SaveVideoFile(Workspace& ws)
{
    if (ws.Settings.CBTest)
        return;
    const auto request = FileDialogRequest::Save(
        QStringLiteral("SaveVideoDlg"), QStringLiteral("Save file"),
        QStringLiteral("Video files (*.avi *.mp4 *.gif)|*.avi;*.mp4;*.gif"), ws.Folders.UserDocuments);
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return;
    QString path = chosen;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Any other ending is replaced, not extended: clip.mov loses four characters and becomes
    // clip.avi, while a name without an ending just gains .avi.
    if (suffix != QLatin1String("avi") && suffix != QLatin1String("mp4") && suffix != QLatin1String("gif")) {
        if (!QFileInfo(path).suffix().isEmpty())
            path.chop(QFileInfo(path).suffix().size() + 1);
        path += QStringLiteral(".avi");
    }
    if (!ResolveSaveFolder(ws, path, ws.Lang(SectionMessages(), 60), path))
        return;
    const Result<void> saved = SaveVideoAs(ws, path);
    if (!saved)
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            ws.Lang(SectionMessages(), 60) + QLatin1Char('\n') + path + QLatin1Char('\n') +
                                saved.Text());
}
