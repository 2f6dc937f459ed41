/*
 * Holds an edited copy of the workspace's text and carries out the editor commands on it, asking
 * and reporting through the workspace's host. Initiate copies the working text in and picks the
 * save encoding, so it comes before the commands that edit or save. Edits stay in the copy until
 * UpdateText hands them back and recounts the words, while the saves write the copy straight to
 * disk. Selection, search position and the replace flag are shared by the find and replace
 * commands, each of which leaves them ready for the next.
 */
#include "SourceEditor.h"

#include "base/FileErrors.h"
#include "base/IniFile.h"
#include "model/Workspace.h"
#include "text/FrequencyGrid.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kSettingsSection = QStringLiteral("Settings");

// Underscores and combining marks count as parts of a word, so a whole-word search for "cafe"
// passes over "cafe" followed by a combining accent.
bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

bool IsLineStart(const QString& text, qsizetype i)
{
    if (i == 0)
        return true;
    const QChar before = text[i - 1];
    return before == QLatin1Char('\n') || before == QLatin1Char('\r');
}

// Swaps only the last extension: "notes.doc" becomes "notes.txt", "a.b.txt" stays as it is and
// "notes" gains ".txt". The extra 1 chopped is the dot, which the suffix does not include.
QString WithTxtExtension(const QString& path)
{
    const QFileInfo info(path);
    QString base = path;
    if (!info.suffix().isEmpty())
        base.chop(info.suffix().size() + 1);
    return base + QStringLiteral(".txt");
}

} // namespace

// Keeps a reference only, so the workspace must outlive the editor; the text is empty until
// Initiate or SetText fills it.
SourceEditor::SourceEditor(Workspace& workspace) : ws(workspace)
{
}

void SourceEditor::Initiate()
{
    searchPosition = 0;
    selectionStart = 0;
    selectionLength = 0;
    replaceFound = false;
    // Kept apart from the working text, which UpdateText overwrites, so RevertText can still go
    // back after several updates.
    revertCopy = ws.WorkingText;
    text = revertCopy.join(QLatin1Char('\n'));

    // The saves write what was read: a file without a byte-order mark in the program's own
    // encoding, which is UTF-8 when it writes.
    switch (ws.LoadedEncoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Windows1252:
        encoding = TextEncoding::Utf8;
        encodingCaption = QStringLiteral("Encoding: ANSI");
        break;
    case TextEncoding::Utf8Bom:
        encoding = TextEncoding::Utf8Bom;
        encodingCaption = QStringLiteral("Encoding: UTF-8");
        break;
    case TextEncoding::Utf16LE:
        encoding = TextEncoding::Utf16LE;
        encodingCaption = QStringLiteral("Encoding: Unicode");
        break;
    case TextEncoding::Utf16BE:
        encoding = TextEncoding::Utf16BE;
        encodingCaption = QStringLiteral("Encoding: Unicode Big-Endian");
        break;
    }
    caption = ws.Lang(SectionMessages(), 34) + QStringLiteral(" (") +
              QFileInfo(ws.CurrentTextFile).fileName() + QStringLiteral(" - ") + encodingCaption +
              QStringLiteral(")");
    ws.host.Show(Shown::EditorTitle, caption);
}

void SourceEditor::SetText(const QString& newText)
{
    text = newText;
    // The old selection may reach past a shorter new text, so it is clamped again.
    Select(selectionStart, selectionLength);
    searchPosition = std::min(searchPosition, text.size());
}

void SourceEditor::Select(qsizetype start, qsizetype length)
{
    selectionStart = std::clamp<qsizetype>(start, 0, text.size());
    // Uses the start already clamped: in a text of 10 characters, Select(8, 5) gives start 8 and
    // length 2.
    selectionLength = std::clamp<qsizetype>(length, 0, text.size() - selectionStart);
}

bool SourceEditor::UpdateText()
{
    if (ws.host.ShowMessage(MessageKind::Confirmation, MessageButtons::YesNo,
                            ws.Lang(SectionMessages(), 33)) != MessageAnswer::Yes)
        return false;
    const QStringList lines = SplitLines(text);
    // Checked before the workspace is touched, so a refused text leaves the source and its counts
    // as they were.
    if (!HoldsText(lines)) {
        ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok, ws.Lang(SectionMessages(), 103));
        return false;
    }
    ws.WorkingText = lines;
    // The order matters: the new lines are taken over first, then counted, and the grid and the
    // amount below follow from that count.
    TakeWorkingText(ws);
    CountWords(ws);
    FillFrequencyGrid(ws);

    GenerationSettings& s = ws.Settings;
    // A fifth of the distinct words, kept within 1 to 250: 101 words give 20, 3 words give 0 and
    // so 1, and from 1251 words on it stays at 250.
    s.AmountBar = std::clamp((ws.Words.DistinctWords - 1) / 5, 1, 250);
    ws.host.ShowSettingCaption(QStringLiteral("AmountBar"),
                               ws.Lang(SectionInterface(), 7) + QStringLiteral(": %1").arg(s.AmountBar));
    ws.host.Show(Shown::LineCount,
                 ws.Lang(SectionInterface(), 19) + QStringLiteral(": %1").arg(ws.LineCount));
    ws.host.ShowMessage(MessageKind::Information, MessageButtons::Ok, ws.Lang(SectionMessages(), 35));
    return true;
}

