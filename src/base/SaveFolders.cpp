#include "SaveFolders.h"

#include "base/FileErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString StandardFolderNamed(const QString& name)
{
    QString wanted = QDir::fromNativeSeparators(name.trimmed());
    // Trailing slashes go, so "Music//" matches "Music"; a lone "/" is kept.
    while (wanted.endsWith(QLatin1Char('/')) && wanted.size() > 1)
        wanted.chop(1);
    if (wanted.isEmpty())
        return {};
    static const QStandardPaths::StandardLocation kLocations[] = {
        QStandardPaths::DocumentsLocation, QStandardPaths::PicturesLocation, QStandardPaths::MusicLocation,
        QStandardPaths::MoviesLocation,    QStandardPaths::DesktopLocation,  QStandardPaths::DownloadLocation,
    };
    for (const auto location : kLocations) {
        if (QStandardPaths::displayName(location).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // The first folder that the location lists; a home folder stands for none (on a machine
        // without the standard folders they all fall back to it).
        const QStringList folders = QStandardPaths::standardLocations(location);
        if (folders.isEmpty())
            return {};
        const QString first = folders.first();
        if (QDir(first) == QDir::home() || !QFileInfo(first).isDir())
            return {};
        return first;
    }
    return {};
}

bool ResolveSaveFolder(Host& host, QString& path, const QString& firstText, const QString& secondText)
{
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir()) {
        const QString folder = StandardFolderNamed(info.path());
        if (!folder.isEmpty())
            path = QDir(folder).filePath(info.fileName());
    }
    if (QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return true;
    // Said as every failed save says it: the file, then why.
    ShowWriteError(host, path, firstText + QLatin1Char('\n') + secondText);
    return false;
}
