#pragma once
// Language files (*.lan in the languages folder): INI files whose sections "interface",
// "messages", "temporary", "educational", "printer" and "hints" hold the texts of the program by
// number. The file's name without extension is the language's name.

#include "base/IniFile.h"

#include <QString>
#include <QStringList>

#include <vector>

class LanguageTexts;
struct Workspace;

// The INI reader gives at most this many characters of a value.
inline constexpr qsizetype kLongestLanguageText = 2047;

struct LanguageKeyRange
{
    QString section;
    int first;
    int last;
};
// The keys a language file is read for, in reading order; keys outside them are ignored.
[[nodiscard]] const std::vector<LanguageKeyRange>& LanguageKeyRanges();

// Replaces the texts and hints with those of the INI object, each cut to kLongestLanguageText,
// then pads them. The language's name and the list of languages stay.
void ReadLanguageTexts(LanguageTexts& texts, const IniFile& ini);
// Adds the blanks some captions are shown with: a leading blank first, then a blank on both sides.
void PadLanguageTexts(LanguageTexts& texts);

// The file of a language in the languages folder.
[[nodiscard]] QString LanguageFilePath(const QString& languagesFolder, const QString& name);
// Reads the current language's file (a missing file reads as one without keys, so every text is
// empty). It changes texts only; start-up selects the lists' first entries after it.
void ReadLanguageFile(Workspace& ws);

// The names of the *.lan files of the folder, without extension, sorted by name.
[[nodiscard]] QStringList ListLanguageFiles(const QString& languagesFolder);
// Fills the list of languages that the language menu shows.
void ListLanguages(Workspace& ws);
// The menu number (from 1) of the current language; 0 when it is not in the list.
[[nodiscard]] int CurrentLanguageNumber(const LanguageTexts& texts);
// A language menu entry's caption: "%d.  %s".
[[nodiscard]] QString LanguageMenuCaption(int number, const QString& name);
// The language menu's entry number (from 1) was chosen: it becomes the current language and its
// file is read. Start-up handlers stay quiet meanwhile, and the size and shape labels are written
// again in the new language.
void ReloadLanguage(Workspace& ws, int number);
