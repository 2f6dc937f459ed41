// The colour of a word, step by step, and the background colour of a glossel.
#include "ColourTestSupport.h"
#include "base/Random.h"
#include "colour/ColourEffect.h"
#include "colour/ColourSpaces.h"
#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "colour/PersonalColours.h"
#include "colour/WordColor.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr PackedColor kRed = PackRgb(255, 0, 0);
constexpr PackedColor kGreen = PackRgb(0, 255, 0);
constexpr PackedColor kBlue = PackRgb(0, 0, 255);
constexpr PackedColor kYellow = PackRgb(255, 255, 0);
constexpr PackedColor kBlack = PackRgb(0, 0, 0);
constexpr PackedColor kWhite = PackRgb(255, 255, 255);

// The palette entry (1..N) that holds a colour; 0 when no palette colour is that colour.
int PaletteEntryIndexOf(const Workspace& ws, PackedColor colour)
{
    // Entry 0 is not part of the palette, which leaves 0 free as the answer for no match. A colour
    // held twice gives its lower entry.
    for (int i = 1; i <= ws.PaletteCount; ++i)
        if (ws.PaletteTable[static_cast<size_t>(i)] == colour)
            return i;
    return 0;
}

// Four pure colours make a pick traceable to its entry. BackColorBar 6 names none of the entries 1
// to 4, so no palette colour is barred unless a test sets another background.
struct WordColorTest : ColourFixture
{
    void SetUp() override
    {
        ColourFixture::SetUp();
        UsePalette(QStringLiteral("four"), {kRed, kGreen, kBlue, kYellow});
        ws.Settings.BackColorBar = 6; // black, outside the palette colours
    }
    void UsePicture(int width = 4, int height = 4)
    {
        ws.Picture.SetSize(width, height);
        ws.Picture.Clear(0xFF336699u);
    }
};

// With CBRandColor on, words take the palette in order, not at random. Each pick uses the entry
// under PaletteCursor and moves it on: ten picks from 1 over four entries make two rounds and two
// more, leaving it at 3.
TEST_F(WordColorTest, PaletteOrderWalksTheCursorRound)
{
    ws.Settings.CBRandColor = true;
    ws.PaletteCursor = 1;
    std::vector<std::string> got;
    for (int rank = 1; rank <= 10; ++rank)
        got.push_back(Hex(WordColor(ws, rank)));
    EXPECT_EQ(got, Hex({kRed, kGreen, kBlue, kYellow, kRed, kGreen, kBlue, kYellow, kRed, kGreen}));
    EXPECT_EQ(ws.PaletteCursor, 3);

    // A cursor left beyond a smaller palette starts again at its first colour.
    UsePalette(QStringLiteral("two"), {kBlue, kGreen});
    // Entry 4 does not exist in a palette of two, so the first pick restarts at 1; the second
    // takes 2 and wraps the cursor to 1.
    ws.PaletteCursor = 4;
    EXPECT_EQ(Hex(WordColor(ws, 1)), Hex(kBlue));
    EXPECT_EQ(Hex(WordColor(ws, 2)), Hex(kGreen));
    EXPECT_EQ(ws.PaletteCursor, 1);
}

TEST_F(WordColorTest, TheBackgroundsPaletteColourIsNeverPicked)
{
    for (int background : {0, 1, 2, 4, 6}) {
        SCOPED_TRACE(background);
        ws.Settings.BackColorBar = background;
        std::map<PackedColor, int> seen;
        for (int rank = 1; rank <= 400; ++rank)
            ++seen[WordColor(ws, rank)];
        for (int index = 1; index <= 4; ++index)
            EXPECT_EQ(seen.count(ws.PaletteTable[static_cast<size_t>(index)]) != 0, index != background)
                << index;
        // Backgrounds 0 and 6 name no entry and leave four colours; 1, 2 and 4 leave three. The
        // size would also reveal a colour from outside the palette.
        EXPECT_EQ(seen.size(), background >= 1 && background <= 4 ? 3u : 4u);
    }
}

