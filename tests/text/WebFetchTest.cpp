// Web pages as a source, against a small HTTP server on 127.0.0.1 that this test runs in its own
// thread's event loop (the fetch waits in a nested event loop, so the server is served meanwhile).
#include "TextTestSupport.h"

#include "TempDir.h"
#include "engine/Run.h"
#include "text/TextSources.h"

#include <QHostAddress>
#include <QEventLoop>
#include <QTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::PrintTo; // names the table cases in failure output

// The length is counted from the body in bytes, so the two agree. extraHeaders goes directly
// before the blank line that ends the head, so each header in it must bring its own CR LF, as the
// Location headers below do.
QByteArray HttpResponse(int status, const QByteArray& reason, const QByteArray& body,
                        const QByteArray& extraHeaders = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// Answers every request with the canned response for its path (or the default one), and keeps the
// request heads. An empty response closes the connection without a word.
class CannedHttpServer
{
public:
    explicit CannedHttpServer(QByteArray defaultResponse) : fallback(std::move(defaultResponse))
    {
        // Port 0 lets the system choose a free port, so tests do not collide on a fixed one; Url
        // and Port read the choice back.
        listening = server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] { Accept(); });
    }

    [[nodiscard]] bool Listening() const { return listening; }
    [[nodiscard]] QString Url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()) + QString::fromLatin1(path);
    }
    [[nodiscard]] quint16 Port() const { return server.serverPort(); }
    // The path is compared as the request sends it, query included, so /page?q=1 would need its
    // own entry. A second call for a path replaces the first.
    void Answer(const QByteArray& path, QByteArray response) { byPath[path] = std::move(response); }

    // The value of a header of the n-th request ("" when it was not sent).
    [[nodiscard]] QByteArray Header(size_t request, const QByteArray& name) const
    {
        // Split at LF, so each line still ends in CR, which the trimming of the value removes. The
        // first line is the request line and is skipped below. A request number out of range makes
        // at throw.
        const QList<QByteArray> lines = heads.at(request).split('\n');
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
    [[nodiscard]] QByteArray RequestLine(size_t request) const
    {
        return heads.at(request).split('\r').front();
    }

    std::vector<QByteArray> heads;

private:
    void Accept()
    {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // A request can arrive in pieces, so each connection gathers its bytes in a buffer of
            // its own. The handler shares ownership, which keeps the buffer alive after Accept
            // returns.
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                if (received->contains("\r\n\r\n"))
                    return; // answered already
                *received += socket->readAll();
                const qsizetype end = received->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = received->left(end);
                heads.push_back(head);
                // Splitting at spaces puts the method at 0 and the path at 1: GET /page HTTP/1.1
                // gives /page. With no space in the head, an empty path is looked up.
                const QList<QByteArray> requestLine = head.split(' ');
                const QByteArray path = requestLine.size() > 1 ? requestLine[1] : QByteArray();
                const auto it = byPath.find(path);
                // A large send buffer keeps the page-size limit test short.
                socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 8 << 20);
                socket->write(it == byPath.end() ? fallback : it->second);
                // Qt writes out what is pending before it closes, so the response is sent in full.
                // With an empty response the closing is all the client sees.
                socket->disconnectFromHost();
            });
        }
    }

    QTcpServer server;
    bool listening = false;
    QByteArray fallback;
    std::map<QByteArray, QByteArray> byPath;
};