bool SourceEditor::RevertText()
{
    ws.WorkingText = revertCopy;
    // UpdateText reads its lines from the editor's text and not from WorkingText, so the text has
    // to be set back before the call.
    SetText(revertCopy.join(QLatin1Char('\n')));
    return UpdateText();
}

bool SourceEditor::ReopenTextFile()
{
    const Result<TextFileContents> file = ReadTextFile(ws.CurrentTextFile);
    if (!file.Ok()) {
        ws.host.ShowMessage(
            MessageKind::Error, MessageButtons::Ok,
            QStringLiteral("Cannot open file \"%1\". %2").arg(ws.CurrentTextFile, file.Text()));
        return false;
    }
    // WorkingText and revertCopy are not changed: the counts follow only after UpdateText, and
    // RevertText still returns to the text Initiate took.
    SetText(file.Value().lines.join(QLatin1Char('\n')));
    return true;
}

bool SourceEditor::SaveTextFile()
{
    if (ws.CurrentTextFile.isEmpty())
        return false;
    if (ws.host.ShowMessage(MessageKind::Confirmation, MessageButtons::YesNo,
                            ws.Lang(SectionMessages(), 32)) != MessageAnswer::Yes)
        return false;
    const Result<void> written = WriteTextFile(ws.CurrentTextFile, SplitLines(text), encoding);
    if (!written.Ok()) {
        ShowWriteError(ws.host, ws.CurrentTextFile, written.Text());
        return false;
    }
    return true;
}

QString SourceEditor::AskSaveName() const
{
    const auto request = FileDialogRequest::Save(QStringLiteral("SaveDlg"), QStringLiteral("Save as"),
                                                 QStringLiteral("Text files (*.txt)|*.txt"),
                                                 QFileInfo(ws.CurrentTextFile).absolutePath());
    const QString chosen = ws.host.AskFileName(request);
    return chosen.isEmpty() ? QString() : WithTxtExtension(chosen);
}

bool SourceEditor::SaveAsTextFile()
{
    const QString path = AskSaveName();
    if (path.isEmpty())
        return false;
    // Written as UTF-8 whatever encoding the editor holds. CurrentTextFile does not change, so a
    // later SaveTextFile still writes to the original file.
    const Result<void> written = WriteTextFile(path, SplitLines(text), TextEncoding::Utf8);
    if (!written.Ok()) {
        ShowWriteError(ws.host, path, written.Text());
        return false;
    }
    return true;
}

bool SourceEditor::SaveFreqFile()
{
    const QString path = AskSaveName();
    if (path.isEmpty())
        return false;
    StringTable& grid = ws.FreqGrid;
    // Sorts the workspace's own grid, not a copy, so its row order changes too. The loop then runs
    // from the last row up to row 1 to put the highest counts first, and leaves out row 0.
    SortGridByColumn(grid, 3);
    QStringList lines;
    for (int r = grid.RowCount() - 1; r >= 1; --r)
        lines.append(FrequencyDataLine(grid.Cell(1, r), grid.Cell(3, r)));
    const Result<void> written = WriteTextFile(path, lines, encoding);
    if (!written.Ok()) {
        ShowWriteError(ws.host, path, written.Text());
        return false;
    }
    return true;
}

// Works in place and never changes the length, so selection and search position stay valid. Upper
// and Lower touch only the letters a to z, while Capitalise uses the Unicode mapping and leaves
// the rest of each word alone: "new-york nEW" becomes "New-york NEW".
void SourceEditor::ChangeCase(CaseChange change)
{
    QChar* data = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        switch (change) {
        case CaseChange::Upper:
            if (c >= u'a' && c <= u'z')
                data[i] = QChar(static_cast<char16_t>(c - 32));
            break;
        case CaseChange::Lower:
            if (c >= u'A' && c <= u'Z')
                data[i] = QChar(static_cast<char16_t>(c + 32));
            break;
        case CaseChange::Capitalise: {
            // At index 0 IsLineStart is already true, which keeps data[i - 1] from being read
            // before the start.
            if (c == u' ' || !(IsLineStart(text, i) || data[i - 1] == QLatin1Char(' ')))
                break;
            if (QChar::isHighSurrogate(c) && i + 1 < n && data[i + 1].isLowSurrogate()) {
                const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(data[i], data[i + 1]));
                // The capital is stored only when it also fills two units, since a single one
                // would change the length.
                if (QChar::requiresSurrogates(upper)) {
                    data[i] = QChar(QChar::highSurrogate(upper));
                    data[i + 1] = QChar(QChar::lowSurrogate(upper));
                }
            } else {
                data[i] = QChar(static_cast<char16_t>(QChar::toUpper(static_cast<char32_t>(c))));
            }
            break;
        }
        }
    }
}

