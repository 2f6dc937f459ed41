/*
 * Checks how INI text is parsed, looked up, edited and saved through IniFile, first in memory and
 * then on disk. The in-memory tests parse a literal with FromText, read or change it, and compare
 * either single values or the whole of ToText, so a change to a line that should have been left
 * alone shows as well. The disk tests get a temporary folder from their fixture, and where a save
 * should succeed they compare the exact bytes it left. Tables of cases name the failing row
 * through SCOPED_TRACE.
 */
#include "base/IniFile.h"
#include "QtPrinters.h"

#include "TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>

namespace {

// Decodes explicitly as UTF-8, since the literals hold umlauts, CJK and symbols. A null pointer
// would give a null string that equals "", so the tables' nullptr entries are tested before they
// get here.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The text as IniFile writes it: the LF line ends of the literal become CR LF.
QString Crlf(const char* utf8)
{
    QString text = U(utf8);
    // Each LF is replaced, so the literals must not hold CR LF already: "\r\n" would become
    // "\r\r\n".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// A text that kSample does not contain, so a missing key can be told from one with an empty value:
// "Empty=" gives "", "Commented" gives this.
const QString kFallback = QStringLiteral("<fallback>");

// ---- Reading

const char* const kSample = "; settings\n"
                            "Orphan=before any section\n"
                            "\n"
                            "[Main]\n"
                            "Name=Plain\n"
                            "  Spaced  =  some value  \n"
                            "Quoted=\"  kept inside  \"\n"
                            "HalfQuoted=\"open\n"
                            "Inner=a \"b\" c\n"
                            "Equals=a=b=c\n"
                            "Semicolon=x ; not a comment\n"
                            "Empty=\n"
                            "Dup=first\n"
                            "dup=second\n"
                            "; Commented=no\n"
                            "no equals sign here\n"
                            "[unclosed\n"
                            "=no key\n"
                            "After=still in Main\n"
                            "\n"
                            "[ Other Section ]  trailing text\n"
                            "Key=other\n"
                            "[MAIN]\n"
                            "Late=in the second Main\n"
                            "Name=second\n"
                            "[Ärger]\n"
                            "Schlüssel=Wert ☃\n";

struct ReadCase
{
    const char* section;
    const char* key;
    // An empty string here means the key exists with no value, which is a different case from
    // nullptr.
    const char* expected; // nullptr: the key is not there
};

// Names match without regard to case, beyond ASCII too, and with outer blanks dropped. A line
// splits at its first equals sign, so "Equals=a=b=c" gives "a=b=c". One pair of enclosing quotes
// comes off, while a lone quote as in "\"open" stays. A semicolon makes a comment only at the
// start of a line. "[unclosed" opens no section, which is why After still belongs to Main.
TEST(IniFileRead, ReadStringFollowsTheLookupRules)
{
    const ReadCase cases[] = {
        {"Main", "Name", "Plain"},
        {"main", "NAME", "Plain"},
        {"  Main ", " Name  ", "Plain"},
        {"Main", "Spaced", "some value"},
        {"Main", "Quoted", "  kept inside  "},
        {"Main", "HalfQuoted", "\"open"},
        {"Main", "Inner", "a \"b\" c"},
        {"Main", "Equals", "a=b=c"},
        {"Main", "Semicolon", "x ; not a comment"},
        {"Main", "Empty", ""},
        {"Main", "Dup", "first"},
        {"Main", "After", "still in Main"},
        {"Main", "Commented", nullptr},
        {"Main", "; Commented", nullptr},
        {"Main", "no equals sign here", nullptr},
        {"Main", "Late", nullptr}, // only the first [Main] counts
        {"Main", "Key", nullptr},
        {"Main", "Orphan", nullptr},
        {"", "Orphan", nullptr},
        {"Other Section", "key", "other"},
        {"unclosed", "After", nullptr},
        {"Missing", "Name", nullptr},
        {"ärger", "SCHLÜSSEL", "Wert ☃"},
    };
    const IniFile ini = IniFile::FromText(U(kSample));
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        const QString section = U(c.section);
        const QString key = U(c.key);
        EXPECT_EQ(ini.ReadString(section, key, kFallback), c.expected ? U(c.expected) : kFallback);
        // ReadString alone cannot prove that a key is absent, as a value could equal the fallback;
        // HasKey must agree, and must be true for the key with an empty value.
        EXPECT_EQ(ini.HasKey(section, key), c.expected != nullptr);
    }
}

// A name that occurs twice is listed once, in its first spelling: Main and not MAIN, Dup and not
// dup.
TEST(IniFileRead, ListsSectionsAndKeysOnceInFileOrder)
{
    const IniFile ini = IniFile::FromText(U(kSample));
    EXPECT_EQ(ini.Sections(), QStringList({U("Main"), U("Other Section"), U("Ärger")}));
    // Asked for as MAIN, the keys still come from the first [Main]; Late stands under the second
    // one and is left out.
    EXPECT_EQ(ini.Keys(QStringLiteral("MAIN")),
              QStringList({U("Name"), U("Spaced"), U("Quoted"), U("HalfQuoted"), U("Inner"), U("Equals"),
                           U("Semicolon"), U("Empty"), U("Dup"), U("After")}));
    EXPECT_TRUE(ini.Keys(QStringLiteral("Missing")).isEmpty());

    EXPECT_TRUE(ini.HasSection(QStringLiteral("main")));
    EXPECT_TRUE(ini.HasSection(QStringLiteral(" other section ")));
    EXPECT_FALSE(ini.HasSection(QStringLiteral("unclosed")));
    // The Orphan line above the first header does not create a section without a name.
    EXPECT_FALSE(ini.HasSection(QString()));

    const IniFile empty = IniFile::FromText(QString());
    EXPECT_TRUE(empty.Sections().isEmpty());
    EXPECT_EQ(empty.ReadString(QStringLiteral("Main"), QStringLiteral("Name"), kFallback), kFallback);
}

struct IntegerCase
{
    const char* value;
    // No row holds -1 as its real value, so -1 in this column means that no number was found.
    int expected; // with -1 as the fallback
};

// An optional sign and the digits after it are taken, and reading stops at the first other
// character: "1.9" gives 1 and "0x10" gives 0. A sign needs a digit directly behind it, so "- 5"
// falls back. Numbers outside the int range stop at INT_MAX or INT_MIN instead of wrapping.
TEST(IniFileRead, ReadIntegerTakesTheLeadingDecimalNumber)
{
    const IntegerCase cases[] = {
        {" 42", 42},
        {"-7", -7},
        {"+3", 3},
        {"007", 7},
        {"12abc", 12},
        {"1.9", 1},
        {"0x10", 0},
        {"\"5\"", 5},
        {"\" 42 \"", 42},
        {"abc", -1},
        {"", -1},
        {"+", -1},
        {"-", -1},
        {"- 5", -1},
        {"٣", -1}, // only ASCII digits count
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"18446744073709551621", INT_MAX}, // 2^64 + 5: no wrapping round to 5
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is placed in the text raw. WriteString would add quotes around a value such as
        // "\"5\"", which would then read back with its own quotes and no longer start with a
        // digit.
        const IniFile ini = IniFile::FromText(U("[N]\nK=") + U(c.value));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("n"), QStringLiteral("k"), -1), c.expected);
    }
    const IniFile ini = IniFile::FromText(QStringLiteral("[N]\nK=1"));
    // 99 differs from the stored 1, so the result shows that the fallback was used, first for a
    // missing key and then for a missing section.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QStringLiteral("Missing"), 99), 99);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Missing"), QStringLiteral("K"), 99), 99);
}

