// Shape masks from the command line: the masks command, make --mask with a listed name or a
// picture file, the second band, the picture as the mask, and names and files that are refused.
#include "CliRunner.h"
#include "TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the command-line program in a temporary folder and judges masks by the pixels of the
// pictures it writes. A test first checks how the run ended and only then opens the output
// picture. The pixel checks take the colour of the top left corner as the background, so they need
// pictures with no word in that corner. Refusals go through one shared check of exit code and
// error text, followed by a check that no picture was left behind.
class CliMasksTest : public testing::Test
{
protected:
    CliRun Cli(const QStringList& arguments) const { return RunCli(temp, arguments); }

    // An ASSERT inside a helper returns from the helper alone, so after a run that did not finish
    // the calling test still goes on to its later checks.
    static void ExpectRefused(const CliRun& run, const QString& reason)
    {
        ASSERT_TRUE(run.finished) << run.failure.toStdString();
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(reason)) << run.err.toStdString();
    }

    // The share of the picture's non-background pixels that lie in its left half.
    static double LeftShareOfInk(const QImage& picture)
    {
        const QRgb background = picture.pixel(0, 0);
        long left = 0;
        long all = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != background) {
                    ++all;
                    // With an odd width the middle column counts as right: at 725 the left half is
                    // columns 0 to 361.
                    left += x < picture.width() / 2 ? 1 : 0;
                }
        // -1 marks a picture without ink, so that an empty picture cannot pass a test that expects
        // a share of 0.0.
        return all == 0 ? -1.0 : static_cast<double>(left) / static_cast<double>(all);
    }

    // Google Test builds a new fixture for each test, so files written here by one test do not
    // reach the next.
    TempDir temp;
};

TEST_F(CliMasksTest, MasksListsTheShippedShapes)
{
    const CliRun run = Cli({QStringLiteral("masks")});
    ExpectSuccess(run);
    const QStringList names = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // This is a lower bound, so shapes can be added without a change here. The four names below
    // must match whole lines, with the prefix and without an extension.
    EXPECT_GE(names.size(), 24);
    for (const char* name : {"m_Heart", "m_Star", "m_WorldMap", "m_SunTwoBand"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

TEST_F(CliMasksTest, MakeWithAMaskKeepsTheWordsInTheShape)
{
    // The masks folder of the data root wins over the shipped one: a mask white on the right only.
    QDir().mkpath(temp.File(QStringLiteral("data/Masks")));
    QImage right(725, 513, QImage::Format_RGB32);
    right.fill(Qt::black);
    QPainter painter(&right);
    // White covers columns 420 to 724, which leaves 58 black columns between the middle of the
    // picture at 362 and the shape.
    painter.fillRect(QRect(420, 0, 305, 513), Qt::white);
    // Without this the painter would stay active on the image until the end of the test, past the
    // save.
    painter.end();
    ASSERT_TRUE(right.save(temp.File(QStringLiteral("data/Masks/m_Right.jpg")), "JPEG", 95));

    const QString out = temp.File(QStringLiteral("right.png"));
    // The mask is named here without its prefix and extension, while the next test gives the full
    // file name m_SunTwoBand.jpg; both forms have to work.
    const CliRun run = Cli({QStringLiteral("make"), QStringLiteral("--mask"), QStringLiteral("Right"),
                            QStringLiteral("--set"), QStringLiteral("CBNoCols=1"), QStringLiteral("--seed"),
                            QStringLiteral("3"), QStringLiteral("--out"), out});
    ExpectSuccess(run);
    const QImage glossel(out);
    ASSERT_FALSE(glossel.isNull());
    EXPECT_EQ(LeftShareOfInk(glossel), 0.0);

    // A picture file given as the mask is brought to the normal form as "Load mask" does: a
    // square white picture leaves the black margins empty.
    QImage square(300, 300, QImage::Format_RGB32);
    square.fill(Qt::white);
    const QString squareFile = temp.File(QStringLiteral("square.png"));
    ASSERT_TRUE(square.save(squareFile));
    const QString outSquare = temp.File(QStringLiteral("square-glossel.png"));
    const CliRun fromFile =
        Cli({QStringLiteral("make"), QStringLiteral("--mask"), squareFile, QStringLiteral("--set"),
             QStringLiteral("CBNoCols=1"), QStringLiteral("--set"), QStringLiteral("AmountBar=300"),
             QStringLiteral("--set"), QStringLiteral("FontSizeBar=40"), QStringLiteral("--out"), outSquare});
    ExpectSuccess(fromFile);
    const QImage squareGlossel(outSquare);
    ASSERT_FALSE(squareGlossel.isNull());
    const QRgb background = squareGlossel.pixel(0, 0);
    // A square scaled to the height of a 725 x 513 mask is 513 wide and leaves (725 - 513) / 2 =
    // 106 columns on either side. That share is carried over to the output width, less 12 pixels
    // of tolerance: a width of 725 gives 94.
    const int margin = squareGlossel.width() * 106 / 725 - 12;
    long inMargins = 0;
    // One pass over the left margin also covers the right one, since column x is paired with its
    // mirror image width - 1 - x.
    for (int y = 0; y < squareGlossel.height(); ++y)
        for (int x = 0; x < margin; ++x)
            inMargins += (squareGlossel.pixel(x, y) != background ? 1 : 0) +
                         (squareGlossel.pixel(squareGlossel.width() - 1 - x, y) != background ? 1 : 0);
    EXPECT_EQ(inMargins, 0);
    // Using a picture file as the mask must not leave a converted copy in the masks folder, which
    // exists since the first half of this test.
    EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("data/Masks/m_OnTheFly.jpg"))));
}

