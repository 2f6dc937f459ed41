#pragma once
// Every text the program shows, by section and key: [messages] 23 is section "messages", key 23.
// A key that the table does not hold gives an empty text.

#include <QHash>
#include <QString>

class LanguageTexts
{
public:
    [[nodiscard]] QString Text(const QString& section, int key) const;
    void SetText(const QString& section, int key, const QString& text);
    void Clear() { table.clear(); }
    [[nodiscard]] bool IsEmpty() const { return table.isEmpty(); }

    // The English texts that the program shows before any language file has been read.
    [[nodiscard]] static LanguageTexts BuiltInEnglish();

private:
    QHash<QString, QHash<int, QString>> table; // section (lower case) -> key -> text
};

// Shorthands for the three sections that most messages come from.
[[nodiscard]] inline QString SectionMessages() { return QStringLiteral("messages"); }
[[nodiscard]] inline QString SectionInterface() { return QStringLiteral("interface"); }
[[nodiscard]] inline QString SectionTemporary() { return QStringLiteral("temporary"); }
