#include "WebBackend.h"

#include "base/ModuleLoader.h"

const WebBackend* LoadWebBackend(QString* reason)
{
    return LoadModuleTable<WebBackend>("nembrisca_web", "NembriscaWebBackend", "web pages cannot be fetched",
                                       reason);
}

bool StartWebRequest(const QUrl& url, QObject* context, WebRequest request, QString* reason)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        if (reason)
            *reason = QStringLiteral("The address is not an http or https address.");
        return false;
    }
    const WebBackend* const web = LoadWebBackend(reason);
    if (!web)
        return false;
    web->start(url, "*/*", "Nembrisca", kWebTimeoutMs, kLargestWebBytes, context, std::move(request));
    return true;
}
