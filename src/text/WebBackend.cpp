#include "WebBackend.h"

#include "base/ModuleLoader.h"

namespace {

struct Loaded
{
    const WebBackend* backend = nullptr;
    QString reason;
};

Loaded Load()
{
    Loaded loaded;
    QString reasons;
    using Entry = const WebBackend* (*)();
    if (const auto entry =
            reinterpret_cast<Entry>(ResolveModuleEntry(QStringLiteral("nembrisca_web"), "NembriscaWebBackend", &reasons)))
        loaded.backend = entry();
    else
        loaded.reason = QStringLiteral("web pages cannot be fetched (%1)").arg(reasons);
    return loaded;
}

} // namespace

const WebBackend* LoadWebBackend(QString* reason)
{
    static const Loaded loaded = Load();
    if (!loaded.backend && reason)
        *reason = loaded.reason;
    return loaded.backend;
}
