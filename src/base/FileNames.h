#pragma once
// Small helpers on file names that several files of the program share.

#include <QString>

// The name without its extension (the part from the last dot of the file name); the folder, when
// there is one, stays.
[[nodiscard]] QString FileNameWithoutExt(const QString& name);
// The path with its extension replaced (or added when it has none); extension with its dot.
[[nodiscard]] QString ChangeFileExt(const QString& path, const QString& extension);
// Why a file may not be written at path, or an empty text when it may: a target that exists and is
// neither a regular file nor a symbolic link to one (a device, a pipe, a folder, a socket) is never
// replaced by the file renamed into place, and never written through.
[[nodiscard]] QString RefusedOutputTarget(const QString& path);
