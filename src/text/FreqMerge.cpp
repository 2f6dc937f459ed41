#include "FreqMerge.h"

#include "base/TextFile.h"
#include "text/WordSort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr qint64 kChunkBytes = qint64{1} << 20;

// How the bytes of a file become UTF-8 lines: as they are, byte by byte from Windows-1252, or
// through a decoder (UTF-16, or UTF-8 after a byte-order mark, where a broken sequence becomes the
// replacement character as the text reader has it).
enum class Feed
{
    Raw,
    Windows1252,
    Decoder,
};

// A file's lines as UTF-8 bytes, a chunk at a time. Lines end at CR, LF or CR LF; lines of nothing
// but blanks are skipped. A line returned stays valid until the next call.
class LineReader
{
public:
    bool Open(const QString& path, Feed how, QStringDecoder::Encoding encoding = QStringDecoder::Utf8)
    {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return false;
        }
        feed = how;
        if (feed == Feed::Decoder)
            decoder = std::make_unique<QStringDecoder>(encoding);
        return true;
    }

    // The next line that holds something; false at the end of the file or on a read error.
    bool Next(QByteArrayView& line)
    {
        for (;;) {
            const char* data = buffer.constData();
            const qsizetype size = buffer.size();
            if (pos < size && pendingCr && data[pos] == '\n')
                ++pos; // the LF of a CR LF whose CR ended the last line
            pendingCr = false;
            qsizetype end = pos;
            while (end < size && data[end] != '\n' && data[end] != '\r')
                ++end;
            if (end < size || (atEnd && pos < size)) {
                ++lineNumber;
                const qsizetype start = pos;
                pos = end < size ? end + 1 : end;
                pendingCr = end < size && data[end] == '\r';
                qsizetype last = end;
                while (last > start && (data[last - 1] == ' ' || data[last - 1] == '\t'))
                    --last;
                if (last > start) {
                    line = QByteArrayView(data + start, end - start);
                    return true;
                }
                continue;
            }
            if (atEnd)
                return false;
            if (!Fill())
                return false;
        }
    }

    [[nodiscard]] qint64 LineNumber() const { return lineNumber; }
    [[nodiscard]] const QString& Error() const { return error; }

private:
    // Keeps the unread rest and appends the next chunk.
    bool Fill()
    {
        buffer.remove(0, pos);
        pos = 0;
        const QByteArray chunk = file.read(kChunkBytes);
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                error = file.errorString();
                return false;
            }
            atEnd = true;
            if (decoder)
                buffer += QString(decoder->decode(QByteArrayView())).toUtf8();
            return true;
        }
        switch (feed) {
        case Feed::Raw:
            buffer += chunk;
            break;
        case Feed::Windows1252:
            buffer += DecodeWindows1252(chunk).toUtf8();
            break;
        case Feed::Decoder:
            buffer += QString(decoder->decode(chunk)).toUtf8();
            break;
        }
        return true;
    }

    QFile file;
    Feed feed = Feed::Raw;
    std::unique_ptr<QStringDecoder> decoder;
    QByteArray buffer;
    qsizetype pos = 0;
    bool atEnd = false;
    bool pendingCr = false;
    qint64 lineNumber = 0;
    QString error;
};