// Drawing again until the colour differs from the background could not end when the palette has no
// other entry. An empty palette gives black, and a single colour is used even where it is the
// background itself.
TEST_F(WordColorTest, APaletteWithoutChoiceFallsBackInsteadOfLooping)
{
    struct Case
    {
        const char* name;
        std::vector<PackedColor> palette; // empty: no usable colour
        int background;
        bool inOrder;
        PackedColor expected;
    };
    const Case cases[] = {
        {"no colour", {}, 0, false, kBlack},
        {"no colour, background on entry 1", {}, 1, false, kBlack},
        {"no colour, in palette order", {}, 0, true, kBlack},
        {"one colour that is the background", {kGreen}, 1, false, kGreen},
        {"one colour, background elsewhere", {kGreen}, 3, false, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.palette.empty())
            SetPaletteColours(ws, {});
        else
            SetPaletteColours(ws, c.palette);
        ws.Settings.BackColorBar = c.background;
        ws.Settings.CBRandColor = c.inOrder;
        for (int rank = 1; rank <= 5; ++rank)
            EXPECT_EQ(Hex(WordColor(ws, rank)), Hex(c.expected));
    }
}

// The rival sources are switched on together, with a picture, source numbers and scheme shades to
// draw from; CBNoCols must still give black for each rank.
TEST_F(WordColorTest, NoColoursWinsOverEverySource)
{
    ws.Settings.CBNoCols = true;
    ws.Settings.ColorBox = true;
    ws.Settings.SchemeBox = true;
    ws.Settings.CBColorFX = true;
    ws.Settings.CBDual = true;
    ws.Settings.CustomBox2 = true;
    ws.Settings.PictureBox = true;
    UsePicture();
    ws.SourceNumbers = {0, 1, 2};
    MakeSchemeColors(ws);
    for (int rank = 1; rank <= 3; ++rank)
        EXPECT_EQ(Hex(WordColor(ws, rank)), Hex(kBlack));
}

TEST_F(WordColorTest, VariationWithoutRandomnessGivesExactlyTheVariationColours)
{
    ws.Settings.ColorBox = true;
    ws.Settings.HSVBox = HsvToColor(200, 90, 80);
    ws.Settings.ColorsBar = 3;
    ws.Settings.ColorDistanceBar = 50;
    ws.Settings.RandomBar = 0;
    // The hues have to be filled from these settings before words are drawn. Distance 50 is a step
    // of 60, hence 200, 260 and 320; any jitter would add further colours to the set.
    DefineColors(ws);
    const std::set<PackedColor> variation = {HsvToColor(200, 90, 80), HsvToColor(260, 90, 80),
                                             HsvToColor(320, 90, 80)};
    std::set<PackedColor> seen;
    for (int rank = 1; rank <= 200; ++rank)
        seen.insert(WordColor(ws, rank));
    EXPECT_EQ(seen, variation);

    // Personal colours set the variation aside.
    ws.Settings.CustomBox2 = true;
    for (int rank = 1; rank <= 20; ++rank)
        EXPECT_NE(PaletteEntryIndexOf(ws, WordColor(ws, rank)), 0);
}

TEST_F(WordColorTest, TheSchemeDrawsFromItsShades)
{
    ws.Settings.SchemeBox = true;
    ws.Settings.ColorSchemeBox = 2;
    MakeSchemeColors(ws);
    // Three hues of five shades fill entries 1 to 15, and the end iterator points one past the
    // last of them. Sets are compared because it does not matter how often a shade is drawn.
    const std::set<PackedColor> shades(ws.SchemeShades.begin() + 1, ws.SchemeShades.begin() + 16);
    std::set<PackedColor> seen;
    for (int rank = 1; rank <= 500; ++rank)
        seen.insert(WordColor(ws, rank));
    EXPECT_EQ(seen, shades);
}

