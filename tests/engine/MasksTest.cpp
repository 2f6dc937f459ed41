// Shape masks: the mask list, the mask editor's operations, saving masks, the masks derived from
// a picture, and whole runs with masks: the shipped shapes, two bands, the picture as the mask,
// and the masks that cannot be read or hold nothing.
#include "engine/Masks.h"

#include "RecordingHost.h"
#include "TempDir.h"
#include "base/PictureOps.h"
#include "base/Random.h"
#include "colour/PictureColours.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "render/WordDrawing.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// All three are opaque, since Pixel() values are compared with them whole, alpha included. Grey is
// 128 in each channel, which LightArea counts as free for mask two (76 to 174) and blocked for
// mask one (below 186).
constexpr ArgbColor kBlack = 0xFF000000u;
constexpr ArgbColor kWhite = 0xFFFFFFFFu;
constexpr ArgbColor kGrey = 0xFF808080u;

using Bitmap = std::vector<std::uint8_t>; // one byte per canvas pixel, 1 = set

// Grows the set pixels by r in every direction (a square of 2r + 1).
Bitmap Dilate(const Bitmap& in, int w, int h, int r)
{
    // A radius of zero or less leaves the bitmap as it is.
    if (r <= 0)
        return in;
    // A square grows one axis at a time, first along the rows and then along the columns. Each
    // pass slides a running count of the set pixels in its window, so the cost per pixel does not
    // rise with r.
    Bitmap rows(in.size(), 0);
    for (int y = 0; y < h; ++y) {
        int count = 0;
        // Positions beyond the canvas count as unset, so the window may hang over either end. The
        // result is an int, which keeps the difference in the sliding step signed.
        const auto at = [&](int x) { return x < 0 || x >= w ? 0 : in[static_cast<size_t>(y * w + x)]; };
        // The count starts with the window around x = 0. With r = 1 and the row 0 0 1 0 0 it
        // starts at 0, becomes 1 for x = 1, 2 and 3 and falls back to 0 for x = 4, which gives 0 1
        // 1 1 0.
        for (int x = -r; x <= r; ++x)
            count += at(x);
        for (int x = 0; x < w; ++x) {
            rows[static_cast<size_t>(y * w + x)] = count > 0 ? 1 : 0;
            count += at(x + r + 1) - at(x - r);
        }
    }
    // The second pass has to read the grown rows and not the input: only then does a single set
    // pixel become a full square instead of a vertical line.
    Bitmap out(in.size(), 0);
    for (int x = 0; x < w; ++x) {
        int count = 0;
        const auto at = [&](int y) { return y < 0 || y >= h ? 0 : rows[static_cast<size_t>(y * w + x)]; };
        for (int y = -r; y <= r; ++y)
            count += at(y);
        for (int y = 0; y < h; ++y) {
            out[static_cast<size_t>(y * w + x)] = count > 0 ? 1 : 0;
            count += at(y + r + 1) - at(y - r);
        }
    }
    return out;
}

// Around Dilate this turns growing into shrinking: Not(Dilate(Not(a))) keeps the pixels of a that
// lie more than the radius away from any unset pixel.
Bitmap Not(const Bitmap& in)
{
    Bitmap out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = in[i] ? 0 : 1;
    return out;
}

// The free area of a mask, scaled to the canvas as the run scales it (nearest pixel).
Bitmap LightArea(const QImage& mask, int w, int h, bool maskTwo)
{
    // Nearest-pixel scaling keeps the mask's own values. A smoothing one would mix white and black
    // into greys along each outline, and those would count as free area of mask two.
    const QImage scaled = ResampleNearest(mask, w, h);
    Bitmap light(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = qRed(scaled.pixel(x, y));
            // Red stands for the brightness, as the masks are grey pictures. Mask one takes 186
            // and up, mask two 76 to 174, and values from 175 to 185 belong to neither. White at
            // 255 and pen grey at 128 sit well inside their ranges, so small JPEG shifts do not
            // move them out.
            light[static_cast<size_t>(y * w + x)] = (maskTwo ? v >= 76 && v <= 174 : v >= 186) ? 1 : 0;
        }
    return light;
}

// The pixels of a picture that differ from the background.
Bitmap Ink(const QImage& canvas, ArgbColor background)
{
    // The canvas alpha is forced to opaque, so only the colour decides. The background passed in
    // must be opaque too, or every pixel would count as ink. Even a faint smoothed edge of a
    // letter is ink here.
    Bitmap ink(static_cast<size_t>(canvas.width()) * static_cast<size_t>(canvas.height()), 0);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            ink[static_cast<size_t>(y * canvas.width() + x)] =
                (canvas.pixel(x, y) | 0xFF000000u) != background ? 1 : 0;
    return ink;
}

// A plain sum works because each byte is 0 or 1; a bitmap with other values would give a wrong
// count.
long Count(const Bitmap& a)
{
    long n = 0;
    for (const std::uint8_t v : a)
        n += v;
    return n;
}

// The loop runs over the length of a, so b must be at least as long. Both have to come from the
// same canvas size for the indices to mean the same pixel.
long CountBoth(const Bitmap& a, const Bitmap& b)
{
    long n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += (a[i] && b[i]) ? 1 : 0;
    return n;
}

// The numbers answer two questions: whether words stay within the shape (outside is 0) and whether
// they fill it (reached close to deepInside).
struct InkAgainstMask
{
    long ink = 0;        // ink pixels
    long outside = 0;    // ink farther than the rim from the free area
    long deepInside = 0; // free pixels at least the rim away from the blocked area
    long reached = 0;    // of those, the ones with ink within reach
};

