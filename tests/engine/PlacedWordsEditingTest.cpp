// A finished glossel worked on without a new placement: the redraw, the overview grid, the fact
// box, recolouring a word, filling an area, undo and the viewer's zoom.
#include "RecordingHost.h"
#include "QtPrinters.h"
#include "base/Random.h"
#include "colour/ColourEffect.h"
#include "engine/Occupancy.h"
#include "engine/OverviewGrid.h"
#include "engine/PlacedWordsEditing.h"
#include "engine/Redraw.h"
#include "engine/Run.h"
#include "engine/ViewerZoom.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "render/WordDrawing.h"
#include "text/FrequencyGrid.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QFontMetrics>

#include "render/BendedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

constexpr ArgbColor kWhite = 0xFFFFFFFFu;

// Where the pixels of two pictures of one size differ.
std::vector<QPoint> Differences(const QImage& a, const QImage& b)
{
    // The mask drops the alpha byte, so only red, green and blue count. The loops run over a's
    // size, so b must be at least as large. The points come out row by row.
    std::vector<QPoint> points;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu))
                points.emplace_back(x, y);
    return points;
}

// A glossel of the built-in text with a fixed seed.
struct GlosselFixture : ::testing::Test
{
    // Must stay declared before ws, which is built from it: members are constructed in declaration
    // order and destroyed in reverse, so the host also outlives the workspace.
    RecordingHost host;
    Workspace ws{host};

    void SetUp() override
    {
        // Fixed before anything else is set up, so that whatever the later steps draw at random
        // comes out the same for each test.
        SetFixedSeed(11);
        LoadFontLists(ws, false);
        UseEmergencyText(ws);
        CountWords(ws);
        ws.Settings.AmountBar = 30;
        Starting(ws);
        // A fatal failure in SetUp keeps the test body from running, so the tests may index the
        // first placed words without checking. They use words 1 to 3 and expect some variety among
        // the rest.
        ASSERT_TRUE(ws.GlosselReady);
        ASSERT_GT(ws.PlacedWords.Count(), 10);
    }
    // The seed does not belong to the workspace and would outlast this fixture, so it is lifted
    // again for the tests that follow.
    void TearDown() override { SetFixedSeed(std::nullopt); }

    // Placed word n drawn alone in black on white.
    Raster Alone(int n) const
    {
        // Everything but the colour comes from the record, so the result shows which pixels word n
        // can touch. Smoothed edge pixels are not pure white either, which is why callers compare
        // with kWhite and not with black. The tests for recolouring and filling use this as a
        // mask.
        const TPlaced& placed = ws.PlacedWords[n];
        Raster alone(ws.CanvasWidth, ws.CanvasHeight);
        alone.Clear(kWhite);
        alone.font.face = ws.FontName(placed.FontIndex);
        alone.font.sizePoints = placed.Size;
        alone.font.color = 0;
        // Records hold the angle in degrees, DrawWord takes tenths of a degree: an upright word
        // with 90 is passed as 900.
        DrawWord(alone, placed.Word, placed.Angle * 10.0f, static_cast<float>(placed.X),
                 static_cast<float>(placed.Y), ws.CurrentWordStyle());
        return alone;
    }
};

// A blank glossel of w x h with a list of words to fill areas with, and no placed words yet.
struct BlankGlossel
{
    RecordingHost host;
    Workspace ws{host};

    BlankGlossel(int w, int h, const QStringList& words)
    {
        // The state that a run would leave behind is set by hand here: canvas, index map, word
        // list and the ready flag. No run takes place, so the tests know exactly which words and
        // which empty pixels there are.
        SetFixedSeed(3);
        LoadFontLists(ws, false);
        ws.CanvasWidth = w;
        ws.CanvasHeight = h;
        ws.Background = PackRgb(255, 255, 255);
        ws.Canvas.SetSize(w, h);
        ws.Canvas.Clear(PackedToArgb(ws.Background));
        // One map cell stands for 2 x 2 canvas pixels, so 600 x 300 pixels give 300 x 150 cells.
        // The division drops a remainder, so w and h should be even or the last column or row has
        // no cell.
        ws.CellSize = 2;
        ws.IndexMap.SetSize(w / 2, h / 2);
        ws.IndexMap.Clear(kFreeCell);
        ws.Words.Amount = static_cast<int>(words.size());
        // Words are numbered from 1, so slot 0 is left alone and the arrays need more room than
        // Amount.
        ws.Words.SizeArrays(ws.Words.Amount + 2);
        for (int i = 1; i <= ws.Words.Amount; ++i) {
            ws.Words.WordTexts[static_cast<size_t>(i)] = words[i - 1];
            // Counts fall with the position, 99 for the first word, 98 for the second, so a placed
            // word's count tells which position it was taken from.
            ws.Words.WordCounts[static_cast<size_t>(i)] = 100 - i;
        }
        ws.GlosselReady = true;
        // Comes last because the viewer takes its picture from the canvas prepared above; the
        // tests rely on both being equal before a fill.
        ShowNewGlossel(ws);
    }
    // This is a plain struct and not a fixture, so the destructor does the work of TearDown, even
    // when an ASSERT leaves the test early.
    ~BlankGlossel() { SetFixedSeed(std::nullopt); }
};

// ---- The redraw ----

TEST_F(GlosselFixture, TheRedrawButtonDrawsTheRunsPictureAgainInTheRecordedColours)
{
    // A deep copy, so that later drawing on the canvas cannot alter the picture to compare with.
    const QImage run = ws.Canvas.Image().copy();
    EXPECT_EQ(ws.Viewer.Picture.Image(), run) << "the run shows its canvas";
    std::vector<PackedColor> colours;
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i)
        colours.push_back(ws.PlacedWords[i].Color);

    // Blackened first, so that equality below can only come from a full new drawing and not from
    // pixels left over from the run.
    ws.Canvas.Clear(0xFF000000u);
    RedrawGlossel(ws, RedrawSender::RedrawBtn);
    EXPECT_EQ(ws.Canvas.Image(), run);
    EXPECT_EQ(ws.Viewer.Picture.Image(), run);
    EXPECT_EQ(host.lastPicture, run);
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i)
        EXPECT_EQ(ws.PlacedWords[i].Color, colours[static_cast<size_t>(i - 1)]) << i;
    // Both flags must be down again afterwards: a busy flag left standing would make the next
    // redraw return without drawing.
    EXPECT_FALSE(ws.KeepPlacement);
    EXPECT_FALSE(ws.RedrawBusy);
}

