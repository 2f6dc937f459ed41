#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The installation's folders as seen from its bin/ folder (relative, so that it can move).
const char* const kDataFromProgram = NEMBRISCA_DATA_FROM_PROGRAM;
const char* const kModulesFromProgram = NEMBRISCA_MODULES_FROM_PROGRAM;

// The top folder of the build tree a program lies in: its own folder (the programs) or the one above
// (the tests, the fuzz targets, the benchmarks); empty for an installed program. Every build tree
// has its cache file at the top.
QString BuildTreeTop(const QString& programFolder)
{
    const QDir folder(programFolder);
    for (const QString& candidate : {folder.path(), folder.filePath(QStringLiteral(".."))})
        if (QFileInfo(QDir(candidate).filePath(QStringLiteral("CMakeCache.txt"))).isFile())
            return QDir::cleanPath(candidate);
    return {};
}

} // namespace

QString RunningProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (and in the fuzz targets, which make none) the system
    // still names the program's file.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

QString ProgramVersion()
{
    return QStringLiteral(NEMBRISCA_VERSION);
}

QString ShippedDataRootFor(const QString& programFolder)
{
    if (programFolder.isEmpty())
        return {};
    const QString installed =
        QDir::cleanPath(QDir(programFolder).filePath(QString::fromLatin1(kDataFromProgram)));
    if (QFileInfo(installed).isDir())
        return installed;
    if (const QString top = BuildTreeTop(programFolder); !top.isEmpty()) {
        const QString linked = QDir(top).filePath(QStringLiteral("share/nembrisca"));
        if (QFileInfo(linked).isDir())
            return linked;
    }
    // Nothing is found in a folder that is not there (an empty path would name the working folder).
    return installed;
}

QString ShippedDataRoot()
{
    return ShippedDataRootFor(RunningProgramFolder());
}

QString ShippedDataFolder(const QString& name)
{
    return QDir(ShippedDataRoot()).filePath(name);
}

QStringList ModuleFoldersFor(const QString& programFolder)
{
    if (programFolder.isEmpty())
        return {};
    QStringList folders{
        QDir::cleanPath(QDir(programFolder).filePath(QString::fromLatin1(kModulesFromProgram)))};
    if (const QString top = BuildTreeTop(programFolder); !top.isEmpty())
        folders << top;
    return folders;
}