// The two distances are separate: rim forgives ink slightly over the border and leaves border
// pixels out of the fill check, while reach says how near ink must be for a free pixel to count as
// covered.
InkAgainstMask CompareInk(const Bitmap& ink, const Bitmap& light, int w, int h, int rim, int reach)
{
    InkAgainstMask result;
    result.ink = Count(ink);
    result.outside = CountBoth(ink, Not(Dilate(light, w, h, rim)));
    // The blocked area is grown and then inverted, which leaves free pixels well away from it.
    // Dilate treats everything beyond the canvas as unset, so the canvas border itself does not
    // count as blocked and free pixels beside it can still be deep.
    const Bitmap deep = Not(Dilate(Not(light), w, h, rim));
    result.deepInside = Count(deep);
    result.reached = CountBoth(deep, Dilate(ink, w, h, reach));
    return result;
}

// The folder is found through the source directory set at compile time, so these are the real
// files of the source tree. Tests that write masks must use the temporary folder instead.
QString ShippedMasksFolder()
{
    return QStringLiteral(NEMBRISCA_SOURCE_DIR) + QStringLiteral("/data/Masks");
}

// Each test gets its own host, workspace and folder. The host is declared before the workspace
// because members are built in that order and the workspace is built from it.
struct MasksFixture : testing::Test
{
    RecordingHost host;
    Workspace ws{host};
    TempDir temp;

    void SetUp() override
    {
        // With the seed fixed, a run places the same words each time, so the counts the tests
        // expect do not vary. Font lists, text and word counts are then prepared in that order, as
        // the words can only be counted once there is a text.
        SetFixedSeed(11);
        ws.Folders.Masks = temp.File(QStringLiteral("Masks"));
        QDir().mkpath(ws.Folders.Masks);
        ws.TempFolder = temp.File(QStringLiteral("Temp"));
        LoadFontLists(ws, false);
        UseEmergencyText(ws);
        CountWords(ws);
        ws.Settings.CBNoCols = true; // black words on white
    }
    // The seed is not part of the workspace and would outlast the test, so it is taken back here.
    void TearDown() override { SetFixedSeed(std::nullopt); }

    // The folder in the workspace must exist before this is called, which SetUp sees to. JPEG is
    // lossy, so tests that read such a mask back compare brightness with a margin, such as at
    // least 240, and not with exact white.
    QString WriteMask(const QString& name, const QImage& picture) const
    {
        const QString path = QDir(ws.Folders.Masks).filePath(name + QStringLiteral(".jpg"));
        EXPECT_TRUE(picture.save(path, "JPEG", 95));
        return path;
    }

    // The pixels placed word n inks, drawn alone.
    Bitmap WordInk(int n) const
    {
        // Placed words are numbered from 1 to Count(). The word is drawn again from its stored
        // place, size, font and angle on an empty canvas of the run's size, so its bitmap lines up
        // pixel by pixel with the masks scaled to that canvas.
        const TPlaced& placed = ws.PlacedWords[n];
        Raster alone(ws.CanvasWidth, ws.CanvasHeight);
        alone.Clear(kWhite);
        alone.font.face = ws.FontName(placed.FontIndex);
        alone.font.sizePoints = placed.Size;
        alone.font.color = 0;
        // The style comes from the current settings, so they must not change between the run and
        // this call, or the ink would differ from what the run placed.
        DrawWord(alone, placed.Word, placed.Angle * 10.0f, static_cast<float>(placed.X),
                 static_cast<float>(placed.Y), ws.CurrentWordStyle());
        return Ink(alone.Image(), kWhite);
    }

    // The file is read anew on each call, so a check on it shows what was written to disk and not
    // just what the editor holds in memory.
    QImage DrawnStore() const { return QImage(DrawnMaskFile(ws)); }

    // The conversion gives the background the form that Ink compares pixels with.
    ArgbColor Background() const { return PackedToArgb(ws.Background); }

    // A bigger, denser glossel than the defaults, so that a shape fills up with words.
    void UseFillingSettings()
    {
        ws.Settings.AmountBar = 300;
        ws.Settings.FontSizeBar = 50;
    }
    void Run() { Starting(ws); }
    // The two settings are a pair of choices and are set together, so that exactly one is on.
    // While drawing they decide the pen colour, and during a run which brightness counts as free.
    void UseMaskTwo(bool two)
    {
        ws.Settings.RBMask1 = !two;
        ws.Settings.RBMask2 = two;
    }
};

// ---- The mask list

TEST(MaskDisplayName, AFileNameBecomesAReadableName)
{
    // The prefix goes, a capital inside the name or a digit starts a new word, and an underscore
    // becomes a space. A run of capitals such as UFO stays together, and a bare "m_" still gives a
    // name that is not empty.
    const std::pair<const char*, const char*> cases[] = {
        {"m_LightBulb", "Light bulb"},
        {"m_Heart", "Heart"},
        {"o_MyStar", "My star"},
        {"m_UFO", "UFO"},
        {"m_Star5", "Star 5"},
        {"m_two_words", "two words"},
        {"m_", "m"},
        {"plain", "plain"},
    };
    for (const auto& [file, shown] : cases)
        EXPECT_EQ(MaskDisplayName(QString::fromLatin1(file)), QString::fromLatin1(shown)) << file;
}

