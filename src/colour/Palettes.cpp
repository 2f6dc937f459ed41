/*
 * Fills the palette table from the selected GIF file, keeps the background position and colour in
 * step with it, and draws the table as rasters. A palette choice goes through GIFPalette, which
 * loads the file, rewrites the table and then sets the background again, since white and black
 * move with the number of colours. The shared state lives in the Workspace: PaletteTable and
 * PaletteCount are written together by SetPaletteColours, and the other functions rely on that
 * layout.
 */
#include "Palettes.h"

#include "base/Numbers.h"
#include "colour/ColourTexts.h"
#include "colour/PaletteGif.h"
#include "model/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace {

constexpr PackedColor kWhite = PackRgb(255, 255, 255);
constexpr PackedColor kBlack = PackRgb(0, 0, 0);
constexpr int kPatchWidth = 20;
constexpr int kPatchHeight = 18;

} // namespace

// Right and bottom are exclusive, so neighbouring patches can share a coordinate without
// overlapping. The rectangle is clipped to the raster, and one that is empty or wholly outside
// paints nothing.
void FillRect(Raster& raster, int left, int top, int right, int bottom, PackedColor color)
{
    const int x0 = std::max(0, left);
    const int y0 = std::max(0, top);
    const int x1 = std::min(raster.Width(), right);
    const int y1 = std::min(raster.Height(), bottom);
    const ArgbColor argb = PackedToArgb(color);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            raster.SetPixel(x, y, argb);
}

QStringList PaletteNamesIn(const QString& folder)
{
    const QDir dir(folder);
    // Name filters of QDir ignore case by default, so "Sea.GIF" is listed as well. PaletteFilePath
    // has to find such files again from the bare name.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.gif")}, QDir::Files | QDir::Readable,
                                                  QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QFileInfo& file : files)
        names.append(file.completeBaseName());
    return names;
}

QString PaletteFilePath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(name + QStringLiteral(".gif"));
    if (QFileInfo::exists(exact))
        return exact;
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.gif")}, QDir::Files);
    for (const QFileInfo& file : files)
        if (file.completeBaseName() == name)
            return file.filePath();
    // No file matched; the expected path is still returned, so that the failed read can be
    // reported with a file name.
    return exact;
}

void ListPaletteFiles(Workspace& ws)
{
    ws.PaletteNames = PaletteNamesIn(ws.Folders.Colours);
    ws.Settings.GifColorBox = 0;
}

void SetPaletteColours(Workspace& ws, const std::vector<PackedColor>& colours)
{
    // The table needs room for n + 3 entries, at most 27. Three colours give the button face at 0,
    // the colours at 1 to 3, white at 4 and black at 5; the fill beforehand removes what a longer
    // palette left behind.
    const int n = std::min(static_cast<int>(colours.size()), kPaletteCapacity);
    ws.PaletteTable.fill(kBlack);
    ws.PaletteTable[0] = kButtonFace;
    for (int i = 0; i < n; ++i)
        ws.PaletteTable[static_cast<size_t>(i + 1)] = colours[static_cast<size_t>(i)];
    ws.PaletteTable[static_cast<size_t>(n + 1)] = kWhite;
    ws.PaletteTable[static_cast<size_t>(n + 2)] = kBlack;
    ws.PaletteCount = n;
}

Result<std::vector<PackedColor>> ReadPaletteFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // errno is saved at once, before another call can overwrite it.
        const int systemError = errno;
        return FileDeviceError(file, FileUse::Reading, systemError);
    }
    const Result<PaletteGifContents> contents = ReadPaletteGif(file.readAll());
    if (!contents)
        return contents.Failure();
    return UsablePaletteColours(contents.Value().colours, contents.Value().tableSize, kPaletteCapacity);
}

bool LoadSelectedPalette(Workspace& ws)
{
    const int index = ws.Settings.GifColorBox;
    // Covers an empty palette list too, where index 0 is already out of range. The table then
    // holds just white at 1 and black at 2, hence the maximum of 2.
    if (index < 0 || index >= ws.PaletteNames.size()) {
        SetPaletteColours(ws, {});
        ws.Settings.BackColorBarMax = 2;
        return false;
    }
    const QString path = PaletteFilePath(ws.Folders.Colours, ws.PaletteNames[index]);
    const Result<std::vector<PackedColor>> colours = ReadPaletteFile(path);
    SetPaletteColours(ws, colours ? colours.Value() : std::vector<PackedColor>());
    ws.Settings.BackColorBarMax = ws.PaletteCount + 2;
    // The message comes last, when the table and the slider's range already agree with each other.
    if (!colours)
        ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok,
                            ColourText(ws, SectionMessages(), ColourTextKeys::kPaletteUnreadable,
                                       "This colour palette could not be read:") +
                                QLatin1Char('\n') + QDir::toNativeSeparators(path) + QStringLiteral(" (") +
                                colours.Text() + QLatin1Char(')'));
    return colours.Ok();
}

bool GIFPalette(Workspace& ws)
{
    const bool backgroundWasWhite = ws.Settings.BackPanel == kWhite;
    LoadSelectedPalette(ws);
    // A failed load is no special case: N is 0 then, and white and black are at 1 and 2.
    const int n = ws.PaletteCount;
    if (!ws.StartupDone)
        ws.Settings.BackColorBar = n + 2;
    // With CBEducat on, the table and the slider's range are new, but BackPanel keeps its colour.
    if (ws.Settings.CBEducat)
        return false;
    // With five colours a white background goes to position 6, and one of any other colour to 7,
    // which is black.
    BackColorBarChange(ws, backgroundWasWhite ? n + 1 : n + 2, false);
    return true;
}

bool BackColorBarChange(Workspace& ws, int position, bool bySlider)
{
    // Clamped to the filled part of the table; position 0 stands for the button face.
    const int clamped = std::clamp(position, 0, ws.PaletteCount + 2);
    ws.Settings.BackColorBar = clamped;
    ws.Settings.BackPanel = PaletteEntry(ws, clamped);
    return bySlider;
}

PackedColor PaletteEntry(const Workspace& ws, int index)
{
    if (index <= 0 || index >= static_cast<int>(ws.PaletteTable.size()))
        return kButtonFace;
    return ws.PaletteTable[static_cast<size_t>(index)];
}

Raster PaletteStrip(const Workspace& ws, int width, int height)
{
    Raster strip(width, height);
    strip.Clear(PackedToArgb(kButtonFace));
    const int n = ws.PaletteCount;
    // Both edges use the same formula, so each band starts exactly where the one before ended and
    // the last ends at the full width. Five colours on 224 pixels give edges at 45, 90, 134, 179
    // and 224. Without colours the loop does not run, so nothing is divided by 0.
    for (int d = 1; d <= n; ++d)
        FillRect(strip, RoundHalfEven(static_cast<double>(width) * (d - 1) / n), 0,
                 RoundHalfEven(static_cast<double>(width) * d / n), height, PaletteEntry(ws, d));
    return strip;
}

Raster PaletteColourRow(const Workspace& ws)
{
    const int entries = ws.PaletteCount + 2;
    Raster row(entries * kPatchWidth, kPatchHeight);
    for (int k = 1; k <= entries; ++k)
        FillRect(row, kPatchWidth * (k - 1), 0, kPatchWidth * k, kPatchHeight, PaletteEntry(ws, k));
    return row;
}
