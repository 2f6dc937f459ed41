// Pinned layouts: fixed-seed runs of the built-in text whose placed words and picture must stay
// exactly as they were, so that stored projects keep their glossels whatever the engine learns.
#include "RecordingHost.h"
#include "base/Random.h"
#include "engine/GenerationSettings.h"
#include "engine/Run.h"
#include "engine/Workspace.h"
#include "print/FontLists.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct PinnedLayout
{
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    const char* wordsHash; // SHA-1 of the placed words
    const char* pictureHash; // SHA-1 of the canvas pixels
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

QByteArray PictureHash(const Workspace& ws)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QImage& image = ws.Canvas.Image();
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    static_cast<qsizetype>(image.width()) * 4));
    return hash.result().toHex();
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
        ASSERT_TRUE(SetSettingByName(ws.Settings, QString::fromLatin1(name), QString::fromLatin1(value)).ok) << name;
    CountWords(ws);
    Starting(ws);
    ASSERT_TRUE(ws.GlosselReady);
    EXPECT_EQ(WordsHash(ws).toStdString(), pin.wordsHash) << pin.name << ": " << ws.PlacedWords.Count() << " words";
    EXPECT_EQ(PictureHash(ws).toStdString(), pin.pictureHash) << pin.name;
}

// Made with the engine as it was before the fill mode and the word shrinking existed. The size
// curves of these runs end on whole sizes in single precision already, so the evaluation of the
// curves in double precision leaves them untouched.
INSTANTIATE_TEST_SUITE_P(
    Engine, LayoutPinTest,
    ::testing::Values(
        PinnedLayout{"straight rank", {{"SizeEngineBox", "3"}}, "488755675c92fa1eab30ad32c05a91857ad4f5e9",
                     "85f9c678135adb6dab14d7d23c6ea7ef251fce44"},
        PinnedLayout{"curved freq. on A4", {{"SizeEngineBox", "6"}, {"CanvasSizeBar", "3"}, {"AmountBar", "120"}},
                     "a0136bb08dee933bf5dc1c80f3847a2bbbe6d016",
                     "a6ca4919c5eb2473da18f44334514c5b52d78520"},
        PinnedLayout{"force 100% steep rank",
                     {{"SizeEngineBox", "1"}, {"OptimBox", "2"}, {"FontSizeBox", "144"}, {"FontSizeBar", "20"}},
                     "ef7a4a818389f8107ae735f436ac4a2a58ff2b47",
                     "9d6c66908f5e6b53f4882116ae9ff5b33a6c153e"},
        PinnedLayout{"none, angles, bold", {{"SizeEngineBox", "4"}, {"OptimBox", "0"}, {"WordAngleBar", "30"},
                                            {"BoldBtn", "1"}, {"QualityBox", "0"}}, "dcf8b4d7fe5571e606b137a919afbbce662ce658",
                     "61234c141081a60ead2b58ec7c0b0a7b3d865fac"},
        PinnedLayout{"default", {}, "89f5a1fa453be92ce50fcb44eb2c4bd56bc6e49a",
                     "f484590c488f4997f8735a8bf66acd4bba3e22cb"}),
    [](const ::testing::TestParamInfo<PinnedLayout>& param) { return "Pin" + std::to_string(param.index); });

} // namespace
