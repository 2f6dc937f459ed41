#pragma once
// Frequency sources that other tools write, recognised by their content and turned into the
// program's own "word:count" lines: CSV and TSV (with or without a header, word then count or count
// then word), JSON (an object of word -> count, or an array of pairs), the tuples and tab lines of
// Spark and Hadoop part files, and Google Books Ngram rows, whose counts are summed over the years.
// A text that merely holds commas, tabs or brackets is none of them and stays a text.

#include "text/CsvText.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

enum class FrequencyForm
{
    None, // running text, or the program's own "word: count" lines
    Csv,
    Tsv,
    JsonObject,
    JsonPairs,
    Tuples,
    Ngram,
};

struct FrequencyReading
{
    FrequencyForm form = FrequencyForm::None;
    bool header = false;         // CSV and TSV: the first line names the columns
    bool countFirst = false;     // CSV, TSV and tuples: the count comes before the word
    bool ngramYearLists = false; // Ngram rows of "year,count,volumes" fields after the word
};

// The form of the lines, or None. Empty lines are not looked at.
[[nodiscard]] FrequencyReading RecogniseFrequencyForm(const QStringList& lines);
// The form in words, as the report and the command line name it ("CSV, word then count, with a
// header").
[[nodiscard]] QString FrequencyFormName(const FrequencyReading& reading);
// Replaces the lines by one "word:count" line per entry, in the order of the source (Ngram rows:
// one line per word, its counts summed, in the order of first appearance). A blank inside a word
// becomes "~", the program's blank within a word, and a colon, which the line form cannot hold, is
// dropped. Lines are converted one at a time, so the memory stays that of the lines read.
void ConvertFrequencyLines(QStringList& lines, const FrequencyReading& reading);

// The files of a folder that Spark or Hadoop wrote ("part-00000", "part-r-00001", ...), sorted by
// name; checksum files and hidden files are left out. Empty when there are none.
[[nodiscard]] QStringList PartFiles(const QString& folder);
