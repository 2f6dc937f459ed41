// Language files: the keys read, the cut of long texts, the blanks some captions get, hints, the
// list of languages and the change of language; and the tables of controls and their texts.
#include "ShellTestSupport.h"
#include "shell/LanguageControls.h"
#include "shell/LanguageFile.h"
#include "model/LanguageTexts.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The section that Ui() reads; most checks below concern it.
const QString kInterface = QStringLiteral("interface");

// Gives each test its own copy of the fixture language files, so that tests can overwrite files in
// the languages folder or delete it without harming the originals.
class LanguageFileTest : public testing::Test, public ShellWorkspace
{
protected:
    void SetUp() override
    {
        const QDir fixtures(ShellFixture(QStringLiteral("languages")));
        // entryList returns bare names, so each needs its folder put in front on both sides.
        // QFile::copy does not replace an existing file.
        for (const QString& name : fixtures.entryList(QDir::Files))
            QFile::copy(fixtures.filePath(name), QDir(ws.Folders.Languages).filePath(name));
    }
    void Read(const QString& language)
    {
        // The name has to be set first, because ReadLanguageFile is not given a language and takes
        // the current one.
        ws.Texts.SetLanguageName(language);
        ReadLanguageFile(ws);
    }
    QString Ui(int key) const { return ws.Texts.Text(kInterface, key); }
};

