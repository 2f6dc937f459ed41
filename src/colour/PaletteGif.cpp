/*
 * Turns GIF bytes held in memory into an ordered list of palette colours, and a picture of few
 * colours into GIF bytes, with giflib doing the decoding and encoding. Reading walks the records
 * up to the first frame, turns its rows into table indices and those into colours, then lists them
 * by first occurrence; a median cut steps in only when they outnumber the table.
 * UsablePaletteColours filters such a list afterwards. Writing collects the exact colours first,
 * so a picture with too many is refused before giflib is started. Nothing is kept between calls.
 */
#include "PaletteGif.h"

#include "base/TextFile.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// Palette pictures are small; anything larger is not read, so a hostile file cannot ask for
// gigabytes.
constexpr long long kMaxPixels = 16LL * 1024 * 1024;

// The read position in a buffer that somebody else owns; giflib carries a pointer to it as
// UserData, so both this and the bytes must outlive the open GIF.
struct ByteReader
{
    const QByteArray* bytes = nullptr;
    qsizetype position = 0;
};

// The input callback for giflib. At the end of the buffer it hands over what is left and returns
// the smaller count, which giflib takes as a read error, so a truncated file ends in an error
// instead of a read past the bytes.
int ReadFromBytes(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* reader = static_cast<ByteReader*>(gif->UserData);
    const qsizetype left = reader->bytes->size() - reader->position;
    const int count = static_cast<int>(std::min<qsizetype>(std::max(length, 0), left));
    if (count > 0)
        std::memcpy(buffer, reader->bytes->constData() + reader->position, static_cast<size_t>(count));
    reader->position += count;
    return count;
}

// The output callback for giflib: appends to the QByteArray behind UserData and reports the full
// length as written.
int WriteToBytes(GifFileType* gif, const GifByteType* buffer, int length)
{
    auto* bytes = static_cast<QByteArray*>(gif->UserData);
    bytes->append(reinterpret_cast<const char*>(buffer), length);
    return length;
}

// Lets a unique_ptr close the decoder, so each early return in ReadPaletteGif frees giflib's
// memory. The close error is dropped because the outcome has been settled by then.
struct GifCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// giflib returns no text for codes it does not know; the number is shown then, so that a message
// is not left empty.
QString GifError(int code)
{
    const char* text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

// An index beyond the colour table becomes 0, which is black, because a frame's pixel data may
// name entries that its table does not have.
PackedColor MapColour(const ColorMapObject* map, int index)
{
    if (!map || index < 0 || index >= map->ColorCount)
        return 0;
    const GifColorType& c = map->Colors[index];
    return PackRgb(c.Red, c.Green, c.Blue);
}

// The rows of the first frame in reading order, as colour-table indices.
bool ReadFirstFrame(GifFileType* gif, std::vector<GifPixelType>& pixels, int& width, int& height,
                    QString& error)
{
    // The size is checked before the buffer is allocated, since both numbers come straight from
    // the file. The product is formed in long long, as two large int values could overflow.
    width = gif->Image.Width;
    height = gif->Image.Height;
    if (width <= 0 || height <= 0) {
        error = QStringLiteral("the picture has no pixels");
        return false;
    }
    if (static_cast<long long>(width) * height > kMaxPixels) {
        error = QStringLiteral("the picture is too large for a palette (%1 x %2)").arg(width).arg(height);
        return false;
    }
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const auto readRow = [&](int row) {
        return DGifGetLine(gif, pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width),
                           width) != GIF_ERROR;
    };
    // An interlaced frame stores its rows in four passes, so each decoded row is put at its final
    // place. With 10 rows the file order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. Without
    // this, first occurrence would follow the file order and not the reading order.
    if (gif->Image.Interlace) {
        static constexpr int kOffsets[4] = {0, 4, 2, 1};
        static constexpr int kSteps[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = kOffsets[pass]; row < height; row += kSteps[pass])
                if (!readRow(row)) {
                    error = GifError(gif->Error);
                    return false;
                }
    } else {
        for (int row = 0; row < height; ++row)
            if (!readRow(row)) {
                error = GifError(gif->Error);
                return false;
            }
    }
    return true;
}

