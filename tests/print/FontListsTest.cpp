/*
 * Checks how the list of selectable fonts is put together and searched. LoadFontLists fills the
 * workspace from the installed families, cut down to the standard names or not, and from the files
 * of a fonts folder, which are registered with Qt for this program only. Those registrations live
 * in QFontDatabase and not in the workspace, so each load has to be matched by UnloadPrivateFonts.
 * The tests compare the workspace's lists with what QFontDatabase reports before, during and after
 * a load. The last two need no load and write the font list by hand.
 */
#include "print/FontLists.h"
#include "QtPrinters.h"

#include "RecordingHost.h"
#include "TempDir.h"
#include "model/Workspace.h"

#include <QFontDatabase>
#include <QSet>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Lower case makes the set comparisons blind to case; names that differ only in case fall together
// into one entry.
QSet<QString> Lowered(const QStringList& names)
{
    QSet<QString> lowered;
    for (const QString& name : names)
        lowered.insert(name.toLower());
    return lowered;
}

bool SortedIgnoringCase(const QStringList& names)
{
    // Comparing neighbours is enough. Equal names pass, as duplicates are HasDuplicates' concern,
    // and a list of one name or none counts as sorted.
    for (qsizetype i = 1; i < names.size(); ++i)
        if (names[i - 1].compare(names[i], Qt::CaseInsensitive) > 0)
            return false;
    return true;
}

bool HasDuplicates(const QStringList& names)
{
    // The set swallows repeats, so it is smaller than the list if there are any: "FreeMono" and
    // "freemono" make a list of two but a set of one.
    return Lowered(names).size() != names.size();
}

// A system font file copied under a family name of its own, so that it can only come from the
// fonts folder. The name table keeps its layout: the new name is as long as the old one.
QByteArray RenamedFreeMono(const QByteArray& family)
{
    QByteArray bytes = ReadAll(QStringLiteral("/usr/share/fonts/truetype/freefont/FreeMono.ttf"));
    const QByteArray old = "FreeMono";
    // A longer or shorter name would shift all the bytes behind it, and the offsets stored in the
    // font file would no longer hold.
    Q_ASSERT(family.size() == old.size());
    // Puts a zero byte before each letter, which is big-endian UTF-16 for ASCII text: "F" becomes
    // 00 46.
    auto utf16 = [](const QByteArray& ascii) {
        QByteArray wide;
        for (char c : ascii)
            wide.append('\0').append(c);
        return wide;
    };
    // The name table can hold the family both in single bytes and in UTF-16, so both forms are
    // replaced. With one left over, the copy could still be known as FreeMono.
    return bytes.replace(old, family).replace(utf16(old), utf16(family));
}

// The fonts folder is an empty temporary one, so a private font can come only from a file the test
// itself wrote. TearDown unloads even if a test stopped early, or the fonts would stay registered
// for the tests after it.
class FontListsFixture : public testing::Test
{
protected:
    void SetUp() override { ws.Folders.Fonts = fonts.Path(); }
    void TearDown() override { UnloadPrivateFonts(ws); }

    RecordingHost host;
    Workspace ws{host};
    TempDir fonts;
};

