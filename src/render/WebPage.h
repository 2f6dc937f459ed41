#pragma once
// The glossel as one web page that needs nothing else: the picture as inline SVG with the fonts it
// uses, and over it one element per word (most frequent first, an ordered list for a screen
// reader) that carries the word's count, rank and size. Pointing at a word shows its count; a click
// shows the lines of the text that hold it, or follows the project's link for the word. Without
// scripts the picture, the list, the counts (as tooltips) and the lines (as the page's own
// sections) are all still there.

#include "base/Result.h"
#include "base/TextFile.h"

#include <QString>

struct Workspace;

// The address a word's link leads to: the pattern with each "{word}" replaced by the word,
// percent-encoded as UTF-8. Empty when the pattern is empty or does not make an http or https
// address with a host, so that no word and no pattern can make the page run or open anything else.
[[nodiscard]] QString WordLink(const QString& pattern, const QString& word);

// The page, as UTF-8 HTML; an error text in `error` when the picture could not be drawn.
[[nodiscard]] QByteArray WebPageBytes(Workspace& ws, QString& error);

// Writes the page to exactly the path given, through a temporary file. Fails (writing nothing)
// when there is no glossel or a redraw is running.
Result<void> ExportWebPage(Workspace& ws, const QString& path);

// The menu handler ("Save as web page"): the save dialog in the documents folder, the folder check
// and the write error as the vector files have them. Returns the path written, empty when none.
QString SaveWebPage(Workspace& ws);
