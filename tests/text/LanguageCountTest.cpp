// Counting that knows the language: stopword lists and detection on real texts of eight
// languages, word forms merged, phrases, word breaks for scripts without spaces, and keyness.
#include "TextTestSupport.h"

#include "TempDir.h"
#include "model/GenerationSettings.h"
#include "text/Keyness.h"
#include "text/LanguageCount.h"
#include "text/StopwordLists.h"
#include "text/WordCounter.h"
#include "text/WordForms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kLists = QStringLiteral(NEMBRISCA_SOURCE_DIR "/data/Stopwords");

QStringList FixtureLines(const QString& name)
{
    QFile file(QStringLiteral(NEMBRISCA_TEST_DATA "/text/languages/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

LanguageCountResult Count(const QStringList& lines, const LanguageCountOptions& options)
{
    StopwordLists lists(kLists);
    return CountLanguageLines(lines, lines.size(), options, lists);
}

// The entries by count, most frequent first; ties in the order of the key.
std::vector<CountedEntry> Top(std::vector<CountedEntry> entries, size_t n)
{
    std::sort(entries.begin(), entries.end(), [](const CountedEntry& a, const CountedEntry& b) {
        return a.count != b.count ? a.count > b.count : a.key < b.key;
    });
    entries.resize(std::min(n, entries.size()));
    return entries;
}

bool HasShown(const std::vector<CountedEntry>& entries, const QString& shown)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const CountedEntry& e) { return e.shown == shown; });
}

const CountedEntry* FindShown(const std::vector<CountedEntry>& entries, const QString& shown)
{
    for (const CountedEntry& e : entries)
        if (e.shown == shown)
            return &e;
    return nullptr;
}

} // namespace

// Every language of the list has its stopword file and, where it names one, a stemmer libstemmer
// has; the settings' list and the counting's list are one list.
TEST(LanguageTable, EveryLanguageHasItsListAndStemmer)
{
    const QStringList algorithms = StemmerAlgorithms();
    const std::vector<LanguageInfo>& languages = CountLanguages();
    ASSERT_EQ(static_cast<qsizetype>(languages.size()) + 1, CountLanguageItems().size());
    for (size_t i = 0; i < languages.size(); ++i) {
        const LanguageInfo& info = languages[i];
        SCOPED_TRACE(info.code.toStdString());
        EXPECT_EQ(CountLanguageCode(static_cast<int>(i) + 1), info.code);
        EXPECT_TRUE(QFileInfo::exists(kLists + QLatin1Char('/') + info.code + QStringLiteral(".txt")));
        if (!info.stemmer.isEmpty()) {
            EXPECT_TRUE(algorithms.contains(info.stemmer)) << info.stemmer.toStdString();
        }
    }
    EXPECT_EQ(CountLanguageCode(0), QString());
}

struct LanguageCase
{
    const char* name;
    const char* file;
    const char* code;
    double leastShare; // of the counted words the stopword list leaves out
    double mostShare;
    const char* common; // a word among the ten commonest without the list, gone with it
    const char* kept;   // a word among the ten commonest with the list and the stemmer
};

class KnownLanguageTexts : public testing::TestWithParam<LanguageCase>
{
};

