// Pinned layouts: fixed-seed runs of the built-in text whose placed words and picture must stay
// exactly as they were, so that stored projects keep their glossels whatever the engine learns.
// The words are pinned in this process; the picture is made by the command-line program, each in
// a fresh process, because the font engine's glyph caches let the antialiased edges of a picture
// drawn here depend on the sizes that earlier tests drew.
#include "CliRunner.h"
#include "RecordingHost.h"
#include "base/Random.h"
#include "model/GenerationSettings.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace {

struct PinnedLayout
{
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    const char* wordsHash;   // SHA-1 of the placed words
    const char* pictureHash; // SHA-1 of the picture's pixels as 0xFFRRGGBB words
};

QByteArray WordsHash(const Workspace& ws)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        const TPlaced& p = ws.PlacedWords[n];
        std::uint32_t angleBits = 0;
        std::memcpy(&angleBits, &p.Angle, sizeof angleBits);
        const QString line = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                                 .arg(p.X)
                                 .arg(p.Y)
                                 .arg(p.Color)
                                 .arg(p.Word)
                                 .arg(p.FontIndex)
                                 .arg(p.Size)
                                 .arg(angleBits)
                                 .arg(p.Count);
        hash.addData(line.toUtf8());
    }
    return hash.result().toHex();
}

QByteArray PictureHash(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    static_cast<qsizetype>(image.width()) * 4));
    return hash.result().toHex();
}

void PrintTo(const PinnedLayout& pin, std::ostream* out)
{
    *out << pin.name;
}

class LayoutPinTest : public ::testing::TestWithParam<PinnedLayout>
{
protected:
    RecordingHost host;
    Workspace ws{host};

    void SetUp() override
    {
        SetFixedSeed(7);
        LoadFontLists(ws, false);
        UseEmergencyText(ws);
    }
    void TearDown() override { SetFixedSeed(std::nullopt); }
};

TEST_P(LayoutPinTest, TheLayoutStaysAsItWas)
{
    const PinnedLayout& pin = GetParam();
    for (const auto& [name, value] : pin.settings)
        ASSERT_TRUE(SetSettingByName(ws.Settings, QString::fromLatin1(name), QString::fromLatin1(value)).Ok())
            << name;
    CountWords(ws);
    Starting(ws);
    ASSERT_TRUE(ws.GlosselReady);
    EXPECT_EQ(WordsHash(ws).toStdString(), pin.wordsHash)
        << pin.name << ": " << ws.PlacedWords.Count() << " words";

    const TempDir temp;
    QStringList arguments = {QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("7")};
    // The command line reads its built-in text as a source, whose loading sets the amount from
    // the text; the pinned runs count 50 words unless they say otherwise.
    arguments << QStringLiteral("--set") << QStringLiteral("AmountBar=50");
    for (const auto& [name, value] : pin.settings)
        arguments << QStringLiteral("--set")
                  << QStringLiteral("%1=%2").arg(QLatin1String(name), QLatin1String(value));
    const QString out = temp.File(QStringLiteral("pinned.bmp"));
    arguments << QStringLiteral("--out") << out;
    const CliRun run = RunCli(temp, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PictureHash(QImage(out)).toStdString(), pin.pictureHash) << pin.name;
}

// Made with the engine as it was before the fill mode and the word shrinking existed. The size
// curves of the first four runs (linear and logarithmic) end on whole sizes in single precision
// already, so the evaluation of the curves in double precision leaves them untouched.
INSTANTIATE_TEST_SUITE_P(
    Engine, LayoutPinTest,
    ::testing::Values(
        PinnedLayout{"straight rank",
                     {{"SizeEngineBox", "3"}},
                     "488755675c92fa1eab30ad32c05a91857ad4f5e9",
                     "06126f751740838af002c9f78abac64841be479f"},
        PinnedLayout{"curved freq. on A4",
                     {{"SizeEngineBox", "6"}, {"CanvasSizeBar", "3"}, {"AmountBar", "120"}},
                     "a0136bb08dee933bf5dc1c80f3847a2bbbe6d016",
                     "833c09627d60bca43a87b11a6b1c571ad3c859e6"},
        PinnedLayout{
            "force 100% steep rank",
            {{"SizeEngineBox", "1"}, {"OptimBox", "2"}, {"FontSizeBox", "144"}, {"FontSizeBar", "20"}},
            "ef7a4a818389f8107ae735f436ac4a2a58ff2b47",
            "501442248338238c18f32d023db9be908980ea09"},
        PinnedLayout{"none, angles, bold",
                     {{"SizeEngineBox", "4"},
                      {"OptimBox", "0"},
                      {"WordAngleBar", "30"},
                      {"BoldBtn", "1"},
                      {"QualityBox", "0"}},
                     "dcf8b4d7fe5571e606b137a919afbbce662ce658",
                     "c88d2529bd04d6090d06414122b03a5ea34b2a72"},
        // The default curve, "Steep freq.", is exponential: before the curves were evaluated in
        // double precision its last words came out a hair above the smallest size, 9, and were
        // drawn at round(9.0000005 x 0.5) = 5 points (pinned then as 89f5a1fa... and
        // 715cb133...); now they are drawn at round(9 x 0.5) = 4 points.
        PinnedLayout{"default",
                     {},
                     "3da384dd1d8b93a3cee59d4c4496b32a76b4a76c",
                     "4fd61dbda8d65edc52c2f07442c66a99a329a59b"}),
    [](const ::testing::TestParamInfo<PinnedLayout>& param) { return "Pin" + std::to_string(param.index); });

} // namespace
