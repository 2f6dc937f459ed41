// Project files: the slot table, writing and reading them back, how odd values read, and the
// load and save commands with their dialogs and confirmations.
#include "ShellTestSupport.h"
#include "base/Random.h"
#include "engine/Run.h"
#include "print/FontLists.h"
#include "shell/ProjectFile.h"
#include "shell/RawDataFile.h"
#include "text/TextSources.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>

namespace {

using S = GenerationSettings;

// The order matters, as the tests use these positions as font indices 0 to 2. The last name is not
// plain ASCII, so choosing index 2 also sends such a name through the file's Font key.
const QStringList kFonts = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma ☂")};
// With two mask files the last entry of the mask list is 3, the value the tests use for the drawn
// mask.
const QStringList kMasks = {QStringLiteral("m_heart"), QStringLiteral("o_ring")};

// The lists a project's indices are bounded by, and a text of 300 distinct words.
void PrepareLists(Workspace& ws)
{
    ws.FontList = kFonts;
    ws.MaskFiles = kMasks;
    // The number of distinct words is the upper limit of the amount unless that limit is
    // overridden, so 300 leaves room for the amounts used here.
    ws.Words.DistinctWords = 300;
}

// The value the settings give a slot, as writing a project takes it.
std::int32_t SettingSlotValue(Workspace& ws, const ProjectSlot& slot)
{
    // FillProjectValues overwrites the workspace's slots, so they are put back afterwards. Without
    // that, asking for one value would destroy the raw values from the file that the tests also
    // compare.
    const auto saved = ws.ProjectValues;
    FillProjectValues(ws);
    // The array is indexed by the slot number, which starts at 1, while the slot table itself
    // starts at 0.
    const std::int32_t value = ws.ProjectValues[static_cast<size_t>(slot.number)];
    ws.ProjectValues = saved;
    return value;
}

// Gives every control of a project a value other than its default, inside its range, and every
// carried-through slot a value of its own.
void SetEveryControl(Workspace& ws)
{
    // Walks the slot table, looks up each slot's setting by name and writes it through the pointer
    // to member kept in its description. A slot added to the table is thus covered without a
    // change here, provided its kind is handled below.
    S& s = ws.Settings;
    const S defaults;
    for (const ProjectSlot& slot : ProjectSlots()) {
        if (slot.kind == SlotKind::CarriedThrough) {
            // These slots belong to no control, so the number goes straight into the array. Odd
            // slots get a negative value and even ones a positive: slot 3 holds -1003 and slot 32
            // holds 224.
            ws.ProjectValues[static_cast<size_t>(slot.number)] =
                slot.number % 2 ? -1000 - slot.number : 7 * slot.number;
            continue;
        }
        // The lookup is dereferenced unchecked; the test of the slot table below is what
        // establishes that every name is found.
        const SettingInfo& info = *FindSetting(slot.control);
        switch (info.kind) {
        case SettingKind::Flag:
            s.*std::get<bool S::*>(info.field) = !(defaults.*std::get<bool S::*>(info.field));
            break;
        case SettingKind::Integer: {
            // The maximum is asked of the settings as changed so far, because some ranges depend
            // on other settings. A maximum of 100 gives 99, or the minimum plus 1 if 99 happens to
            // be the default.
            const int maximum = SettingMaximum(s, info);
            const int def = defaults.*std::get<int S::*>(info.field);
            s.*std::get<int S::*>(info.field) = maximum - 1 != def ? maximum - 1 : info.minimum + 1;
            break;
        }
        // A list with fixed items takes its last entry, or entry 0 if the last is already the
        // default. Lists without fixed items need a number chosen by name, which must lie within
        // what PrepareLists provides or reading would change it.
        case SettingKind::Choice: {
            int value = 7; // the lists filled at run time
            if (info.name == QLatin1String("FontsBox"))
                value = 2;
            else if (info.name == QLatin1String("MaskBox"))
                value = 3; // the drawn mask, after the two mask files
            else if (info.name == QLatin1String("FontSizeBox"))
                value = 63;
            else if (!info.items.isEmpty())
                value = static_cast<int>(info.items.size()) - 1 != defaults.*std::get<int S::*>(info.field)
                            ? static_cast<int>(info.items.size()) - 1
                            : 0;
            s.*std::get<int S::*>(info.field) = value;
            break;
        }
        case SettingKind::Color:
            // The slot number goes into the channels so that colours can be told apart when two
            // slots are confused. Slot 24, for example, gives 24, 231 and 72.
            s.*std::get<PackedColor S::*>(info.field) =
                PackRgb(slot.number, 255 - slot.number, 3 * slot.number);
            break;
        // No kind of slot stands for a text or a list of indices. The character sets have keys of
        // their own in the file and are set at the end of this function.
        case SettingKind::Text:
        case SettingKind::IndexList:
            break;
        }
    }
    // The background sliders' range follows the palette; without one it ends at 2 (black).
    s.BackColorBar = 1;
    s.BackColorEduBar = 1;
    // One radio box on in each group.
    s.RadioBtn1 = s.RadioBtn2 = false;
    // The loop above inverted each box by itself, which can leave several boxes of a group on or
    // none. Such a state would not survive reading, where switching one box on clears the others,
    // so each group is set by hand.
    s.RadioBtn3 = true;
    s.RadioBlack = false;
    s.RadioWhite = true;
    s.RBCirc = s.RBWave = s.RBPara = false;
    s.RBCros = true;
    s.RBPath1 = s.RBPath2 = s.RBPath4 = false;
    s.RBPath3 = true;
    // The four texts are ones an INI file easily spoils: characters beyond ASCII, an empty value,
    // quotes around the whole text, and blanks at both ends.
    s.Except1 = QStringLiteral("äöü ✓");
    s.Except2 = QString();
    s.Except3 = QStringLiteral("\"quoted\"");
    s.Except4 = QStringLiteral("  leading and trailing  ");
}

// Inheriting from ShellWorkspace makes ws, host and temp plain members in the tests. Every test
// gets a new object, and with it a fresh workspace.
class ProjectFileTest : public testing::Test, public ShellWorkspace
{
protected:
    // Puts a hand-written project into the Projects folder and returns its path. Tests that loop
    // over cases reuse one name, and each call replaces the text of the case before.
    QString ProjectText(const QString& name, const QString& text) const
    {
        return WriteUtf8(ws.Folders.ProjectFile(name), text);
    }
};

TEST(ProjectSlots, EverySlotNamesASettingOfItsKindOrIsCarriedThrough)
{
    const auto& slots = ProjectSlots();
    // Stops the test if the size is wrong, since the fixed positions at the end would otherwise
    // read outside the table.
    ASSERT_EQ(slots.size(), static_cast<size_t>(kProjectSlotCount));
    std::set<int> carried;
    std::set<QString> controls;
    for (size_t i = 0; i < slots.size(); ++i) {
        const ProjectSlot& slot = slots[i];
        SCOPED_TRACE(slot.number);
        // Entry i holds slot i + 1 with no gaps, so a slot can be found from its number by
        // position.
        EXPECT_EQ(slot.number, static_cast<int>(i) + 1);
        if (slot.kind == SlotKind::CarriedThrough) {
            EXPECT_TRUE(slot.control.isEmpty());
            carried.insert(slot.number);
            continue;
        }
        // The insertion reports false for a name already in the set, which means two slots would
        // write to the same control.
        EXPECT_TRUE(controls.insert(slot.control).second) << "twice: " << slot.control.toStdString();
        const SettingInfo* info = FindSetting(slot.control);
        ASSERT_NE(info, nullptr) << slot.control.toStdString();
        EXPECT_EQ(info->name, slot.control);
        // Three kinds of slot, Position, SpinValue and Hue, all rest on an integer setting; the
        // others match one kind each.
        switch (slot.kind) {
        case SlotKind::Flag:
            EXPECT_EQ(info->kind, SettingKind::Flag);
            break;
        case SlotKind::Position:
        case SlotKind::SpinValue:
        case SlotKind::Hue:
            EXPECT_EQ(info->kind, SettingKind::Integer);
            break;
        case SlotKind::ItemIndex:
            EXPECT_EQ(info->kind, SettingKind::Choice);
            break;
        case SlotKind::Colour:
            EXPECT_EQ(info->kind, SettingKind::Color);
            break;
        // Never reached, as these slots have left the loop already; the case completes the switch
        // over the kinds.
        case SlotKind::CarriedThrough:
            break;
        }
    }
    // The exact set is compared, so giving one of these slots a control, or taking a control away
    // from another slot, has to be a deliberate change here too.
    EXPECT_EQ(carried, (std::set<int>{3, 32, 33, 34, 35, 36, 37, 38, 39, 96, 99, 100}));
    // A few slots whose place the files of other installations depend on.
    EXPECT_EQ(slots[3].control, QStringLiteral("FontSizeBox"));
    // The position is one less than the number in the file: slots[26] is the key Var27.
    EXPECT_EQ(slots[26].control, QStringLiteral("SchemeHSVBox"));
    EXPECT_EQ(slots[63].control, QStringLiteral("BackColorBar"));
    EXPECT_EQ(slots[92].control, QStringLiteral("FillColor"));
    EXPECT_EQ(slots[106].control, QStringLiteral("GrayPointBar"));
}

TEST_F(ProjectFileTest, SavedAndReadAgainReproducesEverySlotTheCharacterSetsAndTheFont)
{
    PrepareLists(ws);
    SetEveryControl(ws);
    // The name has no extension because WriteProjectFile adds .mpr itself. The folder lies outside
    // the Projects folder, so the path must be taken as given.
    const QString base = temp.File(QStringLiteral("elsewhere/Glossel ☂ Wörter"));
    // The folder has to exist first; saving into one that does not is an error, as a later test
    // shows.
    QDir().mkpath(QFileInfo(base).absolutePath());
    const Result<void> written = WriteProjectFile(ws, base);
    ASSERT_TRUE(written.Ok()) << written.Text().toStdString();
    // Copied after writing, because that is when the settings are put into the slots. Before it,
    // only the carried-through slots held the values of this test.
    const auto savedSlots = ws.ProjectValues;

    // A second workspace starts from the defaults, so whatever matches afterwards must have come
    // through the file.
    RecordingHost readHost;
    Workspace read(readHost);
    read.Folders = ws.Folders;
    // The lists have to be in place before reading, as indices are limited to them. With no fonts
    // or masks known, the chosen entries could not be kept.
    PrepareLists(read);
    ReadProjectFile(read, base + QStringLiteral(".mpr"));

    // This compares the raw numbers from the file. The loop after it computes them again from the
    // settings, which catches a slot that was read but never reached its control, or was altered
    // on the way.
    EXPECT_EQ(read.ProjectValues, savedSlots);
    for (const ProjectSlot& slot : ProjectSlots()) {
        SCOPED_TRACE(slot.number);
        EXPECT_EQ(SettingSlotValue(read, slot), savedSlots[static_cast<size_t>(slot.number)]);
    }
    EXPECT_EQ(read.Settings.Except1, ws.Settings.Except1);
    EXPECT_EQ(read.Settings.Except2, ws.Settings.Except2);
    EXPECT_EQ(read.Settings.Except3, ws.Settings.Except3);
    EXPECT_EQ(read.Settings.Except4, ws.Settings.Except4);
    EXPECT_EQ(read.Settings.FontsBox, 2);
    EXPECT_TRUE(read.Settings.RandomAngleBox); // the word angle is not below 10 degrees
    // The styles used for drawing are separate fields, and reading has to bring them in line with
    // the two buttons.
    EXPECT_EQ(read.StyleBold, ws.Settings.BoldBtn);
    EXPECT_EQ(read.StyleItalic, ws.Settings.ItalicBtn);
    EXPECT_EQ(read.BaseSize, 1000); // FontSizeBox's last entry
    EXPECT_FALSE(read.RedrawBusy);
    // The name shown is without folder and extension, although the full path was given.
    EXPECT_EQ(readHost.shown[Shown::ProjectName], QStringLiteral("Glossel ☂ Wörter"));

    // Written again unchanged, the file is the same text.
    const QString first = ReadUtf8(base + QStringLiteral(".mpr"));
    // This time the workspace that was read does the writing, over the same file. A value that
    // drifted, a key added twice or a changed order would make the texts differ.
    ASSERT_TRUE(WriteProjectFile(read, base).Ok());
    EXPECT_EQ(ReadUtf8(base + QStringLiteral(".mpr")), first);
}

TEST_F(ProjectFileTest, WritesItsKeysInOrderAndKeepsTheOtherKeysOfAnExistingFile)
{
    PrepareLists(ws);
    // Stands for a file that was edited by hand: a comment, an unknown key beside the slots, a
    // foreign section, and one slot, Var5, that must be replaced.
    ProjectText(QStringLiteral("Kept.mpr"),
                QStringLiteral("; comment\r\n[Project]\r\nNote=kept\r\nVar5=0\r\n\r\n"
                               "[Other]\r\nKey=also kept\r\n"));
    ws.Settings.CBRotate = true;
    ASSERT_TRUE(WriteProjectFile(ws, ws.Folders.ProjectFile(QStringLiteral("Kept"))).Ok());
    IniFile ini;
    ASSERT_TRUE(ini.Load(ws.Folders.ProjectFile(QStringLiteral("Kept.mpr"))));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Project"), QStringLiteral("Note")), QStringLiteral("kept"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("Key")), QStringLiteral("also kept"));
    // Var5 belongs to CBRotate, switched on above, so the old 0 must have given way to 1 while its
    // neighbours stayed.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Project"), QStringLiteral("Var5")), QStringLiteral("1"));

    // A new file: the character sets, the slots in ascending order, then the font.
    ASSERT_TRUE(WriteProjectFile(ws, ws.Folders.ProjectFile(QStringLiteral("New"))).Ok());
    IniFile fresh;
    ASSERT_TRUE(fresh.Load(ws.Folders.ProjectFile(QStringLiteral("New.mpr"))));
    QStringList expected = {QStringLiteral("Chars1"), QStringLiteral("Chars2"), QStringLiteral("Chars3"),
                            QStringLiteral("Chars4")};
    // The complete list of keys is built and compared, so a key too many in [Project] fails as
    // well as one too few.
    for (int n = 1; n <= kProjectSlotCount; ++n)
        expected.append(QStringLiteral("Var%1").arg(n));
    expected.append(QStringLiteral("Font"));
    EXPECT_EQ(fresh.Keys(QStringLiteral("Project")), expected);
    // The font is stored by name besides its index in Var7, so that it can be found again where
    // the list of fonts is different.
    EXPECT_EQ(fresh.ReadString(QStringLiteral("Project"), QStringLiteral("Font")), kFonts[0]);
}

// Filling the canvas and shrinking words to fit have no slot: they live in a section of their
// own, which a reader of the slots alone skips, and a project without it reads with both off.
TEST_F(ProjectFileTest, TheOwnSettingsTravelInTheirOwnSectionAndAreOffWithoutIt)
{
    PrepareLists(ws);
    struct Case
    {
        bool fill;
        bool shrink;
    };
    // All four combinations run, because with both switches always equal a mix-up between them
    // would go unnoticed.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.fill << c.shrink);
        ws.Settings.FillCanvas = c.fill;
        ws.Settings.ShrinkToFit = c.shrink;
        // On when exactly one of the two is on, so this third switch copies neither of them over
        // the four cases.
        ws.Settings.SvgOutlines = c.fill != c.shrink;
        const QString base = ws.Folders.ProjectFile(QStringLiteral("Own"));
        ASSERT_TRUE(WriteProjectFile(ws, base).Ok());
        IniFile ini;
        ASSERT_TRUE(ini.Load(base + QStringLiteral(".mpr")));
        // Only the first two keys have a fixed place. Others may follow, so SvgOutlines is just
        // looked for anywhere in the section.
        EXPECT_EQ(ini.Keys(QStringLiteral("Nembrisca")).mid(0, 2),
                  QStringList({QStringLiteral("FillCanvas"), QStringLiteral("ShrinkToFit")}));
        EXPECT_TRUE(ini.Keys(QStringLiteral("Nembrisca")).contains(QStringLiteral("SvgOutlines")));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Nembrisca"), QStringLiteral("FillCanvas")),
                  c.fill ? QStringLiteral("1") : QStringLiteral("0"));
        // A key of this sort among the slots would be in the way of readers that know only those.
        EXPECT_FALSE(ini.HasKey(QStringLiteral("Project"), QStringLiteral("FillCanvas")));

