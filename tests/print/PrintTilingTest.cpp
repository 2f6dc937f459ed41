#include "print/PrintTiling.h"

#include "RecordingHost.h"
#include "TempDir.h"
#include "base/Random.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The pages of a PDF file: its page objects, counted in the file.
int PdfPageCount(const QString& path)
{
    const QByteArray bytes = ReadAll(path);
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}

// One page of a PDF as a picture, through pdftoppm (null when the tool is missing).
QImage RenderPdfPage(const QString& pdf, int page, const QString& stem)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-f"),
                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

struct LayoutCase
{
    const char* name;
    int width;
    int height;
    double pageWidth;
    double pageHeight;
    PrintChoices choices;
    // Expected
    double fitScale;
    int offsetX;
    int offsetY;
    int scaledWidth;
    int scaledHeight;
    int pageW;
    int pageH;
    int sheets;
};

PrintChoices Choices(bool fill, double scale, bool center, int n)
{
    PrintChoices c;
    c.pageFill = fill;
    c.scale = scale;
    c.center = center;
    c.pagesPerSide = n;
    return c;
}

class PrintLayoutTable : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(PrintLayoutTable, PlacesThePictureOnThePage)
{
    const LayoutCase& c = GetParam();
    const PrintLayout layout =
        ComputePrintLayout(c.width, c.height, QSizeF(c.pageWidth, c.pageHeight), c.choices);
    EXPECT_NEAR(layout.fitScale, c.fitScale, 1e-9);
    EXPECT_EQ(layout.offsetX, c.offsetX);
    EXPECT_EQ(layout.offsetY, c.offsetY);
    EXPECT_EQ(layout.scaledWidth, c.scaledWidth);
    EXPECT_EQ(layout.scaledHeight, c.scaledHeight);
    EXPECT_EQ(layout.pageWidth, c.pageW);
    EXPECT_EQ(layout.pageHeight, c.pageH);
    EXPECT_EQ(static_cast<int>(layout.tiles.size()), c.sheets);
}