TEST_F(MasksFixture, TheListHoldsTheSuppliedMasksThenTheSavedOnesAndEndsWithTheDrawnMask)
{
    const QImage white(8, 8, QImage::Format_RGB32);
    for (const char* name : {"m_Tulip", "o_Mine", "m_Anchor", "m_OnTheFly", "x_Other"})
        WriteMask(QString::fromLatin1(name), white);
    // A choice other than 0 is set first, so that the check further down shows that listing resets
    // it.
    ws.Settings.MaskBox = 3;
    ListMasks(ws);
    // The m_ names come first in alphabetical order, then the o_ names. The x_ prefix is not a
    // mask, and m_OnTheFly is left out even though it has the m_ prefix.
    EXPECT_EQ(ws.MaskFiles,
              QStringList({QStringLiteral("m_Anchor"), QStringLiteral("m_Tulip"), QStringLiteral("o_Mine")}));
    EXPECT_EQ(ws.Settings.MaskBox, 0);
    // Entry 0 is "No mask" and the files follow from 1, so with three files the drawn mask is
    // entry 4. For the same reason entry 2 below is the second file, m_Tulip.
    EXPECT_EQ(DrawnMaskIndex(ws), 4);
    EXPECT_EQ(MaskBoxItems(ws),
              QStringList({QStringLiteral("No mask"), QStringLiteral("m_Anchor"), QStringLiteral("m_Tulip"),
                           QStringLiteral("o_Mine"), QStringLiteral("Drawn mask")}));
    EXPECT_EQ(QFileInfo(MaskFileOf(ws, 2)).fileName(), QStringLiteral("m_Tulip.jpg"));
    EXPECT_TRUE(MaskFileOf(ws, 4).isEmpty());

    // An extension in capitals is listed and used like any other.
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(QDir(ws.Folders.Masks).filePath(QStringLiteral("m_Up.JPG")), "JPEG", 95));
    ListMasks(ws);
    // A missing name gives -1 from indexOf and so 0 here, which the next check catches before
    // entry 0 could be loaded as "No mask".
    const int up = static_cast<int>(ws.MaskFiles.indexOf(QStringLiteral("m_Up"))) + 1;
    ASSERT_GT(up, 0);
    Raster loaded;
    const Result<MaskLoaded> result = LoadMaskOfEntry(ws, up, loaded);
    EXPECT_TRUE(result) << result.Text().toStdString();
    EXPECT_FALSE(loaded.IsEmpty());

    // A folder without masks lists none: the drawn mask is entry 1.
    ws.Folders.Masks = temp.File(QStringLiteral("nowhere"));
    ListMasks(ws);
    EXPECT_TRUE(ws.MaskFiles.isEmpty());
    EXPECT_EQ(DrawnMaskIndex(ws), 1);
}

TEST_F(MasksFixture, SelectingAMaskShowsItInThePreview)
{
    QImage star(725, 513, QImage::Format_RGB32);
    star.fill(Qt::black);
    WriteMask(QStringLiteral("m_Star"), star);
    ListMasks(ws);
    // With one file listed, entry 1 is the star, entry 2 the drawn mask and entry 0 no mask; the
    // three selections in this test use them in that order.
    const Result<MaskLoaded> loaded = SelectMask(ws, 1);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded.Value().none);
    EXPECT_EQ(ws.MaskPreview.Width(), 725);
    EXPECT_EQ(host.shown[Shown::MaskNote], QString());
    (void)SelectMask(ws, 0);
    EXPECT_TRUE(ws.MaskPreview.IsEmpty());
    EXPECT_EQ(host.shown[Shown::MaskNote], QStringLiteral("No mask"));
    // The drawn mask with nothing drawn is no mask.
    EXPECT_TRUE(SelectMask(ws, 2).Value().none);
}

// ---- The mask editor

TEST(MaskEditor, PenColoursAndImagePoints)
{
    // The first argument is erasing, the second mask two. Erasing wins over the choice of mask, so
    // both of its cases are black.
    EXPECT_EQ(MaskPenColour(false, false), kWhite);
    EXPECT_EQ(MaskPenColour(false, true), kGrey);
    EXPECT_EQ(MaskPenColour(true, false), kBlack);
    EXPECT_EQ(MaskPenColour(true, true), kBlack);

    struct Case
    {
        QPointF mouse;
        QPointF origin;
        double zoom;
        QPoint expected;
    };
    // The point is the mouse position less the origin, divided by the zoom in percent. For the
    // second case that is 100 - 20 = 80 and 50 - 10 = 40; at zoom 50 the distance doubles, so 100
    // becomes 200.
    const std::vector<Case> cases = {
        {{100, 50}, {0, 0}, 100, {100, 50}},
        {{100, 50}, {20, 10}, 100, {80, 40}},
        {{100, 50}, {0, 0}, 50, {200, 100}},
        {{101, 51}, {0, 0}, 200, {50, 26}}, // 50.5 and 25.5 round to the even neighbour
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskImagePoint(c.mouse, c.origin, c.zoom), c.expected) << c.mouse.x() << "," << c.zoom;
}