        RecordingHost readHost;
        Workspace read(readHost);
        read.Folders = ws.Folders;
        PrepareLists(read);
        // The reading workspace starts with the opposite of each expected value, so a switch that
        // is not touched by reading fails whether it should end on or off.
        read.Settings.FillCanvas = !c.fill;
        read.Settings.ShrinkToFit = !c.shrink;
        read.Settings.SvgOutlines = c.fill == c.shrink;
        // A bare name is looked up in the Projects folder, whereas a full path is used as it
        // stands.
        ReadProjectFile(read, QStringLiteral("Own.mpr"));
        EXPECT_EQ(read.Settings.FillCanvas, c.fill);
        EXPECT_EQ(read.Settings.ShrinkToFit, c.shrink);
        EXPECT_EQ(read.Settings.SvgOutlines, c.fill != c.shrink);
    }

    // A project of the original format: the slots only.
    ws.Settings.FillCanvas = true;
    // Switched on beforehand, since the point is that a project without the section turns them off
    // and does not leave them as they were.
    ws.Settings.ShrinkToFit = true;
    ProjectText(QStringLiteral("Plain.mpr"), QStringLiteral("[Project]\r\nVar18=77\r\n"));
    ReadProjectFile(ws, QStringLiteral("Plain.mpr"));
    EXPECT_EQ(ws.Settings.DensityBar, 77);
    EXPECT_FALSE(ws.Settings.FillCanvas);
    EXPECT_FALSE(ws.Settings.ShrinkToFit);
    // Values as the slots read them: a number other than 0 is on, anything else off.
    ProjectText(
        QStringLiteral("Odd.mpr"),
        QStringLiteral("[Project]\r\nVar18=60\r\n[nembrisca]\r\nfillcanvas=2\r\nShrinkToFit=yes\r\n"));
    // Section and key are found although their letters differ in case. Note that 2 means on here,
    // while a flag slot holding 2 is off, as the next test shows; "yes" is not a number and counts
    // as off.
    ReadProjectFile(ws, QStringLiteral("Odd.mpr"));
    EXPECT_TRUE(ws.Settings.FillCanvas);
    EXPECT_FALSE(ws.Settings.ShrinkToFit);
}

