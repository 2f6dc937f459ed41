// Palette pictures and the palette table: reading order, the 24-colour cap, colour reduction,
// files that cannot be read, the background slider and the shipped palettes.
#include "ColourTestSupport.h"
#include "colour/PaletteGif.h"
#include "colour/Palettes.h"
#include "colour/WordColor.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks palettes in two layers. At the byte level a GIF is built in memory, ReadPaletteGif turns
// it into a colour list and a table size, and UsablePaletteColours filters that list down to the
// usable colours. At the workspace level ListPaletteFiles fills ws.PaletteNames,
// Settings.GifColorBox picks a name by index and LoadSelectedPalette fills ws.PaletteTable, so
// listing comes before selecting and selecting before loading. With N colours loaded, the table
// holds the button face at 0, the colours from 1 to N, then white and black.
constexpr PackedColor kRed = PackRgb(255, 0, 0);
constexpr PackedColor kGreen = PackRgb(0, 255, 0);
constexpr PackedColor kBlue = PackRgb(0, 0, 255);
constexpr PackedColor kBlack = PackRgb(0, 0, 0);
constexpr PackedColor kWhite = PackRgb(255, 255, 255);

// n different colours, none of them black or white.
std::vector<PackedColor> Spread(int n)
{
    std::vector<PackedColor> colours;
    // The steps keep every channel within 0 to 255 for n up to 36. At i = 29 the colour is (213,
    // 55, 117); at i = 36 red would be 262.
    for (int i = 0; i < n; ++i)
        colours.push_back(PackRgb(10 + 7 * i, 200 - 5 * i, 30 + 3 * i));
    return colours;
}

std::vector<PackedColor> UsableFrom(const QByteArray& gif)
{
    const Result<PaletteGifContents> contents = ReadPaletteGif(gif);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function has to return one.
    EXPECT_TRUE(contents.Ok()) << contents.Text().toStdString();
    return UsablePaletteColours(contents.Value().colours, contents.Value().tableSize, kPaletteCapacity);
}

