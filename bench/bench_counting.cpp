// How long loading and counting a real text takes: 1, 2 and 20 MB of English prose read into a
// Workspace (decoding, the data-file scan, counting, ordering, the frequency grid), and the word
// ordering on its own. Counting again, plain and with every option of counting by language, on
// every text of the bench: the English ones and 2 MB each of German, Russian and Chinese.
#include "base/Host.h"
#include "model/Workspace.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"
#include "text/WordSort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Megabytes here are decimal: 20 of them are 20,000,000 bytes, not 20 times 1,048,576.
constexpr qsizetype kOneMegabyte = 1000 * 1000;
constexpr qsizetype kTwoMegabytes = 2 * kOneMegabyte;
constexpr qsizetype kTwentyMegabytes = 20 * kOneMegabyte;

// The bytes up to and including the last line break at or before limit.
QByteArray WholeLines(const QByteArray& bytes, qsizetype limit)
{
    // A text that already fits is returned whole, even when its last line has no break.
    if (bytes.size() <= limit)
        return bytes;
    // The search runs backwards from the last byte that fits. With limit 10 and breaks at 4 and 9,
    // end is 9 and ten bytes are kept; were the second break at 10, only five would be. The limit
    // must be at least 1, because a start of -1 means the end of the array.
    const qsizetype end = bytes.lastIndexOf('\n', limit - 1);
    // With no break in reach, the cut falls at limit itself, in the middle of a line.
    return bytes.left(end < 0 ? limit : end + 1);
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure, so a truncated text is never timed as if it were complete.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void LoadAndCount(benchmark::State& state, const QString& path, qsizetype bytes)
{
    QuietHost host;
    Workspace ws(host);
    for (auto _ : state) {
        if (!ReadText(ws, path)) {
            state.SkipWithError("the text could not be loaded");
            return;
        }
        benchmark::DoNotOptimize(ws.Words.DistinctWords);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.counters["lines"] = ws.LineCount;
    state.counters["distinct"] = ws.Words.DistinctWords;
}

void OrderWords(benchmark::State& state, const std::vector<QString>& words)
{
    const WordOrder order;
    for (auto _ : state) {
        // Each iteration needs a fresh copy, since a second Sort on the same vector would get
        // input already in order. The copying is part of the measured time, but QString shares its
        // data, so no characters are copied.
        std::vector<QString> copy = words;
        order.Sort(copy);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}

// The distinct words of a text, in a fixed shuffled order.
std::vector<QString> DistinctWordsOf(const QString& path)
{
    QuietHost host;
    Workspace ws(host);
    std::vector<QString> words;
    if (!ReadText(ws, path))
        return words;
    for (const QString& entry : std::as_const(ws.Words.WordEntries))
        words.push_back(EntryWord(entry));
    std::shuffle(words.begin(), words.end(), std::mt19937(20240611));
    return words;
}

enum class Counting
{
    Plain,
    Language, // stopwords, word forms, phrases, word breaks for scripts without spaces
    Keyness,  // the same, and weighed against a reference frequency file
};

// Counting the loaded text again, plain or with the options of counting that knows the language.
void CountAgain(benchmark::State& state, const QString& path, Counting counting, const QString& reference)
{
    QuietHost host;
    Workspace ws(host);
    ws.Folders.Root = QStringLiteral(NEMBRISCA_SHIPPED_DATA);
    if (!ReadText(ws, path)) {
        state.SkipWithError("the text cannot be read");
        return;
    }
    GenerationSettings& s = ws.Settings;
    s.StopwordBox = s.StemBox = s.PhraseBox = s.SegmentBox = counting != Counting::Plain;
    s.KeynessBox = counting == Counting::Keyness;
    s.ReferenceFile = reference;
    const QStringList text = ws.WorkingText;
    for (auto _ : state) {
        ws.WorkingText = text;
        ws.LastCount = {};
        (void)CountWords(ws);
        benchmark::DoNotOptimize(ws.Words.WordEntries.size());
    }
    state.counters["entries"] = static_cast<double>(ws.Words.WordEntries.size());
}

// Up to limit bytes of whole lines of a real text in a language: a file, or the files of a folder
// in name order (Debian's fortunes: the cookies without their index files). Empty when missing.
QByteArray LanguageText(const QString& path, qsizetype limit)
{
    QStringList files;
    if (QFileInfo(path).isDir()) {
        const QDir dir(path);
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name))
            if (info.suffix() != QLatin1String("dat"))
                files.append(info.filePath());
    } else if (QFileInfo(path).isFile()) {
        files.append(path);
    }
    QByteArray bytes;
    for (const QString& name : std::as_const(files)) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
        if (bytes.size() >= limit)
            break;
    }
    return WholeLines(bytes, limit);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QFile corpus(QStringLiteral(NEMBRISCA_CORPUS_DIR "/medium.txt"));
    if (!corpus.exists()) {
        // The 2 MB corpus lies beside the repository in the developers' workplace; elsewhere the
        // small novel of the tests is repeated up to the same sizes.
        std::fprintf(stderr, "bench_counting: no %s; repeating tests/data/corpus/small.txt instead\n",
                     qPrintable(corpus.fileName()));
        corpus.setFileName(QStringLiteral(NEMBRISCA_SMALL_CORPUS));
    }
    if (!corpus.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_counting: cannot read %s\n", qPrintable(corpus.fileName()));
        return 1;
    }
    const QByteArray medium = corpus.readAll();
    QTemporaryDir dir;
    const QString oneMegabyte = dir.filePath(QStringLiteral("1MB.txt"));
    const QString twoMegabytes = dir.filePath(QStringLiteral("2MB.txt"));
    const QString twentyMegabytes = dir.filePath(QStringLiteral("20MB.txt"));
    const QByteArray small = WholeLines(medium, kOneMegabyte);
    QByteArray large;
    large.reserve(kTwentyMegabytes + medium.size());
    while (large.size() < kTwentyMegabytes)
        large += medium;
    const QByteArray two = WholeLines(large, kTwoMegabytes);
    large = WholeLines(large, kTwentyMegabytes);
    if (!dir.isValid() || !WriteFile(oneMegabyte, small) || !WriteFile(twoMegabytes, two) ||
        !WriteFile(twentyMegabytes, large)) {
        std::fprintf(stderr, "bench_counting: cannot write the texts to %s\n", qPrintable(dir.path()));
        return 1;
    }

    const std::vector<QString> distinct = DistinctWordsOf(oneMegabyte);
    std::vector<QString> entries;
    {
        QuietHost host;
        Workspace ws(host);
        if (ReadText(ws, oneMegabyte)) {
            entries.assign(ws.Words.WordEntries.cbegin(), ws.Words.WordEntries.cend());
            std::shuffle(entries.begin(), entries.end(), std::mt19937(7));
        }
    }

    benchmark::RegisterBenchmark(
        "LoadAndCount/1MB", [&](benchmark::State& state) { LoadAndCount(state, oneMegabyte, small.size()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        "LoadAndCount/2MB", [&](benchmark::State& state) { LoadAndCount(state, twoMegabytes, two.size()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        "LoadAndCount/20MB",
        [&](benchmark::State& state) { LoadAndCount(state, twentyMegabytes, large.size()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // The texts of other languages: Debian's fortunes where they are installed, else the small
    // samples of the tests repeated up to the same size.
    struct Text
    {
        const char* name;
        QString path;
    };
    std::vector<Text> texts = {{"1MB", oneMegabyte}, {"2MB", twoMegabytes}, {"20MB", twentyMegabytes}};
    const struct
    {
        const char* name;
        const char* installed;
        const char* sample;
    } languages[] = {
        {"de-2MB", "/usr/share/games/fortunes/de", "de-fortunes.txt"},
        {"ru-2MB", "/usr/share/games/fortunes/ru", "ru-fortunes.txt"},
        {"zh-2MB", "/usr/share/games/fortunes/chinese", "zh-tang300.txt"},
    };
    for (const auto& language : languages) {
        QByteArray bytes = LanguageText(QString::fromLatin1(language.installed), kTwoMegabytes);
        if (bytes.size() < kTwoMegabytes / 2) {
            const QByteArray sample = LanguageText(QStringLiteral(NEMBRISCA_LANGUAGE_SAMPLES "/") +
                                                       QString::fromLatin1(language.sample),
                                                   kTwoMegabytes);
            bytes.clear();
            while (!sample.isEmpty() && bytes.size() < kTwoMegabytes)
                bytes += sample;
            std::fprintf(stderr, "bench_counting: no %s; repeating the sample %s instead\n",
                         language.installed, language.sample);
        }
        const QString path = dir.filePath(QString::fromLatin1(language.name) + QStringLiteral(".txt"));
        if (!WriteFile(path, bytes)) {
            std::fprintf(stderr, "bench_counting: cannot write %s\n", qPrintable(path));
            return 1;
        }
        texts.push_back({language.name, path});
    }
    // The reference of keyness: the frequency file of another English text.
    const QString reference = dir.filePath(QStringLiteral("reference_Freq.txt"));
    {
        QuietHost host;
        Workspace ws(host);
        QByteArray lines;
        if (ReadText(ws, QStringLiteral(NEMBRISCA_SMALL_CORPUS)))
            for (const QString& entry : std::as_const(ws.Words.WordEntries))
                lines += (EntryWord(entry) + QStringLiteral(": ") + QString::number(EntryCount(entry)) +
                          QLatin1Char('\n'))
                             .toUtf8();
        if (!WriteFile(reference, lines)) {
            std::fprintf(stderr, "bench_counting: cannot write %s\n", qPrintable(reference));
            return 1;
        }
    }
    for (const Text& text : texts) {
        const QString path = text.path;
        const std::string name = std::string("Count/") + text.name;
        benchmark::RegisterBenchmark(
            (name + "/plain").c_str(),
            [=](benchmark::State& state) { CountAgain(state, path, Counting::Plain, reference); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            (name + "/every language option").c_str(),
            [=](benchmark::State& state) { CountAgain(state, path, Counting::Language, reference); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            (name + "/and keyness").c_str(),
            [=](benchmark::State& state) { CountAgain(state, path, Counting::Keyness, reference); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("WordOrder/DistinctWordsOf1MB",
                                 [&](benchmark::State& state) { OrderWords(state, distinct); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("WordOrder/EntriesOf1MB",
                                 [&](benchmark::State& state) { OrderWords(state, entries); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