// "word: count", "word:count": the count is the whole number after the last colon, blanks around
// it allowed.
bool ParseFreqLine(QByteArrayView line, QByteArrayView& word, std::uint64_t& count)
{
    const qsizetype colon = line.lastIndexOf(':');
    if (colon <= 0)
        return false;
    qsizetype i = colon + 1;
    const qsizetype n = line.size();
    const auto blank = [&line](qsizetype at) { return line[at] == ' ' || line[at] == '\t'; };
    while (i < n && blank(i))
        ++i;
    if (i < n && line[i] == '+')
        ++i;
    std::uint64_t value = 0;
    bool any = false;
    while (i < n && line[i] >= '0' && line[i] <= '9') {
        const auto digit = static_cast<std::uint64_t>(line[i] - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
        any = true;
        ++i;
    }
    while (i < n && blank(i))
        ++i;
    if (!any || i != n)
        return false;
    word = line.first(colon);
    count = value;
    return true;
}

QString WordText(QByteArrayView bytes)
{
    // A mark at a word's start is the character U+FEFF, as in the middle of the counted text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodeUtf8Piece(bytes, false);
    return QString::fromUtf8(bytes);
}

QString BadLineText(const QString& path, qint64 line)
{
    return QStringLiteral("\"%1\", line %2: not a \"word: count\" line").arg(path).arg(line);
}

// A word of a stream: its UTF-8 bytes as written, its text only once a comparison needs it (heads
// equal as bytes are the same word, and the streams of the parts of one text share most words).
struct Entry
{
    QByteArray bytes;
    std::uint64_t count = 0;

    const QString& Text() const
    {
        if (!decoded) {
            text = WordText(bytes);
            decoded = true;
        }
        return text;
    }
    void Set(QByteArrayView word, std::uint64_t n)
    {
        bytes.resize(word.size());
        std::memcpy(bytes.data(), word.data(), static_cast<std::size_t>(word.size()));
        count = n;
        decoded = false;
    }

private:
    mutable QString text;
    mutable bool decoded = false;
};

enum class Fault
{
    None,
    OutOfOrder, // not in the word order, or not UTF-8: to be sorted first
    BadLine,
    ReadError,
};

// One input in the word order, a word at a time. Whether it is in order shows in the merge's output.
class SortedStream
{
public:
    // markIsText: a byte-order mark at the file's start belongs to the first word (a file of our
    // own); else such a file goes the way of the decoder, which drops the mark.
    SortedStream(QString filePath, bool markIsText) : path(std::move(filePath)), ownFile(markIsText) {}

    bool Open()
    {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return Failed(Fault::ReadError,
                          QStringLiteral("cannot read \"%1\": %2").arg(path, probe.errorString()));
        const QByteArray start = probe.peek(3);
        if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF") ||
            (!ownFile && start.startsWith("\xEF\xBB\xBF")))
            return Failed(Fault::OutOfOrder, {});
        probe.close();
        if (!reader.Open(path, Feed::Raw))
            return Failed(Fault::ReadError,
                          QStringLiteral("cannot read \"%1\": %2").arg(path, reader.Error()));
        return Advance();
    }

    // Moves to the next word; false at the end or on a fault.
    bool Advance()
    {
        QByteArrayView line;
        if (!reader.Next(line)) {
            ended = true;
            if (!reader.Error().isEmpty())
                return Failed(Fault::ReadError,
                              QStringLiteral("cannot read \"%1\": %2").arg(path, reader.Error()));
            return false;
        }
        QByteArrayView word;
        std::uint64_t count = 0;
        if (!ParseFreqLine(line, word, count))
            return Failed(Fault::BadLine, BadLineText(path, reader.LineNumber()));
        const auto* bytes = reinterpret_cast<const unsigned char*>(word.data());
        if (CompleteUtf8Prefix(bytes, word.size()) != word.size())
            return Failed(Fault::OutOfOrder, {});
        head.Set(word, count);
        return true;
    }

    [[nodiscard]] const Entry& Head() const { return head; }
    [[nodiscard]] Fault FaultKind() const { return fault; }
    [[nodiscard]] const QString& FaultText() const { return faultText; }

private:
    bool Failed(Fault kind, const QString& text)
    {
        fault = kind;
        faultText = text;
        ended = true;
        return false;
    }

    QString path;
    bool ownFile = false;
    LineReader reader;
    Entry head;
    bool ended = false;
    Fault fault = Fault::None;
    QString faultText;
};

// The output in the supersize form, written a megabyte at a time.
class FreqWriter
{
public:
    explicit FreqWriter(QIODevice& target) : device(target) { buffer.reserve(kChunkBytes + 4096); }

    bool Write(const QByteArray& word, std::uint64_t count)
    {
        buffer += word;
        buffer += ": ";
        buffer += QByteArray::number(static_cast<qulonglong>(count));
        buffer += "\r\n";
        ++words;
        return buffer.size() < kChunkBytes || Flush();
    }

    bool Flush()
    {
        if (!buffer.isEmpty() && device.write(buffer) != buffer.size())
            return false;
        buffer.clear();
        return true;
    }

