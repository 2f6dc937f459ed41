#include "LanguageCount.h"

#include "model/GenerationSettings.h"
#include "text/StopwordLists.h"
#include "text/WordBreaks.h"
#include "text/WordForms.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>

namespace {

// A phrase is a pair seen at least this often: a pair seen once or twice tells nothing of chance.
constexpr long long kLeastPhraseCount = 3;
// The language is detected from the text's first so many characters.
constexpr qsizetype kDetectionCharacters = 200000;
// A text of at least so many lines is cut into tokens in two halves at once.
constexpr qsizetype kLinesForTwoThreads = 4000;

bool IsWordCharacter(char32_t code)
{
    return QChar::isLetterOrNumber(code) || QChar::isMark(code) || code == U'~';
}

bool IsApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

void ApplyCase(QString& text, bool upper, bool lower)
{
    if (upper)
        text = text.toUpper();
    else if (lower)
        text = text.toLower();
}

} // namespace

// An ideograph or a syllable of a script without spaces stands for a word of its own more than a
// letter does, so it counts two.
qsizetype CountedLength(QStringView word)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < word.size(); ++i) {
        char32_t code = word[i].unicode();
        if (word[i].isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(word[i], word[i + 1]);
            ++i;
        }
        length += IsScriptWithoutSpaces(code) ? 2 : 1;
    }
    return length;
}

namespace {

// Interns strings as numbers, so that the token stream is a list of small numbers.
class Interned
{
public:
    int Add(const QString& text)
    {
        const auto found = numbers.constFind(text);
        if (found != numbers.constEnd())
            return *found;
        const int number = static_cast<int>(texts.size());
        numbers.insert(text, number);
        texts.push_back(text);
        return number;
    }
    [[nodiscard]] const QString& Text(int number) const { return texts[static_cast<size_t>(number)]; }
    [[nodiscard]] size_t Size() const { return texts.size(); }

private:
    QHash<QString, int> numbers;
    std::vector<QString> texts;
};

// The surfaces of a count: every distinct token once, found by a view of its characters, so that
// a token seen before costs a hash and a compare, never a string of its own.
class SurfaceTable
{
public:
    SurfaceTable() : slots(kFirstSize) {}

    int Add(QStringView token)
    {
        const auto hash = static_cast<std::uint32_t>(qHash(token, 0));
        size_t i = hash & (slots.size() - 1);
        for (;;) {
            Slot& slot = slots[i];
            if (slot.number == 0) {
                texts.push_back(token.toString());
                slot = {hash, static_cast<std::uint32_t>(texts.size())};
                if (texts.size() * 2 > slots.size())
                    Grow();
                return static_cast<int>(texts.size() - 1);
            }
            if (slot.hash == hash && QStringView(texts[slot.number - 1]) == token)
                return static_cast<int>(slot.number - 1);
            i = (i + 1) & (slots.size() - 1);
        }
    }
    [[nodiscard]] const QString& Text(int number) const { return texts[static_cast<size_t>(number)]; }
    [[nodiscard]] size_t Size() const { return texts.size(); }

private:
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t number = 0; // the surface's number from 1, 0 for a free slot
    };
    static constexpr size_t kFirstSize = 4096;

    void Grow()
    {
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        for (const Slot& slot : old) {
            if (slot.number == 0)
                continue;
            size_t i = slot.hash & (slots.size() - 1);
            while (slots[i].number != 0)
                i = (i + 1) & (slots.size() - 1);
            slots[i] = slot;
        }
    }

    std::vector<Slot> slots;
    std::vector<QString> texts;
};

constexpr int kBreak = -1;

// The special characters that end a word, looked up without a hash for the common ones.
class CharacterSet
{
public:
    explicit CharacterSet(const QString& characters)
    {
        for (char32_t code : characters.toUcs4()) {
            if (code < kDirect)
                direct[code] = true;
            else
                others.push_back(code);
        }
        std::sort(others.begin(), others.end());
    }
    [[nodiscard]] bool Contains(char32_t code) const
    {
        return code < kDirect ? direct[code] : std::binary_search(others.begin(), others.end(), code);
    }

private:
    static constexpr char32_t kDirect = 0x3100; // Latin, Cyrillic, … and the CJK marks
    std::vector<bool> direct = std::vector<bool>(kDirect, false);
    std::vector<char32_t> others;
};