// A port on which nothing listens.
quint16 ClosedPort()
{
    // The system hands out a free port, and closing the probe gives it back, so a connection there
    // is refused. Port 1 is the answer if even listening fails.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The second line loses its tags and gives "title x title ", as title is not taken for markup;
// lines of html and body tags come out empty. The p of a paragraph stays as a letter, and &amp;
// leaves the word amp.
const QByteArray kPage = "<html>\n<head><title>x</title></head>\n<body>\n<p>Glossel words grow</p>\n"
                         "<p>words, words &amp; more words!</p>\n</body></html>\n";
// The page's lines as cleaned: markup and non-letters gone, short lines dropped.
const QStringList kPageLines = {QStringLiteral("title x title "), QStringLiteral("p Glossel words grow p "),
                                QStringLiteral("p words words amp more words p ")};

using FetchTest = TextTest;

// ---- One fetch

TEST_F(FetchTest, SendsTheTwoHeadersAndReturnsBody)
{
    CannedHttpServer server(HttpResponse(200, "OK", kPage));
    ASSERT_TRUE(server.Listening());

    EXPECT_EQ(FetchPageText(ws, server.Url("/page?q=1")), QString::fromUtf8(kPage));

    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(server.heads.size(), 1u);
    EXPECT_EQ(server.RequestLine(0), QByteArray("GET /page?q=1 HTTP/1.1"));
    EXPECT_EQ(server.Header(0, "Accept"),
              QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
    EXPECT_EQ(server.Header(0, "User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
}

TEST_F(FetchTest, BodyIsDecodedLikeAFile)
{
    // The same text three times: as UTF-8, in a one-byte encoding where E9 is é and 80 is the euro
    // sign, and as UTF-8 with a byte order mark. The mark stands in a literal of its own because
    // the c, a and f that follow would be read as more hex digits.
    const QByteArray bodies[] = {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80",
                                 "\xEF\xBB\xBF"
                                 "caf\xC3\xA9 \xE2\x82\xAC"};
    for (const QByteArray& body : bodies) {
        CannedHttpServer server(HttpResponse(200, "OK", body));
        EXPECT_EQ(FetchPageText(ws, server.Url("/")), U("café €"));
    }
}

struct StatusCase
{
    const char* name;
    QByteArray response;
    int messageKey;
};

// Key 24 goes with an HTTP answer other than 200, even 204, which HTTP counts as a success. Key 23
// goes with a connection that gave no HTTP answer, and 99 with a good page of nothing but blanks.
const StatusCase kStatusCases[] = {
    {"NotFound", HttpResponse(404, "Not Found", "<p>missing page</p>"), 24},
    {"ServerError", HttpResponse(500, "Internal Server Error", "<p>broken</p>"), 24},
    {"RedirectIsNotFollowed", HttpResponse(301, "Moved Permanently", "", "Location: /elsewhere\r\n"), 24},
    {"TemporaryRedirectIsNotFollowed", HttpResponse(302, "Found", "", "Location: /elsewhere\r\n"), 24},
    {"NoContentIsNotThePage", HttpResponse(204, "No Content", ""), 24},
    {"ClosedWithoutAnswer", QByteArray(), 23},
    {"NotHttp", "SSH-2.0-OpenSSH\r\n\r\n", 23},
    {"EmptyPageHoldsNoText", HttpResponse(200, "OK", "  \r\n"), 99},
};

class FetchStatusCases : public FetchTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(FetchStatusCases, GiveNothingAndSayWhy)
{
    const StatusCase& c = GetParam();
    CannedHttpServer server(c.response);
    // Gives the redirects a real page to reach, so following one would bring back text instead of
    // the empty result expected below.
    server.Answer("/elsewhere", HttpResponse(200, "OK", "<p>followed</p>"));
    ASSERT_TRUE(server.Listening());

    EXPECT_EQ(FetchPageText(ws, server.Url("/page")), QString());

    ASSERT_FALSE(server.heads.empty());
    for (size_t i = 0; i < server.heads.size(); ++i)
        EXPECT_EQ(server.RequestLine(i), QByteArray("GET /page HTTP/1.1")) << "no redirect is followed";
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(host.messages[0].text, Messages(c.messageKey));
}

INSTANTIATE_TEST_SUITE_P(Text, FetchStatusCases, ::testing::ValuesIn(kStatusCases), CaseName());

TEST_F(FetchTest, AddressesThatAreNotWebPagesAreRefused)
{
    // The server is up and its port is used in two of the addresses, so the empty list of heads at
    // the end shows that neither was sent to it.
    CannedHttpServer server(HttpResponse(200, "OK", kPage));
    const QString port = QString::number(server.Port());
    const QString addresses[] = {
        QStringLiteral("ftp://127.0.0.1:") + port + QStringLiteral("/page"),
        QStringLiteral("file:///etc/hostname"),
        QStringLiteral("127.0.0.1:") + port + QStringLiteral("/page"),
        QStringLiteral("http://"),
        QStringLiteral("no address at all"),
        QString(),
    };
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        host.messages.clear();
        EXPECT_EQ(FetchPageText(ws, address), QString());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(host.messages[0].text, Messages(23));
    }
    EXPECT_TRUE(server.heads.empty());
}

TEST_F(FetchTest, RefusedConnectionIsTransportFailure)
{
    const QString address = QStringLiteral("http://127.0.0.1:%1/page").arg(ClosedPort());
    EXPECT_EQ(FetchPageText(ws, address), QString());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, Messages(23));
}

TEST_F(FetchTest, BodyBeyondLimitIsRefused)
{
    // One byte over the limit. Content-Length announces the size as well, so the test holds
    // whether the page is refused from its head or while the body comes in.
    CannedHttpServer server(HttpResponse(200, "OK", QByteArray(kLargestPageBytes + 1, 'a')));
    EXPECT_EQ(FetchPageText(ws, server.Url("/large")), QString());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(host.messages[0].text, Messages(98)); // too large, not out of reach
}

// ---- The program's own requests (the update window): the same library and bounds, not waited for

TEST_F(FetchTest, OwnRequestsKeepTheBoundsAndReportWhenDone)
{
    CannedHttpServer server(HttpResponse(200, "OK", kPage));
    server.Answer("/moved", HttpResponse(302, "Found", {}, "Location: /page\r\n"));
    ASSERT_TRUE(server.Listening());

    struct Case
    {
        const char* path;
        int status;
        QByteArray body;
    };
    // A redirect is not followed: its own status comes back, as for a page.
    for (const Case& c : {Case{"/page", 200, kPage}, Case{"/moved", 302, {}}}) {
        QEventLoop loop;
        // Stays empty until done is called, which tells a request that did not finish from one
        // that came back with an empty body, as /moved does.
        std::optional<WebPage> came;
        qint64 lastReceived = -1;
        WebRequest request;
        request.progress = [&](qint64 received, qint64) { lastReceived = received; };
        request.done = [&](const WebPage& page) {
            came = page;
            loop.quit();
        };
        ASSERT_TRUE(StartWebRequest(QUrl(server.Url(c.path)), &loop, std::move(request)).Ok()) << c.path;
        EXPECT_FALSE(came) << "the request does not wait";
        // Ends the wait after ten seconds if done is not called; came is then still empty and the
        // check after the loop fails. The timer is bound to the loop, so it does not fire into a
        // later round.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_TRUE(came) << c.path;
        EXPECT_EQ(came->status, c.status) << c.path;
        EXPECT_EQ(came->body, c.body) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(lastReceived, kPage.size());
        }
    }
    EXPECT_EQ(server.heads.size(), 2u) << "the redirect's target was not asked for";

    // Addresses that are not web addresses do not start at all.
    const Result<void> refused = StartWebRequest(QUrl(QStringLiteral("file:///etc/passwd")), nullptr, {});
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Kind(), ErrorKind::BadData);
    EXPECT_FALSE(refused.Text().isEmpty());
}

