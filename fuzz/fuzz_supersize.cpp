// Counts any bytes with the supersize tool's streaming count, in one part with tiny chunks and in
// three parts, and checks both against the rules read literally (the whole text decoded, split
// into lines, the characters deleted, cut at spaces, ASCII lower case).
#include "base/TextFile.h"
#include "text/Supersize.h"
#include "text/WordSort.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

QMap<QString, std::uint64_t> Literal(const QByteArray& bytes, const QString& characters)
{
    const QList<uint> deleted = characters.toUcs4();
    QMap<QString, std::uint64_t> counts;
    for (const QString& line : SplitLines(DecodeText(bytes))) {
        QList<uint> kept;
        for (uint code : line.toUcs4())
            if (!deleted.contains(code))
                kept.append(code);
        const QString cleaned =
            FromCodePoints(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
        for (const QString& piece : cleaned.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            ++counts[AsciiLower(piece)];
    }
    return counts;
}

QMap<QString, std::uint64_t> Streamed(const QString& path, const QString& characters, int threads,
                                      std::int64_t chunk)
{
    const Result<SupersizeCount> counted =
        CountSupersizeWords(path, characters, {threads, chunk, 4096}, nullptr);
    Check(counted.Ok());
    QMap<QString, std::uint64_t> counts;
    for (const auto& [word, n] : counted.Value().words) {
        const QString text =
            DecodeUtf8Piece(QByteArrayView(word.data(), static_cast<qsizetype>(word.size())), false);
        Check(!counts.contains(text));
        counts.insert(text, n);
    }
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 16))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("source.txt"));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(file.write(bytes) == bytes.size());
    }
    // The deleted characters: the apostrophe and the tab always, and a few beyond ASCII.
    const QString characters = QStringLiteral("'\t,.\u2014\u00e9") + QString::fromUcs4(U"\U0001F600", 1);
    const auto want = Literal(bytes, characters);
    // Invalid UTF-16 is decoded piecewise differently at its very end; only whole inputs compare.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (utf16 && (size % 2 != 0))
        return 0;
    Check(Streamed(path, characters, 1, 16) == want);
    Check(Streamed(path, characters, 3, 7) == want);
    return 0;
}
