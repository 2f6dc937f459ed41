#include "FontFallback.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The families the shipped font packages install, in the order a missing glyph looks for them:
// the broad sans face first (Greek, Cyrillic, Hebrew, Arabic), then Devanagari, the Chinese and
// Japanese face, Korean, the colour emoji and last the two faces that cover most of the rest.
const char* const kFallbackFamilies[] = {
    "DejaVu Sans", "Lohit Devanagari", "Droid Sans Fallback", "NanumGothic", "Noto Color Emoji",
    "FreeSerif",   "FreeSans",
};

struct FamilyKey
{
    QString face;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FamilyKey& a, const FamilyKey& b)
    {
        return a.bold == b.bold && a.italic == b.italic && a.face == b.face;
    }
};

size_t qHash(const FamilyKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.face, key.bold, key.italic);
}

// The resolved family lists, kept: words are measured many times over in a run, on any thread.
QMutex cacheMutex;
QHash<FamilyKey, QStringList> familyCache;

// Fonts added or removed (a font folder read anew) may change what a face resolves to.
void WatchFontDatabase()
{
    static const bool watching = [] {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
                const QMutexLocker lock(&cacheMutex);
                familyCache.clear();
            });
        return true;
    }();
    (void)watching;
}

} // namespace

QStringList FallbackFamilies()
{
    static const QStringList families = [] {
        QStringList installed;
        for (const char* name : kFallbackFamilies) {
            const QString family = QString::fromLatin1(name);
            if (QFontDatabase::hasFamily(family))
                installed.append(family);
        }
        return installed;
    }();
    return families;
}

QStringList FamiliesWithFallbacks(const QString& face, bool bold, bool italic)
{
    WatchFontDatabase();
    const FamilyKey key{face, bold, italic};
    {
        const QMutexLocker lock(&cacheMutex);
        if (const auto it = familyCache.constFind(key); it != familyCache.constEnd())
            return *it;
    }
    // A face that is not installed is drawn in the substitute the platform picks for it (its
    // metric twin, most often); naming the substitute keeps that choice, where the family list
    // alone would pass on to the first fallback.
    QFont single(face);
    single.setWeight(bold ? QFont::ExtraBold : QFont::Normal);
    single.setItalic(italic);
    QString resolved = face;
    if (!QFontDatabase::hasFamily(face))
        resolved = QFontInfo(single).family();
    QStringList families{resolved};
    for (const QString& fallback : FallbackFamilies())
        if (fallback.compare(resolved, Qt::CaseInsensitive) != 0)
            families.append(fallback);
    const QMutexLocker lock(&cacheMutex);
    familyCache.insert(key, families);
    return families;
}

void AddFallbackFamilies(QFont& font)
{
    font.setFamilies(FamiliesWithFallbacks(font.family(), font.weight() > QFont::Normal, font.italic()));
}
