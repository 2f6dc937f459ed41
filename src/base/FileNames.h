#pragma once
// Small helpers on file names that several files of the program share.

#include <QString>

// The name without its extension (the part from the last dot of the file name); the folder, when
// there is one, stays.
[[nodiscard]] QString FileNameWithoutExt(const QString& name);
// The path with its extension replaced (or added when it has none); extension with its dot.
[[nodiscard]] QString ChangeFileExt(const QString& path, const QString& extension);