// Cuts lines into surface tokens; kBreak stands between two clauses.
class Tokenizer
{
public:
    Tokenizer(const LanguageCountOptions& counting, SurfaceTable& forms, std::vector<int>& tokens)
        : options(counting), surfaces(forms), stream(tokens), separators(options.separators)
    {
        if (options.segment)
            breaker = std::make_unique<WordBreaker>();
    }

    void Line(const QString& line)
    {
        const qsizetype n = line.size();
        const QChar* chars = line.constData();
        qsizetype start = 0;
        for (qsizetype pos = 0; pos <= n; ++pos) {
            bool ends = pos == n;
            qsizetype width = 1;
            if (!ends) {
                char32_t code = chars[pos].unicode();
                if (chars[pos].isHighSurrogate() && pos + 1 < n && chars[pos + 1].isLowSurrogate()) {
                    code = QChar::surrogateToUcs4(chars[pos], chars[pos + 1]);
                    width = 2;
                }
                if (QChar::isSpace(code)) {
                    ends = true;
                } else if (hasSeparators && separators.Contains(code)) {
                    ends = true;
                    Break();
                }
            }
            if (ends) {
                if (pos > start)
                    Token(QStringView(line).mid(start, pos - start));
                start = pos + width;
            }
            pos += width - 1;
        }
        Break();
    }

private:
    void Break()
    {
        if (!stream.empty() && stream.back() != kBreak)
            stream.push_back(kBreak);
    }

    void Emit(QStringView word)
    {
        // A "~" stands for a space within a word; the case options change the letters. Only then
        // does the token need a text of its own to be looked up by.
        if (options.upper || options.lower || word.contains(QLatin1Char('~'))) {
            QString text = word.toString();
            text.replace(QLatin1Char('~'), QLatin1Char(' '));
            ApplyCase(text, options.upper, options.lower);
            stream.push_back(surfaces.Add(text));
            return;
        }
        stream.push_back(surfaces.Add(word));
    }

    // A token's edges lose their marks, each of which ends the clause.
    void Token(QStringView token)
    {
        qsizetype first = 0;
        qsizetype last = token.size();
        while (first < last && !IsWordCharacter(token[first].unicode()) && !token[first].isSurrogate())
            ++first;
        while (last > first && !IsWordCharacter(token[last - 1].unicode()) && !token[last - 1].isSurrogate())
            --last;
        if (first > 0)
            Break();
        if (last > first)
            Inner(token.mid(first, last - first));
        if (last < token.size())
            Break();
    }

    void Inner(QStringView word)
    {
        if (!breaker || !breaker->Works() || !NeedsBreaking(word)) {
            Emit(word);
            return;
        }
        for (const WordBreaker::Piece& piece : breaker->Pieces(word)) {
            const QStringView part = word.mid(piece.start, piece.length);
            if (piece.word)
                Emit(part);
            else if (!part.trimmed().isEmpty())
                Break();
        }
    }

    static bool NeedsBreaking(QStringView word)
    {
        for (qsizetype i = 0; i < word.size(); ++i) {
            char32_t code = word[i].unicode();
            if (word[i].isHighSurrogate() && i + 1 < word.size())
                code = QChar::surrogateToUcs4(word[i], word[i + 1]);
            if (IsScriptWithoutSpaces(code))
                return true;
        }
        return false;
    }

    const LanguageCountOptions& options;
    SurfaceTable& surfaces;
    std::vector<int>& stream;
    CharacterSet separators;
    bool hasSeparators = !options.separators.isEmpty();
    std::unique_ptr<WordBreaker> breaker;
};

