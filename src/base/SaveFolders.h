#pragma once
// Where a save goes when the folder a person typed does not exist: a folder text that is the
// display name of one of the person's standard folders (Documents, Pictures, Music, Videos,
// Desktop, Downloads) stands for that folder, as a library name does in a save dialog.

#include "base/Host.h"

#include <QString>

// The standard folder whose display name equals the text (case-insensitive) and which exists;
// empty when there is none.
[[nodiscard]] QString StandardFolderNamed(const QString& name);

// True when the path's folder exists, after moving the file into the standard folder that its
// folder text names when the folder itself does not exist. Otherwise shows the error made of the
// first message text, a line break and the second, and returns false.
[[nodiscard]] bool ResolveSaveFolder(Host& host, QString& path, const QString& firstText,
                                     const QString& secondText);
