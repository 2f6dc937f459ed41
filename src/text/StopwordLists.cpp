/*
 * Keeps a fixed table of languages and guesses a text's language from its letters and its common
 * words. Detect first looks at the share of kana and Han characters, and only when neither settles
 * it scores the words against one stopword list after another. Those lists come from Words, which
 * reads a file at its first request and keeps the result in the object, so the first scoring reads
 * from disk and later ones do not. The free functions at the end judge single characters and whole
 * texts by script and need no lists.
 */
#include "StopwordLists.h"

#include "base/ProgramFiles.h"
#include "base/TextFile.h"
#include "model/GenerationSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

struct LanguageRow
{
    const char* code;
    const char* stemmer;
    QChar::Script script;
};

// clang-format off
constexpr LanguageRow kLanguages[] = {
    {"en", "english", QChar::Script_Latin},    {"de", "german", QChar::Script_Latin},
    {"fr", "french", QChar::Script_Latin},     {"es", "spanish", QChar::Script_Latin},
    {"nl", "dutch", QChar::Script_Latin},      {"it", "italian", QChar::Script_Latin},
    {"pt", "portuguese", QChar::Script_Latin}, {"sv", "swedish", QChar::Script_Latin},
    {"pl", "", QChar::Script_Latin},           {"ru", "russian", QChar::Script_Cyrillic},
    {"tr", "turkish", QChar::Script_Latin},    {"zh", "", QChar::Script_Han},
    {"ja", "", QChar::Script_Han},             {"ar", "arabic", QChar::Script_Arabic},
    {"ca", "catalan", QChar::Script_Latin},    {"da", "danish", QChar::Script_Latin},
    {"el", "greek", QChar::Script_Greek},      {"eu", "basque", QChar::Script_Latin},
    {"fi", "finnish", QChar::Script_Latin},    {"ga", "irish", QChar::Script_Latin},
    {"hi", "hindi", QChar::Script_Devanagari}, {"hu", "hungarian", QChar::Script_Latin},
    {"hy", "armenian", QChar::Script_Armenian}, {"id", "indonesian", QChar::Script_Latin},
    {"ko", "", QChar::Script_Hangul},          {"lt", "lithuanian", QChar::Script_Latin},
    {"no", "norwegian", QChar::Script_Latin},  {"ro", "romanian", QChar::Script_Latin},
    {"th", "", QChar::Script_Thai},            {"uk", "", QChar::Script_Cyrillic},
};
// clang-format on

// Kana and ideographs begin with the CJK radicals.
constexpr char32_t kFirstIdeographicCode = 0x2E80;

bool IsKana(char32_t code)
{
    const QChar::Script script = QChar::script(code);
    return script == QChar::Script_Hiragana || script == QChar::Script_Katakana;
}

} // namespace

const std::vector<LanguageInfo>& CountLanguages()
{
    // Built once, at the first call, and never changed afterwards, so references and pointers into
    // it stay good for the rest of the run.
    static const std::vector<LanguageInfo> languages = [] {
        std::vector<LanguageInfo> list;
        for (const LanguageRow& row : kLanguages)
            list.push_back({QString::fromLatin1(row.code), QString::fromLatin1(row.stemmer), row.script});
        return list;
    }();
    return languages;
}

// The codes are compared exactly, so "EN" finds nothing and gives null.
const LanguageInfo* FindCountLanguage(const QString& code)
{
    for (const LanguageInfo& info : CountLanguages())
        if (info.code == code)
            return &info;
    return nullptr;
}

QString StopwordFolder(const QString& dataRoot, const QString& programFolder)
{
    const QString inRoot = QDir(dataRoot).filePath(QStringLiteral("Stopwords"));
    if (QFileInfo(inRoot).isDir() || programFolder.isEmpty())
        return inRoot;
    // A data root laid out before the lists shipped takes them from the program's own data.
    const QString shipped = QDir(ShippedDataRootFor(programFolder)).filePath(QStringLiteral("Stopwords"));
    // With neither folder there, the data root's path is still returned; reading a list from it
    // then fails and Words gives an empty set.
    return QFileInfo(shipped).isDir() ? shipped : inRoot;
}

