#pragma once
// What fetching a web page asks of the library that speaks HTTP (Qt Network). That library is
// loaded the first time a page is fetched, so that a command that reads no web page never maps
// Qt Network and the libraries behind it.

#include "base/Result.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// One GET, redirects not followed.
struct WebPage
{
    QByteArray body;     // as much of the body as came, at most the largest size asked for
    int status = 0;      // the HTTP status, 0 when no answer came
    bool failed = false; // the transfer failed (no connection, timeout, an error status)
    bool tooLarge = false;
    QString error; // the transport's reason when it failed
};

// The bounds of every request the program makes: 30 seconds, 64 MB.
inline constexpr int kWebTimeoutMs = 30000;
inline constexpr qint64 kLargestWebBytes = 64LL * 1024 * 1024;

// What an asynchronous GET reports: how much came of how much (total -1 when unknown), and once at
// the end what came. Both are called on the thread that started it.
struct WebRequest
{
    std::function<void(qint64 received, qint64 total)> progress;
    std::function<void(const WebPage& page)> done;
};

// The table the library hands out from its one exported function, NembriscaWebBackend.
struct WebBackend
{
    // Fetches url with the given request headers, waiting in a nested event loop at most timeoutMs,
    // and gives up on a body larger than largestBytes.
    WebPage (*fetch)(const QUrl& url, const QByteArray& accept, const QByteArray& userAgent, int timeoutMs,
                     qint64 largestBytes);
    // Starts the same GET without waiting; it ends (and `done` is not called) when context goes.
    void (*start)(const QUrl& url, const QByteArray& accept, const QByteArray& userAgent, int timeoutMs,
                  qint64 largestBytes, QObject* context, WebRequest request);
};

// The library's table, loaded on first use; Unsupported when it cannot be loaded.
Result<const WebBackend*> LoadWebBackend();
// Starts a GET of an http or https address within the bounds above, for the program's own
// requests (the update window). An error (BadData for an address that is not http or https) when
// it could not start: then `done` is never called.
Result<void> StartWebRequest(const QUrl& url, QObject* context, WebRequest request);
