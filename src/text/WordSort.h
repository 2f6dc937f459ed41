#pragma once
// The one order of words: locale-aware and case-insensitive, ties broken by the ASCII-lower-cased
// text and then by the text itself, so that tokens equal after ASCII lower-casing are always
// neighbours and the order is fully determined.

#include <QCollator>
#include <QString>
#include <QStringList>

#include <vector>

class WordOrder
{
public:
    WordOrder();
    // Sorts ascending in this order.
    void Sort(QStringList& list) const;
    void Sort(std::vector<QString>& list) const;
    // The positions of the words of list in this order, list itself untouched.
    [[nodiscard]] std::vector<size_t> SortedPositions(const std::vector<QString>& list) const;
    [[nodiscard]] bool Less(const QString& a, const QString& b) const;

private:
    QCollator collator;
    // Where words of printable ASCII characters collate character by character, each character's
    // place in that order (0: not such a character); empty where they do not.
    std::vector<char16_t> asciiRank;
};

// A-Z turned into a-z; every other character as it is.
[[nodiscard]] QString AsciiLower(const QString& text);
