#pragma once
// The files that --out writes. The format comes from the file name's extension in any letter
// case, and the file is written exactly where the name says; an extension without a writer is
// refused before anything runs.

#include "base/Result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct Workspace;

struct OutputFormat
{
    QStringList extensions; // lower case, without the dot
    bool transparency = false;
    std::function<Result<void>(Workspace& ws, const QString& path, bool transparent)> write;
};

[[nodiscard]] const std::vector<OutputFormat>& OutputFormats();
// The format for the path's extension; nullptr when none writes it.
[[nodiscard]] const OutputFormat* OutputFormatFor(const QString& path);
// Empty when --out (with --transparent or without) can be written; else the reason, which lists
// the formats.
[[nodiscard]] QString CheckOutputPath(const QString& path, bool transparent);