// Appends each colour not yet in the list, in pixel order. It stops only once the list is one
// longer than stopAfter, and that extra entry is how ReadPaletteGif learns that there are too many
// colours: with stopAfter 4, a fifth distinct colour ends the scan with five entries.
void AppendFirstOccurrences(const std::vector<PackedColor>& pixels, std::vector<PackedColor>& list,
                            size_t stopAfter)
{
    std::unordered_set<PackedColor> seen(list.begin(), list.end());
    for (PackedColor colour : pixels) {
        if (seen.insert(colour).second) {
            list.push_back(colour);
            if (list.size() > stopAfter)
                return;
        }
    }
}

// Median cut over the picture's distinct colours (a frame has at most 256), weighted by how often
// each occurs: the box with the widest channel is split at its weighted median until there are
// tableSize boxes, and each box becomes the weighted mean of its colours. giflib's own reduction
// works on 5-bit channels and merges clearly different colours of small palette pictures, so the
// few colours of a palette are cut here.
std::vector<PackedColor> ReducedColours(const std::vector<PackedColor>& pixels, int tableSize)
{
    struct Entry
    {
        PackedColor colour;
        long long count;
    };
    // One entry per distinct colour with its number of pixels. entryOf gives the entry's index,
    // which holds only until the sorting below moves the entries.
    std::vector<Entry> entries;
    std::unordered_map<PackedColor, size_t> entryOf;
    for (PackedColor colour : pixels) {
        const auto [found, added] = entryOf.try_emplace(colour, entries.size());
        if (added)
            entries.push_back({colour, 0});
        ++entries[found->second].count;
    }
    const auto channel = [](PackedColor c, int which) {
        return which == 0 ? PackedRed(c) : which == 1 ? PackedGreen(c) : PackedBlue(c);
    };
    // A box is a range of neighbouring entries. Splitting sorts inside that range only, so the
    // other boxes stay valid, and together the boxes cover all entries without overlap.
    struct Box
    {
        size_t first;
        size_t last; // one past
    };
    std::vector<Box> boxes{{0, entries.size()}};
    // Each round adds one box, so the loop ends at tableSize boxes, or earlier when no box has two
    // different colours left.
    while (static_cast<int>(boxes.size()) < tableSize) {
        int bestBox = -1;
        int bestChannel = 0;
        int bestRange = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            for (int which = 0; which < 3; ++which) {
                int low = 255;
                int high = 0;
                for (size_t i = boxes[b].first; i < boxes[b].last; ++i) {
                    low = std::min(low, channel(entries[i].colour, which));
                    high = std::max(high, channel(entries[i].colour, which));
                }
                // The strict comparison lets the first box win a tie, and red before green before
                // blue, so the same picture gives the same result each time. A range above 0 also
                // means that the chosen box has at least two entries to split.
                if (high - low > bestRange) {
                    bestRange = high - low;
                    bestBox = static_cast<int>(b);
                    bestChannel = which;
                }
            }
        }
        if (bestBox < 0)
            break; // every box holds a single colour
        Box& box = boxes[static_cast<size_t>(bestBox)];
        const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(box.first);
        const auto end = entries.begin() + static_cast<std::ptrdiff_t>(box.last);
        std::stable_sort(begin, end, [&](const Entry& a, const Entry& b) {
            return channel(a.colour, bestChannel) < channel(b.colour, bestChannel);
        });
        long long total = 0;
        for (auto it = begin; it != end; ++it)
            total += it->count;
        // Finds the first place where the lower part holds at least half of the pixels. The loop
        // stops before the last entry, so both parts get at least one: with counts 1, 1, 6 the
        // running sums 1 and 2 stay below half of 8, and the cut falls before the third entry.
        long long running = 0;
        size_t cut = box.first + 1;
        for (size_t i = box.first; i + 1 < box.last; ++i) {
            running += entries[i].count;
            cut = i + 1;
            if (2 * running >= total)
                break;
        }
        // The upper half is copied and the old box shortened before push_back, because growing the
        // vector may move the boxes and leave the reference dangling.
        const Box upper{cut, box.last};
        box.last = cut;
        boxes.push_back(upper);
    }

    // The boxes sorted the entries; find each colour's place again.
    entryOf.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        entryOf[entries[i].colour] = i;
    std::vector<PackedColor> boxColour(entries.size());
    for (const Box& box : boxes) {
        long long sum[3] = {0, 0, 0};
        long long total = 0;
        for (size_t i = box.first; i < box.last; ++i) {
            for (int which = 0; which < 3; ++which)
                sum[which] += channel(entries[i].colour, which) * entries[i].count;
            total += entries[i].count;
        }
        // The mean weighted by pixels, rounded to nearest by adding half the total first. A
        // channel value of 10 on three pixels and 20 on one gives a sum of 50, and (50 + 2) / 4 =
        // 13. No box is empty, so total is above 0.
        const auto mean = [&](int which) { return static_cast<int>((sum[which] + total / 2) / total); };
        const PackedColor colour = PackRgb(mean(0), mean(1), mean(2));
        for (size_t i = box.first; i < box.last; ++i)
            boxColour[i] = colour;
    }
    // The picture is recoloured before listing, so the reduced colours come in reading order and
    // not in box order. Boxes with equal means fall together here, which can leave fewer than
    // tableSize colours.
    std::vector<PackedColor> reducedPixels;
    reducedPixels.reserve(pixels.size());
    for (PackedColor colour : pixels)
        reducedPixels.push_back(boxColour[entryOf.at(colour)]);
    std::vector<PackedColor> list;
    AppendFirstOccurrences(reducedPixels, list, static_cast<size_t>(tableSize));
    return list;
}

