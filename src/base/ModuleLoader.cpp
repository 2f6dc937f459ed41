#include "ModuleLoader.h"

#include "base/ProgramFiles.h"

#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace {

// In the installation's library folder, then at the top of the build tree the program lies in (the
// tests and the fuzz targets run from folders of their own below it).
QStringList Candidates(const QString& name)
{
    const QStringList folders = ModuleFoldersFor(RunningProgramFolder());
    QStringList paths;
    for (const QString& folder : std::as_const(folders))
        paths << QDir(folder).filePath(name);
    return paths;
}

} // namespace

Result<QFunctionPointer> ResolveModuleEntry(const QString& name, const char* entry)
{
    QStringList reasons;
    for (const QString& path : Candidates(name)) {
        // Destroying a QLibrary leaves the library loaded: it stays for the life of the program.
        QLibrary library(path);
        if (const QFunctionPointer function = library.resolve(entry))
            return function;
        reasons << library.errorString();
    }
    return Error{ErrorKind::Unsupported, reasons.join(QStringLiteral("; "))};
}
