#pragma once
// Project files (*.mpr): the settings of a glossel as 107 numbered slots ("Var1" .. "Var107"),
// the four special-character sets ("Chars1" .. "Chars4") and the font's name ("Font"), all in
// section "Project" of an INI file; the settings of our own that no slot holds (FillCanvas,
// ShrinkToFit) are kept under their names in section "Nembrisca". The placed words travel beside
// it in a raw data file.

#include "base/FileNames.h"
#include "base/IniFile.h"
#include "base/TextFile.h"

#include <QString>

#include <cstdint>
#include <vector>

struct Workspace;

inline constexpr int kProjectSlotCount = 107;

// What a slot holds and how it is applied.
enum class SlotKind
{
    CarriedThrough, // no control: the slot keeps what the last read put there
    Flag,           // 1 on, 0 off; read back as on only when the lowest 8 bits are 1
    Position,       // a scroll bar's position
    ItemIndex,      // the selected entry of a drop-down list, from 0
    Colour,         // red + 256 * green + 65536 * blue, as a signed decimal
    SpinValue,      // a spin edit's value
    Hue,            // the colour scheme's hue
};

struct ProjectSlot
{
    int number = 0;
    QString control; // the control's name, as in GenerationSettings; empty when carried through
    SlotKind kind = SlotKind::CarriedThrough;
};

// Slots 1 to 107 in order (slot n is element n - 1).
[[nodiscard]] const std::vector<ProjectSlot>& ProjectSlots();
// A flag slot's value: on when its lowest 8 bits are 1, so 257 is on and 2 is off.
[[nodiscard]] bool SlotFlag(std::int32_t value);

// Fills ws.ProjectValues from the settings; the carried-through slots stay as they are.
void FillProjectValues(Workspace& ws);
// Writes pathWithoutExtension + ".mpr", keeping every key of an existing file that it does not
// write. The file is replaced whole or not at all.
[[nodiscard]] Result<void> WriteProjectFile(Workspace& ws, const QString& pathWithoutExtension);
// The same, to exactly the path given.
[[nodiscard]] Result<void> WriteProjectFileTo(Workspace& ws, const QString& path);
// The same into an INI object: the character sets, the slots filled from the settings, the font.
// False, with the reason, when a text cannot stand in an INI file.
Result<void> WriteProjectValues(Workspace& ws, IniFile& ini);
// Reads a project and applies it to the settings. A bare name ("Default.mpr") is a file of the
// Projects folder; any other path is read where it lies. A file that cannot be read, or that holds
// no slot of section "Project" (a text, an empty file), is refused with a message that names it,
// and nothing is applied; false then. Slots missing from a real project read as 0.
bool ReadProjectFile(Workspace& ws, const QString& fileName);
// True when the INI object holds at least one slot ("Var1" .. "Var107") in section "Project".
[[nodiscard]] bool IsProjectIni(const IniFile& ini);
// The same, from an INI object already read; name is the project's name shown in projectPanel.
void ApplyProject(Workspace& ws, const IniFile& ini, const QString& name);

// "Load project": asks for a project file, applies it, runs the Start command without placing
// words and restores the placed words from the raw data file beside it, when there is one.
bool ReOpenProject(Workspace& ws); // false: the person chose none
// "Save project": asks for a file name; "Default" (in any letter case) replaces a default project,
// any other name saves a project with its raw data beside it.
[[nodiscard]] bool SaveProjectFile(Workspace& ws);
// The two ways of saving, into folder under ws.ProjectName. Each asks before replacing an
// existing file; false when the person said no or the file could not be written.
bool ActuallySaveProjectFile(Workspace& ws, const QString& folder);
bool ActuallyReplaceDefaultFile(Workspace& ws, const QString& folder);