// Landscape pages of 2000 x 1414 device pixels, portrait pages of 1414 x 2000.
INSTANTIATE_TEST_SUITE_P(
    OrientationScaleAndPages, PrintLayoutTable,
    testing::Values(
        // A 1000 x 707 picture fills a landscape page at full width.
        LayoutCase{"LandscapeFill", 1000, 707, 2000, 1414, Choices(true, 1, false, 1), 2.0, 0, 0, 1000, 707,
                   1000, 707, 1},
        LayoutCase{"LandscapeFillCentred", 1000, 707, 2000, 1414, Choices(true, 1, true, 1), 2.0, 0, 0, 1000,
                   707, 1000, 707, 1},
        // A wide picture: the height left over is split equally (103.5 rounds to the even 104).
        LayoutCase{"WideCentred", 1000, 500, 2000, 1414, Choices(true, 1, true, 1), 2.0, 0, 104, 1000, 500,
                   1000, 707, 1},
        LayoutCase{"WideTopLeft", 1000, 500, 2000, 1414, Choices(true, 1, false, 1), 2.0, 0, 0, 1000, 500,
                   1000, 707, 1},
        // A tenth of the size sits in the middle of where the full picture would be, top-left.
        LayoutCase{"TenthTopLeft", 1000, 500, 2000, 1414, Choices(false, 0.1, false, 1), 2.0, 450, 225, 100,
                   50, 1000, 707, 1},
        LayoutCase{"TenthCentred", 1000, 500, 2000, 1414, Choices(false, 0.1, true, 1), 2.0, 450, 329, 100,
                   50, 1000, 707, 1},
        LayoutCase{"HalfScale", 1000, 707, 2000, 1414, Choices(false, 0.5, false, 1), 2.0, 250, 177, 500, 354,
                   1000, 707, 1},
        // Page fill wins over the scale; the scale keeps to 10 % .. 100 %.
        LayoutCase{"FillIgnoresScale", 1000, 707, 2000, 1414, Choices(true, 0.3, false, 1), 2.0, 0, 0, 1000,
                   707, 1000, 707, 1},
        LayoutCase{"ScaleFloor", 1000, 500, 2000, 1414, Choices(false, 0.01, false, 1), 2.0, 450, 225, 100,
                   50, 1000, 707, 1},
        // Portrait: the landscape picture is fitted to the width and centred in the height.
        LayoutCase{"PortraitCentred", 1000, 707, 1414, 2000, Choices(true, 1, true, 1), 1.414, 0, 354, 1000,
                   707, 1000, 1414, 1},
        LayoutCase{"PortraitTopLeft", 1000, 707, 1414, 2000, Choices(true, 1, false, 1), 1.414, 0, 0, 1000,
                   707, 1000, 1414, 1},
        // A tall picture on a landscape page is centred in the width.
        LayoutCase{"TallCentred", 500, 1000, 2000, 1414, Choices(true, 1, true, 1), 1.414, 457, 0, 500, 1000,
                   1414, 1000, 1},
        // Posters: n x n sheets; n keeps to 1 .. 16.
        LayoutCase{"TwoByTwo", 1000, 707, 2000, 1414, Choices(true, 1, false, 2), 2.0, 0, 0, 1000, 707, 1000,
                   707, 4},
        LayoutCase{"ThreeByThreePortrait", 1000, 707, 1414, 2000, Choices(false, 0.5, true, 3), 1.414, 250,
                   531, 500, 354, 1000, 1414, 9},
        LayoutCase{"NoPagesIsOne", 1000, 707, 2000, 1414, Choices(true, 1, false, 0), 2.0, 0, 0, 1000, 707,
                   1000, 707, 1},
        LayoutCase{"SixteenAtMost", 1000, 707, 2000, 1414, Choices(true, 1, false, 40), 2.0, 0, 0, 1000, 707,
                   1000, 707, 256}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST(PrintLayout, PosterSheetsGoDownEachColumnAndCoverThePage)
{
    for (int n = 1; n <= 5; ++n) {
        const PrintLayout layout =
            ComputePrintLayout(1754, 1236, QSizeF(13560, 9450), Choices(true, 1, true, n));
        ASSERT_EQ(static_cast<int>(layout.tiles.size()), n * n);
        qint64 area = 0;
        for (int i = 0; i < n * n; ++i) {
            const PrintTile& tile = layout.tiles[static_cast<size_t>(i)];
            // Top-left, the one below it, ..., then the next column.
            EXPECT_EQ(tile.column, i / n + 1);
            EXPECT_EQ(tile.row, i % n + 1);
            area += static_cast<qint64>(tile.source.width()) * tile.source.height();
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(tile.source.intersects(layout.tiles[static_cast<size_t>(j)].source))
                    << n << ' ' << i << ' ' << j;
            // Each part is enlarged to fill its sheet in one direction, centred in the other.
            EXPECT_TRUE(std::abs(tile.target.width() - 13560) < 0.5 ||
                        std::abs(tile.target.height() - 9450) < 0.5);
            EXPECT_NEAR(tile.target.center().x(), 13560 / 2.0, 0.5);
            EXPECT_NEAR(tile.target.center().y(), 9450 / 2.0, 0.5);
            EXPECT_NEAR(tile.target.width() / tile.target.height(),
                        static_cast<double>(tile.source.width()) / tile.source.height(), 1e-9);
        }
        EXPECT_EQ(area, static_cast<qint64>(layout.pageWidth) * layout.pageHeight) << n;
    }
}

TEST(PrintLayout, ScaleBarGivesAPartOfTheFillSize)
{
    // The preview fits a 1000-pixel picture at 0.26.
    EXPECT_DOUBLE_EQ(ScaleFromBar(26, 0.26), 1.0);
    EXPECT_DOUBLE_EQ(ScaleFromBar(13, 0.26), 0.5);
    EXPECT_DOUBLE_EQ(ScaleFromBar(40, 0.26), 1.0);
    EXPECT_DOUBLE_EQ(ScaleFromBar(50, 0.0), 1.0);
}

// A picture of four coloured quarters, so that each poster sheet can be told by its colour.
QImage Quarters(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

QRgb Centre(const QImage& page)
{
    return page.pixel(page.width() / 2, page.height() / 2);
}

TEST(PrintSheets, APosterOfTwoByTwoPrintsFourPagesEachAQuarter)
{
    TempDir dir;
    const QString pdf = dir.File(QStringLiteral("poster.pdf"));
    PrintSource source;
    source.picture = Quarters(1000, 707);
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        const Result<int> result = PrintSheets(source, writer, Choices(true, 1, false, 2));
        ASSERT_TRUE(result.Ok()) << result.Text().toStdString();
        EXPECT_EQ(result.Value(), 4);
        EXPECT_EQ(writer.pageLayout().orientation(), QPageLayout::Landscape);
    }
    EXPECT_EQ(PdfPageCount(pdf), 4);

    // Down the first column, then the second: top-left, bottom-left, top-right, bottom-right.
    const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 255, 0)};
    for (int page = 1; page <= 4; ++page) {
        const QImage picture = RenderPdfPage(pdf, page, dir.File(QStringLiteral("page%1").arg(page)));
        if (picture.isNull())
            GTEST_SKIP() << "pdftoppm is not installed";
        EXPECT_GT(picture.width(), picture.height()) << page; // landscape sheets
        const QRgb centre = Centre(picture);
        EXPECT_NEAR(qRed(centre), qRed(expected[page - 1]), 10) << page;
        EXPECT_NEAR(qGreen(centre), qGreen(expected[page - 1]), 10) << page;
        EXPECT_NEAR(qBlue(centre), qBlue(expected[page - 1]), 10) << page;
    }
}

