// The settings file: what start-up reads, what shutdown writes, and a missing or unwritable file.
#include "ShellTestSupport.h"
#include "base/TextFile.h"
#include "shell/RawDataCipher.h"
#include "shell/SettingsFile.h"
#include "text/TextSources.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Follows the settings file from start-up to shutdown, in a workspace that has folders of its own.
// Most tests write ini text to SettingsPath, call ReadSettingsFile and look at the workspace, or
// call WriteSettingsFile and load the result from disk. ReadSettingsFile also counts the start and
// leaves the ini open in ws.SettingsIni until CloseSettingsFile. Two paths are not symmetric: some
// keys are written but not read back into the same field, and the pass phrase is read but never
// added. The final test compares the installed file with the built-in defaults through
// ReadSettingsValues, without any of the start-up steps.
class SettingsFileTest : public testing::Test, public ShellWorkspace
{
protected:
    QString SettingsPath() const { return ws.Folders.SettingsFile(); }
    void WriteSettings(const QString& text) const { WriteUtf8(SettingsPath(), text); }
    // The keys of section [Settings] in file order.
    QStringList KeyOrder() const
    {
        QStringList keys;
        bool inSettings = false;
        for (const QString& line : SplitLines(ReadUtf8(SettingsPath()))) {
            if (line.startsWith(QLatin1Char('[')))
                inSettings = line == QLatin1String("[Settings]");
            else if (inSettings && line.contains(QLatin1Char('=')))
                keys.append(line.section(QLatin1Char('='), 0, 0));
        }
        return keys;
    }
};

