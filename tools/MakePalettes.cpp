// nembrisca-palettes: writes the palette pictures that ship in data/Colours.
//
// Each palette is one row of 20 x 20 swatches, left to right in palette order, so a palette
// reads back in the order it is listed here. The colour table holds exactly the swatch colours
// (padded with black, which the program skips, to a power of two). Pure black and pure white are
// never used: the program skips them in a palette picture.
//
// usage: nembrisca-palettes OUTPUT_FOLDER

#include <gif_lib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Palette
{
    const char* name;
    std::vector<unsigned> colours; // 0xRRGGBB
};

// Colours chosen to fit each name.
const std::vector<Palette>& Palettes()
{
    static const std::vector<Palette> palettes = {
        // Acorn shells and caps, oak leaves in late summer.
        {"acorns", {0x5C3A1E, 0x8B5A2B, 0xA67B4F, 0xC9A66B, 0x6B7A3A, 0x8F9A4E, 0x4A3020, 0xD8C08A}},
        // Tulips in red, orange, yellow, pink and purple, with their leaves.
        {"armandstulips", {0xD7263D, 0xF46036, 0xF9C80E, 0xE86A92, 0x9B1D64, 0xC04ABC, 0x5B8E3E, 0x2E5E2A}},
        // Terracotta, turquoise, gold and jade.
        {"aztec", {0xB5452B, 0x2A9D8F, 0xE9B949, 0x7A1E1E, 0x1D5C4F, 0xD97A32, 0x3B2A20, 0xF2D7A0}},
        // Bamboo greens from dark stems to pale shoots, and dry cane.
        {"bamboo1", {0x3E6B2E, 0x5D8A3A, 0x8DB255, 0xB8D27A, 0xDDE8A5, 0xA88B4C, 0x6F5B2E}},
        // Cardinal, blue jay, goldfinch, parrot, oriole, kingfisher.
        {"birdy", {0xC8102E, 0x1F5FBF, 0xF7D417, 0x2BA84A, 0xF28C28, 0x00A3AD, 0x6A3D9A, 0x3B2F2F}},
        // Slate blue-greys.
        {"bluegray", {0x2F3E4E, 0x4A5D70, 0x6B7F93, 0x8FA1B3, 0xB5C3D0, 0x5C6F7F}},
        // Sky blues from deep azure to haze.
        {"blueheaven", {0x0B3D91, 0x1560BD, 0x2E86DE, 0x54A0FF, 0x7FB8F0, 0xA9D6F5, 0x3C6E9F}},
        // A bright flower bed.
        {"brightflowers",
         {0xE6007E, 0xFF6F00, 0xFFD300, 0x8E24AA, 0xE53935, 0xFF4FA3, 0x00A86B, 0x3F51B5, 0xFF8F00}},
        // Hellebore blossoms, blush to wine, on dark winter leaves.
        {"christmasrose", {0xF2D7DA, 0xD98BA0, 0x8E2F4A, 0x5A1F33, 0x2F5D3A, 0x7FA36B, 0xE8C547}},
        // Cinnamon swirls, caramel and icing.
        {"cinnamonroll", {0x7B3F00, 0xA0522D, 0xC68642, 0xD9A066, 0xF3E0C0, 0x5C3317, 0xE8C39E}},
        // Dark spice browns.
        {"clove", {0x3D1F14, 0x5E2C1B, 0x7A3B25, 0x9C5A3C, 0xB87450, 0x4F3A2B}},
        // A mixed collection of strong colours.
        {"coll2",
         {0xE63946, 0xF1A208, 0x2A9D8F, 0x264653, 0x8338EC, 0x3A86FF, 0xFB5607, 0x06D6A0, 0x7F5539,
          0xFF006E}},
        // From the last night blue through dawn pinks to the morning sky.
        {"daybreak", {0x2C3E73, 0x6A5ACD, 0xB57EDC, 0xF4A6C1, 0xFF9E7A, 0xFFC46B, 0xFCE38A, 0x8EC9E8}},
        // Autumn leaves.
        {"fall", {0x8B2500, 0xB7410E, 0xD2691E, 0xE08A1E, 0xF2B134, 0xA0522D, 0x6B4226, 0x8E9B3E, 0xC0392B}},
        // Party colours.
        {"fies", {0xFF1744, 0xFFEA00, 0x00E676, 0x2979FF, 0xFF9100, 0xD500F9, 0x00B8D4, 0xFF4081}},
        // Lacquer red, ink, rice powder, cherry blossom, gold and indigo.
        {"geisha", {0xB0102A, 0x1B1B1F, 0xF5E6E8, 0xE79CB0, 0xC9A227, 0x3A4A6B, 0x6E1E3A}},
        // Sand, driftwood, koa wood and sea glass.
        {"hawaiianneutral", {0xD8C3A5, 0xA68A64, 0x6F4E37, 0x8DB8A9, 0xB7C9A8, 0xEAE0C8, 0x7A8B70, 0xC19A6B}},
        // Royal purple, gold, crimson, navy and silver.
        {"kingsplay", {0x4B0082, 0xD4AF37, 0x8B0000, 0x1F2F6B, 0xB22222, 0x6A0DAD, 0xC0C0C0}},
        // Paper lanterns glowing red to gold.
        {"lanterns", {0xC1121F, 0xE85D04, 0xF48C06, 0xFAA307, 0xFFBA08, 0x9D0208, 0x370617}},
        // Calm modern blues, olive and two warm accents.
        {"mogen", {0x2F4858, 0x33658A, 0x86BBD8, 0x758E4F, 0xF6AE2D, 0xF26419}},
        // Dark blues of the night and the silver of the stars.
        {"nightskies", {0x0B1026, 0x141E46, 0x1F2F6B, 0x2B4C8C, 0x3F6FB5, 0xA8B2C1, 0xC9D1DC, 0x6C7A93}},
        // Ocean blues under a coral and golden sunrise.
        {"oceanatsunrise",
         {0x03396C, 0x005B96, 0x2E86AB, 0x6497B1, 0xB3CDE0, 0xF7A072, 0xFF7B54, 0xFFB26B, 0xE56B6F}},
        // Pearly whites, creams and soft greys.
        {"pearl", {0xF0EAD6, 0xEAE0D5, 0xE8D5D0, 0xD8D8E0, 0xC9C0BB, 0xBFB5A8}},
        // Purple, orange and green, two of each.
        {"purpleorangegreen2", {0x6A0DAD, 0x9B59B6, 0xFF8C00, 0xFFA94D, 0x2E8B57, 0x7CB342}},
        // Fresh leaves, blossoms, daffodils, lilac and a spring sky.
        {"spring garden",
         {0x7CB518, 0xA7C957, 0xF7B2BD, 0xFFD6E0, 0xFFE066, 0xB39DDB, 0x6A994E, 0xF4845F, 0x90CAF9}},
        // Soft summer colours: sun, watermelon, mint, sea, lavender.
        {"summerdream", {0xFFD166, 0xEF476F, 0x06D6A0, 0x118AB2, 0xFFADAD, 0xCDB4DB, 0xA2D2FF, 0xFFC8A2}},
        // Loud teenage neons.
        {"teenwist2", {0xFF1493, 0xADFF2F, 0x00BFFF, 0x9400D3, 0xFFD700, 0xFF4500, 0x00FA9A}},
        // A plain spread of hues, every 30 degrees at full strength.
        {"testcolors",
         {0xFF0000, 0xFF8000, 0xFFFF00, 0x80FF00, 0x00FF00, 0x00FF80, 0x00FFFF, 0x0080FF, 0x0000FF, 0x8000FF,
          0xFF00FF, 0xFF0080}},
        // Bright jungle greens, oranges and turquoise.
        {"tropic",
         {0x00A86B, 0x32CD32, 0x7FD100, 0xFF8C00, 0xFFA500, 0xFF6F3C, 0x40E0D0, 0x00CED1, 0x1ABC9C,
          0xFFD700}},
        // Earth, fossils, ferns and iron-red rock.
        {"znozoic", {0x8C6D3F, 0xA89F91, 0x5B6B3A, 0x7D5A44, 0xC2B280, 0x3E4A3D, 0x9E3D22, 0x6E7F80}},
        // Four palettes for colour-blind readers, named so that they come last in the list (the
        // palettes before them keep their places in saved projects). Each keeps its colours apart
        // in lightness or in hues that the common colour-vision deficiencies still tell apart.
        // Cividis: ten steps of the scale, blue to yellow, even for red-green and blue-yellow
        // deficiencies.
        {"zz colour-blind cividis",
         {0x00204D, 0x00336F, 0x39486B, 0x575C6D, 0x707173, 0x8A8779, 0xA69D75, 0xC4B56C, 0xE4CF5B,
          0xFFEA46}},
        // Magma: ten steps of the scale, near-black through purple and coral to pale yellow.
        {"zz colour-blind magma",
         {0x000004, 0x180F3E, 0x451077, 0x721F81, 0x9F2F7F, 0xCD4071, 0xF1605D, 0xFD9567, 0xFEC98D,
          0xFCFDBF}},
        // Okabe and Ito's eight colours without their black (a palette picture skips pure black):
        // orange, sky blue, bluish green, yellow, blue, vermilion and reddish purple.
        {"zz colour-blind okabe-ito", {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7}},
        // Viridis: ten steps of the scale, dark purple through teal to yellow.
        {"zz colour-blind viridis",
         {0x440154, 0x482878, 0x3E4A89, 0x31688E, 0x26828E, 0x1F9E89, 0x35B779, 0x6DCD59, 0xB4DE2C,
          0xFDE725}},
    };
    return palettes;
}