// French, Italian and Catalan join an article or pronoun to the next word with an apostrophe
// ("l'homme", "dell'arte", "qu'il"): the part before it is a word of its own.
qsizetype ElisionEnd(const QString& folded, const QString& language)
{
    if (language != QLatin1String("fr") && language != QLatin1String("it") && language != QLatin1String("ca"))
        return -1;
    for (qsizetype i = 1; i + 1 < folded.size() && i <= 7; ++i) {
        if (!IsApostrophe(folded[i]))
            continue;
        const QStringView before = QStringView(folded).left(i);
        if (before.size() <= 2 || before.endsWith(QLatin1String("qu")) ||
            before.endsWith(QLatin1String("ll")))
            return i + 1;
        return -1;
    }
    return -1;
}

// Whether a case-folded word is a common word of the list. An elided article or pronoun ("l'",
// "qu'") is on the lists without its apostrophe.
bool IsCommonWord(const QSet<QString>& stopwords, const QString& folded)
{
    if (stopwords.isEmpty())
        return false;
    QString common = folded;
    common.replace(QChar(0x2019), QLatin1Char('\''));
    if (stopwords.contains(common))
        return true;
    return common.size() > 1 && common.endsWith(QLatin1Char('\'')) && stopwords.contains(common.chopped(1));
}

double XLogX(double k, double expected)
{
    return k > 0 ? k * std::log(k / expected) : 0.0;
}

// Dunning's log-likelihood ratio of a pair seen k11 times, its first word first k1 times, its
// second word second k2 times, among n adjacent pairs.
double PairLogLikelihood(double k11, double k1, double k2, double n)
{
    const double k12 = k1 - k11;
    const double k21 = k2 - k11;
    const double k22 = n - k1 - k2 + k11;
    const double e11 = k1 * k2 / n;
    const double e12 = k1 * (n - k2) / n;
    const double e21 = (n - k1) * k2 / n;
    const double e22 = (n - k1) * (n - k2) / n;
    return 2.0 * (XLogX(k11, e11) + XLogX(k12, e12) + XLogX(k21, e21) + XLogX(std::max(k22, 0.0), e22));
}

QString LanguageName(const QString& code)
{
    const QStringList& items = CountLanguageItems();
    for (int i = 1; i < items.size(); ++i)
        if (CountLanguageCode(i) == code)
            return items[i];
    return code;
}

} // namespace

bool LanguageCountingOn(const GenerationSettings& s)
{
    return s.StopwordBox || s.StemBox || s.PhraseBox || s.SegmentBox || s.KeynessBox;
}

LanguageCountOptions LanguageOptionsOf(const GenerationSettings& s, const QString& separators)
{
    LanguageCountOptions options;
    options.stopwords = s.StopwordBox;
    options.stems = s.StemBox;
    options.phrases = s.PhraseBox;
    options.segment = s.SegmentBox;
    options.language = CountLanguageCode(s.CountLanguage);
    options.phraseThreshold = s.PhraseBar;
    options.minimumLength = s.WordCutBar;
    options.upper = s.RadioBtn1;
    options.lower = s.RadioBtn3 && !s.RadioBtn1;
    options.separators = separators;
    return options;
}

namespace {

// Cuts lines 0 .. lineCount - 1 into the token stream. A long text is cut in two halves at once,
// the second half by a helper thread with a table of its own, whose surfaces then take their
// numbers in the first table: the stream is the one a single pass makes.
void Tokenize(const QStringList& lines, qsizetype lineCount, const LanguageCountOptions& options,
              SurfaceTable& surfaces, std::vector<int>& stream)
{
    const qsizetype half = lineCount >= kLinesForTwoThreads ? lineCount / 2 : lineCount;
    SurfaceTable secondSurfaces;
    std::vector<int> secondStream;
    std::thread helper;
    if (half < lineCount) {
        helper = std::thread([&lines, &options, &secondSurfaces, &secondStream, half, lineCount] {
            Tokenizer tokenizer(options, secondSurfaces, secondStream);
            for (qsizetype i = half; i < lineCount; ++i)
                tokenizer.Line(lines[i]);
        });
    }
    {
        Tokenizer tokenizer(options, surfaces, stream);
        for (qsizetype i = 0; i < half; ++i)
            tokenizer.Line(lines[i]);
    }
    if (!helper.joinable())
        return;
    helper.join();
    std::vector<int> number(secondSurfaces.Size());
    for (size_t i = 0; i < secondSurfaces.Size(); ++i)
        number[i] = surfaces.Add(secondSurfaces.Text(static_cast<int>(i)));
    // Every line ends its clause, so the first half's stream already ends with a break.
    stream.reserve(stream.size() + secondStream.size());
    for (int t : secondStream)
        stream.push_back(t == kBreak ? kBreak : number[static_cast<size_t>(t)]);
}

} // namespace

