// Any bytes as the picture a person opens to colour the words: read as the picture command reads
// it, fitted to a canvas and laid over its words in both modes, and made into the two picture
// masks (its edges and its dark parts), which read the picture again from its file.
#include "FuzzSupport.h"
#include "colour/PictureColours.h"
#include "engine/Masks.h"
#include "model/Workspace.h"

#include <QImageReader>

#include <cstddef>
#include <cstdint>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 20))
        return 0;
    // No extension: the reader goes by the content, as it does for a picture with a wrong one.
    const QString path = fuzz::InputFile(data, size, QStringLiteral("picture"));
    {
        // Small pictures: a few hundred inputs a second reach far more of the readers and the
        // picture steps than a few large ones, and no step depends on the size.
        const QSize declared = QImageReader(path).size();
        if (declared.isValid() && static_cast<long long>(declared.width()) * declared.height() > 65'536)
            return 0;
    }
    fuzz::SilentHost host;
    Workspace ws(host);
    ws.Settings.CBAsMask = true;
    const Result<void> loaded = OpenPicture(ws, path);
    if (!loaded.Ok()) {
        Check(ws.Picture.IsEmpty() && ws.PictureFile.isEmpty() && ws.Settings.CBAsMask);
        return 0;
    }
    Check(!ws.Picture.IsEmpty() && ws.PictureFile == path && !ws.Settings.CBAsMask);
    Check(ws.Picture.Width() == ws.PictureWidth && ws.Picture.Height() == ws.PictureHeight);
    if (static_cast<long long>(ws.PictureWidth) * ws.PictureHeight > 65'536)
        return 0;

    // Words drawn white on black, then black on white.
    for (const bool blackMode : {true, false}) {
        Raster canvas(97, 61);
        canvas.Clear(blackMode ? 0xFF000000u : 0xFFFFFFFFu);
        for (int y = 10; y < 50; y += 3)
            for (int x = 5; x < 90; ++x)
                canvas.SetPixel(x, y, blackMode ? 0xFFFFFFFFu : 0xFF000000u);
        ApplyPictureColours(canvas, ws.Picture.Image(), 0x336699u, blackMode);
        Check(canvas.Width() == 97 && canvas.Height() == 61);
        // The background stays as it was.
        Check(canvas.Pixel(0, 0) == (blackMode ? 0xFF000000u : 0xFFFFFFFFu));
    }

    if (MakePictureMasks(ws)) {
        Check(!ws.PictureMask1.IsEmpty() && !ws.PictureMask2.IsEmpty());
        Check(ws.PictureMask1.Image().size() == ws.PictureMask2.Image().size());
    }
    return 0;
}
