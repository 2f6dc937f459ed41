#include "RecentFiles.h"

#include "base/FileErrors.h"
#include "base/IniFile.h"
#include "base/TextFile.h"
#include "model/Workspace.h"
#include "text/Exclusions.h"
#include "text/TextSources.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kFiles = QStringLiteral("Files");
const QString kTextKey = QStringLiteral("TextFile");
const QString kExclusionKey = QStringLiteral("ExclusionFile");

QString KeyName(const QString& prefix, int position)
{
    return prefix + QString::number(position);
}

// The remembered files of one list that still exist; the keys of the others are deleted.
QStringList LoadList(IniFile& ini, const QString& prefix, int keys)
{
    QStringList list;
    bool deleted = false;
    for (int j = 1; j <= keys; ++j) {
        const QString key = KeyName(prefix, j);
        if (!ini.HasKey(kFiles, key))
            continue;
        const QString path = ini.ReadString(kFiles, key);
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            list.append(path);
        } else {
            ini.DeleteKey(kFiles, key);
            deleted = true;
        }
    }
    // Only a settings file that was read is written back; a missing one is not made here. The
    // list read is right either way: a file that cannot be written keeps the names of the files
    // gone and loses them again at the next start.
    if (deleted && !ini.Path().isEmpty())
        IgnoreFailure(ini.Save());
    return list;
}

// Opens the settings file, writes the keys of positions first..last of the list (a position past
// the list's end loses its key, and the built-in text's file is never remembered) and saves it.
void WriteListKeys(Workspace& ws, const QString& prefix, const QStringList& list, int first, int last)
{
    IniFile ini;
    const QString path = ws.Folders.SettingsFile();
    // A settings file that exists but cannot be read is not replaced by one that holds only these keys.
    if (const Result<void> loaded = ini.Load(path); !loaded && QFileInfo::exists(path)) {
        ShowWriteError(ws.host, path, loaded.Text());
        return;
    }
    for (int p = first; p <= last; ++p) {
        const QString key = KeyName(prefix, p);
        if (p > list.size() || (!ws.BuiltInTextFile.isEmpty() && list[p - 1] == ws.BuiltInTextFile))
            ini.DeleteKey(kFiles, key);
        else
            // A name that cannot stand in the file (a line break in it) is left out of the list kept.
            IgnoreFailure(ini.WriteString(kFiles, key, list[p - 1]));
    }
    const Result<void> saved = ini.Save();
    if (!saved.Ok())
        ShowWriteError(ws.host, path, saved.Text());
}

// Entry k moves to position 1; entries 1 to k - 1 move down one place.
void MoveToFront(QStringList& list, int k)
{
    if (k > 1 && k <= list.size())
        list.move(k - 1, 0);
}

// The open dialog of both lists; an empty text when cancelled or when the file is not there.
QString AskTextFileName(Workspace& ws, const QString& dialog)
{
    // Beside the current text when it is a file; the built-in text is none: then the sources.
    const bool onDisk = !ws.CurrentTextFile.isEmpty() && QFileInfo(ws.CurrentTextFile).isFile();
    const auto request =
        FileDialogRequest::Open(dialog, QStringLiteral("Open new text file"),
                                QStringLiteral("Text files (*.txt)|*.txt|All files|*.*"),
                                onDisk ? QFileInfo(ws.CurrentTextFile).absolutePath() : ws.Folders.Sources,
                                onDisk ? QFileInfo(ws.CurrentTextFile).fileName() : QString());
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return {};
    if (!QFileInfo(chosen).isFile()) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            QStringLiteral("Cannot open file \"%1\". The file does not exist.").arg(chosen));
        return {};
    }
    return chosen;
}

// Adds a new path at position 1 of a list, cut to the largest size.
void AddAtFront(QStringList& list, const QString& path)
{
    list.prepend(path);
    while (list.size() > kMaxRecentFiles)
        list.removeLast();
}

} // namespace

QString RecentEntryCaption(int position, const QString& path)
{
    return QStringLiteral("%1.  %2").arg(position).arg(QFileInfo(path).fileName());
}

void LoadRecentTextFiles(Workspace& ws, IniFile& ini)
{
    ws.RecentTextFiles = LoadList(ini, kTextKey, kTextFileKeysRead);
    if (ws.RecentTextFiles.isEmpty()) {
        const QString builtIn = WriteBuiltInTextFile(ws);
        if (!builtIn.isEmpty())
            ws.RecentTextFiles.append(builtIn);
    }
    if (ws.RecentTextFiles.isEmpty()) {
        ws.CheckedTextEntry = 0;
        ws.CurrentTextPosition = 0;
        return;
    }
    ws.CheckedTextEntry = 1;
    ws.CurrentTextFile = ws.RecentTextFiles.first();
    ws.CurrentTextPosition = 1;
}

void LoadRecentExclusionFiles(Workspace& ws, IniFile& ini)
{
    ws.RecentExclusionFiles = LoadList(ini, kExclusionKey, kExclusionFileKeysRead);
    ws.CheckedExclusionEntry = 0;
    ws.CurrentExclusionPosition = 0;
    ws.ExclusionsActive = false;
    ShowExclusionPanel(ws);
}

