#pragma once
// The classroom face of the program: the pupils' own words with their weights, the settings that
// switching the educational mode on and off changes, the five sliders that drive the normal
// controls, the shape and picture strips, the palette box and background bar, and saving a
// pupil's own shape. Every educational control only sets normal settings, so the run stays the
// same run.

#include "base/Result.h"
#include "base/Raster.h"

#include <QString>
#include <QStringList>

#include <vector>

struct Workspace;

inline constexpr int kOwnWordPositions = 250; // positions 1..250 of an own-words run
inline constexpr int kOwnWordRows = 50;       // rows 1..50 of EduStringGrid
inline constexpr int kEduGridColumns = 3;     // "no.", the word, its weight

// One usable row of the own-words grid.
struct OwnWordRow
{
    QString word;
    int weight = 0;
};

// The rows of the own-words grid that hold a word and a whole-number weight, top to bottom.
[[nodiscard]] std::vector<OwnWordRow> OwnWordRows(const Workspace& ws);
// The own-word sizes in points of positions 1..250 (element 0 unused) for the rows and the font
// size slider a: the rows are taken in turn, and each later round through them is smaller,
// moving towards the smallest weight's size. Empty when there is no row or no weight above 0.
[[nodiscard]] std::vector<int> OwnWordSizesFor(const std::vector<OwnWordRow>& rows, int a);
// The run's own words instead of counting: the 250 positions of the word list, their sizes, and
// the overview grid. False, with a message, when no row can be used or no weight is above 0.
bool LoadOwnWords(Workspace& ws);
// The own-word size of position i, 0 outside the positions filled.
[[nodiscard]] int OwnWordSize(const Workspace& ws, int i);

// The grid's header row and row numbers (the weights and words stay).
void PrepareEduGrid(Workspace& ws);
// Fills the grid from "word: weight" lines (the form of frequency data; a tab also separates),
// from row 1 on (a tilde in a word is a blank); blank lines are passed over. Returns the rows
// filled (at most 50).
int FillEduGrid(Workspace& ws, const QStringList& lines);

// Switching the mode on: the switches the mode has no room for go off, the size method becomes
// "Steepest rank", the paper step 2, the base size 112 points, the own words' amount may reach
// 250, and the five sliders set the normal controls.
void EnterEducationalSettings(Workspace& ws);
// Switching the mode off: the same size method, paper step and base size.
void LeaveEducationalSettings(Workspace& ws);
// The five sliders set the word angle, the accuracy, the size difference, the base size and the
// amount.
void EduBarChange(Workspace& ws);
// " Use my own words for the glossel": single letters count as words while it is on.
void SetUseEduText(Workspace& ws);

// The shape strip lists the masks of the mask list, in its order: thumbnail i is entry i + 1.
[[nodiscard]] QStringList EduMaskFiles(const Workspace& ws);
// The picture strip: the pictures of the picture folder, by name.
[[nodiscard]] QStringList EduPictureFiles(const Workspace& ws);
// " No shape" on: no mask; off: the mask of the selected thumbnail (-1 for none).
void NoEduShape(Workspace& ws, bool noShape, int selectedThumbnail);
// A shape thumbnail clicked: its mask is selected and goes into the mask editor in the normal
// form; with " No shape" on no mask is used. " Use colors from picture" goes off.
void MultiMaskImageSelect(Workspace& ws, int index, bool noShape);
// A picture thumbnail clicked: the picture colours the words (" Use colors from picture" on).
// False, with a message, when the picture cannot be read.
bool SelectEducationalPicture(Workspace& ws, int index);
// Where a strip's scroll bar goes when thumbnail index of count is selected.
[[nodiscard]] int StripBarPosition(int index, int count, int barMaximum);

// The palette box: the same palette in the normal palette list, the background white or black
// as it was. True when the glossel is to be drawn again.
bool GIFPEduPalette(Workspace& ws);
// The background bar: the normal background slider follows it and BackEduPanel takes its
// colour. True when the glossel is to be drawn again (the bar itself was moved).
bool BackColorEduBarChange(Workspace& ws, bool byEduBar);

// The file a pupil's shape of that name is saved as ("o_" + name + ".jpg" in the masks folder),
// or a refusal (BadData) with the reason when the name is not a plain file name.
[[nodiscard]] Result<QString> EduMaskFileFor(const Workspace& ws, const QString& name);
// "Save my shape": the mask editor's picture as the pupil's own mask; the path written. A refused
// name or a failed write shows a message (the error keeps its reason); an existing file is
// replaced only when the person says yes (Cancelled when not, NotFound with nothing drawn; both
// without a text). The mask list takes the new shape at once (the selected mask stays selected).
Result<QString> SaveEduMask(Workspace& ws, const QString& name);