struct BoolCase
{
    const char* value; // nullptr: no such key
    // Reading with both fallbacks shows where the answer came from: equal columns mean the value
    // decided, false and true mean the fallback came through.
    bool withFalseFallback;
    bool withTrueFallback;
};

// Follows the rules for integers, so "1abc" is 1 and therefore true, while the words "true" and
// "yes" hold no number and leave the answer to the fallback.
TEST(IniFileRead, ReadBoolIsAnIntegerOtherThanZero)
{
    const BoolCase cases[] = {
        {"1", true, true}, {"0", false, false},    {"00", false, false},  {"-1", true, true},
        {"2", true, true}, {"1abc", true, true},   {"true", false, true}, {"yes", false, true},
        {"", false, true}, {nullptr, false, true},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        // nullptr leaves the key line out, whereas "" writes "K=" without a value; both must end
        // at the fallback.
        const IniFile ini = IniFile::FromText(c.value ? U("[N]\nK=") + U(c.value) : U("[N]\n"));
        EXPECT_EQ(ini.ReadBool(QStringLiteral("N"), QStringLiteral("K"), false), c.withFalseFallback);
        EXPECT_EQ(ini.ReadBool(QStringLiteral("N"), QStringLiteral("K"), true), c.withTrueFallback);
    }
}