TEST_F(ProjectFileTest, AFlagSlotIsOnOnlyWhenItsLowestEightBitsAreOne)
{
    struct Case
    {
        const char* value;
        bool on;
    };
    // 257 is 0x101, 65281 is 0xFF01 and -255 ends in the byte 01, so all three are on. 511 and -1
    // end in 0xFF and 256 in 00, which are not 1 and therefore off. Text reads as 0.
    const Case cases[] = {{"1", true},  {"257", true},  {"-255", true}, {"65281", true}, {"2", false},
                          {"0", false}, {"256", false}, {"511", false}, {"-1", false},   {"abc", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The same number goes to three flags, since each place marked %1 is filled by the one
        // argument.
        ProjectText(
            QStringLiteral("Flags.mpr"),
            QStringLiteral("[Project]\nVar5=%1\nVar1=%1\nVar55=%1\n").arg(QString::fromLatin1(c.value)));
        ReadProjectFile(ws, QStringLiteral("Flags.mpr"));
        EXPECT_EQ(ws.Settings.CBRotate, c.on);
        EXPECT_EQ(ws.Settings.IncreaseAmount, c.on);
        EXPECT_EQ(ws.Settings.AliasBtn, c.on);
    }
}

TEST_F(ProjectFileTest, ValuesThatAreNotDecimalIntegersReadAsZero)
{
    struct Case
    {
        const char* value;
        std::int32_t slot;
    };
    // Blanks around the number and a plus sign are accepted, but anything left over after the
    // digits makes it 0. So does a number beyond 32 bits, which is not cut to the nearest limit,
    // and a digit of another script. The smallest value is written as a subtraction because
    // 2147483648 does not fit an int before the sign is applied.
    const Case cases[] = {{"12", 12},
                          {" 12 ", 12},
                          {"+12", 12},
                          {"-12", -12},
                          {"12abc", 0},
                          {"0x10", 0},
                          {"", 0},
                          {"1.5", 0},
                          {"2147483647", 2147483647},
                          {"2147483648", 0},
                          {"-2147483648", -2147483647 - 1},
                          {"٣", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ProjectText(QStringLiteral("Odd.mpr"),
                    QStringLiteral("[Project]\nVar3=%1\n").arg(QString::fromUtf8(c.value)));
        ReadProjectFile(ws, QStringLiteral("Odd.mpr"));
        // Slot 3 is carried through and has no control, so the number appears here just as it was
        // parsed.
        EXPECT_EQ(ws.ProjectValues[3], c.slot);
    }
}

TEST_F(ProjectFileTest, AFileThatIsNotAProjectIsRefusedAndNothingIsApplied)
{
    PrepareLists(ws);
    // With the settings away from their defaults, a refused file that reset them would be noticed
    // as well as one that applied something.
    SetEveryControl(ws);
    const GenerationSettings before = ws.Settings;
    const auto projectValues = ws.ProjectValues;
    struct Case
    {
        const char* name;
        const char* text; // nullptr: no such file
    };
    // The heading [Project] is not enough: FontOnly.mpr has it, with a font and a character set,
    // but no slot, and is refused. The sparse project at the end has a single slot and is
    // accepted.
    const Case cases[] = {
        {"Nowhere.mpr", nullptr},
        {"Empty.mpr", ""},
        {"Notes.mpr", "Dear diary,\nthis is not a project.\n"},
        {"Other.mpr", "[Settings]\nVar1=1\nVar2=3\n"},
        {"FontOnly.mpr", "[Project]\nFont=Arial\nChars1=x\n"},
        {"Garbage.mpr", "\x01\x02[Pro\xff\xfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null pointer means that no file is written, which is a different case from an empty
        // text, where the file exists but has no content.
        if (c.text)
            ProjectText(QString::fromLatin1(c.name), QString::fromLatin1(c.text));
        // Messages pile up in the host, and exactly one is expected per file.
        host.messages.clear();
        EXPECT_FALSE(ReadProjectFile(ws, QString::fromLatin1(c.name)));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(host.messages[0].text.contains(QString::fromLatin1(c.name)))
            << host.messages[0].text.toStdString();
        EXPECT_EQ(ws.ProjectValues, projectValues);
        EXPECT_EQ(ws.Settings.DensityBar, before.DensityBar);
        EXPECT_EQ(ws.Settings.AmountBar, before.AmountBar);
        EXPECT_EQ(ws.Settings.FontSizeBox, before.FontSizeBox);
        EXPECT_EQ(ws.Settings.Except1, before.Except1);
    }
    // A real project missing most keys is read: its slots read as 0.
    ProjectText(QStringLiteral("Sparse.mpr"), QStringLiteral("[Project]\nVar7=1\n"));
    EXPECT_TRUE(ReadProjectFile(ws, QStringLiteral("Sparse.mpr")));
    EXPECT_EQ(ws.ProjectValues[7], 1);
    // This slot held -1003 from SetEveryControl, so the 0 shows that an absent key resets its slot
    // and does not keep the old number.
    EXPECT_EQ(ws.ProjectValues[3], 0);
}

TEST_F(ProjectFileTest, ValuesOutsideAControlsRangeAreBroughtIntoIt)
{
    PrepareLists(ws);
    // Most values lie outside their range on one side or the other, to be moved to the nearest
    // end: 500 becomes 100 and -999 becomes -180. Var10 is the exception, 200 being allowed with
    // 300 distinct words.
    ProjectText(QStringLiteral("Range.mpr"),
                QStringLiteral("[Project]\nVar18=500\nVar61=-999\nVar7=99\nVar8=99\nVar4=200\nVar75=-3\n"
                               "Var24=-1\nVar10=200\nVar27=9999\n"));
    ReadProjectFile(ws, QStringLiteral("Range.mpr"));
    const S& s = ws.Settings;
    EXPECT_EQ(s.DensityBar, 100);
    EXPECT_EQ(s.BendBar2, -180);
    // The bounds of the two lists come from PrepareLists: three fonts end at index 2.
    EXPECT_EQ(s.FontsBox, 2);     // the last font
    EXPECT_EQ(s.MaskBox, 3);      // the drawn mask, the last entry
    EXPECT_EQ(s.FontSizeBox, 63); // "1000"
    EXPECT_EQ(s.VideoTypeBox, 0);
    EXPECT_EQ(s.HSVBox, 0xFFFFFFu); // red, green and blue; the top byte is no colour
    EXPECT_EQ(s.SchemeHSVBox, 359);
    EXPECT_EQ(s.AmountBar, 200);
    EXPECT_EQ(ws.ProjectValues[18], 500); // the slot keeps what the file says
}

TEST_F(ProjectFileTest, TheAmountBarsRangeFollowsTheDistinctWordsAndOverrideAmount)
{
    struct Case
    {
        int distinct;
        int overrideAmount;
        int amount;
        int maximum;
        int expected;
    };
    // Without the override the limit is the number of distinct words, with it 4000. The 257 counts
    // as on by its lowest byte. No words at all still give a maximum of 1, so the range never
    // becomes empty.
    const Case cases[] = {
        {40, 0, 200, 40, 40}, {40, 1, 200, 4000, 200}, {40, 257, 200, 4000, 200}, {0, 0, 7, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distinct);
        ws.Words.DistinctWords = c.distinct;
        ProjectText(QStringLiteral("Amount.mpr"),
                    QStringLiteral("[Project]\nVar1=%1\nVar10=%2\n").arg(c.overrideAmount).arg(c.amount));
        // The override has to take effect before the amount is limited. The second case starts
        // with the maximum of 40 left by the first, and 200 would be cut to 40 if the range were
        // widened too late.
        ReadProjectFile(ws, QStringLiteral("Amount.mpr"));
        EXPECT_EQ(ws.Settings.AmountBarMax, c.maximum);
        EXPECT_EQ(ws.Settings.AmountBar, c.expected);
    }
}

TEST_F(ProjectFileTest, TheFontsNameWinsOverItsIndexWhenTheListHoldsIt)
{
    PrepareLists(ws);
    struct Case
    {
        const char* font;
        int index;
        int expected;
    };
    // The name is matched without regard to case and beats the index: "beta" with index 0 gives 1.
    // A name that is not in the list, or an empty one, leaves the choice to Var7.
    const Case cases[] = {{"beta", 0, 1}, {"Gamma ☂", 0, 2}, {"Not installed", 1, 1}, {"", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        ProjectText(
            QStringLiteral("Font.mpr"),
            QStringLiteral("[Project]\nVar7=%1\nFont=%2\n").arg(c.index).arg(QString::fromUtf8(c.font)));
        ReadProjectFile(ws, QStringLiteral("Font.mpr"));
        EXPECT_EQ(ws.Settings.FontsBox, c.expected);
    }
}

TEST_F(ProjectFileTest, RadioBoxesAreSwitchedOnInTheOrderOfTheSlots)
{
    // Two boxes of a group on: the later one wins, as checking it unchecks the other.
    ProjectText(QStringLiteral("Radio.mpr"), QStringLiteral("[Project]\nVar47=1\nVar48=1\nVar49=0\n"
                                                            "Var56=0\nVar57=0\nVar58=1\nVar59=0\n"));
    ReadProjectFile(ws, QStringLiteral("Radio.mpr"));
    EXPECT_FALSE(ws.Settings.RadioBtn1);
    EXPECT_TRUE(ws.Settings.RadioBtn2);
    EXPECT_FALSE(ws.Settings.RadioBtn3);
    // In the second group only Var58 is on, so nothing has to be resolved and that box alone ends
    // up checked.
    EXPECT_TRUE(ws.Settings.RBPara);
    EXPECT_FALSE(ws.Settings.RBCirc);
}

TEST_F(ProjectFileTest, ApplyingAProjectLeavesTheDerivedStateInStep)
{
    // None of the fields checked below, apart from the angle box, is a setting of its own. They
    // are computed from settings, and reading has to recompute them because no one moves a
    // control.
    ProjectText(QStringLiteral("Derived.mpr"),
                QStringLiteral("[Project]\nVar4=15\nVar97=2\nVar53=1\nVar54=1\nVar101=1\nVar31=5\nVar30=1\n"
                               "Chars1=#☂\n"));
    ws.RedrawBusy = false;
    ReadProjectFile(ws, QStringLiteral("Derived.mpr"));
    // Var4 is a position in the list of sizes and not a size: entry 15 is 64, just as entry 63 is
    // 1000 in the tests above.
    EXPECT_EQ(ws.BaseSize, 64);
    EXPECT_EQ(ws.CellSize, 4); // quality "Good": 6 - 2
    EXPECT_TRUE(ws.StyleBold);
    EXPECT_TRUE(ws.StyleItalic);
    // The first character set also has to reach the text of the punctuation field.
    EXPECT_TRUE(ws.PuncEdit.contains(QStringLiteral("☂")));
    EXPECT_FALSE(ws.Settings.RandomAngleBox); // switched off below 10 degrees
    // The flag was off before reading and must be off again at the end.
    EXPECT_FALSE(ws.RedrawBusy);
}

TEST(ProjectFileNames, FileNameWithoutExtDropsOnlyTheExtensionOfTheFileName)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    // Only the last dot after the last separator counts, so a.b.c loses one part and the dot in
    // my.folder is left alone. A backslash is a separator too, on whatever platform the test runs.
    // A name that is nothing but an extension becomes empty.
    const Case cases[] = {
        {"Default.mpr", "Default"},
        {"a.b.c", "a.b"},
        {"noext", "noext"},
        {".mpr", ""},
        {"/x/my.folder/name", "/x/my.folder/name"},
        {"/x/my.folder/name.mpr", "/x/my.folder/name"},
        {"C:\\My.Projects\\Glossel", "C:\\My.Projects\\Glossel"},
        {"Wörter ☂.mpr", "Wörter ☂"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileNameWithoutExt(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(ChangeFileExt(QStringLiteral("/p/a.txt"), QStringLiteral(".mpr")), QStringLiteral("/p/a.mpr"));
    // Here there is no extension to replace, so the new one is added; the dot in p.q belongs to
    // the folder.
    EXPECT_EQ(ChangeFileExt(QStringLiteral("/p.q/a"), QStringLiteral(".dat")), QStringLiteral("/p.q/a.dat"));
}

// The save command with a finished glossel of two placed words.
class SaveProjectTest : public ProjectFileTest
{
protected:
    void SetUp() override
    {
        PrepareLists(ws);
        ws.CanvasWidth = 877;
        ws.CanvasHeight = 618;
        TPlaced word;
        word.Word = QStringLiteral("Wörter");
        word.X = 100;
        word.Y = 200;
        ws.PlacedWords.Append(word);
        // Set by hand in place of a real run. It is this flag that decides whether saving also
        // writes the raw data.
        ws.GlosselReady = true;
    }
    QString InProjects(const QString& name) const { return ws.Folders.ProjectFile(name); }
};

TEST_F(SaveProjectTest, ACancelledDialogDoesNothing)
{
    ws.ProjectName = QStringLiteral("before");
    // No answer has been queued in the host, so the file dialog comes back as cancelled.
    EXPECT_FALSE(SaveProjectFile(ws));
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    const FileDialogRequest& request = host.fileDialogs[0];
    EXPECT_EQ(request.kind, FileDialogKind::Save);
    EXPECT_EQ(request.dialog, QStringLiteral("SaveProjectDlg"));
    EXPECT_EQ(request.title, QStringLiteral("Save as Nembrisca project file"));
    EXPECT_EQ(request.filter, QStringLiteral("Nembrisca project files (*.mpr)|*.mpr"));
    EXPECT_EQ(request.folder, ws.Folders.Projects);
    EXPECT_EQ(ws.ProjectName, QStringLiteral("before"));
    // The folder must still be empty, which covers the project and the raw data at once.
    EXPECT_TRUE(QDir(ws.Folders.Projects).isEmpty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SaveProjectTest, SavesTheProjectWithItsRawDataBesideIt)
{
    // The answers for file dialogs are queued in advance, one for each dialog a command will open.
    host.fileAnswers.push_back(InProjects(QStringLiteral("Glossel ☂.mpr")));
    EXPECT_TRUE(SaveProjectFile(ws));
    // After saving, the name is kept without its extension. Loading keeps it with the extension,
    // as the test of ReOpenProject expects.
    EXPECT_EQ(ws.ProjectName, QStringLiteral("Glossel ☂"));
    EXPECT_TRUE(QFileInfo::exists(InProjects(QStringLiteral("Glossel ☂.mpr"))));
    // The path of the raw data is the project's with .dat in place of .mpr, and it is remembered
    // in the workspace.
    EXPECT_EQ(ws.RawDataPath, InProjects(QStringLiteral("Glossel ☂.dat")));
    EXPECT_TRUE(QFileInfo::exists(ws.RawDataPath));
    EXPECT_TRUE(host.messages.empty());

    // Without a finished glossel there is no raw data to write.
    ws.GlosselReady = false;
    // A new name is used, because the .dat file of the first save would still be there under the
    // old one.
    host.fileAnswers.push_back(InProjects(QStringLiteral("Settings only.mpr")));
    EXPECT_TRUE(SaveProjectFile(ws));
    EXPECT_TRUE(QFileInfo::exists(InProjects(QStringLiteral("Settings only.mpr"))));
    EXPECT_FALSE(QFileInfo::exists(InProjects(QStringLiteral("Settings only.dat"))));
}

TEST_F(SaveProjectTest, AnExistingProjectIsReplacedOnlyAfterYes)
{
    struct Case
    {
        const char* name;
        int firstMessage;
        bool withRawData;
    };
    // The number is that of the first of two consecutive message texts. The default project has
    // its own pair, 36 and 37, is recognised in any spelling of its name, and gets no raw data
    // even after a yes.
    const Case cases[] = {
        {"Mine", 15, true}, {"Default", 36, false}, {"DEFAULT", 36, false}, {"default", 36, false}};
    for (const Case& c : cases) {
        for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == MessageAnswer::Yes ? " yes" : " no"));
            // The folder is emptied for every round. A .dat file from an earlier yes would
            // otherwise look like one written after a no, and names that differ only in case may
            // be the same file on some systems.
            QDir(ws.Folders.Projects).removeRecursively();
            QDir().mkpath(ws.Folders.Projects);
            const QString name = QString::fromLatin1(c.name);
            const QString path =
                ProjectText(name + QStringLiteral(".mpr"), QStringLiteral("[Project]\nVar5=0\n"));
            ws.Settings.CBRotate = true;
            // The test supplies the two texts itself and so checks which numbers are used and how
            // they are joined, independent of the real wording.
            ws.Texts.SetText(SectionMessages(), c.firstMessage, QStringLiteral("first"));
            ws.Texts.SetText(SectionMessages(), c.firstMessage + 1, QStringLiteral("second"));
            host.messages.clear();
            host.answers = {answer};
            host.fileAnswers.push_back(path);
            (void)SaveProjectFile(ws);

            // One question and no more: the raw data beside the project must not ask a second
            // time.
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].kind, MessageKind::Confirmation);
            EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(host.messages[0].text, QStringLiteral("first\nsecond"));
            IniFile ini;
            ASSERT_TRUE(ini.Load(path));
            // The file was laid down with Var5=0 while the setting is on, so its value tells
            // whether the file was replaced.
            EXPECT_EQ(ini.ReadString(QStringLiteral("Project"), QStringLiteral("Var5")),
                      answer == MessageAnswer::Yes ? QStringLiteral("1") : QStringLiteral("0"));
            const bool rawWritten = QFileInfo::exists(ws.Folders.ProjectFile(name + QStringLiteral(".dat")));
            EXPECT_EQ(rawWritten, answer == MessageAnswer::Yes && c.withRawData);
        }
    }
}

TEST_F(SaveProjectTest, AProjectIsSavedInTheFolderThePersonChose)
{
    // The folder differs from the one the dialog starts in, and its name has a blank and a
    // character beyond ASCII.
    const QString chosen = temp.File(QStringLiteral("Ordner ☂/Reise.mpr"));
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    host.fileAnswers.push_back(chosen);
    EXPECT_TRUE(SaveProjectFile(ws));
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_TRUE(QFileInfo::exists(temp.File(QStringLiteral("Ordner ☂/Reise.dat"))));
    // No copy may be left in the Projects folder as well.
    EXPECT_FALSE(QFileInfo::exists(InProjects(QStringLiteral("Reise.mpr"))));
}

TEST_F(SaveProjectTest, AFolderThatCannotBeWrittenGivesTheErrorBox)
{
    // Unlike in the test before, the folder is not created, and saving does not create it either.
    host.fileAnswers.push_back(temp.File(QStringLiteral("missing folder/Name.mpr")));
    EXPECT_FALSE(SaveProjectFile(ws));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("Unable to write to ")));
}

