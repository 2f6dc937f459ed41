/*
 * Creates, edits, draws and saves the user's own set of one to eight colours, kept in
 * PersonalColors of the Workspace. Random draws or a colour dialog fill the set, and
 * ApplyCustomColors copies it into the palette table. Saving paints the set as a picture of framed
 * patches and writes it as a GIF that the palette reader can turn back into the same colours. That
 * reader drops pure black and pure white, so both are shifted by one step on the way: white when
 * it is stored, black when it is painted.
 */
#include "PersonalColours.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "colour/ColourTexts.h"
#include "colour/PaletteGif.h"
#include "colour/Palettes.h"
#include "model/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMaxPersonal = 8;

// The number of colours in use, forced into 1 to 8. This keeps indices inside the set and the
// divisor in PatchStep above 0.
int PersonalCount(const Workspace& ws)
{
    return std::clamp(ws.Settings.CustomBar, 1, kMaxPersonal);
}

// Shared by drawing and hit testing so that both agree on the patch edges. Rounding means that the
// steps need not add up to the strip: 100 pixels for 6 patches give 17 each, or 102 together, so
// the callers treat the last patch separately.
int PatchStep(int stripWidth, int count)
{
    return RoundHalfEven(static_cast<double>(stripWidth) / count);
}

} // namespace

bool CreateCustomColors(Workspace& ws)
{
    SeedFromClock();
    ws.Settings.CBDual = false;
    const int count = PersonalCount(ws);
    ws.host.ShowSettingCaption(
        QStringLiteral("CustomBar"),
        QStringLiteral("%1: %2")
            .arg(ColourText(ws, SectionInterface(), ColourTextKeys::kNumberOfColors, "Number of colors"))
            .arg(ws.Settings.CustomBar));
    for (int i = 0; i < count; ++i) {
        // Three separate statements fix the order of the draws; as arguments of one call their
        // order would be up to the compiler.
        const int red = Random(255);
        const int green = Random(255);
        const int blue = Random(255);
        ws.PersonalColors[static_cast<size_t>(i)] = PackRgb(red, green, blue);
    }
    // The colours are replaced whether or not CustomBox2 is on; the result only passes that
    // setting on.
    return ws.Settings.CustomBox2;
}

// Returns the patch number from 1, or 0 for no patch. Both edges are exclusive: with 224 pixels
// and 5 patches the step is 45, so x = 46 hits patch 2 and x = 45 hits none.
int PersonalPatchAt(int x, int stripWidth, int count)
{
    if (count <= 0)
        return 0;
    const int step = PatchStep(stripWidth, count);
    for (int i = 1; i <= count; ++i) {
        // The last patch is painted up to the strip's edge, so it answers clicks up to there too.
        const int right = i == count ? std::max(step * i, stripWidth) : step * i;
        if (step * (i - 1) < x && x < right)
            return i;
    }
    return 0;
}

void StorePersonalColor(Workspace& ws, int index, PackedColor color)
{
    if (index < 0 || index >= kMaxPersonal)
        return;
    // White would vanish from a saved palette, which skips white.
    ws.PersonalColors[static_cast<size_t>(index)] =
        color == PackRgb(255, 255, 255) ? PackRgb(254, 254, 254) : color;
}

bool ModifyColors(Workspace& ws, int x, int stripWidth, const ColourDialog& dialog)
{
    const int patch = PersonalPatchAt(x, stripWidth, PersonalCount(ws));
    if (patch == 0 || !dialog)
        return false;
    // Patch numbers start at 1 and the stored colours at 0, hence the - 1. The dialog starts from
    // the present colour, and a result without a value leaves it unchanged.
    const std::optional<PackedColor> chosen = dialog(ws.PersonalColors[static_cast<size_t>(patch - 1)]);
    if (!chosen)
        return false;
    StorePersonalColor(ws, patch - 1, *chosen);
    return true;
}

void ApplyCustomColors(Workspace& ws)
{
    const int count = PersonalCount(ws);
    // At most 8 colours are passed, well below the table's capacity, so none is cut off. White and
    // black follow directly behind them.
    SetPaletteColours(ws,
                      std::vector<PackedColor>(ws.PersonalColors.begin(), ws.PersonalColors.begin() + count));
}

