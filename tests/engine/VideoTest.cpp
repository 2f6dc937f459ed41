/*
 * Checks video making from its small parts up to files on disk. The first tests feed settings to
 * the functions for sizes, labels, codecs, frame counts and paths and compare plain values. The
 * later ones use a fixture whose workspace holds a tiny three-word glossel: MakeVideo writes a
 * video into a temporary folder, DecodeAll reads it back, and a pixel count sets its frames
 * against a picture drawn straight from the placed words. Settings must be in place before
 * MakeVideo, and a test that draws single frames itself has to build the video words first.
 */
#include "engine/Video.h"

#include "RecordingHost.h"
#include "PictureCompare.h"
#include "TempDir.h"
#include "base/Random.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "render/VideoReader.h"
#include "render/WordDrawing.h"
#include "text/WordCounter.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Negative, so it cannot coincide with a real position in the list, which counts from 0.
constexpr int kUncompressed = -1; // stands for the last entry of the codec list

// Turns the marker into the last position of the current codec list, so the tests need not know
// how many codecs there are; other values pass through unchanged.
int CodecIndex(int wanted)
{
    return wanted == kUncompressed ? static_cast<int>(ListVideoCodecs().size()) - 1 : wanted;
}

// Pixels of two pictures that differ in any channel.
int DifferentPixels(const QImage& a, const QImage& b)
{
    // After conversion both pictures have one 32-bit value per pixel, which is what makes reading
    // the rows as quint32 below valid whatever format came in.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // A size mismatch gives -1, not a large count. It therefore fails both kinds of check used
    // here: "equals 0" for the same picture and "greater than 20 or 50" for a different one.
    if (x.size() != y.size())
        return -1;
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        // The row pointer is fetched anew for each row, so nothing depends on how rows follow each
        // other in memory. The mask in the comparison drops the top byte, leaving red, green and
        // blue to decide.
        const auto* p = reinterpret_cast<const quint32*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const quint32*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            count += (p[col] & 0xFFFFFF) != (q[col] & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

// Reads a video from start to end into memory. A file that can't be opened gives an empty vector,
// not an error, so check the size before using front(), back() or an index.
std::vector<QImage> DecodeAll(const QString& path)
{
    std::vector<QImage> frames;
    VideoReader reader;
    if (!reader.Open(path))
        return frames;
    QImage frame;
    // One QImage serves every round. Storing it makes a shared copy, which Qt separates as soon as
    // either side is written to.
    while (reader.NextFrame(frame))
        frames.push_back(frame);
    return frames;
}

// Gives each test a fresh workspace with a temporary folder, a fixed random seed, one font, four
// palette colours and the uncompressed codec. It holds no glossel yet; a test gets one from
// MakeGlossel or from a whole run.
class VideoTest : public testing::Test
{
protected:
    VideoTest()
    {
        ws.TempFolder = temp.Path();
        // The seed is set through a free function and so lives outside this object. The destructor
        // has to release it again, or later tests in the same process would go on with the fixed
        // sequence.
        SetFixedSeed(7);
        ws.FontList = {QStringLiteral("DejaVu Sans")};
        // Palette entries count from 1, so a count of 4 goes with slots 1 to 4.
        ws.PaletteCount = 4;
        ws.PaletteTable[1] = PackRgb(200, 30, 30);
        ws.PaletteTable[2] = PackRgb(30, 140, 40);
        ws.PaletteTable[3] = PackRgb(30, 60, 200);
        ws.PaletteTable[4] = PackRgb(220, 160, 0);
        // Frames must come back from the file exactly as drawn, because many tests demand 0
        // differing pixels. A lossy codec would break those checks even if the drawing were right.
        ws.Settings.CodecBox = CodecIndex(kUncompressed);
    }
    ~VideoTest() override { SetFixedSeed(std::nullopt); }

    // A small finished glossel: three words on a white canvas of width × height.
    void MakeGlossel(int width = 64, int height = 36)
    {
        // Size, background and words come first because GlosselPicture reads all three. With the
        // default 64 × 36 the words stand at (32, 18), (16, 9) and (48, 27); with 32 × 18 integer
        // division puts the last two at (8, 4) and (24, 13).
        ws.CanvasWidth = width;
        ws.CanvasHeight = height;
        ws.Background = PackRgb(255, 255, 255);
        // Empties the list so that a second call in one test replaces the words instead of adding
        // three more.
        ws.PlacedWords.Clear();
        const struct
        {
            const char* word;
            int x, y, size;
            float angle;
            PackedColor colour;
        } words[] = {
            {"glossel", width / 2, height / 2, 12, 0.0f, PackRgb(200, 30, 30)},
            {"word", width / 4, height / 4, 8, 90.0f, PackRgb(30, 60, 200)},
            {"cloud", 3 * width / 4, 3 * height / 4, 8, 0.0f, PackRgb(30, 140, 40)},
        };
        for (const auto& w : words) {
            TPlaced placed;
            placed.Word = QString::fromLatin1(w.word);
            placed.X = w.x;
            placed.Y = w.y;
            placed.Size = w.size;
            placed.Angle = w.angle;
            placed.Color = w.colour;
            ws.PlacedWords.Append(placed);
        }
        // The canvas gets the same picture the tests later compare with. The ready flag follows,
        // and without it MakeVideo returns false and DrawVideoFrame leaves the frame empty.
        ws.Canvas = GlosselPicture();
        ws.GlosselReady = true;
    }

    // The glossel as a redraw draws it from the placed words.
    Raster GlosselPicture()
    {
        Raster canvas(ws.CanvasWidth, ws.CanvasHeight);
        canvas.Clear(PackedToArgb(ws.Background));
        // The list counts from 1, so the loop includes Count() itself. Words are drawn in list
        // order, and where two overlap the later one lies on top.
        for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
            const TPlaced& p = ws.PlacedWords[i];
            canvas.font.face = ws.FontName(p.FontIndex);
            // Size and colour travel through the canvas font, not as arguments of DrawWord, so
            // they have to be set before each word is drawn.
            canvas.font.sizePoints = p.Size;
            canvas.font.color = p.Color;
            // DrawWord is given ten times the stored angle: the upright word's 90 is passed as
            // 900.
            DrawWord(canvas, p.Word, p.Angle * 10.0f, static_cast<float>(p.X), static_cast<float>(p.Y),
                     ws.CurrentWordStyle());
        }
        return canvas;
    }

    // Sets the length in seconds and must come before MakeVideo. The default of 3 at 24 frames per
    // second makes frame 72 the last, which is 73 drawn frames with frame 0.
    void Shorten(int seconds = 3) { ws.Settings.VidBar = seconds; }

    // The order of these members matters. The workspace is built from the host and so must follow
    // it, and since members are destroyed in reverse, host and folder outlive the workspace.
    TempDir temp;
    RecordingHost host;
    Workspace ws{host};
};

} // namespace

