#pragma once
// The text a PDF's words carry. The PDF writer maps each glyph back to a letter through its
// font's character map, so a glyph that stands for several letters (a Devanagari conjunct, an
// Arabic ligature) is lost when the text is copied or searched, and a large turned word falls
// apart into letters. Afterwards each word's glyphs are wrapped in a span whose actual text is
// the word as typed, so that every reader finds and copies the word whole.

#include <QByteArray>
#include <QString>
#include <QTransform>

#include <vector>

// A word as the painter drew it: the transform in force for its text, and the text.
struct PdfTextMark
{
    QTransform transform;
    QString text;
};

// The marks of each page, in drawing order.
using PdfTextMarks = std::vector<std::vector<PdfTextMark>>;

// The trailer of a PDF's last cross-reference section, which an update at the end of the file
// repeats and points back at.
struct PdfTrailer
{
    QString error;       // why it could not be read; empty when it was
    QByteArray size;     // /Size, the number of objects
    QByteArray root;     // "N G" of the catalogue
    QByteArray info;     // "N G" of the information dictionary; empty when there is none
    QByteArray previous; // the offset of the last cross-reference section
};
[[nodiscard]] PdfTrailer ReadPdfTrailer(const QByteArray& pdf);

// Rewrites the content of every page of a PDF that the writer made, through an update at the end
// of the file: the text objects drawn for each marked word get the word as their actual text (the
// first of them; any further ones an empty text, so that the word is found once). Returns an error
// text when the file's structure could not be read; the file is unchanged then.
[[nodiscard]] QString AddActualText(QByteArray& pdf, const PdfTextMarks& marks);
