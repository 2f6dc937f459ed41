#pragma once
// Saving the glossel as a vector file: an enhanced metafile, a one-page PDF or an SVG picture.
// None of them copies the raster: each draws the glossel again as text from the placed words
// (or, with character bending, from the bend characters), so that every word or character stays
// a text object in its own font, turned by its own angle, over a background rectangle.

#include "base/Colors.h"
#include "base/TextFile.h"
#include "render/PdfText.h"

#include <QString>

#include <optional>
#include <vector>

class PlacedList;
class QPainter;
struct Workspace;

// The glossel told in words for a screen reader: a title ("glossel of 250 words") and a
// description that starts with the title and the three most frequent words with their counts
// ("glossel of 250 words; most frequent: the, 4132; of, 2000; and, 1500") and then lists every
// placed word, most frequent first, one numbered line each ("1. the, 4132"). Words of the same
// count keep the order they were placed in.
struct AccessibleText
{
    QString title;
    QString description;
};
[[nodiscard]] AccessibleText GlosselAccessibleText(const PlacedList& placed);
// The placed words (numbered from 1), most frequent first, words of the same count in the order
// they were placed: a word's rank is its place in this list, from 1.
[[nodiscard]] std::vector<int> WordsByRank(const PlacedList& placed);
// The language the glossel's files declare (the web page, the PDF): the project's counting
// language when it names one, else the program's language; "en" when neither is known.
[[nodiscard]] QString GlosselLanguage(const Workspace& ws);

enum class VectorFormat
{
    Emf,
    Pdf,
    Svg,
};

// The vector format a file name's extension names, in any letter case (".emf", ".pdf", ".svg").
[[nodiscard]] std::optional<VectorFormat> VectorFormatForPath(const QString& path);
// ".emf", ".pdf" or ".svg".
[[nodiscard]] QString VectorExtension(VectorFormat format);
// The path a vector save dialog writes: the chosen name less its extension, if it has one, with
// the format's own ("picture" becomes "picture.pdf").
[[nodiscard]] QString PathWithVectorExtension(const QString& chosen, VectorFormat format);

// One text of the drawing, ready for the canvas: its font, colour, turn and the top-left origin
// of its box in whole pixels, as the picture places it.
struct VectorText
{
    QString face;
    int sizePoints = 0;
    int pixelHeight = 0;
    PackedColor color = 0;
    QString text;
    int angleTenths = 0; // clockwise on screen, 0.1 degree off the axis angles
    int x = 0;           // origin of the unrotated box, turned about by the angle
    int y = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    int ascent = 0; // the baseline below the box's top
    bool bold = false;
    bool italic = false;
    bool antialias = true;    // the picture's: the words are measured in the font it was drawn with
    bool privateFace = false; // a font of the fonts folder, which no other program has
    int word = 0;             // the placed word it draws or belongs to (a bend character), from 1
};

// The whole drawing: the canvas size in pixels, the background and the texts in drawing order.
struct VectorScene
{
    int width = 0;
    int height = 0;
    PackedColor background = 0;
    std::vector<VectorText> texts;
    AccessibleText accessible; // the SVG's title and description
};

// The glossel as the format draws it: every box measured and centred as the picture's, its
// corner rounded to the pixel as the picture's is; an axis angle turned by a tenth of a degree
// (the metafile rounds the angle to whole degrees to find it, the PDF and SVG truncate it).
[[nodiscard]] VectorScene BuildVectorScene(Workspace& ws, VectorFormat format);
// How the words reach a vector canvas.
enum class VectorWords
{
    // As glyph runs laid out in the glossel's pixels (the spacing stays the picture's on any
    // device); the glyphs of colour emoji fonts, which are pictures that few PDF readers draw,
    // also as pictures at the device's resolution, over their invisible text (PDF, print).
    TextColourGlyphsAsPictures,
    // As text in fonts the file carries; a word with colour glyphs as outlines and pictures over
    // its invisible text (SVG).
    Text,
    // As outlines, colour glyphs as pictures, over the word's invisible text (SVG, as a choice).
    Outlines,
};

// Draws the scene with a painter whose device works in the scene's pixels (PDF and SVG, and the
// print, whose painter is scaled to the sheet).
// With marks, each word's text and the transform it was drawn with are added to them, for the
// PDF's actual text.
void PaintVectorScene(QPainter& painter, const VectorScene& scene,
                      VectorWords words = VectorWords::TextColourGlyphsAsPictures,
                      std::vector<PdfTextMark>* marks = nullptr);

class QIODevice;
// Writes the scene as an SVG picture, its words as text in the fonts it carries (VectorWords::Text)
// or as outlines; the scene's accessible text is its title and description. Returns an error text,
// empty when the picture was written.
[[nodiscard]] QString WriteSvgScene(const VectorScene& scene, QIODevice& device, VectorWords words);

// The text with every character that XML cannot carry left out (controls other than tab, line
// feed and carriage return; U+FFFE, U+FFFF; a surrogate without its other half), for the SVG and
// every other XML file a glossel is written to.
[[nodiscard]] QString XmlSafeText(const QString& text);

// The page of the PDF in points: W * 1.06 / sqrt(2) by H * 1.06 / sqrt(2), each rounded.
[[nodiscard]] int PdfPageWidthPoints(int canvasWidth);

// Draws and writes the glossel to exactly the path given, through a temporary file. Fails
// (writing nothing) when there is no glossel or a redraw is running.
[[nodiscard]] Result<void> ExportVector(Workspace& ws, const QString& path, VectorFormat format);

// Menu handlers ("Save as Windows metafile", "Save as PDF file", "Save as SVG file"): the save
// dialog in the documents folder, the folder check with the picture save's message, the export,
// and the language error message when writing fails. Returns the path written, empty when
// nothing was.
QString SaveVectorFile(Workspace& ws, VectorFormat format);