qsizetype SourceEditor::Find(const QString& what, qsizetype from, FindOptions options) const
{
    if (what.isEmpty())
        return -1;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype at = std::clamp<qsizetype>(from, 0, text.size());
    for (;;) {
        const qsizetype found = text.indexOf(what, at, cs);
        if (found < 0)
            return -1;
        const qsizetype end = found + what.size();
        const bool wordBefore = found > 0 && IsWordCharacter(text[found - 1]);
        const bool wordAfter = end < text.size() && IsWordCharacter(text[end]);
        if (!options.wholeWord || (!wordBefore && !wordAfter))
            return found;
        // Moves on by one character, not by the whole match, so no overlapping candidate is
        // missed. A whole-word search for "cat" in "concat cat" rejects the match at 3 and returns
        // 7.
        at = found + 1;
    }
}

bool SourceEditor::FindNextString(const QString& what, FindOptions options)
{
    // The last match is still selected, so starting at its end makes repeated calls advance: in
    // "ab ab", "ab" is found at 0, then at 3, then not at all.
    if (selectionLength > 0)
        searchPosition = selectionStart + selectionLength;
    const qsizetype found = Find(what, searchPosition, options);
    if (found < 0) {
        ws.host.Beep();
        return false;
    }
    Select(found, what.size());
    return true;
}

bool SourceEditor::FindReplaceNextString(const QString& what, FindOptions options)
{
    if (selectionLength > 0)
        searchPosition = selectionStart + selectionLength;
    const qsizetype found = Find(what, searchPosition, options);
    if (found < 0) {
        searchPosition = 0;
        replaceFound = false;
        return false;
    }
    Select(found, what.size());
    replaceFound = true;
    return true;
}

bool SourceEditor::ReplaceString(const QString& replacement)
{
    // Only FindReplaceNextString sets this flag, and it is cleared below, so each successful find
    // allows one replacement.
    if (!replaceFound)
        return false;
    text.replace(selectionStart, selectionLength, replacement);
    // The caret stands after the replacement, and the next search starts there.
    selectionStart += replacement.size();
    // With no selection left, the next find starts from searchPosition.
    selectionLength = 0;
    searchPosition = selectionStart;
    replaceFound = false;
    return true;
}

int SourceEditor::ReplaceAll(const QString& what, const QString& replacement, FindOptions options)
{
    int replaced = 0;
    qsizetype from = selectionStart;
    for (;;) {
        const qsizetype found = Find(what, from, options);
        if (found < 0)
            break;
        text.replace(found, what.size(), replacement);
        // Skips the inserted text, or a replacement containing the searched text would be found
        // again without end. Replacing "a" by "aa" in "aa" gives "aaaa" and returns 2.
        from = found + replacement.size();
        ++replaced;
    }
    selectionStart = std::min(from, text.size());
    selectionLength = 0;
    searchPosition = selectionStart;
    replaceFound = false;
    return replaced;
}

bool SourceEditor::ChangeFont(const QString& name, int pointSize)
{
    if (name.isEmpty() || pointSize <= 0)
        return false;
    // Set before the file is opened, so the editor has the new font even when remembering it fails
    // and the result is false.
    fontName = name;
    fontSize = pointSize;
    IniFile ini;
    const QString path = ws.Folders.SettingsFile();
    // Loading first keeps the file's other settings. A file that exists but cannot be read ends
    // the call, so it is not overwritten with these two keys alone.
    if (const Result<void> loaded = ini.Load(path); !loaded && QFileInfo::exists(path)) {
        ShowWriteError(ws.host, path, loaded.Text());
        return false;
    }
    // A font name that cannot stand in the file (a line break in it) is not kept; the size still is.
    IgnoreFailure(ini.WriteString(kSettingsSection, QStringLiteral("NotepadFontname"), name));
    IgnoreFailure(ini.WriteInteger(kSettingsSection, QStringLiteral("NotepadFontSize"), pointSize));
    const Result<void> saved = ini.Save();
    if (!saved.Ok()) {
        ShowWriteError(ws.host, path, saved.Text());
        return false;
    }
    return true;
}

bool SourceEditor::RestoreFont()
{
    IniFile ini;
    if (!ini.Load(ws.Folders.SettingsFile()))
        return false;
    const QString name = ini.ReadString(kSettingsSection, QStringLiteral("NotepadFontname"));
    const int size = ini.ReadInteger(kSettingsSection, QStringLiteral("NotepadFontSize"), 0);
    // Name and size are taken together or not at all; a missing size reads as 0 and leaves the
    // current font in place.
    if (name.isEmpty() || size <= 0)
        return false;
    fontName = name;
    fontSize = size;
    return true;
}

void OpenInNotepad(SourceEditor& editor)
{
    editor.Initiate();
}

// Uses the encoding the editor holds at that moment, which is UTF-16 LE until Initiate has chosen
// one.
bool FreqPopUpSaveAsFrequencyFile(SourceEditor& editor)
{
    return editor.SaveFreqFile();
}
