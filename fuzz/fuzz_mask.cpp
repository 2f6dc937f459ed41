// Fuzz target: a mask picture read from its file as the run reads the masks folder's (with the
// framing of an ANSI canvas or without), through the canvas set-up's mask steps (fit to the frame,
// the quarter turn, scaling to the grid) and the occupancy grid; the same picture through the
// normal form and the picture-mask operations; the bytes as a typed mask name.
#include "FuzzSupport.h"
#include "base/PictureOps.h"
#include "engine/Masks.h"
#include "engine/Occupancy.h"
#include "model/Workspace.h"

#include <QImage>
#include <QImageReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    // Any name is answered, a file name or a refusal; which one is not what this looks for.
    IgnoreFailure(MaskFileNameFor(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    const QString path = fuzz::InputFile(data, size, QStringLiteral("m_fuzz.jpg"));
    {
        // Small pictures on a small canvas: a few hundred inputs a second reach far more of the
        // readers and the mask steps than a few large ones, and no step depends on the size.
        const QSize declared = QImageReader(path).size();
        if (declared.isValid() && static_cast<long long>(declared.width()) * declared.height() > 65'536)
            return 0;
    }
    fuzz::SilentHost host;
    Workspace ws(host);
    ws.CanvasWidth = 220;
    ws.CanvasHeight = 155;
    ws.CellSize = 2;
    ws.Settings.MaskBox = 1;
    // During a run an ANSI canvas frames the picture first; the first byte picks the paper.
    ws.ContinueRun = true;
    ws.Settings.CBMetric = size > 0 ? data[0] & 1 : 0;
    if (!LoadMaskPicture(ws, ws.Mask, path, ws.CanvasWidth, ws.CanvasHeight))
        return 0;
    const QImage picture = ws.Mask.Image();
    if (static_cast<long long>(picture.width()) * picture.height() > 262'144)
        return 0;
    fuzz::Check(picture.format() == QImage::Format_ARGB32);
    FitMaskToFrame(ws.Mask, ws.CanvasWidth, ws.CanvasHeight);
    RotateMask(ws.Mask);
    ResampleBitmap32(ws.Mask, 110, 77);
    fuzz::Check(ws.Mask.Width() == 110 && ws.Mask.Height() == 77);
    BuildOccupancy(ws);
    ws.Settings.RBMask1 = false;
    ws.Settings.RBMask2 = true;
    BuildOccupancy(ws);
    const int free = FreeAreaPercent(ws);
    fuzz::Check(free >= 0 && free <= 100);

    const QImage edges = NormaliseMaskPicture(BlackAndWhite(Negative(SobelEdges(picture)), 220), 0xFFFFFFFFu);
    (void)ThickenDark(edges, 7);
    // The alpha mask takes the picture as decoded, with its alpha channel.
    QImage decoded;
    if (decoded.load(path)) {
        Raster fromAlpha;
        MaskFromAlpha(fromAlpha, decoded);
    }
    return 0;
}
