/*
 * Keeps the workspace's font names and the selection made from them. LoadFontLists drops earlier
 * private registrations, notes the system's names, registers the files of the fonts folder and
 * leaves a sorted FontList. The selection functions work on SelIndexList, whose entries are
 * positions in FontList, so the list has to be loaded before they mean anything. OfferFontInstall
 * checks the drawing's font against the noted system names and finds its file through the ids and
 * file names kept at registration.
 */
#include "FontLists.h"

#include "model/Workspace.h"

#include "base/FileErrors.h"
#include "base/TextFile.h"
#include "model/LanguageTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

const QStringList& StandardFontNames()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later use.
    static const QStringList names = {
        QStringLiteral("Arial"),
        QStringLiteral("Black Chancery"),
        QStringLiteral("Book Antiqua"),
        QStringLiteral("Bookman Old Style"),
        QStringLiteral("Century Gothic"),
        QStringLiteral("Comic Sans MS"),
        QStringLiteral("Courier New"),
        QStringLiteral("Garamond"),
        QStringLiteral("Georgia"),
        QStringLiteral("Lucinda Console"),
        QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Palatino Linotype"),
        QStringLiteral("Sylfaen"),
        QStringLiteral("Tahoma"),
        QStringLiteral("Thickhead"),
        QStringLiteral("Times New Roman"),
        QStringLiteral("Trebuchet MS"),
        QStringLiteral("Typewriter"),
        QStringLiteral("Verdana"),
        // The free families that come with this platform's install.
        QStringLiteral("DejaVu Sans"),
        QStringLiteral("DejaVu Serif"),
        QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Liberation Sans"),
        QStringLiteral("Liberation Serif"),
        QStringLiteral("Liberation Mono"),
        QStringLiteral("FreeSans"),
        QStringLiteral("FreeSerif"),
        QStringLiteral("FreeMono"),
    };
    return names;
}

