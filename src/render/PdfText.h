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
    int word = 0; // the placed word it belongs to, from 1; 0 for none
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

// The document structure of a page of words, for a screen reader and every program that reads a
// tagged PDF: the document in its language, and in it a list whose items are the words in order
// of rank, each item's body the word's text on the page and its alternative text the word with its
// count ("the, 4132").
struct PdfStructure
{
    QString language; // BCP 47 ("en")
    QString title;    // the document element's title ("glossel of 250 words")
    struct Item
    {
        int word = 0; // the placed word, as the marks name it
        QString alternative;
    };
    std::vector<Item> items; // by rank
};

// Rewrites the content of every page of a PDF that the writer made, through an update at the end
// of the file: the text objects drawn for each marked word get the word as their actual text (the
// first of them; any further ones an empty text, so that the word is found once). Returns an error
// text when the file's structure could not be read; the file is unchanged then.
// With a structure, every such text object is also marked content of the word's list item on the
// first page, and the catalogue names the structure, the language and that the file is tagged.
[[nodiscard]] QString AddActualText(QByteArray& pdf, const PdfTextMarks& marks,
                                    const PdfStructure* structure = nullptr);