TEST(PaletteGif, ColoursComeInReadingOrderWithoutBlackAndWhite)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        // One table index per pixel, row by row from the top, also when the picture is stored
        // interlaced.
        std::vector<int> indices;
        std::vector<PackedColor> table;
        // An interlaced GIF stores eight rows in the order 0, 4, 2, 6, 1, 3, 5, 7, so a reader
        // that takes the rows as stored would give the colours in that order.
        bool interlaced;
        std::vector<PackedColor> expected;
    };
    // The name does not give the order: index 0 is green, 1 white, 2 red and 3 black. The 2 by 2
    // case {3, 2, 1, 0} is therefore black and red above white and green, which leaves red, then
    // green.
    const std::vector<PackedColor> rgbw = {kGreen, kWhite, kRed, kBlack};
    const Case cases[] = {
        // red, black, green, white, red with a table of 4 entries: N = 2, red then green.
        {"red black green white red", 5, 1, {2, 3, 0, 1, 2}, rgbw, false, {kRed, kGreen}},
        {"rows from the top, each from the left", 2, 2, {3, 2, 1, 0}, rgbw, false, {kRed, kGreen}},
        {"the table's own order does not count", 3, 1, {0, 2, 0}, rgbw, false, {kGreen, kRed}},
        // Eight rows whose colour is their row number: stored interlaced, read from the top.
        {"interlaced rows read from the top", 1, 8, {0, 1, 2, 3, 4, 5, 6, 7}, Spread(8), true, Spread(8)},
        {"only black and white", 2, 1, {1, 3}, rgbw, false, {}},
        {"a colour used twice counts once", 4, 1, {2, 2, 0, 2}, rgbw, false, {kRed, kGreen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty braces mean that the picture has no table of its own, so its indices refer to
        // c.table. Comparing through Hex makes a failure print colours instead of packed numbers.
        EXPECT_EQ(Hex(UsableFrom(MakeGif(c.width, c.height, c.indices, c.table, {}, c.interlaced))),
                  Hex(c.expected));
    }
}

TEST(PaletteGif, TheTableSizeLimitsHowManyEntriesAreLookedAt)
{
    // A table of 4 entries and a picture that uses only two of them: the two padding entries are
    // black and skipped.
    const Result<PaletteGifContents> contents =
        ReadPaletteGif(MakeGif(2, 1, {0, 1}, {kRed, kBlue, kGreen, kGreen}));
    ASSERT_TRUE(contents.Ok());
    // The size is that of the table in the file, not the number of colours the picture uses, which
    // is two here.
    EXPECT_EQ(contents.Value().tableSize, 4);
    // Green is in the file's table but in no pixel, so it must not turn up; black fills the places
    // left over.
    EXPECT_EQ(Hex(contents.Value().colours), Hex({kRed, kBlue, kBlack, kBlack}));
    // The walk stops after tableSize entries, and never looks past 242.
    EXPECT_EQ(Hex(UsablePaletteColours({kRed, kGreen, kBlue}, 2, 24)), Hex({kRed, kGreen}));
    // Black entries are skipped but still count as looked at, so they can push a colour beyond the
    // limit without being returned themselves.
    std::vector<PackedColor> many(256, kBlack);
    // Index 241 is the last of the first 242 entries and is still found.
    many[241] = kRed;
    // Index 242 is the first one outside, so green must be missing although the table size of 256
    // would include it.
    many[242] = kGreen;
    EXPECT_EQ(Hex(UsablePaletteColours(many, 256, 24)), Hex(std::vector<PackedColor>{kRed}));
}

TEST(PaletteGif, ThirtyUsableColoursKeepTheFirstTwentyFour)
{
    // More colours than the cap, yet fewer than a full GIF table, so the cap of 24 is what
    // shortens the list and not a colour reduction.
    const std::vector<PackedColor> thirty = Spread(30);
    std::vector<int> indices;
    for (int i = 0; i < 30; ++i)
        indices.push_back(i);
    const std::vector<PackedColor> usable = UsableFrom(MakeGif(30, 1, indices, thirty));
    // The cut is by reading order: indices 0 to 23 stay and the last six are dropped, without any
    // merging of similar colours.
    EXPECT_EQ(Hex(usable), Hex(std::vector<PackedColor>(thirty.begin(), thirty.begin() + 24)));
}

// The reader takes the pixels' colours from the picture's own table but the limit from the global
// one, so 16 colours have to be merged into 4.
TEST(PaletteGif, MoreColoursThanTheTableAreReducedToIt)
{
    // A global table of 4 entries, and a picture with its own table of 16 colours in four groups
    // of near neighbours.
    const std::vector<PackedColor> groups = {PackRgb(200, 40, 40), PackRgb(40, 160, 40), PackRgb(40, 40, 200),
                                             PackRgb(220, 200, 40)};
    // Each group holds its base plus 0, 4, 8 and 12 in every channel. The reds of the first group
    // are 200, 204, 208 and 212.
    std::vector<PackedColor> local;
    for (PackedColor base : groups)
        for (int k = 0; k < 4; ++k)
            local.push_back(
                PackRgb(PackedRed(base) + 4 * k, PackedGreen(base) + 4 * k, PackedBlue(base) + 4 * k));
    // The pixels run through the table once, group after group, so the order in which the groups
    // first appear equals their order in the list above.
    std::vector<int> indices;
    for (int i = 0; i < 16; ++i)
        indices.push_back(i);
    const Result<PaletteGifContents> contents =
        ReadPaletteGif(MakeGif(16, 1, indices, {kRed, kGreen, kBlue, kWhite}, local));
    ASSERT_TRUE(contents.Ok()) << contents.Text().toStdString();
    EXPECT_EQ(contents.Value().tableSize, 4);
    // Fatal on purpose, since the loop below indexes the colours by group number.
    ASSERT_EQ(contents.Value().colours.size(), 4u);
    // One colour per group, in the order the groups first appear, each near its group.
    for (size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(Hex(groups[g]));
        // The mean of a group lies 6 above its base. For a base of 200 the accepted range is 194
        // to 218, which leaves the reduction free to choose a member, the mean or something close
        // by.
        EXPECT_NEAR(PackedRed(contents.Value().colours[g]), PackedRed(groups[g]) + 6, 12);
        EXPECT_NEAR(PackedGreen(contents.Value().colours[g]), PackedGreen(groups[g]) + 6, 12);
        EXPECT_NEAR(PackedBlue(contents.Value().colours[g]), PackedBlue(groups[g]) + 6, 12);
    }
}

TEST(PaletteGif, BrokenPicturesAreRefusedWithAReason)
{
    // A readable picture to cut pieces from, so that the truncated cases fail because of the cut
    // and not because of their content.
    const QByteArray good = MakeGif(3, 1, {0, 1, 2}, {kRed, kGreen, kBlue, kWhite});
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // A GIF signature and screen descriptor take 6 + 7 = 13 bytes, so the third case ends before
    // any colour table. The fourth loses its last 6 bytes and so breaks off near the end. The last
    // one has neither a global nor a local table.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not a GIF", QByteArray("\x89PNG\r\n\x1a\n0000")},
        {"header only", good.left(13)},
        {"cut in the picture", good.left(good.size() - 6)},
        {"no colour table", MakeGif(2, 1, {0, 1}, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<PaletteGifContents> contents = ReadPaletteGif(c.bytes);
        EXPECT_FALSE(contents.Ok());
        // The text is what a user would be shown, so a refusal without one counts as a failure
        // too.
        EXPECT_FALSE(contents.Text().isEmpty());
    }
}

TEST(PaletteGif, WrittenPicturesReadBackExactly)
{
    QImage picture(6, 2, QImage::Format_RGB32);
    // Six pixels but five different colours, since (1, 2, 3) occurs twice.
    const QRgb colours[6] = {qRgb(1, 2, 3), qRgb(250, 10, 10), qRgb(1, 2, 3),
                             qRgb(0, 0, 0), qRgb(9, 99, 199),  qRgb(255, 255, 255)};
    for (int x = 0; x < 6; ++x) {
        picture.setPixel(x, 0, colours[x]);
        // The second row mirrors the first. It adds no colour, so the first row alone decides the
        // reading order.
        picture.setPixel(x, 1, colours[5 - x]);
    }
    const Result<QByteArray> bytes = EncodePaletteGif(picture);
    ASSERT_TRUE(bytes.Ok()) << bytes.Text().toStdString();
    const Result<PaletteGifContents> contents = ReadPaletteGif(bytes.Value());
    ASSERT_TRUE(contents.Ok());
    // GIF tables hold a power of two entries, so five colours need a table of 8.
    EXPECT_EQ(contents.Value().tableSize, 8);
    // Black and white are in the file but are filtered out here, and the repeated colour is listed
    // once, at its first place.
    EXPECT_EQ(Hex(UsablePaletteColours(contents.Value().colours, contents.Value().tableSize, 24)),
              Hex({PackRgb(1, 2, 3), PackRgb(250, 10, 10), PackRgb(9, 99, 199)}));

    // A GIF table ends at 256 colours. Red counts from 0 to 255 with green 0, then from 0 to 43
    // with green 1, which makes 300 different colours.
    QImage tooColourful(300, 1, QImage::Format_RGB32);
    for (int x = 0; x < 300; ++x)
        tooColourful.setPixel(x, 0, qRgb(x % 256, x / 256, 7));
    const Result<QByteArray> refused = EncodePaletteGif(tooColourful);
    // Fatal, because the kind and text read next have a meaning only for a refused picture.
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Kind(), ErrorKind::BadData);
    EXPECT_FALSE(refused.Text().isEmpty());
}

// ---- The palette table

using PaletteTableTest = ColourFixture;

TEST_F(PaletteTableTest, ALoadedPaletteFillsTheTableAndTheSliderRange)
{
    UsePalette(QStringLiteral("three"), {kRed, kGreen, kBlue});
    EXPECT_EQ(ws.PaletteCount, 3);
    // Reads N + 3 = 6 entries: the button face, the three colours, then white and black.
    EXPECT_EQ(Hex(std::vector<PackedColor>(ws.PaletteTable.begin(), ws.PaletteTable.begin() + 6)),
              Hex({kButtonFace, kRed, kGreen, kBlue, kWhite, kBlack}));
    // The slider's highest position is the black entry, N + 2 = 5.
    EXPECT_EQ(ws.Settings.BackColorBarMax, 5);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PaletteTableTest, AMissingOrUnreadableFileLeavesAConsistentTableAndNamesTheFile)
{
    // It begins like a GIF, so the listing takes it and the fault shows only when it is loaded.
    WritePalette(QStringLiteral("broken"), QByteArray("GIF89a but nothing more"));
    WritePalette(QStringLiteral("gone"), MakeGif(1, 1, {0}, {kRed, kGreen}));
    std::vector<int> indices = {0, 1, 2};
    WritePalette(QStringLiteral("good"), MakeGif(3, 1, indices, {kRed, kGreen, kBlue, kWhite}));
    ListPaletteFiles(ws);
    // The loop selects by index, so 0 must be the broken file, 1 the missing one and 2 the good
    // one.
    ASSERT_EQ(ws.PaletteNames,
              QStringList({QStringLiteral("broken"), QStringLiteral("gone"), QStringLiteral("good")}));
    // Taken away after the list was made.
    QFile::remove(QDir(ws.Folders.Colours).filePath(QStringLiteral("gone.gif")));

    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        // Loads the good palette before each failure. The table then holds three colours, and the
        // checks below prove that a failed load clears them instead of leaving the old ones
        // behind.
        ws.Settings.GifColorBox = 2;
        ASSERT_TRUE(LoadSelectedPalette(ws));
        ws.Settings.GifColorBox = index;
        // Each round must count its own warning, not the one from the round before.
        host.messages.clear();
        EXPECT_FALSE(LoadSelectedPalette(ws));
        EXPECT_EQ(ws.PaletteCount, 0);
        // With N = 0 white moves to entry 1 and black to entry 2, so the slider's maximum becomes
        // 2.
        EXPECT_EQ(Hex(std::vector<PackedColor>(ws.PaletteTable.begin(), ws.PaletteTable.begin() + 3)),
                  Hex({kButtonFace, kWhite, kBlack}));
        EXPECT_EQ(ws.Settings.BackColorBarMax, 2);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].kind, MessageKind::Warning);
        EXPECT_TRUE(host.messages[0].text.contains(index == 0 ? QStringLiteral("broken.gif")
                                                              : QStringLiteral("gone.gif")))
            << host.messages[0].text.toStdString();
        // Words still get a colour, without looping: black when there is none.
        ws.Settings.BackColorBar = 0;
        EXPECT_EQ(Hex(WordColor(ws, 1)), Hex(kBlack));
    }
}

