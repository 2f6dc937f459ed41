/*
 * Checks a sheet that lists fonts, each as a name above a sample line, from its geometry through
 * its drawn pixels to the saved JPEG. ComputeFontSheetLayout turns a font count and a base size S
 * into rectangles, and the expected positions are worked out by hand for 19 fonts at S = 56. The
 * pixel test computes the layout again with the arguments given to BuildFontSheet, because the
 * image does not carry its rectangles. The last cases run PrintFontExamples against a recording
 * host, whose queued file answers stand in for the user's choice in the save dialog.
 */
#include "print/FontSheet.h"

#include "RecordingHost.h"
#include "TempDir.h"
#include "model/Workspace.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

TEST(FontSheet, SampleHasFortyNineCharactersWithOneQuote)
{
    const QString sample = FontSheetSample();
    EXPECT_EQ(sample.size(), 49);
    EXPECT_EQ(sample.count(QLatin1Char('"')), 1);
    // The fixed prefix is 28 characters long, so the semicolon is at index 27 and the quote at 28.
    EXPECT_EQ(sample.indexOf(QLatin1Char('"')), sample.indexOf(QLatin1Char(';')) + 1);
    EXPECT_TRUE(sample.startsWith(QStringLiteral("ABCabc[{/|)<=+-_*&%$#@!?.,:;")));
    EXPECT_TRUE(sample.endsWith(QString::fromUtf8("ÁÉÍÓÚçÇ")));
}

TEST(FontSheet, HeightIsFourMillimetresAFontAtThreeHundredDpi)
{
    // Rounding comes after the multiplication: 19 fonts are 76 mm, and 76 / 25.4 * 300 = 897.6
    // gives 898, while 19 times the rounded 47 would give only 893.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 47}, {19, 898}, {100, 4724}, {500, 23622}};
    for (const auto& [fonts, height] : cases)
        EXPECT_EQ(FontSheetHeight(fonts), height) << fonts;
}

TEST(FontSheet, NineteenFontsFillThreeColumnsOfSixAndOneMore)
{
    const FontSheetLayout layout = ComputeFontSheetLayout(19, 56);
    EXPECT_EQ(layout.width, 4843);
    EXPECT_EQ(layout.slotsPerColumn, 6);
    // Fatal on a wrong count, because fixed slot indexes are read below.
    ASSERT_EQ(layout.slots.size(), 19u);
    int perColumn[4] = {};
    for (const FontSheetSlot& slot : layout.slots)
        ++perColumn[slot.column];
    EXPECT_EQ(perColumn[0], 6);
    EXPECT_EQ(perColumn[1], 6);
    EXPECT_EQ(perColumn[2], 6);
    EXPECT_EQ(perColumn[3], 1);
    // Filled column by column, in list order.
    for (size_t i = 0; i < layout.slots.size(); ++i) {
        EXPECT_EQ(layout.slots[i].font, static_cast<int>(i));
        EXPECT_EQ(layout.slots[i].column, static_cast<int>(i) / 6);
        EXPECT_EQ(layout.slots[i].row, static_cast<int>(i) % 6);
    }
    // x = round(c * 4843 / 4.2) + 200; y = round(r * height / (N / 3.8)) + 180.
    const int xs[] = {200, 1353, 2506, 3659};
    // The column pitch is 4843 / 4.2 = 1153.1, so column 2 starts at round(2306.2) + 200 = 2506.
    for (const FontSheetSlot& slot : layout.slots)
        EXPECT_EQ(slot.nameRect.left(), xs[slot.column]);
    EXPECT_EQ(layout.slots[0].nameRect.top(), 180);
    EXPECT_EQ(layout.slots[1].nameRect.top(), 360); // round(898 / 5) + 180
    // Row 5 lies one full FontSheetHeight(19) below the first: 898 + 180 = 1078.
    EXPECT_EQ(layout.slots[5].nameRect.top(), 1078);
    // The name is clipped to 1000 x 2 S; the sample starts 1.65 S below and ends at 3 S.
    EXPECT_EQ(layout.slots[0].nameRect, QRect(200, 180, 1000, 112));
    // 1.65 x 56 = 92.4 puts the sample's top at 180 + 92 = 272. It ends at 180 + 168 = 348, which
    // leaves 76 pixels of height.
    EXPECT_EQ(layout.slots[0].sampleRect, QRect(200, 272, 1000, 76));
    // A short list: the sheet grows so that its last row is not cut off.
    EXPECT_GE(layout.height, layout.slots[5].sampleRect.bottom() + 1);
    // The last row starts at 1078, already below 898, and its sample takes up the pixels to 1245,
    // so the sheet must be at least 1246 high.
    EXPECT_GT(layout.height, FontSheetHeight(19));
}

