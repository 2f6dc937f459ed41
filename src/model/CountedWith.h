#pragma once
// What the last count of the text counted with when it knew the language: the line that says so
// (the language, the common words left out, the phrases …), and, when keyness weighed the words,
// each word's count in the text beside the weight that sizes it.

#include <QHash>
#include <QString>

#include <functional>

struct CountedWith
{
    QString summary;                   // in the window's language; empty after a plain count
    QString english;                   // the same in English, for the command line and the run report
    std::function<QString()> describe; // writes the summary again, in the language of the moment
    bool weighed = false;              // keyness gave the words their weights
    QHash<QString, long long> countOf; // by the word as shown, when weighed
};