QString WriteBuiltInTextFile(Workspace& ws)
{
    const QString path = ws.TempFile(QStringLiteral("Nembrisca_E.txt"));
    const Result<void> written = WriteTextFile(path, EmergencyText(), TextEncoding::Utf8);
    if (!written.Ok()) {
        ShowWriteError(ws.host, path, written.Text());
        return {};
    }
    ws.BuiltInTextFile = path;
    return path;
}

bool ReadBuiltInText(Workspace& ws)
{
    const QString path = WriteBuiltInTextFile(ws);
    if (path.isEmpty())
        return false;
    ws.CurrentTextFile = path;
    return ReadText(ws, path);
}

bool NewTextFile(Workspace& ws)
{
    const QString chosen = AskTextFileName(ws, QStringLiteral("OpenDialog"));
    if (chosen.isEmpty())
        return false;
    return AddTextFile(ws, chosen);
}

bool AddTextFile(Workspace& ws, const QString& path)
{
    const qsizetype listed = ws.RecentTextFiles.indexOf(path);
    if (listed >= 0)
        return ReOpenTextFile(ws, static_cast<int>(listed) + 1);
    // A file that cannot be used as a text (not a text, too short, unreadable) stays out of the list,
    // and the current text stays what it was.
    const QString previous = ws.CurrentTextFile;
    ws.CurrentTextFile = path;
    if (!ReadText(ws, path)) {
        ws.CurrentTextFile = previous;
        return false;
    }
    AddAtFront(ws.RecentTextFiles, path);
    ws.CheckedTextEntry = 1;
    WriteListKeys(ws, kTextKey, ws.RecentTextFiles, 1, kMaxRecentFiles);
    ws.CurrentTextPosition = 1;
    ws.Settings.EditBox = false;
    return true;
}

bool ReOpenTextFile(Workspace& ws, int position)
{
    if (position < 1 || position > ws.RecentTextFiles.size())
        return false;
    ws.CurrentTextPosition = position;
    ws.CheckedTextEntry = position;
    ws.CurrentTextFile = ws.RecentTextFiles[position - 1];
    const bool read = ReadText(ws, ws.CurrentTextFile);
    // A file that has gone was reported by ReadText; it is not brought to the front.
    if (!read && !QFileInfo(ws.CurrentTextFile).isFile())
        return false;
    ws.Settings.EditBox = false;
    if (ws.RecentTextFiles.size() > 1) {
        MoveToFront(ws.RecentTextFiles, position);
        WriteListKeys(ws, kTextKey, ws.RecentTextFiles, 1, position);
        ws.CurrentTextPosition = 1;
        ws.CheckedTextEntry = 1;
    }
    return read;
}

bool NewExclusionFile(Workspace& ws)
{
    const QString chosen = AskTextFileName(ws, QStringLiteral("OpenDialog"));
    if (chosen.isEmpty())
        return false;
    return AddExclusionFile(ws, chosen);
}

bool AddExclusionFile(Workspace& ws, const QString& path)
{
    const qsizetype listed = ws.RecentExclusionFiles.indexOf(path);
    if (listed >= 0)
        return OpenExclusionFile(ws, static_cast<int>(listed) + 1);
    AddAtFront(ws.RecentExclusionFiles, path);
    ws.CheckedExclusionEntry = 1;
    // Keys beyond the list (a list of ten read at start-up is cut to eight) are deleted.
    WriteListKeys(ws, kExclusionKey, ws.RecentExclusionFiles, 1, kExclusionFileKeysRead);
    return OpenExclusionFile(ws, 1);
}

bool OpenExclusionFile(Workspace& ws, int position)
{
    if (ws.RecentExclusionFiles.isEmpty() || position < 1 || position > ws.RecentExclusionFiles.size())
        return false;
    ws.CurrentExclusionPosition = position;
    ws.CheckedExclusionEntry = position;
    ws.CurrentExclusionFile = ws.RecentExclusionFiles[position - 1];
    Result<TextFileContents> file = ReadTextFile(ws.CurrentExclusionFile);
    if (!file.Ok()) {
        ws.host.ShowMessage(
            MessageKind::Error, MessageButtons::Ok,
            QStringLiteral("Cannot open file \"%1\". %2").arg(ws.CurrentExclusionFile, file.Text()));
        return false;
    }
    ws.ExclusionWords = std::move(file.Value().lines);
    ws.ExclusionsActive = true;
    ShowExclusionPanel(ws);
    // The text and its counts are refreshed; the exclusion itself acts at the next run.
    if (!ws.CurrentTextFile.isEmpty())
        (void)ReadText(ws, ws.CurrentTextFile);
    if (ws.RecentExclusionFiles.size() > 1) {
        MoveToFront(ws.RecentExclusionFiles, position);
        WriteListKeys(ws, kExclusionKey, ws.RecentExclusionFiles, 1, position);
        ws.CurrentExclusionPosition = 1;
        ws.CheckedExclusionEntry = 1;
    }
    return true;
}

void OffLoadExclusions(Workspace& ws)
{
    ws.ExclusionsActive = false;
    ws.CheckedExclusionEntry = 0;
    ShowExclusionPanel(ws);
}