// ---- Writing

struct ChangeCase
{
    const char* what;
    const char* before;
    // A function instead of a fixed set of arguments, so that a row can make several calls in
    // order, such as erasing a section and then writing to it.
    std::function<void(IniFile&)> change;
    // Written with LF like the other literals; the loop turns it into CR LF before comparing.
    const char* after;
};

// At namespace scope, so the lambdas in the table can use both names without capturing them.
const QString kSection = QStringLiteral("S");
const QString kKey = QStringLiteral("k");

// Writing and DeleteKey touch only the first section of a name, but EraseSection removes every
// section of that name: in the row with [B] and [b] both go. WriteString replaces the first of two
// equal keys, while DeleteKey removes all of them within that section.
TEST(IniFileWrite, ChangesOnlyWhatIsWritten)
{
    const ChangeCase cases[] = {
        {"an existing value is replaced in place, keeping the key's spelling and spacing",
         "; top\n[Main]\n; about a\n  KeyA = old  \nb=2\n\nodd line\n[Next]\nc=3\n",
         [](IniFile& ini) {
             // The names are given in another case on purpose: the line must keep "  KeyA = " as
             // it stood. The blanks behind the old value go with it.
             ini.WriteString(QStringLiteral("main"), QStringLiteral("keya"), QStringLiteral("new"));
         },
         "; top\n[Main]\n; about a\n  KeyA = new\nb=2\n\nodd line\n[Next]\nc=3\n"},
        {"a new key goes after the section's last key, before comments and blank lines",
         "[Main]\na=1\n; trailing comment\n\n[Next]\nc=3\n",
         [](IniFile& ini) {
             // The key goes in below a=1 and not just above [Next], so the comment and the blank
             // line stay at the section's end.
             ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("b"), QStringLiteral("2"));
         },
         "[Main]\na=1\nb=2\n; trailing comment\n\n[Next]\nc=3\n"},
        {"a new key in a section without keys goes right after its header",
         "[Empty]\n; nothing yet\n\n[Next]\nc=3\n",
         [](IniFile& ini) {
             ini.WriteString(QStringLiteral("Empty"), QStringLiteral("b"), QStringLiteral("2"));
         },
         "[Empty]\nb=2\n; nothing yet\n\n[Next]\nc=3\n"},
        {"a new section goes at the end after a blank line", "[Main]\na=1\n",
         [](IniFile& ini) { ini.WriteString(QStringLiteral("New"), kKey, QStringLiteral("v")); },
         "[Main]\na=1\n\n[New]\nk=v\n"},
        {"a new section in an empty file has no blank line before it", "",
         [](IniFile& ini) { ini.WriteString(QStringLiteral("New"), kKey, QStringLiteral("v")); },
         "[New]\nk=v\n"},
        {"a file ending in a blank line gets no second one", "[Main]\na=1\n\n",
         [](IniFile& ini) { ini.WriteString(QStringLiteral("New"), kKey, QStringLiteral("v")); },
         "[Main]\na=1\n\n[New]\nk=v\n"},
        {"names are trimmed", "[S]\n",
         [](IniFile& ini) {
             // Untrimmed, "  S " would not match the existing [S] and a second section would be
             // started.
             ini.WriteString(QStringLiteral("  S "), QStringLiteral(" k  "), QStringLiteral("v"));
         },
         "[S]\nk=v\n"},
        {"of two equal sections the first is written", "[S]\na=1\n[T]\n[s]\nb=1\n",
         [](IniFile& ini) { ini.WriteString(kSection, QStringLiteral("b"), QStringLiteral("2")); },
         "[S]\na=1\nb=2\n[T]\n[s]\nb=1\n"},
        {"of two equal keys the first is replaced", "[S]\nk=1\nK=2\n",
         [](IniFile& ini) { ini.WriteString(kSection, kKey, QStringLiteral("9")); }, "[S]\nk=9\nK=2\n"},
        {"a key before any section is not the section's", "k=1\n[S]\n",
         [](IniFile& ini) { ini.WriteString(kSection, kKey, QStringLiteral("2")); }, "k=1\n[S]\nk=2\n"},
        {"values that would not read back are quoted", "[S]\nk=1\n",
         [](IniFile& ini) {
             // Reading drops outer blanks and one pair of outer quotes, so both values get an
             // extra pair: "quoted" is stored as ""quoted"" and loses only the added quotes. The
             // empty value reads back as it is and stays bare.
             ini.WriteString(kSection, kKey, QStringLiteral(" padded "));
             ini.WriteString(kSection, QStringLiteral("q"), QStringLiteral("\"quoted\""));
             ini.WriteString(kSection, QStringLiteral("e"), QString());
         },
         "[S]\nk=\" padded \"\nq=\"\"quoted\"\"\ne=\n"},
        {"integers and booleans", "[S]\n",
         [](IniFile& ini) {
             ini.WriteInteger(kSection, QStringLiteral("i"), -12);
             ini.WriteInteger(kSection, QStringLiteral("max"), INT_MAX);
             // Booleans are stored as 1 and 0, the form ReadBool understands; a stored "true"
             // would give the fallback.
             ini.WriteBool(kSection, QStringLiteral("yes"), true);
             ini.WriteBool(kSection, QStringLiteral("no"), false);
         },
         "[S]\ni=-12\nmax=2147483647\nyes=1\nno=0\n"},
        {"deleting a key removes all its lines in the first section only",
         "[S]\na=1\n; c\nK=2\nk=3\nb=4\n[T]\nk=5\n[S]\nk=6\n",
         [](IniFile& ini) { ini.DeleteKey(QStringLiteral(" s "), kKey); },
         "[S]\na=1\n; c\nb=4\n[T]\nk=5\n[S]\nk=6\n"},
        {"deleting what is not there changes nothing", "k=0\n[S]\na=1\n",
         [](IniFile& ini) {
             // The k=0 above the header belongs to no section and must survive this call.
             ini.DeleteKey(kSection, kKey);
             // Key a does exist in [S], so this also shows that a missing section does not lead to
             // a deletion elsewhere.
             ini.DeleteKey(QStringLiteral("Missing"), QStringLiteral("a"));
         },
         "k=0\n[S]\na=1\n"},
        {"erasing a section removes its lines up to the next section",
         "[A]\na=1\n\n[B]\n; about b\nb=2\n\n[C]\nc=3\n",
         [](IniFile& ini) { ini.EraseSection(QStringLiteral("b")); }, "[A]\na=1\n\n[C]\nc=3\n"},
        {"erasing the last section takes the blank lines before it",
         "x=0\n[B]\nb=1\n[A]\na=1\n\n[b]\nb=2\n\n",
         [](IniFile& ini) { ini.EraseSection(QStringLiteral("B")); }, "x=0\n[A]\na=1\n"},
        {"erasing a missing section changes nothing", "[A]\na=1\n\n",
         [](IniFile& ini) { ini.EraseSection(QStringLiteral("B")); }, "[A]\na=1\n\n"},
        {"a key written after its section was erased starts it again", "[A]\na=1\n[B]\nb=1\n",
         [](IniFile& ini) {
             // Erasing gives up the section's place in the file, so the write below starts [A]
             // anew at the end, behind [B] and a blank line.
             ini.EraseSection(QStringLiteral("A"));
             ini.WriteString(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("2"));
         },
         "[B]\nb=1\n\n[A]\na=2\n"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini = IniFile::FromText(U(c.before));
        c.change(ini);
        // Comparing the full text catches a moved comment or a lost blank line, which reading
        // single values would miss.
        EXPECT_EQ(ini.ToText(), Crlf(c.after));
    }
}