TEST_F(MasksFixture, StrokesDrawWithTheirPenAreStoredAndUndoTakesThemBack)
{
    ListMasks(ws);
    ws.Settings.PenThickBar = 20;
    BeginMaskStroke(ws, {100, 100}, false);
    ContinueMaskStroke(ws, {300, 100});
    EndMaskStroke(ws);
    ASSERT_EQ(ws.DrawnMask.Width(), 725); // an empty editor starts as a black normal form
    EXPECT_EQ(ws.DrawnMask.Pixel(200, 100), kWhite);
    // With a pen of 20, a point 14 rows from the middle of the stroke lies beyond half its
    // thickness and must stay black.
    EXPECT_EQ(ws.DrawnMask.Pixel(200, 100 + 14), kBlack);
    EXPECT_EQ(ws.DrawnMask.Pixel(50, 300), kBlack);
    EXPECT_EQ(ws.Settings.MaskBox, DrawnMaskIndex(ws));
    EXPECT_FALSE(ws.MaskPreview.IsEmpty());
    EXPECT_GE(qRed(DrawnStore().pixel(200, 100)), 240);

    // "Mask 2" draws grey, and erasing (Shift or " Erase") paints black.
    UseMaskTwo(true);
    BeginMaskStroke(ws, {100, 300}, false);
    ContinueMaskStroke(ws, {300, 300});
    EndMaskStroke(ws);
    EXPECT_EQ(ws.DrawnMask.Pixel(200, 300), kGrey);
    // The erasing stroke is made while mask two is chosen, so it also shows that erasing does not
    // draw in that mask's grey.
    BeginMaskStroke(ws, {150, 100}, true);
    ContinueMaskStroke(ws, {250, 100});
    EndMaskStroke(ws);
    EXPECT_EQ(ws.DrawnMask.Pixel(200, 100), kBlack);
    EXPECT_LE(qRed(DrawnStore().pixel(200, 100)), 20);

    // Moving without a stroke draws nothing.
    ContinueMaskStroke(ws, {600, 400});
    EXPECT_EQ(ws.DrawnMask.Pixel(600, 400), kBlack);

    // Three strokes were made, so three undos succeed in reverse order: the erasing, the grey
    // stroke, then the white one. The fourth finds nothing to take back and returns false. Undo
    // writes the stored file again as well, which the check on DrawnStore shows.
    ASSERT_TRUE(UndoMask(ws));
    EXPECT_EQ(ws.DrawnMask.Pixel(200, 100), kWhite);
    EXPECT_EQ(ws.DrawnMask.Pixel(200, 300), kGrey);
    EXPECT_GE(qRed(DrawnStore().pixel(200, 100)), 240);
    ASSERT_TRUE(UndoMask(ws));
    EXPECT_EQ(ws.DrawnMask.Pixel(200, 300), kBlack);
    ASSERT_TRUE(UndoMask(ws));
    EXPECT_EQ(ws.DrawnMask.Pixel(200, 100), kBlack);
    EXPECT_FALSE(UndoMask(ws));
}

TEST_F(MasksFixture, TheGreyPenIsFreeForMaskTwoAndBlockedForMaskOne)
{
    ListMasks(ws);
    ws.Settings.PenThickBar = 100;
    UseMaskTwo(true);
    // Four strokes at 120, 200, 280 and 360, each 100 thick and 80 apart, overlap into one closed
    // grey field with room for many words.
    for (int y = 120; y <= 400; y += 80) {
        BeginMaskStroke(ws, {150, y}, false);
        ContinueMaskStroke(ws, {575, y});
        EndMaskStroke(ws);
    }
    UseMaskTwo(false);
    Run();
    // A run that finds no free place still finishes and reports a glossel as ready; it just holds
    // no words.
    EXPECT_TRUE(ws.GlosselReady);
    EXPECT_EQ(ws.PlacedWords.Count(), 0);

    UseMaskTwo(true);
    // Without clearing this flag, the second run could count as the follow-up to the mask one run
    // and build on its picture, as in the two-band test below. Cleared, it stands alone.
    ws.MaskOneRunDone = false;
    Run();
    EXPECT_GT(ws.PlacedWords.Count(), 10);
}

TEST_F(MasksFixture, ResetMaskGivesABlackMaskThatPlacesNoWord)
{
    ListMasks(ws);
    // A stroke begun and ended without a move is enough to leave a dot at this point, so the black
    // found there later comes from the reset.
    BeginMaskStroke(ws, {300, 250}, false);
    EndMaskStroke(ws);
    ResetMask(ws);
    ASSERT_EQ(ws.DrawnMask.Width(), 725);
    EXPECT_EQ(ws.DrawnMask.Pixel(300, 250), kBlack);
    // A reset has to reach the editor picture, the mask used by the run, the stored file and the
    // selection. If one were left behind, the next run could still use the old drawing.
    EXPECT_EQ(ws.Mask.Pixel(300, 250), kBlack);
    EXPECT_LE(qRed(DrawnStore().pixel(300, 250)), 10);
    EXPECT_EQ(ws.Settings.MaskBox, DrawnMaskIndex(ws));
    Run();
    EXPECT_TRUE(ws.GlosselReady);
    EXPECT_EQ(ws.PlacedWords.Count(), 0);
    EXPECT_TRUE(ws.RunReport.contains(QStringLiteral("Ratio of placed words: 0%")));
}

// A stray dot on a drawn mask leaves almost no room: the person is asked first, and "No" places
// nothing and walks the canvas not at all.
TEST_F(MasksFixture, AMaskWithAlmostNoRoomAsksBeforeTheRun)
{
    ListMasks(ws);
    ws.Settings.PenThickBar = 4;
    BeginMaskStroke(ws, {300, 250}, false);
    EndMaskStroke(ws);
    ASSERT_EQ(ws.Settings.MaskBox, DrawnMaskIndex(ws));
    // Old messages are dropped so that the first one belongs to the run. The answer must be queued
    // before Run, because the question comes up during that call.
    host.messages.clear();
    host.answers.push_back(MessageAnswer::No);
    Run();
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.front().kind, MessageKind::Confirmation);
    EXPECT_EQ(ws.PlacedWords.Count(), 0);
}