TEST_F(LanguageFileTest, ReadsTheKeysOfEverySectionAndIgnoresTheRest)
{
    Read(QStringLiteral("Testish"));
    struct Case
    {
        const char* section;
        int key;
        const char* text;
    };
    // The rows with an empty text are keys or sections that must yield nothing, not an error. The
    // last row asks for a section in capitals and must still find its text.
    const Case cases[] = {
        {"interface", 1, "Start!"},
        {"interface", 7, "Amount"},
        {"interface", 100, "Hundred"},
        {"interface", 215, "Grüße ✓"},
        {"interface", 249, "Last caption"},
        {"interface", 250, "First added caption"},
        {"interface", 420, "Latest caption"},
        {"interface", 600, ""},
        {"interface", 3, " "}, // padded, though the file does not hold it
        {"messages", 30, "Thirty"},
        {"messages", 31, "Thirty-one"},
        {"messages", 51, "Last message"},
        {"messages", 52, "First added message"},
        {"messages", 150, ""},
        {"temporary", 1, "Stop"},
        {"temporary", 30, "Thirty"},
        {"temporary", 31, "First added temporary"},
        {"temporary", 81, ""},
        {"educational", 30, "Thirty"},
        {"educational", 31, "First added educational"},
        {"educational", 81, ""},
        {"printer", 5, "Centre"},
        {"printer", 10, "Ten"},
        {"printer", 11, "First added printer text"},
        {"printer", 41, ""},
        {"unknown", 1, ""},
        {"MESSAGES", 40, "Refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + std::to_string(c.key));
        // The expected texts hold umlauts and a check mark and are read as UTF-8; the section
        // names are plain ASCII.
        EXPECT_EQ(ws.Texts.Text(QString::fromLatin1(c.section), c.key), QString::fromUtf8(c.text));
    }
    // "007" is not key 7's spelling: keys are written without leading zeros.
    EXPECT_EQ(Ui(7), QStringLiteral("Amount"));
    EXPECT_EQ(ws.Texts.Hint(5), QStringLiteral("Background colour"));
    EXPECT_EQ(ws.Texts.Hint(200), QStringLiteral("Last hint"));
    EXPECT_EQ(ws.Texts.Hint(201), QStringLiteral("First added hint"));
    // Hint 400 lies past the keys that are read, and 6 has no hint in the file. Both come back as
    // an empty string.
    EXPECT_EQ(ws.Texts.Hint(400), QString());
    EXPECT_EQ(ws.Texts.Hint(6), QString());
    // The names of list entries, by their English name in any letter case; a name the file does
    // not give, or gives empty, stays English.
    EXPECT_EQ(ws.Texts.Name(QStringLiteral("light bulb")), QStringLiteral("Glühbirne"));
    EXPECT_EQ(ws.Texts.Name(QStringLiteral("One color")), QStringLiteral("Eine Farbe"));
    EXPECT_EQ(ws.Texts.Name(QStringLiteral("Blank")), QStringLiteral("Blank"));
    EXPECT_EQ(ws.Texts.Name(QStringLiteral("Star")), QStringLiteral("Star"));
}

TEST_F(LanguageFileTest, SomeCaptionsGetBlanksAfterReading)
{
    Read(QStringLiteral("Testish"));
    EXPECT_EQ(Ui(2), QStringLiteral(" Bold"));               // a leading blank
    EXPECT_EQ(Ui(16), QStringLiteral("  Picture colours ")); // both, so two in front
    EXPECT_EQ(Ui(17), QStringLiteral(" Seventeen "));        // a blank on both sides
    EXPECT_EQ(Ui(58), QStringLiteral(" Mask "));
    EXPECT_EQ(Ui(61), QStringLiteral(" Ready"));
    EXPECT_EQ(Ui(99), QStringLiteral(" spaced")); // the reader trims, then the blank
    EXPECT_EQ(Ui(236), QStringLiteral(" Fonts "));
    EXPECT_EQ(Ui(1), QStringLiteral("Start!")); // no blanks
    EXPECT_EQ(ws.Texts.Text(QStringLiteral("educational"), 18), QStringLiteral(" Use own text"));
    EXPECT_EQ(ws.Texts.Hint(93), QStringLiteral("Palette")); // hints get none

    // Every padded caption, held or not by the file: a missing text becomes the blanks alone.
    const std::set<int> leading = {2,   3,   4,   5,   6,   16,  60,  61,  64,  65,  66,  67,  82,  87,
                                   88,  90,  91,  93,  99,  115, 117, 118, 119, 120, 124, 128, 129, 131,
                                   133, 134, 135, 136, 137, 138, 154, 155, 157, 158, 159, 160, 168, 169,
                                   170, 171, 172, 173, 175, 176, 190, 192, 212, 214, 240, 243, 244};
    // Key 16 stands in both sets on purpose: one leading blank plus one on each side gives two in
    // front and one behind.
    const std::set<int> bothSides = {16, 17, 18, 20, 23, 54, 56, 57, 58, 83, 84, 89, 144, 236};
    // This file holds no captions, so whatever a caption contains after reading is the padding
    // itself.
    Read(QStringLiteral("HintsOnly"));
    for (int key = 1; key <= 249; ++key) {
        SCOPED_TRACE(key);
        // Counts the blanks to expect: key 2 gets one, key 17 two, key 16 three, and a key in
        // neither set none.
        const QString expected = QString(leading.count(key) ? 1 : 0, QLatin1Char(' ')) +
                                 QString(bothSides.count(key) ? 2 : 0, QLatin1Char(' '));
        EXPECT_EQ(Ui(key), expected);
    }
}

TEST_F(LanguageFileTest, TextsAreCutTo2047CharactersAndAPairOfSurrogatesStaysWhole)
{
    const QString exact(2047, QLatin1Char('a'));
    // 2046 letters and five more make 2051 characters. The cut after 2047 keeps the c and drops
    // defg.
    const QString longer = QString(2046, QLatin1Char('b')) + QStringLiteral("cdefg");
    // The globe takes two UTF-16 units, the 2047th and the 2048th. Cutting between them would
    // leave half a character, so the whole pair goes and 2046 remain.
    const QString pairOnTheEdge = QString(2046, QLatin1Char('c')) + QStringLiteral("🌍tail");
    WriteUtf8(LanguageFilePath(ws.Folders.Languages, QStringLiteral("Long")),
              QStringLiteral("[interface]\n1=%1\n7=%2\n[messages]\n1=%3\n[hints]\n1=%2\n[printer]\n1=%4\n")
                  .arg(exact, longer, pairOnTheEdge, QString(5000, QLatin1Char('p'))));
    Read(QStringLiteral("Long"));
    EXPECT_EQ(Ui(1), exact);
    EXPECT_EQ(Ui(7), QString(2046, QLatin1Char('b')) + QLatin1Char('c'));
    EXPECT_EQ(ws.Texts.Hint(1).size(), 2047);
    EXPECT_EQ(ws.Texts.Text(QStringLiteral("messages"), 1), QString(2046, QLatin1Char('c')));
    EXPECT_EQ(ws.Texts.Text(QStringLiteral("printer"), 1), QString(2047, QLatin1Char('p')));
    // The cut comes before the blanks: a padded caption may be longer.
    WriteUtf8(LanguageFilePath(ws.Folders.Languages, QStringLiteral("Long")),
              QStringLiteral("[interface]\n16=%1\n").arg(exact));
    Read(QStringLiteral("Long"));
    // Two blanks, the 2047 characters and one more blank make 2050, so padding must not be cut
    // again.
    EXPECT_EQ(Ui(16), QStringLiteral("  ") + exact + QLatin1Char(' '));
}

TEST_F(LanguageFileTest, AMissingFileOrKeyGivesEmptyTextsAndNoMessage)
{
    Read(QStringLiteral("Testish"));
    // Makes sure that there is an old text to lose; otherwise the empty results after the next
    // read would prove nothing.
    ASSERT_FALSE(Ui(7).isEmpty());
    Read(QStringLiteral("Klingon"));
    EXPECT_EQ(Ui(7), QString());
    EXPECT_EQ(ws.Texts.Text(QStringLiteral("messages"), 40), QString());
    EXPECT_EQ(ws.Texts.Hint(5), QString());
    // Key 2 is one of the padded captions, so its blank is added even when no file was found.
    EXPECT_EQ(Ui(2), QStringLiteral(" "));
    EXPECT_TRUE(host.messages.empty());
    // The built-in English texts are gone too: a language file's word is final.
    EXPECT_EQ(ws.Texts.Text(QStringLiteral("messages"), 10), QString());
}

TEST_F(LanguageFileTest, AFileHoldingOnlyHintsLeavesEveryCaptionEmptyButEveryHintThere)
{
    Read(QStringLiteral("HintsOnly"));
    EXPECT_EQ(Ui(1), QString());
    EXPECT_EQ(ws.Texts.Hint(1), QStringLiteral("Add every font"));
    EXPECT_EQ(ws.Texts.Hint(149), QStringLiteral("Make the glossel"));
    // Goes through the table of controls and not through the keys, so a key shared by two controls
    // counts twice.
    int shown = 0;
    for (const ControlHint& hint : ControlHints()) {
        if (!ws.Texts.Hint(hint.key).isEmpty())
            ++shown;
    }
    // AddAllFontsBtn, BackColorBar and BackColorEduBar (sharing a key), StartBtn.
    EXPECT_EQ(shown, 4);
}

TEST_F(LanguageFileTest, NonAsciiNamesAndWindows1252FilesAreRead)
{
    Read(QStringLiteral("Ελληνικά"));
    EXPECT_EQ(Ui(1), QStringLiteral("Έναρξη"));
    EXPECT_EQ(ws.Texts.Hint(1), QStringLiteral("Υποδειξη"));
    // In Windows-1252 the é is a single byte, 0xE9, which before an m is not valid UTF-8. The
    // reader has to notice this and decode the file the other way.
    Read(QStringLiteral("Latin"));
    EXPECT_EQ(Ui(1), QStringLiteral("Démarrer"));
}

TEST_F(LanguageFileTest, TheLanguagesAreTheLanFilesOfTheFolderByName)
{
    ListLanguages(ws);
    EXPECT_EQ(ws.Texts.Languages(), QStringList({QStringLiteral("HintsOnly"), QStringLiteral("Latin"),
                                                 QStringLiteral("Testish"), QStringLiteral("Ελληνικά")}));
    ws.Texts.SetLanguageName(QStringLiteral("Testish"));
    // Numbers count from 1 in the order of the list, so Testish, the third entry, is 3. A language
    // that is not in the list gives 0.
    EXPECT_EQ(CurrentLanguageNumber(ws.Texts), 3);
    ws.Texts.SetLanguageName(QStringLiteral("Klingon"));
    EXPECT_EQ(CurrentLanguageNumber(ws.Texts), 0);
    EXPECT_EQ(LanguageMenuCaption(4, QStringLiteral("Ελληνικά")), QStringLiteral("4.  Ελληνικά"));

    // A missing folder has to give an empty list, and the four names found before must not linger.
    QDir(ws.Folders.Languages).removeRecursively();
    ListLanguages(ws);
    EXPECT_TRUE(ws.Texts.Languages().isEmpty());
}

TEST_F(LanguageFileTest, ChangingTheLanguageReadsItsFileAndKeepsTheThreeLists)
{
    // ReloadLanguage picks the language by its number, so the list has to be filled first.
    ListLanguages(ws);
    ws.StartupDone = true;
    // Three different values, so that a choice that was reset or swapped with another while the
    // lists are filled again would show.
    ws.Settings.QualityBox = 0;
    ws.Settings.OptimBox = 2;
    ws.Settings.SizeEngineBox = 7;
    ReloadLanguage(ws, 3);
    EXPECT_EQ(ws.Texts.LanguageName(), QStringLiteral("Testish"));
    EXPECT_EQ(Ui(1), QStringLiteral("Start!"));
    // A change of language changes texts only.
    EXPECT_EQ(ws.Settings.QualityBox, 0);
    EXPECT_EQ(ws.Settings.OptimBox, 2);
    EXPECT_EQ(ws.Settings.SizeEngineBox, 7);
    EXPECT_TRUE(ws.StartupDone);
    // The labels that show values are written again in the new language.
    EXPECT_TRUE(host.settingCaptions[QStringLiteral("AmountBar")].startsWith(QStringLiteral("Amount: ")));

    // A number that names no entry changes nothing.
    ReloadLanguage(ws, 9);
    ReloadLanguage(ws, 0);
    EXPECT_EQ(ws.Texts.LanguageName(), QStringLiteral("Testish"));
}

TEST_F(LanguageFileTest, ControlsShowTheirTextWithWhatIsAddedToIt)
{
    Read(QStringLiteral("Testish"));
    // Set after reading, because reading a language replaces the texts held before.
    ws.Texts.SetText(QStringLiteral("printer"), 7, QStringLiteral("Portrait"));
    // Returns the first entry with this window and name, or null. The pointer is used after the
    // loop has ended, so ControlTexts() must give a lasting table and not a temporary one.
    const auto find = [](LanguageWindow window, const char* control) -> const ControlText* {
        for (const ControlText& entry : ControlTexts())
            if (entry.window == window && entry.control == QLatin1String(control))
                return &entry;
        return nullptr;
    };
    struct Case
    {
        LanguageWindow window;
        const char* control;
        const char* text;
        LanguageTarget target;
    };
    // Some controls add to the text they are given: " Bold" gets a blank behind it, " Mask "
    // becomes " Mask  1" and " Mask  2", and the printer's "Centre" gets a blank in front. These
    // additions come on top of the padding done while reading.
    const Case cases[] = {
        {LanguageWindow::Main, "StartBtn", "Start!", LanguageTarget::Caption},
        {LanguageWindow::Main, "BoldBtn", " Bold ", LanguageTarget::Caption},
        {LanguageWindow::Main, "ItalicBtn", " Italic ", LanguageTarget::Caption},
        {LanguageWindow::Main, "RBMask1", " Mask  1", LanguageTarget::Caption},
        {LanguageWindow::Main, "RBMask2", " Mask  2", LanguageTarget::Caption},
        {LanguageWindow::Main, "PictureBox", "  Picture colours ", LanguageTarget::Caption},
        {LanguageWindow::Main, "StatusPanel", " Ready", LanguageTarget::Panel},
        {LanguageWindow::Main, "SkinDlg", "Skins", LanguageTarget::Caption},
        {LanguageWindow::PrintOptions, "CenterBox", " Centre", LanguageTarget::Caption},
        {LanguageWindow::PrintOptions, "Orient1", " Portrait", LanguageTarget::Caption},
        {LanguageWindow::PrintOptions, "CancelBtn", "Stop", LanguageTarget::Caption},
        {LanguageWindow::Editor, "Edit1", "Grüße ✓", LanguageTarget::Caption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const ControlText* entry = find(c.window, c.control);
        // Stops the test when the table lacks the control, since the next lines dereference the
        // entry.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(ControlTextOf(ws.Texts, *entry), QString::fromUtf8(c.text));
        EXPECT_EQ(entry->target, c.target);
    }
    const ControlText* wordEdit = find(LanguageWindow::Main, "WordEdit");
    ASSERT_NE(wordEdit, nullptr);
    EXPECT_EQ(wordEdit->target, LanguageTarget::Text);
    EXPECT_EQ(wordEdit->key, 59);
    // The skin dialog's title is the same text as its caption.
    int skinEntries = 0;
    // Walks the whole table because find() stops at the first match and would miss the second
    // entry.
    for (const ControlText& entry : ControlTexts()) {
        if (entry.control == QLatin1String("SkinDlg")) {
            ++skinEntries;
            EXPECT_EQ(entry.key, 163);
        }
    }
    EXPECT_EQ(skinEntries, 2);
}

TEST(LanguageControls, EveryHintKeyIsInTheTableAndFourAreShared)
{
    std::map<int, QStringList> byKey;
    std::set<QString> printControls;
    for (const ControlHint& hint : ControlHints()) {
        EXPECT_GE(hint.key, 1);
        // 1 to 200 as the controls had them; the desktop program's own controls go on from 201 up
        // to the last hint the language files are read for.
        EXPECT_LE(hint.key, 399);
        // Controls are added in table order, so the lists compared below depend on the order of
        // the rows.
        byKey[hint.key].append(hint.control);
        if (hint.window == LanguageWindow::PrintOptions)
            printControls.insert(hint.control);
    }
    // Asking for a key that is not there creates an empty list, so a missing row fails the
    // comparison instead of crashing the test.
    EXPECT_EQ(byKey[5], QStringList({QStringLiteral("BackColorBar"), QStringLiteral("BackColorEduBar")}));
    EXPECT_EQ(byKey[27].size(), 4);
    EXPECT_EQ(byKey[80].size(), 4);
    EXPECT_EQ(byKey[93], QStringList({QStringLiteral("GifColorBox"), QStringLiteral("GifColorEduBox")}));
    EXPECT_EQ(byKey[149], QStringList({QStringLiteral("StartBtn")}));
    EXPECT_EQ(byKey[183], QStringList({QStringLiteral("EditImg")}));
    EXPECT_EQ(byKey[201], QStringList({QStringLiteral("EditLbl")}));
    // A set is compared here, so neither the order of the rows nor a control listed twice matters.
    EXPECT_EQ(printControls, (std::set<QString>{QStringLiteral("CancelBtn"), QStringLiteral("CenterBox"),
                                                QStringLiteral("DivsUD"), QStringLiteral("FillBox"),
                                                QStringLiteral("OKBtn"), QStringLiteral("Orient1"),
                                                QStringLiteral("Orient2"), QStringLiteral("ScaleBar")}));
    // Keys the table has no control for.
    for (const int unused : {81, 82, 83, 94, 95, 101, 102, 184, 200})
        EXPECT_EQ(byKey.count(unused), 0u) << unused;
}

TEST_F(LanguageFileTest, TheThreeListsAndTheCheckBoxWidthsFollowTheLanguage)
{
    Read(QStringLiteral("Testish"));
    const QStringList engines = SizeEngineEntries(ws.Texts);
    // Asserted and not only expected, because the entries are read by index up to 8 right after
    // this.
    ASSERT_EQ(engines.size(), 9);
    EXPECT_EQ(engines[0], QStringLiteral("Steepest rank"));
    EXPECT_EQ(engines[3], QStringLiteral("Straight rank"));
    EXPECT_EQ(engines[5], QStringLiteral("Steep freq."));
    EXPECT_EQ(engines[8], QStringLiteral("At random"));
    EXPECT_EQ(QualityEntries(ws.Texts),
              QStringList({QStringLiteral("Q0"), QStringLiteral("Q1"), QStringLiteral("Q2"),
                           QStringLiteral("Q3"), QStringLiteral("Q4"), QStringLiteral("Q5")}));
    EXPECT_EQ(OptimisationEntries(ws.Texts),
              QStringList(
                  {QStringLiteral("None"), QStringLiteral("Word area only"), QStringLiteral("Force 100%")}));
    // The width is the number of characters in the caption times a fixed step, and blanks count
    // too: 5 characters at 13 give 65, and 7 plus the added blank at 8 give 64. A longer
    // translation therefore makes the box wider.
    EXPECT_EQ(BoldBtnWidth(ws.Texts), 13 * 5);  // " Bold"
    EXPECT_EQ(ItalicBtnWidth(ws.Texts), 8 * 8); // " Italic" and a blank
}

TEST(LanguageTexts, TheBuiltInEnglishServesUntilALanguageFileIsRead)
{
    // No file is read here, so these texts are there before any language has been loaded.
    const LanguageTexts texts = LanguageTexts::BuiltInEnglish();
    EXPECT_EQ(texts.LanguageName(), QStringLiteral("English"));
    EXPECT_FALSE(texts.Text(SectionMessages(), 7).isEmpty());
    EXPECT_FALSE(texts.Text(SectionMessages(), 40).isEmpty());
    // An unknown key gives an empty string here too, the same answer as after reading a file.
    EXPECT_EQ(texts.Text(SectionMessages(), 9999), QString());
}

} // namespace
