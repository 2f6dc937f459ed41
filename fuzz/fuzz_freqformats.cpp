// Fuzz target: any bytes as a frequency source in the forms of other tools. Whatever form is
// recognised, the lines it becomes are the program's own "word:count" lines: a word without a colon
// or a line break, then a count of digits.
#include "FuzzSupport.h"

#include "base/TextFile.h"
#include "text/FrequencyFormats.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList lines = SplitLines(DecodeText(bytes));
    for (const QString& line : lines) {
        (void)SplitCsvRecord(line);
        (void)SplitCsvRecord(line, QLatin1Char('\t'));
    }
    const FrequencyReading reading = RecogniseFrequencyForm(lines);
    if (reading.form == FrequencyForm::None)
        return 0;
    fuzz::Check(!FrequencyFormName(reading).isEmpty());
    ConvertFrequencyLines(lines, reading);
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        fuzz::Check(colon > 0 && line.lastIndexOf(QLatin1Char(':')) == colon);
        fuzz::Check(colon + 1 < line.size());
        for (qsizetype i = colon + 1; i < line.size(); ++i)
            fuzz::Check(line[i] >= QLatin1Char('0') && line[i] <= QLatin1Char('9'));
        fuzz::Check(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
    }
    return 0;
}