// "Load project" with a glossel made by a real run.
class LoadProjectTest : public ProjectFileTest
{
protected:
    // Fonts and text must be loaded before Starting, which places words from them. A small amount
    // keeps the run short, and the fixed seed makes it repeatable.
    static void MakeGlossel(Workspace& w)
    {
        LoadFontLists(w, false);
        UseEmergencyText(w);
        w.Settings.AmountBar = 12;
        w.Settings.CanvasSizeBar = 1;
        SetFixedSeed(7);
        Starting(w);
        // The seed is not part of the workspace, so it is released here; left in place it would
        // fix the random numbers of later tests in the same process.
        SetFixedSeed(std::nullopt);
    }
};

TEST_F(LoadProjectTest, ACancelledDialogDoesNothing)
{
    ReOpenProject(ws);
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(host.fileDialogs[0].dialog, QStringLiteral("OpenProjectDlg"));
    EXPECT_EQ(host.fileDialogs[0].title, QStringLiteral("Open Nembrisca project file"));
    EXPECT_EQ(host.fileDialogs[0].filter, QStringLiteral("Nembrisca project file (*.mpr)|*.mpr"));
    EXPECT_EQ(host.fileDialogs[0].folder, ws.Folders.Projects);
    EXPECT_TRUE(ws.ProjectName.isEmpty());
    EXPECT_TRUE(host.events.isEmpty()); // no run
}

