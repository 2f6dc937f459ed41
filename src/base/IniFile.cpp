/*
 * Keeps an INI file as a list of lines, each with its full text, its kind and its trimmed name.
 * Loading or parsing text classifies the lines; lookups then find the first matching section and
 * search for a key inside its range. Values are not stored apart but cut out of the line's text at
 * each read, so a write changes the text and the next read sees it. Saving joins the texts again,
 * which is why comments and unknown lines survive. Nothing reaches the disk until Save() or
 * SaveAs() is called.
 */
#include "IniFile.h"

#include "base/FileNames.h"

#include <QFileInfo>
#include <QSet>

#include <climits>
#include <cstdint>

namespace {

bool IsBlank(const QString& text)
{
    return QStringView(text).trimmed().isEmpty();
}

// Each stored line is written with its own line end, so a break inside a name or value would come
// back as two lines at the next load.
bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool IsWrappedInQuotes(QStringView text)
{
    // The length test keeps a lone quote from counting as both ends; ValueOf() would otherwise
    // slice it to a negative length.
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Records a name in the set of those seen, case-folded as SameName() compares; false when it was
// there already.
bool AddName(QSet<QString>& seen, const QString& name)
{
    const qsizetype before = seen.size();
    seen.insert(name.toCaseFolded());
    return seen.size() != before;
}

// The value of a key line: what follows the first '=', trimmed, without a wrapping pair of quotes.
QString ValueOf(const QString& lineText)
{
    // Needs a line that holds '=', which ParseLine() ensures for key lines. Later '=' signs belong
    // to the value: "a = x=y" gives "x=y".
    QStringView value = QStringView(lineText).sliced(lineText.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (IsWrappedInQuotes(value))
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

// The value as it has to stand in the file to read back unchanged.
QString EncodeValue(const QString& value)
{
    // ValueOf() trims and then removes one pair of quotes, so one added pair is enough: a value
    // already in quotes, "a", is stored as ""a"" and reads back as "a" with its own quotes.
    if (value.size() != QStringView(value).trimmed().size() || IsWrappedInQuotes(value))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

// ParseLine() ends the name at the first ']', so "a]b" would read back as "a".
bool IsWritableSection(const QString& section)
{
    return !HasLineBreak(section) && !section.contains(QLatin1Char(']'));
}

// Each refused form would be parsed as something else: a leading '[' or ';' makes no key line, and
// a key "a=b" with value 1 would read back as key "a" with value "b=1". The name must be trimmed
// already, so that its first character is the one ParseLine() will test.
bool IsWritableKey(const QString& key)
{
    return !key.isEmpty() && !HasLineBreak(key) && !key.contains(QLatin1Char('=')) &&
           !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';'));
}

} // namespace

// The first character that is not whitespace decides first, then the position of '='. A line
// starting with '[' is therefore never a key, even when it is unclosed and holds a '=', as in
// "[a=b".
IniFile::Line IniFile::ParseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.startsWith(u'[')) {
        // "[Name]" with anything after the bracket ignored; an unclosed bracket is no section.
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimmed.sliced(1, close - 1).trimmed().toString();
        }
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    const qsizetype equals = trimmed.indexOf(u'=');
    // Above 0 rules out both a line without '=' (-1) and one that starts with it (0); these stay
    // Other.
    if (equals > 0) {
        // The trimmed line starts with neither '=' nor whitespace, so the key is never empty.
        line.kind = LineKind::Key;
        line.name = trimmed.first(equals).trimmed().toString();
    }
    return line;
}

void IniFile::SetLines(const QStringList& texts)
{
    lines.clear();
    lines.reserve(static_cast<size_t>(texts.size()));
    for (const QString& text : texts)
        lines.push_back(ParseLine(text));
}

Result<void> IniFile::Load(const QString& path)
{
    *this = IniFile();
    // Set before the first return, so Save() can create a file that did not exist when it was
    // loaded.
    filePath = path;
    if (!QFileInfo::exists(path))
        return {};
    // A pipe or a device is no settings file: reading one could wait for ever or never end.
    if (const QString refused = RefusedOutputTarget(path); !refused.isEmpty())
        return Error{ErrorKind::Unreadable, refused};
    const Result<TextFileContents> read = ReadTextFile(path);
    if (!read)
        return read.Failure();
    encoding = read.Value().encoding;
    SetLines(read.Value().lines);
    return {};
}

