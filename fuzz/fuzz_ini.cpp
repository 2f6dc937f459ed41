// Parses any bytes as an INI file, reads what it finds, writes keys and checks that the text keeps
// every line it was not asked to change and reads back what was written.
#include "base/IniFile.h"
#include "base/TextFile.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Enough of a large input to find faults without the reads dominating each run.
constexpr qsizetype kMaxSections = 32;
constexpr qsizetype kMaxKeys = 32;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Entry
{
    QString section;
    QString key;
    QString value;
};

std::vector<Entry> ReadEntries(const IniFile& ini)
{
    std::vector<Entry> entries;
    for (const QString& section : ini.Sections().mid(0, kMaxSections)) {
        Check(ini.HasSection(section));
        for (const QString& key : ini.Keys(section).mid(0, kMaxKeys)) {
            Check(ini.HasKey(section, key));
            entries.push_back({section, key, ini.ReadString(section, key)});
            (void)ini.ReadInteger(section, key, 0);
        }
    }
    return entries;
}

// Writes a value, then checks it reads back, also after a trip through the text, and that every
// other key reads as before.
void WriteAndCheck(const IniFile& original, const std::vector<Entry>& before, const QString& section,
                   const QString& key, const QString& value)
{
    IniFile ini = original;
    Check(ini.WriteString(section, key, value));
    const IniFile reread = IniFile::FromText(ini.ToText());
    Check(ini.ReadString(section, key) == value);
    Check(reread.ReadString(section, key) == value);
    for (const Entry& entry : before) {
        const bool written = entry.section.compare(section, Qt::CaseInsensitive) == 0 &&
                             entry.key.compare(key, Qt::CaseInsensitive) == 0;
        if (!written)
            Check(reread.ReadString(entry.section, entry.key) == entry.value);
    }
    (void)ini.ToBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const IniFile ini = IniFile::FromBytes(bytes);

    // Untouched, the text is the input's lines with CR LF line ends.
    const QStringList lines = SplitLines(DecodeText(bytes));
    QString expected;
    for (const QString& line : lines)
        expected += line + QStringLiteral("\r\n");
    Check(ini.ToText() == expected);

    const std::vector<Entry> entries = ReadEntries(ini);
    WriteAndCheck(ini, entries, QStringLiteral("Fuzz"), QStringLiteral("Written"),
                  QStringLiteral(" padded \"value\" "));
    if (!entries.empty()) {
        // Overwrite a key the input has, with a value the input has, and add a key to its section.
        const Entry& first = entries.front();
        const Entry& last = entries.back();
        WriteAndCheck(ini, entries, first.section, first.key, last.value);
        WriteAndCheck(ini, entries, last.section, QStringLiteral("Added"), first.value);
    }

    IniFile erased = ini;
    if (!entries.empty()) {
        erased.DeleteKey(entries.front().section, entries.front().key);
        Check(!erased.HasKey(entries.front().section, entries.front().key));
        erased.EraseSection(entries.back().section);
        Check(!erased.HasSection(entries.back().section));
    }
    (void)erased.ToBytes();
    return 0;
}
