#include "DataFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString ProgramFolder()
{
    // Qt knows the program's folder only once an application object exists; before that Program
    // stays empty.
    if (!QCoreApplication::instance())
        return {};
    QString folder = QCoreApplication::applicationDirPath();
    // A root folder already ends in a slash, and a second one must not be added.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

DataFolders DataFolders::ForRoot(const QString& root)
{
    const QDir dir(root);
    DataFolders folders;
    folders.Program = ProgramFolder();
    folders.Root = root;
    folders.Projects = dir.filePath(QStringLiteral("Projects"));
    folders.Masks = dir.filePath(QStringLiteral("Masks"));
    folders.Fonts = dir.filePath(QStringLiteral("Fonts"));
    folders.Colours = dir.filePath(QStringLiteral("Colours"));
    folders.Sources = dir.filePath(QStringLiteral("Sources"));
    folders.Pictures = dir.filePath(QStringLiteral("Pictures"));
    folders.Settings = dir.filePath(QStringLiteral("Settings"));
    folders.Languages = dir.filePath(QStringLiteral("Languages"));
    folders.Temp = DefaultTemp();
    folders.UserPictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    folders.UserDocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folders.UserDocuments.isEmpty())
        folders.UserDocuments = QDir::homePath();
    return folders;
}

QString DataFolders::DefaultRoot()
{
    // A variable that is set but empty counts as not set.
    const QString fromEnvironment = qEnvironmentVariable("NEMBRISCA_DATA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvane/Nembrisca");
}

QString DataFolders::DefaultTemp()
{
    // A TMPDIR that names no folder falls back to the system's own temporary folder, never to a
    // folder at the root.
    QString base = QDir::tempPath();
    if (base.isEmpty() || base == QLatin1String("/") || !QFileInfo(base).isDir())
        base = QStringLiteral("/tmp");
    return base + QStringLiteral("/Nembrisca");
}

DataFolders DataFolders::AtStartup()
{
    DataFolders folders = ForRoot(DefaultRoot());
    // A temporary folder that cannot be made shows up later, when a work file cannot be written.
    (void)folders.MakeTempFolder();
    RemoveAbandonedVideoParts(folders.Temp);
    return folders;
}

void DataFolders::RemoveAbandonedVideoParts(const QString& folder, qint64 quietSeconds)
{
    // A video is written under ".NAME.XXXXXX" until it is complete; a run that was killed leaves
    // its part behind. A part that has not grown for a while belongs to no run any more (a run
    // appends frames all the time), so another copy's video in the making is left alone.
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList parts = QDir(folder).entryInfoList(
        {QStringLiteral(".video.avi.*"), QStringLiteral(".converted.*.*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& part : parts)
        if (part.lastModified().secsTo(now) >= quietSeconds)
            QFile::remove(part.absoluteFilePath());
}

bool DataFolders::MakeTempFolder() const
{
    // Parent folders are made as needed, and a folder that already exists counts as success, so
    // repeated calls do no harm.
    return QDir().mkpath(Temp);
}

QString DataFolders::SettingsFile() const
{
    return QDir(Settings).filePath(QStringLiteral("Nembrisca.ini"));
}

QString DataFolders::ProjectFile(const QString& name) const
{
    return QDir(Projects).filePath(name);
}
