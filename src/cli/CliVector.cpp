#include "CliVector.h"

#include "model/Workspace.h"
#include "render/WebPage.h"

#include <functional>

namespace {

PictureSaveResult SaveOut(Workspace& ws, const QString& path,
                          const std::function<WriteResult(Workspace&, const QString&)>& write)
{
    PictureSaveResult result;
    result.path = path;
    const QString section = QStringLiteral("educational");
    const QString first = ws.Lang(section, 21) + QLatin1Char(' ') + ws.Lang(section, 22);
    if (!ResolveSaveFolder(ws, result.path, first, ws.Lang(section, 23))) {
        result.error = QStringLiteral("its folder does not exist");
        return result;
    }
    const WriteResult written = write(ws, result.path);
    result.ok = written.ok;
    result.error = written.error;
    return result;
}

} // namespace

PictureSaveResult SaveOutVector(Workspace& ws, const QString& path, VectorFormat format)
{
    return SaveOut(ws, path, [format](Workspace& w, const QString& p) { return ExportVector(w, p, format); });
}

PictureSaveResult SaveOutWebPage(Workspace& ws, const QString& path)
{
    return SaveOut(ws, path, ExportWebPage);
}
