// The web library: GETs through Qt Network, for the web-page source and the desktop program's
// update window. Every request has the same bounds: no redirect is followed, a transfer that
// takes longer than its time is given up, and a body larger than its largest size is cut off.
#include "text/WebBackend.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// One GET under way: owns its manager and reply, and hands what came to `done` once.
class Transfer : public QObject
{
public:
    Transfer(const QUrl& url, const QByteArray& accept, const QByteArray& userAgent, int timeoutMs,
             qint64 largestBytes, QObject* context, WebRequest request)
        : QObject(context), largest(largestBytes), handlers(std::move(request))
    {
        QNetworkRequest get(url);
        get.setRawHeader("Accept", accept);
        get.setRawHeader("User-Agent", userAgent);
        get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        get.setTransferTimeout(timeoutMs);
        reply = manager.get(get);
        connect(reply, &QNetworkReply::readyRead, this, [this] {
            page.body += reply->readAll();
            if (page.body.size() > largest) {
                page.tooLarge = true;
                reply->abort();
            }
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
            if (handlers.progress)
                handlers.progress(received, total);
        });
        connect(reply, &QNetworkReply::finished, this, [this] { Finish(); });
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
        deadline.start(timeoutMs);
    }

private:
    void Finish()
    {
        deadline.stop();
        if (!page.tooLarge) {
            page.body += reply->readAll();
            page.tooLarge = page.body.size() > largest;
        }
        page.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        page.failed = reply->error() != QNetworkReply::NoError;
        if (page.failed && !page.tooLarge)
            page.error = reply->errorString();
        reply->deleteLater();
        const auto done = std::move(handlers.done);
        const WebPage result = std::move(page);
        deleteLater();
        if (done)
            done(result);
    }

    QNetworkAccessManager manager;
    QNetworkReply* reply = nullptr;
    QTimer deadline;
    qint64 largest;
    WebRequest handlers;
    WebPage page;
};

void Start(const QUrl& url, const QByteArray& accept, const QByteArray& userAgent, int timeoutMs,
           qint64 largestBytes, QObject* context, WebRequest request)
{
    new Transfer(url, accept, userAgent, timeoutMs, largestBytes, context, std::move(request));
}

WebPage Fetch(const QUrl& url, const QByteArray& accept, const QByteArray& userAgent, int timeoutMs,
              qint64 largestBytes)
{
    QEventLoop loop;
    WebPage page;
    bool finished = false;
    WebRequest request;
    request.done = [&](const WebPage& came) {
        page = came;
        finished = true;
        loop.quit();
    };
    Start(url, accept, userAgent, timeoutMs, largestBytes, &loop, std::move(request));
    if (!finished)
        loop.exec();
    return page;
}

} // namespace

extern "C" Q_DECL_EXPORT const WebBackend* NembriscaWebBackend()
{
    static const WebBackend backend{&Fetch, &Start};
    return &backend;
}
