#pragma once
// Which language text every control shows and which hint it pops up: the tables the desktop
// program applies to its windows after a language file has been read, and the entries of the three
// lists whose items are language texts.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class LanguageTexts;

enum class LanguageWindow
{
    Main,         // TForm1
    PrintOptions, // TForm2, "Print options"
    Editor,       // TForm3, the source-text editor
};

enum class LanguageTarget
{
    Caption, // a control's caption, or a menu entry's
    Text,    // the text of an edit field
    Title,   // a dialog's title
    Panel,   // a status-bar panel
};

// A control shows prefix + [section] key + suffix.
struct ControlText
{
    LanguageWindow window;
    QString control;
    QString section;
    int key;
    QString prefix;
    QString suffix;
    LanguageTarget target;
};

struct ControlHint
{
    LanguageWindow window;
    QString control;
    int key; // [hints] key
};

// Every control that takes a language text, in the order the texts are applied.
[[nodiscard]] const std::vector<ControlText>& ControlTexts();
// Every control that takes a hint; some controls share a key.
[[nodiscard]] const std::vector<ControlHint>& ControlHints();
// The text a control shows in the current language.
[[nodiscard]] QString ControlTextOf(const LanguageTexts& texts, const ControlText& entry);
// Hands each control of a window whose text is not blank in the current language to `apply`, in
// the table's order: the one walk that every window's change of language takes.
void ForEachControlText(const LanguageTexts& texts, LanguageWindow window,
                        const std::function<void(const ControlText& entry, const QString& text)>& apply);
// The text one control of a window shows (of the given target, when one is given); empty when the
// language gives it none.
[[nodiscard]] QString ControlCaption(const LanguageTexts& texts, LanguageWindow window,
                                     const QString& control,
                                     std::optional<LanguageTarget> target = std::nullopt);

// The entries of SizeEngineBox, QualityBox and OptimBox in the current language.
[[nodiscard]] QStringList SizeEngineEntries(const LanguageTexts& texts);
[[nodiscard]] QStringList QualityEntries(const LanguageTexts& texts);
[[nodiscard]] QStringList OptimisationEntries(const LanguageTexts& texts);

// The widths the two style check boxes take for their texts: 13 pixels per character of
// [interface] 2 and 8 pixels per character of [interface] 4 with a blank appended.
[[nodiscard]] int BoldBtnWidth(const LanguageTexts& texts);
[[nodiscard]] int ItalicBtnWidth(const LanguageTexts& texts);