struct RejectedCase
{
    const char* section;
    const char* key;
    const char* value;
};

// Each of these would read back as something else: "a=b" would split at its first equals sign,
// "[k]" would look like a header, ";k" like a comment, "a]b" would close its header early, and a
// CR or LF would start another line.
TEST(IniFileWrite, RefusesNamesAndValuesThatCannotBeLines)
{
    const RejectedCase cases[] = {
        {"S", "", "v"},     {"S", "  ", "v"},   {"S", "a=b", "v"},  {"S", "[k]", "v"},
        {"S", ";k", "v"},   {"S", "a\nb", "v"}, {"a]b", "k", "v"},  {"a\rb", "k", "v"},
        {"S", "k", "a\nb"}, {"S", "k", "a\r"},  {"New", "k", "\n"},
    };
    // Already in CR LF, so it can be compared with ToText directly.
    const QString before = Crlf("[S]\nk=1\n");
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key + " / " + c.value);
        IniFile ini = IniFile::FromText(before);
        EXPECT_FALSE(ini.WriteString(U(c.section), U(c.key), U(c.value)));
        // A refusal must come before any edit: the row with section New would otherwise leave an
        // empty [New] behind.
        EXPECT_EQ(ini.ToText(), before);
    }
    IniFile ini = IniFile::FromText(before);
    // An empty section name, unlike an empty key, is accepted and can be read back.
    EXPECT_TRUE(ini.WriteString(QString(), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("K")), QStringLiteral("v"));
}

