// Words of every script are drawn in real glyphs, shaped and in their direction, whatever font is
// chosen: the font lists rely on the fallback fonts the platform installs.
#include "RecordingHost.h"
#include "TempDir.h"
#include "base/Random.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "render/WordDrawing.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>

namespace {

// True when every glyph the text is shaped into is a real one (glyph 0 is the empty box).
bool ShapedWithoutBoxes(const QString& text, const QFont& font, QString* missing)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) {
                *missing = run.rawFont().familyName();
                return false;
            }
    return !layout.glyphRuns().isEmpty();
}

const char* const kWords[] = {"北京", "ありがとう", "カタカナ", "مرحبا",  "كتاب", "שלום",
                              "नमस्ते", "हिंदी",       "θάλασσα",  "привет", "🙂", "🌍"};

TEST(MixedScripts, EveryScriptIsShapedInRealGlyphsWhateverTheFont)
{
    for (const char* face : {"DejaVu Sans", "Liberation Serif", "FreeMono"}) {
        RasterFont raster;
        raster.face = QString::fromLatin1(face);
        raster.sizePoints = 40;
        const QFont font = WordFont(raster, {false, false, true});
        for (const char* word : kWords) {
            QString missing;
            EXPECT_TRUE(ShapedWithoutBoxes(QString::fromUtf8(word), font, &missing))
                << face << ": " << word << " has a box in " << missing.toStdString();
        }
    }
}

TEST(MixedScripts, RightToLeftWordsRunRightToLeft)
{
    RasterFont raster;
    raster.face = QStringLiteral("DejaVu Sans");
    raster.sizePoints = 40;
    for (const char* word : {"שלום", "مرحبا"}) {
        QTextLayout layout(QString::fromUtf8(word), WordFont(raster, {false, false, true}));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        ASSERT_FALSE(layout.glyphRuns().isEmpty());
        EXPECT_TRUE(layout.glyphRuns().first().isRightToLeft()) << word;
    }
}

TEST(MixedScripts, TheInkOfAWordStaysInsideItsMeasuredBox)
{
    for (const char* word : kWords) {
        Raster target(600, 300);
        target.Clear(0xFFFFFFFFu);
        target.font.face = QStringLiteral("DejaVu Sans");
        target.font.sizePoints = 40;
        target.font.color = 0;
        const WordStyle style{false, false, true};
        const QString text = QString::fromUtf8(word);
        const QSize box = MeasureWord(target.font, style, text);
        DrawWord(target, text, 0.0f, 300.0f, 150.0f, style);
        // Glyphs may overhang their advance by a pixel or two at the sides (a vowel sign before
        // its consonant), as italic letters do; above and below, the box holds them.
        const QRect measured(300 - box.width() / 2 - 3, 150 - box.height() / 2 - 1, box.width() + 7,
                             box.height() + 3);
        int outside = 0;
        int inside = 0;
        QRect ink;
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x)
                if (target.Pixel(x, y) != 0xFFFFFFFFu) {
                    ++(measured.contains(x, y) ? inside : outside);
                    ink |= QRect(x, y, 1, 1);
                }
        EXPECT_GT(inside, 20) << word;
        EXPECT_EQ(outside, 0) << word << " box " << measured.left() << "," << measured.top() << " "
                              << measured.width() << "x" << measured.height() << " ink " << ink.left() << ","
                              << ink.top() << " " << ink.width() << "x" << ink.height();
    }
}

TEST(MixedScripts, AGlosselOfMixedScriptsPlacesEveryWord)
{
    RecordingHost host;
    Workspace ws{host};
    TempDir fonts;
    ws.Folders.Fonts = fonts.Path();
    SetFixedSeed(3);
    LoadFontLists(ws, false);
    ws.Settings.WordCutBar = 1; // two-character Chinese words and single emoji count too
    ASSERT_TRUE(ReadText(ws, TestDataPath(QStringLiteral("text/mixed-scripts.txt"))));
    CountWords(ws);
    Starting(ws);
    SetFixedSeed(std::nullopt);
    ASSERT_TRUE(ws.GlosselReady);
    EXPECT_EQ(ws.PlacedWords.Count(), ws.Words.Amount);
    QStringList placed;
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
        placed.append(ws.PlacedWords[n].Word);
    for (const char* word : {"北京", "ありがとう", "مرحبا", "שלום", "नमस्ते", "αγάπη", "привет", "🙂"})
        EXPECT_TRUE(placed.contains(QString::fromUtf8(word), Qt::CaseInsensitive)) << word;
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        RasterFont raster;
        raster.face = ws.FontName(ws.PlacedWords[n].FontIndex);
        raster.sizePoints = ws.PlacedWords[n].Size;
        QString missing;
        EXPECT_TRUE(
            ShapedWithoutBoxes(ws.PlacedWords[n].Word, WordFont(raster, ws.CurrentWordStyle()), &missing))
            << ws.PlacedWords[n].Word.toStdString();
    }
}

} // namespace
