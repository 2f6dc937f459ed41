#include "WordSort.h"

#include <QLocale>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <thread>

namespace {

QLocale CollationLocale()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

struct Keyed
{
    QCollatorSortKey key;
    QString lower;
    int index;
};

void Configure(QCollator& collator)
{
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
}

// Below this many words the second thread costs more than it saves.
constexpr size_t kWordsForTwoThreads = 4096;

std::vector<Keyed> MakeKeys(const QCollator& collator, const std::vector<QString>& list,
                            const std::vector<size_t>& which, size_t from, size_t to)
{
    std::vector<Keyed> keyed;
    keyed.reserve(to - from);
    for (size_t i = from; i < to; ++i) {
        const QString& word = list[which[i]];
        keyed.push_back({collator.sortKey(word), AsciiLower(word), static_cast<int>(which[i])});
    }
    return keyed;
}

// The printable ASCII characters in collation order: a capital and its small letter share a
// place, every other character has one of its own. Empty when the collator does not order them so
// simply: two other characters equal, or a difference that a later character can outweigh.
std::vector<char16_t> RankAsciiCharacters(const QCollator& collator)
{
    std::vector<char16_t> characters;
    for (char16_t c = u' '; c <= u'~'; ++c)
        characters.push_back(c);
    const auto text = [](char16_t c) { return QString(QChar(c)); };
    std::stable_sort(characters.begin(), characters.end(),
                     [&](char16_t a, char16_t b) { return collator.compare(text(a), text(b)) < 0; });
    std::vector<char16_t> rank(128, 0);
    char16_t place = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        const char16_t c = characters[i];
        if (i > 0) {
            const char16_t before = characters[i - 1];
            if (collator.compare(text(before), text(c)) == 0) {
                if (AsciiLower(text(before)) != AsciiLower(text(c)))
                    return {};
                rank[c] = place;
                continue;
            }
            // The first character must decide over any later one.
            if (collator.compare(text(before) + QLatin1Char('z'), text(c) + QLatin1Char('a')) >= 0)
                return {};
        }
        rank[c] = ++place;
    }
    return rank;
}

// A word of printable ASCII characters as the places of its characters; false for any other word.
bool RankedWord(const std::vector<char16_t>& rank, const QString& word, QString& ranked)
{
    ranked.resize(word.size());
    QChar* out = ranked.data();
    const QChar* in = word.constData();
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = in[i].unicode();
        if (c >= 128 || rank[c] == 0)
            return false;
        out[i] = QChar(rank[c]);
    }
    return true;
}

} // namespace

QString AsciiLower(const QString& text)
{
    // A word without capitals is returned as it is, sharing its characters.
    const qsizetype n = text.size();
    const QChar* source = text.constData();
    qsizetype first = 0;
    while (first < n && (source[first].unicode() < u'A' || source[first].unicode() > u'Z'))
        ++first;
    if (first == n)
        return text;
    QString result = text;
    QChar* data = result.data();
    for (qsizetype i = first; i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c >= u'A' && c <= u'Z')
            data[i] = QChar(static_cast<char16_t>(c + 32));
    }
    return result;
}

WordOrder::WordOrder() : collator(CollationLocale())
{
    Configure(collator);
    if (collator.locale().language() == QLocale::English)
        asciiRank = RankAsciiCharacters(collator);
}

bool WordOrder::Less(const QString& a, const QString& b) const
{
    const int c = collator.compare(a, b);
    if (c != 0)
        return c < 0;
    const QString la = AsciiLower(a);
    const QString lb = AsciiLower(b);
    if (la != lb)
        return la < lb;
    return a < b;
}

std::vector<size_t> WordOrder::SortedPositions(const std::vector<QString>& list) const
{
    std::vector<size_t> positions(list.size());
    std::iota(positions.begin(), positions.end(), size_t{0});
    if (list.size() < 2)
        return positions;

    // In English the collation orders words of printable ASCII characters character by character
    // (it knows no contractions among them, and a capital differs from its small letter only where
    // case counts): those words are sorted by the places of their characters, the others by
    // collation keys, and the two lists are merged.
    std::vector<size_t> plain;
    std::vector<size_t> other;
    std::vector<std::pair<QString, size_t>> ranked;
    if (!asciiRank.empty()) {
        QString places;
        for (size_t i = 0; i < list.size(); ++i) {
            if (RankedWord(asciiRank, list[i], places)) {
                ranked.emplace_back(places, i);
                plain.push_back(i);
            } else {
                other.push_back(i);
            }
        }
    } else {
        other = positions;
    }
    std::sort(ranked.begin(), ranked.end(), [&list](const auto& x, const auto& y) {
        if (x.first != y.first)
            return x.first < y.first;
        return list[x.second] < list[y.second];
    });
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = ranked[i].second;

    // Sort keys are made once per word, the second half of a long list by a collator of its own
    // on a second thread; comparing keys is cheap.
    std::vector<Keyed> keyed;
    if (other.size() < kWordsForTwoThreads) {
        keyed = MakeKeys(collator, list, other, 0, other.size());
    } else {
        const size_t half = other.size() / 2;
        std::vector<Keyed> second;
        std::thread helper([&list, &other, &second, half] {
            QCollator own(CollationLocale());
            Configure(own);
            second = MakeKeys(own, list, other, half, other.size());
        });
        keyed = MakeKeys(collator, list, other, 0, half);
        helper.join();
        keyed.reserve(other.size());
        std::move(second.begin(), second.end(), std::back_inserter(keyed));
    }
    std::sort(keyed.begin(), keyed.end(), [&list](const Keyed& x, const Keyed& y) {
        const int c = x.key.compare(y.key);
        if (c != 0)
            return c < 0;
        if (x.lower != y.lower)
            return x.lower < y.lower;
        return list[static_cast<size_t>(x.index)] < list[static_cast<size_t>(y.index)];
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        other[i] = static_cast<size_t>(keyed[i].index);

    if (plain.empty())
        return other;
    if (other.empty())
        return plain;
    std::merge(plain.begin(), plain.end(), other.begin(), other.end(), positions.begin(),
               [this, &list](size_t x, size_t y) { return Less(list[x], list[y]); });
    return positions;
}

void WordOrder::Sort(std::vector<QString>& list) const
{
    if (list.size() < 2)
        return;
    const std::vector<size_t> positions = SortedPositions(list);
    std::vector<QString> sorted;
    sorted.reserve(list.size());
    for (const size_t p : positions)
        sorted.push_back(std::move(list[p]));
    list = std::move(sorted);
}

void WordOrder::Sort(QStringList& list) const
{
    std::vector<QString> items(list.begin(), list.end());
    Sort(items);
    list = QStringList(items.begin(), items.end());
}