// ---- Frame sizes and labels

TEST(VideoSizesTest, FamiliesHoldTheirSizesAndSelectFourFifthsIn)
{
    // Indexes count from 0. The expected defaults equal four fifths of the count, rounded: 30
    // gives 24, 21 gives 16.8 and so 17, and 5 gives 4, the last entry.
    struct Case
    {
        int type;
        size_t count;
        QSize first;
        QSize last;
        int defaultIndex;
        QSize defaultSize;
    };
    const Case cases[] = {
        {0, 30, {272, 204}, {1600, 1200}, 24, {800, 600}},
        {1, 21, {320, 180}, {2560, 1440}, 17, {1600, 900}},
        {2, 5, {1280, 800}, {2560, 1600}, 4, {2560, 1600}},
        {3, 5, {1360, 768}, {2560, 1440}, 4, {2560, 1440}},
    };
    for (const Case& c : cases) {
        const auto& sizes = VideoFrameSizes(c.type);
        // Must stop the test on failure: front(), back() and the index below would otherwise reach
        // into a list of the wrong length.
        ASSERT_EQ(sizes.size(), c.count) << c.type;
        EXPECT_EQ(sizes.front(), c.first);
        EXPECT_EQ(sizes.back(), c.last);
        EXPECT_EQ(DefaultVideoSizeIndex(c.type), c.defaultIndex);
        EXPECT_EQ(sizes[static_cast<size_t>(c.defaultIndex)], c.defaultSize);
    }
    // 765 is the exact 16:9 height for a width of 1360; family 3 starts with 1360 x 768 instead.
    // This entry sits just before the family's default at 17.
    EXPECT_EQ(VideoSizeItems(1)[16], QStringLiteral("1360 x 765"));
    EXPECT_EQ(VideoFrameSizes(0)[23], QSize(640, 480));
}

// The second argument of SelectVideoType decides what happens to the stored entry: true replaces
// it with the family's default, false keeps it as far as the list allows. Either way the frame
// width and height follow the entry that results.
TEST(VideoSizesTest, ChoosingAFamilySelectsItsDefaultAndStartUpKeepsTheStoredEntry)
{
    RecordingHost host;
    Workspace ws(host);
    ws.Settings.VideoTypeBox = 0;
    ws.Settings.VideoSizesBox = 3;
    EXPECT_EQ(SelectVideoType(ws, false).size(), 30);
    EXPECT_EQ(ws.Settings.VideoSizesBox, 3);
    EXPECT_EQ(QSize(ws.VideoFrameWidth, ws.VideoFrameHeight), QSize(320, 240));
    (void)SelectVideoType(ws, true);
    EXPECT_EQ(ws.Settings.VideoSizesBox, 24);
    EXPECT_EQ(QSize(ws.VideoFrameWidth, ws.VideoFrameHeight), QSize(800, 600));
    ws.Settings.VideoTypeBox = 3;
    // Family 3 has five entries, so 40 is brought down to the last index, 4, and not to a default
    // or to 0.
    ws.Settings.VideoSizesBox = 40; // from an older project: bounded by the list
    (void)SelectVideoType(ws, false);
    EXPECT_EQ(ws.Settings.VideoSizesBox, 4);
    EXPECT_EQ(QSize(ws.VideoFrameWidth, ws.VideoFrameHeight), QSize(2560, 1440));
}

