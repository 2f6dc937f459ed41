// Personal colours: making them, editing one, the strip, putting them into the table, and saving
// them as a palette of their own.
#include "ColourTestSupport.h"
#include "base/Random.h"
#include "colour/PaletteGif.h"
#include "colour/Palettes.h"
#include "colour/PersonalColours.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using PersonalColoursTest = ColourFixture;

// Follows personal colours from creation to a saved palette. The colours live in
// ws.PersonalColors, and Settings.CustomBar says how many from the front are in use.
// CreateCustomColors fills them, ModifyColors changes the one under a click, and ApplyCustomColors
// copies those in use into the palette table. SaveCustomPalette writes them as a GIF that the
// ordinary palette loading can read back. The recording host keeps the messages and captions and
// supplies scripted answers to questions.
TEST_F(PersonalColoursTest, CreatingDrawsRandomColoursAndSwitchesMultipleSourcesOff)
{
    ws.Settings.CustomBar = 5;
    ws.Settings.CBDual = true;
    ws.Settings.CustomBox2 = false;
    EXPECT_FALSE(CreateCustomColors(ws));
    EXPECT_FALSE(ws.Settings.CBDual);
    EXPECT_EQ(host.settingCaptions[QStringLiteral("CustomBar")], QStringLiteral("Number of colors: 5"));
    const auto first = ws.PersonalColors;
    for (int i = 0; i < 5; ++i) {
        const PackedColor c = first[static_cast<size_t>(i)];
        EXPECT_LE(std::max({PackedRed(c), PackedGreen(c), PackedBlue(c)}), 254) << i;
    }
    // The generator is seeded afresh, so the same seed gives the same colours.
    ws.Settings.CustomBox2 = true;
    EXPECT_TRUE(CreateCustomColors(ws));
    EXPECT_EQ(ws.PersonalColors, first);
}

