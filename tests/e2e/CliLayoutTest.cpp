// nembrisca-cli and the layout as data: --out FILE.json and FILE.csv, redraw --layout drawing the
// very same picture (straight and bent words, a word in another script), a hand-moved word drawn
// where it was moved to, and broken layouts refused with the reason.
#include "CliRunner.h"
#include "TempDir.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Sends a glossel through its layout file and back, and checks that the picture survives. MakeRaw
// stores a glossel as raw data, Redraw turns that into a picture or a layout, and a second Redraw
// draws from the layout. The settings given to MakeRaw have to be given to each Redraw after it,
// or the pictures would differ for reasons unrelated to the layout. The last test skips this path
// and hands the program layouts written by hand.
class CliLayoutTest : public testing::Test
{
protected:
    // Runs before the test body, so text already names an existing file when MakeRaw and Redraw
    // pass it on. The repeats set the counts: five, four, three and two for the first four words,
    // one for the others.
    CliLayoutTest()
    {
        // Words of three scripts; "Grüße" and "東京都" come often enough to be placed.
        text = temp.Write(
            QStringLiteral("words.txt"),
            QByteArray("Grüße Grüße Grüße Grüße Grüße 東京都 東京都 東京都 東京都 glossel glossel glossel "
                       "words words layout data travel between programs\n"));
    }

    CliRun Cli(const QStringList& arguments) const { return RunCli(temp, arguments); }

    // A glossel made and stored as a raw data file, with the settings given.
    QString MakeRaw(const QStringList& sets) const
    {
        // The name is fixed, so a second call in the same test replaces the glossel, and a path
        // returned earlier then leads to the new one.
        const QString raw = temp.File(QStringLiteral("glossel.dat"));
        ExpectSuccess(Cli(QStringList{QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("3"),
                                      QStringLiteral("--text"), text, QStringLiteral("--raw"), raw,
                                      QStringLiteral("--out"), temp.File(QStringLiteral("made.png"))} +
                          sets));
        return raw;
    }

    // redraw from --raw FILE or --layout FILE into out.
    void Redraw(const QString& option, const QString& file, const QStringList& sets, const QString& out) const
    {
        // The ending of out decides what is written: .png gives the picture, .json or .csv the
        // layout.
        ExpectSuccess(
            Cli(QStringList{QStringLiteral("redraw"), option, file, QStringLiteral("--text"), text} + sets +
                QStringList{QStringLiteral("--out"), out}));
    }

    TempDir temp;
    QString text;
};