TEST_F(PaletteTableTest, ThePaletteListHoldsTheGifFilesByName)
{
    // Written out of order, so the sorted result cannot come from the order of creation.
    for (const char* name : {"zeta", "Alpha", "spring garden", "mid"})
        WritePalette(QString::fromLatin1(name), MakeGif(1, 1, {0}, {kRed, kGreen}));
    QFile notPalette(QDir(ws.Folders.Colours).filePath(QStringLiteral("readme.txt")));
    ASSERT_TRUE(notPalette.open(QIODevice::WriteOnly));
    notPalette.close();
    // A selection that differs from 0, so the reset made by the listing can be seen.
    ws.Settings.GifColorBox = 3;
    ListPaletteFiles(ws);
    EXPECT_EQ(ws.PaletteNames, QStringList({QStringLiteral("Alpha"), QStringLiteral("mid"),
                                            QStringLiteral("spring garden"), QStringLiteral("zeta")}));
    EXPECT_EQ(ws.Settings.GifColorBox, 0);
}

// GIFPalette chooses the background after a palette change, and its return value tells whether to
// redraw. Educational mode keeps the background colour and asks for no redraw; there the slider
// moves to black only while the program starts.
TEST_F(PaletteTableTest, GIFPaletteKeepsAWhiteBackgroundWhiteAndMakesEveryOtherBlack)
{
    struct Case
    {
        const char* name;
        PackedColor backgroundBefore;
        bool startupDone;
        bool educational;
        int expectedPosition;
        PackedColor expectedBackground;
        bool redraw;
    };
    // A palette of 4 colours: N + 1 = 5 is white, N + 2 = 6 black.
    const Case cases[] = {
        {"white stays white", kWhite, true, false, 5, kWhite, true},
        {"grey becomes black", kButtonFace, true, false, 6, kBlack, true},
        {"a palette colour becomes black", kGreen, true, false, 6, kBlack, true},
        {"while the program starts", kButtonFace, false, false, 6, kBlack, true},
        {"educational mode leaves the slider", kWhite, true, true, 2, kWhite, false},
        {"educational mode while starting", kWhite, false, true, 6, kWhite, false},
    };
    const std::vector<PackedColor> four = {kRed, kGreen, kBlue, PackRgb(9, 9, 9)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UsePalette(QStringLiteral("four"), four);
        ws.Settings.BackPanel = c.backgroundBefore;
        // Position 2 is neither white (5) nor black (6), so a slider that was moved can be told
        // from one left alone. It is set after the palette is loaded, so that GIFPalette starts
        // from exactly these values.
        ws.Settings.BackColorBar = 2;
        ws.StartupDone = c.startupDone;
        ws.Settings.CBEducat = c.educational;
        EXPECT_EQ(GIFPalette(ws), c.redraw);
        EXPECT_EQ(ws.Settings.BackColorBar, c.expectedPosition);
        EXPECT_EQ(Hex(ws.Settings.BackPanel), Hex(c.expectedBackground));
    }
}