TEST(VideoLabelsTest, BarsShowTheirValuesAndTheEstimate)
{
    RecordingHost host;
    Workspace ws(host);
    // The size estimate depends on this switch; the end of the test turns it off and gets no text
    // at all.
    ws.Settings.CBShuffle = true;
    const auto captions = VidBarChange(ws);
    EXPECT_EQ(captions.at(QStringLiteral("VidBar")), QStringLiteral("Length (sec): 5"));
    EXPECT_EQ(captions.at(QStringLiteral("VidExplBar")), QStringLiteral("Explosion size: 10"));
    EXPECT_EQ(captions.at(QStringLiteral("CBVidRot")), QStringLiteral(" Rotation: 9"));
    EXPECT_EQ(captions.at(QStringLiteral("CBVidSize")), QStringLiteral(" Size: 2"));
    // The captions go two ways: returned to the caller and sent to the host. Both must carry the
    // same text.
    EXPECT_EQ(host.settingCaptions[QStringLiteral("VidBar")], QStringLiteral("Length (sec): 5"));
    // 1600 x 900, 24 per second, 5 s and 7 + 19 lead frames: 1.5625 × 0.8789 × 3 × 146 = 601.5 MB.
    EXPECT_EQ(host.shown[Shown::VideoSize], QStringLiteral(" Estimated video size: 8.0 - 602 MB"));

    ws.Settings.CBLeadIn = false;
    ws.Settings.CBLeadOut = false;
    ws.Settings.CB24 = false;
    ws.Settings.CB30 = true;
    ws.Settings.VideoTypeBox = 0;
    ws.Settings.VideoSizesBox = 23; // 640 x 480
    ws.Settings.VidBar = 10;
    // Ten seconds at 30 per second without leads are 300 frames: 0.625 × 0.46875 × 3 × 300 =
    // 263.7, shown as 264 MB. The lower figure is about a seventy-fifth of the upper one, as in
    // the estimate above.
    EXPECT_EQ(ShowVideoSize(ws), QStringLiteral(" Estimated video size: 3.5 - 264 MB"));

    ws.Settings.CBShuffle = false;
    // Cleared so that an entry found afterwards could only come from the next call. The check uses
    // count(), since operator[] would itself create the entry it looks for.
    host.shown.clear();
    EXPECT_TRUE(ShowVideoSize(ws).isEmpty());
    EXPECT_EQ(host.shown.count(Shown::VideoSize), 0u);
}

TEST(VideoLabelsTest, SynchronizeOnlyForWaveAndCurveAndPlayerButtonsOutsideTestMode)
{
    GenerationSettings s;
    const bool* paths[] = {&s.RBPath1, &s.RBPath2, &s.RBPath3, &s.RBPath4};
    const bool expected[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        // The four switches act as one choice, so all are cleared before one is set. Writing
        // through the const pointer is allowed because s itself is not const.
        s.RBPath1 = s.RBPath2 = s.RBPath3 = s.RBPath4 = false;
        *const_cast<bool*>(paths[i]) = true;
        EXPECT_EQ(SetVideoPath(s), expected[i]) << i;
    }
    EXPECT_TRUE(PlayerButtonsShown(s));
    s.CBTest = true;
    EXPECT_FALSE(PlayerButtonsShown(s));
}

// Preference and list position move in opposite directions. ListCodecs takes the position from the
// preference, and SelectCodec writes the position back to the preference, but only once start-up
// is done.
TEST(VideoCodecsTest, TheListSelectsTheStoredIndexAndChoosingOneIsKept)
{
    RecordingHost host;
    Workspace ws(host);
    ws.Preferences.Codec = 1;
    const QStringList names = ListCodecs(ws);
    EXPECT_EQ(names.last(), QStringLiteral("Uncompressed"));
    EXPECT_TRUE(ws.VideoCodecCodes.last().isEmpty());
    EXPECT_EQ(ws.Settings.CodecBox, 1);
    ws.Preferences.Codec = 200; // no such entry here
    (void)ListCodecs(ws);
    // An index beyond the list selects entry 0 while the preference itself stays 200, as the check
    // after the first SelectCodec shows. A codec missing on this machine thus doesn't erase the
    // stored choice.
    EXPECT_EQ(ws.Settings.CodecBox, 0);

    ws.Settings.CodecBox = 2;
    SelectCodec(ws); // before start-up has finished: not kept
    EXPECT_EQ(ws.Preferences.Codec, 200);
    ws.StartupDone = true;
    SelectCodec(ws);
    EXPECT_EQ(ws.Preferences.Codec, 2);
}