// A GIF that cannot be read as a palette picture.
Error BadGif(const QString& reason)
{
    return {ErrorKind::BadData, reason};
}

} // namespace

Result<PaletteGifContents> ReadPaletteGif(const QByteArray& bytes)
{
    PaletteGifContents contents;
    // Declared before the decoder so that it is destroyed after it; giflib holds its address for
    // as long as the GIF is open.
    ByteReader reader{&bytes, 0};
    int openError = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadFromBytes, &openError));
    if (!gif)
        return BadGif(GifError(openError));

    std::vector<GifPixelType> indices;
    int width = 0;
    int height = 0;
    bool haveFrame = false;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    // Stops after the first frame, so later frames of an animation are neither decoded nor checked
    // for errors.
    do {
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            return BadGif(GifError(gif->Error));
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                return BadGif(GifError(gif->Error));
            if (QString error; !ReadFirstFrame(gif.get(), indices, width, height, error))
                return BadGif(error);
            haveFrame = true;
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return BadGif(GifError(gif->Error));
            // An extension is a chain of blocks that ends with a null one. It has to be read to
            // its end, or the next record type would be taken from the middle of its data.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return BadGif(GifError(gif->Error));
            }
        }
    } while (!haveFrame && type != TERMINATE_RECORD_TYPE);
    if (!haveFrame)
        return BadGif(QStringLiteral("the file holds no picture"));

    // The two tables differ in purpose. Pixel colours come from the frame's own table when it has
    // one, while the length of the list comes from the global table when there is one. With a
    // global table of 4 and a local one of 256, the frame may show more than 4 colours, and these
    // are then reduced to 4.
    const ColorMapObject* frameMap = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    const ColorMapObject* table = gif->SColorMap ? gif->SColorMap : gif->Image.ColorMap;
    if (!frameMap || !table || table->ColorCount <= 0)
        return BadGif(QStringLiteral("the picture has no colour table"));
    contents.tableSize = std::min(table->ColorCount, 256);

    std::vector<PackedColor> pixels(indices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        pixels[i] = MapColour(frameMap, indices[i]);
    // Gives back the index buffer before the colour lists are built; only the colours are needed
    // from here on.
    indices.clear();
    indices.shrink_to_fit();

    const auto tableSize = static_cast<size_t>(contents.tableSize);
    AppendFirstOccurrences(pixels, contents.colours, tableSize);
    if (contents.colours.size() > tableSize) {
        contents.colours = ReducedColours(pixels, contents.tableSize);
        if (contents.colours.empty())
            return BadGif(QStringLiteral("the picture's colours could not be reduced to its colour table"));
    }
    // Pads with black up to the table size, after either way of filling the list.
    // UsablePaletteColours skips black, so the padding does not come back as a palette colour.
    contents.colours.resize(tableSize, 0);
    return contents;
}

