#pragma once
// Word counting: the lines of the working text become the word list, the distinct words with
// their counts, ordered so that the most frequent word comes last.

#include "text/LanguageCount.h"

#include <QString>

struct Workspace;

// Rebuilds WordEntries, DistinctWords and AnalysisOK from the working text (or from the overview
// grid with "Use edited values"), and the amount bar's maximum. With the options of counting that
// knows the language, what they did; otherwise an empty result.
LanguageCountResult CountWords(Workspace& ws);
// Keeps the text before the first colon and returns the whole number that follows the colon
// (0 when there is none). A line without a colon is left alone and gives 0.
[[nodiscard]] int SplitDataLine(QString& line);
// One custom word, Amount times, with counts 1 to Amount.
void BuildCustomWordList(Workspace& ws);
// The special characters a run removes before counting.
[[nodiscard]] QString CollectSpecialCharacters(const Workspace& ws);
// Mirrors every word of the arrays and gives it a random count from 10 to 61.
void InvertWords(Workspace& ws);
// Lists every character the source file uses, in code order, into UsedChars.
void AnalyseEachCharacter(Workspace& ws);
// A special-character setting changed: the next run starts again from the text as loaded.
void EditExclusionsCharacters(Workspace& ws);
// Shows again what the last count counted with (the language of the texts may have changed).
void ShowCountReport(Workspace& ws);
// "ReferenceBtn": the reference of keyness chosen in an open dialog, starting where the current
// reference lies. With TF-IDF the chosen text's folder becomes the reference, its texts the
// documents. True when the reference changed (the next run counts again).
bool ChooseReferenceFile(Workspace& ws);
// "TransferBtn": what is left of the character list becomes the free set Except5.
void TransferUsedCharacters(Workspace& ws);
// The entry "%8.8d %s" of the word list; the count is kept within eight digits.
[[nodiscard]] QString WordEntry(long long count, const QString& word);
// The count (characters 1 to 8) and the word (from character 10) of an entry.
[[nodiscard]] int EntryCount(const QString& entry);
[[nodiscard]] QString EntryWord(const QString& entry);
// Reverses a word by characters (a surrogate pair stays one character).
[[nodiscard]] QString ReverseWord(const QString& word);
