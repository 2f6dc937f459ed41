#pragma once
// The text and its words: the source text as loaded and as worked on, the last count of it, the
// word list a run takes its words from, and the grids that show them.

#include "base/StringTable.h"
#include "base/TextFile.h"
#include "model/CountedWith.h"

#include <QString>
#include <QStringList>

#include <vector>

// The distinct words of the source text and the words a run uses.
struct WordList
{
    QStringList WordEntries; // "%8.8d %s": count, blank, word; most frequent last
    int DistinctWords = 0;
    int Amount = 50;
    std::vector<int> WordCounts; // positions 1..Amount (+1), 1 the most frequent
    std::vector<QString> WordTexts;
    std::vector<int> EditedSizes;
    bool AnalysisOK = true;

    // Gives the three arrays n elements each.
    void SizeArrays(int n);
    // Grows the three arrays to at least n elements, keeping what they hold.
    void EnsureArrays(int n);
};

struct TextState
{
    // The source text
    QStringList WorkingText;
    QStringList LoadedText;
    // The last count of the working text: the lines as it found them (when it removed no special
    // character) and as it left them, both sharing their data with the text of the time, so that
    // any change to the working text since shows as lines of their own; how it counted them; and
    // the entries it found. A run's Start counts again the text the load has just counted.
    struct CountMemo
    {
        QStringList found;
        QStringList left;
        QStringList entries;
        bool upper = false;
        bool lower = false;
        int minimumLength = 0;
        bool dataMode = false;
        int lineCount = 0;
    };
    CountMemo LastCount;
    CountedWith LastCountedWith; // what the last count counted with, as the report says it
    int LineCount = 0;
    bool DataMode = false;
    QString FrequencyFormatName; // the form of a frequency source, as the report names it; empty for text
    QString CurrentTextFile;
    TextEncoding LoadedEncoding = TextEncoding::Utf8;
    bool RestoreTextPending = false;
    bool UrlDirty = true;
    bool ExclusionsActive = false;
    QStringList ExclusionWords; // the lines of the current exclusion file

    // Counting
    WordList Words;
    std::vector<int> SourceNumbers;
    QString PuncEdit;                 // the special characters a run removes
    QString BendText;                 // the longest word, offered for bending
    QString UsedChars;                // "Analyse each character"
    StringTable StringGrid{5, 1};     // the overview of placed words
    StringTable FreqGrid{4, 1};       // the frequency grid
    StringTable EduStringGrid{3, 51}; // the pupils' own words: "no.", the word, its weight
    std::vector<int> OwnWordSizes;    // points of own-word positions 1..250, element 0 unused
};
