/*
 * Sets up the folders and text files that the shell tests work on, with all paths of a workspace
 * inside its own temporary directory.
 */
#include "ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ShellWorkspace::ShellWorkspace()
{
    ws.Folders = DataFolders::ForRoot(temp.File(QStringLiteral("data")));
    // The temporary folder is only named here, not made, so that tests can see start-up create it.
    ws.Folders.Temp = temp.File(QStringLiteral("tmp/Nembrisca"));
    ws.TempFolder = ws.Folders.Temp;
    for (const QString& folder : {ws.Folders.Settings, ws.Folders.Projects, ws.Folders.Languages})
        QDir().mkpath(folder);
}

QString ShellFixture(const QString& name)
{
    return TestDataPath(QStringLiteral("shell/") + name);
}

QString WriteUtf8(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
    return path;
}

QString ReadUtf8(const QString& path)
{
    return QString::fromUtf8(ReadAll(path));
}