TEST(PersonalPatches, AClickFindsThePatchUnderIt)
{
    struct Case
    {
        // Measured from the left edge of the strip; values outside it are allowed and hit nothing.
        int x;
        int width;
        int count;
        // Counted from 1, with 0 for a border or a place outside the strip.
        int patch;
    };
    // A width of 231 split in three has borders at 77 and 154. Split in two the border falls at
    // 115.5, and 116 is the pixel that counts as border.
    const Case cases[] = {
        {1, 231, 2, 1},
        {115, 231, 2, 1},
        {116, 231, 2, 0} /* border */,
        {117, 231, 2, 2},
        {230, 231, 2, 2},
        {0, 231, 3, 0},
        {76, 231, 3, 1},
        {77, 231, 3, 0},
        {78, 231, 3, 2},
        {229, 231, 6, 6} /* the last patch reaches the edge */,
        {231, 231, 6, 0},
        {50, 231, 1, 1},
        {-3, 231, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PersonalPatchAt(c.x, c.width, c.count), c.patch) << c.x << " of " << c.count;
}

TEST_F(PersonalColoursTest, EditingStoresTheChosenColourButNeverPureWhite)
{
    ws.Settings.CustomBar = 3;
    // Three different greys, so a mix-up of slots would be noticed. On a strip of 231 pixels they
    // cover the areas around the borders at 77 and 154.
    ws.PersonalColors = {PackRgb(1, 1, 1), PackRgb(2, 2, 2), PackRgb(3, 3, 3), 0, 0, 0, 0, 0};
    struct Case
    {
        int x;
        // Empty stands for a dialog that was cancelled.
        std::optional<PackedColor> answer;
        bool changed;
        // Counted from 0, one less than the patch number: x = 100 hits patch 2, which is slot 1.
        int index;
        PackedColor stored;
    };
    // The rows share one workspace and build on each other. The last one expects slot 0 to hold
    // the 254 grey that the second row stored there.
    const Case cases[] = {
        {100, PackRgb(10, 20, 30), true, 1, PackRgb(10, 20, 30)},
        {10, PackRgb(255, 255, 255), true, 0, PackRgb(254, 254, 254)},
        {200, std::nullopt, false, 2, PackRgb(3, 3, 3)},
        {77, PackRgb(99, 99, 99), false, 0, PackRgb(254, 254, 254)}, // a border: no dialog
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        std::optional<PackedColor> shownWith;
        // Stands in for the colour dialog. It notes the colour it was opened with, so an empty
        // shownWith afterwards means that it was not called.
        const auto dialog = [&](PackedColor start) {
            shownWith = start;
            return c.answer;
        };
        // Read before the call, since ModifyColors may overwrite the slot.
        const PackedColor before = ws.PersonalColors[static_cast<size_t>(c.index)];
        EXPECT_EQ(ModifyColors(ws, c.x, 231, dialog), c.changed);
        EXPECT_EQ(shownWith.has_value(), c.x != 77);
        if (shownWith) {
            // The dialog must open on the colour the patch has now.
            EXPECT_EQ(Hex(*shownWith), Hex(before));
        }
        EXPECT_EQ(Hex(ws.PersonalColors[static_cast<size_t>(c.index)]), Hex(c.stored));
    }
}

TEST_F(PersonalColoursTest, TheStripAndTheTableShowTheColoursInUse)
{
    // Four colours, one more than the personal set, so the slider range of the loaded palette (6)
    // differs from that of the personal colours (5).
    UsePalette(QStringLiteral("p"),
               {PackRgb(9, 9, 90), PackRgb(9, 90, 9), PackRgb(90, 9, 9), PackRgb(5, 5, 5)});
    ws.Settings.BackColorBar = 3;
    ws.Settings.BackPanel = PackRgb(90, 9, 9);
    ws.Settings.CustomBar = 3;
    // The fourth colour is set but lies beyond CustomBar = 3, so it must appear neither in the
    // strip nor in the table.
    ws.PersonalColors = {
        PackRgb(200, 0, 0), PackRgb(0, 200, 0), PackRgb(0, 0, 200), PackRgb(7, 7, 7), 0, 0, 0, 0};

    const Raster strip = PersonalColourStrip(ws, 231, 21);
    // Each band is 231 / 3 = 77 pixels wide: 0 to 76, 77 to 153 and 154 to 230.
    EXPECT_EQ(Hex(ArgbToPacked(strip.Pixel(0, 0))), Hex(PackRgb(200, 0, 0)));
    EXPECT_EQ(Hex(ArgbToPacked(strip.Pixel(77, 20))), Hex(PackRgb(0, 200, 0)));
    EXPECT_EQ(Hex(ArgbToPacked(strip.Pixel(230, 10))), Hex(PackRgb(0, 0, 200)));

    ApplyCustomColors(ws);
    EXPECT_EQ(ws.PaletteCount, 3);
    EXPECT_EQ(Hex(std::vector<PackedColor>(ws.PaletteTable.begin(), ws.PaletteTable.begin() + 6)),
              Hex({kButtonFace, PackRgb(200, 0, 0), PackRgb(0, 200, 0), PackRgb(0, 0, 200),
                   PackRgb(255, 255, 255), PackRgb(0, 0, 0)}));
    // The background slider stays where it was.
    EXPECT_EQ(ws.Settings.BackColorBar, 3);
    // Still 4 + 2 from the loaded palette, not 3 + 2 from the personal colours.
    EXPECT_EQ(ws.Settings.BackColorBarMax, 6);
    // Entry 3 of the table is now (0, 0, 200), but the background keeps the colour it had before.
    EXPECT_EQ(Hex(ws.Settings.BackPanel), Hex(PackRgb(90, 9, 9)));
}

TEST_F(PersonalColoursTest, ASavedSetReadsBackInItsOrder)
{
    ws.Settings.CustomBar = 4;
    // Includes the two difficult colours, the lightest grey allowed and pure black, because
    // palette reading skips pure white and pure black.
    ws.PersonalColors = {
        PackRgb(200, 10, 10), PackRgb(254, 254, 254), PackRgb(0, 0, 0), PackRgb(10, 10, 200), 0, 0, 0, 0};
    const QImage picture = PersonalPalettePicture(ws);
    // Each colour takes 28 pixels and a final gap of 4 closes the row: 4 * 28 + 4 = 116. The first
    // box runs from 4 to 27 in both directions.
    EXPECT_EQ(picture.size(), QSize(4 * 28 + 4, 32));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(4, 4), qRgb(0, 0, 0)); // the black edge
    EXPECT_EQ(picture.pixel(27, 27), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(28, 28), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(16, 16), qRgb(200, 10, 10));

    ListPaletteFiles(ws);
    EXPECT_EQ(SaveCustomPalette(ws, QStringLiteral("Mine")), PaletteSaveOutcome::Saved);
    // Saving has to add the name itself, as the folder is not listed again here.
    EXPECT_TRUE(ws.PaletteNames.contains(QStringLiteral("Mine")));
    ws.Settings.GifColorBox = static_cast<int>(ws.PaletteNames.indexOf(QStringLiteral("Mine")));
    ASSERT_TRUE(LoadSelectedPalette(ws));
    // Pure black is kept as the darkest grey, so that it is not taken for the edge.
    EXPECT_EQ(Hex(std::vector<PackedColor>(ws.PaletteTable.begin() + 1,
                                           ws.PaletteTable.begin() + 1 + ws.PaletteCount)),
              Hex({PackRgb(200, 10, 10), PackRgb(254, 254, 254), PackRgb(1, 1, 1), PackRgb(10, 10, 200)}));
}