    [[nodiscard]] std::uint64_t Words() const { return words; }

private:
    QIODevice& device;
    QByteArray buffer;
    std::uint64_t words = 0;
};

struct MergeOutcome
{
    Fault fault = Fault::None;
    int stream = -1; // the input at fault
    QString text;
    std::uint64_t words = 0;
};

// Merges the inputs, all in the word order, into device. Heads equal as text are one word, their
// counts added up. An input out of order shows as a word that does not follow the one written
// before it (a word twice in a row in one input is simply added up). checked: the inputs were read
// through once already, or are files of our own.
MergeOutcome MergeStreams(const QStringList& paths, QIODevice& device, const WordOrder& order, bool checked)
{
    MergeOutcome outcome;
    std::vector<std::unique_ptr<SortedStream>> streams;
    streams.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths)
        streams.push_back(std::make_unique<SortedStream>(path, checked));
    const auto failedAt = [&](std::size_t i) {
        outcome.fault = streams[i]->FaultKind();
        outcome.stream = static_cast<int>(i);
        outcome.text = streams[i]->FaultText();
        return outcome;
    };
    std::vector<std::size_t> heap;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (streams[i]->Open())
            heap.push_back(i);
        else if (streams[i]->FaultKind() != Fault::None)
            return failedAt(i);
    }
    // A min-heap of the streams by their heads.
    const auto later = [&](std::size_t a, std::size_t b) {
        const Entry& x = streams[a]->Head();
        const Entry& y = streams[b]->Head();
        return x.bytes != y.bytes && order.Less(y.Text(), x.Text());
    };
    std::make_heap(heap.begin(), heap.end(), later);
    FreqWriter writer(device);
    Entry word;
    QString before;
    bool first = true;
    std::vector<std::size_t> holding;
    while (!heap.empty()) {
        // Every stream whose head is the smallest word leaves the heap before any moves on: the
        // heap then compares equal heads, which needs no collation.
        holding.clear();
        do {
            std::pop_heap(heap.begin(), heap.end(), later);
            holding.push_back(heap.back());
            heap.pop_back();
        } while (!heap.empty() &&
                 streams[heap.front()]->Head().bytes == streams[holding.front()]->Head().bytes);
        word = streams[holding.front()]->Head();
        std::uint64_t total = 0;
        for (const std::size_t s : holding) {
            const std::uint64_t count = streams[s]->Head().count;
            if (total > std::numeric_limits<std::uint64_t>::max() - count) {
                outcome.fault = Fault::BadLine;
                outcome.text =
                    QStringLiteral("the count of \"%1\" is larger than the largest count").arg(word.Text());
                return outcome;
            }
            total += count;
            if (streams[s]->Advance()) {
                heap.push_back(s);
                std::push_heap(heap.begin(), heap.end(), later);
            } else if (streams[s]->FaultKind() != Fault::None) {
                return failedAt(s);
            }
        }
        // Sorted inputs give every word after the one before; anything else is an input out of order.
        if (!first && !order.Less(before, word.Text())) {
            outcome.fault = Fault::OutOfOrder;
            return outcome;
        }
        before = word.Text();
        first = false;
        if (!writer.Write(word.bytes, total)) {
            outcome.fault = Fault::ReadError;
            outcome.text = device.errorString();
            return outcome;
        }
    }
    if (!writer.Flush()) {
        outcome.fault = Fault::ReadError;
        outcome.text = device.errorString();
        return outcome;
    }
    outcome.words = writer.Words();
    return outcome;
}