// ---- Frame counts and progress

TEST(VideoFramesTest, LeadFramesAndProgressFollowTheRate)
{
    // The defaults are 24 frames per second and five seconds, so the last frame is 5 × 24 = 120.
    // The leads are 0.3 and 0.8 of a second, rounded to whole frames: 7.2 and 19.2 here, 7.5 and
    // 20 at 25 per second.
    GenerationSettings s;
    EXPECT_EQ(VideoLastFrame(s), 120);
    EXPECT_EQ(LeadInCopies(s), 7);   // round(7.2)
    EXPECT_EQ(LeadOutCopies(s), 19); // round(19.2)
    // Progress counts 20 steps per frame, so frame 120 corresponds to 2400. Without the ramp frame
    // 48 would stand at 960; the lead-in's ramp holds it at half of that.
    EXPECT_EQ(VideoProgress(s, 0), 0);
    EXPECT_EQ(VideoProgress(s, 48), 480);   // halfway up the ramp at two seconds
    EXPECT_EQ(VideoProgress(s, 120), 2398); // the ramp does not quite reach 2400
    s.CBLeadIn = false;
    EXPECT_EQ(VideoProgress(s, 120), 2400);
    EXPECT_EQ(LeadInCopies(s), 0);

    s.CB24 = false;
    s.CB25 = true;
    s.OutLen = 2;
    // A lead-out length adds whole seconds to the fixed part: 2 × 25 = 50 on top of the 20.
    EXPECT_EQ(LeadOutCopies(s), 70); // round(20) + 50
    s.InLen = 3;
    s.CBLeadIn = true;
    EXPECT_EQ(LeadInCopies(s), 75 + 8); // round(7.5) goes to the even 8
    s.CBTest = true;
    s.VidBar = 3;
    // Test mode overrides the chosen 25 per second with 4, and the last frame follows: 3 × 4 = 12.
    EXPECT_EQ(VideoFramesPerSecond(s), 4);
    EXPECT_EQ(VideoLastFrame(s), 12);
}

TEST(VideoPathsTest, OffsetsStartScatteredAndMeetThePlace)
{
    // The spread of 100 × 60 is uneven, so mixing up the axes or taking the larger one as spiral
    // radius would show. The start place lies (70, -30) from the final one, which is the whole
    // linear path.
    VideoMotion motion;
    motion.sx = 100;
    motion.sy = 60;
    motion.implode = false; // t = m / M
    TPlaced start;
    start.X = 170;
    start.Y = 20;
    start.Phase = 64;
    TPlaced final;
    final.X = 100;
    final.Y = 50;
    const int total = 2400;
    // At t = 0 every path puts the word on its place.
    EXPECT_EQ(LinearOffset(motion, start, final, 0, total), QPoint(0, 0));
    EXPECT_EQ(SpiralOffset(motion, start, 0, total), QPoint(0, 0));
    EXPECT_EQ(WaveOffset(motion, start, final, 0, total), QPoint(0, 0));
    EXPECT_EQ(CurveOffset(motion, start, 0, total), QPoint(0, 0));
    // At t = 1 the linear path stands at the start place; the spiral has turned twice outwards
    // to the radius min(sx, sy).
    EXPECT_EQ(LinearOffset(motion, start, final, total, total), QPoint(70, -30));
    // Phase counts 255 to a full turn, so 64 is about 1.577 radians, slightly more than a quarter
    // turn. The two added turns leave the direction as it was, and with radius 60 the expected
    // point comes to (60, 0).
    const double g = 64 * 2 * M_PI / 255 + 4 * M_PI;
    EXPECT_EQ(SpiralOffset(motion, start, total, total),
              QPoint(static_cast<int>(std::lround(std::sin(g) * 60)),
                     static_cast<int>(std::lround(std::cos(g) * 60))));
    // Halfway: the linear path is halfway; the curve is half its spread out at its own angle.
    EXPECT_EQ(LinearOffset(motion, start, final, 1200, total), QPoint(35, -15));
    const double d = 64 / 255.0 * 2 * M_PI;
    // The curve bends its direction by an angle of at most π/8. For phase 64 f is about -0.393,
    // and with half the spread the expected offset comes to (-19, -28).
    const double f = std::sin(d + M_PI) * M_PI / 8;
    EXPECT_EQ(CurveOffset(motion, start, 1200, total),
              QPoint(static_cast<int>(
                         std::lround(0.5 * (std::sin(d) * std::sin(f) + std::cos(d) * std::cos(f)) * 100)),
                     static_cast<int>(
                         std::lround(0.5 * (std::sin(f) * std::cos(d) - std::cos(f) * std::sin(d)) * 60))));
    // Imploding runs the other way: m = M is t = 0.
    motion.implode = true;
    // The same two ends as before with their progress values exchanged, since t is now 1 - m / M.
    EXPECT_EQ(LinearOffset(motion, start, final, total, total), QPoint(0, 0));
    EXPECT_EQ(LinearOffset(motion, start, final, 0, total), QPoint(70, -30));
}

