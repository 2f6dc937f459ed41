#include "CliVector.h"

#include "model/Workspace.h"

Result<QString> SaveOutVector(Workspace& ws, const QString& path, VectorFormat format)
{
    QString resolved = path;
    const QString section = QStringLiteral("educational");
    const QString first = ws.Lang(section, 21) + QLatin1Char(' ') + ws.Lang(section, 22);
    if (!ResolveSaveFolder(ws, resolved, first, ws.Lang(section, 23)))
        return Error{ErrorKind::NotFound, QStringLiteral("its folder does not exist")};
    if (const Result<void> written = ExportVector(ws, resolved, format); !written)
        return written.Failure();
    return resolved;
}
