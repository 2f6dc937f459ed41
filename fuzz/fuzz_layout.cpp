// Fuzz target: any bytes as a layout file, read as JSON and as CSV. A layout that is accepted keeps
// to the bounds that protect the memory (canvas sides and area, sizes, positions, number of words)
// and has a font for every word; the CSV text splitter underneath must not fail on any bytes.
#include "FuzzSupport.h"

#include "base/TextFile.h"
#include "shell/LayoutData.h"
#include "text/CsvText.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

void CheckContent(const LayoutContent& content)
{
    fuzz::Check(content.width >= 1 && content.width <= kLargestLayoutSide);
    fuzz::Check(content.height >= 1 && content.height <= kLargestLayoutSide);
    fuzz::Check(qint64(content.width) * content.height <= kLargestLayoutArea);
    fuzz::Check(content.words.Count() <= kLargestLayoutWords);
    fuzz::Check(content.fonts.size() == static_cast<size_t>(content.words.Count()));
    for (int i = 1; i <= content.words.Count(); ++i) {
        const TPlaced& word = content.words[i];
        fuzz::Check(!word.Word.isEmpty() && !content.fonts[static_cast<size_t>(i - 1)].isEmpty());
        fuzz::Check(word.Size >= 1 && word.Size <= kLargestLayoutPoints);
        fuzz::Check(word.Angle > -360.0f && word.Angle < 360.0f);
        fuzz::Check(word.Count >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CsvTable table = ParseCsvText(DecodeText(bytes));
    fuzz::Check(table.records.size() == table.lines.size());
    for (const LayoutFormat format : {LayoutFormat::Json, LayoutFormat::Csv}) {
        const Result<LayoutContent> read = ParseLayout(bytes, format);
        fuzz::Check(read.Ok() || (read.Kind() == ErrorKind::BadData && !read.Text().isEmpty()));
        if (read)
            CheckContent(read.Value());
    }
    return 0;
}
