// Any bytes as a font of the fonts folder, cut to the glyphs of a few words for the SVG, as the
// SVG export cuts every face it carries; the cut font is read back as a font.
#include "FuzzSupport.h"
#include "render/FontSubset.h"

#include <QGuiApplication>
#include <QRawFont>
#include <QSet>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Fonts are read through the platform's font database, which wants a GUI application.
    static int argc = 1;
    static char name[] = "fuzz_fontsubset";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* const app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    if (size > (1 << 20))
        return 0;
    const QRawFont font(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), 20);
    if (!font.isValid())
        return 0;
    const QString words = QString::fromUtf8("Glossel नमस्ते 北京 مرحبا");
    QSet<quint32> glyphs;
    for (const quint32 glyph : font.glyphIndexesForString(words))
        glyphs.insert(glyph);
    // Glyph numbers the font may not have, from the input itself.
    for (std::size_t i = 0; i + 1 < size && i < 16; i += 2)
        glyphs.insert(static_cast<quint32>(data[i]) << 8 | data[i + 1]);
    QSet<char32_t> characters;
    for (const char32_t c : words.toUcs4())
        characters.insert(c);
    const QByteArray cut = SubsetFont(font, glyphs, characters);
    if (!cut.isEmpty()) {
        const QRawFont back(cut, 20);
        (void)back.isValid();
    }
    return 0;
}