TEST(PrintSheets, NothingToPrintIsRefused)
{
    TempDir dir;
    QPdfWriter writer(dir.File(QStringLiteral("empty.pdf")));
    const Result<int> result = PrintSheets(PrintSource{}, writer, PrintChoices{});
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Kind(), ErrorKind::NotFound);
}

struct GlosselFixture : testing::Test
{
    RecordingHost host;
    Workspace ws{host};
    TempDir dir;

    void SetUp() override
    {
        SetFixedSeed(11);
        LoadFontLists(ws, false);
        UseEmergencyText(ws);
        CountWords(ws);
    }
    void TearDown() override
    {
        SetFixedSeed(std::nullopt);
        UnloadPrivateFonts(ws);
    }
};

TEST_F(GlosselFixture, PrintToPdfRedrawsTheGlosselOnEverySheet)
{
    Starting(ws);
    ASSERT_TRUE(ws.GlosselReady);
    const QString pdf = dir.File(QStringLiteral("glossel.pdf"));
    const Result<int> result = PrintToPdf(ws, pdf, Choices(true, 1, true, 3));
    ASSERT_TRUE(result.Ok()) << result.Text().toStdString();
    EXPECT_EQ(result.Value(), 9);
    EXPECT_EQ(PdfPageCount(pdf), 9);
    EXPECT_FALSE(ws.RedrawBusy);
    // The words stay text: the print carries fonts, not a picture of the canvas.
    const QByteArray bytes = ReadAll(pdf);
    EXPECT_TRUE(bytes.contains("/FontFile2") || bytes.contains("/FontFile"));
    EXPECT_FALSE(bytes.contains("/Subtype /Image"));
}

TEST_F(GlosselFixture, AFailedPrintKeepsTheOldFile)
{
    const QString pdf = dir.Write(QStringLiteral("old.pdf"), QByteArray("old bytes"));
    // No glossel yet: nothing is printed and the file stays.
    const Result<int> result = PrintToPdf(ws, pdf, PrintChoices{});
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(ReadAll(pdf), QByteArray("old bytes"));
}

} // namespace