// The result has no path, so Save() fails on it; use SaveAs(). Its encoding stays at the default,
// UTF-8.
IniFile IniFile::FromText(const QString& text)
{
    IniFile ini;
    ini.SetLines(SplitLines(text));
    return ini;
}

IniFile IniFile::FromBytes(const QByteArray& bytes)
{
    IniFile ini;
    ini.SetLines(SplitLines(DecodeText(bytes, &ini.encoding)));
    return ini;
}

TextEncoding IniFile::SaveEncoding() const
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return encoding;
    case TextEncoding::Utf8:
    // Windows-1252 cannot hold every character a value may contain, so such a file turns into
    // UTF-8 when it is saved.
    case TextEncoding::Windows1252:
        break;
    }
    return TextEncoding::Utf8;
}

QString IniFile::ToText() const
{
    const QString lineEnd = QStringLiteral("\r\n");
    // Counted first so that the text is allocated once: "[A]" and "x=1" need 3 + 2 + 3 + 2 = 10
    // characters.
    qsizetype total = 0;
    for (const Line& line : lines)
        total += line.text.size() + lineEnd.size();
    QString text;
    text.reserve(total);
    for (const Line& line : lines) {
        text += line.text;
        text += lineEnd;
    }
    return text;
}

QByteArray IniFile::ToBytes() const
{
    return EncodeText(ToText(), SaveEncoding());
}

Result<void> IniFile::Save() const
{
    if (filePath.isEmpty())
        return Error{ErrorKind::NotFound, QStringLiteral("No file name to save to")};
    return SaveAs(filePath);
}

Result<void> IniFile::SaveAs(const QString& path) const
{
    return WriteFileAtomically(path, ToBytes());
}

// Gives indexes into the whole line list. With the lines "[A]", "x=1", "[B]", section A has header
// 0 and end 2, B has header 2 and end 3. The range is stale once lines are inserted or removed.
IniFile::Range IniFile::FindSection(const QString& section) const
{
    const QString name = section.trimmed();
    Range range;
    const auto count = static_cast<qsizetype>(lines.size());
    for (qsizetype i = 0; i < count; ++i) {
        const Line& line = lines[static_cast<size_t>(i)];
        if (line.kind != LineKind::Section)
            continue;
        // Any header ends the section, even one of the same name, so keys under a repeated header
        // are not seen by reads.
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (SameName(line.name, name))
            range.header = i;
    }
    if (range.header >= 0)
        range.end = count;
    return range;
}

// Returns an index into the whole line list, or -1. A missing section is accepted and gives -1,
// which lets callers pass the result of FindSection() straight in.
qsizetype IniFile::FindKey(const Range& range, const QString& key) const
{
    if (range.header < 0)
        return -1;
    const QString name = key.trimmed();
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const Line& line = lines[static_cast<size_t>(i)];
        if (line.kind == LineKind::Key && SameName(line.name, name))
            return i;
    }
    return -1;
}

bool IniFile::HasSection(const QString& section) const
{
    return FindSection(section).header >= 0;
}

bool IniFile::HasKey(const QString& section, const QString& key) const
{
    return FindKey(FindSection(section), key) >= 0;
}

// A repeated section is listed once, under its first spelling, in line with lookups that stop at
// the first one.
QStringList IniFile::Sections() const
{
    QStringList names;
    QSet<QString> seen;
    for (const Line& line : lines) {
        if (line.kind == LineKind::Section && AddName(seen, line.name))
            names.append(line.name);
    }
    return names;
}

