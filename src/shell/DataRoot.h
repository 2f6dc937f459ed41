#pragma once
// The first start of an installed program: a data root that is not there yet gets the data folders
// the program ships with (the settings file, the projects, masks, palettes, languages), as the
// person's own copy to change.

#include "base/Result.h"

#include <QString>

// Copies the folder `shipped` to `root` when `root` does not exist; a root that exists, even an
// empty one, is left as it is. The copy is made beside the root and renamed into place, so that a
// start that is stopped halfway leaves no root with half the files. Fails when `shipped` is no
// folder or the copy cannot be written.
[[nodiscard]] Result<void> LayOutMissingDataRoot(const QString& root, const QString& shipped);
