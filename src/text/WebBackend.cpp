/*
 * Refuses an unsuitable address before the HTTP library is loaded, then hands a good one over with
 * the program's fixed bounds.
 */
#include "WebBackend.h"

#include "base/ModuleLoader.h"

Result<const WebBackend*> LoadWebBackend()
{
    return LoadModuleTable<WebBackend>("nembrisca_web", "NembriscaWebBackend", "web pages cannot be fetched");
}

Result<void> StartWebRequest(const QUrl& url, QObject* context, WebRequest request)
{
    const QString scheme = url.scheme().toLower();
    // Validity alone is not enough: a bare "page.html" parses as a valid relative URL with neither
    // scheme nor host.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return Error{ErrorKind::BadData, QStringLiteral("The address is not an http or https address.")};
    const Result<const WebBackend*> web = LoadWebBackend();
    if (!web)
        return web.Failure();
    web.Value()->start(url, "*/*", "Nembrisca", kWebTimeoutMs, kLargestWebBytes, context, std::move(request));
    return {};
}