// Some keys and fields have different names: LoadSystemFonts fills CBSysfonts, CheckAtStart fills
// CBUpdate, PaperSize fills CBMetric, Educational fills CBEducat and NoColours fills CBNoCols. The
// paper size and the last two go to ws.Settings, the others in the table to ws.Preferences or, for
// the language, to ws.Texts.
TEST_F(SettingsFileTest, ReadsEveryKeyWithItsDefaultAndRule)
{
    struct Case
    {
        const char* name;
        const char* settings; // lines of section [Settings]
        std::function<void(const Workspace&)> check;
    };
    const Case cases[] = {
        {"defaults", "",
         [](const Workspace& w) {
             EXPECT_EQ(w.Texts.LanguageName(), QStringLiteral("English"));
             EXPECT_EQ(w.Preferences.Skin, 0);
             EXPECT_EQ(w.Preferences.Codec, 0);
             EXPECT_FALSE(w.Preferences.ShowAdmin);
             EXPECT_FALSE(w.Preferences.ColorVariationState);
             EXPECT_FALSE(w.Preferences.ColorSchemeState);
             EXPECT_FALSE(w.Preferences.CBSysfonts);
             EXPECT_FALSE(w.Preferences.CBConfirmUndo);
             // Among the switches checked here, this one alone is on by default.
             EXPECT_TRUE(w.Preferences.CBUpdate);
             EXPECT_EQ(w.Settings.CBMetric, 0);
             EXPECT_FALSE(w.Settings.CBEducat);
             EXPECT_FALSE(w.Settings.CBNoCols);
             EXPECT_EQ(w.Preferences.ActualFont, 0);
         }},
        {"every key set",
         "Language=Ελληνικά\nSkin=7\nCodec=3\nShowAdmin=1\nColorVariationState=1\nColorSchemeState=1\n"
         "LoadSystemFonts=1\nConfirmUndo=1\nCheckAtStart=0\nPaperSize=1\nEducational=1\nNoColours="
         "1\nActualFont=12\n",
         [](const Workspace& w) {
             EXPECT_EQ(w.Texts.LanguageName(), QStringLiteral("Ελληνικά"));
             EXPECT_EQ(w.Preferences.Skin, 7);
             EXPECT_EQ(w.Preferences.Codec, 3);
             EXPECT_TRUE(w.Preferences.ShowAdmin);
             EXPECT_TRUE(w.Preferences.ColorVariationState);
             EXPECT_TRUE(w.Preferences.ColorSchemeState);
             EXPECT_TRUE(w.Preferences.CBSysfonts);
             EXPECT_TRUE(w.Preferences.CBConfirmUndo);
             // The key is set to 0 and not to 1 like the other switches, because its default is on
             // and a 1 could not be told from a key that was ignored.
             EXPECT_FALSE(w.Preferences.CBUpdate);
             EXPECT_EQ(w.Settings.CBMetric, 1);
             EXPECT_TRUE(w.Settings.CBEducat);
             EXPECT_TRUE(w.Settings.CBNoCols);
             EXPECT_EQ(w.Preferences.ActualFont, 12);
         }},
        {"skin and codec held in 8 bits", "Skin=300\nCodec=-1\n",
         [](const Workspace& w) {
             // Only the low 8 bits are kept: 300 - 256 = 44, and -1 becomes 255. The font index
             // keeps 16 bits in the same way, so 65538 - 65536 = 2.
             EXPECT_EQ(w.Preferences.Skin, 44);
             EXPECT_EQ(w.Preferences.Codec, 255);
         }},
        {"the font index held in 16 bits", "ActualFont=65538\n",
         [](const Workspace& w) { EXPECT_EQ(w.Preferences.ActualFont, 2); }},
        {"any whole number but 0 is on", "ShowAdmin=2\nConfirmUndo=-1\nCheckAtStart=0\n",
         [](const Workspace& w) {
             EXPECT_TRUE(w.Preferences.ShowAdmin);
             EXPECT_TRUE(w.Preferences.CBConfirmUndo);
             EXPECT_FALSE(w.Preferences.CBUpdate);
         }},
        {"what is not a whole number takes the default",
         "CheckAtStart=off\nShowAdmin=yes\nSkin=12abc\nCodec=0x10\nActualFont=99999999999\nEducational=\n",
         [](const Workspace& w) {
             // "off" is not a number and so does not mean 0; the switch keeps its default, which
             // is on.
             EXPECT_TRUE(w.Preferences.CBUpdate);
             EXPECT_FALSE(w.Preferences.ShowAdmin);
             EXPECT_EQ(w.Preferences.Skin, 0);
             EXPECT_EQ(w.Preferences.Codec, 0);
             // 99999999999 does not fit into 32 bits and counts as no number at all. It is not cut
             // like 65538, which would have given 59391.
             EXPECT_EQ(w.Preferences.ActualFont, 0);
             EXPECT_FALSE(w.Settings.CBEducat);
         }},
        {"a paper size beyond the two entries is metric", "PaperSize=5\n",
         [](const Workspace& w) { EXPECT_EQ(w.Settings.CBMetric, 0); }},
        {"the minimum word length comes from projects, not from here", "WordLength=9\n",
         [](const Workspace& w) { EXPECT_EQ(w.Settings.WordCutBar, GenerationSettings().WordCutBar); }},
        {"names and values in any letter case and spacing", "  skin = 5 \nLANGUAGE=Deutsch\n",
         [](const Workspace& w) {
             EXPECT_EQ(w.Preferences.Skin, 5);
             EXPECT_EQ(w.Texts.LanguageName(), QStringLiteral("Deutsch"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new workspace for each case makes unset keys show their defaults and not the values an
        // earlier case has read.
        RecordingHost freshHost;
        Workspace fresh(freshHost);
        // Sharing the folders is what lets the new workspace find the file that this fixture
        // writes.
        fresh.Folders = ws.Folders;
        WriteSettings(QStringLiteral("[Settings]\n") + QString::fromUtf8(c.settings));
        EXPECT_TRUE(ReadSettingsFile(fresh));
        EXPECT_TRUE(freshHost.messages.empty());
        c.check(fresh);
    }
}

TEST_F(SettingsFileTest, EveryStartIsCountedAndTheRestOfTheFileStays)
{
    // Comment, unknown key, second section and CR LF line ends are there to be found again
    // unchanged after the file has been saved twice.
    WriteSettings(
        QStringLiteral("; kept comment\r\n[Settings]\r\nStarts=41\r\nNotepadFontname=Courier New\r\n\r\n"
                       "[Files]\r\nTextFile1=/home/ü/a.txt\r\n"));
    // Starts begins at 41, so two rounds of start-up and closing must leave 42 and then 43.
    for (int expected : {42, 43}) {
        ASSERT_TRUE(ReadSettingsFile(ws));
        CloseSettingsFile(ws);
        // A separate IniFile loads the file from disk, so the count checked is the saved one and
        // not the copy held in ws.SettingsIni.
        IniFile ini;
        ASSERT_TRUE(ini.Load(SettingsPath()));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("Starts")),
                  QString::number(expected));
    }
    const QString text = ReadUtf8(SettingsPath());
    EXPECT_TRUE(text.startsWith(QStringLiteral("; kept comment\r\n[Settings]\r\nStarts=43\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("NotepadFontname=Courier New")));
    EXPECT_TRUE(text.contains(QStringLiteral("TextFile1=/home/ü/a.txt")));

    // A file without the key starts counting at 1.
    WriteSettings(QStringLiteral("[Settings]\r\n"));
    ASSERT_TRUE(ReadSettingsFile(ws));
    // The settings file is not closed before this load, so the count must already be on disk when
    // ReadSettingsFile returns.
    IniFile ini;
    ASSERT_TRUE(ini.Load(SettingsPath()));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Starts"), 0), 1);
}

TEST_F(SettingsFileTest, StartUpKeepsTheFileOpenWithItsRecentFileLists)
{
    // TextFile1 and TextFile8 mark both ends of the list of recent texts, and TextFile9 lies just
    // beyond it. It is left out of the list but can still be read from the open file.
    WriteSettings(QStringLiteral("[Settings]\n[Files]\nTextFile1=/texts/één.txt\nTextFile8=/texts/acht.txt\n"
                                 "TextFile9=/texts/never.txt\nExclusionFile10=/lists/zehn.txt\n"));
    ASSERT_TRUE(ReadSettingsFile(ws));
    EXPECT_TRUE(ws.SettingsIniOpen);
    EXPECT_EQ(ws.SettingsIni.ReadString(QStringLiteral("Files"), QStringLiteral("TextFile9")),
              QStringLiteral("/texts/never.txt"));
    ASSERT_EQ(ws.Preferences.TextFileKeys.size(), kRecentTextFileKeys);
    ASSERT_EQ(ws.Preferences.ExclusionFileKeys.size(), kRecentExclusionFileKeys);
    EXPECT_EQ(ws.Preferences.TextFileKeys.first(), QStringLiteral("/texts/één.txt"));
    EXPECT_EQ(ws.Preferences.TextFileKeys.last(), QStringLiteral("/texts/acht.txt"));
    // A missing key leaves an empty entry in its place. The later files do not move up, so entry n
    // - 1 belongs to key n throughout.
    EXPECT_EQ(ws.Preferences.TextFileKeys[1], QString());
    EXPECT_EQ(ws.Preferences.ExclusionFileKeys.last(), QStringLiteral("/lists/zehn.txt"));
    CloseSettingsFile(ws);
    EXPECT_FALSE(ws.SettingsIniOpen);
    // Closing also empties the ini in memory, so values must be taken from SettingsIni before
    // that.
    EXPECT_FALSE(ws.SettingsIni.HasSection(QStringLiteral("Files")));
}

// The title depends on Educational alone and goes to two places, ProgramTitle and the window title
// shown by the host.
TEST_F(SettingsFileTest, TheCaptionFollowsTheEducationalModeAndTheBuiltInTextIsTheWorkingText)
{
    for (const bool educational : {false, true}) {
        WriteSettings(QStringLiteral("[Settings]\nEducational=%1\n").arg(educational ? 1 : 0));
        // Cleared in each round, otherwise the second one could pass with the text left by the
        // first.
        ws.WorkingText.clear();
        ASSERT_TRUE(ReadSettingsFile(ws));
        const QString title =
            educational ? QStringLiteral("Nembrisca Educational") : QStringLiteral("Nembrisca");
        EXPECT_EQ(ws.ProgramTitle, title);
        EXPECT_EQ(host.shown[Shown::WindowTitle], title);
        EXPECT_EQ(ws.WorkingText, EmergencyText());
    }
}

TEST_F(SettingsFileTest, AMissingFileIsNamedWithItsFolderAndTheProgramEnds)
{
    // Set away from its default first, so that the 0 expected below proves that the defaults were
    // really applied without a file.
    ws.Settings.CBMetric = 1;
    // A missing file makes the call return false and asks the program to end, but the rest of
    // start-up still runs: defaults are set and the working text is filled.
    EXPECT_FALSE(ReadSettingsFile(ws));
    EXPECT_TRUE(ws.TerminateRequested);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(host.messages[0].text.contains(QDir::toNativeSeparators(SettingsPath())));
    EXPECT_FALSE(host.messages[0].text.split(QLatin1Char('\n')).first().trimmed().isEmpty());
    // Start-up goes on with the defaults; nothing is written where no file was.
    EXPECT_EQ(ws.Settings.CBMetric, 0);
    EXPECT_TRUE(ws.Preferences.CBUpdate);
    EXPECT_EQ(ws.WorkingText, EmergencyText());
    // The start count is not saved either, as that would have created the file.
    EXPECT_FALSE(QFileInfo::exists(SettingsPath()));
}

// Covers two directions: the keys and their order in a file made from nothing, then a second
// workspace that reads them back. The values are mostly unlike the defaults, since a default would
// also appear if a key had been lost.
TEST_F(SettingsFileTest, WritesEveryPreferenceInItsOrderAndReadsThemBack)
{
    ProgramSettings& p = ws.Preferences;
    p.Codec = 9;
    p.Skin = 200;
    p.ColorVariationState = true;
    p.ColorSchemeState = false;
    p.CBSysfonts = true;
    p.CBConfirmUndo = true;
    p.LiveGlossel = false;
    p.ShowAdmin = true;
    p.CBUpdate = false;
    p.TextLimitMB = 300;
    p.WindowLayout = QStringLiteral("AAAA/wAAAAD9");
    ws.Texts.SetLanguageName(QStringLiteral("Français"));
    ws.Settings.CBEducat = true;
    ws.Settings.CBNoCols = true;
    // WordLength is written from here, but start-up does not take it over, so the test looks it up
    // in the file and not in the second workspace.
    ws.Settings.WordCutBar = 7;
    ws.Settings.CBMetric = 1;
    // ActualFont is written from Settings.FontsBox and read into Preferences.ActualFont, which is
    // why 23 turns up in another field at the end. A change to either side has to keep this pair
    // in mind.
    ws.Settings.FontsBox = 23;

    // There is no settings file yet, so the write creates one. The keys then stand in the order in
    // which they are written, and Starts is absent because only start-up counts.
    const Result<void> written = WriteSettingsFile(ws);
    ASSERT_TRUE(written.Ok()) << written.Text().toStdString();
    EXPECT_EQ(
        KeyOrder(),
        QStringList({QStringLiteral("Codec"), QStringLiteral("Language"), QStringLiteral("Skin"),
                     QStringLiteral("ColorVariationState"), QStringLiteral("ColorSchemeState"),
                     QStringLiteral("LoadSystemFonts"), QStringLiteral("ConfirmUndo"),
                     QStringLiteral("Educational"), QStringLiteral("NoColours"), QStringLiteral("WordLength"),
                     QStringLiteral("ShowAdmin"), QStringLiteral("PaperSize"), QStringLiteral("ActualFont"),
                     QStringLiteral("CheckAtStart"), QStringLiteral("TextLimitMB"),
                     QStringLiteral("WindowLayout"), QStringLiteral("LiveGlossel")}));
    IniFile ini;
    ASSERT_TRUE(ini.Load(SettingsPath()));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("WordLength")), QStringLiteral("7"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("CheckAtStart")),
              QStringLiteral("0"));

    // A second workspace with its own host can know the values only through the file.
    RecordingHost otherHost;
    Workspace next(otherHost);
    next.Folders = ws.Folders;
    ASSERT_TRUE(ReadSettingsFile(next));
    EXPECT_EQ(next.Preferences.Codec, 9);
    EXPECT_EQ(next.Preferences.Skin, 200);
    EXPECT_TRUE(next.Preferences.ColorVariationState);
    EXPECT_FALSE(next.Preferences.ColorSchemeState);
    EXPECT_TRUE(next.Preferences.CBSysfonts);
    EXPECT_TRUE(next.Preferences.CBConfirmUndo);
    EXPECT_FALSE(next.Preferences.LiveGlossel);
    EXPECT_TRUE(next.Preferences.ShowAdmin);
    EXPECT_FALSE(next.Preferences.CBUpdate);
    EXPECT_EQ(next.Preferences.TextLimitMB, 300);
    EXPECT_EQ(next.Preferences.WindowLayout, QStringLiteral("AAAA/wAAAAD9"));
    // Reading also applies the limit to text files: 300 MB shifted by 20 bits is 314572800 bytes.
    // The cast to qint64 comes before the shift because 2048 MB and more would overflow 32 bits.
    EXPECT_EQ(TextFileLimit(), qint64(300) << 20);
    // The limit belongs to the whole program and not to the workspace, so it is put back for the
    // tests that run after this one in the same process.
    SetTextFileLimit(kDefaultTextFileLimit);
    EXPECT_EQ(next.Texts.LanguageName(), QStringLiteral("Français"));
    EXPECT_TRUE(next.Settings.CBEducat);
    EXPECT_TRUE(next.Settings.CBNoCols);
    EXPECT_EQ(next.Settings.CBMetric, 1);
    EXPECT_EQ(next.Preferences.ActualFont, 23);
}

TEST_F(SettingsFileTest, WritingChangesItsKeysInPlaceAndKeepsEverythingElse)
{
    // Skin stands between two keys that WriteSettingsFile does not handle. That shows whether its
    // value is replaced on the spot or the key is moved.
    WriteSettings(QStringLiteral("[Settings]\r\nStarts=5\r\nSkin=1\r\nNotepadFontSize=14\r\n\r\n[Files]\r\n"
                                 "ExclusionFile1=/lists/stop.txt\r\n"));
    ws.Preferences.Skin = 2;
    ASSERT_TRUE(WriteSettingsFile(ws).Ok());
    const QString text = ReadUtf8(SettingsPath());
    // Keys that the file lacked have to come after NotepadFontSize, since the first four lines
    // keep their order and only the value of Skin changes.
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("[Settings]\r\nStarts=5\r\nSkin=2\r\nNotepadFontSize=14\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Files]\r\nExclusionFile1=/lists/stop.txt\r\n")));
    // Writing twice, as closing the window and destroying it do, gives the same file.
    ASSERT_TRUE(WriteSettingsFile(ws).Ok());
    // An equal text means that the second write adds no doubled keys and no further blank lines.
    EXPECT_EQ(ReadUtf8(SettingsPath()), text);
}

TEST_F(SettingsFileTest, AWriteThatFailsSaysUnableToWriteAndLeavesTheFileAsItWas)
{
    // The settings folder is a file: nothing can be written beneath it.
    QDir(ws.Folders.Settings).removeRecursively();
    WriteUtf8(ws.Folders.Settings, QStringLiteral("not a folder"));
    Result<void> written = WriteSettingsFile(ws);
    EXPECT_FALSE(written.Ok());
    EXPECT_TRUE(written.Text().startsWith(QStringLiteral("Unable to write to ")));
    EXPECT_TRUE(written.Text().contains(QStringLiteral("Nembrisca.ini")));
    // The file in the folder's place keeps its content, so the failed write did not clear the way
    // for itself.
    EXPECT_EQ(ReadUtf8(ws.Folders.Settings), QStringLiteral("not a folder"));

    // A settings "file" that cannot be read is not replaced by one that holds only our keys.
    QFile::remove(ws.Folders.Settings);
    // A folder under the file's own name exists but cannot be loaded as a file. This differs from
    // a missing file, which WriteSettingsFile simply creates. The blocking file had to be removed
    // before the path could be made.
    QDir().mkpath(SettingsPath());
    written = WriteSettingsFile(ws);
    EXPECT_FALSE(written.Ok());
    // The folder is still there, so the failed write did not remove it to put a file in its place.
    EXPECT_TRUE(QFileInfo(SettingsPath()).isDir());
}

// The phrase is checked through its effect: fixture files are deciphered with the phrase the
// workspace has read and compared with their plain texts. One pair belongs to the default and one
// to the phrase set further down.
TEST_F(SettingsFileTest, TheRawDataPassPhraseIsASettingWithADefaultThatIsNeverWritten)
{
    const QByteArray plain = ReadAll(ShellFixture(QStringLiteral("cipher/words_plain.txt")));
    const QByteArray custom = ReadAll(ShellFixture(QStringLiteral("cipher/words_custom.dat")));
    const QByteArray byDefault = ReadAll(ShellFixture(QStringLiteral("cipher/placed_default.dat")));
    const QByteArray defaultPlain = ReadAll(ShellFixture(QStringLiteral("cipher/placed_plain.txt")));

    // Absent, or emptied: the default.
    for (const QString& settings :
         {QStringLiteral("[Settings]\n"), QStringLiteral("[Settings]\nRawDataPassPhrase=\n")}) {
        WriteSettings(settings);
        ASSERT_TRUE(ReadSettingsFile(ws));
        EXPECT_EQ(DecipherRawData(byDefault, ws.Preferences.RawDataPassPhrase), defaultPlain);
    }

    // The phrase holds characters outside ASCII, one of them beyond 16 bits, so a wrong conversion
    // on reading the ini or in making the key would spoil the deciphered text.
    WriteSettings(QStringLiteral("[Settings]\nRawDataPassPhrase=Grüße ✓ 🌍\n"));
    ASSERT_TRUE(ReadSettingsFile(ws));
    EXPECT_EQ(DecipherRawData(custom, ws.Preferences.RawDataPassPhrase), plain);
    ASSERT_TRUE(WriteSettingsFile(ws).Ok());
    // A key the user has put into the file survives the write and is not doubled.
    EXPECT_EQ(ReadUtf8(SettingsPath()).count(QStringLiteral("RawDataPassPhrase=")), 1);

    // Shutdown never adds the key, so the phrase in use is not written anywhere.
    WriteSettings(QStringLiteral("[Settings]\n"));
    ASSERT_TRUE(ReadSettingsFile(ws));
    ASSERT_TRUE(WriteSettingsFile(ws).Ok());
    EXPECT_FALSE(ReadUtf8(SettingsPath()).contains(QStringLiteral("RawDataPassPhrase")));
    // The phrase itself is searched for as well, so writing it under another key would fail the
    // test too.
    EXPECT_FALSE(ReadUtf8(SettingsPath()).contains(DefaultRawDataPassPhrase()));
}

// Guards against the installed file and the defaults in the code drifting apart: whoever changes a
// default has to change both.
TEST(ShippedSettings, TheInstalledSettingsFileHoldsTheDefaults)
{
    IniFile ini;
    ASSERT_TRUE(ini.Load(QStringLiteral(NEMBRISCA_SOURCE_DIR "/data/Settings/Nembrisca.ini")));
    ASSERT_TRUE(ini.HasSection(QStringLiteral("Settings")));
    ASSERT_TRUE(ini.HasSection(QStringLiteral("Files")));
    RecordingHost host;
    Workspace shipped(host);
    // ReadSettingsValues only fills the workspace from an ini already loaded. The installed file
    // is therefore not touched by the start count.
    ReadSettingsValues(ini, shipped);
    RecordingHost otherHost;
    Workspace defaults(otherHost);
    // An IniFile with nothing in it makes each key take the default given in the code.
    ReadSettingsValues(IniFile(), defaults);
    EXPECT_EQ(shipped.Texts.LanguageName(), defaults.Texts.LanguageName());
    EXPECT_EQ(shipped.Preferences.Skin, defaults.Preferences.Skin);
    EXPECT_EQ(shipped.Preferences.Codec, defaults.Preferences.Codec);
    EXPECT_EQ(shipped.Preferences.ShowAdmin, defaults.Preferences.ShowAdmin);
    EXPECT_EQ(shipped.Preferences.CBSysfonts, defaults.Preferences.CBSysfonts);
    EXPECT_EQ(shipped.Preferences.CBConfirmUndo, defaults.Preferences.CBConfirmUndo);
    EXPECT_EQ(shipped.Preferences.CBUpdate, defaults.Preferences.CBUpdate);
    EXPECT_EQ(shipped.Preferences.ActualFont, defaults.Preferences.ActualFont);
    EXPECT_EQ(shipped.Settings.CBMetric, defaults.Settings.CBMetric);
    EXPECT_EQ(shipped.Settings.CBEducat, defaults.Settings.CBEducat);
    EXPECT_EQ(shipped.Settings.CBNoCols, defaults.Settings.CBNoCols);
    // The word length is compared straight from the ini, because reading does not carry it into
    // the workspace and a comparison there would prove nothing.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("WordLength"), 0),
              GenerationSettings().WordCutBar);
    // Without the key, a new installation uses the default pass phrase.
    EXPECT_FALSE(ini.HasKey(QStringLiteral("Settings"), QStringLiteral("RawDataPassPhrase")));
}

} // namespace
