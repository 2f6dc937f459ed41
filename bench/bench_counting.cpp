// How long loading and counting a real text takes: 1, 2 and 20 MB of English prose read into a
// Workspace (decoding, the data-file scan, counting, ordering, the frequency grid), and the word
// ordering on its own.
#include "base/Host.h"
#include "model/Workspace.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"
#include "text/WordSort.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Answers every question with yes and shows nothing.
class SilentHost : public Host
{
public:
    MessageAnswer ShowMessage(MessageKind, MessageButtons buttons, const QString&) override
    {
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    void Show(Shown, const QString&) override {}
    void ShowSettingCaption(const QString&, const QString&) override {}
    void OpenProgress(const QString&, int, std::function<void()>) override {}
    void SetProgressStatus(const QString&) override {}
    void SetProgressValue(int) override {}
    void CloseProgress() override {}
    void ShowPicture(const QImage&) override {}
    void ProcessEvents() override {}
};

constexpr qsizetype kOneMegabyte = 1000 * 1000;
constexpr qsizetype kTwoMegabytes = 2 * kOneMegabyte;
constexpr qsizetype kTwentyMegabytes = 20 * kOneMegabyte;

// The bytes up to and including the last line break at or before limit.
QByteArray WholeLines(const QByteArray& bytes, qsizetype limit)
{
    if (bytes.size() <= limit)
        return bytes;
    const qsizetype end = bytes.lastIndexOf('\n', limit - 1);
    return bytes.left(end < 0 ? limit : end + 1);
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void LoadAndCount(benchmark::State& state, const QString& path, qsizetype bytes)
{
    SilentHost host;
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
        std::vector<QString> copy = words;
        order.Sort(copy);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}

// The distinct words of a text, in a fixed shuffled order.
std::vector<QString> DistinctWordsOf(const QString& path)
{
    SilentHost host;
    Workspace ws(host);
    std::vector<QString> words;
    if (!ReadText(ws, path))
        return words;
    for (const QString& entry : std::as_const(ws.Words.WordEntries))
        words.push_back(EntryWord(entry));
    std::shuffle(words.begin(), words.end(), std::mt19937(20240611));
    return words;
}

// Counting the loaded text again, plain or with every option of counting that knows the language
// (stopwords, word forms, phrases, word breaks for scripts without spaces).
void CountAgain(benchmark::State& state, const QString& path, bool knowing)
{
    SilentHost host;
    Workspace ws(host);
    ws.Folders.Root = QStringLiteral(NEMBRISCA_SHIPPED_DATA);
    if (!ReadText(ws, path)) {
        state.SkipWithError("the text cannot be read");
        return;
    }
    GenerationSettings& s = ws.Settings;
    s.StopwordBox = s.StemBox = s.PhraseBox = s.SegmentBox = knowing;
    const QStringList text = ws.WorkingText;
    for (auto _ : state) {
        ws.WorkingText = text;
        ws.LastCount = {};
        (void)CountWords(ws);
        benchmark::DoNotOptimize(ws.Words.WordEntries.size());
    }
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
        SilentHost host;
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
    benchmark::RegisterBenchmark("Count/2MB/plain",
                                 [&](benchmark::State& state) { CountAgain(state, twoMegabytes, false); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Count/2MB/every language option",
                                 [&](benchmark::State& state) { CountAgain(state, twoMegabytes, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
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
