// The web library: one GET through Qt Network, for the core's web-page source.
#include "text/WebBackend.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// Runs a local event loop until the reply finishes, so the caller gets a complete page from an
// asynchronous request.
WebPage Fetch(const QUrl& url, const QByteArray& accept, const QByteArray& userAgent, int timeoutMs,
              qint64 largestBytes)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", accept);
    request.setRawHeader("User-Agent", userAgent);
    // Redirects are not followed; the caller sees the 3xx status itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);

    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    WebPage page;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        page.body += reply->readAll();
        if (page.body.size() > largestBytes) {
            page.tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout starts again whenever bytes move, so a slow trickle could outlast it;
    // this timer bounds the whole request. Its abort also emits finished, which ends the loop.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    // Picks up bytes still buffered at the end, and checks the limit once more because they were
    // not counted yet.
    if (!page.tooLarge) {
        page.body += reply->readAll();
        page.tooLarge = page.body.size() > largestBytes;
    }
    page.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // HTTP error statuses such as 404 count as failed too, as does an abort.
    page.failed = reply->error() != QNetworkReply::NoError;
    reply->deleteLater();
    return page;
}

} // namespace

extern "C" Q_DECL_EXPORT const WebBackend* NembriscaWebBackend()
{
    static const WebBackend backend{&Fetch};
    return &backend;
}