TEST_F(WordColorTest, PictureModeDrawsWordsAgainstItsBackground)
{
    struct Case
    {
        const char* name;
        bool picture;
        bool black;
        PackedColor word;
        PackedColor background;
    };
    const Case cases[] = {
        {"black mode", true, true, kWhite, kBlack},
        {"white mode", true, false, kBlack, kWhite},
        {"no picture opened: the palette as usual", false, true, 0, PackRgb(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ws lives through all cases, so the picture of an earlier case has to go before the case
        // that has none.
        ws.Picture = Raster();
        if (c.picture)
            UsePicture();
        ws.Settings.PictureBox = true;
        ws.Settings.RadioBlack = c.black;
        ws.Settings.RadioWhite = !c.black;
        ws.Settings.BackPanel = PackRgb(1, 2, 3);
        EXPECT_EQ(PictureColoursOn(ws), c.picture);
        EXPECT_EQ(Hex(BackgroundColor(ws, false)), Hex(c.background));
        const PackedColor word = WordColor(ws, 1);
        if (c.picture) {
            EXPECT_EQ(Hex(word), Hex(c.word));
        } else {
            EXPECT_NE(PaletteEntryIndexOf(ws, word), 0);
        }
    }
}

// The effect overrules the black or white that picture mode would give. Rank 1 gets BaseColor
// itself, rank 7 what EffectColor derives for it.
TEST_F(WordColorTest, TheColourEffectComesAfterThePictureMode)
{
    UsePicture();
    ws.Settings.PictureBox = true;
    ws.Settings.CBColorFX = true;
    ws.Settings.BaseColor = PackRgb(12, 34, 56);
    EXPECT_EQ(Hex(WordColor(ws, 1)), Hex(PackRgb(12, 34, 56)));
    EXPECT_EQ(Hex(WordColor(ws, 7)), Hex(EffectColor(ws, 7)));
}

TEST_F(WordColorTest, SourceColoursTakeThePersonalColourOfTheSourceAndWrapAround)
{
    ws.Settings.CustomBar = 3;
    ws.PersonalColors = {kRed, kGreen, kBlue, kYellow, 0, 0, 0, 0};
    ApplyCustomColors(ws);
    ws.Settings.CBDual = true;
    ws.Settings.CustomBox2 = true;
    // Indexed by rank, with entry 0 unused. Sources beyond the three personal colours wrap: source
    // 5 is (5 - 1) % 3 = 1, the second colour, green, and source 7 is 6 % 3 = 0, red. Yellow is
    // stored fourth, but CustomBar 3 keeps it out.
    ws.SourceNumbers = {0, 1, 2, 3, 4, 5, 7};
    const PackedColor expected[] = {kRed, kGreen, kBlue, kRed, kGreen, kRed};
    for (int rank = 1; rank <= 6; ++rank)
        EXPECT_EQ(Hex(WordColor(ws, rank)), Hex(expected[rank - 1])) << rank;
    // Without personal colours the source numbers are not used.
    ws.Settings.CustomBox2 = false;
    ws.Settings.CBRandColor = true;
    ws.PaletteCursor = 2;
    EXPECT_EQ(Hex(WordColor(ws, 1)), Hex(kGreen));
}

// The rules apply in the order panel, variation shape, picture, no colours, and the last that
// holds decides. CBNoCols counts only in a run; outside one, the last case keeps the variation's
// shape.
TEST_F(WordColorTest, BackgroundRuleLaterRulesWin)
{
    struct Case
    {
        const char* name;
        bool variation;
        bool picture;
        bool black;
        bool noColours;
        bool inRun;
        PackedColor expected;
    };
    const PackedColor panel = PackRgb(10, 20, 30);
    const PackedColor shape = PackRgb(200, 100, 50);
    const Case cases[] = {
        {"the panel", false, false, true, false, true, panel},
        {"the variation's shape", true, false, true, false, true, shape},
        {"picture in black", true, true, true, false, true, kBlack},
        {"picture in white", false, true, false, false, true, kWhite},
        {"no colours in a run", true, true, true, true, true, kWhite},
        {"no colours outside a run", true, false, true, true, false, shape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ws.Settings.BackPanel = panel;
        ws.Settings.BackShape = shape;
        ws.Settings.ColorBox = c.variation;
        ws.Settings.PictureBox = c.picture;
        ws.Picture = Raster();
        if (c.picture)
            UsePicture();
        ws.Settings.RadioBlack = c.black;
        ws.Settings.RadioWhite = !c.black;
        ws.Settings.CBNoCols = c.noColours;
        EXPECT_EQ(Hex(BackgroundColor(ws, c.inRun)), Hex(c.expected));
    }
}

} // namespace

// Each luminance gets 0.05 added before the lighter is divided by the darker, so white on black is
// 1.05 / 0.05 = 21 in either order. Red has luminance 0.2126: 1.05 / 0.2626 is about 4.00.
TEST(ReadableColour, ContrastFollowsTheRelativeLuminance)
{
    EXPECT_NEAR(ContrastRatio(kWhite, kBlack), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kYellow, kYellow), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kRed, kWhite), 4.00, 0.01);
    EXPECT_NEAR(ContrastRatio(kYellow, kWhite), 1.07, 0.01);
    EXPECT_NEAR(ContrastRatio(PackRgb(128, 128, 128), kBlack), 5.32, 0.01);
}

