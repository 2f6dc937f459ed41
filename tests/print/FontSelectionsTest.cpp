/*
 * Checks which fonts a glossel is drawn with and how a private font is offered for installation.
 * The selection is a list of indices into the workspace's font list; it is edited through the
 * selection functions and then read by the run, where each placed word records the font it got.
 * The install tests put a renamed font into a temporary fonts folder, name it as the canvas font
 * and let a recording host answer the question, with a second temporary folder as the target.
 * Fonts have to be loaded before a run or an offer, and unloaded afterwards.
 */
#include "print/FontLists.h"

#include "RecordingHost.h"
#include "TempDir.h"
#include "base/Random.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The number in a name is its index, padded to three digits: index 2 is "Font 002". A wrong name
// in a failure thus shows which index was used.
QStringList Names(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Font %1").arg(i, 3, 10, QLatin1Char('0')));
    return names;
}

struct SelectionFixture : testing::Test
{
    RecordingHost host;
    Workspace ws{host};
    void SetUp() override
    {
        ws.FontList = Names(5);
        // The main font must be set before the reset, which makes the selection out of it: {2}.
        ws.Settings.FontsBox = 2;
        ResetFontSelection(ws);
    }
};

TEST_F(SelectionFixture, ChangingTheMainFontLeavesThatFontAlone)
{
    EXPECT_EQ(ws.Settings.SelIndexList, QList<int>{2});
    // Two more fonts go in first, so that the reset has something to throw away.
    AddSelectedFont(ws, 4);
    AddSelectedFont(ws, 0);
    ws.Settings.FontsBox = 3;
    ResetFontSelection(ws);
    EXPECT_EQ(ws.Settings.SelIndexList, QList<int>{3});
    EXPECT_EQ(SelectedFontNames(ws), QStringList{QStringLiteral("Font 003")});
}

TEST_F(SelectionFixture, AddKeepsDuplicatesAndIgnoresIndicesPastTheList)
{
    AddSelectedFont(ws, 1);
    AddSelectedFont(ws, 1);
    // With five fonts the last index is 4, so 5 is the first one refused. Index 1 was taken twice:
    // duplicates are allowed.
    AddSelectedFont(ws, 5);
    AddSelectedFont(ws, -1);
    EXPECT_EQ(ws.Settings.SelIndexList, (QList<int>{2, 1, 1}));
    EXPECT_EQ(SelectedFontNames(ws), (QStringList{QStringLiteral("Font 002"), QStringLiteral("Font 001"),
                                                  QStringLiteral("Font 001")}));
}

TEST_F(SelectionFixture, AnIndexPastTheListShowsTheFirstFont)
{
    // A selection read from a project made with a longer font list.
    ws.Settings.SelIndexList = {4, 9, 1};
    // Index 9 does not exist among five fonts and shows as "Font 000". It keeps its place in the
    // middle, so the names still line up with the selection.
    EXPECT_EQ(SelectedFontNames(ws), (QStringList{QStringLiteral("Font 004"), QStringLiteral("Font 000"),
                                                  QStringLiteral("Font 001")}));
}

TEST_F(SelectionFixture, DeletingTheLastFontIsRefused)
{
    EXPECT_FALSE(DeleteSelectedFont(ws, 0));
    EXPECT_EQ(ws.Settings.SelIndexList, QList<int>{2});
    AddSelectedFont(ws, 0);
    AddSelectedFont(ws, 4);
    // The argument is a position in the selection, not a font index. The selection is now {2, 0,
    // 4}, so position 3 is just past its end, and deleting position 1 removes font 0.
    EXPECT_FALSE(DeleteSelectedFont(ws, 3));
    EXPECT_FALSE(DeleteSelectedFont(ws, -1));
    EXPECT_TRUE(DeleteSelectedFont(ws, 1));
    EXPECT_EQ(ws.Settings.SelIndexList, (QList<int>{2, 4}));
    EXPECT_TRUE(DeleteSelectedFont(ws, 0));
    // Only font 4 is left, and a selection may not become empty, so a valid position is refused
    // too.
    EXPECT_FALSE(DeleteSelectedFont(ws, 0));
    EXPECT_EQ(ws.Settings.SelIndexList, QList<int>{4});
}

