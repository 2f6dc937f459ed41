// The glossel as a web page, read back from the page itself: the words' list by rank with their
// counts, ranks and sizes, the picture as well-formed SVG, the lines of the text escaped and marked,
// the links the project's pattern makes (and those it must not), a word's boxes with bending, and
// nothing that reaches outside the file. What a browser does with it is tests/e2e/web_page_test.py.
#include "render/WebPage.h"

#include "RecordingHost.h"
#include "TempDir.h"
#include "model/Workspace.h"
#include "render/BendedText.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct Word
{
    QString text;
    int x;
    int y;
    int size;
    float angle;
    int count;
};

// Placed in this order; by rank: Glossel, Wörter, the markup word, Bild (its count the markup
// word's, placed later).
const Word kWords[] = {
    {QStringLiteral("Glossel"), 120, 60, 28, 0.0f, 9},
    {QStringLiteral("Wörter"), 250, 130, 20, 30.0f, 5},
    {QStringLiteral("<b>&\"x\""), 200, 200, 18, -45.0f, 3},
    {QStringLiteral("Bild"), 60, 120, 16, 90.0f, 3},
};

class WebPageFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ws.FontList = {QStringLiteral("DejaVu Sans")};
        ws.CanvasWidth = 360;
        ws.CanvasHeight = 240;
        ws.Canvas.SetSize(ws.CanvasWidth, ws.CanvasHeight);
        ws.GlosselReady = true;
        for (const Word& w : kWords) {
            TPlaced placed;
            placed.X = w.x;
            placed.Y = w.y;
            placed.Word = w.text;
            placed.Size = w.size;
            placed.Angle = w.angle;
            placed.Count = w.count;
            ws.PlacedWords.Append(placed);
        }
        ws.LoadedText = {QStringLiteral("A glossel of words"), QStringLiteral("Wörter und ein Bild"),
                         QStringLiteral("no word here"),
                         QStringLiteral("<script>alert(1)</script> GLOSSEL & glossel")};
    }

    QString Page()
    {
        const QString path = dir.File(QStringLiteral("glossel.html"));
        const Result<void> written = ExportWebPage(ws, path);
        EXPECT_TRUE(written.Ok()) << written.Text().toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    // The attributes of each word's list item, in the page's order.
    static std::vector<QXmlStreamAttributes> Items(const QString& page)
    {
        std::vector<QXmlStreamAttributes> items;
        QXmlStreamReader xml(Svg(page));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.attributes().value(QStringLiteral("role")) == QLatin1String("listitem"))
                items.push_back(xml.attributes());
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return items;
    }

    // The inline picture, which is XML as the SVG file is.
    static QString Svg(const QString& page)
    {
        const qsizetype start = page.indexOf(QStringLiteral("<svg"));
        const qsizetype end = page.indexOf(QStringLiteral("</svg>"));
        return start < 0 || end < 0 ? QString() : page.mid(start, end + 6 - start);
    }

    RecordingHost host;
    Workspace ws{host};
    TempDir dir;
};

TEST(WebLink, OnlyHttpAndHttpsAddressesWithTheWordEncoded)
{
    const struct
    {
        const char* pattern;
        const char* word;
        const char* link;
    } cases[] = {
        {"https://example.org/search?q={word}", "harbour", "https://example.org/search?q=harbour"},
        {"http://example.org/w/{word}", "New York", "http://example.org/w/New%20York"},
        {"https://example.org/?q={word}&lang=de", "a&b=c#d", "https://example.org/?q=a%26b%3Dc%23d&lang=de"},
        {"https://example.org/{word}/{word}", "北京",
         "https://example.org/%E5%8C%97%E4%BA%AC/%E5%8C%97%E4%BA%AC"},
        {"  HTTPS://example.org/?q={word}  ", "\"><script>", "https://example.org/?q=%22%3E%3Cscript%3E"},
        {"https://example.org/about", "any", "https://example.org/about"},
        // Neither scripts, nor files, nor other schemes, nor an address without a host.
        {"javascript:alert('{word}')", "x", ""},
        {"file:///etc/{word}", "x", ""},
        {"ftp://example.org/{word}", "x", ""},
        {"data:text/html,{word}", "x", ""},
        {"https:///{word}", "x", ""},
        {"{word}", "https://example.org", ""},
        {"", "x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordLink(QString::fromUtf8(c.pattern), QString::fromUtf8(c.word)),
                  QString::fromUtf8(c.link))
            << c.pattern << " " << c.word;
}

TEST_F(WebPageFixture, EveryWordIsAListItemByRankWithItsCountRankAndSize)
{
    const QString page = Page();
    const std::vector<QXmlStreamAttributes> items = Items(page);
    const int order[] = {0, 1, 2, 3}; // Bild's count equals the markup word's: it was placed later
    ASSERT_EQ(items.size(), std::size(kWords));
    for (size_t i = 0; i < items.size(); ++i) {
        const Word& w = kWords[order[i]];
        SCOPED_TRACE(w.text.toStdString());
        EXPECT_EQ(items[i].value(QStringLiteral("data-word")), w.text);
        EXPECT_EQ(items[i].value(QStringLiteral("data-count")), QString::number(w.count));
        EXPECT_EQ(items[i].value(QStringLiteral("data-rank")), QString::number(i + 1));
        EXPECT_EQ(items[i].value(QStringLiteral("data-size")), QString::number(w.size));
    }
    // The list is named as the glossel is, and so is the page, in its language.
    EXPECT_TRUE(
        page.contains(QStringLiteral("<g class=\"words\" role=\"list\" aria-label=\"glossel of 4 words\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>glossel of 4 words</title>")));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">")));
    // Each item reads its word and count; the markup word is text, never markup.
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Glossel, 9</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>&lt;b&gt;&amp;&quot;x&quot;, 3</title>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b>&")));
    ws.Settings.CountLanguage = 2; // Deutsch
    EXPECT_TRUE(Page().startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">")));
}