TEST(FontSheet, ALongListKeepsThePitchHeight)
{
    const FontSheetLayout layout = ComputeFontSheetLayout(500, 56);
    EXPECT_EQ(layout.height, 23622);
    EXPECT_EQ(layout.slotsPerColumn, 126);
    EXPECT_EQ(layout.slots.size(), 500u);
    for (const FontSheetSlot& slot : layout.slots)
        EXPECT_LE(slot.sampleRect.bottom(), layout.height);
}

TEST(FontSheet, AClickNamesTheFontUnderIt)
{
    const FontSheetLayout layout = ComputeFontSheetLayout(19, 56);
    EXPECT_EQ(FontSheetFontAt(layout, QPoint(205, 185)), 0);
    // A QRect 1000 wide from 200 ends at pixel 1199, so this is the last column that still hits.
    EXPECT_EQ(FontSheetFontAt(layout, QPoint(1199, 300)), 0); // on the sample line
    // Counted from zero this is column 1, row 1, and with six slots to a column the font is 1 * 6
    // + 1 = 7.
    EXPECT_EQ(FontSheetFontAt(layout, QPoint(1360, 365)), 7); // column 2, row 2
    EXPECT_EQ(FontSheetFontAt(layout, QPoint(3700, 200)), 18);
    // Column 3 holds only font 18, so its second row has no slot to hit.
    EXPECT_EQ(FontSheetFontAt(layout, QPoint(3700, 400)), -1); // past the last font
    EXPECT_EQ(FontSheetFontAt(layout, QPoint(100, 185)), -1);  // the margin
    EXPECT_EQ(FontSheetFontAt(layout, QPoint(1250, 185)), -1); // between columns
}

// Counts the dark pixels in a strip at most 150 wide that starts at x, over the rows of rect. The
// strip is cut at the sheet's right edge but not at its top or bottom, so rect must lie within the
// sheet's height.
int InkColumnsRightOf(const QImage& sheet, const QRect& rect, int x)
{
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int cx = x; cx < std::min(sheet.width(), x + 150); ++cx)
            if (qGray(sheet.pixel(cx, y)) < 128)
                ++ink;
    return ink;
}

TEST(FontSheet, TheSheetShowsEveryNameWholeALongOneSmaller)
{
    QStringList fonts = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                         QStringLiteral("Liberation Mono")};
    // The fourth name is 72 characters long, too wide for 1000 pixels at the full size.
    fonts.append(QStringLiteral("DejaVu Sans ") + QString(60, QLatin1Char('W')));
    const QImage sheet = BuildFontSheet(fonts, 56, 150);
    ASSERT_FALSE(sheet.isNull());
    const FontSheetLayout layout = ComputeFontSheetLayout(static_cast<int>(fonts.size()), 56);
    EXPECT_EQ(sheet.width(), 4843);
    EXPECT_EQ(sheet.height(), layout.height);
    // QImage stores whole dots per metre, so 150 dpi comes back only approximately.
    EXPECT_NEAR(sheet.dotsPerMeterX() * 0.0254, 150.0, 0.5);
    for (const FontSheetSlot& slot : layout.slots) {
        int nameInk = 0;
        int sampleInk = 0;
        for (int y = slot.nameRect.top(); y <= slot.nameRect.bottom(); ++y)
            for (int x = slot.nameRect.left(); x <= slot.nameRect.right(); x += 2)
                nameInk += qGray(sheet.pixel(x, y)) < 128;
        for (int y = slot.sampleRect.top(); y <= slot.sampleRect.bottom(); ++y)
            for (int x = slot.sampleRect.left(); x <= slot.sampleRect.right(); x += 2)
                sampleInk += qGray(sheet.pixel(x, y)) < 128;
        EXPECT_GT(nameInk, 100) << slot.font;
        EXPECT_GT(sampleInk, 50) << slot.font;
    }
    // The long name is set smaller until it fits: nothing past its column, and its ink stops short
    // of the column's edge (a cut name runs into it).
    const FontSheetSlot& longSlot = layout.slots[3];
    EXPECT_EQ(InkColumnsRightOf(sheet, longSlot.nameRect, longSlot.nameRect.right() + 1), 0);
    int rightmost = -1;
    for (int y = longSlot.nameRect.top(); y <= longSlot.nameRect.bottom(); ++y)
        for (int x = longSlot.nameRect.left(); x <= longSlot.nameRect.right(); ++x)
            if (qGray(sheet.pixel(x, y)) < 128)
                rightmost = std::max(rightmost, x);
    // A lower bound as well, so that a missing or tiny name cannot pass the check on the right
    // edge.
    EXPECT_GT(rightmost, longSlot.nameRect.left() + 500);
    EXPECT_LT(rightmost, longSlot.nameRect.right() - 1);
}

