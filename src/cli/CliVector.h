#pragma once
// The command line's vector files: --out FILE.emf, FILE.pdf or FILE.svg, and the web page FILE.html.

#include "render/PictureExport.h"
#include "render/VectorExport.h"

struct Workspace;

// Writes the glossel to exactly the path given, in the format. A folder that does not exist
// gives the picture save's message and writes nothing.
Result<QString> SaveOutVector(Workspace& ws, const QString& path, VectorFormat format);

// Writes the glossel's web page to exactly the path given, as SaveOutVector writes a vector file.
Result<QString> SaveOutWebPage(Workspace& ws, const QString& path);
