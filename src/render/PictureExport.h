#pragma once
// Saving the glossel as a picture: JPEG (quality 100), BMP and PNG (24-bit), and the transparent
// PNG drawn again from the placed words. Files are written through a temporary file.

#include "base/Result.h"
#include <QImage>
#include <QString>

struct Workspace;

enum class PictureFormat
{
    Jpeg,
    Bmp,
    Png,
    TransparentPng,
};

// The format for a save dialog's filter index 1..5 ("All" writes JPEG).
[[nodiscard]] PictureFormat FormatForFilterIndex(int index);
// The path with the extension the format forces (".jpg", ".bmp", ".png").
[[nodiscard]] QString PathWithFormatExtension(const QString& path, PictureFormat format);
// The format that a file name's extension asks for (JPEG when it names none that we write).
[[nodiscard]] PictureFormat FormatForPath(const QString& path);

// True when the path's folder exists, after a folder text that names one of the person's standard
// folders has moved the file there (base/SaveFolders.h). Otherwise shows the error made of the
// first message text, a line break and the second, and returns false.
[[nodiscard]] bool ResolveSaveFolder(Workspace& ws, QString& path, const QString& firstText,
                                     const QString& secondText);

// The glossel drawn again from the placed words: colours, and an alpha that is the words' coverage.
[[nodiscard]] QImage RenderTransparent(Workspace& ws);

// Writes the canvas (or, for the transparent PNG, the placed words) in the format, at 150 dpi; the
// path written, its extension forced by the format (PathWithFormatExtension).
Result<QString> SavePicture(Workspace& ws, const QString& path, PictureFormat format);
// The same, to exactly the path given, whatever its extension says.
Result<QString> WritePictureTo(Workspace& ws, const QString& path, PictureFormat format);