// Nothing reaches outside the file: every address is the page's own or data it carries, the policy
// forbids any other, and it lets run only the page's own script.
TEST_F(WebPageFixture, NothingReachesOutsideTheFile)
{
    const QString page = Page();
    static const QRegularExpression address(
        QStringLiteral("(?:src|href)\\s*=\\s*\"([^\"]*)\"|url\\(([^)]*)\\)"));
    auto it = address.globalMatch(page);
    int addresses = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString target = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        EXPECT_TRUE(target.startsWith(QLatin1Char('#')) || target.startsWith(QLatin1String("data:")))
            << target.left(80).toStdString();
        ++addresses;
    }
    EXPECT_GE(addresses, 5); // the words' links and the fonts
    EXPECT_TRUE(page.contains(QStringLiteral("default-src 'none'")));
    static const QRegularExpression script(QStringLiteral("<script>(.*)</script>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = script.match(page);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(page.count(QStringLiteral("<script")), 1);
    const QByteArray hash =
        QCryptographicHash::hash(m.captured(1).toUtf8(), QCryptographicHash::Sha256).toBase64();
    EXPECT_TRUE(
        page.contains(QStringLiteral("script-src 'sha256-") + QString::fromLatin1(hash) + QLatin1Char('\'')));
}

TEST_F(WebPageFixture, EachWordsSectionHoldsTheLinesOfTheTextEscapedAndMarked)
{
    const QString page = Page();
    const auto section = [&page](int rank) {
        const QString id = QStringLiteral("<section class=\"context\" id=\"w%1\"").arg(rank);
        const qsizetype start = page.indexOf(id);
        return start < 0 ? QString()
                         : page.mid(start, page.indexOf(QStringLiteral("</section>"), start) - start);
    };
    const QString glossel = section(1);
    EXPECT_TRUE(
        glossel.contains(QStringLiteral("<li value=\"1\" dir=\"auto\">A <mark>glossel</mark> of words</li>")))
        << glossel.toStdString();
    EXPECT_TRUE(
        glossel.contains(QStringLiteral("<li value=\"4\" dir=\"auto\">&lt;script&gt;alert(1)&lt;/script&gt; "
                                        "<mark>GLOSSEL</mark> &amp; <mark>glossel</mark></li>")))
        << glossel.toStdString();
    EXPECT_TRUE(glossel.contains(QStringLiteral("Lines of the text with this word: 2")));
    EXPECT_TRUE(section(2).contains(QStringLiteral("<mark>Wörter</mark> und ein Bild")));
    EXPECT_TRUE(section(3).contains(QStringLiteral("No line of the text holds this word.")));
    // The link of each word is its section.
    EXPECT_TRUE(page.contains(QStringLiteral("data-rank=\"4\" data-size=\"16\"><a href=\"#w4\">")));

    // The texts are the program's language's.
    ws.Texts.SetText(SectionInterface(), 462, QStringLiteral("Zeilen des Textes mit diesem Wort: %1"));
    EXPECT_TRUE(Page().contains(QStringLiteral("Zeilen des Textes mit diesem Wort: 2")));
}

TEST_F(WebPageFixture, WithALinkPatternEveryWordLinksToItsAddressAndNoLinesAreKept)
{
    ws.Settings.WebLinkPattern = QStringLiteral("https://example.org/search?q={word}");
    const QString page = Page();
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"https://example.org/search?q=W%C3%B6rter\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"https://example.org/search?q=%3Cb%3E%26%22x%22\">")));
    EXPECT_FALSE(page.contains(QStringLiteral("<section")));
    // A pattern that makes no web address is no link: the words keep their sections.
    ws.Settings.WebLinkPattern = QStringLiteral("javascript:alert({word})");
    const QString refused = Page();
    EXPECT_FALSE(refused.contains(QStringLiteral("javascript")));
    EXPECT_TRUE(refused.contains(QStringLiteral("<a href=\"#w1\">")));
}

// The boxes a word is pointed at in: one per word, or with bending one per character, turned as
// the word or character is drawn.
TEST_F(WebPageFixture, EachWordIsPointedAtInTheBoxesItIsDrawnIn)
{
    const auto boxes = [](const QString& page) {
        std::vector<int> counts;
        QXmlStreamReader xml(Svg(page));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.attributes().value(QStringLiteral("role")) == QLatin1String("listitem"))
                counts.push_back(0);
            else if (xml.name() == QLatin1String("rect") && !counts.empty() &&
                     xml.attributes().hasAttribute(QStringLiteral("transform")))
                ++counts.back();
        }
        return counts;
    };
    EXPECT_EQ(boxes(Page()), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(Page().contains(QStringLiteral("rotate(90.1)"))); // Bild, a tenth off the axis

    ws.Settings.BendBox = true;
    ws.Settings.RBCirc = false;
    ws.Settings.RBCros = true;
    RebuildBendCharacters(ws);
    EXPECT_EQ(boxes(Page()), (std::vector<int>{7, 6, 7, 4}));
}

TEST_F(WebPageFixture, NoGlosselWritesNoPage)
{
    ws.GlosselReady = false;
    const QString path = dir.File(QStringLiteral("none.html"));
    EXPECT_EQ(ExportWebPage(ws, path).Kind(), ErrorKind::NotFound);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
