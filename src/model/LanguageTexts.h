#pragma once
// Every text the program shows, by section and key: [messages] 23 is section "messages", key 23.
// A key that the table does not hold gives an empty text. The pop-up hints of the controls are a
// table of their own, and the name of the current language and the languages on offer travel with
// the texts.

#include <QHash>
#include <QString>
#include <QStringList>

class LanguageTexts
{
public:
    [[nodiscard]] QString Text(const QString& section, int key) const;
    void SetText(const QString& section, int key, const QString& text);
    // The hint table ([hints] in a language file).
    [[nodiscard]] QString Hint(int key) const { return hints.value(key); }
    void SetHint(int key, const QString& text) { hints[key] = text; }
    // The names of list entries ([names] in a language file: "English name=name in this language"),
    // for lists whose entries are names rather than numbered texts (masks, colour schemes, codecs).
    // A name the language does not give stays English.
    [[nodiscard]] QString Name(const QString& english) const
    {
        return entryNames.value(english.trimmed().toLower(), english);
    }
    void SetName(const QString& english, const QString& text)
    {
        entryNames[english.trimmed().toLower()] = text;
    }
    // Empties the texts and the hints; the language's name and the list of languages stay.
    void Clear()
    {
        table.clear();
        hints.clear();
        entryNames.clear();
    }
    [[nodiscard]] bool IsEmpty() const { return table.isEmpty() && hints.isEmpty() && entryNames.isEmpty(); }

    // The current language ("English" until the settings file names another).
    [[nodiscard]] const QString& LanguageName() const { return languageName; }
    void SetLanguageName(const QString& name) { languageName = name; }
    // The languages of the languages folder, in menu order (menu entry n is element n - 1).
    [[nodiscard]] const QStringList& Languages() const { return languages; }
    void SetLanguages(const QStringList& names) { languages = names; }

    // The English texts that the program shows before any language file has been read.
    [[nodiscard]] static LanguageTexts BuiltInEnglish();

private:
    QHash<QString, QHash<int, QString>> table; // section (lower case) -> key -> text
    QHash<int, QString> hints;
    QHash<QString, QString> entryNames; // English name (lower case) -> name in the language
    QString languageName = QStringLiteral("English");
    QStringList languages;
};

// Shorthands for the three sections that most messages come from.
[[nodiscard]] inline QString SectionMessages()
{
    return QStringLiteral("messages");
}
[[nodiscard]] inline QString SectionInterface()
{
    return QStringLiteral("interface");
}
[[nodiscard]] inline QString SectionTemporary()
{
    return QStringLiteral("temporary");
}
