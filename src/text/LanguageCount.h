#pragma once
// Counting that knows the language: tokens cut at spaces and punctuation, scripts without spaces
// cut into words, the language's common words left out, word forms merged into one entry shown
// as its most frequent form, and pairs of words that belong together counted as one phrase. Off
// by default: counting without these options is the plain count of WordCounter.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct GenerationSettings;
class StopwordLists;
class WordStemmer;

struct LanguageCountOptions
{
    bool stopwords = false;
    bool stems = false;
    bool phrases = false;
    bool segment = false;
    QString language;            // an ISO 639-1 code, empty for "detect it from the text"
    double phraseThreshold = 50; // the log-likelihood a phrase needs
    int minimumLength = 1;       // in characters; a character of a script without spaces counts two
    bool upper = false;          // " All capitals"
    bool lower = false;          // " All lowercase"
    QString separators;          // the special characters removed, which end words as a space does
};

// Whether any of the options is on; without them a count is the plain count.
[[nodiscard]] bool LanguageCountingOn(const GenerationSettings& s);
// The length a word's minimum length is compared with when counting by language: an ideograph or
// a syllable of a script without spaces counts two. The placement passes over short words by the
// same rule, so that a word the count kept is placed.
[[nodiscard]] qsizetype CountedLength(QStringView word);
[[nodiscard]] LanguageCountOptions LanguageOptionsOf(const GenerationSettings& s, const QString& separators);

struct CountedEntry
{
    QString key;   // case-folded (and stemmed) words, a space between the two words of a phrase
    QString shown; // the most frequent form in the text
    long long count = 0;
    double weight = 0; // set by keyness; 0 otherwise
};

struct LanguageCountResult
{
    std::vector<CountedEntry> entries; // in the order first seen
    QString language;                  // the language used, empty when none
    bool detected = false;             // the language was detected, not chosen
    long long tokens = 0;              // the words long enough to count, before any was left out
    long long stopwordTokens = 0;      // those the stopword list left out
    long long phraseTokens = 0;        // words counted inside phrases (two a phrase)
    int phraseEntries = 0;             // distinct phrases
    double withoutSpaces = 0;          // the share of letters in scripts written without spaces
    bool segmented = false;            // those scripts were cut into words
    bool stemmed = false;              // a stemmer merged word forms
    bool fromCounts = false;           // the entries of a frequency file, not a running text
};

// Counts lines 0 .. lineCount - 1 with the options. A token is cut at spaces and at the
// separators; the marks at its edges are cut off and end a clause, as a line end does.
[[nodiscard]] LanguageCountResult CountLanguageLines(const QStringList& lines, qsizetype lineCount,
                                                     const LanguageCountOptions& options,
                                                     StopwordLists& lists);

// Counts the entries of a frequency file ("word: count" lines) with the options: common words
// are left out by their counts, word forms merge into one entry by summing theirs, words of a
// script without spaces are cut, each piece taking its entry's count. Phrases cannot be found in
// counts (the result says it counted counts); a "new~york" of the file stays one entry.
[[nodiscard]] LanguageCountResult
CountLanguageEntries(const std::vector<std::pair<QString, long long>>& words,
                     const LanguageCountOptions& options, StopwordLists& lists);

// The keys of the words of a frequency file ("new~york" a phrase) with the options' language:
// case-folded, and stemmed when word forms are merged. One stemmer serves every word.
class FrequencyKeys
{
public:
    explicit FrequencyKeys(const LanguageCountOptions& options);
    ~FrequencyKeys();
    FrequencyKeys(const FrequencyKeys&) = delete;
    FrequencyKeys& operator=(const FrequencyKeys&) = delete;
    [[nodiscard]] QString Key(const QString& word) const;

private:
    std::unique_ptr<WordStemmer> stemmer;
};

// The key of one word of a frequency file.
[[nodiscard]] QString FrequencyWordKey(const QString& word, const LanguageCountOptions& options);

// A report line of what a count with these options did ("language Deutsch (detected); 1223 words
// counted; …"): in English, or with translated, which gives the text of an [interface] key, in
// the window's language.
using SummaryText = std::function<QString(int key)>;
[[nodiscard]] QString LanguageCountSummary(const LanguageCountResult& result,
                                           const LanguageCountOptions& options,
                                           const SummaryText& translated = {});
