// Fuzz target: a palette picture as read from the colours folder, through the colour list, the
// reduction to its colour table and the walk that makes the palette table.
#include "colour/PaletteGif.h"
#include "colour/Palettes.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Result<PaletteGifContents> contents = ReadPaletteGif(bytes);
    if (!contents.Ok())
        return 0;
    if (contents.Value().tableSize < 1 || contents.Value().tableSize > 256 ||
        contents.Value().colours.size() != static_cast<std::size_t>(contents.Value().tableSize))
        __builtin_trap();
    const std::vector<PackedColor> usable =
        UsablePaletteColours(contents.Value().colours, contents.Value().tableSize, kPaletteCapacity);
    if (usable.size() > static_cast<std::size_t>(kPaletteCapacity))
        __builtin_trap();
    return 0;
}