TEST(VideoPathsTest, SpreadFollowsTheExplosionSize)
{
    // The three cases fit five times the frame side divided by 30 minus the size: 14 divides by
    // 16, 29 by 1 and 5 by 25, as in 640 × 5 / 25 = 128. The divisor shrinks towards 0 as the size
    // nears 30.
    EXPECT_EQ(VideoSpread(1600, 900, 14), QPoint(500, 281)); // 8000 / 16, 4500 / 16 = 281.25
    EXPECT_EQ(VideoSpread(1600, 900, 29), QPoint(8000, 4500));
    EXPECT_EQ(VideoSpread(640, 480, 5), QPoint(128, 96));
}

// ---- Making the video

// The frames a video holds: T + 1 drawn ones plus the lead copies, counted by decoding them.
TEST_F(VideoTest, FrameCountsOfTheLeads)
{
    MakeGlossel(32, 18);
    struct Case
    {
        bool rate25;
        bool leadIn;
        bool leadOut;
        int inLen;
        int outLen;
        int seconds;
        int expected;
    };
    // Each expected count is written as drawn frames plus leads. In the second row 3 s at 25 give
    // 76 drawn frames, and the lead-out is 20 + 2 × 25 = 70; in the last, one extra second of
    // lead-in adds 24 to the usual 7.
    const Case cases[] = {
        {false, true, true, 0, 0, 5, 121 + 7 + 19},
        {true, false, true, 0, 2, 3, 76 + 70},
        {false, false, false, 0, 0, 3, 73},
        {false, true, false, 1, 0, 3, 73 + 24 + 7},
    };
    for (const Case& c : cases) {
        // The two rates are set as opposites, so a round can't inherit the rate of the one before.
        ws.Settings.CB24 = !c.rate25;
        ws.Settings.CB25 = c.rate25;
        ws.Settings.CBLeadIn = c.leadIn;
        ws.Settings.CBLeadOut = c.leadOut;
        ws.Settings.InLen = c.inLen;
        ws.Settings.OutLen = c.outLen;
        ws.Settings.VidBar = c.seconds;
        ASSERT_TRUE(MakeVideo(ws));
        const std::vector<QImage> frames = DecodeAll(TemporaryVideoPath(ws));
        ASSERT_EQ(static_cast<int>(frames.size()), c.expected) << c.expected;
        VideoReader reader;
        ASSERT_TRUE(reader.Open(TemporaryVideoPath(ws)));
        // The count the reader reports is checked apart from the number of frames decoded, so the
        // two have to agree with each other as well.
        EXPECT_EQ(reader.FrameCount(), c.expected);
        EXPECT_DOUBLE_EQ(reader.FramesPerSecond(), c.rate25 ? 25.0 : 24.0);
        EXPECT_EQ(reader.FrameSize(), QSize(32, 18));
        // The progress bar's maximum includes the lead copies here. In test mode it is the last
        // frame number instead.
        EXPECT_EQ(ws.VideoBarMaximum, c.expected);
        // The lead-out copies repeat the last drawn frame.
        const int copies = c.leadOut ? (c.rate25 ? 70 : 19) : 0;
        // Steps back from the frame before the last. In the first case index 146 is the last
        // frame, and k = 19 reaches 127, which is the last drawn frame itself (7 + 120), so the
        // copies are tied to their source.
        for (int k = 1; k <= copies; ++k)
            EXPECT_EQ(DifferentPixels(frames[frames.size() - 1 - static_cast<size_t>(k)], frames.back()), 0);
    }
    EXPECT_FALSE(host.progressOpen);
    EXPECT_EQ(host.shown[Shown::Status], ws.Lang(SectionInterface(), 61));
}

// However short the video, with the lead-in its last drawn frame and the held copies after it are
// the finished glossel: the ramp reaches its end at the last frame.
TEST_F(VideoTest, EveryLengthEndsOnTheFinishedGlossel)
{
    MakeGlossel();
    const Raster glossel = GlosselPicture();
    ws.Settings.CBImplode = true;
    ws.Settings.CBLeadIn = true;
    for (const int seconds : {1, 3, 5}) {
        Shorten(seconds);
        // VideoFrameProgress meets the end exactly even with the lead-in, whereas VideoProgress
        // stops at 2398 of 2400 for five seconds. Without the exact end the words would be
        // slightly off in the held frames.
        EXPECT_EQ(VideoFrameProgress(ws.Settings, VideoLastFrame(ws.Settings)),
                  20 * VideoLastFrame(ws.Settings));
        ASSERT_TRUE(MakeVideo(ws)) << seconds;
        const std::vector<QImage> frames = DecodeAll(TemporaryVideoPath(ws));
        // Lead-in copies come first in the file, so drawn frame 0 stands at index LeadInCopies.
        // For one second the last drawn frame is at 7 + 24 = 31.
        const size_t lastDrawn = static_cast<size_t>(LeadInCopies(ws.Settings) + VideoLastFrame(ws.Settings));
        ASSERT_GT(frames.size(), lastDrawn) << seconds;
        for (size_t k = lastDrawn; k < frames.size(); ++k)
            EXPECT_EQ(DifferentPixels(frames[k], glossel.Image()), 0) << seconds << " s, frame " << k;
    }
}

