#pragma once
// What fetching a web page asks of the library that speaks HTTP (Qt Network). That library is
// loaded the first time a page is fetched, so that a command that reads no web page never maps
// Qt Network and the libraries behind it.

#include <QByteArray>
#include <QString>
#include <QUrl>

// One GET, redirects not followed.
struct WebPage
{
    QByteArray body;     // as much of the body as came, at most the largest size asked for
    int status = 0;      // the HTTP status, 0 when no answer came
    bool failed = false; // the transfer failed (no connection, timeout, an error status)
    bool tooLarge = false;
};

// The table the library hands out from its one exported function, NembriscaWebBackend.
struct WebBackend
{
    // Fetches url with the given request headers, waiting in a nested event loop at most timeoutMs,
    // and gives up on a body larger than largestBytes.
    WebPage (*fetch)(const QUrl& url, const QByteArray& accept, const QByteArray& userAgent, int timeoutMs,
                     qint64 largestBytes);
};

// The library's table, loaded on first use; null when it cannot be loaded, with the reason.
[[nodiscard]] const WebBackend* LoadWebBackend(QString* reason = nullptr);
