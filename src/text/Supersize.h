#pragma once
// The supersize tool: counts a text file too large for normal counting into a frequency data file
// beside it ("name_Freq.txt"), one "word: count" line per distinct word in word order. The file
// is streamed, so memory grows with the number of distinct words and not with the file; the
// result goes through a temporary file, so a stopped or failed analysis leaves no partial file and
// never replaces an earlier one.
//
// Tokens: the special characters (and always the apostrophe and the tab) are deleted, not turned
// into spaces; the rest of every line is cut at spaces; every word is ASCII-lower-cased.

#include "base/Result.h"
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct Workspace;

// The source path with its extension replaced by "_Freq.txt", in the same folder.
[[nodiscard]] QString SupersizeOutputPath(const QString& source);

// Where the analysis writes: beside the source, or in the temporary folder when the frequency file
// is not to be kept there ("Keep the frequency file" off).
[[nodiscard]] QString SupersizeResultPath(const Workspace& ws, bool keepFile);

// The characters the analysis deletes: the run's special characters, an apostrophe and a tab.
[[nodiscard]] QString SupersizeCharacters(const Workspace& ws);

struct SupersizeOptions
{
    int threads = 0;                   // 0: as many as the machine has (at most 2), 1 for small files
    std::int64_t chunkBytes = 4 << 20; // bytes read at a time
    int wordsPerEventCheck = 4096;     // output lines between two looks at pending messages
    bool keepFile = true;              // "Keep the frequency file": the result stays beside the source
    bool openAsSource = false;         // "Open the result as the source text"
};

// The distinct words of a file and their counts, unsorted (the streaming count alone).
struct SupersizeCount
{
    std::vector<std::pair<std::string, std::uint64_t>> words; // UTF-8, ASCII-lower-cased
};
// Counts the file; progress(bytesRead, totalBytes) is called now and then on the calling thread
// and returns false to stop (the count is then Cancelled).
Result<SupersizeCount> CountSupersizeWords(const QString& path, const QString& characters,
                                           const SupersizeOptions& options,
                                           const std::function<bool(std::int64_t, std::int64_t)>& progress);

// "Open supersize file" (OpenSuperBtn): the open dialog; the chosen file is shown in SuperEdit and
// logged. False when cancelled.
bool SuperTextFile(Workspace& ws);
// "Start" (SuperStartBtn): starts the analysis of the chosen file; pressed while one runs, it asks
// that one to stop. Opens the result with the system's handler when " Open frequency file" is on,
// and reads it as the source text (a new entry of the recent text files) when "Open the result as
// the source text" is on.
void AnalyseSuperFile(Workspace& ws, const SupersizeOptions& options = {});
// The analysis itself, logged in SuperListBox with the gauge ProgGauge; true when the output file
// was written. Stops, writing nothing, when SuperRunning is cleared meanwhile.
bool RunSupersizeAnalysis(Workspace& ws, const SupersizeOptions& options = {});