TEST_F(PaletteTableTest, TheBackgroundSliderTakesItsTableEntry)
{
    UsePalette(QStringLiteral("two"), {kRed, kGreen});
    struct Case
    {
        int position;
        bool bySlider;
        int storedPosition;
        PackedColor background;
    };
    // With N = 2 the last position is 4. Position 16 lies beyond the table and is stored as 4,
    // giving black.
    const Case cases[] = {
        {0, true, 0, kButtonFace}, {1, false, 1, kRed},   {2, true, 2, kGreen},
        {3, true, 3, kWhite},      {4, false, 4, kBlack}, {16, true, 4, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // The return value follows bySlider, while the position and the colour are stored in both
        // cases.
        EXPECT_EQ(BackColorBarChange(ws, c.position, c.bySlider), c.bySlider);
        EXPECT_EQ(ws.Settings.BackColorBar, c.storedPosition);
        EXPECT_EQ(Hex(ws.Settings.BackPanel), Hex(c.background));
        EXPECT_EQ(Hex(BackgroundColor(ws, false)), Hex(c.background));
    }
}

TEST_F(PaletteTableTest, TheStripShowsEqualBandsAndTheEditRowOffersWhiteAndBlack)
{
    UsePalette(QStringLiteral("three"), {kRed, kGreen, kBlue});
    const Raster strip = PaletteStrip(ws, 224, 21);
    ASSERT_EQ(strip.Width(), 224);
    ASSERT_EQ(strip.Height(), 21);
    // Bands: round(224 * (d - 1) / 3) to round(224 * d / 3), that is 0, 75, 149, 224.
    const struct
    {
        int x;
        // Takes the pixels on both sides of each border, where a wrong rounding would show first.
        PackedColor colour;
    } samples[] = {{0, kRed}, {74, kRed}, {75, kGreen}, {148, kGreen}, {149, kBlue}, {223, kBlue}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.x);
        EXPECT_EQ(Hex(ArgbToPacked(strip.Pixel(sample.x, 0))), Hex(sample.colour));
        EXPECT_EQ(Hex(ArgbToPacked(strip.Pixel(sample.x, 20))), Hex(sample.colour));
    }

    const Raster row = EditColourRow(ws);
    // 20 pixels for each palette colour and 40 for white and black together: 3 * 20 + 40 = 100.
    ASSERT_EQ(row.Width(), 3 * 20 + 40);
    ASSERT_EQ(row.Height(), 18);
    const PackedColor expected[] = {kRed, kGreen, kBlue, kWhite, kBlack};
    for (int k = 0; k < 5; ++k) {
        // The top left and bottom right pixel of each field. For black, k = 4, these are x = 80
        // and x = 99.
        EXPECT_EQ(Hex(ArgbToPacked(row.Pixel(20 * k, 0))), Hex(expected[k]));
        EXPECT_EQ(Hex(ArgbToPacked(row.Pixel(20 * k + 19, 17))), Hex(expected[k]));
    }
}