TEST(StandardFontNames, HoldsTheClassicNamesAndTheFreeFamilies)
{
    const QStringList& names = StandardFontNames();
    EXPECT_GT(names.size(), 19);
    EXPECT_FALSE(HasDuplicates(names));
    for (const char* name : {"Arial", "Times New Roman", "Courier New", "Verdana", "Tahoma", "Georgia",
                             "DejaVu Sans", "Liberation Serif", "FreeMono"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

TEST_F(FontListsFixture, WithoutSystemFontsOnlyInstalledStandardNamesRemain)
{
    LoadFontLists(ws, false);
    const QStringList& list = ws.FontList;
    ASSERT_FALSE(list.isEmpty());
    EXPECT_TRUE(SortedIgnoringCase(list)) << list.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(HasDuplicates(list));

    const QSet<QString> installed = Lowered(QFontDatabase::families());
    const QSet<QString> standard = Lowered(StandardFontNames());
    const QSet<QString> listed = Lowered(list);
    for (const QString& name : list) {
        EXPECT_TRUE(standard.contains(name.toLower())) << name.toStdString();
        EXPECT_TRUE(installed.contains(name.toLower())) << name.toStdString();
    }
    // Checks both directions: an installed standard name must be listed, and one that is not
    // installed must be missing.
    for (const QString& name : StandardFontNames())
        EXPECT_EQ(listed.contains(name.toLower()), installed.contains(name.toLower())) << name.toStdString();
    // The free families this machine has; a classic name it lacks.
    for (const char* name : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "FreeSans"})
        EXPECT_TRUE(list.contains(QString::fromLatin1(name))) << name;
    ASSERT_FALSE(installed.contains(QStringLiteral("thickhead")));
    EXPECT_FALSE(listed.contains(QStringLiteral("thickhead")));
}

TEST_F(FontListsFixture, WithSystemFontsEveryFamilyIsListed)
{
    LoadFontLists(ws, true);
    const QStringList& list = ws.FontList;
    EXPECT_TRUE(SortedIgnoringCase(list));
    EXPECT_FALSE(HasDuplicates(list));
    EXPECT_EQ(Lowered(list), Lowered(QFontDatabase::families()));
    EXPECT_TRUE(list.contains(QStringLiteral("DejaVu Sans"))); // a family scripts/install-deps brings

    // A second workspace on the same machine, loaded without the system fonts, gives the list to
    // compare with: shorter, and wholly contained in the full one.
    Workspace standardOnly{host};
    standardOnly.Folders.Fonts = fonts.Path();
    LoadFontLists(standardOnly, false);
    EXPECT_LT(standardOnly.FontList.size(), list.size());
    EXPECT_TRUE(Lowered(list).contains(Lowered(standardOnly.FontList)));
}

TEST_F(FontListsFixture, FontsOfTheFontsFolderAreRegisteredPrivately)
{
    // Between them the two files cover a file name with a space and an extension in capitals; both
    // must be taken.
    fonts.Write(QStringLiteral("Nemb Mono.ttf"), RenamedFreeMono("NembMono"));
    fonts.Write(QStringLiteral("SHOUT.TTF"), RenamedFreeMono("LoudMono"));
    // Neither a font nor a font file name: both are passed over.
    fonts.Write(QStringLiteral("kaputt.ttf"), QByteArray("not a font at all"));
    fonts.Write(QStringLiteral("notes.txt"), RenamedFreeMono("TextMono"));
    // The family must be unknown beforehand, or finding it later would not prove that it came from
    // the folder.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("NembMono")));

    LoadFontLists(ws, true);
    QStringList files = ws.PrivateFontFiles;
    // Sorted because the order in which the folder's files are read is not what is tested here.
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("Nemb Mono.ttf"), QStringLiteral("SHOUT.TTF")}));
    EXPECT_EQ(ws.PrivateFontIds.size(), 2);
    EXPECT_TRUE(ws.FontList.contains(QStringLiteral("NembMono")));
    EXPECT_TRUE(ws.FontList.contains(QStringLiteral("LoudMono")));
    EXPECT_FALSE(ws.FontList.contains(QStringLiteral("TextMono")));
    EXPECT_TRUE(SortedIgnoringCase(ws.FontList));
    // The system's own names do not count the private ones.
    EXPECT_FALSE(ws.SystemFontNames.contains(QStringLiteral("NembMono")));

    // Loading again registers each file once, and the system names stay the system's.
    LoadFontLists(ws, true);
    // The second load came without an unload in between. Registering the files on top of the first
    // time would give 4 ids instead of 2.
    EXPECT_EQ(ws.PrivateFontIds.size(), 2);
    EXPECT_EQ(ws.PrivateFontFiles.size(), 2);
    EXPECT_EQ(ws.FontList.count(QStringLiteral("NembMono")), 1);
    // The harder case: at the second load Qt already knew the private families from the first, so
    // simply taking all of its families would have made them system names.
    EXPECT_FALSE(ws.SystemFontNames.contains(QStringLiteral("NembMono")));
    EXPECT_FALSE(ws.SystemFontNames.contains(QStringLiteral("LoudMono")));

    UnloadPrivateFonts(ws);
    EXPECT_TRUE(ws.PrivateFontFiles.isEmpty());
    EXPECT_TRUE(ws.PrivateFontIds.isEmpty());
    // Emptying the workspace's lists is not enough; Qt itself must have let go of the families
    // too.
    EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("NembMono")));
    EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("LoudMono")));
}

TEST_F(FontListsFixture, AMissingFontsFolderGivesNoPrivateFonts)
{
    // A path inside the temporary folder that is never created.
    ws.Folders.Fonts = fonts.File(QStringLiteral("gibt es nicht"));
    LoadFontLists(ws, false);
    EXPECT_TRUE(ws.PrivateFontFiles.isEmpty());
    EXPECT_FALSE(ws.FontList.isEmpty());
}

TEST_F(FontListsFixture, FontNameFallsBackToTheFirstFont)
{
    ws.FontList = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
    struct Case
    {
        int index;
        const char* name;
    };
    // Covers each valid index, then the first one past the end, a negative one and one far
    // outside.
    const Case cases[] = {{0, "Alpha"}, {1, "Beta"},   {2, "Gamma"},
                          {3, "Alpha"}, {-1, "Alpha"}, {1000, "Alpha"}};
    for (const Case& c : cases)
        EXPECT_EQ(ws.FontName(c.index), QString::fromLatin1(c.name)) << c.index;
}

TEST_F(FontListsFixture, FindFontIgnoresCase)
{
    // "FreeMono" is there twice, differing only in case, so the search for "FREEMONO" shows that
    // the first match counts: 1, not 3. The last entry has letters beyond ASCII, whose case must
    // be ignored as well.
    ws.FontList = {QStringLiteral("DejaVu Sans"), QStringLiteral("FreeMono"),
                   QStringLiteral("Liberation Serif"), QStringLiteral("freemono"),
                   QStringLiteral("Ünïcode Sans")};
    struct Case
    {
        QString name;
        int index;
    };
    // Only the whole name matches: the beginning "DejaVu" and the name with a space at its end
    // both give -1, as does a null string.
    const Case cases[] = {
        {QStringLiteral("DejaVu Sans"), 0},      {QStringLiteral("dejavu sans"), 0},
        {QStringLiteral("LIBERATION SERIF"), 2}, {QStringLiteral("FREEMONO"), 1},
        {QStringLiteral("ünïcode sans"), 4},     {QStringLiteral("DejaVu"), -1},
        {QStringLiteral("DejaVu Sans "), -1},    {QString(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFont(ws, c.name), c.index) << c.name.toStdString();
    ws.FontList.clear();
    EXPECT_EQ(FindFont(ws, QStringLiteral("DejaVu Sans")), -1);
}

} // namespace
