#include "ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace {

// Beside the program (the build folder), in the installation's library folder, then in the build
// folder the core was built for (the tests and the fuzz targets run from folders of their own).
QStringList Candidates(const QString& name)
{
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString dir = QCoreApplication::applicationDirPath();
        folders << dir << dir + QStringLiteral("/../lib/nembrisca");
    }
#ifdef NEMBRISCA_MODULE_DIR
    folders << QStringLiteral(NEMBRISCA_MODULE_DIR);
#endif
    QStringList paths;
    for (const QString& folder : std::as_const(folders))
        paths << QDir(folder).filePath(name);
    return paths;
}

} // namespace

QFunctionPointer ResolveModuleEntry(const QString& name, const char* entry, QString* reason)
{
    QStringList reasons;
    for (const QString& path : Candidates(name)) {
        // Destroying a QLibrary leaves the library loaded: it stays for the life of the program.
        QLibrary library(path);
        if (const QFunctionPointer function = library.resolve(entry))
            return function;
        reasons << library.errorString();
    }
    if (reason)
        *reason = reasons.join(QStringLiteral("; "));
    return nullptr;
}
