#pragma once
// Words that follow a curve, drawn character by character: around a circle, on a wave, along a
// parabola, or stacked downwards like a crossword entry. While the placement run draws a word
// for good, every character drawn is also kept as a record of its own (BendCharacters), so that
// the vector exports can draw the very same characters again.

#include "base/Raster.h"
#include "model/PlacedWord.h"

#include <QString>
#include <QStringList>

struct Workspace;
struct GenerationSettings;

// The characters of a text one by one (a character outside the basic plane stays whole).
[[nodiscard]] QStringList SplitCharacters(const QString& text);

// Appends one record to BendCharacters while BendRecording is on: the character's centre, the
// character, the word's font index, the angle in degrees, and the font's colour and size.
void RecordBendCharacter(Workspace& ws, int x, int y, int fontIndex, const QString& character,
                         float angleDegrees, const RasterFont& font);

// The four curves. Each draws into the target in its current font (face, size, colour).
// Circular: (x, y) is the circle's centre, the text starts at the angle measured clockwise
// from straight up. Wave and parabolic: (x, y) is the first character's centre, the text runs
// to the right. Crossword: (x, y) is the first character's centre, the text runs downwards.
void DrawCircularText(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                      float angleDegrees);
void DrawWaveText(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                  float angleDegrees);
void DrawParabolicText(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                       float angleDegrees);
void DrawCrosswordText(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                       float angleDegrees);

// Draws the text with the curve the bend radio boxes choose, in the target's current font.
void DrawCurvedText(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                    float angleDegrees);
// Draws a word along the chosen curve in the font at fontIndex, starting at (x, y).
void DrawBendedWord(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                    float angleDegrees);

// The bend characters of placed word n: first and last record number (last < first when none).
struct BendRange
{
    int first = 1;
    int last = 0;
};
[[nodiscard]] BendRange BendCharactersOf(const Workspace& ws, int n);

// Draws placed word n onto the target with the chosen curve, in its font, size and colour, and
// records its characters anew at the end of BendCharacters (its FirstBendChar follows). A redraw
// that empties the list first and draws every word so leaves records that match the picture,
// each word's characters in its colour, even after a raw data file was read or the curve changed.
void DrawAndRecordBendedWord(Workspace& ws, Raster& target, int n);
// Makes BendCharacters anew for every placed word, drawing into a scratch raster.
void RebuildBendCharacters(Workspace& ws);

// The range and state of one slider of the bend panel.
struct BendSlider
{
    int minimum = 0;
    int maximum = 0;
    bool enabled = true;
};

// What choosing a curve does to the panel: the three sliders and the word angle controls.
struct BendControls
{
    BendSlider bar1;
    BendSlider bar2;
    BendSlider bar3;
    bool wordAngleEnabled = true;
};

// The panel for the curve the settings choose.
[[nodiscard]] BendControls BendControlsFor(const GenerationSettings& settings);
// Handler of the curve radio boxes and of BendBox: the sliders take the curve's ranges, their
// positions are kept inside them. The caller shows the controls, runs SizeShapeChange for any
// curve but the circle (wordAngleEnabled false), and redraws the preview.
BendControls SelectBendType(Workspace& ws);

// The numbers the three slider labels show ("Curvature: %d", "Angle: %d", "Kerning: %d").
struct BendLabels
{
    int curvature = 0;
    int angle = 0;
    int kerning = 0;
};
// Handler of the three sliders: a random font among the first 18 when " Random font" is on, the
// canvas font's face, the sample text padded to 12 characters, and the label numbers. The
// caller redraws the preview once the window is ready.
BendLabels BendBarChange(Workspace& ws);
// The numbers the labels show for the current curve: the circle's curvature reads below 101 as
// its inner side (value - 200); the other curves show their sliders' values as they stand.
[[nodiscard]] BendLabels BendLabelsFor(const GenerationSettings& settings);
// "%s: %d" of a caption and a number.
[[nodiscard]] QString BendLabelText(const QString& caption, int value);

// The bend preview's size when the caller gives an empty raster.
inline constexpr int kBendPreviewWidth = 360;
inline constexpr int kBendPreviewHeight = 260;
// Draws the sample text (BendText) with the current curve into the preview: black on white, the
// canvas font at 24 points or less so that it stays within 28 pixels. Records nothing.
void UpdatePreview(Workspace& ws, Raster& preview);
