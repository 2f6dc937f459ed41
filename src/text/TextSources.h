#pragma once
// Bringing a source text into memory: a text file, a web page, or the built-in help text.

#include "text/WebBackend.h"

#include <QString>
#include <QStringList>

struct Workspace;

// Loads a text file as the source and counts it. Returns false when nothing changed (the person
// declined a large file, the file could not be read or holds nothing but blank lines).
bool ReadText(Workspace& ws, const QString& path);
// Whether some line holds more than blanks: a text of one line is a text.
[[nodiscard]] bool HoldsText(const QStringList& lines);
// The status bar's "Text" or "Data", in the current language.
void ShowSourceKind(Workspace& ws);
// Decides whether the working text is a frequency data file, dropping empty lines on the way.
void DetectDataFile(Workspace& ws);
// The working lines, as the web page or the editor gave them, become the source: the kind of
// text is detected, ": " is made ":", and the lines are kept as loaded.
void TakeWorkingText(Workspace& ws);
// Fetches the page named by the URL setting and makes its text the source.
[[nodiscard]] bool ReadURL(Workspace& ws);
// One HTTP GET; the body, or an empty text after showing a message.
[[nodiscard]] QString FetchPageText(Workspace& ws, const QString& address);
// A fetched page's text becomes the working text: each line cleaned, the empty ones dropped, and
// the rest taken as TakeWorkingText does.
void TakePageText(Workspace& ws, const QString& text);
// Cleans one fetched line of markup words and non-letters; an empty result is to be dropped.
[[nodiscard]] QString CleanFetchedLine(const QString& line);
// The built-in help text, as lines.
[[nodiscard]] QStringList EmergencyText();
// Makes the built-in text the working text (as start-up does).
void UseEmergencyText(Workspace& ws);

// The largest page body the fetch accepts.
inline constexpr qint64 kLargestPageBytes = kLargestWebBytes;
