/*
 * Builds GIF pictures in memory with giflib and prepares the workspace that the colour tests run
 * in. The encoder hands its output to a callback that appends to a byte array, so no file is
 * needed until a test writes the picture into its colours folder. From there a palette goes the
 * program's own way: written, listed, selected by index, then loaded.
 */
#include "ColourTestSupport.h"

#include "base/Random.h"
#include "colour/PaletteGif.h"
#include "colour/Palettes.h"

#include <QDir>

#include <gif_lib.h>

#include <cstdio>

namespace {

// giflib's write callback. UserData is the pointer given to EGifOpen, and the full length must be
// returned, as giflib takes a different count for a failed write.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// Returns null for no colours, which giflib takes as "no table"; otherwise the caller frees the
// map.
ColorMapObject* MakeMap(const std::vector<PackedColor>& colours)
{
    if (colours.empty())
        return nullptr;
    // GifMakeMapObject accepts only powers of two, so 3 colours get a table of 4 whose last entry
    // is filled with 0.
    int size = 2;
    while (size < static_cast<int>(colours.size()))
        size *= 2;
    ColorMapObject* map = GifMakeMapObject(size, nullptr);
    for (int i = 0; i < size; ++i) {
        const PackedColor c = i < static_cast<int>(colours.size()) ? colours[static_cast<size_t>(i)] : 0;
        map->Colors[i] = {static_cast<GifByteType>(PackedRed(c)), static_cast<GifByteType>(PackedGreen(c)),
                          static_cast<GifByteType>(PackedBlue(c))};
    }
    return map;
}

} // namespace

QByteArray MakeGif(int width, int height, const std::vector<int>& indices,
                   const std::vector<PackedColor>& globalTable, const std::vector<PackedColor>& localTable,
                   bool interlaced)
{
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &error);
    ColorMapObject* global = MakeMap(globalTable);
    ColorMapObject* local = MakeMap(localTable);
    EGifPutScreenDesc(gif, width, height, 8, 0, global);
    EGifPutImageDesc(gif, 0, 0, width, height, interlaced, local);
    // Starts zeroed, so pixels without an index use entry 0; surplus indices are ignored.
    std::vector<GifPixelType> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < rows.size() && i < indices.size(); ++i)
        rows[i] = static_cast<GifPixelType>(indices[i]);
    // giflib writes rows in the order given, so interlacing is done here: a height of 8 goes out
    // as rows 0, 4, 2, 6, 1, 3, 5, 7.
    if (interlaced) {
        static constexpr int kOffsets[4] = {0, 4, 2, 1};
        static constexpr int kSteps[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = kOffsets[pass]; row < height; row += kSteps[pass])
                EGifPutLine(gif, rows.data() + static_cast<size_t>(row) * static_cast<size_t>(width), width);
    } else {
        for (int row = 0; row < height; ++row)
            EGifPutLine(gif, rows.data() + static_cast<size_t>(row) * static_cast<size_t>(width), width);
    }
    // Closing writes the GIF trailer, so the bytes are complete only from here on. giflib made its
    // own copies of the maps, so ours are freed separately.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    GifFreeMapObject(local);
    return bytes;
}

std::string Hex(PackedColor color)
{
    // Room for the #, six digits and the closing NUL.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", PackedRed(color), PackedGreen(color),
                  PackedBlue(color));
    return text;
}

std::vector<std::string> Hex(const std::vector<PackedColor>& colors)
{
    std::vector<std::string> texts;
    for (PackedColor color : colors)
        texts.push_back(Hex(color));
    return texts;
}

void ColourFixture::SetUp()
{
    // A fixed seed makes random choices repeatable; TearDown lifts it again so that it does not
    // reach later tests in the same process.
    SetFixedSeed(11);
    ws.Folders = DataFolders::ForRoot(dir.File(QStringLiteral("data")));
    ws.TempFolder = dir.File(QStringLiteral("temp"));
    QDir().mkpath(ws.Folders.Colours);
}

void ColourFixture::TearDown()
{
    SetFixedSeed(std::nullopt);
}

QString ColourFixture::WritePalette(const QString& name, const QByteArray& gif) const
{
    const QString path = QDir(ws.Folders.Colours).filePath(name + QStringLiteral(".gif"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(gif);
    return path;
}

// Draws one row with a pixel per colour, so entries padded into the table are not used by the
// picture. The order matters: the file must exist before listing, and the list must be fresh
// before the index is looked up. The ASSERT leaves only this helper; the calling test runs on.
void ColourFixture::UsePalette(const QString& name, const std::vector<PackedColor>& colours)
{
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(colours.size()); ++i)
        indices.push_back(i);
    WritePalette(name, MakeGif(static_cast<int>(colours.size()), 1, indices, colours));
    ListPaletteFiles(ws);
    ws.Settings.GifColorBox = static_cast<int>(ws.PaletteNames.indexOf(name));
    ASSERT_TRUE(LoadSelectedPalette(ws));
}

QString ShippedColours()
{
    return QStringLiteral(NEMBRISCA_SOURCE_DIR) + QStringLiteral("/data/Colours");
}
