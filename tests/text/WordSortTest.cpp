// The one order of words: case-insensitive and locale-aware, with ties settled so that spellings of
// one word sit together and every input order gives the same result.
#include "TextTestSupport.h"

#include "text/WordSort.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<QString> Sorted(std::vector<QString> list)
{
    WordOrder().Sort(list);
    return list;
}

std::vector<QString> Utf8Vector(std::initializer_list<const char*> items)
{
    std::vector<QString> list;
    for (const char* item : items)
        list.push_back(U(item));
    return list;
}

TEST(WordOrderTest, OrdersTheseLists)
{
    struct Case
    {
        const char* name;
        std::vector<QString> input;
        std::vector<QString> sorted;
    };
    const Case cases[] = {
        {"case does not rule", Utf8Vector({"banana", "Apple", "cherry"}),
         Utf8Vector({"Apple", "banana", "cherry"})},
        {"accents sort with their letter", Utf8Vector({"zebra", "école", "fig", "eagle"}),
         Utf8Vector({"eagle", "école", "fig", "zebra"})},
        {"umlaut among its letter", Utf8Vector({"Zug", "Ufer", "über", "vier"}),
         Utf8Vector({"über", "Ufer", "vier", "Zug"})},
        {"spellings of one word by their code", Utf8Vector({"the", "The", "tHe", "THE"}),
         Utf8Vector({"THE", "The", "tHe", "the"})},
        {"prefix first", Utf8Vector({"theatre", "the", "them"}), Utf8Vector({"the", "theatre", "them"})},
        {"entries by count first", Utf8Vector({"00000012 apple", "00000002 zebra", "00000002 Apple"}),
         Utf8Vector({"00000002 Apple", "00000002 zebra", "00000012 apple"})},
        {"duplicates stay", Utf8Vector({"b", "a", "b"}), Utf8Vector({"a", "b", "b"})},
        {"empty and one", Utf8Vector({""}), Utf8Vector({""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sorted(c.input), c.sorted);
    }
}

// Words that differ only in ASCII case must be neighbours (the counter merges neighbours), and every
// shuffle of the input must give one order, also among words the collator calls equal.
TEST(WordOrderTest, SpellingsOfOneWordAreNeighboursInEveryShuffle)
{
    const std::vector<QString> words = Utf8Vector(
        {"the",       "The",  "THE",     "tHe",     "thé",      "Thé",      "theatre",  "them", "ｔｈｅ",
         "the\u200b", "then", "tea",     "Tea",     "TEA",      "zebra",    "Zebra",    "Ähre", "ähre",
         "AHRE",      "ahre", "glossel", "Glossel", "New York", "new york", "NEW YORK", "newt"});
    const std::vector<QString> reference = Sorted(words);
    ASSERT_EQ(reference.size(), words.size());

    // Each ASCII-lower-cased word occupies one unbroken stretch.
    for (size_t i = 0; i < reference.size(); ++i) {
        for (size_t j = i + 2; j < reference.size(); ++j) {
            if (AsciiLower(reference[i]) != AsciiLower(reference[j]))
                continue;
            for (size_t k = i + 1; k < j; ++k) {
                EXPECT_EQ(AsciiLower(reference[k]), AsciiLower(reference[i]))
                    << reference[k].toStdString() << " splits " << reference[i].toStdString();
            }
        }
    }

    // Less agrees with the sorted order.
    const WordOrder order;
    for (size_t i = 0; i + 1 < reference.size(); ++i)
        EXPECT_TRUE(order.Less(reference[i], reference[i + 1]))
            << reference[i].toStdString() << " / " << reference[i + 1].toStdString();

    std::mt19937 shuffler(20240611);
    for (int round = 0; round < 20; ++round) {
        std::vector<QString> shuffled = words;
        std::shuffle(shuffled.begin(), shuffled.end(), shuffler);
        EXPECT_EQ(Sorted(shuffled), reference) << "round " << round;
        QStringList list(shuffled.begin(), shuffled.end());
        order.Sort(list);
        EXPECT_EQ(list, QStringList(reference.begin(), reference.end())) << "round " << round;
    }
}

TEST(WordOrderTest, LessIsStrict)
{
    const WordOrder order;
    const std::vector<QString> words = Utf8Vector({"", "a", "A", "é", "É", "ab", "Ab", "b"});
    for (const QString& a : words) {
        EXPECT_FALSE(order.Less(a, a)) << a.toStdString();
        for (const QString& b : words) {
            if (a != b) {
                EXPECT_NE(order.Less(a, b), order.Less(b, a)) << a.toStdString() << " / " << b.toStdString();
            }
        }
    }
}

// Words of ASCII letters and digits are sorted apart from the others and merged with them; the
// result must be the order the collator itself gives, for a short list and for one long enough to
// make its keys on two threads.
TEST(WordOrderTest, SortedPositionsFollowTheCollatorForEveryKindOfWord)
{
    const std::vector<QString> pieces = Utf8Vector(
        {"a", "B",  "the", "The", "THE", "zebra", "9",  "10", "x1", "X1", "abc", "ab", "é",  "Ä", "-",
         "'", "co", "op",  "мир", "世",  "ß",     "ss", "0",  "_",  "z",  "Zz",  "aa", "AA", ",", ".",
         ";", ":",  "!",   "?",   "\"",  "(",     ")",  "[",  "{",  "@",  "*",   "/",  "\\", "&", "#",
         "%", "`",  "^",   "+",   "<",   "=",     ">",  "|",  "~",  "$",  " ",   "\t"});
    std::mt19937 random(4242);
    for (const size_t count : {size_t{60}, size_t{6000}}) {
        std::vector<QString> words;
        for (size_t i = 0; i < count; ++i) {
            QString word;
            const size_t parts = 1 + random() % 3;
            for (size_t p = 0; p < parts; ++p)
                word += pieces[random() % pieces.size()];
            words.push_back(word);
        }
        const WordOrder order;
        std::vector<QString> expected = words;
        std::sort(expected.begin(), expected.end(),
                  [&order](const QString& a, const QString& b) { return order.Less(a, b); });
        std::vector<QString> sorted;
        for (const size_t p : order.SortedPositions(words))
            sorted.push_back(words[p]);
        EXPECT_EQ(sorted, expected) << count << " words";
    }
}

TEST(WordOrderTest, AsciiLowerTouchesOnlyAsciiCapitals)
{
    EXPECT_EQ(AsciiLower(U("ÀBC-Z[@]ÉÖ")), U("Àbc-z[@]ÉÖ"));
    EXPECT_EQ(AsciiLower(U("New York")), U("new york"));
    EXPECT_EQ(AsciiLower(QString()), QString());
}

} // namespace