// Looks at the first section of the name only, so each key listed is one that ReadString() can
// find.
QStringList IniFile::Keys(const QString& section) const
{
    QStringList names;
    QSet<QString> seen;
    const Range range = FindSection(section);
    if (range.header < 0)
        return names;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const Line& line = lines[static_cast<size_t>(i)];
        if (line.kind == LineKind::Key && AddName(seen, line.name))
            names.append(line.name);
    }
    return names;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    const qsizetype index = FindKey(FindSection(section), key);
    if (index < 0)
        return fallback;
    return ValueOf(lines[static_cast<size_t>(index)].text);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int fallback) const
{
    const qsizetype index = FindKey(FindSection(section), key);
    if (index < 0)
        return fallback;
    // The value is trimmed already, but a quoted one may still start with whitespace.
    const QString value = ValueOf(lines[static_cast<size_t>(index)].text);
    const QStringView text = QStringView(value).trimmed();
    qsizetype i = 0;
    bool negative = false;
    // At most one sign is taken. A sign with no digit right behind it, such as "-" or "- 5", gives
    // the fallback below.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size() || text[i] < u'0' || text[i] > u'9')
        return fallback;
    // Past INT_MAX + 1 the digits no longer matter: the result is clamped.
    constexpr std::int64_t limit = std::int64_t{INT_MAX} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Digits are still consumed but no longer added once the limit is passed, so a long number
        // cannot overflow 64 bits: "99999999999" stops growing at 9999999999 and ends as INT_MAX.
        // The limit is one above INT_MAX because -2147483648 is a valid int.
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        return INT_MAX;
    if (signedValue < INT_MIN)
        return INT_MIN;
    return static_cast<int>(signedValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    // The fallback travels as 1 or 0 and comes back as the same bool. Any other number, such as 2
    // or -1, reads as true.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    // All checks come before the first change, so a false result leaves the lines as they were.
    if (!IsWritableSection(sectionName) || !IsWritableKey(keyName) || HasLineBreak(value))
        return false;
    const QString encoded = EncodeValue(value);

    const Range range = FindSection(sectionName);
    if (range.header < 0) {
        // An empty file gets no leading blank line, and one that already ends in a blank line gets
        // no second.
        if (!lines.empty() && !IsBlank(lines.back().text))
            lines.push_back(ParseLine(QString()));
        lines.push_back(ParseLine(QLatin1Char('[') + sectionName + QLatin1Char(']')));
        lines.push_back(ParseLine(keyName + QLatin1Char('=') + encoded));
        return true;
    }

    const qsizetype index = FindKey(range, keyName);
    if (index >= 0) {
        // Keep everything up to the value: the key's spelling and the spacing around '='.
        Line& line = lines[static_cast<size_t>(index)];
        // Only the text changes; the stored name and kind stay valid because the part before '='
        // is kept. Writing 12 to "Size = 10" gives "Size = 12".
        qsizetype start = line.text.indexOf(QLatin1Char('=')) + 1;
        while (start < line.text.size() && line.text[start].isSpace())
            ++start;
        line.text = line.text.first(start) + encoded;
        return true;
    }

    // Starts right below the header for a section without keys, then moves past each key found.
    // With the header at 3, keys at 4 and 5 and a blank line at 6, the new key goes to 6 and the
    // blank line still separates the next section.
    qsizetype insertAt = range.header + 1;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (lines[static_cast<size_t>(i)].kind == LineKind::Key)
            insertAt = i + 1;
    }
    lines.insert(lines.begin() + insertAt, ParseLine(keyName + QLatin1Char('=') + encoded));
    return true;
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    // Written as digits because ReadBool() reads an integer and would not understand "true".
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Removes repeated lines of the key too. With "a=1" and "a=2" in the section, dropping only the
// first would make the next read give 2 instead of the fallback.
void IniFile::DeleteKey(const QString& section, const QString& key)
{
    const Range range = FindSection(section);
    if (range.header < 0)
        return;
    const QString name = key.trimmed();
    std::vector<Line> kept;
    kept.reserve(lines.size());
    const auto count = static_cast<qsizetype>(lines.size());
    for (qsizetype i = 0; i < count; ++i) {
        Line& line = lines[static_cast<size_t>(i)];
        const bool inRange = i > range.header && i < range.end;
        // The name is compared before the line is moved out; the old list is replaced as a whole
        // afterwards.
        if (!(inRange && line.kind == LineKind::Key && SameName(line.name, name)))
            kept.push_back(std::move(line));
    }
    lines = std::move(kept);
}

// Unlike DeleteKey(), this reaches repeated sections as well; otherwise a later one of the same
// name would become the first and be read.
void IniFile::EraseSection(const QString& section)
{
    const QString name = section.trimmed();
    std::vector<Line> kept;
    kept.reserve(lines.size());
    bool erasing = false;
    for (Line& line : lines) {
        // Decided anew at each header, so lines before the first section are kept, and the flag is
        // still set after the loop only when the last section was erased.
        if (line.kind == LineKind::Section)
            erasing = SameName(line.name, name);
        if (!erasing)
            kept.push_back(std::move(line));
    }
    // A section erased from the end of the file takes the blank lines that set it apart with it.
    if (erasing) {
        while (!kept.empty() && IsBlank(kept.back().text))
            kept.pop_back();
    }
    lines = std::move(kept);
}