// ---- The shipped palettes

TEST(ShippedPalettes, EveryNamedPaletteIsThereAndOffersAtLeastFourColours)
{
    const QStringList expected = {
        QStringLiteral("acorns"),
        QStringLiteral("armandstulips"),
        QStringLiteral("aztec"),
        QStringLiteral("bamboo1"),
        QStringLiteral("birdy"),
        QStringLiteral("bluegray"),
        QStringLiteral("blueheaven"),
        QStringLiteral("brightflowers"),
        QStringLiteral("christmasrose"),
        QStringLiteral("cinnamonroll"),
        QStringLiteral("clove"),
        QStringLiteral("coll2"),
        QStringLiteral("daybreak"),
        QStringLiteral("fall"),
        QStringLiteral("fies"),
        QStringLiteral("geisha"),
        QStringLiteral("hawaiianneutral"),
        QStringLiteral("kingsplay"),
        QStringLiteral("lanterns"),
        QStringLiteral("mogen"),
        QStringLiteral("nightskies"),
        QStringLiteral("oceanatsunrise"),
        QStringLiteral("pearl"),
        QStringLiteral("purpleorangegreen2"),
        QStringLiteral("spring garden"),
        QStringLiteral("summerdream"),
        QStringLiteral("teenwist2"),
        QStringLiteral("testcolors"),
        QStringLiteral("tropic"),
        QStringLiteral("znozoic"),
        QStringLiteral("zz colour-blind cividis"),
        QStringLiteral("zz colour-blind magma"),
        QStringLiteral("zz colour-blind okabe-ito"),
        QStringLiteral("zz colour-blind viridis"),
    };
    // Compares the whole list including its order, so a palette file added, renamed or removed
    // needs the same change here.
    EXPECT_EQ(PaletteNamesIn(ShippedColours()), expected);

    RecordingHost host;
    Workspace ws(host);
    ws.Folders.Colours = ShippedColours();
    ListPaletteFiles(ws);
    for (int i = 0; i < ws.PaletteNames.size(); ++i) {
        SCOPED_TRACE(ws.PaletteNames[i].toStdString());
        ws.Settings.GifColorBox = i;
        ASSERT_TRUE(LoadSelectedPalette(ws));
        EXPECT_GE(ws.PaletteCount, 4);
        EXPECT_LE(ws.PaletteCount, kPaletteCapacity);
        // Entries 1 to N alone, without the button face, white and black. The set drops
        // duplicates, so a size equal to N proves that no colour occurs twice.
        const std::set<PackedColor> distinct(ws.PaletteTable.begin() + 1,
                                             ws.PaletteTable.begin() + ws.PaletteCount + 1);
        EXPECT_EQ(static_cast<int>(distinct.size()), ws.PaletteCount);
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST(ShippedPalettes, NightSkiesAreDarkBluesAndSilverAndTropicIsBright)
{
    RecordingHost host;
    Workspace ws(host);
    ws.Folders.Colours = ShippedColours();
    ListPaletteFiles(ws);
    // Selects a palette by name and returns a copy of entries 1 to N, so the second call does not
    // disturb the colours taken from the first.
    const auto load = [&](const char* name) {
        ws.Settings.GifColorBox = static_cast<int>(ws.PaletteNames.indexOf(QString::fromLatin1(name)));
        EXPECT_TRUE(LoadSelectedPalette(ws));
        return std::vector<PackedColor>(ws.PaletteTable.begin() + 1,
                                        ws.PaletteTable.begin() + ws.PaletteCount + 1);
    };
    int dark = 0;
    for (PackedColor c : load("nightskies")) {
        SCOPED_TRACE(Hex(c));
        // Blue is the strongest channel, of the dark blues and of the bluish silver alike.
        EXPECT_GE(PackedBlue(c), std::max(PackedRed(c), PackedGreen(c)));
        // Counts as dark by the blue channel alone, which suffices because the check above has
        // shown blue to be the strongest.
        dark += PackedBlue(c) < 150 ? 1 : 0;
    }
    EXPECT_GE(dark, 4);
    int vivid = 0;
    for (PackedColor c : load("tropic")) {
        const int high = std::max({PackedRed(c), PackedGreen(c), PackedBlue(c)});
        const int low = std::min({PackedRed(c), PackedGreen(c), PackedBlue(c)});
        // Vivid means bright and far from grey: (200, 40, 40) counts with a spread of 160, (200,
        // 180, 150) does not with a spread of 50.
        vivid += high >= 150 && high - low >= 100 ? 1 : 0;
    }
    EXPECT_GE(vivid, 8);
}

} // namespace