Raster PersonalColourStrip(const Workspace& ws, int width, int height)
{
    Raster strip(width, height);
    strip.Clear(PackedToArgb(kButtonFace));
    const int count = PersonalCount(ws);
    const int step = PatchStep(width, count);
    for (int i = 0; i < count; ++i) {
        // The last patch runs to the strip's edge, which hides the rounding of the step: 100
        // pixels for 8 patches give steps of 12, and the last patch covers 84 to 100.
        const int right = i == count - 1 ? width : step * (i + 1);
        FillRect(strip, step * i, 0, right, height, ws.PersonalColors[static_cast<size_t>(i)]);
    }
    return strip;
}

QImage PersonalPalettePicture(const Workspace& ws)
{
    const int count = PersonalCount(ws);
    // Each patch takes 28 pixels, a gap of 4 and a box of 24, with a closing gap of 4: three
    // colours make a picture 88 wide. All boxes lie side by side, so the reader meets the colours
    // from left to right and keeps their order; equal colours come back as one.
    QImage picture(count * 28 + 4, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Smoothed edges would add mixed colours, and the reader would list them as palette colours.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < count; ++i) {
        PackedColor colour = ws.PersonalColors[static_cast<size_t>(i)];
        // Pure black would read back as the patch's edge and be lost; the nearest dark grey stays.
        if (colour == PackRgb(0, 0, 0))
            colour = PackRgb(1, 1, 1);
        // The rectangle from (28i + 4, 4) to (28i + 28, 28): a one-pixel black edge around the colour.
        const QRect box(28 * i + 4, 4, 24, 24);
        painter.fillRect(box, QColor(0, 0, 0));
        painter.fillRect(box.adjusted(1, 1, -1, -1),
                         QColor(PackedRed(colour), PackedGreen(colour), PackedBlue(colour)));
    }
    // Ends painting before the picture is returned, while the painter still exists.
    painter.end();
    return picture;
}

NameQuestion SaveCustomPaletteQuestion(const Workspace& ws)
{
    return {ColourText(ws, SectionMessages(), ColourTextKeys::kSaveCaption, "Save personal colours"),
            ColourText(ws, SectionMessages(), ColourTextKeys::kSavePrompt, "Name of the colour set:"),
            QStringLiteral("MyColourSet")};
}

// The name is joined to the colours folder to form a path, so separators and ".." could lead out
// of it. The test for ".." covers the whole name and refuses "a..b" as well. Trimming serves the
// empty test only; outer spaces stay in the name.
bool IsPlainPaletteName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QStringLiteral("..")))
        return false;
    return !name.contains(QChar(0));
}

PaletteSaveOutcome SaveCustomPalette(Workspace& ws, const std::optional<QString>& name)
{
    if (!name)
        return PaletteSaveOutcome::Cancelled;
    if (!IsPlainPaletteName(*name)) {
        ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok,
                            ColourText(ws, SectionMessages(), ColourTextKeys::kPlainName,
                                       "A colour set needs a plain name, without folders or \"..\".") +
                                QStringLiteral(" \"") + *name + QLatin1Char('"'));
        return PaletteSaveOutcome::Refused;
    }
    const QString path = QDir(ws.Folders.Colours).filePath(*name + QStringLiteral(".gif"));
    if (QFileInfo::exists(path)) {
        const QString question =
            ColourText(ws, SectionMessages(), ColourTextKeys::kExists1, "The colour set") +
            QStringLiteral(" \"") + *name + QStringLiteral("\" ") +
            ColourText(ws, SectionMessages(), ColourTextKeys::kExists2, "already exists.") +
            QLatin1Char('\n') +
            ColourText(ws, SectionMessages(), ColourTextKeys::kExists3, "Do you want to replace it?");
        // Only an explicit Yes replaces the old file; each other answer leaves it untouched.
        if (ws.host.ShowMessage(MessageKind::Confirmation, MessageButtons::YesNo, question) !=
            MessageAnswer::Yes)
            return PaletteSaveOutcome::KeptOld;
    }
    // The folder may not exist yet. The result is not looked at here, since a folder that is still
    // missing shows up as a failed write below.
    QDir().mkpath(ws.Folders.Colours);
    const Result<void> written = WritePaletteGif(path, PersonalPalettePicture(ws));
    if (!written) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            QDir::toNativeSeparators(path) + QLatin1Char('\n') + written.Text());
        return PaletteSaveOutcome::Failed;
    }
    // The list changes only after a successful write. A new name goes to the end instead of its
    // sorted place, so the index in GifColorBox still points to the same palette; a replaced set
    // is already listed.
    if (!ws.PaletteNames.contains(*name))
        ws.PaletteNames.append(*name);
    return PaletteSaveOutcome::Saved;
}
