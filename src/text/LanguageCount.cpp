#include "LanguageCount.h"

#include "model/GenerationSettings.h"
#include "text/StopwordLists.h"
#include "text/WordBreaks.h"
#include "text/WordForms.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A phrase is a pair seen at least this often: a pair seen once or twice tells nothing of chance.
constexpr long long kLeastPhraseCount = 3;
// The language is detected from the text's first so many characters.
constexpr qsizetype kDetectionCharacters = 200000;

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

constexpr int kBreak = -1;

// Cuts lines into surface tokens; kBreak stands between two clauses.
class Tokenizer
{
public:
    Tokenizer(const LanguageCountOptions& counting, Interned& forms, std::vector<int>& tokens)
        : options(counting), surfaces(forms), stream(tokens)
    {
        for (char32_t code : options.separators.toUcs4())
            separators.insert(code);
        if (options.segment)
            breaker = std::make_unique<WordBreaker>();
    }

    void Line(const QString& line)
    {
        const qsizetype n = line.size();
        qsizetype start = 0;
        for (qsizetype pos = 0; pos <= n; ++pos) {
            bool ends = pos == n;
            qsizetype width = 1;
            if (!ends) {
                char32_t code = line[pos].unicode();
                if (line[pos].isHighSurrogate() && pos + 1 < n && line[pos + 1].isLowSurrogate()) {
                    code = QChar::surrogateToUcs4(line[pos], line[pos + 1]);
                    width = 2;
                }
                if (QChar::isSpace(code)) {
                    ends = true;
                } else if (separators.contains(code)) {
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
        QString text = word.toString();
        text.replace(QLatin1Char('~'), QLatin1Char(' '));
        ApplyCase(text, options.upper, options.lower);
        stream.push_back(surfaces.Add(text));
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
    Interned& surfaces;
    std::vector<int>& stream;
    QSet<char32_t> separators;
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

LanguageCountResult CountLanguageLines(const QStringList& lines, qsizetype lineCount,
                                       const LanguageCountOptions& options, StopwordLists& lists)
{
    LanguageCountResult result;
    lineCount = std::min(lineCount, lines.size());

    Interned surfaces;
    std::vector<int> stream;
    {
        Tokenizer tokenizer(options, surfaces, stream);
        for (qsizetype i = 0; i < lineCount; ++i)
            tokenizer.Line(lines[i]);
    }
    std::vector<long long> surfaceCounts(surfaces.Size(), 0);
    for (int t : stream)
        if (t != kBreak)
            ++surfaceCounts[static_cast<size_t>(t)];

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
        QStringList sample;
        qsizetype characters = 0;
        for (int t : stream) {
            if (t == kBreak)
                continue;
            sample.append(folded[static_cast<size_t>(t)]);
            characters += sample.back().size() + 1;
            if (characters > kDetectionCharacters)
                break;
        }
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
            const int article = surfaces.Add(text.left(end));
            split[i] = {article, surfaces.Add(text.mid(end))};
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

    // Each surface: long enough, a common word, and its key.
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
    for (size_t i = 0; i < surfaces.Size(); ++i) {
        const QString& text = surfaces.Text(static_cast<int>(i));
        QString common = folded[i];
        common.replace(QChar(0x2019), QLatin1Char('\''));
        info[i].longEnough = CountedLength(text) >= options.minimumLength;
        info[i].common = stopwords.contains(common);
        info[i].key = keys.Add(stemmer && !info[i].common ? stemmer->Stem(folded[i]) : folded[i]);
    }
    const auto counts = [&](int t) { return t != kBreak && info[static_cast<size_t>(t)].longEnough; };
    const auto candidate = [&](int t) { return counts(t) && !info[static_cast<size_t>(t)].common; };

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
            const int ka = info[static_cast<size_t>(a)].key;
            const int kb = info[static_cast<size_t>(b)].key;
            ++positions;
            ++asFirst[static_cast<size_t>(ka)];
            ++asSecond[static_cast<size_t>(kb)];
            if (candidate(a) && candidate(b))
                ++pairs[(static_cast<qint64>(ka) << 32) | static_cast<quint32>(kb)];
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

    // The entries: a key each, shown as its most frequent surface.
    QHash<QString, size_t> entryOf;
    std::vector<QHash<QString, long long>> shownCounts;
    const auto add = [&](const QString& key, const QString& shown) {
        auto found = entryOf.constFind(key);
        size_t e = 0;
        if (found == entryOf.constEnd()) {
            e = result.entries.size();
            entryOf.insert(key, e);
            result.entries.push_back({key, shown, 0, 0});
            shownCounts.emplace_back();
        } else {
            e = *found;
        }
        ++result.entries[e].count;
        ++shownCounts[e][shown];
    };
    const auto pairKey = [&](int a, int b) {
        return (static_cast<qint64>(info[static_cast<size_t>(a)].key) << 32) |
               static_cast<quint32>(info[static_cast<size_t>(b)].key);
    };
    const auto isPhrase = [&](size_t i) {
        return i + 1 < stream.size() && candidate(stream[i]) && candidate(stream[i + 1]) &&
               phrasePairs.contains(pairKey(stream[i], stream[i + 1]));
    };
    QSet<QString> phraseKeys;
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
                const QString key = keys.Text(info[static_cast<size_t>(t)].key) + QLatin1Char(' ') +
                                    keys.Text(info[static_cast<size_t>(u)].key);
                add(key, surfaces.Text(t) + QLatin1Char(' ') + surfaces.Text(u));
                phraseKeys.insert(key);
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
        add(keys.Text(info[static_cast<size_t>(t)].key), surfaces.Text(t));
    }
    result.phraseEntries = static_cast<int>(phraseKeys.size());

    for (size_t e = 0; e < result.entries.size(); ++e) {
        long long best = -1;
        for (auto it = shownCounts[e].constBegin(); it != shownCounts[e].constEnd(); ++it) {
            // The most frequent form; of equally frequent ones the first in code order, so that the
            // entry does not depend on the order of a hash.
            if (it.value() > best || (it.value() == best && it.key() < result.entries[e].shown)) {
                best = it.value();
                result.entries[e].shown = it.key();
            }
        }
    }
    return result;
}

QString FrequencyWordKey(const QString& word, const LanguageCountOptions& options)
{
    QString text = word;
    text.replace(QLatin1Char('~'), QLatin1Char(' '));
    const QStringList parts = text.toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::unique_ptr<WordStemmer> stemmer;
    if (options.stems)
        if (const LanguageInfo* info = FindCountLanguage(options.language); info && !info->stemmer.isEmpty())
            stemmer = std::make_unique<WordStemmer>(info->stemmer, info->script);
    QStringList keys;
    for (const QString& part : parts)
        keys.append(stemmer ? stemmer->Stem(part) : part);
    return keys.join(QLatin1Char(' '));
}

QString LanguageCountSummary(const LanguageCountResult& result, const LanguageCountOptions& options)
{
    QStringList parts;
    if (!result.language.isEmpty())
        parts.append(QStringLiteral("language %1 (%2)")
                         .arg(LanguageName(result.language),
                              result.detected ? QStringLiteral("detected") : QStringLiteral("chosen")));
    else if (options.stopwords || options.stems || options.phrases)
        parts.append(QStringLiteral("language not recognised"));
    parts.append(QStringLiteral("%1 words counted").arg(result.tokens));
    if (options.stopwords && result.tokens > 0)
        parts.append(
            QStringLiteral("%1 common words left out (%2%)")
                .arg(result.stopwordTokens)
                .arg(100.0 * static_cast<double>(result.stopwordTokens) / static_cast<double>(result.tokens),
                     0, 'f', 1));
    if (options.stems)
        parts.append(result.stemmed ? QStringLiteral("word forms merged")
                                    : QStringLiteral("no stemmer for this language"));
    if (options.phrases)
        parts.append(
            QStringLiteral("%1 phrases (%2 words)").arg(result.phraseEntries).arg(result.phraseTokens));
    if (options.segment)
        parts.append(QStringLiteral("scripts without spaces cut into words"));
    else if (result.withoutSpaces > 0.5)
        parts.append(QStringLiteral("most letters are of a script written without spaces: "
                                    "SegmentBox=1 cuts them into words"));
    return parts.join(QStringLiteral("; "));
}