// Real texts: the language is told from its function words, the list removes a share of the
// words that fits the language, and what is left at the top is the text's own vocabulary.
TEST_P(KnownLanguageTexts, DetectsTheLanguageAndLeavesOutItsCommonWords)
{
    const LanguageCase& c = GetParam();
    const QStringList lines = FixtureLines(QString::fromLatin1(c.file));
    LanguageCountOptions plain;
    plain.minimumLength = 3;
    plain.segment = true;
    const std::vector<CountedEntry> before = Top(Count(lines, plain).entries, 10);
    EXPECT_TRUE(HasShown(before, U(c.common)));

    LanguageCountOptions options = plain;
    options.stopwords = true;
    options.stems = true;
    const LanguageCountResult result = Count(lines, options);
    EXPECT_EQ(result.language, QString::fromLatin1(c.code));
    EXPECT_TRUE(result.detected);
    const double share = static_cast<double>(result.stopwordTokens) / static_cast<double>(result.tokens);
    EXPECT_GE(share, c.leastShare);
    EXPECT_LE(share, c.mostShare);
    const std::vector<CountedEntry> after = Top(result.entries, 10);
    EXPECT_FALSE(HasShown(result.entries, U(c.common)));
    EXPECT_TRUE(HasShown(after, U(c.kept)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fixtures, KnownLanguageTexts,
    testing::Values(
        LanguageCase{"English", "../pride-excerpt.txt", "en", 0.55, 0.75, "the", "Bingley"},
        LanguageCase{"German", "de-fortunes.txt", "de", 0.40, 0.60, "die", "Polizei"},
        LanguageCase{"French", "fr-debian-faq.txt", "fr", 0.30, 0.55, "les", "paquets"},
        LanguageCase{"Spanish", "es-filosofia.txt", "es", 0.25, 0.45, "que", "Filósofo"},
        LanguageCase{"Italian", "it-italia.txt", "it", 0.30, 0.50, "che", "marito"},
        LanguageCase{"Portuguese", "pt-brasil.txt", "pt", 0.25, 0.45, "que", "futebol"},
        LanguageCase{"Polish", "pl-milosc.txt", "pl", 0.30, 0.50, "nie", "Miłość"},
        LanguageCase{"Russian", "ru-fortunes.txt", "ru", 0.15, 0.35, "себя", "Кащеев"},
        LanguageCase{"Chinese", "zh-tang300.txt", "zh", 0.0, 0.30, "何处", "王维"}),
    CaseName{});
// clang-format on

struct StemCase
{
    const char* name;
    const char* language;
    const char* text;
    const char* shown; // the one entry, in its most frequent form
    long long count;
};

class WordFormCases : public testing::TestWithParam<StemCase>
{
};

TEST_P(WordFormCases, MergeIntoTheirMostFrequentForm)
{
    const StemCase& c = GetParam();
    LanguageCountOptions options;
    options.stems = true;
    options.language = QString::fromLatin1(c.language);
    const LanguageCountResult result = Count({U(c.text)}, options);
    ASSERT_EQ(result.entries.size(), 1U) << result.entries.front().shown.toStdString();
    EXPECT_EQ(result.entries.front().shown, U(c.shown));
    EXPECT_EQ(result.entries.front().count, c.count);
    EXPECT_TRUE(result.stemmed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Snowball, WordFormCases,
    testing::Values(
        StemCase{"English", "en", "running runs running Run running", "running", 5},
        StemCase{"German", "de", "Häuser Haus Häuser Häusern", "Häuser", 4},
        StemCase{"French", "fr", "continuer continue continué continue", "continue", 4},
        StemCase{"Spanish", "es", "santos santo santos", "santos", 3},
        StemCase{"Russian", "ru", "книги книгу книге книги", "книги", 4},
        StemCase{"Turkish", "tr", "kitaplar kitap kitaplar", "kitaplar", 3}),
    CaseName{});
// clang-format on

// A word of another script than the stemmer's passes as it is, and a language without a stemmer
// merges only letter case.
TEST(WordForms, OtherScriptsAndLanguagesWithoutAStemmerPassUnchanged)
{
    LanguageCountOptions options;
    options.stems = true;
    options.language = QStringLiteral("en");
    const LanguageCountResult mixed = Count({U("книги книга Books book")}, options);
    EXPECT_EQ(mixed.entries.size(), 3U);
    EXPECT_TRUE(HasShown(mixed.entries, U("книги")) && HasShown(mixed.entries, U("книга")));

    options.language = QStringLiteral("pl");
    const LanguageCountResult polish = Count({U("Miłość miłość miłości")}, options);
    EXPECT_FALSE(polish.stemmed);
    ASSERT_EQ(polish.entries.size(), 2U);
    EXPECT_EQ(FindShown(polish.entries, U("Miłość"))->count + FindShown(polish.entries, U("miłości"))->count,
              3);
}

// Two words that keep company become one entry, their single words losing those counts; never
// across a clause's end or a line's end, and never with a common word.
TEST(Phrases, PairsThatKeepCompanyCountAsOne)
{
    QStringList lines;
    for (int i = 0; i < 6; ++i)
        lines << QStringLiteral("They went to Maple Grove by train and saw the harbour")
              << QStringLiteral("A maple bridge was opened near the old station");
    lines << QStringLiteral("The city was Maple. Grove was far") << QStringLiteral("Something Maple")
          << QStringLiteral("Grove again");
    LanguageCountOptions options;
    options.phrases = true;
    options.language = QStringLiteral("en");
    options.phraseThreshold = 10;
    const LanguageCountResult result = Count(lines, options);
    const CountedEntry* phrase = FindShown(result.entries, QStringLiteral("Maple Grove"));
    ASSERT_NE(phrase, nullptr);
    EXPECT_EQ(phrase->count, 6);
    EXPECT_EQ(phrase->key, QStringLiteral("maple grove"));
    // "Maple." ends its clause, "Something Maple" its line: those stay single words.
    EXPECT_EQ(FindShown(result.entries, QStringLiteral("Grove"))->count, 2);
    EXPECT_FALSE(HasShown(result.entries, QStringLiteral("to Maple")));
    EXPECT_FALSE(HasShown(result.entries, QStringLiteral("the harbour")));

    options.phraseThreshold = 1000;
    EXPECT_FALSE(HasShown(Count(lines, options).entries, QStringLiteral("Maple Grove")));
}

QStringList Repeated(const QStringList& lines, int times)
{
    QStringList all;
    for (int i = 0; i < times; ++i)
        all += lines;
    return all;
}

// A long text is cut in two halves at once. Its entries are those a text counted in one pass has:
// a text repeated counts each entry as many times over, shown in the same form, in the order first
// seen; and a text whose halves differ counts what its halves count apart, added up by key.
TEST(LongTexts, CountInTwoHalvesAsInOnePass)
{
    LanguageCountOptions options;
    options.stopwords = true;
    options.stems = true;
    options.segment = true;
    options.language = QStringLiteral("de");
    const QStringList german = FixtureLines(QStringLiteral("de-fortunes.txt"));
    const QStringList russian = FixtureLines(QStringLiteral("ru-fortunes.txt"));
    const LanguageCountResult once = Count(german, options);
    const LanguageCountResult often = Count(Repeated(german, 30), options);
    ASSERT_GT(german.size() * 30, 4000);
    EXPECT_EQ(often.tokens, 30 * once.tokens);
    EXPECT_EQ(often.stopwordTokens, 30 * once.stopwordTokens);
    ASSERT_EQ(often.entries.size(), once.entries.size());
    for (size_t i = 0; i < once.entries.size(); ++i) {
        SCOPED_TRACE(once.entries[i].shown.toStdString());
        EXPECT_EQ(often.entries[i].key, once.entries[i].key);
        EXPECT_EQ(often.entries[i].shown, once.entries[i].shown);
        EXPECT_EQ(often.entries[i].count, 30 * once.entries[i].count);
    }

    QHash<QString, long long> apart;
    for (const QStringList& half : {Repeated(german, 15), Repeated(russian, 15)})
        for (const CountedEntry& entry : Count(half, options).entries)
            apart[entry.key] += entry.count;
    const LanguageCountResult mixed = Count(Repeated(german, 15) + Repeated(russian, 15), options);
    QHash<QString, long long> together;
    for (const CountedEntry& entry : mixed.entries)
        together[entry.key] += entry.count;
    EXPECT_EQ(together.size(), static_cast<qsizetype>(mixed.entries.size())); // one entry a key
    EXPECT_EQ(together, apart);
    EXPECT_TRUE(HasShown(mixed.entries, U("Кащеев")) && HasShown(mixed.entries, U("Polizei")));
}

// An elided article or pronoun is a word of its own, and a common one: the lists carry "l" and
// "qu" without their apostrophes, straight or curly.
TEST(Elisions, ElidedCommonWordsAreLeftOut)
{
    LanguageCountOptions options;
    options.stopwords = true;
    options.minimumLength = 1;
    options.language = QStringLiteral("fr");
    const LanguageCountResult result = Count({U("L'homme qu'il voit, l’homme.")}, options);
    ASSERT_EQ(result.entries.size(), 2U);
    EXPECT_EQ(FindShown(result.entries, QStringLiteral("homme"))->count, 2);
    EXPECT_EQ(FindShown(result.entries, QStringLiteral("voit"))->count, 1);
    EXPECT_EQ(result.stopwordTokens, 4);
}

struct BreakCase
{
    const char* name;
    const char* text;
    std::vector<const char*> words;
};

class WordBreakCases : public testing::TestWithParam<BreakCase>
{
};

// ICU's dictionaries cut the scripts written without spaces into words; a mark between them ends
// the clause. Without the option the whole run is one entry.
TEST_P(WordBreakCases, CutIntoWords)
{
    const BreakCase& c = GetParam();
    LanguageCountOptions options;
    options.segment = true;
    const LanguageCountResult result = Count({U(c.text)}, options);
    QStringList shown;
    for (const CountedEntry& entry : result.entries)
        shown << entry.shown;
    QStringList expected;
    for (const char* word : c.words)
        expected << U(word);
    EXPECT_EQ(shown, expected);
    EXPECT_GT(result.withoutSpaces, 0.9);

    options.segment = false;
    EXPECT_EQ(Count({U(c.text)}, options).entries.size(), 1U);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Icu, WordBreakCases,
    testing::Values(
        BreakCase{"Chinese", "我们喜欢北京的天气", {"我们", "喜欢", "北京", "的", "天气"}},
        BreakCase{"Japanese", "東京に行きます", {"東京", "に", "行き", "ます"}},
        BreakCase{"Thai", "สวัสดีครับ", {"สวัสดี", "ครับ"}}),
    CaseName{});
// clang-format on

// An ideograph counts two towards the minimum word length: at the default of 3 a Chinese word of
// two characters stays, a single character goes.
TEST(WordBreaks, IdeographsCountTwoTowardsTheMinimumLength)
{
    LanguageCountOptions options;
    options.segment = true;
    options.minimumLength = 3;
    const LanguageCountResult result = Count({U("我们喜欢北京的天气")}, options);
    EXPECT_EQ(result.entries.size(), 4U);
    EXPECT_FALSE(HasShown(result.entries, U("的")));
}

// The signed log-likelihood: positive for a word more frequent here, negative for one more
// frequent there, 0 for one as frequent; the value is Dunning's.
TEST(Keyness, LogLikelihoodHasTheSignOfTheDifference)
{
    const double expected =
        2.0 * (10 * std::log(10 / (100 * 20.0 / 1100)) + 10 * std::log(10 / (1000 * 20.0 / 1100)));
    EXPECT_NEAR(KeynessLogLikelihood(10, 100, 10, 1000), expected, 1e-9);
    EXPECT_LT(KeynessLogLikelihood(1, 100, 100, 1000), 0);
    EXPECT_NEAR(KeynessLogLikelihood(10, 100, 100, 1000), 0, 1e-9);
    EXPECT_GT(KeynessTfIdf(5, 0, 9), KeynessTfIdf(5, 9, 9));
}

class KeynessCount : public TextTest
{
};

// Against a frequency file, the words the text shares with the reference at the same rate drop
// out and a word of its own leads; the count keeps the counts for the report.
TEST_F(KeynessCount, WeighsAgainstAFrequencyFile)
{
    TempDir dir;
    const QString reference = dir.File(QStringLiteral("reference.txt"));
    QFile file(reference);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("castle: 10\ngarden: 1000\nriver: 1000\n");
    file.close();

    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("garden river castle castle castle");
    UseLines(lines);
    ws.Folders.Root = QStringLiteral(NEMBRISCA_SOURCE_DIR "/data");
    ws.Settings.KeynessBox = true;
    ws.Settings.ReferenceFile = reference;
    const LanguageCountResult result = CountWords(ws);
    ASSERT_TRUE(ws.Words.AnalysisOK);
    ASSERT_EQ(ws.Words.WordEntries.size(), 1);
    EXPECT_EQ(EntryWord(ws.Words.WordEntries.last()), QStringLiteral("castle"));
    const CountedEntry* castle = FindShown(result.entries, QStringLiteral("castle"));
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->count, 30);
    EXPECT_EQ(EntryCount(ws.Words.WordEntries.last()), std::llround(castle->weight));
}

// Through CountWords: with the options off the count is the plain one (nothing reported), with
// them the list is cleaned, and turning them off again counts plainly again.
TEST_F(KeynessCount, CountWordsSwitchesBetweenPlainAndKnowingCounts)
{
    const QStringList lines = FixtureLines(QStringLiteral("de-fortunes.txt"));
    UseLines(lines);
    ws.Folders.Root = QStringLiteral(NEMBRISCA_SOURCE_DIR "/data");
    const LanguageCountResult plain = CountWords(ws);
    EXPECT_TRUE(plain.language.isEmpty());
    const QStringList plainEntries = ws.Words.WordEntries;
    EXPECT_EQ(EntryWord(plainEntries.last()), QStringLiteral("der"));

    UseLines(lines);
    ws.Settings.StopwordBox = true;
    const LanguageCountResult knowing = CountWords(ws);
    EXPECT_EQ(knowing.language, QStringLiteral("de"));
    EXPECT_EQ(EntryWord(ws.Words.WordEntries.last()), QStringLiteral("Polizei"));

    UseLines(lines);
    ws.Settings.StopwordBox = false;
    (void)CountWords(ws);
    EXPECT_EQ(ws.Words.WordEntries, plainEntries);
}

struct FrequencyCase
{
    const char* name;
    std::vector<std::pair<const char*, long long>> lines; // the frequency file's words and counts
    const char* language;                                 // "" detects it
    bool stopwords;
    bool stems;
    bool segment;
    std::vector<std::pair<const char*, long long>> entries; // shown and count, most frequent first
    long long tokens;
    long long stopwordTokens;
};

class FrequencyFileCases : public testing::TestWithParam<FrequencyCase>
{
};

// A frequency file as the source: its counts are words counted already. Common words leave by
// their counts, word forms merge by summing theirs (shown as the form with the largest count),
// the marks a plain count left at a word's edges go, and a script without spaces is cut, each
// piece taking its entry's count.
TEST_P(FrequencyFileCases, CountTheCountsWithTheOptions)
{
    const FrequencyCase& c = GetParam();
    std::vector<std::pair<QString, long long>> words;
    for (const auto& [word, count] : c.lines)
        words.emplace_back(U(word), count);
    LanguageCountOptions options;
    options.stopwords = c.stopwords;
    options.stems = c.stems;
    options.segment = c.segment;
    options.language = QString::fromLatin1(c.language);
    StopwordLists lists(kLists);
    const LanguageCountResult result = CountLanguageEntries(words, options, lists);
    EXPECT_TRUE(result.fromCounts);
    const std::vector<CountedEntry> top = Top(result.entries, 100);
    QStringList got;
    for (const CountedEntry& entry : top)
        got.append(entry.shown + QStringLiteral(": ") + QString::number(entry.count));
    QStringList expected;
    for (const auto& [shown, count] : c.entries)
        expected.append(U(shown) + QStringLiteral(": ") + QString::number(count));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(result.tokens, c.tokens);
    EXPECT_EQ(result.stopwordTokens, c.stopwordTokens);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Counts, FrequencyFileCases,
    testing::Values(
        FrequencyCase{"StopwordsByTheirCounts", {{"the", 10}, {"castle", 3}, {"The", 2}, {"garden", 1}},
                      "", true, false, false, {{"castle", 3}, {"garden", 1}}, 16, 12},
        FrequencyCase{"FormsSummed", {{"running", 30}, {"run", 12}, {"runs", 5}, {"walk", 2}},
                      "en", false, true, false, {{"running", 47}, {"walk", 2}}, 49, 0},
        FrequencyCase{"EdgeMarksGo", {{"Polizei.", 3}, {"Polizei", 6}, {"--", 4}, {"(Kasse)", 2}},
                      "de", false, false, false, {{"Polizei", 9}, {"Kasse", 2}}, 11, 0},
        FrequencyCase{"PhrasesOfTheFileStay", {{"new~york", 3}, {"York", 2}},
                      "en", false, true, false, {{"new york", 3}, {"York", 2}}, 5, 0},
        FrequencyCase{"ScriptsWithoutSpacesCut", {{"北京大学生", 4}, {"北京", 1}},
                      "zh", false, false, true, {{"北京", 5}, {"大学生", 4}}, 9, 0},
        FrequencyCase{"ElisionsAreTwoWords", {{"l'homme", 2}, {"homme", 1}, {"le", 4}},
                      "fr", true, false, false, {{"homme", 3}}, 9, 6}),
    CaseName{});
// clang-format on

// Phrases cannot be found in counts: the report says so instead of naming no phrase found.
TEST(FrequencySources, TheReportSaysPhrasesAreNotFoundInCounts)
{
    LanguageCountOptions options;
    options.phrases = true;
    options.language = QStringLiteral("en");
    StopwordLists lists(kLists);
    const LanguageCountResult result =
        CountLanguageEntries({{QStringLiteral("maple~grove"), 6}}, options, lists);
    const QString summary = LanguageCountSummary(result, options);
    EXPECT_TRUE(summary.contains(QStringLiteral("a frequency file's counts hold no phrases")))
        << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("0 phrases")));
}