TEST_F(PersonalColoursTest, SavingOverAnExistingSetAsksFirst)
{
    ws.Settings.CustomBar = 2;
    ws.PersonalColors = {PackRgb(50, 60, 70), PackRgb(80, 90, 100), 0, 0, 0, 0, 0, 0};
    // Not a GIF, so the file's content shows at once whether it was replaced.
    const QString path = WritePalette(QStringLiteral("Taken"), QByteArray("old bytes"));
    ListPaletteFiles(ws);
    const int selected = ws.Settings.GifColorBox = 0;

    // The answer has to be set before the call that asks the question.
    host.answers = {MessageAnswer::No};
    EXPECT_EQ(SaveCustomPalette(ws, QStringLiteral("Taken")), PaletteSaveOutcome::KeptOld);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("The colour set \"Taken\" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(ReadAll(path), QByteArray("old bytes"));
    EXPECT_EQ(ws.PaletteNames.count(QStringLiteral("Taken")), 1);

    host.answers = {MessageAnswer::Yes};
    EXPECT_EQ(SaveCustomPalette(ws, QStringLiteral("Taken")), PaletteSaveOutcome::Saved);
    EXPECT_TRUE(ReadPaletteGif(ReadAll(path)).Ok());
    // Replacing a file must not enter its name a second time.
    EXPECT_EQ(ws.PaletteNames.count(QStringLiteral("Taken")), 1);
    EXPECT_EQ(ws.Settings.GifColorBox, selected);
}

TEST_F(PersonalColoursTest, OnlyAPlainNameIsTaken)
{
    EXPECT_EQ(SaveCustomPaletteQuestion(ws).proposal, QStringLiteral("MyColourSet"));
    // No name at all means the user backed out, which is silent, unlike the empty name below,
    // which gets a warning.
    EXPECT_EQ(SaveCustomPalette(ws, std::nullopt), PaletteSaveOutcome::Cancelled);
    EXPECT_TRUE(host.messages.empty());

    // Refused are both kinds of path separator, two dots in a row even inside a name, and names
    // that are empty or blank.
    const char* const refused[] = {"../escape", "sub/name", "sub\\name", "..", "a..b", "", "   "};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        host.messages.clear();
        EXPECT_EQ(SaveCustomPalette(ws, QString::fromUtf8(name)), PaletteSaveOutcome::Refused);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].kind, MessageKind::Warning);
    }
    EXPECT_TRUE(QDir(ws.Folders.Colours).entryList(QDir::Files).isEmpty());
    // The place where "../escape" would have ended up, one level above the colours folder.
    EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("data/escape.gif"))));

    // Umlauts, spaces and an ampersand are plain characters and reach the file name unchanged.
    EXPECT_EQ(SaveCustomPalette(ws, QStringLiteral("Frühling & Sonne")), PaletteSaveOutcome::Saved);
    EXPECT_TRUE(QFileInfo::exists(QDir(ws.Folders.Colours).filePath(QStringLiteral("Frühling & Sonne.gif"))));
}

TEST_F(PersonalColoursTest, AFolderThatCannotBeWrittenSaysSo)
{
    // The colours folder is a file: nothing can be written beneath it.
    QDir(ws.Folders.Colours).removeRecursively();
    // A file in the folder's place makes writing fail whatever rights the test runs with. The
    // folder has to be removed first to free the name.
    QFile blocker(ws.Folders.Colours);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(SaveCustomPalette(ws, QStringLiteral("Mine")), PaletteSaveOutcome::Failed);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    // The name enters the list only if the file was written, so the list offers nothing that
    // cannot be loaded.
    EXPECT_FALSE(ws.PaletteNames.contains(QStringLiteral("Mine")));
}

} // namespace