TEST_F(GlosselFixture, TheRedrawIsAFreshDrawingOfThePlacedWords)
{
    // Words moved and turned by hand are drawn where their records say, in list order.
    ws.PlacedWords[1].X = 40;
    // Degrees again; the expected drawing below passes this word's angle on as 300 tenths.
    ws.PlacedWords[1].Angle = 30.0f;
    ws.PlacedWords[2].Color = PackRgb(200, 0, 100);
    ws.Settings.BackPanel = PackRgb(250, 240, 200);
    RedrawGlossel(ws, RedrawSender::RedrawBtn);

    // The expected picture is built by hand in the same order as the redraw: background first,
    // then the words by number. The order matters because a moved word can lie over another, and
    // the later one covers the earlier.
    Raster fresh(ws.CanvasWidth, ws.CanvasHeight);
    fresh.Clear(PackedToArgb(PackRgb(250, 240, 200)));
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        const TPlaced& placed = ws.PlacedWords[i];
        fresh.font.face = ws.FontName(placed.FontIndex);
        fresh.font.sizePoints = placed.Size;
        fresh.font.color = placed.Color;
        DrawWord(fresh, placed.Word, placed.Angle * 10.0f, static_cast<float>(placed.X),
                 static_cast<float>(placed.Y), ws.CurrentWordStyle());
    }
    EXPECT_EQ(ws.Canvas.Image(), fresh.Image());
    // The panel's colour is not only painted; the redraw also takes it over as the glossel's
    // background, which erasing and filling go by later.
    EXPECT_EQ(ws.Background, PackRgb(250, 240, 200));
}

TEST_F(GlosselFixture, AColourControlRecoloursEveryWordByItsNumberInTheList)
{
    // Every word first gets the same colour, so one that the redraw skipped would keep it and show
    // up in the comparison.
    ws.Settings.CBColorFX = true;
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i)
        ws.PlacedWords[i].Color = PackRgb(1, 2, 3);
    // Called without a sender, the redraw gives out new colours; with RedrawBtn, as in the tests
    // above, it keeps the recorded ones.
    RedrawGlossel(ws);
    bool someDiffer = false;
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        EXPECT_EQ(ws.PlacedWords[i].Color, EffectColor(ws, i)) << "record " << i;
        someDiffer = someDiffer || ws.PlacedWords[i].Color != PackRgb(1, 2, 3);
    }
    // Guards against an effect that yields the starting colour for every word, in which case the
    // loop above would pass without any recolouring.
    EXPECT_TRUE(someDiffer);
}

TEST_F(GlosselFixture, TheRedrawGivesEachBendedWordsCharactersItsColour)
{
    // The redraw records the characters of every bended word again, each in its word's colour;
    // a stale list from before is dropped.
    ws.PlacedWords.Truncate(3);
    // Eight blank records play the stale list. If the redraw appended to them, word 1 would start
    // at character 9 and not at 1.
    ws.BendCharacters.Clear();
    for (int k = 1; k <= 8; ++k)
        ws.BendCharacters.Append(TPlaced{});
    const PackedColor colours[] = {PackRgb(10, 0, 0), PackRgb(0, 20, 0), PackRgb(0, 0, 30)};
    for (int i = 1; i <= 3; ++i)
        ws.PlacedWords[i].Color = colours[i - 1];
    ws.Settings.BendBox = true;
    RedrawGlossel(ws, RedrawSender::RedrawBtn);
    // Holds the last character of the word before. The ranges must join without gaps: if word 1
    // took characters 1 to 5, word 2 has to start at 6.
    int expected = 0;
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const BendRange range = BendCharactersOf(ws, i);
        EXPECT_EQ(range.first, expected + 1);
        for (int k = range.first; k <= range.last; ++k)
            EXPECT_EQ(ws.BendCharacters[k].Color, colours[i - 1]) << "character " << k;
        expected = range.last;
    }
    // The last range must end where the list ends, which proves that none of the eight old records
    // is left behind the new ones.
    EXPECT_EQ(ws.BendCharacters.Count(), expected);
    EXPECT_EQ(ws.BendCharactersTotal, expected);
}

TEST_F(GlosselFixture, TheRedrawWaitsWhileBusyWithoutAGlosselOrWithPictureColours)
{
    struct Case
    {
        const char* name;
        // A pointer to a member of a base class converts to a pointer to a member of Workspace, so
        // one field can hold flags declared in different bases.
        bool Workspace::*flag;
        bool value;
    };
    const Case cases[] = {{"busy", &RunState::RedrawBusy, true},
                          {"no glossel", &GlosselState::GlosselReady, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = ws.Canvas.Image().copy();
        // This colour serves as a marker: a redraw without a sender would replace it, so finding
        // it unchanged shows that the call returned before recolouring.
        ws.PlacedWords[1].Color = PackRgb(9, 9, 9);
        ws.*(c.flag) = c.value;
        const int pictures = static_cast<int>(host.events.count(QStringLiteral("picture")));
        RedrawGlossel(ws);
        EXPECT_EQ(ws.PlacedWords[1].Color, PackRgb(9, 9, 9));
        EXPECT_EQ(ws.Canvas.Image(), before);
        EXPECT_EQ(host.events.count(QStringLiteral("picture")), pictures);
        // Puts the flag back, busy to false and ready to true, so that the next case is blocked by
        // its own flag alone.
        ws.*(c.flag) = !c.value;
    }
    // A valid word is selected, so the refusal to recolour can only come from the picture colours
    // being switched on.
    ws.Settings.PictureBox = true;
    ws.Viewer.SelectedWord = 1;
    EXPECT_FALSE(RecolourWord(ws, PackRgb(1, 1, 1)));
}

// ---- The overview grid ----

TEST_F(GlosselFixture, TheOverviewGridHasItsHeaderAndOneRowPerPosition)
{
    // The columns are number, word, count, size and the mark for placed words. Row 0 is the
    // header, so row r belongs to position r of the word list and the grid has one row more than
    // there are words.
    SetOverviewGridHeader(ws);
    const StringTable& grid = ws.StringGrid;
    EXPECT_EQ(grid.Row(0), (std::vector<QString>{QStringLiteral("nr."), ws.Lang(SectionInterface(), 233),
                                                 ws.Lang(SectionInterface(), 79),
                                                 ws.Lang(SectionInterface(), 234), QStringLiteral("x")}));
    EXPECT_EQ(grid.RowCount(), ws.Words.Amount + 1);
    for (int r = 1; r <= ws.Words.Amount; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid.Cell(0, r), QString::number(r));
        EXPECT_EQ(grid.Cell(1, r), ws.Words.WordTexts[static_cast<size_t>(r)]);
        EXPECT_EQ(grid.Cell(2, r), QString::number(ws.Words.WordCounts[static_cast<size_t>(r)]));
        // Only the form of the size is checked here: a cell that is not a whole number would be
        // read back as the base size.
        EXPECT_TRUE(WholeNumberCell(grid.Cell(3, r)).has_value());
    }
    // Every placed word is marked "x" in the row of its position.
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        // The row is searched by the word's text, because the number of a placed word need not be
        // its position in the word list.
        bool marked = false;
        for (int r = 1; r <= ws.Words.Amount; ++r)
            marked = marked ||
                     (grid.Cell(1, r) == ws.PlacedWords[i].Word && grid.Cell(4, r) == QStringLiteral("x"));
        EXPECT_TRUE(marked) << ws.PlacedWords[i].Word.toStdString();
    }
    // A run keeps the header; the comma-separated export starts with it.
    Starting(ws);
    EXPECT_EQ(ws.StringGrid.Cell(1, 0), ws.Lang(SectionInterface(), 233));
    // The exported line starts with the word column; the running number in column 0 is left out.
    // value(0) gives an empty string for an empty list, so the comparison fails instead of reading
    // past the end.
    EXPECT_EQ(CommaSeparatedLines(ws.StringGrid).value(0),
              ws.Lang(SectionInterface(), 233) + QLatin1Char(',') + ws.Lang(SectionInterface(), 79) +
                  QLatin1Char(',') + ws.Lang(SectionInterface(), 234) + QStringLiteral(",x"));
}