// The window's line is made of the language file's texts, each part by its key; without them the
// line is the command line's.
TEST(CountSummary, EveryPartComesFromTheLanguageTexts)
{
    LanguageCountResult result;
    result.language = QStringLiteral("de");
    result.detected = true;
    result.tokens = 200;
    result.stopwordTokens = 50;
    result.stemmed = true;
    result.phraseEntries = 3;
    result.phraseTokens = 6;
    LanguageCountOptions options;
    options.stopwords = options.stems = options.phrases = options.segment = true;
    const auto keyed = [](int key) {
        return QStringLiteral("<%1:%2>").arg(key).arg(QStringLiteral("%1 %2"));
    };
    const QString translated = LanguageCountSummary(result, options, keyed);
    for (int key : {480, 363, 483, 484, 485, 487, 488})
        EXPECT_TRUE(translated.contains(QStringLiteral("<%1:").arg(key))) << key << translated.toStdString();
    EXPECT_EQ(
        LanguageCountSummary(result, options),
        QStringLiteral("language Deutsch (detected); 200 words counted; 50 common words left out (25.0%); "
                       "word forms merged; 3 phrases (6 words); scripts without spaces cut into words"));
    // A missing text falls back to the command line's words.
    EXPECT_EQ(LanguageCountSummary(result, options, [](int) { return QString(); }),
              LanguageCountSummary(result, options));
}