TEST(ReadableColour, AColourBelowTheContrastMovesTheShortestWayInLightness)
{
    enum Way
    {
        Kept,
        Lighter,
        Darker
    };
    struct Case
    {
        const char* name;
        PackedColor colour;
        PackedColor background;
        Way way;
    };
    // White cannot get lighter, so on light grey it must go darker although it starts above the
    // background. Grey 150 reaches only about 2.96 on white, just short of 3, and has to move.
    const Case cases[] = {
        {"black on white", kBlack, kWhite, Kept},
        {"red on white, just above", kRed, kWhite, Kept},
        {"white on navy", kWhite, PackRgb(0, 0, 128), Kept},
        {"yellow on white", kYellow, kWhite, Darker},
        {"pale pink on white", PackRgb(255, 200, 200), kWhite, Darker},
        {"grey 150 on white, just below", PackRgb(150, 150, 150), kWhite, Darker},
        {"orange on white", PackRgb(230, 159, 0), kWhite, Darker},
        {"white on light grey: no room above", kWhite, PackRgb(200, 200, 200), Darker},
        {"navy on black", PackRgb(0, 0, 128), kBlack, Lighter},
        {"dark grey on a darker grey", PackRgb(90, 90, 90), PackRgb(60, 60, 60), Lighter},
        {"purple on black", PackRgb(90, 30, 120), kBlack, Lighter},
        {"sky blue on sky blue", PackRgb(86, 180, 233), PackRgb(86, 180, 233), Darker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PackedColor moved = ReadableColour(c.colour, c.background);
        EXPECT_GE(ContrastRatio(moved, c.background), kReadableContrast);
        const HslColour before = RgbToHsl(c.colour);
        const HslColour after = RgbToHsl(moved);
        // A colour that already reaches the contrast must come back unchanged; the checks on
        // direction and distance do not apply to it.
        if (c.way == Kept) {
            EXPECT_EQ(Hex(moved), Hex(c.colour));
            continue;
        }
        EXPECT_EQ(c.way == Lighter, after.lightness > before.lightness);
        // Hue and saturation stay (up to the rounding of whole channels) where the colour has any.
        if (before.saturation > 0.1 && after.lightness > 0.05 && after.lightness < 0.95) {
            EXPECT_NEAR(after.hue, before.hue, 0.02);
            EXPECT_NEAR(after.saturation, before.saturation, 0.05);
        }
        // A little less far along the same way no longer reaches the contrast: the move is the
        // shortest on its side.
        const double back = c.way == Lighter ? -0.004 : 0.004;
        EXPECT_LT(
            ContrastRatio(HslToColor(before.hue, before.saturation, after.lightness + back), c.background),
            kReadableContrast);
    }
}

TEST_F(WordColorTest, ReadableColoursMovesAndCountsOnlyTheColoursBelowTheContrast)
{
    ws.Settings.CBRandColor = true;
    ws.PaletteCursor = 1;
    // Background 0 bars no palette entry, so the four ranks show all four colours, and the panel
    // is the background they are measured against.
    ws.Settings.BackColorBar = 0;
    ws.Settings.BackPanel = kWhite; // red and blue reach 3:1 on white, green and yellow do not
    const std::vector<PackedColor> plain = {WordColor(ws, 1), WordColor(ws, 2), WordColor(ws, 3),
                                            WordColor(ws, 4)};
    EXPECT_EQ(Hex(plain), Hex({kRed, kGreen, kBlue, kYellow}));
    EXPECT_EQ(ws.ReadableMoved, 0);

    ws.Settings.ReadableColours = true;
    ws.PaletteCursor = 1;
    std::vector<PackedColor> readable;
    for (int rank = 1; rank <= 4; ++rank)
        readable.push_back(WordColor(ws, rank));
    EXPECT_EQ(Hex(readable),
              Hex({kRed, ReadableColour(kGreen, kWhite), kBlue, ReadableColour(kYellow, kWhite)}));
    EXPECT_NE(readable[1], kGreen);
    // Green has contrast 1.37 and yellow 1.07 on white, so these two are moved and counted; with
    // the setting off the counter stayed at 0.
    EXPECT_EQ(ws.ReadableMoved, 2);
}
