#pragma once
// An INI file read and written by the Windows private-profile rules, keeping every line it does not
// change exactly as it was: the program's settings file and the INI files it exchanges.

#include "TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Sections are "[Name]" lines, keys are "Key=Value" lines; names match case-insensitively and the
// first of several equal sections or keys wins. Whitespace around names and values is dropped when
// reading, and a value wrapped in a pair of double quotes loses them. Comments (';'), blank lines
// and any other lines are kept but mean nothing; so do key lines before the first section.
class IniFile
{
public:
    IniFile() = default;

    // Replaces the contents with the file's. A missing file reads as empty and is not an error; a
    // file that exists but cannot be read leaves the contents empty and gives false with the reason.
    // Either way the path is kept for Save().
    Result<void> Load(const QString& path);
    // Parses text or file bytes (encoding detected as ReadTextFile does) without any file behind.
    [[nodiscard]] static IniFile FromText(const QString& text);
    [[nodiscard]] static IniFile FromBytes(const QByteArray& bytes);

    [[nodiscard]] const QString& Path() const { return filePath; }
    // The encoding the text was read in, and the one Save() writes: a byte-order mark or UTF-16 is
    // kept, anything else is written as UTF-8 without a byte-order mark.
    [[nodiscard]] TextEncoding Encoding() const { return encoding; }
    [[nodiscard]] TextEncoding SaveEncoding() const;

    // Every line, each ended by CR LF; and that text encoded in SaveEncoding().
    [[nodiscard]] QString ToText() const;
    [[nodiscard]] QByteArray ToBytes() const;
    // Writes ToBytes() atomically: the file is replaced whole or not at all. SaveAs() leaves Path()
    // as it is.
    Result<void> Save() const;
    Result<void> SaveAs(const QString& path) const;

    // Section and key names given to the functions below are trimmed first.
    [[nodiscard]] bool HasSection(const QString& section) const;
    [[nodiscard]] bool HasKey(const QString& section, const QString& key) const;
    // The names as first spelt in the file, each once, in file order.
    [[nodiscard]] QStringList Sections() const;
    [[nodiscard]] QStringList Keys(const QString& section) const;

    // A key that is present gives its value even when that is empty.
    [[nodiscard]] QString ReadString(const QString& section, const QString& key,
                                     const QString& fallback = {}) const;
    // As GetPrivateProfileInt reads: an optional sign and the decimal digits that follow it, so
    // "12abc" gives 12 and "0x10" gives 0. A value that does not start with digits (after the
    // sign) gives the fallback; one beyond the range of int gives the nearest int.
    [[nodiscard]] int ReadInteger(const QString& section, const QString& key, int fallback) const;
    // An integer as above, true when it is not 0; "true" or "yes" give the fallback.
    [[nodiscard]] bool ReadBool(const QString& section, const QString& key, bool fallback) const;

    // Replaces the value of the key in place, keeping the rest of its line; a new key goes after the
    // last key line of its section, a new section at the end of the file after a blank line. A value
    // that would not read back as written (whitespace at either end, or wrapped in double quotes) is
    // written inside double quotes, so ReadString() gives back exactly what was written.
    // Nothing is written, and the result is false, when the section or key cannot be a name (a key
    // that is empty, holds '=' or starts with '[' or ';'; a section holding ']') or when any of the
    // three holds a line break.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    // Removes every line of the key in the section that reads see.
    void DeleteKey(const QString& section, const QString& key);
    // Removes every section of that name with all of its lines.
    void EraseSection(const QString& section);

private:
    enum class LineKind : unsigned char
    {
        Other,
        Section,
        Key,
    };
    struct Line
    {
        QString text;
        QString name; // the trimmed section or key name
        LineKind kind = LineKind::Other;
    };
    // The lines of the first section of a name: its header, and one past its last line.
    struct Range
    {
        qsizetype header = -1;
        qsizetype end = -1;
    };

    static Line ParseLine(const QString& text);
    void SetLines(const QStringList& lines);
    [[nodiscard]] Range FindSection(const QString& section) const;
    [[nodiscard]] qsizetype FindKey(const Range& range, const QString& key) const;

    QString filePath;
    TextEncoding encoding = TextEncoding::Utf8;
    std::vector<Line> lines;
};
