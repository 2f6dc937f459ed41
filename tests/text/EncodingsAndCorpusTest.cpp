// Real text through the whole loading path: the counts of a novel's chapters against a plain count
// written here, and the same words whatever encoding and line ends the file was saved with.
#include "TextTestSupport.h"

#include "TempDir.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QStringEncoder>

#include <map>
#include <string>
#include <vector>

namespace {

using ::PrintTo; // names the table cases in failure output

QString LowerAscii(QString text)
{
    for (QChar& c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return text;
}

// The count as a person would do it by hand: lines split at spaces, everything after the first
// colon ignored, words of three characters or more, spellings that differ only in ASCII case
// counted together.
std::map<QString, long long> PlainCount(const QByteArray& utf8)
{
    std::map<QString, long long> counts;
    for (QString line : QString::fromUtf8(utf8).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            line.truncate(colon);
        for (QString word : line.split(QLatin1Char(' '))) {
            if (word.size() < 3)
                continue;
            word.replace(QLatin1Char('~'), QLatin1Char(' '));
            ++counts[LowerAscii(word)];
        }
    }
    return counts;
}

TEST(CorpusCountTest, EveryCountMatchesPlainCount)
{
    const QString path = CorpusPath(QStringLiteral("small.txt"));
    const QByteArray bytes = ReadAll(path);
    ASSERT_FALSE(bytes.isEmpty()) << path.toStdString();

    RecordingHost host;
    Workspace ws(host);
    ASSERT_TRUE(ReadText(ws, path));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(ws.DataMode);

    std::map<QString, long long> counted;
    for (const QString& entry : std::as_const(ws.Words.WordEntries)) {
        const bool fresh = counted.emplace(LowerAscii(EntryWord(entry)), EntryCount(entry)).second;
        EXPECT_TRUE(fresh) << "two entries for " << entry.toStdString();
    }
    const std::map<QString, long long> expected = PlainCount(bytes);
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(counted.size(), expected.size());
    for (const auto& [word, count] : expected) {
        const auto it = counted.find(word);
        if (it == counted.end())
            ADD_FAILURE() << "missing " << word.toStdString();
        else
            EXPECT_EQ(it->second, count) << word.toStdString();
    }
    EXPECT_EQ(ws.Words.DistinctWords, static_cast<int>(expected.size()));
}

// ---- Encodings and line ends

struct Variant
{
    QString name;
    QByteArray bytes;
    TextEncoding encoding;
};

QByteArray Encoded(const QString& text, QStringEncoder::Encoding encoding, const char* mark)
{
    QStringEncoder encoder(encoding);
    return QByteArray(mark) + QByteArray(encoder.encode(text));
}

// The UTF-8 file saved every other way the program reads.
std::vector<Variant> SavedEveryWay(const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray crlf = utf8;
    crlf.replace("\n", "\r\n");
    QByteArray cr = utf8;
    cr.replace('\n', '\r');
    return {
        {QStringLiteral("utf8-bom"), "\xEF\xBB\xBF" + utf8, TextEncoding::Utf8Bom},
        {QStringLiteral("utf16le"), Encoded(text, QStringEncoder::Utf16LE, "\xFF\xFE"),
         TextEncoding::Utf16LE},
        {QStringLiteral("utf16be"), Encoded(text, QStringEncoder::Utf16BE, "\xFE\xFF"),
         TextEncoding::Utf16BE},
        {QStringLiteral("crlf"), crlf, TextEncoding::Utf8},
        {QStringLiteral("cr"), cr, TextEncoding::Utf8},
        {QStringLiteral("utf16le-crlf"),
         Encoded(QString::fromUtf8(crlf), QStringEncoder::Utf16LE, "\xFF\xFE"), TextEncoding::Utf16LE},
    };
}

struct SourceCase
{
    const char* name;
    QString utf8Path;
    QString windows1252Path; // the same text saved as Windows-1252, where it can be
};

const SourceCase kSources[] = {
    {"Accents", TestDataPath(QStringLiteral("text/accents.txt")),
     TestDataPath(QStringLiteral("text/accents-1252.txt"))},
    {"Novel", CorpusPath(QStringLiteral("small.txt")), QString()},
};

class SavedEveryWayCases : public TextTest, public ::testing::WithParamInterface<SourceCase>
{
protected:
    TempDir dir;
};

TEST_P(SavedEveryWayCases, GiveTheSameWords)
{
    const SourceCase& c = GetParam();
    const QByteArray utf8 = ReadAll(c.utf8Path);
    ASSERT_FALSE(utf8.isEmpty()) << c.utf8Path.toStdString();
    std::vector<Variant> variants = SavedEveryWay(utf8);
    if (!c.windows1252Path.isEmpty())
        variants.push_back(
            {QStringLiteral("windows1252"), ReadAll(c.windows1252Path), TextEncoding::Windows1252});

    ASSERT_TRUE(ReadText(ws, dir.Write(QStringLiteral("reference.txt"), utf8)));
    EXPECT_EQ(ws.LoadedEncoding, TextEncoding::Utf8);
    const QStringList lines = ws.WorkingText;
    const QStringList entries = ws.Words.WordEntries;
    ASSERT_FALSE(entries.isEmpty());

    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name.toStdString());
        ASSERT_TRUE(ReadText(ws, dir.Write(v.name + QStringLiteral(".txt"), v.bytes)));
        EXPECT_EQ(ws.LoadedEncoding, v.encoding);
        EXPECT_EQ(ws.WorkingText, lines);
        EXPECT_EQ(ws.Words.WordEntries, entries);
    }
    EXPECT_TRUE(host.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Text, SavedEveryWayCases, ::testing::ValuesIn(kSources), CaseName());

// The fixture's Windows-1252 bytes really are decoded as such, euro sign included.
TEST(Windows1252Test, AccentedWordsAndEuroSurvive)
{
    RecordingHost host;
    Workspace ws(host);
    ASSERT_TRUE(ReadText(ws, TestDataPath(QStringLiteral("text/accents-1252.txt"))));
    EXPECT_EQ(ws.LoadedEncoding, TextEncoding::Windows1252);
    const QStringList& entries = ws.Words.WordEntries;
    for (const char* entry :
         {"00000003 Café", "00000001 €uro", "00000001 Straße", "00000001 Élan", "00000001 Müller"})
        EXPECT_TRUE(entries.contains(U(entry))) << entry;
}

} // namespace
