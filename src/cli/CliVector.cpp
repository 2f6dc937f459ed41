/*
 * Writes the glossel to a path given by the user, as a vector file or a web page. Both entry
 * points hand their writer to one helper, which settles the folder first and runs the writer only
 * if that succeeded.
 */
#include "CliVector.h"

#include "model/Workspace.h"
#include "render/WebPage.h"

#include <functional>

namespace {

Result<QString> SaveOut(Workspace& ws, const QString& path,
                        const std::function<Result<void>(Workspace&, const QString&)>& write)
{
    // The writer and the caller both get this copy as it stands after the folder check, not the
    // path passed in.
    QString resolved = path;
    const QString section = QStringLiteral("educational");
    const QString first = ws.Lang(section, 21) + QLatin1Char(' ') + ws.Lang(section, 22);
    if (!ResolveSaveFolder(ws, resolved, first, ws.Lang(section, 23)))
        return Error{ErrorKind::NotFound, QStringLiteral("its folder does not exist")};
    if (const Result<void> written = write(ws, resolved); !written)
        return written.Failure();
    return resolved;
}

} // namespace

Result<QString> SaveOutVector(Workspace& ws, const QString& path, VectorFormat format)
{
    return SaveOut(ws, path, [format](Workspace& w, const QString& p) { return ExportVector(w, p, format); });
}

Result<QString> SaveOutWebPage(Workspace& ws, const QString& path)
{
    return SaveOut(ws, path, ExportWebPage);
}