// Without " Implode" frame 0 is the finished glossel and the words scatter; with it the last
// drawn frame shows every word (within a pixel) on its place.
TEST_F(VideoTest, ImplodeOnAndOffWithTheLinearPath)
{
    MakeGlossel();
    Shorten(5); // five seconds: the lead-in ramp then ends within a pixel
    const Raster glossel = GlosselPicture();

    ws.Settings.CBImplode = false;
    ASSERT_TRUE(MakeVideo(ws));
    std::vector<QImage> frames = DecodeAll(TemporaryVideoPath(ws));
    ASSERT_EQ(frames.size(), 121u + 7u + 19u);
    EXPECT_EQ(DifferentPixels(frames.front(), glossel.Image()), 0);
    // The threshold asks for a clear difference: a few stray pixels at the edges of letters would
    // not count as scattered words.
    EXPECT_GT(DifferentPixels(frames.back(), glossel.Image()), 50);

    ws.Settings.CBImplode = true;
    ASSERT_TRUE(MakeVideo(ws));
    frames = DecodeAll(TemporaryVideoPath(ws));
    ASSERT_EQ(frames.size(), 121u + 7u + 19u);
    const int lastDrawn = 7 + 120;
    const int total = 20 * 120;
    const int m = VideoProgress(ws.Settings, 120);
    EXPECT_LT(m, total);
    // Uses the start places MakeVideo left in VideoWords, so this has to come after the second
    // video; the offsets then belong to the frames just decoded.
    const VideoMotion motion = VideoMotionFor(ws);
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        // With m at 2398 of 2400 the remaining t is 1/1200, so even a word that started 600 pixels
        // away is only half a pixel off.
        const QPoint offset = LinearOffset(motion, ws.VideoWords[i], ws.PlacedWords[i], m, total);
        EXPECT_LE(std::abs(offset.x()), 1);
        EXPECT_LE(std::abs(offset.y()), 1);
    }
    EXPECT_EQ(DifferentPixels(frames[static_cast<size_t>(lastDrawn)], glossel.Image()), 0);
    EXPECT_EQ(DifferentPixels(frames.back(), glossel.Image()), 0);
    EXPECT_GT(DifferentPixels(frames.front(), glossel.Image()), 50);
    // The glossel itself is left as it was for the viewer and the picture export.
    EXPECT_EQ(DifferentPixels(ws.Canvas.Image(), glossel.Image()), 0);
}

TEST_F(VideoTest, EveryPathEndsOnTheGlossel)
{
    MakeGlossel();
    Shorten();
    ws.Settings.CBLeadIn = false; // the last frame then is exactly t = 0
    const Raster glossel = GlosselPicture();
    // Pointers to the four path switches let the loop clear them all and then set one, so each
    // video is made with a single path.
    bool* paths[] = {&ws.Settings.RBPath1, &ws.Settings.RBPath2, &ws.Settings.RBPath3, &ws.Settings.RBPath4};
    for (int p = 0; p < 4; ++p) {
        for (bool* path : paths)
            *path = false;
        *paths[p] = true;
        ASSERT_TRUE(MakeVideo(ws)) << p;
        const std::vector<QImage> frames = DecodeAll(TemporaryVideoPath(ws));
        ASSERT_EQ(frames.size(), 73u + 19u) << p;
        // That the last frame and not the first shows the glossel depends on imploding being on,
        // which this test leaves at its default.
        EXPECT_EQ(DifferentPixels(frames.back(), glossel.Image()), 0) << "path " << p + 1;
        EXPECT_GT(DifferentPixels(frames.front(), glossel.Image()), 20) << "path " << p + 1;
    }
}

