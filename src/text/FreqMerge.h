#pragma once
// Adding up frequency files into one, in the supersize form: one "word: count" line per distinct
// word, CR LF, in the one word order. The supersize results of the parts of a text add up to the
// supersize result of the whole text, so a text counted in parts (on many machines) is merged here.
//
// Inputs already in that order and in UTF-8 (supersize's own results) are read as streams, a line
// of each at a time. Any other input (the count-ordered frequency export, a word twice, Windows-1252
// or UTF-16) is first sorted in runs on disk, each run no larger than the memory given. Memory stays
// bounded whatever the size of the files; the result goes through a temporary file renamed into
// place, so a failed merge leaves nothing under the output name.

#include "base/Result.h"
#include <QString>
#include <QStringList>

#include <cstdint>

struct FreqMergeOptions
{
    std::int64_t memoryBytes = std::int64_t{256} << 20; // for sorting an input out of order, per run
    QString workFolder; // where sorted runs and intermediate merges are kept; empty: beside the output
    int fanIn = 64;     // files read at once; more are merged in rounds
    // The inputs are supersize results, which never begin with a byte-order mark: the bytes of one at
    // a file's start are the first word's (a word can begin with U+FEFF). Otherwise they are a mark,
    // dropped as the text reader drops it.
    bool markIsText = false;
};

struct FreqMergeSummary
{
    std::uint64_t words = 0; // distinct words written
    int sortedFirst = 0;     // inputs that were not in order (or not UTF-8) and were sorted first
};

// Adds up the counts of every input into output. Lines are "word: count" or "word:count" (the count
// follows the word's last colon, so a word may hold colons); lines of nothing but blanks are skipped; a line
// of another form fails the merge with its file and line number.
Result<FreqMergeSummary> MergeFrequencyFiles(const QStringList& inputs, const QString& output,
                                             const FreqMergeOptions& options = {});