// A device that keeps nothing: an input read through to see whether it is in order.
class NullDevice : public QIODevice
{
public:
    NullDevice() { (void)open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

// The feed that decodes a file as the text reader decodes it: after a byte-order mark as it says,
// without one as UTF-8 when the whole file is valid UTF-8, else as Windows-1252.
bool ChooseFeed(const QString& path, bool markIsText, Feed& feed, QStringDecoder::Encoding& encoding,
                QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray head = file.peek(3);
    if ((!markIsText && head.startsWith("\xEF\xBB\xBF")) || head.startsWith("\xFF\xFE") ||
        head.startsWith("\xFE\xFF")) {
        feed = Feed::Decoder;
        encoding = head.startsWith("\xEF\xBB\xBF") ? QStringDecoder::Utf8
                   : head.startsWith("\xFF\xFE")   ? QStringDecoder::Utf16LE
                                                   : QStringDecoder::Utf16BE;
        return true;
    }
    QByteArray carried;
    for (;;) {
        const QByteArray chunk = file.read(kChunkBytes);
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                error = file.errorString();
                return false;
            }
            break;
        }
        const QByteArray bytes = carried + chunk;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        const std::int64_t complete = CompleteUtf8Prefix(p, bytes.size());
        if (complete < 0 || bytes.size() - complete > 3) {
            feed = Feed::Windows1252;
            return true;
        }
        carried = bytes.sliced(complete);
    }
    feed = carried.isEmpty() ? Feed::Raw : Feed::Windows1252;
    return true;
}

// Sorts one input into runs in the word order, each of at most the memory given, equal words
// added up; returns the run files, or an error text.
struct Runs
{
    QStringList files;
    QString error;
};

Runs SortInRuns(const QString& path, const QString& folder, int& counter, std::int64_t memoryBytes,
                bool markIsText, const WordOrder& order)
{
    Runs runs;
    Feed feed = Feed::Raw;
    QStringDecoder::Encoding encoding = QStringDecoder::Utf8;
    if (!ChooseFeed(path, markIsText, feed, encoding, runs.error)) {
        runs.error = QStringLiteral("cannot read \"%1\": %2").arg(path, runs.error);
        return runs;
    }
    LineReader reader;
    if (!reader.Open(path, feed, encoding)) {
        runs.error = QStringLiteral("cannot read \"%1\": %2").arg(path, reader.Error());
        return runs;
    }
    std::vector<QString> words;
    std::vector<std::uint64_t> counts;
    std::int64_t used = 0;
    const auto writeRun = [&]() -> bool {
        const std::vector<std::size_t> sorted = order.SortedPositions(words);
        const QString file = QDir(folder).filePath(QStringLiteral("run-%1.txt").arg(++counter));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) {
            runs.error = QStringLiteral("cannot write \"%1\": %2").arg(file, out.errorString());
            return false;
        }
        FreqWriter writer(out);
        std::size_t i = 0;
        while (i < sorted.size()) {
            const QString& text = words[sorted[i]];
            std::uint64_t total = 0;
            std::size_t j = i;
            for (; j < sorted.size() && words[sorted[j]] == text; ++j) {
                if (total > std::numeric_limits<std::uint64_t>::max() - counts[sorted[j]]) {
                    runs.error =
                        QStringLiteral("the count of \"%1\" is larger than the largest count").arg(text);
                    return false;
                }
                total += counts[sorted[j]];
            }
            if (!writer.Write(text.toUtf8(), total)) {
                runs.error = QStringLiteral("cannot write \"%1\": %2").arg(file, out.errorString());
                return false;
            }
            i = j;
        }
        if (!writer.Flush()) {
            runs.error = QStringLiteral("cannot write \"%1\": %2").arg(file, out.errorString());
            return false;
        }
        runs.files.append(file);
        words.clear();
        counts.clear();
        used = 0;
        return true;
    };
    QByteArrayView line;
    while (reader.Next(line)) {
        QByteArrayView word;
        std::uint64_t count = 0;
        if (!ParseFreqLine(line, word, count)) {
            runs.error = BadLineText(path, reader.LineNumber());
            return runs;
        }
        words.push_back(WordText(word));
        counts.push_back(count);
        // The word, its copies and keys while it is sorted, and the lists' own slots.
        used += 192 + 8 * words.back().size();
        if (used >= memoryBytes && !writeRun())
            return runs;
    }
    if (!reader.Error().isEmpty()) {
        runs.error = QStringLiteral("cannot read \"%1\": %2").arg(path, reader.Error());
        return runs;
    }
    if (!words.empty())
        (void)writeRun();
    return runs;
}

// A merge stopped by one of its inputs: a line of another form is BadData, a read that failed
// Unreadable.
Error FaultError(const MergeOutcome& outcome)
{
    return {outcome.fault == Fault::ReadError ? ErrorKind::Unreadable : ErrorKind::BadData, outcome.text};
}

} // namespace