TEST_F(VideoTest, ColourChangesFromFrameToFrame)
{
    MakeGlossel();
    // MakeVideo isn't called here, so the video words have to be built by hand before
    // DrawVideoFrame can use them.
    BuildVideoWords(ws);
    ws.Settings.CBVidCol = true;
    const int total = 1000;
    // Same places (t = 0), new colours: over a few frames the words change colour.
    DrawVideoFrame(ws, total, total);
    // A deep copy is needed because later calls draw into the same VideoFrame; a mere reference
    // would compare the picture with itself.
    const QImage first = ws.VideoFrame.Image().copy();
    int changedFrames = 0;
    for (int frame = 0; frame < 8; ++frame) {
        DrawVideoFrame(ws, total, total);
        changedFrames += DifferentPixels(first, ws.VideoFrame.Image()) > 20 ? 1 : 0;
    }
    // Half of the eight frames is enough, so a frame that happens to come out close to the first
    // one doesn't fail the test.
    EXPECT_GE(changedFrames, 4);

    ws.Settings.CBVidCol = false;
    // With the switch off, two draws must agree with each other and with the glossel, which also
    // shows that the colour changes above left nothing behind.
    DrawVideoFrame(ws, total, total);
    const QImage plain = ws.VideoFrame.Image().copy();
    DrawVideoFrame(ws, total, total);
    EXPECT_EQ(DifferentPixels(plain, ws.VideoFrame.Image()), 0);
    EXPECT_EQ(DifferentPixels(plain, GlosselPicture().Image()), 0);
}

TEST_F(VideoTest, RotationAndSizeChangeTheWordsUntilTheEnd)
{
    MakeGlossel();
    ws.Settings.CBVidRot = true;
    ws.Settings.CBVidSize = true;
    ws.Settings.SizeVarBar = 30;
    ws.Settings.RotVarBar = 72;
    const int total = 1000;
    BuildVideoWords(ws);
    // Progress 300 of 1000 lies well inside the movement, where turning and resizing both take
    // effect.
    DrawVideoFrame(ws, 300, total);
    const QImage turning = ws.VideoFrame.Image().copy();
    // With " Implode" the turn k = M − m is 0 at the end, and the pulse sin(0) too.
    DrawVideoFrame(ws, total, total);
    EXPECT_EQ(DifferentPixels(ws.VideoFrame.Image(), GlosselPicture().Image()), 0);
    EXPECT_GT(DifferentPixels(turning, GlosselPicture().Image()), 50);
}

TEST_F(VideoTest, NothingIsDrawnBeforeAGlosselOrDuringARedraw)
{
    MakeGlossel();
    // Starting from an empty raster makes any drawing visible. The two conditions are then tried
    // one at a time, so each must stop the drawing by itself.
    ws.VideoFrame = Raster();
    ws.RedrawBusy = true;
    DrawVideoFrame(ws, 0, 10);
    EXPECT_TRUE(ws.VideoFrame.IsEmpty());
    ws.RedrawBusy = false;
    ws.GlosselReady = false;
    DrawVideoFrame(ws, 0, 10);
    EXPECT_TRUE(ws.VideoFrame.IsEmpty());
    EXPECT_FALSE(MakeVideo(ws));
}

TEST_F(VideoTest, TestModeWritesNumberedBitmapsAtFourPerSecond)
{
    MakeGlossel();
    ws.Settings.CBTest = true;
    ws.Settings.VidBar = 3;
    ASSERT_TRUE(MakeVideo(ws));
    // Frames 0 to 12 make thirteen bitmaps: three seconds at four per second, plus the starting
    // frame.
    for (int n = 0; n <= 12; ++n) {
        const QImage bitmap(TestFramePath(ws, n));
        ASSERT_FALSE(bitmap.isNull()) << n;
        EXPECT_EQ(bitmap.size(), QSize(64, 36));
    }
    EXPECT_TRUE(TestFramePath(ws, 12).endsWith(QStringLiteral("w_frame_012.bmp")));
    // One past the last frame must not exist, nor may a video file: test mode writes bitmaps in
    // its place.
    EXPECT_FALSE(QFileInfo::exists(TestFramePath(ws, 13)));
    EXPECT_FALSE(QFileInfo::exists(TemporaryVideoPath(ws)));
    EXPECT_TRUE(ws.VideoTestFrames);
    EXPECT_EQ(ws.VideoBarMaximum, 12);
    // The stored file name points at the first bitmap, from which the series starts.
    EXPECT_EQ(ws.VideoFile, TestFramePath(ws, 0));
}

// Stopping through the progress window leaves a closed, shorter video that plays.
TEST_F(VideoTest, CancelledVideoIsShorterAndPlays)
{
    MakeGlossel();
    Shorten();
    // The host asks to stop at its tenth round of event handling, by which time ten frames are
    // written.
    host.stopAtProcessEvents = 10;
    // Stopping isn't a failure: MakeVideo still returns true, and only VideoCancelled tells the
    // two endings apart. The 19 lead-out copies are left out.
    ASSERT_TRUE(MakeVideo(ws));
    EXPECT_TRUE(ws.VideoCancelled);
    EXPECT_FALSE(host.progressOpen);
    const std::vector<QImage> frames = DecodeAll(TemporaryVideoPath(ws));
    EXPECT_EQ(frames.size(), 10u + 7u); // frames 0 .. 9 and the lead-in copies
    VideoReader reader;
    ASSERT_TRUE(reader.Open(TemporaryVideoPath(ws)));
    EXPECT_EQ(reader.FrameCount(), 17);
}