LanguageCountResult CountLanguageLines(const QStringList& lines, qsizetype lineCount,
                                       const LanguageCountOptions& options, StopwordLists& lists)
{
    LanguageCountResult result;
    lineCount = std::min(lineCount, lines.size());

    SurfaceTable surfaces;
    std::vector<int> stream;
    Tokenize(lines, lineCount, options, surfaces, stream);

    // The letters the language and the scripts are told from.
    QString letters;
    for (qsizetype i = 0; i < lineCount && letters.size() < kDetectionCharacters; ++i)
        for (QChar c : lines[i])
            if (c.isLetter() || c.isSurrogate())
                letters += c;
    result.withoutSpaces = ShareWithoutSpaces(letters);
    result.segmented = options.segment;

    std::vector<QString> folded(surfaces.Size());
    for (size_t i = 0; i < surfaces.Size(); ++i)
        folded[i] = surfaces.Text(static_cast<int>(i)).toCaseFolded();

    result.language = options.language;
    if (result.language.isEmpty() && (options.stopwords || options.stems || options.phrases)) {
        // The text's first words, each as often as it occurs there.
        std::vector<long long> seen(surfaces.Size(), 0);
        qsizetype characters = 0;
        for (int t : stream) {
            if (t == kBreak)
                continue;
            ++seen[static_cast<size_t>(t)];
            characters += folded[static_cast<size_t>(t)].size() + 1;
            if (characters > kDetectionCharacters)
                break;
        }
        std::vector<std::pair<QString, long long>> sample;
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] > 0)
                sample.emplace_back(folded[i], seen[i]);
        result.language = lists.Detect(sample, letters);
        result.detected = true;
    }
    const QSet<QString> noWords;
    const QSet<QString>& stopwords = result.language.isEmpty() ? noWords : lists.Words(result.language);

    // Elisions become two tokens, the first the article or pronoun with its apostrophe.
    if (!result.language.isEmpty()) {
        const size_t before = surfaces.Size();
        std::vector<std::pair<int, int>> split(before, {-1, -1});
        bool any = false;
        for (size_t i = 0; i < before; ++i) {
            const qsizetype end = ElisionEnd(folded[i], result.language);
            if (end < 0)
                continue;
            const QString text = surfaces.Text(static_cast<int>(i)); // a copy: adding moves the texts
            const int article = surfaces.Add(QStringView(text).left(end));
            split[i] = {article, surfaces.Add(QStringView(text).mid(end))};
            any = true;
        }
        if (any) {
            for (size_t i = folded.size(); i < surfaces.Size(); ++i)
                folded.push_back(surfaces.Text(static_cast<int>(i)).toCaseFolded());
            std::vector<int> longer;
            longer.reserve(stream.size() + stream.size() / 8);
            for (int t : stream) {
                if (t != kBreak && static_cast<size_t>(t) < split.size() &&
                    split[static_cast<size_t>(t)].first >= 0) {
                    longer.push_back(split[static_cast<size_t>(t)].first);
                    longer.push_back(split[static_cast<size_t>(t)].second);
                } else {
                    longer.push_back(t);
                }
            }
            stream = std::move(longer);
        }
    }

    // Each surface: long enough, a common word, and its key. The forms that differ only in case
    // share their look-up and their stem.
    std::unique_ptr<WordStemmer> stemmer;
    if (options.stems && !result.language.isEmpty()) {
        if (const LanguageInfo* info = FindCountLanguage(result.language); info && !info->stemmer.isEmpty()) {
            stemmer = std::make_unique<WordStemmer>(info->stemmer, info->script);
            result.stemmed = stemmer->Works();
        }
    }
    Interned keys;
    struct Surface
    {
        bool longEnough;
        bool common;
        int key;
    };
    std::vector<Surface> info(surfaces.Size());
    QHash<QString, std::pair<bool, int>> ofFolded;
    for (size_t i = 0; i < surfaces.Size(); ++i) {
        info[i].longEnough = CountedLength(surfaces.Text(static_cast<int>(i))) >= options.minimumLength;
        auto found = ofFolded.constFind(folded[i]);
        if (found == ofFolded.constEnd()) {
            const bool isCommon = IsCommonWord(stopwords, folded[i]);
            const int key = keys.Add(stemmer && !isCommon ? stemmer->Stem(folded[i]) : folded[i]);
            found = ofFolded.insert(folded[i], {isCommon, key});
        }
        info[i].common = found->first;
        info[i].key = found->second;
    }
    const auto counts = [&](int t) { return t != kBreak && info[static_cast<size_t>(t)].longEnough; };
    const auto candidate = [&](int t) { return counts(t) && !info[static_cast<size_t>(t)].common; };
    const auto pairKey = [&](int a, int b) {
        return (static_cast<qint64>(info[static_cast<size_t>(a)].key) << 32) |
               static_cast<quint32>(info[static_cast<size_t>(b)].key);
    };

    // Phrases: adjacent pairs of words that are not common words, within one clause.
    QSet<qint64> phrasePairs;
    QHash<qint64, double> pairScores;
    if (options.phrases) {
        QHash<qint64, long long> pairs;
        std::vector<long long> asFirst(keys.Size(), 0);
        std::vector<long long> asSecond(keys.Size(), 0);
        long long positions = 0;
        for (size_t i = 0; i + 1 < stream.size(); ++i) {
            const int a = stream[i];
            const int b = stream[i + 1];
            if (a == kBreak || b == kBreak || !counts(a) || !counts(b))
                continue;
            ++positions;
            ++asFirst[static_cast<size_t>(info[static_cast<size_t>(a)].key)];
            ++asSecond[static_cast<size_t>(info[static_cast<size_t>(b)].key)];
            if (candidate(a) && candidate(b))
                ++pairs[pairKey(a, b)];
        }
        for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it) {
            const long long k11 = it.value();
            if (k11 < kLeastPhraseCount)
                continue;
            const auto ka = static_cast<size_t>(it.key() >> 32);
            const auto kb = static_cast<size_t>(it.key() & 0xffffffff);
            const double n = static_cast<double>(positions);
            const double k1 = static_cast<double>(asFirst[ka]);
            const double k2 = static_cast<double>(asSecond[kb]);
            if (static_cast<double>(k11) * n <= k1 * k2)
                continue; // together less often than chance would have them
            const double score = PairLogLikelihood(static_cast<double>(k11), k1, k2, n);
            if (score >= options.phraseThreshold) {
                phrasePairs.insert(it.key());
                pairScores.insert(it.key(), score);
            }
        }
    }

    // The tokens counted: each a key or a phrase of two keys, numbered in the order first seen,
    // with how often each surface (or pair of surfaces) stood for it.
    struct Counted
    {
        int first;
        int second; // -1 for a single word
        long long count = 0;
    };
    std::vector<Counted> counted;
    std::vector<int> countedOfKey(keys.Size(), -1);
    QHash<qint64, int> countedOfPair;
    std::vector<long long> surfaceTimes(surfaces.Size(), 0);
    QHash<qint64, long long> surfacePairTimes;
    const auto isPhrase = [&](size_t i) {
        return i + 1 < stream.size() && candidate(stream[i]) && candidate(stream[i + 1]) &&
               phrasePairs.contains(pairKey(stream[i], stream[i + 1]));
    };
    for (size_t i = 0; i < stream.size(); ++i) {
        const int t = stream[i];
        if (!counts(t))
            continue;
        ++result.tokens;
        if (!phrasePairs.isEmpty() && isPhrase(i)) {
            // Of two overlapping phrases the stronger one wins.
            const bool nextStronger =
                isPhrase(i + 1) && pairScores.value(pairKey(stream[i + 1], stream[i + 2])) >
                                       pairScores.value(pairKey(stream[i], stream[i + 1]));
            if (!nextStronger) {
                const int u = stream[i + 1];
                const qint64 pair = pairKey(t, u);
                auto found = countedOfPair.constFind(pair);
                if (found == countedOfPair.constEnd()) {
                    found = countedOfPair.insert(pair, static_cast<int>(counted.size()));
                    counted.push_back({info[static_cast<size_t>(t)].key, info[static_cast<size_t>(u)].key});
                }
                ++counted[static_cast<size_t>(*found)].count;
                ++surfacePairTimes[(static_cast<qint64>(t) << 32) | static_cast<quint32>(u)];
                result.tokens += 1;
                result.phraseTokens += 2;
                ++i;
                continue;
            }
        }
        if (info[static_cast<size_t>(t)].common && options.stopwords) {
            ++result.stopwordTokens;
            continue;
        }
        int& number = countedOfKey[static_cast<size_t>(info[static_cast<size_t>(t)].key)];
        if (number < 0) {
            number = static_cast<int>(counted.size());
            counted.push_back({info[static_cast<size_t>(t)].key, -1});
        }
        ++counted[static_cast<size_t>(number)].count;
        ++surfaceTimes[static_cast<size_t>(t)];
    }

    // The entries: a key each (two tokens counted apart whose keys read the same are one entry),
    // shown as its most frequent surface.
    QHash<QString, size_t> entryOf;
    std::vector<size_t> entryOfCounted(counted.size());
    std::vector<int> partsOfEntry;
    QSet<QString> phraseKeys;
    for (size_t c = 0; c < counted.size(); ++c) {
        const Counted& one = counted[c];
        QString key = keys.Text(one.first);
        if (one.second >= 0)
            key += QLatin1Char(' ') + keys.Text(one.second);
        auto found = entryOf.constFind(key);
        if (found == entryOf.constEnd()) {
            found = entryOf.insert(key, result.entries.size());
            result.entries.push_back({key, QString(), 0, 0});
            partsOfEntry.push_back(0);
        }
        entryOfCounted[c] = *found;
        result.entries[*found].count += one.count;
        // A phrase's pairs of surfaces may read alike, and so may the surfaces of two merged parts:
        // their times are summed before the most frequent is chosen.
        partsOfEntry[*found] += one.second >= 0 ? 2 : 1;
        if (one.second >= 0)
            phraseKeys.insert(key);
    }
    result.phraseEntries = static_cast<int>(phraseKeys.size());
    std::vector<long long> best(result.entries.size(), -1);
    std::vector<QHash<QString, long long>> summed(result.entries.size());
    const auto choose = [&](size_t e, const QString& shown, long long times) {
        // The most frequent form; of equally frequent ones the first in code order, so that the
        // entry does not depend on the order of a hash.
        if (times > best[e] || (times == best[e] && shown < result.entries[e].shown)) {
            best[e] = times;
            result.entries[e].shown = shown;
        }
    };
    const auto offer = [&](size_t e, const QString& shown, long long times) {
        if (partsOfEntry[e] > 1)
            summed[e][shown] += times;
        else
            choose(e, shown, times);
    };
    for (size_t t = 0; t < surfaces.Size(); ++t)
        if (surfaceTimes[t] > 0)
            offer(entryOfCounted[static_cast<size_t>(countedOfKey[static_cast<size_t>(info[t].key)])],
                  surfaces.Text(static_cast<int>(t)), surfaceTimes[t]);
    for (auto it = surfacePairTimes.constBegin(); it != surfacePairTimes.constEnd(); ++it) {
        const auto t = static_cast<int>(it.key() >> 32);
        const auto u = static_cast<int>(it.key() & 0xffffffff);
        offer(entryOfCounted[static_cast<size_t>(countedOfPair.value(pairKey(t, u)))],
              surfaces.Text(t) + QLatin1Char(' ') + surfaces.Text(u), it.value());
    }
    for (size_t e = 0; e < result.entries.size(); ++e)
        for (auto it = summed[e].constBegin(); it != summed[e].constEnd(); ++it)
            choose(e, it.key(), it.value());
    return result;
}