TEST(OverviewGrid, AnEditedSizeIsTheWholeNumberInItsCellElseTheBaseSize)
{
    struct Case
    {
        const char* cell;
        int size;
    };
    // Blanks around the number are ignored and a sign is accepted, but the rest of the cell must
    // be one whole number: \"12.5\" and \"3 0\" are not cut to 12 or 3, they give the base size
    // 56.
    const Case cases[] = {{"30", 30},   {" 30 ", 30}, {"120", 120}, {"-4", -4},
                          {"12.5", 56}, {"big", 56},  {"", 56},     {"3 0", 56}};
    for (const Case& c : cases)
        EXPECT_EQ(EditedSizeFromCell(QString::fromUtf8(c.cell), 56), c.size) << c.cell;
}

TEST_F(GlosselFixture, ASizeTypedIntoTheGridTakesEffectAtTheNextRun)
{
    SetOverviewGridHeader(ws);
    const QString header = ws.StringGrid.Cell(3, 0);
    // Switched off first, so that the check below sees the edit turn it on. That happens even for
    // the header row, where the text itself is refused.
    ws.Settings.EditBox = false;
    EditOverviewCell(ws, 3, 0, QStringLiteral("header?"));
    EXPECT_EQ(ws.StringGrid.Cell(3, 0), header) << "the header row is fixed";
    EXPECT_TRUE(ws.Settings.EditBox) << "any key released in the grid turns \" Use edited values\" on";

    const QString top = ws.StringGrid.Cell(1, 1);
    EditOverviewCell(ws, 3, 1, QStringLiteral("31"));
    EXPECT_EQ(ws.StringGrid.Cell(3, 1), QStringLiteral("31"));
    Starting(ws);
    // Edited sizes are kept by position. If the run had put another word first, size 31 would
    // belong to that word and the checks below would mean nothing, so the test stops here.
    ASSERT_EQ(ws.Words.WordTexts[1], top);
    EXPECT_EQ(ws.Words.EditedSizes[1], 31);
    // Without this flag the loop would also pass when the word had not been placed at all.
    bool found = false;
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        if (ws.PlacedWords[i].Word == top) {
            EXPECT_EQ(ws.PlacedWords[i].Size, 31);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(ws.StringGrid.Cell(3, 1), QStringLiteral("31"));
}

// ---- The fact box ----

// An index map of 10 x 10 cells of 4 pixels: word 1 on cells (3..5, 2..3), the mask blocking
// cell (0, 0), word 300 (two bytes of number) at cell (9, 9).
struct FactFixture : ::testing::Test
{
    RecordingHost host;
    Workspace ws{host};

    void SetUp() override
    {
        // Ten cells of 4 pixels cover a canvas of 40 x 40, so the point (12, 8) is cell (3, 2).
        ws.CellSize = 4;
        ws.IndexMap.SetSize(10, 10);
        ws.IndexMap.Clear(kFreeCell);
        for (int y = 2; y <= 3; ++y)
            for (int x = 3; x <= 5; ++x)
                ws.IndexMap.SetPixel(x, y, IndexColor(1));
        ws.IndexMap.SetPixel(0, 0, kBlockedCell);
        ws.IndexMap.SetPixel(9, 9, IndexColor(300));
        TPlaced placed;
        placed.Word = QStringLiteral("Grüße");
        placed.Size = 56;
        // This becomes record 1. The map also names word 300, for which there is no record:
        // looking up a number reads the map alone, while the fact text needs the record.
        ws.PlacedWords.Append(placed);
        ws.GlosselReady = true;
    }
};

TEST_F(FactFixture, TheWordUnderACanvasPointComesFromTheNearestCell)
{
    struct Case
    {
        double x;
        double y;
        int word;
    };
    // Each coordinate is divided by the cell size 4 and rounded to the nearest cell, halves going
    // to the even one: 14 / 4 = 3.5 gives 4, 10 / 4 = 2.5 gives 2. A free cell reads as 65535, a
    // point off the map as 0. The number 300 is 1 x 256 + 44, so it is lost unless both bytes are
    // read.
    const Case cases[] = {
        {12, 8, 1},       // cell (3, 2), the word's top-left cell
        {20, 12, 1},      // cell (5, 3), its bottom-right cell
        {21.9, 13.9, 1},  // still nearest to (5, 3)
        {22, 12, 65535},  // 5.5 rounds to the even 6: beyond the word's right edge
        {14, 8, 1},       // 3.5 rounds to 4
        {10, 8, 65535},   // 2.5 rounds to 2: left of the word
        {12, 6, 1},       // 1.5 rounds to the even 2: the word's top row ...
        {12, 5.9, 65535}, // ... and 1.475 to 1: above the word
        {0, 0, 0},        // the mask's blocked cell names element 0
        {36, 36, 300},    // the number's high byte is green
        {-10, 8, 0},      // off the map
        {400, 400, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordNumberAtCanvasPoint(ws, c.x, c.y), c.word) << c.x << "," << c.y;
}

TEST_F(FactFixture, TheFactTextNamesSizeAndWordOrShowsDots)
{
    // The blanks around the text are part of it, and the width of the box is measured over them
    // too. Numbers without a record, such as 2 and the free cell's 65535, give dots.
    EXPECT_EQ(FactText(ws, 1), QStringLiteral("  56 pt: Grüße    "));
    EXPECT_EQ(FactText(ws, 65535), QStringLiteral("   . . .    "));
    EXPECT_EQ(FactText(ws, 2), QStringLiteral("   . . .    "));
    EXPECT_EQ(FactText(ws, 0), QStringLiteral("  0 pt:     ")) << "element 0: size 0, no word";
}

TEST_F(FactFixture, AViewerPointIsTakenThroughScrollOffsetAndZoom)
{
    // At 200 per cent, scrolled 30 pixels right and shown 10 pixels in: client x 14 is canvas 17.
    ViewerView view{30, 0, 10, 0, 200, 300, 300};
    // Scroll is added, the picture's offset taken off, and the result divided by the zoom: (4 + 30
    // - 10) / 2 = 12 and 16 / 2 = 8, which is cell (3, 2).
    EXPECT_EQ(WordNumberAt(ws, view, QPoint(4, 16)), 1);      // canvas (12, 8)
    EXPECT_EQ(WordNumberAt(ws, view, QPoint(24, 24)), 65535); // canvas (22, 12): cell 5.5 goes to 6
    // Without the scroll, client x 4 lies left of the picture: (4 - 10) / 2 = -3. Client x 60
    // gives (60 - 10) / 2 = 25, and 25 / 4 rounds to cell 6, one past the word.
    view.scrollX = 0;
    EXPECT_EQ(WordNumberAt(ws, view, QPoint(4, 16)), 0) << "canvas (-3, 8) lies off the map";
    EXPECT_EQ(WordNumberAt(ws, view, QPoint(60, 16)), 65535) << "canvas (25, 8)";
}

TEST_F(FactFixture, TheFactBoxSelectsTheWordOnlyWhileItIsShown)
{
    const ViewerView view{0, 0, 0, 0, 100, 300, 300};
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    // No word has this number, so a selection made by mistake would be noticed.
    ws.Viewer.SelectedWord = 7;
    FactBox fact = ShowFact(ws, view, QPoint(16, 8), font, 20);
    EXPECT_EQ(fact.word, 1);
    EXPECT_EQ(fact.text, QStringLiteral("  56 pt: Grüße    "));
    EXPECT_EQ(host.shown[Shown::WordFact], fact.text);
    EXPECT_EQ(ws.Viewer.SelectedWord, 7) << "without Alt nothing is selected";
    // count looks without changing the map; reading with [] would add the very entry that must not
    // exist.
    EXPECT_EQ(host.shown.count(Shown::EditedWord), 0u);

    ws.Viewer.FactBoxShown = true;
    fact = ShowFact(ws, view, QPoint(16, 8), font, 20);
    EXPECT_EQ(ws.Viewer.SelectedWord, 1);
    EXPECT_EQ(host.shown[Shown::EditedWord], QStringLiteral("Grüße"));
    EXPECT_EQ(fact.box.width(), QFontMetrics(font).horizontalAdvance(fact.text));
    // The box stands 12 pixels right of and below the mouse: (16 + 12, 8 + 12).
    EXPECT_EQ(fact.box.topLeft(), QPoint(28, 20));

    // At 100 per cent this is cell (8, 8), which is free. The selection follows to 65535, so a
    // later recolouring has no word to work on, but the name shown for the edited word stays as it
    // was.
    fact = ShowFact(ws, view, QPoint(32, 32), font, 20);
    EXPECT_EQ(fact.word, 65535);
    EXPECT_EQ(ws.Viewer.SelectedWord, 65535);
    EXPECT_EQ(fact.text, QStringLiteral("   . . .    "));
    EXPECT_EQ(host.shown[Shown::EditedWord], QStringLiteral("Grüße")) << "a free cell names no word";
}

TEST(FactBox, ItStaysInsideTheViewerNearItsFarEdges)
{
    struct Case
    {
        QPoint mouse;
        QPoint topLeft;
    };
    const QSize box(80, 20);
    // Each axis decides for itself. Up to two thirds of the viewer, here 200, the box goes 12
    // pixels after the mouse; beyond that it goes before it, 5 pixels clear. The mouse at (250,
    // 10) gives x = 250 - 80 - 5 = 165 and y = 10 + 12 = 22.
    const Case cases[] = {
        {{10, 10}, {22, 22}},     {{200, 200}, {212, 212}}, // two thirds of 300 is not beyond two thirds
        {{201, 201}, {116, 176}},                           // x - 80 - 5, y - 20 - 5
        {{250, 10}, {165, 22}},   {{10, 250}, {22, 225}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FactBoxPosition(c.mouse, box, 300, 300), c.topLeft) << c.mouse.x() << "," << c.mouse.y();
}

// ---- Recolouring ----

TEST_F(GlosselFixture, RecolouringChangesTheViewerPixelsOfThatWordAlone)
{
    const int k = 2;
    const QImage before = ws.Viewer.Picture.Image().copy();
    const QImage canvas = ws.Canvas.Image().copy();
    ws.Viewer.SelectedWord = k;
    const PackedColor red = PackRgb(230, 20, 20);
    // If the word were red already, no pixel would change and the test would prove nothing.
    ASSERT_NE(ws.PlacedWords[k].Color, red);
    ASSERT_TRUE(RecolourWord(ws, red));

    const std::vector<QPoint> changed = Differences(before, ws.Viewer.Picture.Image());
    // Ensures that the loop below has pixels to look at.
    EXPECT_GT(changed.size(), 50u);
    // The word drawn alone serves as the mask: a changed pixel where it is pure white would belong
    // to the background or to a neighbour.
    const Raster alone = Alone(k);
    for (const QPoint& p : changed)
        ASSERT_NE(alone.Pixel(p.x(), p.y()), kWhite)
            << "pixel " << p.x() << "," << p.y() << " is not word " << k;
    EXPECT_EQ(ws.PlacedWords[k].Color, red);
    // Recolouring touches the viewer's picture and the record, not the canvas. The two pictures
    // differ until the next redraw draws both from the records.
    EXPECT_EQ(ws.Canvas.Image(), canvas) << "the canvas keeps the run's picture";
    EXPECT_EQ(host.lastPicture, ws.Viewer.Picture.Image());
    EXPECT_FALSE(ws.RedrawBusy);

    // The next redraw draws the word from its record, now red.
    RedrawGlossel(ws, RedrawSender::RedrawBtn);
    // The button's redraw keeps recorded colours, so the red survives and canvas and viewer agree
    // again.
    EXPECT_EQ(ws.PlacedWords[k].Color, red);
    EXPECT_EQ(ws.Viewer.Picture.Image(), ws.Canvas.Image());
}

TEST_F(GlosselFixture, TheColourRowRecoloursOnlyWithCtrlAndASelectedWord)
{
    // One even colour, so the exact pixel under the mouse does not matter, only whether the click
    // counts.
    Raster row(30, 10);
    row.Clear(PackedToArgb(PackRgb(0, 200, 0)));
    ws.Viewer.SelectedWord = 1;
    EXPECT_FALSE(PickColourFromEditRow(ws, row, QPoint(3, 3), false));
    EXPECT_FALSE(PickColourFromEditRow(ws, row, QPoint(31, 3), true)) << "beyond the row";
    // The first number after the last record, then 0 below: both ends of the valid range 1 to
    // Count are refused. The successful pick comes last because it changes the word.
    ws.Viewer.SelectedWord = ws.PlacedWords.Count() + 1;
    EXPECT_FALSE(PickColourFromEditRow(ws, row, QPoint(3, 3), true));
    ws.Viewer.SelectedWord = 0;
    EXPECT_FALSE(PickColourFromEditRow(ws, row, QPoint(3, 3), true));
    ws.Viewer.SelectedWord = 1;
    EXPECT_TRUE(PickColourFromEditRow(ws, row, QPoint(3, 3), true));
    EXPECT_EQ(ws.PlacedWords[1].Color, PackRgb(0, 200, 0));
}

TEST(EditPanel, TheEditButtonTogglesThePanel)
{
    RecordingHost host;
    Workspace ws{host};
    // The return value is the state after the click: shown the first time, hidden the second.
    EXPECT_TRUE(ShowEditPanel(ws));
    EXPECT_FALSE(ShowEditPanel(ws));
}

// ---- Filling an area ----

TEST(FillSeeds, TheSeedGridRunsAlongTheLongerSide)
{
    struct Case
    {
        int w;
        int h;
        size_t seeds;
    };
    // The expected numbers fit three strips per unit of the side ratio along the longer side, but
    // at least eight, with a seed on each inner border. For 900 x 50 the ratio is 18, so 54 strips
    // and 53 seeds; for 30 x 20 three times 1.5 is below eight, so 7. Across there are always
    // three strips in these cases, hence 2.
    const Case cases[] = {{400, 100, 11u * 2u}, {100, 400, 2u * 11u}, {100, 100, 7u * 2u},
                          {30, 20, 7u * 2u},    {20, 30, 2u * 7u},    {900, 50, 53u * 2u}};
    for (const Case& c : cases)
        EXPECT_EQ(SeedRectangles(c.w, c.h).size(), c.seeds) << c.w << " x " << c.h;
    // 400 x 100: 12 columns, 3 rows; the first seed about (33, 33).
    const std::vector<EdgeRect> seeds = SeedRectangles(400, 100);
    // A seed reaches one pixel to each side of its point: 400 / 12 and 100 / 3 are both about 33,
    // which gives 32 to 34.
    EXPECT_EQ(seeds[0].left, 32);
    EXPECT_EQ(seeds[0].top, 32);
    EXPECT_EQ(seeds[0].right, 34);
    EXPECT_EQ(seeds[0].bottom, 34);
    // The second row lies at two thirds of 100, about 67, and 67 - 1 = 66. If columns ran first,
    // seed 1 would still have top 32.
    EXPECT_EQ(seeds[1].top, 66) << "rows first within a column";
}

TEST(FillGrowth, AnEmptyAreaIsCoveredUpToTheEdgesThatArriveLast)
{
    Raster area(50, 30);
    area.Clear(kWhite);
    // The top and bottom reach the border first and step back one; left and right arrive in the
    // last step and stay.
    const EdgeRect r = GrowRectangle(area, kWhite, {24, 14, 26, 16});
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 48);
    EXPECT_EQ(r.bottom, 28);
}

TEST(FillGrowth, AnEdgeStopsBeforeInk)
{
    Raster area(120, 60);
    area.Clear(kWhite);
    for (int y = 0; y < 60; ++y)
        area.SetPixel(80, y, 0xFF000000u);
    for (int x = 0; x < 120; ++x)
        area.SetPixel(x, 10, 0xFF102030u);
    // The seed lies around (40, 30), left of the inked column 80 and below the inked row 10. The
    // row is not black: any colour other than the background stops an edge. Edges may halt a few
    // pixels early, so ranges are checked, but they may not reach the ink.
    const EdgeRect r = GrowRectangle(area, kWhite, {39, 29, 41, 31});
    EXPECT_LT(r.right, 80);
    EXPECT_GE(r.right, 75);
    EXPECT_GT(r.top, 10);
    EXPECT_LE(r.top, 14);
    // The free field left of the column and below the row is 80 x 49 pixels, against 39 x 49 to
    // the right of the column. The largest rectangle must therefore end before column 80.
    const EdgeRect largest = LargestEmptyRectangle(area, kWhite);
    EXPECT_GT(largest.Width() * largest.Height(), 70 * 40);
    EXPECT_LT(largest.right, 80);
}

TEST(InkOffset, TheOffsetsComeFromTheEmptyRowsAndColumnsAroundTheInk)
{
    Raster target;
    target.font.sizePoints = 40;
    const WordStyle style;
    const QPoint across = InkOffset(target, false, QStringLiteral("glossel"), style);
    const QPoint upright = InkOffset(target, true, QStringLiteral("glossel"), style);
    EXPECT_GE(across.x(), 1);
    EXPECT_GE(across.y(), 1);
    // The upright offset is the level one turned by 90 degrees: (3, 5) across would become (-5, 3)
    // upright.
    EXPECT_EQ(upright.y(), across.x());
    EXPECT_EQ(upright.x(), -across.y());
    // A word without ink has no margins to balance, so its offset is (0, 0).
    EXPECT_EQ(InkOffset(target, false, QString(), style), QPoint());
}

TEST(FillSelection, AWideEmptyAreaTakesTheWordOfItsShapeAtTheLargestSizeThatFits)
{
    const QStringList words = {QStringLiteral("ab"), QStringLiteral("glossel"), QStringLiteral("Wortwolke"),
                               QStringLiteral("wordpicturemaker"), QStringLiteral("x")};
    BlankGlossel g(600, 300, words);
    // The base size is the upper limit for a filled word, however much room there is.
    g.ws.BaseSize = 56;
    const QImage before = g.ws.Viewer.Picture.Image().copy();
    const FillOutcome fill = FillSelection(g.ws, 100, 100, 500, 200);
    ASSERT_EQ(fill.result, FillResult::Filled);
    EXPECT_FALSE(fill.vertical);

    // The word whose box is nearest to 4 : 1 in the work font.
    RasterFont font;
    // The size is left at the font's default, since only the proportion of width to height is
    // compared here.
    font.face = g.ws.FontName(g.ws.Settings.FontsBox);
    int nearest = 0;
    double best = 1e9;
    // The same choice worked out independently: the selection is 400 x 100, so the wanted
    // proportion is 4. The strict comparison keeps the first of two equally near words.
    for (int i = 0; i < words.size(); ++i) {
        const QSize box = MeasureWord(font, g.ws.CurrentWordStyle(), words[i]);
        const double distance = std::abs(4.0 - static_cast<double>(box.width()) / box.height());
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    EXPECT_EQ(fill.word, words[nearest]);
    // The list here counts from 0, the word positions from 1.
    EXPECT_EQ(fill.position, nearest + 1);
    // The largest size that fits the grown rectangle, at most the base size.
    font.sizePoints = fill.size;
    const QSize fits = MeasureWord(font, g.ws.CurrentWordStyle(), fill.word);
    EXPECT_LE(fits.width(), 400);
    EXPECT_LE(fits.height(), 100);
    // One point more must no longer fit, unless the base size was the limit. The bounds are 4
    // pixels below the selection's 400 x 100 because the grown rectangle may end a little short of
    // it.
    font.sizePoints = fill.size + 1;
    const QSize larger = MeasureWord(font, g.ws.CurrentWordStyle(), fill.word);
    EXPECT_TRUE(fill.size == 56 || larger.width() > 396 || larger.height() > 96) << fill.size;

    // The word is drawn inside the selection, added to the list and named by the index map.
    const std::vector<QPoint> changed = Differences(before, g.ws.Viewer.Picture.Image());
    ASSERT_FALSE(changed.empty());
    for (const QPoint& p : changed) {
        // The rectangle is given by width and height and covers x 100 to 499 and y 100 to 199.
        ASSERT_TRUE(QRect(100, 100, 400, 100).contains(p)) << p.x() << "," << p.y();
        // The fact box names the new word wherever it has ink.
        ASSERT_EQ(WordNumberAtCanvasPoint(g.ws, p.x(), p.y()), 1) << p.x() << "," << p.y();
    }
    ASSERT_EQ(g.ws.PlacedWords.Count(), 1);
    const TPlaced& placed = g.ws.PlacedWords[1];
    EXPECT_EQ(placed.Word, fill.word);
    EXPECT_EQ(placed.Size, fill.size);
    EXPECT_EQ(placed.Angle, 0.0f);
    EXPECT_EQ(placed.Count, 100 - fill.position);
    EXPECT_EQ(QPoint(placed.X, placed.Y), fill.centre);
    // The centre may fall between two letters where there is no ink, yet it must name the word, so
    // that pointing at its middle finds it.
    EXPECT_EQ(WordNumberAtCanvasPoint(g.ws, placed.X, placed.Y), 1);
    EXPECT_EQ(g.ws.Canvas.Image(), before) << "the canvas is not changed";
    // A fill leaves one undo step, and its caption is the word, which the question before an undo
    // quotes.
    ASSERT_EQ(g.ws.Viewer.UndoSteps.size(), 1u);
    EXPECT_EQ(g.ws.Viewer.UndoSteps.back().caption, fill.word);
}

TEST(FillSelection, ATallAreaTakesAnUprightWord)
{
    BlankGlossel g(300, 600, {QStringLiteral("ab"), QStringLiteral("glossel"), QStringLiteral("Wortwolke")});
    // The selection is 80 wide and 400 high.
    const FillOutcome fill = FillSelection(g.ws, 100, 50, 180, 450);
    ASSERT_EQ(fill.result, FillResult::Filled);
    EXPECT_TRUE(fill.vertical);
    EXPECT_EQ(g.ws.PlacedWords[1].Angle, 90.0f);
    // Whatever half-cells the word's centre falls on, its footprint has no free stripes.
    for (const QPoint& p : Differences(g.ws.Canvas.Image(), g.ws.Viewer.Picture.Image()))
        ASSERT_EQ(WordNumberAtCanvasPoint(g.ws, p.x(), p.y()), 1) << p.x() << "," << p.y();
}

TEST(FillSelection, SmallSelectionsAndAreasAreRefusedWithAMessage)
{
    struct Case
    {
        const char* name;
        QRect corners; // x1, y1, x2, y2 as left, top, right, bottom
        FillResult result;
        int messages;
    };
    // A QRect built from two points returns those points as its corners, so \"narrow\" is 19 - 10
    // = 9 pixels across. The one off the picture is cut at the width 600 and leaves about 5. The
    // last case is big enough to try, but its 27 letters do not fit into 60 pixels even at 4
    // points; that is reported by the result alone, without a message.
    const Case cases[] = {
        {"narrow", QRect(QPoint(10, 10), QPoint(19, 200)), FillResult::TooSmall, 1},
        {"low", QRect(QPoint(10, 10), QPoint(200, 19)), FillResult::TooSmall, 1},
        {"off the picture", QRect(QPoint(595, 10), QPoint(700, 200)), FillResult::TooSmall, 1},
        {"tiny area", QRect(QPoint(10, 10), QPoint(20, 20)), FillResult::TooSmall, 1},
        {"fits nothing of 4 points", QRect(QPoint(10, 10), QPoint(70, 26)), FillResult::NoWordFits, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlankGlossel g(600, 300, {QStringLiteral("wordpicturemakerwordpicture")});
        const QImage before = g.ws.Viewer.Picture.Image().copy();
        const FillOutcome fill =
            FillSelection(g.ws, c.corners.left(), c.corners.top(), c.corners.right(), c.corners.bottom());
        EXPECT_EQ(fill.result, c.result);
        // Fatal, because the text of the first message is read right after it.
        ASSERT_EQ(static_cast<int>(g.host.messages.size()), c.messages);
        if (c.messages) {
            EXPECT_EQ(g.host.messages[0].text, g.ws.Lang(SectionMessages(), 43));
        }
        // A refused fill must leave no trace: no record, no changed pixel and no undo step that a
        // later undo would take for a word.
        EXPECT_EQ(g.ws.PlacedWords.Count(), 0);
        EXPECT_EQ(g.ws.Viewer.Picture.Image(), before);
        EXPECT_TRUE(g.ws.Viewer.UndoSteps.empty());
    }
}

TEST(FillSelection, ASelectionDraggedBackwardsIsTheSameSelection)
{
    BlankGlossel a(600, 300, {QStringLiteral("glossel"), QStringLiteral("Wortwolke")});
    BlankGlossel b(600, 300, {QStringLiteral("glossel"), QStringLiteral("Wortwolke")});
    // The seed is shared by both workspaces, and the first fill may use up random numbers. Setting
    // it anew before each fill gives both the same start, so the pictures can be compared exactly.
    SetFixedSeed(5);
    const FillOutcome forward = FillSelection(a.ws, 50, 60, 350, 160);
    SetFixedSeed(5);
    const FillOutcome backward = FillSelection(b.ws, 350, 160, 50, 60);
    ASSERT_EQ(forward.result, FillResult::Filled);
    EXPECT_EQ(backward.centre, forward.centre);
    EXPECT_EQ(a.ws.Viewer.Picture.Image(), b.ws.Viewer.Picture.Image());
}

TEST_F(GlosselFixture, AFillBetweenTheWordsOfAGlosselStaysOffTheirInk)
{
    // The right quarter of the canvas emptied in the viewer, then filled.
    Raster picture = ws.Viewer.Picture;
    // The cleared part starts here, but the selection below starts 40 pixels further left, where
    // words of the run may still stand. The fill has to find its room beside them.
    const int x1 = ws.CanvasWidth * 3 / 4;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = x1; x < picture.Width(); ++x)
            picture.SetPixel(x, y, PackedToArgb(ws.Background));
    ShowInViewer(ws, picture);
    const int count = ws.PlacedWords.Count();
    const FillOutcome fill = FillSelection(ws, x1 - 40, 100, ws.CanvasWidth - 1, ws.CanvasHeight - 100);
    ASSERT_EQ(fill.result, FillResult::Filled);
    EXPECT_EQ(ws.PlacedWords.Count(), count + 1);
    // A fill appends its word, so the new record is the last one.
    const Raster alone = Alone(count + 1);
    for (int y = 0; y < alone.Height(); ++y)
        for (int x = 0; x < x1 - 40; ++x)
            ASSERT_EQ(alone.Pixel(x, y), kWhite)
                << "the word reaches out of its selection at " << x << "," << y;
}

// ---- Undo ----

TEST_F(GlosselFixture, UndoRestoresTheExactPictureBeforeTheFill)
{
    // The first 200 columns are wiped in a copy of the viewer's picture, which is then shown, to
    // make sure there is room for the fills.
    Raster picture = ws.Viewer.Picture;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < 200; ++x)
            picture.SetPixel(x, y, PackedToArgb(ws.Background));
    ShowInViewer(ws, picture);
    const QImage before = ws.Viewer.Picture.Image().copy();
    const int count = ws.PlacedWords.Count();

    // The two selections are separate bands, y 40 to 140 and 200 to 300, so the second fill does
    // not depend on the room left by the first.
    ASSERT_EQ(FillSelection(ws, 0, 40, 200, 140).result, FillResult::Filled);
    ASSERT_EQ(FillSelection(ws, 0, 200, 200, 300).result, FillResult::Filled);
    EXPECT_EQ(ws.PlacedWords.Count(), count + 2);
    EXPECT_NE(ws.Viewer.Picture.Image(), before);

    EXPECT_TRUE(UndoViewer(ws));
    EXPECT_EQ(ws.PlacedWords.Count(), count + 1);
    // Only the latest fill can be taken back. The step of the first fill is dropped together with
    // the second, so its word stays in the list and in the picture.
    EXPECT_TRUE(ws.Viewer.UndoSteps.empty()) << "an undo forgets the earlier steps";
    EXPECT_FALSE(UndoViewer(ws)) << "nothing more to undo, and no word is dropped";
    EXPECT_EQ(ws.PlacedWords.Count(), count + 1);

    // The band emptied by the undo can be filled again. The other band still holds the word of the
    // first fill, and the last fill must find space next to it.
    ASSERT_EQ(FillSelection(ws, 0, 200, 200, 300).result, FillResult::Filled);
    EXPECT_TRUE(UndoViewer(ws));
    ASSERT_EQ(FillSelection(ws, 0, 40, 200, 140).result, FillResult::Filled);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(GlosselFixture, OneFillUndoneLeavesPictureListAndIndexMapAsTheyWere)
{
    Raster picture = ws.Viewer.Picture;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < 200; ++x)
            picture.SetPixel(x, y, PackedToArgb(ws.Background));
    ShowInViewer(ws, picture);
    const QImage before = ws.Viewer.Picture.Image().copy();
    // The map is compared as well as the picture: if the removed word stayed in it, the fact box
    // would go on naming a record that no longer exists.
    const QImage indexMap = ws.IndexMap.Image().copy();
    const int count = ws.PlacedWords.Count();
    ASSERT_EQ(FillSelection(ws, 0, 40, 200, 240).result, FillResult::Filled);
    ASSERT_TRUE(UndoViewer(ws));
    EXPECT_EQ(ws.Viewer.Picture.Image(), before);
    EXPECT_EQ(host.lastPicture, before);
    EXPECT_EQ(ws.IndexMap.Image(), indexMap);
    EXPECT_EQ(ws.PlacedWords.Count(), count);
}

TEST_F(GlosselFixture, UndoAsksFirstWhenConfirmationIsOn)
{
    Raster picture = ws.Viewer.Picture;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < 200; ++x)
            picture.SetPixel(x, y, PackedToArgb(ws.Background));
    ShowInViewer(ws, picture);
    const int count = ws.PlacedWords.Count();
    const FillOutcome fill = FillSelection(ws, 0, 40, 200, 240);
    ASSERT_EQ(fill.result, FillResult::Filled);
    // Switched on after the fill, so the answers queued below are used by the undo alone.
    ws.Preferences.CBConfirmUndo = true;

    // A refusal must keep the word and also its undo step, since the second attempt with Yes has
    // to find it.
    host.answers.push_back(MessageAnswer::No);
    EXPECT_FALSE(UndoViewer(ws));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(host.messages[0].text, ws.Lang(SectionMessages(), 41) + QStringLiteral(": \"") + fill.word +
                                         QStringLiteral("\".\n") + ws.Lang(SectionMessages(), 42));
    EXPECT_EQ(ws.PlacedWords.Count(), count + 1);

    host.answers.push_back(MessageAnswer::Yes);
    EXPECT_TRUE(UndoViewer(ws));
    EXPECT_EQ(ws.PlacedWords.Count(), count);
    // With no step left nothing is asked.
    EXPECT_FALSE(UndoViewer(ws));
    // The count of messages stays at two: the check for a step comes before the question.
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(GlosselFixture, TheViewerKeepsTenUndoStepsAndANewRunDropsThem)
{
    for (int i = 0; i < 12; ++i)
        SaveViewerUndo(ws, QString::number(i));
    // Twelve steps with captions 0 to 11 are saved; the oldest, 0 and 1, fall out, which leaves 2
    // in front and 11 at the back.
    ASSERT_EQ(ws.Viewer.UndoSteps.size(), 10u);
    EXPECT_EQ(ws.Viewer.UndoSteps.front().caption, QStringLiteral("2"));
    EXPECT_EQ(ws.Viewer.UndoSteps.back().caption, QStringLiteral("11"));
    Starting(ws);
    EXPECT_TRUE(ws.Viewer.UndoSteps.empty());
    // Taken after the run, whose words have no undo step: an undo without steps must not remove
    // the last of them.
    const int count = ws.PlacedWords.Count();
    EXPECT_FALSE(UndoViewer(ws));
    EXPECT_EQ(ws.PlacedWords.Count(), count);
}

// ---- Viewer mouse and zoom ----

TEST(ViewerZoom, TheFitZoomLeavesASmallMargin)
{
    // The smaller of the two side ratios counts, times 0.98 for the margin. Here 1000 / 877 is
    // about 1.14 and 500 / 618 about 0.81, so the height decides and the result is about 0.793.
    EXPECT_NEAR(FitZoomFor(1000, 500, 877, 618), 500.0 / 618.0 * 0.98, 1e-12);
    EXPECT_NEAR(FitZoomFor(500, 1000, 877, 618), 500.0 / 877.0 * 0.98, 1e-12);
    // A side of 0 means that the size of the viewer is not known; the factor is then 1 and not 0.
    EXPECT_EQ(FitZoomFor(0, 500, 877, 618), 1.0);
    struct Case
    {
        double factor;
        int bar;
    };
    // The bar holds whole per cent from 5 to 200, so 0.01 and 3.0 end at its limits. Halves go to
    // the even number: 20.5 gives 20, 21.5 gives 22.
    const Case cases[] = {{0.793, 79}, {0.205, 20}, {0.215, 22}, {0.01, 5}, {3.0, 200}, {1.0, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(ZoomBarFor(c.factor), c.bar) << c.factor;
}

TEST(ViewerZoom, TheButtonsAndTheBarSetTheZoomAndItsLabel)
{
    RecordingHost host;
    Workspace ws{host};
    ws.Settings.ZoomBar = 20;
    ViewerZoom(ws);
    EXPECT_EQ(host.shown[Shown::Zoom], QStringLiteral("20%"));
    EXPECT_EQ(host.viewerZoom, 20);

    // The fit needs the client size. Until that is known, the bar keeps the user's 20 and does not
    // jump to 100.
    SetZoom(ws);
    EXPECT_EQ(ws.Settings.ZoomBar, 20) << "no client size yet: nothing changes";

    ws.CanvasWidth = 877;
    ws.CanvasHeight = 618;
    ws.Viewer.ClientWidth = 1000;
    ws.Viewer.ClientHeight = 500;
    SetZoom(ws);
    EXPECT_EQ(ws.Settings.ZoomBar, 79);
    EXPECT_EQ(host.shown[Shown::Zoom], QStringLiteral("79%"));

    struct Case
    {
        ZoomSender sender;
        int zoom;
    };
    // ZoomBtn0 is the fit, worked out from the sizes set above, so it must come back to 79 after
    // the two fixed zooms.
    const Case cases[] = {
        {ZoomSender::ZoomBtn2, 200}, {ZoomSender::ZoomBtn1, 100}, {ZoomSender::ZoomBtn0, 79}};
    for (const Case& c : cases) {
        ViewerZoom(ws, c.sender);
        EXPECT_EQ(ws.Settings.ZoomBar, c.zoom);
        EXPECT_EQ(ws.Viewer.Zoom, c.zoom);
        EXPECT_EQ(host.viewerZoom, c.zoom);
        EXPECT_EQ(host.shown[Shown::Zoom], QString::number(c.zoom) + QStringLiteral("%"));
    }
}

TEST_F(GlosselFixture, ARunFitsTheViewerWhenItsSizeIsKnown)
{
    // The sizes must be known before the run, which then sets the fitting zoom itself. The
    // expected value uses the same two functions that are checked with fixed numbers above.
    ws.Viewer.ClientWidth = 600;
    ws.Viewer.ClientHeight = 400;
    Starting(ws);
    EXPECT_EQ(ws.Settings.ZoomBar, ZoomBarFor(FitZoomFor(600, 400, ws.CanvasWidth, ws.CanvasHeight)));
    EXPECT_EQ(host.viewerZoom, ws.Settings.ZoomBar);
}

TEST_F(GlosselFixture, TheMousePansOrInEditModeFillsTheSelection)
{
    EXPECT_TRUE(BeginViewerPan(ws, QPoint(100, 80), QPoint(30, 40), false));
    // The picture follows the mouse, so the scroll moves the other way: 30 + (100 - 90) = 40 and
    // 40 + (80 - 100) = 20.
    EXPECT_EQ(ViewerPanScroll(ws, QPoint(90, 100)), std::optional<QPoint>(QPoint(40, 20)));
    EXPECT_EQ(EndViewerPan(ws, nullptr).result, FillResult::NotPossible);
    // Once the pan has ended, mouse movements give no scroll position, so the picture does not
    // stick to the mouse.
    EXPECT_FALSE(ViewerPanScroll(ws, QPoint(0, 0)).has_value());

    ws.Viewer.EditMode = true;
    EXPECT_FALSE(BeginViewerPan(ws, QPoint(100, 80), QPoint(30, 40), true)) << "the selection takes over";
    EXPECT_FALSE(ws.Viewer.Panning);
    // Five pixels a side is below the smallest selection, so the result shows that the fill was
    // tried, without anything being drawn.
    const QRect tiny(10, 10, 5, 5);
    EXPECT_EQ(EndViewerPan(ws, &tiny).result, FillResult::TooSmall);
    ws.Viewer.EditMode = false;
    EXPECT_EQ(EndViewerPan(ws, &tiny).result, FillResult::NotPossible)
        << "outside edit mode nothing is filled";
    // The one message comes from the try in edit mode; outside it the same selection is dropped
    // silently.
    EXPECT_EQ(host.messages.size(), 1u);
}

} // namespace

namespace {

TEST(FillSelection, TheIndexMapNamesTheFilledWordUnderAllItsInkWhereverItsCentreFalls)
{
    // Shifted by single pixels, the word's centre falls on whole cells and on half cells.
    for (int dx = 0; dx <= 1; ++dx) {
        // A cell is 2 pixels wide, so a shift by one pixel moves the centre by half a cell. The
        // two loops cover each mix of whole and half cells in x and y.
        for (int dy = 0; dy <= 1; ++dy) {
            SCOPED_TRACE(testing::Message() << "shift " << dx << "," << dy);
            for (const QString& word : {QStringLiteral("glossel"), QStringLiteral("Wortwolken")}) {
                // A new glossel for each round, with a single word in its list, so the fill has no
                // choice of word and the new record is number 1.
                BlankGlossel g(600, 300, {word});
                const FillOutcome fill = FillSelection(g.ws, 100 + dx, 100 + dy, 500 + dx, 200 + dy);
                ASSERT_EQ(fill.result, FillResult::Filled);
                // Pixels are counted and not asserted one by one, so a failure reports how much of
                // the ink the map misses, once for each word and shift.
                int unnamed = 0;
                for (const QPoint& p : Differences(g.ws.Canvas.Image(), g.ws.Viewer.Picture.Image()))
                    unnamed += WordNumberAtCanvasPoint(g.ws, p.x(), p.y()) == 1 ? 0 : 1;
                EXPECT_EQ(unnamed, 0) << word.toStdString();
            }
        }
    }
}

} // namespace
