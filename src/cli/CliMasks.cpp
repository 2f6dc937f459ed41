#include "CliMasks.h"

#include "base/ProgramFiles.h"
#include "base/Host.h"
#include "base/PictureOps.h"
#include "engine/Masks.h"
#include "model/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The masks that come with the program (its shipped data).
QString ShippedMasksFolder()
{
    return ShippedDataFolder(QStringLiteral("Masks"));
}

// The entry of the mask list that a name given on the command line means ("Heart", "m_Heart" or
// "m_Heart.jpg", in any case); -1 when none.
int FindMask(const Workspace& ws, QString name)
{
    if (name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        name.chop(4);
    for (int i = 0; i < ws.MaskFiles.size(); ++i) {
        const QString& listed = ws.MaskFiles[i];
        if (listed.compare(name, Qt::CaseInsensitive) == 0 ||
            listed.mid(2).compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return -1;
}

void UseMasksFolder(Workspace& ws, const QString& maskOption)
{
    const QString shipped = ShippedMasksFolder();
    const bool ownMasks = !ListMaskFiles(ws.Folders.Masks).isEmpty();
    if (!ownMasks) {
        ws.Folders.Masks = shipped;
        return;
    }
    if (maskOption.isEmpty() || QFileInfo(maskOption).isFile())
        return;
    ws.MaskFiles = ListMaskFiles(ws.Folders.Masks);
    if (FindMask(ws, maskOption) > 0)
        return;
    Workspace probe(ws.host);
    probe.Folders.Masks = shipped;
    probe.MaskFiles = ListMaskFiles(shipped);
    if (FindMask(probe, maskOption) > 0)
        ws.Folders.Masks = shipped;
}

// A picture file as "Load mask" takes it: in the normal form with black margins; it becomes the
// drawn mask for this run only (nothing is stored in the masks folder).
QString UsePictureAsDrawnMask(Workspace& ws, const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return QStringLiteral("cannot read the mask picture \"%1\": %2").arg(path, reader.errorString());
    ws.DrawnMask.Image() = NormaliseMaskPicture(
        picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32), 0xFF000000u);
    ws.Settings.MaskBox = DrawnMaskIndex(ws);
    return {};
}

} // namespace

QString PrepareMasks(Workspace& ws, const QString& maskOption)
{
    const int wanted = ws.Settings.MaskBox;
    UseMasksFolder(ws, maskOption);
    ListMasks(ws);
    ws.Settings.MaskBox = std::clamp(wanted, 0, DrawnMaskIndex(ws));

    if (!maskOption.isEmpty()) {
        if (QFileInfo(maskOption).isFile()) {
            if (const QString error = UsePictureAsDrawnMask(ws, maskOption); !error.isEmpty())
                return error;
        } else {
            if (const Result<QString> named = MaskFileNameFor(maskOption); !named)
                return QStringLiteral("no mask \"%1\": %2 (or name a picture file that exists)")
                    .arg(maskOption, named.Text());
            const int index = FindMask(ws, maskOption);
            if (index < 0)
                return QStringLiteral("no mask \"%1\"; masks: %2")
                    .arg(maskOption, ws.MaskFiles.join(QStringLiteral(", ")));
            ws.Settings.MaskBox = index;
        }
    }

    // A mask file that cannot be read is said here, before any run.
    if (ws.Settings.MaskBox > 0 && ws.Settings.MaskBox < DrawnMaskIndex(ws)) {
        Raster probe;
        if (!LoadMaskOfEntry(ws, ws.Settings.MaskBox, probe))
            return QStringLiteral("cannot read the mask file \"%1\"")
                .arg(MaskFileOf(ws, ws.Settings.MaskBox));
    }

    if (ws.Settings.CBAsMask) {
        if (ws.PictureFile.isEmpty())
            return QStringLiteral("CBAsMask=1 needs the picture: --picture FILE");
        if (!MakePictureMasks(ws))
            return QStringLiteral("cannot read the picture \"%1\"").arg(ws.PictureFile);
        // As ticking " As mask" does: the drawn mask shows the picture's dark parts and is selected.
        if (ws.Settings.MaskBox == 0) {
            ws.DrawnMask = ws.PictureMaskPreview;
            ws.Settings.MaskBox = DrawnMaskIndex(ws);
        }
    }
    return {};
}

int MasksCommand(std::FILE* out)
{
    HeadlessHost host;
    Workspace ws(host);
    UseMasksFolder(ws, {});
    ListMasks(ws);
    for (const QString& name : std::as_const(ws.MaskFiles)) {
        const QByteArray line = (name + QLatin1Char('\n')).toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), out);
    }
    return 0;
}