TEST_F(CliLayoutTest, RedrawFromTheLayoutGivesTheSamePictureByteForByte)
{
    // Returns the option and its value as a two-item list, so that settings can be joined with +.
    const auto set = [](const char* s) {
        return QStringList{QStringLiteral("--set"), QString::fromLatin1(s)};
    };
    const struct
    {
        const char* name;
        QStringList sets;
    } cases[] = {
        {"straight, turned words", set("AmountBar=12") + set("WordAngleBar=45")},
        {"bent on a wave", set("AmountBar=12") + set("BendBox=1") + set("RBWave=1")},
        {"bent around a circle, bold",
         set("AmountBar=12") + set("BendBox=1") + set("RBCirc=1") + set("BoldBtn=1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString raw = MakeRaw(c.sets);
        const QString original = temp.File(QStringLiteral("original.png"));
        Redraw(QStringLiteral("--raw"), raw, c.sets, original);
        const QByteArray originalBytes = ReadAll(original);
        // Two empty results would compare equal further down, so the reference has to hold
        // something first.
        ASSERT_FALSE(originalBytes.isEmpty());
        for (const char* name : {"layout.json", "layout.csv"}) {
            SCOPED_TRACE(name);
            const QString layout = temp.File(QString::fromLatin1(name));
            // Both layout formats are written from the same raw data, not one from the other, so a
            // fault in one does not carry over.
            Redraw(QStringLiteral("--raw"), raw, c.sets, layout);
            const QString again = temp.File(QStringLiteral("again.png"));
            Redraw(QStringLiteral("--layout"), layout, c.sets, again);
            // Comparing bytes is stricter than comparing pixels, as it takes in everything stored
            // in the PNG file.
            EXPECT_EQ(ReadAll(again), originalBytes);
            const QString written = QString::fromUtf8(ReadAll(layout));
            EXPECT_TRUE(written.contains(QStringLiteral("Grüße")));
            EXPECT_TRUE(written.contains(QStringLiteral("東京都")));
            // A bent word's characters are there, one by one.
            if (c.sets.contains(QStringLiteral("BendBox=1"))) {
                // Either form will do, as the loop covers both formats: JSON has a "character"
                // key, CSV a row that begins with character, a number and the letter itself. The
                // leading line break ties the match to the start of a row.
                EXPECT_TRUE(
                    written.contains(QStringLiteral("\"character\": \"ß\"")) ||
                    QRegularExpression(QStringLiteral("\ncharacter,[0-9]+,ß,")).match(written).hasMatch())
                    << written.left(600).toStdString();
            }
        }
    }
}

// Moved by hand, the word is drawn where it now stands, pixel for pixel the same as before.
TEST_F(CliLayoutTest, AWordMovedInTheLayoutIsDrawnMoved)
{
    const QStringList sets = {QStringLiteral("--set"), QStringLiteral("AmountBar=8")};
    const QString raw = MakeRaw(sets);
    const QString layout = temp.File(QStringLiteral("layout.json"));
    Redraw(QStringLiteral("--raw"), raw, sets, layout);
    QJsonObject root = QJsonDocument::fromJson(ReadAll(layout)).object();
    // This is a value of its own: replacing the words in root below leaves it as it was, so each
    // call of drawn starts from the original position and shifts do not add up.
    const QJsonArray all = root[QStringLiteral("words")].toArray();
    ASSERT_FALSE(all.isEmpty());

    // The first word alone, where it was and moved by (dx, dy): even steps, so that a half pixel
    // of its box's centre rounds the same way at both places.
    const int dx = 38;
    const int dy = -22;
    const auto drawn = [&](int shiftX, int shiftY) {
        QJsonObject word = all[0].toObject();
        word[QStringLiteral("x")] = word[QStringLiteral("x")].toInt() + shiftX;
        word[QStringLiteral("y")] = word[QStringLiteral("y")].toInt() + shiftY;
        // With the other words gone, nothing can overlap the moved word or be mistaken for it.
        root[QStringLiteral("words")] = QJsonArray{word};
        const QString edited = temp.File(QStringLiteral("edited.json"));
        temp.Write(QStringLiteral("edited.json"), QJsonDocument(root).toJson());
        const QString png = temp.File(QStringLiteral("edited.png"));
        Redraw(QStringLiteral("--layout"), edited, sets, png);
        // The picture is loaded before returning, because the next call writes to the same file.
        return QImage(png).convertToFormat(QImage::Format_ARGB32);
    };
    const QImage before = drawn(0, 0);
    const QImage after = drawn(dx, dy);
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before, after);
    int inked = 0;
    // Takes the top left corner as background, which holds as long as the word does not cover that
    // pixel.
    const QRgb background = before.pixel(0, 0);
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            // The pixel at 100,100 before the move is compared with the one at 138,78 after it.
            const int tx = x + dx;
            const int ty = y + dy;
            // Pixels whose target falls off the canvas have no partner: the 38 columns at the
            // right and the 22 rows at the top.
            if (tx < 0 || ty < 0 || tx >= after.width() || ty >= after.height())
                continue;
            if (before.pixel(x, y) != background)
                ++inked;
            // Background is compared as well as ink, so a trace of the word left at its old place
            // is found too. The first mismatch ends the test and names its position.
            ASSERT_EQ(after.pixel(tx, ty), before.pixel(x, y)) << x << "," << y;
        }
    // Guards against a match of almost nothing but background, for instance when the word is tiny
    // or mostly moved off the canvas.
    EXPECT_GT(inked, 100);
}

TEST_F(CliLayoutTest, BrokenLayoutsAreRefusedWithTheReason)
{
    // Each input is wrong in a way that leads to one definite message. In the second, every other
    // key is present and only the type of "word" is wrong; in the third, the width alone is
    // enough, even with no words. Words are counted from 1 in the messages.
    const struct
    {
        const char* file;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"missing.json",
         R"({"canvas": {"width": 100, "height": 80, "background": "#ffffff"}, "words": [{"word": "the"}]})",
         "word 1: \"count\" is missing"},
        {"type.json",
         R"({"canvas": {"width": 100, "height": 80, "background": "#ffffff"}, "words": [{"word": 5, "count": 1, "x": 1, "y": 1, "angle": 0, "font": "F", "size": 9, "colour": "#000000"}]})",
         "word 1: \"word\" must be a text"},
        {"huge.json", R"({"canvas": {"width": 2000000, "height": 80, "background": "#ffffff"}, "words": []})",
         "canvas: \"width\" is 2000000, outside 1 ... 30000"},
        {"broken.csv", "kind,word\ncanvas\n", "the header has no column \"count\""},
        {"notjson.json", "\x89PNG\r\n", "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = temp.Write(QString::fromLatin1(c.file), c.bytes);
        const QString out = temp.File(QStringLiteral("never.png"));
        const CliRun run =
            Cli({QStringLiteral("redraw"), QStringLiteral("--layout"), path, QStringLiteral("--out"), out});
        ASSERT_TRUE(run.finished) << run.failure.toStdString();
        // A crash would also give a failure, so the program has to have ended by itself, with a
        // reason.
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        // The refusal has to come before any output is written.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    // Neither file exists, yet the exit code is 2, the one for wrong options: naming two sources
    // is refused as such and not as an unreadable file.
    const CliRun both =
        Cli({QStringLiteral("redraw"), QStringLiteral("--raw"), temp.File(QStringLiteral("a.dat")),
             QStringLiteral("--layout"), temp.File(QStringLiteral("a.json")), QStringLiteral("--out"),
             temp.File(QStringLiteral("x.png"))});
    EXPECT_EQ(both.exitCode, 2);
}

} // namespace
