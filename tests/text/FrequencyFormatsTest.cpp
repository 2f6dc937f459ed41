// Frequency sources in the forms other tools write, read by their content: each sample in
// tests/data/text/freq with the form it is recognised as and the entries it gives, the texts that
// only look like data, and the splitting of comma-separated records.
#include "TextTestSupport.h"

#include "TempDir.h"
#include "text/FrequencyFormats.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using ::PrintTo;
using Entries = std::vector<std::pair<QString, int>>;

struct FormatCase
{
    const char* name;
    const char* file; // under tests/data/text/freq; a folder for part files
    const char* form; // as the report names it; empty for a text
    Entries entries;  // for data only
};

Entries SortedEntries(const QStringList& wordEntries)
{
    Entries entries;
    for (const QString& entry : wordEntries)
        entries.emplace_back(EntryWord(entry), EntryCount(entry));
    std::sort(entries.begin(), entries.end());
    return entries;
}

Entries Sorted(Entries entries)
{
    std::sort(entries.begin(), entries.end());
    return entries;
}

class FrequencyFormatTest : public TextTest, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(FrequencyFormatTest, RecognisedByContentWithItsEntries)
{
    const FormatCase& c = GetParam();
    ASSERT_TRUE(ReadText(ws, TestDataPath(QStringLiteral("text/freq/") + U(c.file))));
    EXPECT_TRUE(host.messages.empty());
    const QString form = U(c.form);
    if (form.isEmpty()) {
        EXPECT_FALSE(ws.DataMode);
        EXPECT_EQ(ws.FrequencyFormatName, QString());
        EXPECT_EQ(ShownText(Shown::TextType), QStringLiteral(" Text "));
        return;
    }
    EXPECT_TRUE(ws.DataMode);
    EXPECT_EQ(ShownText(Shown::TextType), QStringLiteral(" Data "));
    EXPECT_EQ(ws.FrequencyFormatName, form);
    EXPECT_EQ(SortedEntries(ws.Words.WordEntries), Sorted(c.entries));
}

QString Q(const char* utf8)
{
    return U(utf8);
}

