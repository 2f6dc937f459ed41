/*
 * Looks texts up by section and key and supplies the English set that a session can begin with.
 * Storing and reading both lower the section name, so "Messages" and "messages" reach the same
 * entry, and a miss gives an empty string rather than an error. The built-in set is a constant
 * array of C strings that is passed through the ordinary setters, so a later call with the same
 * section and key replaces a single text. Only that array is shared: each call for the English set
 * fills and returns an object of its own.
 */
#include "LanguageTexts.h"

// The section is found first, then the key inside it. Text("Interface", 73) looks in "interface"
// and gives "wide" from the built-in set; key 75 of the same section is not there and gives an
// empty string. A caller cannot tell a text that is absent from one that was stored empty.
QString LanguageTexts::Text(const QString& section, int key) const
{
    // Looking up must not add a section, and constFind neither inserts an entry nor detaches a
    // hash whose data is shared with a copy.
    const auto sectionIt = table.constFind(section.toLower());
    // The end iterator points at no entry, so an unknown section has to leave before the iterator
    // is read.
    if (sectionIt == table.constEnd())
        return {};
    // For an absent key, value gives a default-constructed QString, so an unknown key ends the
    // same way as an unknown section.
    return sectionIt->value(key);
}

void LanguageTexts::SetText(const QString& section, int key, const QString& text)
{
    // The first index creates the section on its first use; the second adds the key or replaces
    // the text it had. The section must be lowered exactly as Text lowers it, or a text stored
    // under "Messages" would never be found again.
    table[section.toLower()][key] = text;
}