std::vector<PackedColor> UsablePaletteColours(const std::vector<PackedColor>& colours, int tableSize,
                                              int limit)
{
    constexpr PackedColor kBlack = PackRgb(0, 0, 0);
    constexpr PackedColor kWhite = PackRgb(255, 255, 255);
    // Also bounded by the list itself, so a tableSize larger than the list does no harm. The limit
    // counts accepted colours, not entries looked at: white, red, black, blue with a limit of 2
    // gives red and blue.
    const int looked = std::min({tableSize, 242, static_cast<int>(colours.size())});
    std::vector<PackedColor> usable;
    for (int i = 0; i < looked && static_cast<int>(usable.size()) < limit; ++i) {
        const PackedColor colour = colours[static_cast<size_t>(i)];
        if (colour != kBlack && colour != kWhite)
            usable.push_back(colour);
    }
    return usable;
}

Result<QByteArray> EncodePaletteGif(const QImage& picture)
{
    const auto fail = [](const QString& reason, ErrorKind kind = ErrorKind::BadData) {
        return Result<QByteArray>(Error{kind, reason});
    };
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return fail(QStringLiteral("the picture has no pixels"));
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();

    std::vector<QRgb> colours;
    std::vector<GifPixelType> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // The top byte is masked off so that pixels compare by red, green and blue alone.
            const QRgb rgb = line[x] & 0xFFFFFFu;
            auto found = std::find(colours.begin(), colours.end(), rgb);
            if (found == colours.end()) {
                // A pixel index is one byte, so a 257th colour could not be addressed. The check
                // comes before the insertion and keeps the list at 256 at most.
                if (colours.size() == 256)
                    return fail(QStringLiteral("the picture holds more than 256 colours"));
                colours.push_back(rgb);
                // push_back may have moved the list, so the iterator is taken anew before the
                // index is computed from it.
                found = colours.end() - 1;
            }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<GifPixelType>(found - colours.begin());
        }
    }

    // A GIF colour table has a power of two as its length, with 2 as the smallest. Five colours
    // get a table of 8, whose last three entries are black.
    int mapSize = 2;
    while (mapSize < static_cast<int>(colours.size()))
        mapSize *= 2;
    ColorMapObject* map = GifMakeMapObject(mapSize, nullptr);
    if (!map)
        return fail(QStringLiteral("out of memory"), ErrorKind::NoMemory);
    for (int i = 0; i < mapSize; ++i) {
        const QRgb rgb = i < static_cast<int>(colours.size()) ? colours[static_cast<size_t>(i)] : 0u;
        map->Colors[i] = {static_cast<GifByteType>(qRed(rgb)), static_cast<GifByteType>(qGreen(rgb)),
                          static_cast<GifByteType>(qBlue(rgb))};
    }

    QByteArray bytes;
    int gifError = 0;
    GifFileType* gif = EGifOpen(&bytes, WriteToBytes, &gifError);
    if (!gif) {
        GifFreeMapObject(map);
        return fail(GifError(gifError), ErrorKind::Failed);
    }
    // giflib makes its own copy of the map, so this function still has to free the one it made.
    // The frame gets no table of its own and uses the global one; it is not interlaced, so the
    // rows follow from top to bottom.
    bool ok = EGifPutScreenDesc(gif, width, height, GifBitSize(mapSize), 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), width) !=
             GIF_ERROR;
    // Read before closing, because EGifCloseFile frees the structure that holds the error.
    if (!ok)
        gifError = gif->Error;
    int closeError = 0;
    // Closing is needed after a failure too, as it releases giflib's memory. It also writes the
    // end of the file, so an error here spoils otherwise good output; an earlier error is kept in
    // preference to this one.
    if (EGifCloseFile(gif, &closeError) == GIF_ERROR && ok) {
        ok = false;
        gifError = closeError;
    }
    GifFreeMapObject(map);
    if (!ok)
        return fail(GifError(gifError), ErrorKind::Failed);
    return bytes;
}

Result<void> WritePaletteGif(const QString& path, const QImage& picture)
{
    // The whole GIF is built in memory first, so a picture that cannot be encoded never reaches
    // the file.
    const Result<QByteArray> bytes = EncodePaletteGif(picture);
    if (!bytes)
        return bytes.Failure();
    return WriteFileAtomically(path, bytes.Value());
}