constexpr int kSwatch = 20;

int WriteToFile(GifFileType* gif, const GifByteType* bytes, int length)
{
    return static_cast<int>(
        std::fwrite(bytes, 1, static_cast<size_t>(length), static_cast<std::FILE*>(gif->UserData)));
}

bool WritePalette(const std::string& path, const Palette& palette)
{
    const int count = static_cast<int>(palette.colours.size());
    int mapSize = 2;
    while (mapSize < count)
        mapSize *= 2;
    ColorMapObject* map = GifMakeMapObject(mapSize, nullptr);
    if (!map)
        return false;
    for (int i = 0; i < mapSize; ++i) {
        const unsigned rgb = i < count ? palette.colours[static_cast<size_t>(i)] : 0u;
        map->Colors[i].Red = static_cast<GifByteType>((rgb >> 16) & 0xFF);
        map->Colors[i].Green = static_cast<GifByteType>((rgb >> 8) & 0xFF);
        map->Colors[i].Blue = static_cast<GifByteType>(rgb & 0xFF);
    }
    // Opened with fopen, so the file gets the ordinary permissions of a data file.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        GifFreeMapObject(map);
        std::perror(path.c_str());
        return false;
    }
    int error = 0;
    GifFileType* gif = EGifOpen(file, WriteToFile, &error);
    if (!gif) {
        GifFreeMapObject(map);
        std::fclose(file);
        std::fprintf(stderr, "%s: %s\n", path.c_str(), GifErrorString(error));
        return false;
    }
    const int width = count * kSwatch;
    bool ok = EGifPutScreenDesc(gif, width, kSwatch, GifBitSize(mapSize), 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, width, kSwatch, false, nullptr) != GIF_ERROR;
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        row[static_cast<size_t>(x)] = static_cast<GifPixelType>(x / kSwatch);
    for (int y = 0; ok && y < kSwatch; ++y)
        ok = EGifPutLine(gif, row.data(), width) != GIF_ERROR;
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        ok = false;
    if (std::fclose(file) != 0)
        ok = false;
    GifFreeMapObject(map);
    if (!ok)
        std::fprintf(stderr, "%s: could not be written\n", path.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: nembrisca-palettes OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    int failures = 0;
    for (const Palette& palette : Palettes()) {
        for (unsigned rgb : palette.colours)
            if (rgb == 0x000000 || rgb == 0xFFFFFF) {
                std::fprintf(stderr, "%s: pure black or white would be skipped\n", palette.name);
                ++failures;
            }
        if (palette.colours.size() < 4 || palette.colours.size() > 24) {
            std::fprintf(stderr, "%s: a palette has 4 to 24 colours\n", palette.name);
            ++failures;
        }
        if (!WritePalette(folder + "/" + palette.name + ".gif", palette))
            ++failures;
    }
    std::printf("%zu palettes written to %s\n", Palettes().size() - static_cast<size_t>(failures),
                folder.c_str());
    return failures == 0 ? 0 : 1;
}
