#include "VideoBackend.h"

#include "base/ModuleLoader.h"

namespace {

struct Loaded
{
    const VideoBackend* backend = nullptr;
    QString reason;
};

Loaded Load()
{
    Loaded loaded;
    QString reasons;
    using Entry = const VideoBackend* (*)();
    if (const auto entry = reinterpret_cast<Entry>(
            ResolveModuleEntry(QStringLiteral("nembrisca_video"), "NembriscaVideoBackend", &reasons)))
        loaded.backend = entry();
    else
        loaded.reason = QStringLiteral("video support could not be loaded (%1)").arg(reasons);
    return loaded;
}

} // namespace

const VideoBackend* LoadVideoBackend(QString* reason)
{
    static const Loaded loaded = Load();
    if (!loaded.backend && reason)
        *reason = loaded.reason;
    return loaded.backend;
}
