/*
 * Works out the program's folder paths by joining text only; no folder is created or checked here.
 */
#include "DataFolders.h"

#include <QDir>
#include <QStandardPaths>

DataFolders DataFolders::ForRoot(const QString& root)
{
    const QDir dir(root);
    DataFolders folders;
    folders.Root = root;
    folders.Projects = dir.filePath(QStringLiteral("Projects"));
    folders.Masks = dir.filePath(QStringLiteral("Masks"));
    folders.Fonts = dir.filePath(QStringLiteral("Fonts"));
    folders.Colours = dir.filePath(QStringLiteral("Colours"));
    folders.Sources = dir.filePath(QStringLiteral("Sources"));
    folders.Pictures = dir.filePath(QStringLiteral("Pictures"));
    folders.Settings = dir.filePath(QStringLiteral("Settings"));
    folders.Languages = dir.filePath(QStringLiteral("Languages"));
    // Does not depend on the root, so different roots get the same temporary folder.
    folders.Temp = DefaultTemp();
    return folders;
}

QString DataFolders::DefaultRoot()
{
    const QString fromEnvironment = qEnvironmentVariable("NEMBRISCA_DATA");
    // qEnvironmentVariable gives an empty string for an unset variable, so one that is set but
    // empty also falls through to the per-user location.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Orvane/Nembrisca");
}

QString DataFolders::DefaultTemp()
{
    return QDir::tempPath() + QStringLiteral("/Nembrisca");
}
