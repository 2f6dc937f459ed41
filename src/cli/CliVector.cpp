/*
 * Saves the glossel as a vector file: the target folder is settled first, and the export's outcome
 * is then passed on as a picture save result.
 */
#include "CliVector.h"

#include "model/Workspace.h"

PictureSaveResult SaveOutVector(Workspace& ws, const QString& path, VectorFormat format)
{
    PictureSaveResult result;
    result.path = path;
    const QString section = QStringLiteral("educational");
    const QString first = ws.Lang(section, 21) + QLatin1Char(' ') + ws.Lang(section, 22);
    // Leaves before the export, with ok still unset, so nothing is written.
    if (!ResolveSaveFolder(ws, result.path, first, ws.Lang(section, 23))) {
        result.error = QStringLiteral("its folder does not exist");
        return result;
    }
    const WriteResult written = ExportVector(ws, result.path, format);
    result.ok = written.ok;
    result.error = written.error;
    return result;
}
