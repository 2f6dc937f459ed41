#include "FontLists.h"

#include "model/Workspace.h"

#include <QDir>
#include <QFontDatabase>
#include <QSet>

#include <algorithm>

const QStringList& StandardFontNames()
{
    static const QStringList names = {
        QStringLiteral("Arial"),           QStringLiteral("Black Chancery"),
        QStringLiteral("Book Antiqua"),    QStringLiteral("Bookman Old Style"),
        QStringLiteral("Century Gothic"),  QStringLiteral("Comic Sans MS"),
        QStringLiteral("Courier New"),     QStringLiteral("Garamond"),
        QStringLiteral("Georgia"),         QStringLiteral("Lucinda Console"),
        QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Palatino Linotype"),
        QStringLiteral("Sylfaen"),         QStringLiteral("Tahoma"),
        QStringLiteral("Thickhead"),       QStringLiteral("Times New Roman"),
        QStringLiteral("Trebuchet MS"),    QStringLiteral("Typewriter"),
        QStringLiteral("Verdana"),
        // The free families that come with this platform's install.
        QStringLiteral("DejaVu Sans"),     QStringLiteral("DejaVu Serif"),
        QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"),
        QStringLiteral("FreeSans"),        QStringLiteral("FreeSerif"),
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
    const QStringList files = fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.TTF")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        if (id >= 0) {
            ws.PrivateFontIds.append(id);
            ws.PrivateFontFiles.append(file);
        }
    }

    QStringList families = QFontDatabase::families();
    if (!loadSystemFonts) {
        QSet<QString> standard;
        for (const QString& name : StandardFontNames())
            standard.insert(name.toLower());
        families.erase(std::remove_if(families.begin(), families.end(),
                                      [&](const QString& family) { return !standard.contains(family.toLower()); }),
                       families.end());
    }
    families.removeDuplicates();
    std::sort(families.begin(), families.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    ws.FontList = families;
}

void UnloadPrivateFonts(Workspace& ws)
{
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