TEST_F(SelectionFixture, AddAllAddsEveryFontButTheFirstAfterWhatIsThere)
{
    ws.FontList = Names(100);
    AddAllFonts(ws);
    // The one font already selected plus 99 added make 100. Font 2 is therefore in it twice: at
    // the front from SetUp and again in its turn, which is why entry i holds index i from 1 on.
    ASSERT_EQ(ws.Settings.SelIndexList.size(), 100);
    EXPECT_EQ(ws.Settings.SelIndexList.first(), 2);
    for (int i = 1; i < 100; ++i)
        EXPECT_EQ(ws.Settings.SelIndexList[i], i);
}

// Real fonts and counted words for whole runs. The seed is fixed so that the fonts drawn for the
// words repeat, and TearDown gives back both things that outlive the workspace: the seed and the
// registered fonts.
struct EngineFontsFixture : testing::Test
{
    RecordingHost host;
    Workspace ws{host};
    TempDir fonts;
    void SetUp() override
    {
        SetFixedSeed(5);
        ws.Folders.Fonts = fonts.Path();
        LoadFontLists(ws, false);
        UseEmergencyText(ws);
        CountWords(ws);
        // The tests use font indices up to 2, so at least three fonts must be there.
        ASSERT_GE(ws.FontList.size(), 3);
        ws.Settings.FontsBox = 0;
    }
    void TearDown() override
    {
        SetFixedSeed(std::nullopt);
        UnloadPrivateFonts(ws);
    }
    QSet<int> PlacedFonts() const
    {
        // A set, since only which fonts occur matters, not how often. Placed words are numbered
        // from 1.
        QSet<int> used;
        for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
            used.insert(ws.PlacedWords[n].FontIndex);
        return used;
    }
};

TEST_F(EngineFontsFixture, TwoSelectedFontsShareTheWords)
{
    ws.Settings.SelIndexList = {1, 2};
    Starting(ws);
    ASSERT_TRUE(ws.GlosselReady);
    // With only a few words one of the two fonts might never be drawn; more than 20 make the check
    // below meaningful.
    ASSERT_GT(ws.PlacedWords.Count(), 20);
    EXPECT_EQ(PlacedFonts(), (QSet<int>{1, 2}));
}

TEST_F(EngineFontsFixture, OneSelectedFontMeansTheMainFont)
{
    // The main font and the single selected one differ on purpose, so that the result tells which
    // was used: 1, not 2.
    ws.Settings.FontsBox = 1;
    ws.Settings.SelIndexList = {2};
    Starting(ws);
    ASSERT_TRUE(ws.GlosselReady);
    EXPECT_EQ(PlacedFonts(), QSet<int>{1});
}

// A private font of the fonts folder, under a family name of its own.
QByteArray RenamedFreeSans(const QByteArray& family)
{
    // The new family name must have eight letters like "FreeSans", or the offsets inside the font
    // file would no longer fit.
    QByteArray bytes = ReadAll(QStringLiteral("/usr/share/fonts/truetype/freefont/FreeSans.ttf"));
    const QByteArray old = "FreeSans";
    auto utf16 = [](const QByteArray& ascii) {
        QByteArray wide;
        for (char c : ascii)
            wide.append('\0').append(c);
        return wide;
    };
    return bytes.replace(old, family).replace(utf16(old), utf16(family));
}

struct InstallFixture : testing::Test
{
    RecordingHost host;
    Workspace ws{host};
    TempDir fonts;
    // Takes the place of the folder fonts are installed into, so a Yes copies nothing outside the
    // temporary folders.
    TempDir system;
    void SetUp() override
    {
        // The file name differs from the family name, so a lookup must go by the family the file
        // holds and cannot get by on the file's name.
        fonts.Write(QStringLiteral("Nemb Sans file.ttf"), RenamedFreeSans("NembSans"));
        ws.Folders.Fonts = fonts.Path();
        LoadFontLists(ws, false);
    }
    void TearDown() override { UnloadPrivateFonts(ws); }
};

