#pragma once
// The languages counting knows: their stopword lists (data/Stopwords, one word a line), the
// Snowball stemmer and the script of each, and the detection of a text's language from its own
// function words.

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

struct LanguageInfo
{
    QString code;    // ISO 639-1, the name of the list's file
    QString stemmer; // the Snowball algorithm, empty when there is none
    QChar::Script script;
};

// Every language of CountLanguageItems(), in its order.
[[nodiscard]] const std::vector<LanguageInfo>& CountLanguages();
[[nodiscard]] const LanguageInfo* FindCountLanguage(const QString& code);

// The folder that holds the lists: the data root's "Stopwords", else the one of the data shipped
// with the program in `programFolder` (a data root laid before the lists were shipped has none).
[[nodiscard]] QString StopwordFolder(const QString& dataRoot, const QString& programFolder);

// The stopword lists of one folder, read once each, the words case-folded.
class StopwordLists
{
public:
    explicit StopwordLists(QString folder);
    // The list of a language; empty when its file is missing.
    [[nodiscard]] const QSet<QString>& Words(const QString& code);
    // The language whose list covers the most of the case-folded tokens (each token as often as
    // it occurs), among those with a list; "" when no list covers any. Text mostly in Han
    // characters is Chinese, and text with kana Japanese, whatever their lists cover.
    [[nodiscard]] QString Detect(const QStringList& foldedTokens, const QString& letters);
    // The same from each distinct token with the times it occurs (a frequency file's counts).
    [[nodiscard]] QString Detect(const std::vector<std::pair<QString, long long>>& foldedCounts,
                                 const QString& letters);
    [[nodiscard]] const QString& Folder() const { return folder; }

private:
    QString folder;
    std::vector<std::pair<QString, QSet<QString>>> loaded;
};

// The share of a text's letters in the scripts written without spaces (Han, kana, Thai, Lao,
// Khmer, Myanmar), from 0 to 1.
[[nodiscard]] double ShareWithoutSpaces(const QString& letters);
[[nodiscard]] bool IsScriptWithoutSpaces(char32_t code);