// A frequency file loaded as the source is counted with the options through CountWords; the
// status bar says what it counted with, and a plain count takes that line away again.
TEST_F(KeynessCount, AFrequencySourceCountsWithTheOptionsAndSaysSo)
{
    ws.Folders.Root = QStringLiteral(NEMBRISCA_SOURCE_DIR "/data");
    const QStringList lines = {QStringLiteral("der: 61"), QStringLiteral("Polizei.: 3"),
                               QStringLiteral("Polizei: 6"), QStringLiteral("und: 30"),
                               QStringLiteral("Kasse: 2")};
    UseLines(lines, true);
    ws.Settings.StopwordBox = true;
    const LanguageCountResult result = CountWords(ws);
    EXPECT_TRUE(result.fromCounts);
    EXPECT_EQ(result.language, QStringLiteral("de"));
    ASSERT_EQ(ws.Words.WordEntries.size(), 2);
    EXPECT_EQ(ws.Words.WordEntries.last(), WordEntry(9, QStringLiteral("Polizei")));
    const QString shown = ShownText(Shown::CountReport);
    EXPECT_EQ(shown, ws.LastCountedWith.summary);
    // No language file is read here: the line is the command line's.
    EXPECT_EQ(shown, QStringLiteral("Counting by language: language Deutsch (detected); 102 words counted; "
                                    "91 common words left out (89.2%)"));

    UseLines(lines, true);
    ws.Settings.StopwordBox = false;
    (void)CountWords(ws);
    EXPECT_EQ(ws.Words.WordEntries.size(), 5);
    EXPECT_EQ(ShownText(Shown::CountReport), QString());
    EXPECT_TRUE(ws.LastCountedWith.summary.isEmpty());
}