TEST_F(MasksFixture, LoadMaskBringsAPictureToTheNormalFormWithBlackMargins)
{
    ListMasks(ws);
    QImage square(600, 600, QImage::Format_RGB32);
    square.fill(Qt::white);
    const QString path = temp.File(QStringLiteral("square.png"));
    ASSERT_TRUE(square.save(path));
    ASSERT_TRUE(LoadMaskFile(ws, path));
    ASSERT_EQ(ws.DrawnMask.Image().size(), QSize(725, 513));
    // The 600 x 600 square is scaled to the full height of 513, which leaves (725 - 513) / 2 = 106
    // columns on the left. White therefore runs from column 106 to 106 + 513 - 1 = 618, and the
    // checks sit on both sides of each border.
    EXPECT_EQ(ws.DrawnMask.Pixel(105, 256), kBlack);
    EXPECT_EQ(ws.DrawnMask.Pixel(106, 256), kWhite);
    EXPECT_EQ(ws.DrawnMask.Pixel(618, 256), kWhite);
    EXPECT_EQ(ws.DrawnMask.Pixel(619, 256), kBlack);
    EXPECT_EQ(ws.Settings.MaskBox, DrawnMaskIndex(ws));
    EXPECT_TRUE(QFileInfo::exists(DrawnMaskFile(ws)));

    host.messages.clear();
    // The name looks like a picture but the content is not one, so the failure comes from reading
    // the data and not from a missing file.
    const QString broken = temp.Write(QStringLiteral("broken.jpg"), "not a picture");
    EXPECT_FALSE(LoadMaskFile(ws, broken));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("broken.jpg")));
    EXPECT_EQ(ws.DrawnMask.Pixel(300, 256), kWhite); // the editor keeps its picture
}

TEST_F(MasksFixture, DoubleClickOnThePreviewLoadsTheSelectedMaskIntoTheEditor)
{
    QImage wide(2000, 500, QImage::Format_RGB32);
    wide.fill(Qt::white);
    WriteMask(QStringLiteral("m_Band"), wide);
    ListMasks(ws);
    ws.Settings.MaskBox = 1;
    EditSelectedMask(ws);
    ASSERT_EQ(ws.DrawnMask.Image().size(), QSize(725, 513));
    // 2000 x 500 scaled to a width of 725 is about 181 rows high, so the band starts near row (513
    // - 181) / 2 = 166. Row 165 is still margin. The white is checked with a margin because the
    // mask went through a JPEG file.
    EXPECT_EQ(ws.DrawnMask.Pixel(362, 165), kBlack);
    EXPECT_GE(qRed(ws.DrawnMask.Pixel(362, 256)), 240);
    ws.Settings.MaskBox = 0;
    // With "No mask" selected, the same call clears the editor to black instead of leaving the
    // last picture in it.
    EditSelectedMask(ws);
    EXPECT_EQ(ws.DrawnMask.Pixel(362, 256), kBlack);
}

// ---- Saving masks

TEST(MaskNames, ANameIsAPlainFileNameInTheMasksFolder)
{
    struct Case
    {
        const char* typed;
        const char* file; // empty: refused
    };
    // A name without the m_ or o_ prefix gets m_, outer spaces go, and a JPEG extension in any
    // case becomes .jpg. Refused are path separators, a drive colon, two dots in a row, names with
    // nothing left, and m_OnTheFly, which the mask list leaves out.
    const std::vector<Case> cases = {
        {"m_MyMask", "m_MyMask.jpg"},
        {"m_MyMask.jpg", "m_MyMask.jpg"},
        {"o_Class.JPEG", "o_Class.jpg"},
        {"Heart shape", "m_Heart shape.jpg"},
        {"  Star  ", "m_Star.jpg"},
        {"Herz_ü", "m_Herz_ü.jpg"},
        {"../m_Escape", ""},
        {"..", ""},
        {"m_a..b", ""},
        {"sub/m_Mask", ""},
        {"sub\\m_Mask", ""},
        {"/tmp/m_Mask", ""},
        {"C:m_Mask", ""},
        {"", ""},
        {".jpg", ""},
        {"m_OnTheFly", ""},
    };
    for (const Case& c : cases) {
        const Result<QString> file = MaskFileNameFor(QString::fromUtf8(c.typed));
        // A refusal counts as an empty name here, so one comparison covers both outcomes. The next
        // two lines tie a refusal to BadData and a text to show, and success to no text.
        EXPECT_EQ(file.Ok() ? file.Value() : QString(), QString::fromUtf8(c.file)) << c.typed;
        EXPECT_EQ(file.Ok() || file.Kind() == ErrorKind::BadData, true) << c.typed;
        EXPECT_EQ(file.Text().isEmpty(), file.Ok()) << c.typed;
    }
}

TEST_F(MasksFixture, SaveMaskWritesTheDrawnMaskListsItAndSelectsIt)
{
    QImage other(725, 513, QImage::Format_RGB32);
    other.fill(Qt::black);
    WriteMask(QStringLiteral("m_Zebra"), other);
    ListMasks(ws);
    ws.Settings.PenThickBar = 60;
    BeginMaskStroke(ws, {200, 250}, false);
    ContinueMaskStroke(ws, {500, 250});
    EndMaskStroke(ws);

    const Result<QString> saved = SaveMask(ws, QStringLiteral("Stripe"));
    ASSERT_TRUE(saved) << saved.Text().toStdString();
    EXPECT_EQ(QFileInfo(saved.Value()).fileName(), QStringLiteral("m_Stripe.jpg"));
    // The new name sorts before m_Zebra, which was there first, so the selected entry must be 1.
    // Merely adding the file at the end of the list would fail here.
    EXPECT_EQ(ws.MaskFiles, QStringList({QStringLiteral("m_Stripe"), QStringLiteral("m_Zebra")}));
    EXPECT_EQ(ws.Settings.MaskBox, 1);
    EXPECT_GE(qRed(QImage(saved.Value()).pixel(350, 250)), 240);
    EXPECT_EQ(ws.Mask.Image().size(), QSize(725, 513));

    // A refused name writes nothing, says why and changes nothing.
    host.messages.clear();
    const Result<QString> refused = SaveMask(ws, QStringLiteral("../m_Outside"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Kind(), ErrorKind::BadData);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("../m_Outside")));
    // Seen from the Masks folder, "../m_Outside" leads to the temporary folder above it, so this
    // is where a wrongly accepted name would have written its file.
    EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("m_Outside.jpg"))));
    EXPECT_EQ(ws.Settings.MaskBox, 1);
}

