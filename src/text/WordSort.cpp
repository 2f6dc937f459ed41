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

// A word of ASCII letters and digits alone.
bool IsPlain(const QString& word)
{
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
            return false;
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
    plainWordsByCharacters = collator.locale().language() == QLocale::English;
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

    // In English the collation orders words of ASCII letters and digits alone as their lower-cased
    // characters do: it knows no contractions among them, a capital differs from its small letter
    // only where case counts, and digits come before letters. Those words are sorted as plain
    // text, the others by collation keys, and the two lists are merged.
    std::vector<size_t> plain;
    std::vector<size_t> other;
    if (plainWordsByCharacters) {
        for (size_t i = 0; i < list.size(); ++i)
            (IsPlain(list[i]) ? plain : other).push_back(i);
    } else {
        other = positions;
    }

    std::vector<std::pair<QString, size_t>> lowered;
    lowered.reserve(plain.size());
    for (const size_t i : plain)
        lowered.emplace_back(AsciiLower(list[i]), i);
    std::sort(lowered.begin(), lowered.end(), [&list](const auto& x, const auto& y) {
        if (x.first != y.first)
            return x.first < y.first;
        return list[x.second] < list[y.second];
    });
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = lowered[i].second;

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