Result<FreqMergeSummary> MergeFrequencyFiles(const QStringList& inputs, const QString& output,
                                             const FreqMergeOptions& options)
{
    FreqMergeSummary result;
    if (inputs.isEmpty())
        return Error{ErrorKind::NotFound, QStringLiteral("no frequency file to merge")};
    for (const QString& input : inputs) {
        const QFileInfo info(input);
        if (!info.isFile())
            return Error{info.exists() ? ErrorKind::Unreadable : ErrorKind::NotFound,
                         QStringLiteral("cannot read \"%1\": %2")
                             .arg(input, info.exists() ? QStringLiteral("it is not a file")
                                                       : QStringLiteral("no such file"))};
    }
    const WordOrder order;
    const int fanIn = std::max(2, options.fanIn);

    const auto writeOutput = [&](const QStringList& sources, bool checked, MergeOutcome& outcome) {
        return WriteThroughTemporaryFile(output, [&](QIODevice& device) -> Result<void> {
            outcome = MergeStreams(sources, device, order, checked);
            if (outcome.fault == Fault::None)
                return {};
            return Error{ErrorKind::Failed, QStringLiteral("merge stopped")};
        });
    };

    // The common case: every input is a supersize result, in order; one pass, nothing sorted.
    if (inputs.size() <= fanIn) {
        MergeOutcome outcome;
        const Result<void> written = writeOutput(inputs, options.markIsText, outcome);
        if (written.Ok()) {
            result.words = outcome.words;
            return result;
        }
        if (outcome.fault == Fault::None)
            return Error{written.Kind(),
                         QStringLiteral("cannot write \"%1\": %2").arg(output, written.Text())};
        if (outcome.fault != Fault::OutOfOrder)
            return FaultError(outcome);
    }

    // Some input is not in order: each one that is not is sorted into runs first, and the runs
    // are merged with the rest, at most fanIn files at a time.
    const QString base = options.workFolder.isEmpty() ? QFileInfo(output).absolutePath() : options.workFolder;
    QTemporaryDir work(QDir(base).filePath(QStringLiteral(".merge-freq-XXXXXX")));
    if (!work.isValid())
        return Error{ErrorKind::Unwritable,
                     QStringLiteral("cannot make a work folder in \"%1\": %2").arg(base, work.errorString())};
    int counter = 0;
    QStringList sources;
    for (const QString& input : inputs) {
        // Read through once as a stream: an input in order is kept as it is.
        NullDevice nowhere;
        const MergeOutcome check = MergeStreams({input}, nowhere, order, options.markIsText);
        if (check.fault == Fault::None) {
            sources.append(input);
            continue;
        }
        if (check.fault != Fault::OutOfOrder)
            return FaultError(check);
        const Runs runs =
            SortInRuns(input, work.path(), counter, options.memoryBytes, options.markIsText, order);
        if (!runs.error.isEmpty())
            return Error{ErrorKind::Failed, runs.error};
        sources += runs.files;
        ++result.sortedFirst;
    }
    while (sources.size() > fanIn) {
        QStringList merged;
        for (qsizetype from = 0; from < sources.size(); from += fanIn) {
            const QStringList group = sources.mid(from, fanIn);
            if (group.size() == 1) {
                merged += group;
                continue;
            }
            const QString file = QDir(work.path()).filePath(QStringLiteral("merge-%1.txt").arg(++counter));
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly)) {
                const Error failure = FileDeviceError(out, FileUse::Writing, errno);
                return Error{failure.kind,
                             QStringLiteral("cannot write \"%1\": %2").arg(file, out.errorString())};
            }
            const MergeOutcome outcome = MergeStreams(group, out, order, true);
            if (outcome.fault != Fault::None)
                return FaultError(outcome);
            merged.append(file);
        }
        sources = merged;
    }
    MergeOutcome outcome;
    const Result<void> written = writeOutput(sources, true, outcome);
    if (!written.Ok()) {
        if (outcome.fault != Fault::None)
            return FaultError(outcome);
        return Error{written.Kind(), QStringLiteral("cannot write \"%1\": %2").arg(output, written.Text())};
    }
    result.words = outcome.words;
    return result;
}