// ---- A page as the source

TEST_F(FetchTest, ReadUrlMakesCleanedLinesTheSource)
{
    CannedHttpServer server(HttpResponse(200, "OK", kPage));
    ws.Settings.URL = server.Url("/page");
    // Starting values that a file load would replace: the six words of this page would then give
    // an amount of 6 and more than one grid row.
    ws.Settings.AmountBar = 2;
    ws.FreqGrid.Resize(4, 1);
    ws.UrlDirty = true;

    ASSERT_TRUE(ReadURL(ws));

    EXPECT_EQ(ws.WorkingText, kPageLines);
    EXPECT_EQ(ws.LoadedText, kPageLines);
    EXPECT_EQ(ws.LineCount, 3);
    EXPECT_FALSE(ws.UrlDirty);
    EXPECT_FALSE(ws.DataMode);
    EXPECT_EQ(ShownText(Shown::TextType), QStringLiteral(" Text "));
    // The sort ignores case, as Glossel stands between amp and grow. title counts twice, from its
    // opening and closing tag; words once from the first paragraph and three times from the
    // second. The single letters x and p get no entry.
    EXPECT_EQ(ws.Words.WordEntries,
              QStringList({QStringLiteral("00000001 amp"), QStringLiteral("00000001 Glossel"),
                           QStringLiteral("00000001 grow"), QStringLiteral("00000001 more"),
                           QStringLiteral("00000002 title"), QStringLiteral("00000004 words")}));
    EXPECT_EQ(ShownText(Shown::LineCount), Interface(19) + QStringLiteral(": 3"));
    // Unlike a file, a page leaves the frequency grid and the amount alone.
    EXPECT_EQ(ws.FreqGrid.RowCount(), 1);
    EXPECT_EQ(ws.Settings.AmountBar, 2);
}

