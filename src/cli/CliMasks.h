#pragma once
// The command line's shape masks: --mask NAME (a name of the mask list or a picture file),
// the picture-as-mask run of --set CBAsMask=1 --picture FILE, and the masks command.

#include <QString>

#include <cstdio>

struct Workspace;

// Lists the masks (from the shipped ones when the data folder has none, or when NAME is only
// there) and selects the mask of --mask; with " As mask" derives the picture masks from the
// picture of --picture. Returns an error text, empty when all is well. Writes nothing.
[[nodiscard]] QString PrepareMasks(Workspace& ws, const QString& maskOption);
// "nembrisca-cli masks": the mask names, one a line.
int MasksCommand(std::FILE* out);