// With keyness the count keeps each word's count in the text beside its weight, for the overview.
TEST_F(KeynessCount, KeepsTheCountsOfWeighedWords)
{
    TempDir dir;
    const QString reference = dir.File(QStringLiteral("reference.txt"));
    QFile file(reference);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("castle: 10\ngarden: 1000\nriver: 10\n");
    file.close();
    UseLines({QStringLiteral("garden river castle castle castle river")});
    ws.Folders.Root = QStringLiteral(NEMBRISCA_SOURCE_DIR "/data");
    ws.Settings.KeynessBox = true;
    ws.Settings.ReferenceFile = reference;
    (void)CountWords(ws);
    EXPECT_TRUE(ws.LastCountedWith.weighed);
    EXPECT_EQ(ws.LastCountedWith.countOf.value(QStringLiteral("castle")), 3);
    EXPECT_EQ(ws.LastCountedWith.countOf.value(QStringLiteral("river")), 2);

    ws.Settings.KeynessBox = false;
    UseLines({QStringLiteral("garden river castle castle castle river")});
    (void)CountWords(ws);
    EXPECT_FALSE(ws.LastCountedWith.weighed);
}

struct ReferenceChoice
{
    const char* name;
    int method; // KeynessMethodBox: 0 log-likelihood, 1 TF-IDF
    const char* chosen;
    const char* reference; // what ReferenceFile becomes, "" unchanged
};

