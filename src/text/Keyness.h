#pragma once
// Keyness: words weighed by how much more often they occur in the text than in a reference (a
// text, a frequency file, or for TF-IDF a folder of texts), instead of by their count.

#include "base/Result.h"
#include "text/LanguageCount.h"

#include <QHash>
#include <QString>

class StopwordLists;

struct ReferenceCounts
{
    QHash<QString, long long> counts;      // by key
    long long total = 0;                   // all words counted
    QHash<QString, int> documentFrequency; // TF-IDF: in how many texts of the folder a key occurs
    int documents = 0;
};

// Reads the reference: a frequency file ("word: count" on every line) by its words' keys, a text
// counted as the text itself is, or a folder of texts (*.txt), each counted alone.
Result<ReferenceCounts> LoadReference(const QString& path, const LanguageCountOptions& options,
                                      StopwordLists& lists);

// Signed log-likelihood of a word counted a times among c here and b times among d there:
// positive when it is more frequent here.
[[nodiscard]] double KeynessLogLikelihood(double a, double c, double b, double d);
// Term frequency times smoothed inverse document frequency.
[[nodiscard]] double KeynessTfIdf(double count, int documentFrequency, int documents);

// Sets every entry's weight; with tfIdf the reference's document frequencies count, else its
// word counts.
void WeighEntries(std::vector<CountedEntry>& entries, const ReferenceCounts& reference, bool tfIdf);
