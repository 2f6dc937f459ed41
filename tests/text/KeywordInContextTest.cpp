// The lines of a text that hold a word, for the web page's click on a word: whole words in any
// letter case, words among the letters of scripts without spaces, the start of a word when no
// whole one is there, at most the lines asked for, each cut around the word with its places marked.
#include "text/KeywordInContext.h"

#include <gtest/gtest.h>

namespace {

// The text of each mark, which must be the word in some letter case.
QStringList MarkedTexts(const ContextLine& line)
{
    QStringList marked;
    for (const auto& [start, length] : line.marks)
        marked.append(line.text.mid(start, length));
    return marked;
}

TEST(KeywordInContext, FindsTheLinesThatHoldTheWordAsAWord)
{
    const QStringList text{
        QStringLiteral("The harbour wakes; the Harbour bell rings."),  // 1: twice, in two letter cases
        QStringLiteral("Harbourmaster and harbours are other words."), // 2: none
        QStringLiteral("(harbour)"),                                   // 3: among marks
        QStringLiteral("北京欢迎你，北京"),                            // 4: among letters of Han
        QStringLiteral("Straße und STRASSE"),                          // 5
        QStringLiteral("a 🙂 face, 🙂🙂"),                       // 6: a word of one emoji
        QStringLiteral("naïve café, cafés"),                           // 7
    };
    const struct
    {
        const char* word;
        std::vector<int> lines;
        QStringList marks; // of the first line found
    } cases[] = {
        {"harbour", {1, 3}, {QStringLiteral("harbour"), QStringLiteral("Harbour")}},
        {"HARBOUR", {1, 3}, {QStringLiteral("harbour"), QStringLiteral("Harbour")}},
        {"北京", {4}, {QStringLiteral("北京"), QStringLiteral("北京")}},
        {"straße", {5}, {QStringLiteral("Straße")}},
        {"🙂", {6}, {QStringLiteral("🙂"), QStringLiteral("🙂"), QStringLiteral("🙂")}},
        {"café", {7}, {QStringLiteral("café")}},
        // No whole word "harbou": the words that start so.
        {"harbou", {1, 2, 3}, {QStringLiteral("harbour"), QStringLiteral("Harbour")}},
        {"lighthouse", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const WordContexts found = FindWordContexts(text, QString::fromUtf8(c.word));
        std::vector<int> lines;
        for (const ContextLine& line : found.lines)
            lines.push_back(line.lineNumber);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(found.linesWithWord, static_cast<int>(c.lines.size()));
        if (!found.lines.empty()) {
            EXPECT_EQ(MarkedTexts(found.lines.front()), c.marks);
        }
    }
}

// Many words at once (one pass for the plain ones) find what each finds alone.
TEST(KeywordInContext, ManyWordsAtOnceFindWhatEachFindsAlone)
{
    QStringList text;
    for (int i = 0; i < 40; ++i)
        text.append(
            QStringLiteral("Harbour %1: the harbour's bell, harbours, 北京欢迎你 and New York, Ωmega ωmega")
                .arg(i));
    text.append(QStringLiteral("harbourmaster alone"));
    const QStringList words{
        QStringLiteral("harbour"),  QStringLiteral("HARBOURS"), QStringLiteral("北京"),
        QStringLiteral("New York"), QStringLiteral("ωmega"),    QStringLiteral("harbourm"),
        QStringLiteral("bell,"),    QStringLiteral("absent"),   QStringLiteral("harbour")};
    const std::vector<WordContexts> all = FindWordContexts(text, words, 20, 30);
    ASSERT_EQ(all.size(), static_cast<size_t>(words.size()));
    for (qsizetype w = 0; w < words.size(); ++w) {
        SCOPED_TRACE(words[w].toStdString());
        const WordContexts alone = FindWordContexts(text, words[w], 20, 30);
        const WordContexts& together = all[static_cast<size_t>(w)];
        EXPECT_EQ(together.linesWithWord, alone.linesWithWord);
        ASSERT_EQ(together.lines.size(), alone.lines.size());
        for (size_t k = 0; k < alone.lines.size(); ++k) {
            EXPECT_EQ(together.lines[k].lineNumber, alone.lines[k].lineNumber);
            EXPECT_EQ(together.lines[k].text, alone.lines[k].text);
            EXPECT_EQ(together.lines[k].marks, alone.lines[k].marks);
        }
    }
    EXPECT_EQ(all[0].linesWithWord, 40);
    EXPECT_EQ(all[5].linesWithWord, 1); // the start of "harbourmaster"
    EXPECT_EQ(all[7].linesWithWord, 0);
}

TEST(KeywordInContext, KeepsTheFirstLinesAndCountsThemAll)
{
    QStringList text;
    for (int i = 1; i <= 57; ++i)
        text.append(i % 2 ? QStringLiteral("line %1 with the word").arg(i)
                          : QStringLiteral("line %1").arg(i));
    const WordContexts found = FindWordContexts(text, QStringLiteral("word"), 20);
    EXPECT_EQ(found.linesWithWord, 29);
    ASSERT_EQ(found.lines.size(), 20u);
    EXPECT_EQ(found.lines.front().lineNumber, 1);
    EXPECT_EQ(found.lines.back().lineNumber, 39);
}

// A long line is cut at spaces around its first occurrence, "…" where it was cut; every mark inside
// the window still lands on the word.
TEST(KeywordInContext, CutsALongLineAroundTheWord)
{
    const QString before = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    const QString after = QStringLiteral("thirteen fourteen fifteen sixteen seventeen eighteen nineteen");
    const QString line = before + QStringLiteral(" Quay and quay ") + after;
    const WordContexts found = FindWordContexts({line}, QStringLiteral("quay"), 20, 30);
    ASSERT_EQ(found.lines.size(), 1u);
    const ContextLine& cut = found.lines.front();
    EXPECT_TRUE(cut.text.startsWith(QStringLiteral("… "))) << cut.text.toStdString();
    EXPECT_TRUE(cut.text.endsWith(QStringLiteral(" …"))) << cut.text.toStdString();
    EXPECT_LT(cut.text.size(), line.size());
    EXPECT_FALSE(cut.text.contains(QStringLiteral("one two")));
    EXPECT_EQ(MarkedTexts(cut), (QStringList{QStringLiteral("Quay"), QStringLiteral("quay")}));
    // Cut at spaces: no word is broken at the window's edges.
    const QString inner = cut.text.mid(2, cut.text.size() - 4);
    for (const QString& word : inner.split(QLatin1Char(' ')))
        EXPECT_TRUE(line.split(QLatin1Char(' ')).contains(word)) << word.toStdString();
}

} // namespace