TEST_F(CliMasksTest, TheSecondBandAndThePictureAsMaskRun)
{
    const QString band = temp.File(QStringLiteral("band.png"));
    const CliRun second =
        Cli({QStringLiteral("make"), QStringLiteral("--mask"), QStringLiteral("m_SunTwoBand.jpg"),
             QStringLiteral("--set"), QStringLiteral("RBMask2=1"), QStringLiteral("--set"),
             QStringLiteral("AmountBar=200"), QStringLiteral("--out"), band});
    ExpectSuccess(second);
    EXPECT_TRUE(second.out.contains(QStringLiteral("words placed"))) << second.out.toStdString();
    const QImage bandGlossel(band);
    ASSERT_FALSE(bandGlossel.isNull());
    // The sun's white disc in the middle is not the second band: no word there.
    const QRgb background = bandGlossel.pixel(0, 0);
    // The square checked below is 121 pixels wide and high, both ends included. In a picture of
    // 877 x 618 it would span columns 378 to 498 and rows 249 to 369.
    const QPoint centre(bandGlossel.width() / 2, bandGlossel.height() / 2);
    long inDisc = 0;
    for (int y = centre.y() - 60; y <= centre.y() + 60; ++y)
        for (int x = centre.x() - 60; x <= centre.x() + 60; ++x)
            inDisc += bandGlossel.pixel(x, y) != background ? 1 : 0;
    EXPECT_EQ(inDisc, 0);

    QImage picture(400, 283, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(100, 40, 200, 200));
    painter.end();
    const QString pictureFile = temp.File(QStringLiteral("disc.png"));
    ASSERT_TRUE(picture.save(pictureFile));
    const QString asMask = temp.File(QStringLiteral("as-mask.png"));
    const CliRun run = Cli({QStringLiteral("make"), QStringLiteral("--set"), QStringLiteral("CBAsMask=1"),
                            QStringLiteral("--picture"), pictureFile, QStringLiteral("--report"),
                            QStringLiteral("--out"), asMask});
    ExpectSuccess(run);
    // Two stages, each with its own report and its own share of the words.
    EXPECT_EQ(run.out.count(QStringLiteral("Ratio of placed words")), 2) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Ratio of placed words in the second stage: ")))
        << run.out.toStdString();
    // The part before the colon is left open so that one pattern reads the percentage of either
    // stage.
    static const QRegularExpression ratio(QStringLiteral("Ratio of placed words[^:]*: (\\d+)%"));
    for (auto match = ratio.globalMatch(run.out); match.hasNext();)
        EXPECT_LE(match.next().captured(1).toInt(), 100) << run.out.toStdString();
    EXPECT_FALSE(QImage(asMask).isNull());
}

TEST_F(CliMasksTest, NamesAndFilesThatCannotServeAsMasksAreRefused)
{
    const QString out = temp.File(QStringLiteral("never.png"));
    struct Case
    {
        QStringList arguments;
        QString reason;
    };
    const QString broken = temp.Write(QStringLiteral("broken.jpg"), "no picture at all");
    const std::vector<Case> cases = {
        {{QStringLiteral("--mask"), QStringLiteral("Unicorn")},
         QStringLiteral("no mask \"Unicorn\"; masks: ")},
        {{QStringLiteral("--mask"), QStringLiteral("..m_Heart")}, QStringLiteral("\"..\"")},
        {{QStringLiteral("--mask"), QStringLiteral("sub/m_Heart")}, QStringLiteral("separator")},
        {{QStringLiteral("--mask"), broken}, QStringLiteral("cannot read the mask picture")},
        {{QStringLiteral("--set"), QStringLiteral("CBAsMask=1")}, QStringLiteral("--picture FILE")},
        {{QStringLiteral("--mask")}, QStringLiteral("--mask needs")},
    };
    for (const Case& c : cases) {
        QStringList arguments = {QStringLiteral("make")};
        arguments += c.arguments;
        // A case that ends in --mask has to stay the end of the command line. With --out added,
        // that word would follow --mask where its value belongs, and the missing value would no
        // longer be what is tested.
        if (!c.arguments.endsWith(QStringLiteral("--mask")))
            arguments += {QStringLiteral("--out"), out};
        ExpectRefused(Cli(arguments), c.reason);
        EXPECT_FALSE(QFileInfo::exists(out));
    }

    // A listed mask file that cannot be read is named before any run.
    QDir().mkpath(temp.File(QStringLiteral("data/Masks")));
    temp.Write(QStringLiteral("data/Masks/m_Broken.jpg"), "not a JPEG");
    // The command line says only "Broken", so finding m_Broken.jpg in the error shows that the
    // name was resolved to the file before the refusal.
    ExpectRefused(Cli({QStringLiteral("make"), QStringLiteral("--mask"), QStringLiteral("Broken"),
                       QStringLiteral("--out"), out}),
                  QStringLiteral("m_Broken.jpg"));
    EXPECT_FALSE(QFileInfo::exists(out));
}

} // namespace