TEST(IniFileWrite, EveryValueReadsBackAsWritten)
{
    const char* const values[] = {
        "",
        "plain",
        " lead",
        "trail ",
        "  both  ",
        "\t",
        "\"",
        "\"\"",
        "\"quoted\"",
        "\"half",
        "a=b",
        "; not a comment",
        "[x]",
        "1",
        "x\"y\"z",
        "Ünïcödé ☃ 日本",
        "C:\\Users\\x\\a.txt",
    };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        // The three starting texts take the three ways a write can go: a new section, a new key in
        // an existing section, and a replaced value.
        for (const char* before : {"", "[S]\n", "[S]\nk=old\n"}) {
            IniFile ini = IniFile::FromText(U(before));
            EXPECT_TRUE(ini.WriteString(kSection, kKey, U(value)));
            EXPECT_EQ(ini.ReadString(kSection, kKey), U(value));
            // Parsing the written text again catches a value that is right in memory but whose
            // line reads differently, for instance one that lost its outer blanks.
            EXPECT_EQ(IniFile::FromText(ini.ToText()).ReadString(kSection, kKey), U(value));
        }
    }
}

TEST(IniFileWrite, ManyKeysIntoALargeFile)
{
    // A long list written key by key into a section in the middle of a large file, then rewritten.
    QStringList before;
    // Each section takes ten lines: a header, eight keys and a blank line. With the three lines of
    // [Recent] that makes 3003.
    for (int s = 0; s < 300; ++s) {
        before << QStringLiteral("[Other %1]").arg(s);
        for (int k = 0; k < 8; ++k)
            before << QStringLiteral("Key%1=value %2").arg(k).arg(s);
        before << QString();
        if (s == 150)
            before << QStringLiteral("[Recent]") << QStringLiteral("Count=0") << QString();
    }
    IniFile ini = IniFile::FromText(before.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const QString recent = QStringLiteral("Recent");
    // The first pass adds each key behind the one before it; the second finds all 250 and must
    // replace them in place, without adding lines or changing their order.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= 250; ++i)
            ini.WriteString(recent, QStringLiteral("File%1").arg(i),
                            QStringLiteral("/data/%1-%2.txt").arg(pass).arg(i));
    }

    QStringList expected = before;
    QStringList added;
    // Both %1 marks are filled by the one arg call, so i = 7 gives "File7=/data/1-7.txt"; the
    // fixed 1 is the number of the last pass.
    for (int i = 1; i <= 250; ++i)
        added << QStringLiteral("File%1=/data/1-%1.txt").arg(i);
    const qsizetype count = expected.indexOf(QStringLiteral("Count=0"));
    // indexOf gives -1 when nothing is found, and the inserts below would then land at the top of
    // the list.
    ASSERT_GE(count, 0);
    for (qsizetype i = 0; i < added.size(); ++i)
        expected.insert(count + 1 + i, added[i]);
    // The list ends with an empty entry, so join leaves the text at the start of the last blank
    // line, and the added CR LF ends that line.
    EXPECT_EQ(ini.ToText(), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(ini.ReadString(recent, QStringLiteral("file250")), QStringLiteral("/data/1-250.txt"));
}

// ---- Files

class IniFileOnDisk : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so each has its own TempDir; the tests
    // that list the folder's contents count on finding only their own files.
    TempDir dir;
};