// At a large base size the names and samples keep to their rows and columns: the sheet draws
// them no larger than its rows allow.
TEST(FontSheet, ALargeBaseSizeKeepsEverySlotApart)
{
    // The first base fits exactly and the larger ones are lowered to it: three times 56 is 168,
    // which stays within the row pitch of about 180 for 19 fonts.
    for (const int base : {56, 144, 400}) {
        const FontSheetLayout layout = ComputeFontSheetLayout(19, base);
        EXPECT_EQ(layout.baseSize, 56) << base;
        for (size_t i = 0; i < layout.slots.size(); ++i)
            for (size_t j = i + 1; j < layout.slots.size(); ++j) {
                const QRect a = layout.slots[i].nameRect.united(layout.slots[i].sampleRect);
                const QRect b = layout.slots[j].nameRect.united(layout.slots[j].sampleRect);
                EXPECT_FALSE(a.intersects(b)) << base << ": " << i << " and " << j;
            }
    }
    // The limit only lowers a size; a small base is kept.
    EXPECT_EQ(ComputeFontSheetLayout(19, 20).baseSize, 20);
}

TEST(FontSheet, SavedAsAJpegFourThousandEightHundredAndFortyThreeWide)
{
    TempDir dir;
    const QImage sheet =
        BuildFontSheet({QStringLiteral("DejaVu Sans"), QStringLiteral("FreeSerif")}, 56, 150);
    const QString path = dir.File(QStringLiteral("FontsMap.jpg"));
    ASSERT_TRUE(WriteFontSheet(sheet, path).Ok());
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    // The width does not depend on the number of fonts: two give the same 4843 as four or
    // nineteen.
    EXPECT_EQ(reader.size().width(), 4843);
    EXPECT_EQ(reader.size().height(), sheet.height());
}

TEST(FontSheet, SavedNameEndsInJpgWhateverWasTyped)
{
    // Only the last extension is replaced, so the inner dot of Fonts.Map.JPEG stays; a name
    // without one gets .jpg added.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/FontsMap", "/tmp/FontsMap.jpg"},
        {"/tmp/FontsMap.png", "/tmp/FontsMap.jpg"},
        {"/tmp/Fonts.Map.JPEG", "/tmp/Fonts.Map.jpg"},
        {"/tmp/fonts.jpg", "/tmp/fonts.jpg"},
    };
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(FontSheetPath(QString::fromLatin1(typed)), QString::fromLatin1(saved)) << typed;
}

struct FontExamplesFixture : testing::Test
{
    // Must be declared before ws, which is constructed with a reference to it.
    RecordingHost host;
    Workspace ws{host};
    TempDir dir;
    void SetUp() override
    {
        ws.FontList = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")};
    }
};

TEST_F(FontExamplesFixture, ProposesFontsMapAndSavesTheJpeg)
{
    // The answer has to be queued before the call. Its .bmp ending shows that the returned path is
    // the corrected one, not the one chosen.
    host.fileAnswers.push_back(dir.File(QStringLiteral("sheet.bmp")));
    const QString written = PrintFontExamples(ws);
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].fileName, QStringLiteral("FontsMap"));
    EXPECT_EQ(host.fileDialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(written, dir.File(QStringLiteral("sheet.jpg")));
    EXPECT_EQ(QImageReader(written).size().width(), 4843);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FontExamplesFixture, CancelSavesNothingAndAMissingFolderSaysSo)
{
    EXPECT_TRUE(PrintFontExamples(ws).isEmpty()); // no answer: cancelled
    EXPECT_TRUE(host.messages.empty());

    // This folder was never created, so the write fails. Unlike a cancel, that must reach the user
    // as an error message, though both return an empty path.
    host.fileAnswers.push_back(dir.File(QStringLiteral("gibt es nicht/FontsMap")));
    EXPECT_TRUE(PrintFontExamples(ws).isEmpty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("ERROR in saving the file.\nNembrisca could not save the file in "
                             "the selected folder.\nPlease select a different folder."));
}

} // namespace