TEST_F(LoadProjectTest, ReadsTheChosenFileWhereItLiesAndRestoresItsGlosselWithoutANewPlacement)
{
    MakeGlossel(ws);
    // Makes sure that the run placed something, as the comparison of the words below would pass
    // trivially on two empty lists.
    ASSERT_GT(ws.PlacedWords.Count(), 3);
    // Changed after the run, so that the number can reach the other workspace only through the
    // project file. The decoy of the same name holds 20.
    ws.Settings.DensityBar = 77;
    const QString base = temp.File(QStringLiteral("Reise ☂/Ferien"));
    QDir().mkpath(QFileInfo(base).absolutePath());
    ASSERT_TRUE(WriteProjectFile(ws, base).Ok());
    // WriteRawDataFile takes its target from this field, which has to be set by hand since the
    // save command is not used here.
    ws.RawDataPath = base + QStringLiteral(".dat");
    ASSERT_TRUE(WriteRawDataFile(ws).Ok());
    // A project of the same name in the Projects folder is not the one chosen.
    ProjectText(QStringLiteral("Ferien.mpr"), QStringLiteral("[Project]\nVar18=20\n"));

    // This workspace has fonts and a text but has never made a glossel, so any placed words must
    // come from the raw data.
    ShellWorkspace other;
    LoadFontLists(other.ws, false);
    UseEmergencyText(other.ws);
    other.host.fileAnswers.push_back(base + QStringLiteral(".mpr"));
    ReOpenProject(other.ws);

    EXPECT_EQ(other.ws.ProjectName, QStringLiteral("Ferien.mpr"));
    EXPECT_EQ(other.ws.RawDataPath, base + QStringLiteral(".dat"));
    EXPECT_EQ(other.ws.Settings.DensityBar, 77);
    EXPECT_TRUE(other.host.messages.empty());
    EXPECT_TRUE(other.ws.GlosselReady);
    // The flag must not remain on after loading; the test without raw data expects the same.
    EXPECT_FALSE(other.ws.KeepPlacement);
    ASSERT_EQ(other.ws.PlacedWords.Count(), ws.PlacedWords.Count());
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        EXPECT_EQ(other.ws.PlacedWords[i].Word, ws.PlacedWords[i].Word);
        EXPECT_EQ(other.ws.PlacedWords[i].X, ws.PlacedWords[i].X);
        EXPECT_EQ(other.ws.PlacedWords[i].Color, ws.PlacedWords[i].Color);
    }
    // Compares the finished pictures as a whole, which also covers what the loop leaves out, such
    // as the angle, size and font of each word.
    EXPECT_EQ(other.ws.Canvas.Image(), ws.Canvas.Image());
}