TEST_F(FetchTest, ReadUrlWithoutPageChangesNothing)
{
    struct Case
    {
        const char* name;
        QByteArray response;
        size_t messages;
    };
    // The 404 answer carries a readable page, which must not be used. The other two succeed as
    // HTTP but leave no line after cleaning.
    const Case cases[] = {
        {"not found", HttpResponse(404, "Not Found", kPage), 1},
        // An empty page, or one of markup alone, says that it holds no text.
        {"empty page", HttpResponse(200, "OK", ""), 1},
        {"markup alone", HttpResponse(200, "OK", "<html><head></head><body><br></body></html>"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = {QStringLiteral("the text before"), QStringLiteral("stays")};
        UseLines(before);
        ws.UrlDirty = true;
        host.messages.clear();
        CannedHttpServer server(c.response);
        ws.Settings.URL = server.Url("/page");

        EXPECT_FALSE(ReadURL(ws));

        EXPECT_EQ(ws.WorkingText, before);
        EXPECT_EQ(ws.LoadedText, before);
        EXPECT_EQ(ws.LineCount, 2);
        // A failed read leaves the address marked as still to be fetched, where a successful one
        // clears the mark.
        EXPECT_TRUE(ws.UrlDirty);
        EXPECT_EQ(host.messages.size(), c.messages);
    }
}

// ---- A page as the source of a run

class FetchRunTest : public FetchTest
{
protected:
    FetchRunTest()
    {
        ws.TempFolder = dir.Path();
        // Makes the run take its text from the address instead of the loaded lines, which are set
        // below so that their replacement can be seen.
        ws.Settings.URLBox = true;
        UseLines({QStringLiteral("the loaded file"), QStringLiteral("before the page")});
    }
    TempDir dir;
};

TEST_F(FetchRunTest, SecondRunWithSameAddressDoesNotFetchAgain)
{
    CannedHttpServer server(HttpResponse(200, "OK", kPage));
    ws.Settings.URL = server.Url("/page");

    Starting(ws);
    EXPECT_EQ(server.heads.size(), 1u);
    EXPECT_EQ(ws.LoadedText, kPageLines);
    EXPECT_TRUE(ws.Words.AnalysisOK);
    EXPECT_EQ(ws.Words.DistinctWords, 6);
    EXPECT_FALSE(ws.RunInProgress);

    // The address has not changed since the page was read, so this run counts the lines it already
    // has and the server still shows one request.
    Starting(ws);
    EXPECT_EQ(server.heads.size(), 1u);
    EXPECT_EQ(ws.Words.DistinctWords, 6);
    EXPECT_FALSE(ws.RunInProgress);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FetchRunTest, FailingFetchStopsTheRun)
{
    CannedHttpServer server(HttpResponse(404, "Not Found", kPage));
    ws.Settings.URL = server.Url("/page");

    Starting(ws);

    EXPECT_EQ(server.heads.size(), 1u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, Messages(24));
    EXPECT_FALSE(ws.RunInProgress);
    EXPECT_FALSE(host.progressOpen);
    // The run ends before a picture event is recorded, yet it still closes the progress display
    // and clears the running flag.
    EXPECT_FALSE(host.events.contains(QStringLiteral("picture")));
    EXPECT_EQ(ShownText(Shown::Status), Interface(61));
    EXPECT_TRUE(ws.UrlDirty);
}

} // namespace
