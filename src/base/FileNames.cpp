#include "FileNames.h"

#include <algorithm>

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
