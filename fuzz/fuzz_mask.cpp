// Fuzz target: a mask picture as read from the masks folder, through the canvas set-up's mask
// steps (fit to the frame, the quarter turn, scaling to the grid) and the occupancy grid; the same
// picture through the normal form and the picture-mask operations; the bytes as a typed mask name.
#include "base/Host.h"
#include "base/PictureOps.h"
#include "engine/Masks.h"
#include "engine/Occupancy.h"
#include "model/Workspace.h"

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

namespace {

class SilentHost : public HeadlessHost
{
public:
    MessageAnswer ShowMessage(MessageKind, MessageButtons, const QString&) override { return MessageAnswer::Ok; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    (void)MaskFileNameFor(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(data), static_cast<int>(size)))
        return 0;
    // Keep decoded pictures small enough that one input stays quick.
    if (static_cast<long long>(picture.width()) * picture.height() > 4'000'000)
        return 0;
    SilentHost host;
    Workspace ws(host);
    ws.CanvasWidth = 877;
    ws.CanvasHeight = 618;
    ws.CellSize = 2;
    ws.Settings.MaskBox = 1;
    ws.Mask.Image() = picture.convertToFormat(QImage::Format_ARGB32);
    FitMaskToFrame(ws.Mask, ws.CanvasWidth, ws.CanvasHeight);
    RotateMask(ws.Mask);
    ResampleBitmap32(ws.Mask, 110, 77);
    BuildOccupancy(ws);
    ws.Settings.RBMask1 = false;
    ws.Settings.RBMask2 = true;
    BuildOccupancy(ws);
    (void)FreeAreaPercent(ws);

    const QImage edges = NormaliseMaskPicture(BlackAndWhite(Negative(SobelEdges(picture)), 220), 0xFFFFFFFFu);
    (void)ThickenDark(edges, 7);
    Raster fromAlpha;
    MaskFromAlpha(fromAlpha, picture);
    return 0;
}
