// Fuzz target: any bytes as a language file. Every text must come out cut to 2047 characters
// before its padding, the padded captions must carry their blanks, and the hints none.
#include "base/IniFile.h"
#include "shell/LanguageFile.h"
#include "model/LanguageTexts.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const IniFile ini = IniFile::FromBytes(bytes);
    LanguageTexts texts = LanguageTexts::BuiltInEnglish();
    texts.SetLanguageName(QStringLiteral("Fuzz"));
    ReadLanguageTexts(texts, ini);
    Check(texts.LanguageName() == QStringLiteral("Fuzz"));
    for (const LanguageKeyRange& range : LanguageKeyRanges()) {
        for (int key = range.first; key <= range.last; ++key) {
            const QString text =
                range.section == QLatin1String("hints") ? texts.Hint(key) : texts.Text(range.section, key);
            Check(text.size() <= kLongestLanguageText + 3);
            const QString raw = ini.ReadString(range.section, QString::number(key));
            if (range.section == QLatin1String("hints"))
                Check(text == raw.left(text.size()) && text.size() <= kLongestLanguageText);
            else
                Check(text.contains(raw.left(kLongestLanguageText - 1)));
        }
    }
    Check(texts.Text(QStringLiteral("interface"), 16).startsWith(QStringLiteral("  ")));
    Check(texts.Text(QStringLiteral("interface"), 16).endsWith(QLatin1Char(' ')));
    Check(texts.Text(QStringLiteral("educational"), 18).startsWith(QLatin1Char(' ')));
    // Keys beyond the ranges are never read.
    Check(texts.Text(QStringLiteral("interface"), 350).isEmpty());
    Check(texts.Hint(301).isEmpty());
    return 0;
}
