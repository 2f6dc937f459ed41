// Words of every script are drawn in real glyphs, shaped and in their direction, whatever font is
// chosen: the font lists rely on the fallback fonts the platform installs.
#include "CliRunner.h"
#include "RecordingHost.h"
#include "TempDir.h"
#include "base/Random.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "render/WordDrawing.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QProcess>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// True when every glyph the text is shaped into is a real one (glyph 0 is the empty box).
bool ShapedWithoutBoxes(const QString& text, const QFont& font, QString* missing)
{
    // Glyph runs exist only for lines that have been laid out, so one line is created between
    // beginLayout and endLayout before they are read.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) {
                *missing = run.rawFont().familyName();
                // The run knows the font that was really used, which may be a fallback and not the
                // one asked for. missing is written in this case only.
                return false;
            }
    // Text that yields no glyph runs counts as a failure too, so an empty result cannot pass as
    // box-free.
    return !layout.glyphRuns().isEmpty();
}

const char* const kWords[] = {"北京", "ありがとう", "カタカナ", "안녕하세요", "مرحبا", "كتاب", "שלום",
                              "नमस्ते", "हिंदी",       "θάλασσα",  "привет",     "🙂",  "🌍"};

// Set in the copy of this suite that runs under a font configuration of several hundred families.
constexpr char kManyFontsVariable[] = "NEMBRISCA_TEST_MANY_FONTS";

TEST(MixedScripts, EveryScriptIsShapedInRealGlyphsWhateverTheFont)
{
    if (std::getenv(kManyFontsVariable)) {
        // The configuration really hides the fallback fonts from a font that names one family: the
        // emoji face comes last in the font matcher's order.
        EXPECT_GE(QFontDatabase::families().size(), 300);
        QFont lone(QStringLiteral("DejaVu Sans"));
        lone.setPixelSize(40);
        QString missing;
        EXPECT_FALSE(ShapedWithoutBoxes(QString::fromUtf8("🙂"), lone, &missing));
    }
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
        // Each word is in a single script, so the direction of the first run stands for the word.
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

// A font configuration that puts several hundred families before the system's fonts, as a machine
// with many fonts installed has them: copies of the words' own face under names of their own, which
// the font matcher ranks before every face of another maker. The platform's fallback gives up after
// about 256 fonts, before the Chinese and emoji faces.
QString WriteManyFontsConfiguration(const TempDir& dir, int families)
{
    const QString fonts = dir.File(QStringLiteral("fonts"));
    EXPECT_TRUE(QDir().mkpath(fonts));
    QProcess match;
    match.start(QStringLiteral("fc-match"),
                {QStringLiteral("--format=%{file}"), QStringLiteral("DejaVu Sans")});
    EXPECT_TRUE(match.waitForFinished(60000));
    const QString face = QString::fromLocal8Bit(match.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(QFile::exists(face)) << "no file for DejaVu Sans: " << face.toStdString();
    QString conf =
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                       "<cachedir>%1</cachedir>\n<dir>%2</dir>\n"
                       "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n")
            .arg(dir.File(QStringLiteral("cache")), fonts);
    for (int i = 1; i <= families; ++i) {
        const QString file = fonts + QStringLiteral("/filler%1.ttf").arg(i, 3, 10, QLatin1Char('0'));
        EXPECT_TRUE(QFile::link(face, file));
        conf +=
            QStringLiteral("<match target=\"scan\"><test name=\"file\"><string>%1</string></test>"
                           "<edit name=\"family\" mode=\"assign\" binding=\"same\"><string>Filler %2</string>"
                           "</edit></match>\n")
                .arg(file)
                .arg(i);
    }
    conf += QStringLiteral("</fontconfig>\n");
    return dir.Write(QStringLiteral("fonts.conf"), conf.toUtf8());
}

TEST(MixedScripts, SeveralHundredFontFamiliesChangeNoGlyph)
{
    if (std::getenv(kManyFontsVariable))
        return; // this is the copy that runs under them
    TempDir dir;
    const QString conf = WriteManyFontsConfiguration(dir, 330);

    // This suite's other cases, run again under the configuration.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
    env.insert(QString::fromLatin1(kManyFontsVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MixedScripts.*")});
    ASSERT_TRUE(child.waitForFinished(300000));
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 5 tests"))) << out.toStdString();

    // And the glossel of mixed scripts is the same picture, pixel for pixel, under them.
    const QString text = TestDataPath(QStringLiteral("text/mixed-scripts.txt"));
    const QStringList make{QStringLiteral("make"),         QStringLiteral("--text"), text,
                           QStringLiteral("--seed"),       QStringLiteral("3"),      QStringLiteral("--set"),
                           QStringLiteral("WordCutBar=1"), QStringLiteral("--out")};
    const CliRun plain = RunCli(dir, make + QStringList{dir.File(QStringLiteral("plain.png"))});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    qputenv("FONTCONFIG_FILE", conf.toLocal8Bit());
    const CliRun many = RunCli(dir, make + QStringList{dir.File(QStringLiteral("many.png"))});
    qunsetenv("FONTCONFIG_FILE");
    ASSERT_EQ(many.exitCode, 0) << many.err.toStdString();
    const QImage a(dir.File(QStringLiteral("plain.png")));
    const QImage b(dir.File(QStringLiteral("many.png")));
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b) << "the glossel changes under several hundred font families";
}

} // namespace
