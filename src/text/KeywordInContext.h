#pragma once
// The lines of a text where a word occurs, each cut to a window around the word, for a reader who
// wants to see how the text uses a word of its glossel (the web page's click on a word).

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

struct ContextLine
{
    int lineNumber = 0;                                 // from 1
    QString text;                                       // the window of the line, "…" where it was cut
    std::vector<std::pair<qsizetype, qsizetype>> marks; // start and length of each occurrence in text
};

struct WordContexts
{
    int linesWithWord = 0;          // every line of the text that holds the word
    std::vector<ContextLine> lines; // the first of them, at most the limit asked for
};

// The lines that hold the word in any letter case, as a whole word: letters or digits next to it
// make another word, except in scripts written without spaces (Chinese, Japanese, Thai ...), where
// a word stands among letters. A word found nowhere whole is looked for as the start of a word
// (a stem shows its most frequent form). Each line is cut to about `reach` characters either side
// of its first occurrence.
[[nodiscard]] WordContexts FindWordContexts(const QStringList& lines, const QString& word, int limit = 20,
                                            int reach = 48);
// The same for many words at once, in one pass over the text for the words that are plain runs of
// letters and digits (most of a glossel's), a pass each for the others.
[[nodiscard]] std::vector<WordContexts> FindWordContexts(const QStringList& lines, const QStringList& words,
                                                         int limit = 20, int reach = 48);
