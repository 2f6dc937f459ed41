#include "VideoBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace {

struct Loaded
{
    const VideoBackend* backend = nullptr;
    QString reason;
};

// Beside the program (the build folder), in the installation's library folder, then in the build
// folder the core was built for (the tests and the fuzz targets run from folders of their own).
QStringList Candidates()
{
    const QString name = QStringLiteral("nembrisca_video");
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString dir = QCoreApplication::applicationDirPath();
        folders << dir << dir + QStringLiteral("/../lib/nembrisca");
    }
#ifdef NEMBRISCA_VIDEO_MODULE_DIR
    folders << QStringLiteral(NEMBRISCA_VIDEO_MODULE_DIR);
#endif
    QStringList paths;
    for (const QString& folder : std::as_const(folders))
        paths << QDir(folder).filePath(name);
    return paths;
}

Loaded Load()
{
    Loaded loaded;
    QStringList reasons;
    // Destroying a QLibrary leaves the library loaded: it stays for the life of the program.
    static QLibrary library;
    for (const QString& path : Candidates()) {
        library.setFileName(path);
        using Entry = const VideoBackend* (*)();
        const auto entry = reinterpret_cast<Entry>(library.resolve("NembriscaVideoBackend"));
        if (entry) {
            loaded.backend = entry();
            return loaded;
        }
        reasons << library.errorString();
    }
    loaded.reason = QStringLiteral("video support could not be loaded (%1)").arg(reasons.join(QStringLiteral("; ")));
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