LanguageCountResult CountLanguageEntries(const std::vector<std::pair<QString, long long>>& words,
                                         const LanguageCountOptions& options, StopwordLists& lists)
{
    LanguageCountResult result;
    result.fromCounts = true;
    result.segmented = options.segment;

    // The words without the marks at their edges (a plain count of a text leaves "Polizei." beside
    // "Polizei"), a script without spaces cut into its words (each with the count of the entry it
    // was cut from), a "~" a space.
    std::vector<std::pair<QString, long long>> pieces;
    {
        std::unique_ptr<WordBreaker> breaker;
        if (options.segment)
            breaker = std::make_unique<WordBreaker>();
        const auto edge = [](QChar c) { return !IsWordCharacter(c.unicode()) && !c.isSurrogate(); };
        for (const auto& [word, times] : words) {
            QStringView inner(word);
            while (!inner.isEmpty() && edge(inner.front()))
                inner = inner.mid(1);
            while (!inner.isEmpty() && edge(inner.back()))
                inner.chop(1);
            if (inner.isEmpty())
                continue;
            QString text = inner.toString();
            text.replace(QLatin1Char('~'), QLatin1Char(' '));
            const bool cut =
                breaker && breaker->Works() && std::any_of(text.cbegin(), text.cend(), [](QChar c) {
                    return c.isSurrogate() || IsScriptWithoutSpaces(c.unicode());
                });
            if (!cut) {
                pieces.emplace_back(text, times);
                continue;
            }
            for (const WordBreaker::Piece& piece : breaker->Pieces(text))
                if (piece.word)
                    pieces.emplace_back(text.mid(piece.start, piece.length), times);
        }
    }

    QString letters;
    for (const auto& [word, times] : pieces) {
        if (letters.size() >= kDetectionCharacters)
            break;
        for (QChar c : word)
            if (c.isLetter() || c.isSurrogate())
                letters += c;
    }
    result.withoutSpaces = ShareWithoutSpaces(letters);

    result.language = options.language;
    if (result.language.isEmpty() && (options.stopwords || options.stems || options.phrases)) {
        std::vector<std::pair<QString, long long>> folded;
        folded.reserve(pieces.size());
        for (const auto& [word, times] : pieces)
            folded.emplace_back(word.toCaseFolded(), times);
        result.language = lists.Detect(folded, letters);
        result.detected = true;
    }
    const QSet<QString> noWords;
    const QSet<QString>& stopwords = result.language.isEmpty() ? noWords : lists.Words(result.language);
    std::unique_ptr<WordStemmer> stemmer;
    if (options.stems && !result.language.isEmpty()) {
        if (const LanguageInfo* info = FindCountLanguage(result.language); info && !info->stemmer.isEmpty()) {
            stemmer = std::make_unique<WordStemmer>(info->stemmer, info->script);
            result.stemmed = stemmer->Works();
        }
    }

    // An elision is two words, as in a running text; each keeps the entry's count.
    std::vector<std::pair<QString, long long>> split;
    split.reserve(pieces.size());
    for (auto& [word, times] : pieces) {
        const qsizetype end =
            result.language.isEmpty() ? -1 : ElisionEnd(word.toCaseFolded(), result.language);
        if (end < 0) {
            split.emplace_back(std::move(word), times);
            continue;
        }
        split.emplace_back(word.left(end), times);
        split.emplace_back(word.mid(end), times);
    }

    QHash<QString, size_t> entryOf;
    std::vector<QHash<QString, long long>> shownTimes;
    for (const auto& [word, times] : split) {
        if (times <= 0 || CountedLength(word) < options.minimumLength)
            continue;
        result.tokens += times;
        const QString folded = word.toCaseFolded();
        const bool isCommon = IsCommonWord(stopwords, folded);
        if (isCommon && options.stopwords) {
            result.stopwordTokens += times;
            continue;
        }
        // A phrase of the file ("new york") is keyed word by word, as a phrase of a text is.
        QStringList keys;
        for (const QString& part : folded.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            keys.append(stemmer && !isCommon ? stemmer->Stem(part) : part);
        const QString key = keys.join(QLatin1Char(' '));
        if (key.isEmpty())
            continue;
        auto found = entryOf.constFind(key);
        if (found == entryOf.constEnd()) {
            found = entryOf.insert(key, result.entries.size());
            result.entries.push_back({key, word, 0, 0});
            shownTimes.emplace_back();
        }
        result.entries[*found].count += times;
        shownTimes[*found][word] += times;
    }
    for (size_t e = 0; e < result.entries.size(); ++e) {
        long long best = -1;
        for (auto it = shownTimes[e].constBegin(); it != shownTimes[e].constEnd(); ++it) {
            if (it.value() > best || (it.value() == best && it.key() < result.entries[e].shown)) {
                best = it.value();
                result.entries[e].shown = it.key();
            }
        }
    }
    return result;
}

FrequencyKeys::FrequencyKeys(const LanguageCountOptions& options)
{
    if (options.stems)
        if (const LanguageInfo* info = FindCountLanguage(options.language); info && !info->stemmer.isEmpty())
            stemmer = std::make_unique<WordStemmer>(info->stemmer, info->script);
}

FrequencyKeys::~FrequencyKeys() = default;

QString FrequencyKeys::Key(const QString& word) const
{
    QString text = word;
    text.replace(QLatin1Char('~'), QLatin1Char(' '));
    const QStringList parts = text.toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList keys;
    for (const QString& part : parts)
        keys.append(stemmer ? stemmer->Stem(part) : part);
    return keys.join(QLatin1Char(' '));
}

QString FrequencyWordKey(const QString& word, const LanguageCountOptions& options)
{
    return FrequencyKeys(options).Key(word);
}

QString LanguageCountSummary(const LanguageCountResult& result, const LanguageCountOptions& options,
                             const SummaryText& translated)
{
    // Each part in the window's language where a text for it is given, else as the command line
    // says it.
    const auto text = [&translated](int key, const char* english) {
        QString shown = translated ? translated(key).trimmed() : QString();
        return shown.isEmpty() ? QString::fromUtf8(english) : shown;
    };
    QStringList parts;
    if (!result.language.isEmpty())
        parts.append(text(480, "language %1 (%2)")
                         .arg(LanguageName(result.language),
                              result.detected ? text(363, "detected") : text(481, "chosen")));
    else if (options.stopwords || options.stems || options.phrases)
        parts.append(text(482, "language not recognised"));
    parts.append(text(483, "%1 words counted").arg(result.tokens));
    if (options.stopwords && result.tokens > 0)
        parts.append(
            text(484, "%1 common words left out (%2%)")
                .arg(result.stopwordTokens)
                .arg(100.0 * static_cast<double>(result.stopwordTokens) / static_cast<double>(result.tokens),
                     0, 'f', 1));
    if (options.stems)
        parts.append(result.stemmed ? text(485, "word forms merged")
                                    : text(486, "no stemmer for this language"));
    if (options.phrases && result.fromCounts)
        parts.append(text(489, "a frequency file's counts hold no phrases"));
    else if (options.phrases)
        parts.append(text(487, "%1 phrases (%2 words)").arg(result.phraseEntries).arg(result.phraseTokens));
    if (options.segment)
        parts.append(text(488, "scripts without spaces cut into words"));
    else if (result.withoutSpaces > 0.5)
        parts.append(translated ? text(372, "Most letters are of a script without spaces: tick \"Cut scripts "
                                            "without spaces into words\".")
                                : QStringLiteral("most letters are of a script written without spaces: "
                                                 "SegmentBox=1 cuts them into words"));
    return parts.join(QStringLiteral("; "));
}
