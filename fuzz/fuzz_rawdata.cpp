// Fuzz target: any bytes as a raw data file. The bytes are deciphered and enciphered again (the
// cipher must give back every byte, at the same length), and read as the plain lines of a raw
// data file: what is accepted must be written again as lines that read back to the same words.
#include "shell/RawDataCipher.h"
#include "shell/RawDataFile.h"
#include "shell/SettingsFile.h"

#include "base/TextFile.h"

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

void CheckSameWords(const PlacedList& a, const PlacedList& b)
{
    Check(a.Count() == b.Count());
    for (int i = 1; i <= a.Count(); ++i) {
        Check(a[i].X == b[i].X && a[i].Y == b[i].Y && a[i].Color == b[i].Color && a[i].Word == b[i].Word);
        Check(a[i].Count == b[i].Count && a[i].FontIndex == b[i].FontIndex && a[i].Size == b[i].Size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    bool ok = false;
    const QByteArray plain = DecipherRawData(bytes, DefaultRawDataPassPhrase(), &ok);
    Check(ok && plain.size() == bytes.size());
    Check(EncipherRawData(plain, DefaultRawDataPassPhrase()) == bytes);

    for (const QByteArray& text : {bytes, plain}) {
        const QStringList lines = SplitLines(DecodeText(text));
        for (const QString& line : lines)
            (void)SplitCommaText(line);
        if (lines.size() >= 1)
            (void)HexTextToColor(lines[0]);
        const auto content = ParseRawDataLines(lines, 877, 618);
        if (!content)
            continue;
        Check(content->words.Count() == lines.size() - 3);
        QStringList again = {lines[0], lines[1], lines[2]};
        for (int i = 1; i <= content->words.Count(); ++i) {
            const TPlaced& word = content->words[i];
            Check(word.Angle > -360.0f && word.Angle < 360.0f);
            again.append(RawWordLine(i, word, QStringLiteral("Font, \"quoted\"")));
        }
        const auto reread = ParseRawDataLines(again, 877, 618);
        Check(reread.has_value());
        CheckSameWords(content->words, reread->words);
    }
    return 0;
}