StopwordLists::StopwordLists(QString listFolder) : folder(std::move(listFolder))
{
}

// The reference holds only until a call for a code not yet loaded, since adding to the vector may
// move its entries.
const QSet<QString>& StopwordLists::Words(const QString& code)
{
    for (const auto& [name, words] : loaded)
        if (name == code)
            return words;
    QSet<QString> words;
    const Result<TextFileContents> file = ReadTextFile(QDir(folder).filePath(code + QStringLiteral(".txt")));
    if (file.Ok()) {
        for (const QString& line : file.Value().lines) {
            const QString word = line.trimmed().toCaseFolded();
            if (!word.isEmpty())
                words.insert(word);
        }
    }
    // An empty set from a failed read is kept as well, so a missing file is not tried again by
    // this object.
    loaded.emplace_back(code, std::move(words));
    return loaded.back().second;
}

QString StopwordLists::Detect(const QStringList& foldedTokens, const QString& letters)
{
    // Repeated tokens are tallied first, so each distinct one is looked up once per list and
    // weighted by its count.
    QHash<QString, long long> times;
    for (const QString& token : foldedTokens)
        ++times[token];
    std::vector<std::pair<QString, long long>> counted;
    counted.reserve(static_cast<size_t>(times.size()));
    for (auto it = times.constBegin(); it != times.constEnd(); ++it)
        counted.emplace_back(it.key(), it.value());
    return Detect(counted, letters);
}

QString StopwordLists::Detect(const std::vector<std::pair<QString, long long>>& foldedCounts,
                              const QString& letters)
{
    qsizetype han = 0;
    qsizetype kana = 0;
    qsizetype all = 0;
    for (char32_t code : letters.toUcs4()) {
        ++all;
        // Characters below the radicals skip the script look-up but have already been counted in
        // the total.
        if (code < kFirstIdeographicCode)
            continue;
        if (IsKana(code))
            ++kana;
        else if (QChar::script(code) == QChar::Script_Han)
            ++han;
    }
    // One kana in twenty characters is enough: 5 of 100 gives 5 * 20 >= 100. This has to come
    // before the Han test, because Japanese with 30 kana and 60 Han of 100 would pass that one
    // too. Without the check on the total, empty letters would pass as 0 >= 0.
    if (all > 0 && kana * 20 >= all)
        return QStringLiteral("ja");
    if (all > 0 && han * 2 >= all)
        return QStringLiteral("zh");

    QString best;
    long long bestCovered = 0;
    for (const LanguageInfo& info : CountLanguages()) {
        const QSet<QString>& words = Words(info.code);
        if (words.isEmpty())
            continue;
        long long covered = 0;
        for (const auto& [token, times] : foldedCounts)
            if (words.contains(token))
                covered += times;
        // Strictly more is needed, so on a tie the language earlier in the table stays, and a list
        // that covers nothing never replaces the empty result.
        if (covered > bestCovered) {
            bestCovered = covered;
            best = info.code;
        }
    }
    return best;
}

bool IsScriptWithoutSpaces(char32_t code)
{
    // Below Thai every script is written with spaces: most letters of most texts are told apart
    // without the tables.
    if (code < 0x0E00)
        return false;
    // Hangul falls to the default, as Korean puts spaces between its words.
    switch (QChar::script(code)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
        return true;
    default:
        return false;
    }
}

double ShareWithoutSpaces(const QString& letters)
{
    qsizetype all = 0;
    qsizetype without = 0;
    for (char32_t code : letters.toUcs4()) {
        if (!QChar::isLetter(code))
            continue;
        ++all;
        if (IsScriptWithoutSpaces(code))
            ++without;
    }
    // Digits, spaces and punctuation are in neither count: three Latin letters, a space and one
    // Han character give 1 / 4 = 0.25. A text with no letters gives 0 instead of dividing by zero.
    return all == 0 ? 0.0 : static_cast<double>(without) / static_cast<double>(all);
}
