// Merges any bytes as a frequency file together with a second one in the supersize form, with the
// default memory and fan-in and with a run a line and two files at a time: both ways give the same
// answer and the same bytes; a failed merge writes nothing; a merged result is in supersize's form
// and order (merged again, alone, it is read as a stream and stays as it is).
#include "FuzzSupport.h"

#include "text/FreqMerge.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    fuzz::Check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Every line of a merged result is "word: count" and ends in CR LF.
void CheckForm(const QByteArray& merged)
{
    fuzz::Check(merged.isEmpty() || merged.endsWith("\r\n"));
    for (const QByteArray& line : merged.split('\n')) {
        if (line.isEmpty())
            continue;
        fuzz::Check(line.endsWith('\r'));
        const qsizetype colon = line.lastIndexOf(": ");
        fuzz::Check(colon > 0);
        bool ok = false;
        (void)line.mid(colon + 2).chopped(1).toULongLong(&ok);
        fuzz::Check(ok);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 14))
        return 0;
    const QString input = fuzz::InputFile(data, size, QStringLiteral("input_Freq.txt"));
    static QTemporaryDir folder;
    fuzz::Check(folder.isValid());
    const QString second = QDir(folder.path()).filePath(QStringLiteral("second_Freq.txt"));
    {
        QFile file(second);
        fuzz::Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fuzz::Check(file.write("apple: 3\r\nthe: 1\r\n") > 0);
    }
    const QString out = QDir(folder.path()).filePath(QStringLiteral("out_Freq.txt"));
    const QString tightOut = QDir(folder.path()).filePath(QStringLiteral("tight_Freq.txt"));
    QFile::remove(out);
    QFile::remove(tightOut);

    const Result<FreqMergeSummary> merged = MergeFrequencyFiles({input, second}, out);
    FreqMergeOptions tight;
    tight.memoryBytes = 1;
    tight.fanIn = 2;
    const Result<FreqMergeSummary> tightMerged = MergeFrequencyFiles({second, input}, tightOut, tight);
    fuzz::Check(merged.Ok() == tightMerged.Ok());
    fuzz::Check(merged.Ok() || !QFile::exists(out));
    if (!merged.Ok())
        return 0;
    const QByteArray bytes = ReadFile(out);
    CheckForm(bytes);
    fuzz::Check(ReadFile(tightOut) == bytes);

    // In the word order already: merged again, alone, it is read as a stream and stays as it is.
    const QString again = QDir(folder.path()).filePath(QStringLiteral("again_Freq.txt"));
    FreqMergeOptions ours;
    ours.markIsText = true; // a merged result begins with no mark: a U+FEFF there is its first word's
    const Result<FreqMergeSummary> remerged = MergeFrequencyFiles({out}, again, ours);
    fuzz::Check(remerged.Ok() && remerged.Value().sortedFirst == 0);
    fuzz::Check(ReadFile(again) == bytes);
    return 0;
}