// Fills a fresh object from the array and returns it by value, so the caller may change or clear
// its copy without touching the next one. The language name stays at its default "English" and the
// list of languages stays empty.
LanguageTexts LanguageTexts::BuiltInEnglish()
{
    // Plain pointers to string literals, which live as long as the program; the QStrings are made
    // only when a call fills its object.
    struct Entry
    {
        const char* section;
        // Keys are numbered within their section: 11 is "Placing the words" in messages and "Print
        // options" in printer.
        int key;
        // Kept exactly as written, without trimming, so the leading blank of " Rotation" is part
        // of the text.
        const char* text;
    };
    // The order of the rows does not matter for lookup, since each goes into a hash. A section and
    // key given twice would keep the later text, so a new row needs a pair that is still free.
    static const Entry kEntries[] = {
        {"messages", 7, "The settings file is missing, so Nembrisca cannot start. It was looked for here:"},
        {"messages", 10, "Making the glossel"},
        {"messages", 11, "Placing the words"},
        {"messages", 14, "Placing words"},
        {"messages", 23, "The web page could not be read. Check the address and the connection."},
        {"messages", 24, "The web server did not deliver the page."},
        {"messages", 98,
         "The web page is larger than 64 MB and is not read. Save it as a text file and count it with "
         "Supersize."},
        {"messages", 99, "The web page holds no text to count."},
        {"messages", 100,
         "The mask leaves no room for a single word: all of it is blocked. Choose another mask or draw a "
         "free (white) part."},
        {"messages", 101,
         "This file is not a text: it holds a picture, an archive or other binary data. Choose a text file "
         "(.txt) or a frequency list."},
        {"messages", 103, "This text holds nothing to count: it is empty or only blank lines."},
        {"messages", 102,
         "The mask leaves almost no room for words (less than one part in a hundred is free). Make the "
         "glossel all the same?"},
        {"messages", 40, "This raw data file does not fit this canvas or is damaged; it was not loaded."},
        {"messages", 41, "Undo the last step"},
        {"messages", 42, "Are you sure?"},
        {"messages", 43, "The selected area is too small. Hold Ctrl and select a larger empty area."},
        {"messages", 44, "This text file is larger than 1 MB."},
        {"messages", 45, "Loading and counting it may take a while."},
        {"messages", 46, "Do you want to load it anyway?"},
        {"messages", 52, "This file is not a project of Nembrisca and was not applied:"},
        {"educational", 21, "Error while saving the file."},
        {"educational", 22, "Nembrisca could not save the file in the selected folder."},
        {"educational", 23, "Please choose a different folder."},
        {"educational", 4, "Weight"},
        {"educational", 6, "Word"},
        {"educational", 31, "Name of the mask"},
        {"educational", 32, "What will be the name of your mask?"},
        {"educational", 33, "File already exists."},
        {"educational", 34, "Do you want to replace this file?"},
        {"educational", 35, "A shape's name is a plain name, without \"/\", \"\\\" or \"..\":"},
        {"educational", 36, "There are no pictures in the picture folder yet."},
        {"educational", 37, "Your shape could not be saved:"},
        {"educational", 38, "Draw a shape on the Mask page first, then save it."},
        {"messages", 86, "Nembrisca cannot make a glossel of your own words:"},
        {"messages", 87,
         "no row of \"My words for the glossel\" holds a word and a whole number as its weight."},
        {"messages", 88, "no word has a weight above 0."},
        {"messages", 53, "This mask file could not be read:"},
        {"messages", 54,
         "A mask name is a plain file name in the masks folder, without folder separators or \"..\":"},
        {"messages", 55, "The mask could not be saved:"},
        {"messages", 56, "No glossel was made; the last one stays as it was."},
        {"messages", 57, "Making the video"},
        {"messages", 58, "No video is made while \"Use colors from picture\" is on."},
        {"messages", 59, "The video could not be made."},
        {"messages", 60, "The video could not be saved."},
        {"interface", 310, "Choose from the examples"},
        {"interface", 311, "Font examples"},
        {"interface", 312, "Click a font to add it to the font selections."},
        {"interface", 313, "Save as picture"},
        {"interface", 314, "Close"},
        {"printer", 11, "Print options"},
        {"printer", 12, "Preview"},
        {"messages", 96, "The picture could not be printed:"},
        {"messages", 97, "There is no picture to print yet. Make a glossel first."},
        {"temporary", 1, "Stop"},
        {"temporary", 3, "Progress"},
        {"interface", 7, "Amount"},
        {"interface", 10, "Canvas size"},
        {"interface", 14, "Font size"},
        {"interface", 15, "Density"},
        {"interface", 19, "Lines"},
        {"interface", 21, "Unique words"},
        {"interface", 26, "Pen thickness"},
        {"interface", 27, "Ratio H/V"},
        {"interface", 29, "Min word length"},
        {"interface", 60, "Working"},
        {"interface", 61, "Ready"},
        {"interface", 62, "No mask"},
        {"interface", 63, "Drawn mask"},
        {"interface", 69, "Size range"},
        {"interface", 70, "narrow"},
        {"interface", 71, "small"},
        {"interface", 72, "normal"},
        {"interface", 73, "wide"},
        {"interface", 74, "very wide"},
        {"interface", 79, "Count"},
        {"interface", 92, "Word angle"},
        {"interface", 119, " Rotation"},
        {"interface", 120, " Size"},
        {"interface", 126, "Length (sec)"},
        {"interface", 127, "Explosion size"},
        {"interface", 139, "Time"},
        {"interface", 193, "Multiple sources need personal colours:"},
        {"interface", 194, "each source file takes one of the personal colours."},
        {"interface", 195, "Multiple sources have been switched off."},
        {"interface", 196, "There are fewer recent text files"},
        {"interface", 197, "than personal colours."},
        {"interface", 199, "This file holds fewer than two lines."},
        {"interface", 200, "Please choose a longer text."},
        {"interface", 201, "No words were found in this text."},
        {"interface", 202, "All words may be shorter than the minimum word length,"},
        {"interface", 203, "or the text may be empty."},
        {"interface", 213, "Paper size"},
        {"interface", 233, "Word"},
        {"interface", 234, "Font size"},
        {"interface", 255, "Edit colors"},
        {"interface", 256, "Redraw"},
        {"interface", 257, "Hold Alt over a word"},
        {"hints", 201,
         "The word that the color row recolors: hold Alt over a word of the glossel to pick it."},
        {"interface", 280, "Curvature"},
        {"interface", 281, "Angle"},
        {"interface", 282, "Kerning"},
        {"interface", 283, "Hold at the start (sec)"},
        {"interface", 284, "Hold at the end (sec)"},
        {"interface", 265, "Transfer to \"Always removed\""},
        {"interface", 266, "Find what:"},
        {"interface", 267, "Replace with:"},
        {"interface", 268, "Match case"},
        {"interface", 269, "Whole word only"},
        {"interface", 270, "Find next"},
        {"interface", 271, "Replace"},
        {"interface", 272, "Replace all"},
        {"interface", 273, "Close"},
        {"interface", 276, "Characters used in the text"},
    };
    LanguageTexts texts;
    // The comparison is by content and minds the case, so a row counts as a hint only when its
    // section is spelled "hints" in lower case. Hint 201 does not clash with interface 201,
    // because Hint and Text read different tables.
    for (const auto& entry : kEntries) {
        // The hints are a table of their own.
        if (qstrcmp(entry.section, "hints") == 0)
            texts.SetHint(entry.key, QString::fromUtf8(entry.text));
        else
            texts.SetText(QString::fromLatin1(entry.section), entry.key, QString::fromUtf8(entry.text));
    }
    for (const auto& entry : kEntries)
        texts.SetText(QString::fromLatin1(entry.section), entry.key, QString::fromUtf8(entry.text));
    // These two hints go straight to the hint table without a row in the array, so Hint finds them
    // and Text does not.
    texts.SetHint(251, QStringLiteral("Show the font examples and choose fonts from them with a click."));
    texts.SetHint(
        252, QStringLiteral("The fonts the words are drawn in: with more than one, each word takes one of "
                            "them at random."));
    return texts;
}