TEST_F(LoadProjectTest, WithoutRawDataBesideItOnlyTheSettingsAreApplied)
{
    // Only the project is written, with no .dat file next to it.
    ProjectText(QStringLiteral("Alone.mpr"), QStringLiteral("[Project]\nVar18=66\nVar10=5\n"));
    UseEmergencyText(ws);
    host.fileAnswers.push_back(ws.Folders.ProjectFile(QStringLiteral("Alone.mpr")));
    ReOpenProject(ws);
    EXPECT_EQ(ws.Settings.DensityBar, 66);
    EXPECT_EQ(ws.PlacedWords.Count(), 0);
    EXPECT_FALSE(ws.GlosselReady);
    EXPECT_FALSE(ws.KeepPlacement);
    // Absent raw data is an ordinary case and not an error, so the person is told nothing.
    EXPECT_TRUE(host.messages.empty());
}

TEST(ShippedProject, TheDefaultProjectHoldsTheDesignDefaults)
{
    RecordingHost host;
    Workspace ws(host);
    LoadFontLists(ws, false);
    // Has to be large enough for the amount in the shipped file. With too few words the amount
    // would be cut on reading and no longer equal the default.
    ws.Words.DistinctWords = 250;
    // Read straight from the source tree, so the test checks the very file that is kept there.
    const QString path = QStringLiteral(NEMBRISCA_SOURCE_DIR "/data/Projects/Default.mpr");
    ASSERT_TRUE(QFileInfo(path).isFile());
    ReadProjectFile(ws, path);
    const S defaults;
    RecordingHost defaultsHost;
    // Left untouched, this workspace supplies the defaults. Both sides go through
    // SettingSlotValue, so they are compared in the form a project file stores.
    Workspace expected(defaultsHost);
    for (const ProjectSlot& slot : ProjectSlots()) {
        SCOPED_TRACE(slot.control.toStdString());
        if (slot.kind == SlotKind::CarriedThrough) {
            EXPECT_EQ(ws.ProjectValues[static_cast<size_t>(slot.number)], 0);
            continue;
        }
        // The font is chosen by its name, whose place in the list depends on the fonts installed.
        if (slot.control == QLatin1String("FontsBox"))
            continue;
        EXPECT_EQ(SettingSlotValue(ws, slot), SettingSlotValue(expected, slot));
    }
    EXPECT_EQ(ws.Settings.Except1, defaults.Except1);
    EXPECT_EQ(ws.Settings.Except2, defaults.Except2);
    EXPECT_EQ(ws.Settings.Except3, defaults.Except3);
    EXPECT_EQ(ws.Settings.Except4, defaults.Except4);
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    // Makes up for the font skipped in the loop: its index cannot be foretold, but the name in the
    // file must be found in the loaded list.
    EXPECT_GE(FindFont(ws, ini.ReadString(QStringLiteral("Project"), QStringLiteral("Font"))), 0);
}

} // namespace