TEST_F(IniFileOnDisk, MissingFileIsEmptyAndSavingCreatesIt)
{
    const QString path = dir.File(QStringLiteral("new.ini"));
    IniFile ini;
    const Result<void> loaded = ini.Load(path);
    ASSERT_TRUE(loaded.Ok());
    // A missing file counts as a successful load with no message, so a first start needs no
    // special case.
    EXPECT_TRUE(loaded.Text().isEmpty());
    EXPECT_EQ(ini.Path(), path);
    EXPECT_TRUE(ini.Sections().isEmpty());
    // Load only remembers the path; the file comes into being with Save.
    EXPECT_FALSE(QFileInfo::exists(path));

    ini.WriteString(QStringLiteral("Main"), QStringLiteral("Key"), QStringLiteral("Value"));
    const Result<void> saved = ini.Save();
    ASSERT_TRUE(saved.Ok()) << saved.Text().toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("[Main]\r\nKey=Value\r\n"));
}

TEST_F(IniFileOnDisk, AFileThatCannotBeReadIsAnError)
{
    // Starts with a section in place, to show that a failed Load drops the earlier content and
    // still takes over the new path.
    IniFile ini = IniFile::FromText(QStringLiteral("[Old]\nk=v"));
    const Result<void> loaded = ini.Load(dir.Path()); // a folder exists but is no file
    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Kind(), ErrorKind::Unreadable);
    EXPECT_FALSE(loaded.Text().isEmpty());
    EXPECT_TRUE(ini.Sections().isEmpty());
    EXPECT_EQ(ini.Path(), dir.Path());
}

TEST_F(IniFileOnDisk, UntouchedLinesKeepTheirBytes)
{
    const QByteArray before = "; Settings\r\n"
                              "\r\n"
                              "[Window]\r\n"
                              "  Left = 10  \r\n"
                              "Top=20\r\n"
                              "some stray line\r\n"
                              "\r\n"
                              "[Recent]\r\n"
                              "File1=\"  C:\\a b.txt  \"\r\n"
                              "; File2=gone\r\n";
    const QString path = dir.Write(QStringLiteral("settings.ini"), before);
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    // Saving without a change must give back the same bytes, including the blanks behind "Left =
    // 10" and the stray line.
    ASSERT_TRUE(ini.Save().Ok());
    EXPECT_EQ(ReadAll(path), before);

    ini.WriteInteger(QStringLiteral("window"), QStringLiteral("LEFT"), 15);
    // "; File2=gone" is a comment and not the key, so a new line is added after File1 and the
    // comment stays below it.
    ini.WriteString(QStringLiteral("Recent"), QStringLiteral("File2"), QStringLiteral("D:\\c.txt"));
    ASSERT_TRUE(ini.Save().Ok());
    EXPECT_EQ(ReadAll(path), QByteArray("; Settings\r\n"
                                        "\r\n"
                                        "[Window]\r\n"
                                        "  Left = 15\r\n"
                                        "Top=20\r\n"
                                        "some stray line\r\n"
                                        "\r\n"
                                        "[Recent]\r\n"
                                        "File1=\"  C:\\a b.txt  \"\r\n"
                                        "File2=D:\\c.txt\r\n"
                                        "; File2=gone\r\n"));

    IniFile again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("Window"), QStringLiteral("Left"), 0), 15);
    EXPECT_EQ(again.ReadString(QStringLiteral("Recent"), QStringLiteral("File1")),
              QStringLiteral("  C:\\a b.txt  "));
    EXPECT_EQ(again.Keys(QStringLiteral("Recent")),
              QStringList({QStringLiteral("File1"), QStringLiteral("File2")}));
}

TEST_F(IniFileOnDisk, BareLineFeedsAndAMissingFinalLineEndAreWrittenAsCrLf)
{
    // Holds three kinds of line end at once: an LF, a lone CR, and none after the last line.
    const QString path = dir.Write(QStringLiteral("lf.ini"), "[A]\na=1\rb=2");
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("b")), QStringLiteral("2"));
    ASSERT_TRUE(ini.Save().Ok());
    EXPECT_EQ(ReadAll(path), QByteArray("[A]\r\na=1\r\nb=2\r\n"));
}

struct EncodingCase
{
    TextEncoding read;
    // Differs from the encoding read only for Windows-1252, which is saved as UTF-8.
    TextEncoding saved;
};