TEST_F(VideoTest, PictureColoursMakeNoVideo)
{
    MakeGlossel();
    ws.Settings.PictureBox = true;
    EXPECT_FALSE(MakeVideo(ws));
    // The refusal must reach the user as exactly one message, and no file may be left behind.
    // Asserted first, since the next line reads element 0.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, ws.Lang(SectionMessages(), 58));
    EXPECT_FALSE(QFileInfo::exists(TemporaryVideoPath(ws)));
}

// "Save video": the AVI copied as it is, MP4 and GIF made from its frames; a failed save
// keeps the file that was there.
TEST_F(VideoTest, SaveVideoWritesTheChosenFormat)
{
    MakeGlossel();
    Shorten();
    ASSERT_TRUE(MakeVideo(ws));
    const QString avi = temp.File(QStringLiteral("saved/vidéo.avi"));
    // The folder has to exist before the save; the tests do not rely on saving to create it.
    QDir().mkpath(temp.File(QStringLiteral("saved")));
    // The answer has no extension, yet the file is expected as .avi, so the save adds it. The
    // accented letter also takes the name beyond plain ASCII.
    host.fileAnswers.push_back(temp.File(QStringLiteral("saved/vidéo")));
    SaveVideoFile(ws);
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].dialog, QStringLiteral("SaveVideoDlg"));
    EXPECT_EQ(host.fileDialogs[0].title, QStringLiteral("Save file"));
    EXPECT_EQ(ReadAll(avi), ReadAll(TemporaryVideoPath(ws)));

    const QString mp4Path = temp.File(QStringLiteral("saved/clip.mp4"));
    const Result<void> mp4 = SaveVideoAs(ws, mp4Path);
    ASSERT_TRUE(mp4) << mp4.Text().toStdString();
    // 73 drawn frames and 7 + 19 lead copies make 99; the MP4 keeps them all.
    EXPECT_EQ(DecodeAll(mp4Path).size(), 99u);
    const QString gifPath = temp.File(QStringLiteral("saved/clip.gif"));
    const Result<void> gif = SaveVideoAs(ws, gifPath);
    ASSERT_TRUE(gif) << gif.Text().toStdString();
    const std::vector<QImage> gifFrames = DecodeAll(gifPath);
    EXPECT_EQ(gifFrames.size(), 50u); // every second of 99 frames: 12 per second
    ASSERT_FALSE(gifFrames.empty());
    // One palette of 256 colours for the whole video: the antialiased edges come close.
    EXPECT_LT(MeanDifference(gifFrames.back(), DecodeAll(TemporaryVideoPath(ws)).back()), 1.0);

    const QString kept = temp.Write(QStringLiteral("saved/old.gif"), QByteArray("older"));
    // The source doesn't exist while the target does, so the conversion has to fail without having
    // emptied or replaced the old file.
    const Result<void> broken = ConvertVideo(temp.File(QStringLiteral("no-such.avi")), kept, 0);
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.Kind(), ErrorKind::NotFound);
    EXPECT_EQ(ReadAll(kept), QByteArray("older"));

    ws.Settings.CBTest = true;
    SaveVideoFile(ws);
    // Still the one dialog from the first save: in test mode the function returns without asking
    // for a name.
    EXPECT_EQ(host.fileDialogs.size(), 1u) << "test mode saves nothing";
}

// The run records its video when " Activate Video" is on, on a canvas of the frame size, and
// its first and last frames agree with the glossel the run left.
TEST_F(VideoTest, RunRecordsTheVideoOfItsGlossel)
{
    ws.WorkingText = {QStringLiteral("glossel glossel glossel canvas canvas video words fly")};
    ws.LoadedText = ws.WorkingText;
    ws.LineCount = 1;
    ws.Settings.AmountBar = 5;
    ws.Settings.FontSizeBox = 4;
    ws.Settings.CBShuffle = true;
    // With imploding off the video starts on the finished glossel, which is what lets its first
    // frame be compared with the canvas below.
    ws.Settings.CBImplode = false;
    ws.Settings.VidBar = 3;
    ws.VideoFrameWidth = 160;
    ws.VideoFrameHeight = 90;
    // Unlike the other tests, no glossel is prepared: the run counts the words, places them and
    // records the video, all before this call returns. The canvas takes its size from the video
    // frame, 160 × 90.
    Starting(ws);
    ASSERT_TRUE(ws.GlosselReady);
    EXPECT_EQ(ws.CanvasWidth, 160);
    EXPECT_EQ(ws.CanvasHeight, 90);
    ASSERT_TRUE(ws.VideoReady);
    ASSERT_GT(ws.PlacedWords.Count(), 0);
    const std::vector<QImage> frames = DecodeAll(TemporaryVideoPath(ws));
    ASSERT_EQ(frames.size(), 73u + 7u + 19u);
    EXPECT_EQ(DifferentPixels(frames.front(), ws.Canvas.Image()), 0);
    EXPECT_FALSE(ws.RunInProgress);
}
