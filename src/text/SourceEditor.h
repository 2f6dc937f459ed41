#pragma once
// The source-text editor ("Notepad - Source text editor") without its window: the edited text,
// its selection and search position, the encoding its saves use, and every command of its menus.
// The desktop program shows the text in a plain-text edit and calls these; tests call them
// directly.

#include "base/TextFile.h"

#include <QString>
#include <QStringList>

struct Workspace;

enum class CaseChange
{
    Capitalise, // "Capitalise all words"
    Lower,      // "Lowercase all words"
    Upper       // "Uppercase all words"
};

struct FindOptions
{
    bool matchCase = false;
    bool wholeWord = false;
};

class SourceEditor
{
public:
    explicit SourceEditor(Workspace& workspace);

    // Fills the editor from the working text and chooses the saves' encoding from the encoding the
    // source was read in; sets the window's caption.
    void Initiate();

    // The edited text (the Notepad control) and its selection, in characters.
    [[nodiscard]] const QString& Text() const { return text; }
    void SetText(const QString& newText);
    void Select(qsizetype start, qsizetype length);
    [[nodiscard]] qsizetype SelectionStart() const { return selectionStart; }
    [[nodiscard]] qsizetype SelectionLength() const { return selectionLength; }
    [[nodiscard]] QString SelectedText() const { return text.mid(selectionStart, selectionLength); }
    [[nodiscard]] qsizetype SearchPosition() const { return searchPosition; }

    [[nodiscard]] TextEncoding EditorEncoding() const { return encoding; }
    [[nodiscard]] QString EncodingCaption() const { return encodingCaption; }
    [[nodiscard]] QString Caption() const { return caption; }

    // " File " menu. Each returns true when it did its work (not declined, cancelled or failed).
    bool UpdateText();     // "Update to Nembrisca": the edited text becomes the source, counted
    bool RevertText();     // "Revert": the text as the editor was opened, then UpdateText
    bool ReopenTextFile(); // "Reopen original file": the current text file into the editor only
    bool SaveTextFile();   // "Save": over the current text file, in the editor's encoding
    bool SaveAsTextFile(); // "Save as ...": a new ".txt" file
    bool SaveFreqFile();   // "Save as frequency file": the frequency grid, most frequent first

    // " Edit " menu.
    void ChangeCase(CaseChange change);
    // The find dialog's "Find next": from the end of the selection (or the search position) to the
    // end of the text; a match is selected, a failure beeps.
    bool FindNextString(const QString& what, FindOptions options);
    // The replace dialog's "Find next": like FindNextString, but a failure starts the next search at
    // the top without a beep, and a match may then be replaced.
    bool FindReplaceNextString(const QString& what, FindOptions options);
    // "Replace": replaces the match the last find selected; without one it does nothing.
    bool ReplaceString(const QString& replacement);
    // "Replace all": every match from the caret to the end of the text; returns how many.
    int ReplaceAll(const QString& what, const QString& replacement, FindOptions options);

    // " Format" menu.
    [[nodiscard]] bool WordWrap() const { return wordWrap; }
    void ToggleWordWrap() { wordWrap = !wordWrap; }
    // "Font": the editor's font, remembered in the settings file ("NotepadFontname",
    // "NotepadFontSize" of section "Settings").
    bool ChangeFont(const QString& name, int pointSize);
    // The font the settings file remembers, or false when it names none.
    bool RestoreFont();
    [[nodiscard]] QString FontName() const { return fontName; }
    [[nodiscard]] int FontSize() const { return fontSize; }

private:
    // The first match at or after from, or -1.
    [[nodiscard]] qsizetype Find(const QString& what, qsizetype from, FindOptions options) const;
    [[nodiscard]] QString AskSaveName() const;

    Workspace& ws;
    QString text;
    qsizetype selectionStart = 0;
    qsizetype selectionLength = 0;
    qsizetype searchPosition = 0;
    bool replaceFound = false;
    QStringList revertCopy;
    TextEncoding encoding = TextEncoding::Utf16LE;
    QString encodingCaption = QStringLiteral("Unicode");
    QString caption = QStringLiteral("Notepad - Source text editor");
    bool wordWrap = true;
    QString fontName;
    int fontSize = 0;
};

// The frequency grid's pop-up menu: "Open source file in Notepad" and "Save as frequency file".
void OpenInNotepad(SourceEditor& editor);
bool FreqPopUpSaveAsFrequencyFile(SourceEditor& editor);