// The options of counting that knows the language travel in the same section, the reference's
// path as written; a project without them counts as it always did.
TEST_F(ProjectFileTest, CountingByLanguageTravelsInTheOwnSectionAndIsOffWithoutIt)
{
    PrepareLists(ws);
    GenerationSettings& s = ws.Settings;
    // All the switches are turned on and the numbers moved, so the plain project at the end has
    // something to reset.
    s.StopwordBox = true;
    s.CountLanguage = 3;
    s.StemBox = true;
    s.PhraseBox = true;
    s.PhraseBar = 120;
    s.SegmentBox = true;
    s.KeynessBox = true;
    s.KeynessMethodBox = 1;
    // The path serves as text only and need not exist; its accents and the blank must come through
    // unchanged.
    s.ReferenceFile = QStringLiteral("/tmp/Référence général.txt");
    const QString base = ws.Folders.ProjectFile(QStringLiteral("Language"));
    ASSERT_TRUE(WriteProjectFile(ws, base).Ok());
    IniFile ini;
    ASSERT_TRUE(ini.Load(base + QStringLiteral(".mpr")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Nembrisca"), QStringLiteral("PhraseBar")),
              QStringLiteral("120"));

    RecordingHost readHost;
    Workspace read(readHost);
    read.Folders = ws.Folders;
    PrepareLists(read);
    ReadProjectFile(read, QStringLiteral("Language.mpr"));
    // A reference and not a copy, so the checks after the second reading see the new state through
    // the same name.
    const GenerationSettings& r = read.Settings;
    EXPECT_TRUE(r.StopwordBox && r.StemBox && r.PhraseBox && r.SegmentBox && r.KeynessBox);
    EXPECT_EQ(r.CountLanguage, 3);
    EXPECT_EQ(r.PhraseBar, 120);
    EXPECT_EQ(r.KeynessMethodBox, 1);
    EXPECT_EQ(r.ReferenceFile, s.ReferenceFile);

    ProjectText(QStringLiteral("Plain.mpr"), QStringLiteral("[Project]\r\nVar18=77\r\n"));
    // Read into the same workspace, which still has every option on. Absent keys must therefore
    // bring back the defaults and not merely leave things alone.
    ReadProjectFile(read, QStringLiteral("Plain.mpr"));
    const GenerationSettings defaults;
    EXPECT_FALSE(r.StopwordBox || r.StemBox || r.PhraseBox || r.SegmentBox || r.KeynessBox);
    EXPECT_EQ(r.CountLanguage, defaults.CountLanguage);
    EXPECT_EQ(r.PhraseBar, defaults.PhraseBar);
    EXPECT_EQ(r.ReferenceFile, QString());
}