TEST_F(InstallFixture, PrivateFontsStayInTheShortList)
{
    EXPECT_TRUE(ws.FontList.contains(QStringLiteral("NembSans")));
    EXPECT_FALSE(ws.SystemFontNames.contains(QStringLiteral("NembSans")));
    // The family is found whatever its case, and the answer is the full path of the file.
    EXPECT_EQ(PrivateFontFileOf(ws, QStringLiteral("nembsans")),
              fonts.File(QStringLiteral("Nemb Sans file.ttf")));
    EXPECT_TRUE(PrivateFontFileOf(ws, QStringLiteral("DejaVu Sans")).isEmpty());
}

TEST_F(InstallFixture, ASystemFontAsksNothing)
{
    ws.Canvas.font.face = QStringLiteral("DejaVu Sans");
    OfferFontInstall(ws, system.Path());
    EXPECT_TRUE(host.messages.empty());
    // Nor does a name that no file of the fonts folder holds.
    ws.Canvas.font.face = QStringLiteral("../../etc/passwd");
    OfferFontInstall(ws, system.Path());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(QDir(system.Path()).entryList(QDir::Files).isEmpty());
}

TEST_F(InstallFixture, YesCopiesThePrivateFontOnceAndNoCopiesNothing)
{
    ws.Canvas.font.face = QStringLiteral("NembSans");
    // The answer is queued before the call, because the host is asked while OfferFontInstall runs.
    host.answers.push_back(MessageAnswer::No);
    OfferFontInstall(ws, system.Path());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("\"Nemb Sans file.ttf\"")));
    EXPECT_TRUE(QDir(system.Path()).entryList(QDir::Files).isEmpty());
    // No installs nothing, so the next export asks again.
    host.answers.push_back(MessageAnswer::No);
    OfferFontInstall(ws, system.Path());
    EXPECT_EQ(host.messages.size(), 2u);
    UnloadPrivateFonts(ws);

    // A fresh workspace that loads the same folder once the first has unloaded it. The host is
    // shared, so its messages go on counting across all three.
    Workspace again{host};
    again.Folders.Fonts = fonts.Path();
    LoadFontLists(again, false);
    again.Canvas.font.face = QStringLiteral("NembSans");
    // A file of that name already lies in the target. Even after a Yes its content must stay, so
    // the short text is what is read back.
    system.Write(QStringLiteral("Nemb Sans file.ttf"), QByteArray("already there"));
    host.answers.push_back(MessageAnswer::Yes);
    OfferFontInstall(again, system.Path());
    EXPECT_EQ(ReadAll(system.File(QStringLiteral("Nemb Sans file.ttf"))), QByteArray("already there"));
    // Cleared away so that the third round starts with an empty target and really has to copy.
    QFile::remove(system.File(QStringLiteral("Nemb Sans file.ttf")));
    UnloadPrivateFonts(again);

    Workspace third{host};
    third.Folders.Fonts = fonts.Path();
    LoadFontLists(third, false);
    third.Canvas.font.face = QStringLiteral("NembSans");
    host.answers.push_back(MessageAnswer::Yes);
    OfferFontInstall(third, system.Path());
    EXPECT_EQ(ReadAll(system.File(QStringLiteral("Nemb Sans file.ttf"))),
              ReadAll(fonts.File(QStringLiteral("Nemb Sans file.ttf"))));
    // Installed: the question is not asked again while the program runs.
    OfferFontInstall(third, system.Path());
    // Two questions answered with No and one Yes in each of the two later workspaces make 4. A
    // fifth would come from the last call, which must stay silent.
    EXPECT_EQ(host.messages.size(), 4u);
    UnloadPrivateFonts(third);
}

} // namespace