// ---- Runs whose mask cannot be used

TEST_F(MasksFixture, AnUnreadableMaskFileEndsTheRunWithAMessageAndTheLastGlosselStays)
{
    ListMasks(ws);
    Run();
    ASSERT_GT(ws.PlacedWords.Count(), 0);
    // QImage shares its pixels until one copy is written to, so this copy keeps the first picture
    // even if a later run draws on the canvas.
    const QImage before = ws.Canvas.Image();
    const int placed = ws.PlacedWords.Count();
    const int width = ws.CanvasWidth;

    temp.Write(QStringLiteral("Masks/m_Broken.jpg"), "this is no JPEG");
    ListMasks(ws);
    ws.Settings.MaskBox = 1;
    ws.Settings.CanvasSizeBar = 3; // a run that went on would change the canvas size too
    host.messages.clear();
    Run();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("m_Broken.jpg")))
        << host.messages[0].text.toStdString();
    EXPECT_EQ(ws.Canvas.Image(), before);
    EXPECT_EQ(ws.PlacedWords.Count(), placed);
    EXPECT_EQ(ws.CanvasWidth, width);
    // The early end must also clear the running state and close the progress display, or the
    // program would seem busy after the message.
    EXPECT_FALSE(ws.RunInProgress);
    EXPECT_FALSE(host.progressOpen);
}

TEST_F(MasksFixture, TheDrawnMaskWithNothingDrawnIsNoMask)
{
    ListMasks(ws);
    Run();
    const int withoutMask = ws.PlacedWords.Count();
    ASSERT_GT(withoutMask, 20);
    // The first run has used up random numbers from the fixed seed. Setting it again gives the
    // second run the same sequence, so equal word counts show that the empty drawn mask changed
    // nothing.
    SetFixedSeed(11);
    ws.Settings.MaskBox = DrawnMaskIndex(ws);
    Run();
    EXPECT_EQ(ws.PlacedWords.Count(), withoutMask);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MasksFixture, AsMaskBeforeThePictureMasksExistIsAnOrdinaryRun)
{
    ListMasks(ws);
    ws.Settings.CBAsMask = true;
    ws.Settings.MaskBox = DrawnMaskIndex(ws);
    Run();
    EXPECT_GT(ws.PlacedWords.Count(), 20);
    // Only runs with picture masks go on to a second stage; with none made yet, the run stays in
    // the first one.
    EXPECT_EQ(ws.PlacementStage, 1);
}

// ---- Masks from a picture

// A light picture with a dark rectangle, in the A proportion (282 x 200 stays unframed).
QImage PictureWithDarkRectangle(ArgbColor dark = 0xFF202020u)
{
    QImage picture(282, 200, QImage::Format_RGB32);
    picture.fill(0xFFF0F0F0u);
    QPainter painter(&picture);
    painter.fillRect(QRect(80, 50, 120, 100), QColor::fromRgb(dark));
    painter.end();
    return picture;
}