TEST_F(IniFileOnDisk, KeepsAByteOrderMarkAndUtf16)
{
    const EncodingCase cases[] = {
        {TextEncoding::Utf8, TextEncoding::Utf8},        {TextEncoding::Utf8Bom, TextEncoding::Utf8Bom},
        {TextEncoding::Utf16LE, TextEncoding::Utf16LE},  {TextEncoding::Utf16BE, TextEncoding::Utf16BE},
        {TextEncoding::Windows1252, TextEncoding::Utf8},
    };
    // In Windows-1252 the é is a single byte that does not form valid UTF-8 with the characters
    // after it here, so the two encodings can be told apart without a byte order mark.
    const QString text = Crlf("; é\n[Général]\nNom=café\n");
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(EncodingName(c.read).toStdString());
        const QByteArray bytes = EncodeText(text, c.read);
        const QString path = dir.Write(QStringLiteral("encoded.ini"), bytes);
        IniFile ini;
        ASSERT_TRUE(ini.Load(path));
        EXPECT_EQ(ini.Encoding(), c.read);
        EXPECT_EQ(ini.SaveEncoding(), c.saved);
        EXPECT_EQ(ini.ReadString(U("GÉNÉRAL"), U("nom")), U("café"));

        // Windows-1252 has no code for the snowman, so this value could not be kept if the file
        // were saved in that encoding.
        ini.WriteString(U("Général"), U("Größe"), U("☃"));
        ASSERT_TRUE(ini.Save().Ok());
        const QByteArray expected = EncodeText(text + U("Größe=☃\r\n"), c.saved);
        EXPECT_EQ(ReadAll(path), expected);

        // The same steps without a disk must give the same bytes as Load and Save.
        IniFile fromBytes = IniFile::FromBytes(bytes);
        EXPECT_EQ(fromBytes.Encoding(), c.read);
        fromBytes.WriteString(U("Général"), U("Größe"), U("☃"));
        EXPECT_EQ(fromBytes.ToBytes(), expected);
    }
}

TEST_F(IniFileOnDisk, SavingIntoAMissingFolderFailsAndLeavesNothing)
{
    IniFile ini = IniFile::FromText(QStringLiteral("[A]\na=1"));
    const QString folder = dir.File(QStringLiteral("missing"));
    const Result<void> result = ini.SaveAs(folder + QStringLiteral("/settings.ini"));
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.Text().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Hidden entries are listed too, so a temporary file left by the failed save would be noticed.
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(IniFileOnDisk, SavingReplacesAFileWhole)
{
    // Much longer than the new content, so writing over it without cutting it off would leave a
    // tail of x.
    const QString path = dir.Write(QStringLiteral("big.ini"), QByteArray(20000, 'x'));
    IniFile ini = IniFile::FromText(QStringLiteral("[A]\na=1"));
    const Result<void> result = ini.SaveAs(path);
    ASSERT_TRUE(result.Ok()) << result.Text().toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("[A]\r\na=1\r\n"));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("big.ini")}));
    EXPECT_TRUE(ini.Path().isEmpty()); // SaveAs does not adopt the path
}

TEST_F(IniFileOnDisk, SavingWithoutAPathFails)
{
    // FromText sets no path, so Save has no target and must report that as an error with a text.
    const Result<void> result = IniFile::FromText(QStringLiteral("[A]\na=1")).Save();
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.Text().isEmpty());
}

TEST_F(IniFileOnDisk, UnicodeNamesValuesAndFileName)
{
    const QString path = dir.File(U("Einstellungen – Größe ☃ 設定.ini"));
    const QString section = U("Ünïcödé 日本");
    const QString key = U("Schlüssel ☃");
    // The last character lies outside the 16-bit range: QString holds it as a surrogate pair, and
    // it must come out as one four-byte UTF-8 sequence.
    const QString value = U("Wert – ✓ 𝄞");
    {
        IniFile ini;
        ASSERT_TRUE(ini.Load(path));
        ini.WriteString(section, key, value);
        ASSERT_TRUE(ini.Save().Ok());
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    // A file that did not exist before is written as UTF-8 without a byte order mark.
    EXPECT_EQ(ReadAll(path), (U("[") + section + U("]\r\n") + key + U("=") + value + U("\r\n")).toUtf8());

    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    // Lookup ignores case for these letters as well, while Sections still gives the spelling that
    // was written.
    EXPECT_EQ(ini.ReadString(U("ÜNÏCÖDÉ 日本"), U("SCHLÜSSEL ☃")), value);
    EXPECT_EQ(ini.Sections(), QStringList({section}));
}

} // namespace