void LoadFontLists(Workspace& ws, bool loadSystemFonts)
{
    // The system's names are taken before the fonts folder's are registered again.
    UnloadPrivateFonts(ws);
    ws.SystemFontNames = QFontDatabase::families();

    const QDir fonts(ws.Folders.Fonts);
    const QStringList files = fonts.entryList(
        {QStringLiteral("*.ttf"), QStringLiteral("*.TTF"), QStringLiteral("*.otf"), QStringLiteral("*.OTF")},
        QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        // addApplicationFont answers -1 for a file it cannot load, and such a file is skipped. Id
        // and file name are appended together because PrivateFontFileOf pairs the two lists by
        // position.
        if (id >= 0) {
            ws.PrivateFontIds.append(id);
            ws.PrivateFontFiles.append(file);
        }
    }

    // Asked a second time, after the registrations, so that the private families are in this list
    // while SystemFontNames stays without them.
    QStringList families = QFontDatabase::families();
    if (!loadSystemFonts) {
        QSet<QString> standard;
        for (const QString& name : StandardFontNames())
            standard.insert(name.toLower());
        // The fonts folder's own fonts are the program's: they stay in the short list too.
        for (int id : std::as_const(ws.PrivateFontIds))
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                standard.insert(family.toLower());
        // Both sides are compared in lower case: an installed "arial" matches the standard "Arial"
        // and keeps its own spelling in the list.
        families.erase(
            std::remove_if(families.begin(), families.end(),
                           [&](const QString& family) { return !standard.contains(family.toLower()); }),
            families.end());
    }
    families.removeDuplicates();
    // SelIndexList stores positions in this order, so another sort would change which font a
    // stored index means.
    std::sort(families.begin(), families.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    ws.FontList = families;
}

void UnloadPrivateFonts(Workspace& ws)
{
    // The ids are the only handle on the registrations, so they are given back before the lists
    // are cleared. With empty lists nothing happens.
    for (int id : std::as_const(ws.PrivateFontIds))
        QFontDatabase::removeApplicationFont(id);
    ws.PrivateFontIds.clear();
    ws.PrivateFontFiles.clear();
}

int FindFont(const Workspace& ws, const QString& name)
{
    for (int i = 0; i < ws.FontList.size(); ++i)
        if (ws.FontList[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList SelectedFontNames(const Workspace& ws)
{
    QStringList names;
    for (int index : ws.Settings.SelIndexList)
        names.append(ws.FontName(index));
    return names;
}

void AddSelectedFont(Workspace& ws, int index)
{
    // An index outside the list is ignored without a message, which also covers the -1 that
    // FindFont gives for an unknown name.
    if (index < 0 || index >= ws.FontList.size())
        return;
    ws.Settings.SelIndexList.append(index);
}

bool DeleteSelectedFont(Workspace& ws, int row)
{
    QList<int>& list = ws.Settings.SelIndexList;
    // row is a position in the selection, not a font index: with {4, 7, 4}, row 2 removes the
    // second 4 and leaves {4, 7}.
    if (list.size() <= 1 || row < 0 || row >= list.size())
        return false;
    list.removeAt(row);
    return true;
}

void AddAllFonts(Workspace& ws)
{
    // Nothing already selected is looked at: with four fonts {0} becomes {0, 1, 2, 3}, and a
    // second call adds 1, 2 and 3 again.
    for (int index = 1; index < ws.FontList.size(); ++index)
        ws.Settings.SelIndexList.append(index);
}

void ResetFontSelection(Workspace& ws)
{
    // Leaves exactly one entry, the one DeleteSelectedFont refuses to remove. A negative FontsBox
    // counts as index 0.
    ws.Settings.SelIndexList.clear();
    ws.Settings.SelIndexList.append(std::max(0, ws.Settings.FontsBox));
}

QString SystemFontsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::FontsLocation);
}

QString PrivateFontFileOf(const Workspace& ws, const QString& family)
{
    if (family.isEmpty())
        return {};
    const QDir fonts(ws.Folders.Fonts);
    // One file can register several families, so each id is asked for all of its names. If two
    // files hold the same family, the one registered first wins.
    for (qsizetype i = 0; i < ws.PrivateFontIds.size() && i < ws.PrivateFontFiles.size(); ++i)
        for (const QString& registered : QFontDatabase::applicationFontFamilies(ws.PrivateFontIds[i]))
            if (registered.compare(family, Qt::CaseInsensitive) == 0)
                return fonts.filePath(ws.PrivateFontFiles[i]);
    return {};
}

void OfferFontInstall(Workspace& ws, const QString& systemFontsFolder)
{
    const QString name = ws.Canvas.font.face;
    // A font the system already has needs no question. This relies on SystemFontNames having been
    // taken while no private font was registered.
    for (const QString& system : std::as_const(ws.SystemFontNames))
        if (system.compare(name, Qt::CaseInsensitive) == 0)
            return;
    // Only a font of the fonts folder can be installed: a name without a file asks nothing.
    const QString source = PrivateFontFileOf(ws, name);
    if (source.isEmpty())
        return;
    const QString fileName = QFileInfo(source).fileName();
    const QString text = ws.Lang(SectionMessages(), 18) + QStringLiteral(":\n\"") + fileName +
                         QStringLiteral("\"\n") + ws.Lang(SectionMessages(), 19);
    if (ws.host.ShowMessage(MessageKind::Information, MessageButtons::YesNo, text) != MessageAnswer::Yes)
        return;
    const QString folder = systemFontsFolder.isEmpty() ? SystemFontsFolder() : systemFontsFolder;
    const QString target = QDir(folder).filePath(fileName);
    // An existing target is left alone without a message. Only a failed read or write is reported,
    // through the same result.
    if (!folder.isEmpty() && QDir().mkpath(folder) && !QFileInfo::exists(target)) {
        QFile in(source);
        const Result<void> copied = in.open(QIODevice::ReadOnly)
                                        ? WriteFileAtomically(target, in.readAll())
                                        : Result<void>(FileDeviceError(in, FileUse::Reading));
        if (!copied)
            ShowWriteError(ws.host, target, copied.Text());
    }
    // The name counts as installed until the program ends, copied or not.
    ws.SystemFontNames.append(name);
}
