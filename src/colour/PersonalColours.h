#pragma once
// Personal colours: up to eight colours of the person's own, made at random, edited one by one,
// put into the palette table for a run and saved as a palette picture of their own.

#include "base/Colors.h"
#include "base/Raster.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

struct Workspace;

// A colour dialog: shown with the colour it starts at; the chosen colour, or nothing when cancelled.
using ColourDialog = std::function<std::optional<PackedColor>(PackedColor start)>;

// The change handler of CustomBar (and start-up): random personal colours, CBDual off, the
// label. True when the glossel is to be redrawn.
bool CreateCustomColors(Workspace& ws);
// The patch (1-based) of CustomImg24 under x, 0 for none (a click on a border selects none).
[[nodiscard]] int PersonalPatchAt(int x, int stripWidth, int count);
// Stores a chosen colour as personal colour index; pure white is kept as FEFEFE.
void StorePersonalColor(Workspace& ws, int index, PackedColor color);
// Mouse down on CustomImg24: the patch under x is edited in the colour dialog. True when a
// personal colour changed.
bool ModifyColors(Workspace& ws, int x, int stripWidth, const ColourDialog& dialog);
// The run's step before counting: palette entries 1..CustomBar become the personal colours.
void ApplyCustomColors(Workspace& ws);

// CustomImg24: the personal colour patches.
[[nodiscard]] Raster PersonalColourStrip(const Workspace& ws, int width = 231, int height = 21);
// The picture saved for the personal colours: count * 28 + 4 by 32 pixels, a black-edged patch
// per colour on white.
[[nodiscard]] QImage PersonalPalettePicture(const Workspace& ws);

struct NameQuestion
{
    QString caption;
    QString prompt;
    QString proposal;
};
// What the name dialog of CustomSaveBtn shows.
[[nodiscard]] NameQuestion SaveCustomPaletteQuestion(const Workspace& ws);
// True when a typed name can be a palette file name in the colours folder.
[[nodiscard]] bool IsPlainPaletteName(const QString& name);

enum class PaletteSaveOutcome
{
    Cancelled, // the name dialog was cancelled
    Refused,   // the name was not a plain file name
    KeptOld,   // the palette exists and was not to be replaced
    Saved,
    Failed, // the file could not be written
};
// CustomSaveBtn with the name dialog's answer (nothing when cancelled). An existing palette is
// replaced only when the person answers Yes; the name joins the palette list once.
PaletteSaveOutcome SaveCustomPalette(Workspace& ws, const std::optional<QString>& name);
