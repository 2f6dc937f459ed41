#include "FileNames.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

QString FileNameWithoutExt(const QString& name)
{
    // Only a dot of the file name itself starts an extension; a name without one stays whole.
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return name;
    return name.left(dot);
}

QString ChangeFileExt(const QString& path, const QString& extension)
{
    return FileNameWithoutExt(path) + extension;
}

QString RefusedOutputTarget(const QString& path)
{
    struct stat info
    {
    };
    // stat follows a symbolic link to what it names: a link to a device is refused as the device.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    if (S_ISREG(info.st_mode))
        return {};
    const char* kind = S_ISDIR(info.st_mode)    ? "a folder"
                       : S_ISCHR(info.st_mode)  ? "a character device"
                       : S_ISBLK(info.st_mode)  ? "a block device"
                       : S_ISFIFO(info.st_mode) ? "a named pipe"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "not a regular file";
    return QStringLiteral("%1 is %2, not a regular file: nothing was written").arg(path, QLatin1String(kind));
}
