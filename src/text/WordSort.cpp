#include "WordSort.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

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

} // namespace

QString AsciiLower(const QString& text)
{
    QString result = text;
    QChar* data = result.data();
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char16_t c = data[i].unicode();
        if (c >= u'A' && c <= u'Z')
            data[i] = QChar(static_cast<char16_t>(c + 32));
    }
    return result;
}

WordOrder::WordOrder() : collator(CollationLocale())
{
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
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

void WordOrder::Sort(std::vector<QString>& list) const
{
    if (list.size() < 2)
        return;
    // Sort keys are made once per word; comparing them is cheap.
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        keyed.push_back({collator.sortKey(list[i]), AsciiLower(list[i]), static_cast<int>(i)});
    std::sort(keyed.begin(), keyed.end(), [&list](const Keyed& x, const Keyed& y) {
        const int c = x.key.compare(y.key);
        if (c != 0)
            return c < 0;
        if (x.lower != y.lower)
            return x.lower < y.lower;
        return list[static_cast<size_t>(x.index)] < list[static_cast<size_t>(y.index)];
    });
    std::vector<QString> sorted;
    sorted.reserve(list.size());
    for (const auto& k : keyed)
        sorted.push_back(std::move(list[static_cast<size_t>(k.index)]));
    list = std::move(sorted);
}

void WordOrder::Sort(QStringList& list) const
{
    std::vector<QString> items(list.begin(), list.end());
    Sort(items);
    list = QStringList(items.begin(), items.end());
}