TEST_F(MasksFixture, PictureMasksFollowTheEdgesAndTheDarkParts)
{
    const QString path = temp.File(QStringLiteral("rectangle.png"));
    ASSERT_TRUE(PictureWithDarkRectangle().save(path));
    ASSERT_TRUE(OpenPicture(ws, path).Ok());
    ASSERT_TRUE(MakePictureMasks(ws));
    ASSERT_TRUE(PictureMasksReady(ws));
    // The rectangle lands at x 206..514, y 128..385 of the normal form (factor 725 / 282).
    const Raster& edges = ws.PictureMask1;
    const Raster& dark = ws.PictureMask2;
    ASSERT_EQ(edges.Image().size(), QSize(725, 513));
    // Only the colour is compared, so the alpha of the derived masks does not matter here or in
    // the checks below.
    EXPECT_EQ(edges.Pixel(206, 256) & 0xFFFFFFu, 0xFFFFFFu); // on the left edge
    EXPECT_EQ(edges.Pixel(360, 128) & 0xFFFFFFu, 0xFFFFFFu); // on the top edge
    EXPECT_EQ(edges.Pixel(100, 256) & 0xFFFFFFu, 0u);        // far outside
    EXPECT_EQ(edges.Pixel(360, 256) & 0xFFFFFFu, 0u);        // deep inside
    EXPECT_EQ(dark.Pixel(360, 256) & 0xFFFFFFu, 0xFFFFFFu);  // the dark inside
    // The edge zone is free in the first mask and blocked in the second, so the two areas do not
    // overlap. The preview below shows both together, and is therefore free at the edge and in the
    // dark inside.
    EXPECT_EQ(dark.Pixel(206, 256) & 0xFFFFFFu, 0u);         // not on the edge
    EXPECT_EQ(dark.Pixel(100, 256) & 0xFFFFFFu, 0u);         // not in the light
    EXPECT_EQ(ws.PictureMaskPreview.Pixel(360, 256) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(ws.PictureMaskPreview.Pixel(210, 256) & 0xFFFFFFu,
              0xFFFFFFu); // the preview keeps the edge zone
    EXPECT_EQ(ws.PictureMaskPreview.Pixel(100, 256) & 0xFFFFFFu, 0u);

    // " As mask" shows the preview in the editor and selects the drawn mask.
    ListMasks(ws);
    ASSERT_TRUE(TakePictureMaskAsDrawn(ws));
    EXPECT_EQ(ws.Settings.MaskBox, DrawnMaskIndex(ws));
    EXPECT_EQ(ws.DrawnMask.Pixel(360, 256) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_TRUE(QFileInfo::exists(DrawnMaskFile(ws)));
}

TEST_F(MasksFixture, AHigherGraypointFreesMoreOfThePicture)
{
    // A grey ramp from black to white.
    QImage ramp(282, 200, QImage::Format_RGB32);
    // Integer scaling maps column 0 to 0 and column 281 to 255, so each grey takes up about the
    // same width.
    for (int x = 0; x < 282; ++x)
        for (int y = 0; y < 200; ++y)
            ramp.setPixel(x, y, qRgb(x * 255 / 281, x * 255 / 281, x * 255 / 281));
    const QString path = temp.File(QStringLiteral("ramp.png"));
    ASSERT_TRUE(ramp.save(path));
    ASSERT_TRUE(OpenPicture(ws, path).Ok());
    // The masks have to be made again after each change of the bar. The count then takes in each
    // pixel of the second mask that is not black.
    const auto freed = [this](int graypoint) {
        ws.Settings.GrayPointBar = graypoint;
        EXPECT_TRUE(MakePictureMasks(ws));
        long n = 0;
        for (int y = 0; y < ws.PictureMask2.Height(); ++y)
            for (int x = 0; x < ws.PictureMask2.Width(); ++x)
                n += (ws.PictureMask2.Pixel(x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
        return n;
    };
    const long at50 = freed(50);
    const long at200 = freed(200);
    EXPECT_GT(at50, 0);
    // On an even ramp, going from 50 to 200 would free about four times the width if the area grew
    // in proportion. Asking for more than three times leaves room for the edges and for rounding.
    EXPECT_GT(at200, 3 * at50);
    // Releasing the bar makes the masks again and shows them in the editor.
    ListMasks(ws);
    ws.Settings.GrayPointBar = 120;
    RemakePictureMasksAtGrayPoint(ws);
    EXPECT_EQ(ws.Settings.MaskBox, DrawnMaskIndex(ws));
}

TEST_F(MasksFixture, AMaskFromTheAlphaChannelIsOpaqueWhereThePictureIs)
{
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(0x00000000u);
    QPainter painter(&picture);
    painter.fillRect(QRect(25, 25, 50, 50), QColor(200, 10, 10));
    painter.end();
    Raster target;
    MaskFromAlpha(target, picture);
    ASSERT_EQ(target.Image().size(), QSize(725, 513));
    // The square is dark red, so this white comes from its alpha and not from its colour. Scaled
    // by 5.13 with a left margin of 106, it covers about columns 234 to 490 and rows 128 to 384.
    // Column 50 lies in the margin, and row 20 in the transparent part.
    EXPECT_EQ(target.Pixel(362, 256), kWhite);
    EXPECT_EQ(target.Pixel(362, 20), kBlack); // transparent part
    EXPECT_EQ(target.Pixel(50, 256), kBlack); // margin
}

TEST_F(MasksFixture, APictureAsMaskPlacesWordsAlongItsEdgesThenInItsDarkParts)
{
    QImage picture(846, 600, QImage::Format_RGB32);
    picture.fill(0xFFF4F4F4u);
    QPainter painter(&picture);
    painter.setBrush(QColor(30, 30, 30));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(180, 80, 480, 440));
    painter.end();
    const QString path = temp.File(QStringLiteral("disc.png"));
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(OpenPicture(ws, path).Ok());
    ListMasks(ws);
    PictureOpenedForMasks(ws);
    ws.Settings.CBAsMask = true;
    ASSERT_TRUE(TakePictureMaskAsDrawn(ws));
    ws.Settings.AmountBar = 150;
    Run();
    EXPECT_EQ(ws.PlacementStage, 2);
    ASSERT_GT(ws.PlacedWords.Count(), 20);

    const int w = ws.CanvasWidth;
    const int h = ws.CanvasHeight;
    // This allowance is twice that of the shipped shapes test, and both areas below are widened by
    // it, so ink slightly over a border is accepted.
    const int rim = 2 * ws.GridX + 2 * ws.CellSize;
    const Bitmap nearEdges = Dilate(LightArea(ws.PictureMask1.Image(), w, h, false), w, h, rim);
    const Bitmap dark = LightArea(ws.PictureMask2.Image(), w, h, false);
    const Bitmap nearDark = Dilate(dark, w, h, rim);
    // The thick edges and the dark parts do not meet: a word of the edges has little of its ink
    // in the dark, a word of the dark nearly all.
    const auto darkShare = [&](const Bitmap& ink) {
        // The divisor is at least 1, so a word without ink gives a share of 0 and not a division
        // by zero.
        return static_cast<double>(CountBoth(ink, dark)) / static_cast<double>(std::max(1L, Count(ink)));
    };
    int edgeWords = 0;
    int darkWords = 0;
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        const Bitmap ink = WordInk(n);
        // A word without ink would pass the next check unseen, since none of its pixels lie
        // outside anything.
        ASSERT_GT(Count(ink), 0) << n;
        // Every word lies on the edges or in the dark parts.
        EXPECT_TRUE(CountBoth(ink, Not(nearEdges)) == 0 || CountBoth(ink, Not(nearDark)) == 0) << n;
        // Words with a share between 0.2 and 0.8 count for neither group, so both totals rest on
        // clear cases only.
        const double share = darkShare(ink);
        edgeWords += share <= 0.2 ? 1 : 0;
        darkWords += share >= 0.8 ? 1 : 0;
    }
    EXPECT_GE(edgeWords, 20);
    EXPECT_GE(darkWords, 20);
    // The first stage comes first: its first word follows an edge; the second stage's last word
    // lies in the dark.
    EXPECT_EQ(CountBoth(WordInk(1), Not(nearEdges)), 0);
    EXPECT_LE(darkShare(WordInk(1)), 0.2);
    EXPECT_GE(darkShare(WordInk(ws.PlacedWords.Count())), 0.8);
}

// ---- Two bands

TEST_F(MasksFixture, MaskOneThenMaskTwoFillsBothBandsIntoOnePicture)
{
    ASSERT_TRUE(QFile::copy(ShippedMasksFolder() + QStringLiteral("/m_SunTwoBand.jpg"),
                            QDir(ws.Folders.Masks).filePath(QStringLiteral("m_SunTwoBand.jpg"))));
    ListMasks(ws);
    ws.Settings.MaskBox = 1;
    UseFillingSettings();
    // This replaces the 50 that UseFillingSettings has just set, so it must come after that call.
    ws.Settings.FontSizeBar = 40;
    const QImage mask(QDir(ws.Folders.Masks).filePath(QStringLiteral("m_SunTwoBand.jpg")));

    Run();
    ASSERT_GT(ws.PlacedWords.Count(), 10);
    const int w = ws.CanvasWidth;
    const int h = ws.CanvasHeight;
    const int rim = 2 * ws.GridX + 2 * ws.CellSize;
    const Bitmap disc = LightArea(mask, w, h, false);
    const Bitmap rays = LightArea(mask, w, h, true);
    // The ink of the first run is kept here because the second run draws into the same canvas.
    const Bitmap firstInk = Ink(ws.Canvas.Image(), Background());
    const InkAgainstMask first = CompareInk(firstInk, disc, w, h, rim, 30);
    EXPECT_EQ(first.outside, 0);
    EXPECT_GT(first.reached, first.deepInside * 8 / 10);

    // MaskOneRunDone is deliberately left as the first run set it: that is what makes this run add
    // to the picture instead of starting a new one.
    UseMaskTwo(true);
    Run();
    ASSERT_GT(ws.PlacedWords.Count(), 10);
    const Bitmap bothInk = Ink(ws.Canvas.Image(), Background());
    // The first run's words are still there...
    EXPECT_EQ(CountBoth(bothInk, firstInk), Count(firstInk));
    // ...and the new ones lie in the grey band.
    Bitmap added(bothInk.size());
    // Taking away the first run's ink leaves only what the second run added, so the words in the
    // disc are not counted as outside the grey band.
    for (size_t i = 0; i < added.size(); ++i)
        added[i] = bothInk[i] && !firstInk[i];
    const InkAgainstMask second = CompareInk(added, rays, w, h, rim, 30);
    // Without a minimum of new ink, the next check would also pass for a run that added nothing.
    EXPECT_GT(second.ink, 5000);
    EXPECT_EQ(second.outside, 0);
}

// ---- The shipped shapes

TEST_F(MasksFixture, GlosselsOfEveryShippedShapeFillItsLightAreaAndLeaveTheRestEmpty)
{
    ws.Folders.Masks = ShippedMasksFolder();
    ListMasks(ws);
    ASSERT_GE(ws.MaskFiles.size(), 24);
    UseFillingSettings();
    for (int index = 1; index <= ws.MaskFiles.size(); ++index) {
        const QString name = ws.MaskFiles[index - 1];
        const QImage mask(MaskFileOf(ws, index));
        ASSERT_EQ(mask.size(), QSize(725, 513)) << name.toStdString();
        // Each shape starts from the same seed, so its result does not depend on its place in the
        // list or on how many random numbers earlier shapes used.
        SetFixedSeed(5);
        ws.Settings.MaskBox = index;
        UseMaskTwo(false);
        // The workspace is shared by all rounds, so the flag of the previous shape's run is
        // cleared before the next one starts.
        ws.MaskOneRunDone = false;
        Run();
        const int w = ws.CanvasWidth;
        const int h = ws.CanvasHeight;
        // One grid step and one cell are allowed around the shape, half of what the two-band and
        // picture tests allow.
        const int rim = ws.GridX + ws.CellSize;
        const Bitmap ink = Ink(ws.Canvas.Image(), Background());
        const InkAgainstMask result = CompareInk(ink, LightArea(mask, w, h, false), w, h, rim, 16);
        std::printf("%-16s words %3d  ink %7ld  outside %4ld  reached %5.1f %%\n", qPrintable(name),
                    ws.PlacedWords.Count(), result.ink, result.outside,
                    100.0 * static_cast<double>(result.reached) /
                        static_cast<double>(std::max(1L, result.deepInside)));
        EXPECT_GT(ws.PlacedWords.Count(), 10) << name.toStdString();
        EXPECT_EQ(result.outside, 0) << name.toStdString();
        // At least nine tenths of the deep free pixels need ink within 16 pixels. The product is
        // formed before the integer division, so 1001 deep pixels ask for 9009 / 10 = 900.
        EXPECT_GE(result.reached, result.deepInside * 9 / 10) << name.toStdString();
    }
}

} // namespace
