#pragma once
// Word forms merged: a Snowball stemmer (libstemmer) turns "running", "runs" and "run" into one
// stem, so that they count as one entry.

#include <QChar>
#include <QString>
#include <QStringList>

struct sb_stemmer;

class WordStemmer
{
public:
    // The stemmer of a Snowball algorithm ("english", "russian", …); words of other scripts than
    // script pass unchanged. An algorithm libstemmer lacks leaves every word unchanged.
    WordStemmer(const QString& algorithm, QChar::Script script);
    ~WordStemmer();
    WordStemmer(const WordStemmer&) = delete;
    WordStemmer& operator=(const WordStemmer&) = delete;

    [[nodiscard]] bool Works() const { return stemmer != nullptr; }
    // The stem of a case-folded word.
    [[nodiscard]] QString Stem(const QString& folded) const;

private:
    sb_stemmer* stemmer = nullptr;
    QChar::Script script;
};

// The algorithms libstemmer has.
[[nodiscard]] QStringList StemmerAlgorithms();
