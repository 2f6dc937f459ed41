#pragma once
// Small helpers of the colour tests: GIF pictures with chosen colour tables, a workspace whose
// colours folder is a fresh temporary folder, readable colour values in failure messages.

#include "RecordingHost.h"
#include "TempDir.h"
#include "base/Colors.h"
#include "model/Workspace.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A GIF of width x height colour-table indices (rows from the top). The global table is left out
// when empty; a local table, when given, belongs to the picture itself.
[[nodiscard]] QByteArray MakeGif(int width, int height, const std::vector<int>& indices,
                                 const std::vector<PackedColor>& globalTable,
                                 const std::vector<PackedColor>& localTable = {}, bool interlaced = false);

// "#RRGGBB" of a packed colour.
[[nodiscard]] std::string Hex(PackedColor color);
[[nodiscard]] std::vector<std::string> Hex(const std::vector<PackedColor>& colors);

// A workspace with its own colours folder.
struct ColourFixture : ::testing::Test
{
    RecordingHost host;
    Workspace ws{host};
    TempDir dir;

    void SetUp() override;
    void TearDown() override;
    // Writes a palette picture into the colours folder and returns its path.
    QString WritePalette(const QString& name, const QByteArray& gif) const;
    // Writes palette pictures, lists them and selects the one named.
    void UsePalette(const QString& name, const std::vector<PackedColor>& colours);
};

// The shipped palettes of the source tree.
[[nodiscard]] QString ShippedColours();