class ReferenceDialogCases : public TextTest, public testing::WithParamInterface<ReferenceChoice>
{
};

// The reference is chosen in an open dialog that starts where the current one lies; with TF-IDF
// the chosen text's folder is the reference. Cancelling changes nothing.
TEST_P(ReferenceDialogCases, ChoosesTheReference)
{
    const ReferenceChoice& c = GetParam();
    TempDir dir;
    ws.Settings.KeynessMethodBox = c.method;
    ws.Settings.ReferenceFile = dir.File(QStringLiteral("old.txt"));
    ws.RestoreTextPending = false;
    if (*c.chosen)
        host.fileAnswers.push_back(dir.File(QString::fromUtf8(c.chosen)));
    const bool changed = ChooseReferenceFile(ws);
    ASSERT_EQ(host.fileDialogs.size(), 1U);
    EXPECT_EQ(host.fileDialogs.front().kind, FileDialogKind::Open);
    EXPECT_EQ(QDir(host.fileDialogs.front().folder), QDir(dir.Path()));
    EXPECT_EQ(host.fileDialogs.front().fileName, QStringLiteral("old.txt"));
    const QString expected =
        *c.reference ? dir.File(QString::fromUtf8(c.reference)) : dir.File(QStringLiteral("old.txt"));
    EXPECT_EQ(QDir::cleanPath(ws.Settings.ReferenceFile), QDir::cleanPath(expected));
    EXPECT_EQ(changed, *c.reference != '\0');
    EXPECT_EQ(ws.RestoreTextPending, changed); // the next run counts again
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Dialog, ReferenceDialogCases,
    testing::Values(
        ReferenceChoice{"AFile", 0, "général_Freq.txt", "général_Freq.txt"},
        ReferenceChoice{"TheFolderForTfIdf", 1, "one.txt", "."},
        ReferenceChoice{"Cancelled", 0, "", ""}),
    CaseName{});
// clang-format on