const FormatCase kFormats[] = {
    {"CsvWithHeader",
     "csv-header.csv",
     "CSV, word then count, with a header",
     {{Q("the"), 12}, {Q("New York"), 3}, {Q("Zürich, Stadt"), 2}, {Q("say \"hi\""), 1}}},
    {"CsvCountFirstCrLf",
     "csv-count-first.csv",
     "CSV, count then word, without a header",
     {{Q("the"), 12}, {Q("Straße"), 3}, {Q("hat"), 7}}},
    // Both columns are numbers: the header tells which one counts.
    {"CsvHeaderTellsOrder",
     "csv-numbers-as-words.csv",
     "CSV, count then word, with a header",
     {{Q("1999"), 5}, {Q("2000"), 3}}},
    {"TsvWithHeader",
     "tsv-header.tsv",
     "TSV, word then count, with a header",
     {{Q("the"), 7}, {Q("hat"), 2}, {Q("Москва"), 4}}},
    {"JsonObject",
     "json-object.json",
     "JSON, an object of word -> count",
     {{Q("the"), 10}, {Q("Straße"), 4}, {Q("New York"), 2}}},
    {"JsonPairs",
     "json-pairs.json",
     "JSON, an array of pairs",
     {{Q("the"), 10}, {Q("hat"), 4}, {Q("東京都"), 3}}},
    {"NgramRowsSummed",
     "ngram-rows.tsv",
     "Google Books Ngram rows, summed over the years",
     {{Q("the"), 13}, {Q("hat"), 2}}},
    {"NgramYearLists",
     "ngram-year-lists.tsv",
     "Google Books Ngram rows (year lists), summed over the years",
     {{Q("the"), 12}, {Q("hat"), 2}}},
    // The checksum file and _SUCCESS are not read.
    {"SparkTupleFolder",
     "spark-tuples",
     "part files (2) of tuples (word, count)",
     {{Q("the"), 5}, {Q("hat"), 2}, {Q("cat"), 4}, {Q("New York"), 6}}},
    {"HadoopTabFolder",
     "hadoop-lines",
     "part files (2) of TSV, word then count, without a header",
     {{Q("the"), 5}, {Q("hat"), 3}, {Q("Åland"), 2}}},
    {"ColonLines", "colon-lines.txt", "word: count lines", {{Q("the"), 5}, {Q("hat"), 2}}},
    {"TextWithCommas", "text-with-commas.txt", "", {}},
    {"TextInBrackets", "text-with-brackets.txt", "", {}},
    {"TextStartingLikeJson", "text-like-json.txt", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Samples, FrequencyFormatTest, ::testing::ValuesIn(kFormats), CaseName());

// Lines that hold a comma or a number here and there are still a text; lines that are data but
// disagree in their columns are not taken for a table either.
TEST(FrequencyFormRecognition, TextsThatOnlyLookLikeData)
{
    const struct
    {
        const char* name;
        const char* text;
    } texts[] = {
        {"one line with a number", "apples, 3"},
        {"three columns", "the,1,2\nhat,3,4"},
        {"count column moves", "the,1\n2,hat\nsun,moon"},
        {"open quote", "\"the,1\nhat,2"},
        {"empty word", "the,1\n,2"},
        {"tuple without a count", "(the, x)\n(hat, y)"},
        {"year too short for Ngram", "the\t9\t5"},
        {"JSON of another shape", "{\"the\": \"many\", \"hat\": 2}"},
        {"JSON array of words", "[\"the\", \"hat\"]"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(RecogniseFrequencyForm(U(t.text).split(QLatin1Char('\n'))).form, FrequencyForm::None);
    }
}

// The converted lines are the program's own data lines: a blank in a word becomes "~" and a colon,
// which the line cannot hold, is dropped; blank lines and a header give no line.
TEST(FrequencyFormRecognition, ConvertsToDataLines)
{
    QStringList lines = {QStringLiteral("word,count"), QString(), QStringLiteral("\"New York\",3"),
                         QStringLiteral("12:30,4")};
    const FrequencyReading reading = RecogniseFrequencyForm(lines);
    ASSERT_EQ(reading.form, FrequencyForm::Csv);
    EXPECT_TRUE(reading.header);
    ConvertFrequencyLines(lines, reading);
    EXPECT_EQ(lines, QStringList({QStringLiteral("New~York:3"), QStringLiteral("1230:4")}));
}

TEST(CsvRecord, SplitsByRfc4180)
{
    const struct
    {
        const char* line;
        std::optional<QStringList> fields;
    } cases[] = {
        {"a,b", QStringList{Q("a"), Q("b")}},
        {"\"a,b\",c", QStringList{Q("a,b"), Q("c")}},
        {"\"say \"\"hi\"\"\",1", QStringList{Q("say \"hi\""), Q("1")}},
        {"a,", QStringList{Q("a"), Q("")}},
        {"", QStringList{Q("")}},
        {"Ærø,2", QStringList{Q("Ærø"), Q("2")}},
        {"\"open,1", std::nullopt},
        {"\"a\"b,1", std::nullopt},
        {"a\"b,1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCsvRecord(U(c.line)), c.fields);
    }
    for (const QString& field : {Q("plain"), Q("a,b"), Q("say \"hi\""), Q("two\nlines"), Q("")}) {
        const std::optional<QStringList> back = SplitCsvRecord(CsvField(field) + QStringLiteral(",x"));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->value(0), field);
    }
}

// A folder without part files is refused with a reason, and nothing of the source changes.
TEST_F(TextTest, FolderWithoutPartFilesIsNoSource)
{
    UseLines({QStringLiteral("earlier text")});
    TempDir dir;
    (void)dir.Write(QStringLiteral("notes.txt"), "the,1\nhat,2\n");
    EXPECT_FALSE(ReadText(ws, dir.Path()));
    EXPECT_EQ(ws.WorkingText, QStringList({QStringLiteral("earlier text")}));
    ASSERT_EQ(host.messages.size(), 1u);
}

} // namespace
