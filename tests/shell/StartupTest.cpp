// The data folders, and the start-up and shutdown steps of the core on a copy of the shipped data.
#include "ShellTestSupport.h"
#include "print/FontLists.h"
#include "model/DataFolders.h"
#include "shell/LanguageFile.h"
#include "shell/Startup.h"
#include "text/TextSources.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets an environment variable for the life of the object, then puts back what was there.
class EnvironmentValue
{
public:
    // The old value is read in the initialiser list, before the body changes the variable. Asking
    // whether it was set keeps an empty value apart from a missing one, so each is put back as it
    // was. Only the pointer to the name is kept, so the name must outlive the object, as a literal
    // does.
    EnvironmentValue(const char* name, const std::optional<QString>& value)
        : variable(name),
          previous(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt)
    {
        if (value)
            qputenv(variable, value->toLocal8Bit());
        else
            qunsetenv(variable);
    }
    ~EnvironmentValue()
    {
        if (previous)
            qputenv(variable, *previous);
        else
            qunsetenv(variable);
    }
    // A copy would put the old value back a second time, perhaps over a value set in between.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* variable;
    std::optional<QByteArray> previous;
};

// Copies files first and then calls itself for each subfolder. QFile::copy does not overwrite, so
// a file already at the target stays, and a source folder that is missing simply yields an empty
// target.
void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), QDir(to).filePath(name));
    // Without NoDotAndDotDot the list would hold "." and the recursion would not end.
    for (const QString& name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        CopyTree(source.filePath(name), QDir(to).filePath(name));
}

TEST(DataFolders, TheDataFoldersLieBeneathTheRoot)
{
    TempDir temp;
    const QString root = temp.File(QStringLiteral("Daten ☂"));
    const DataFolders folders = DataFolders::ForRoot(root);
    const std::pair<QString, const char*> expected[] = {
        {folders.Projects, "Projects"}, {folders.Masks, "Masks"},         {folders.Fonts, "Fonts"},
        {folders.Colours, "Colours"},   {folders.Sources, "Sources"},     {folders.Pictures, "Pictures"},
        {folders.Settings, "Settings"}, {folders.Languages, "Languages"},
    };
    for (const auto& [folder, name] : expected)
        EXPECT_EQ(folder, root + QLatin1Char('/') + QString::fromLatin1(name));
    EXPECT_EQ(folders.Root, root);
    EXPECT_EQ(folders.SettingsFile(), root + QStringLiteral("/Settings/Nembrisca.ini"));
    EXPECT_EQ(folders.ProjectFile(QStringLiteral("Default.mpr")),
              root + QStringLiteral("/Projects/Default.mpr"));
    // The temporary, program and document folders depend on the machine and not on the root, so
    // only their form is checked.
    EXPECT_TRUE(folders.Temp.endsWith(QStringLiteral("/Nembrisca")));
    // Program ends in a slash, unlike the folders under the root, so code that joins a file name
    // to it must not add another.
    EXPECT_TRUE(folders.Program.endsWith(QLatin1Char('/')));
    EXPECT_FALSE(folders.UserDocuments.isEmpty());
}

TEST(DataFolders, TheRootIsNembriscaDataOrThePerUserDataLocation)
{
    TempDir temp;
    {
        // The inner block ends this guard before the next one starts, so each finds and restores
        // the outer environment.
        const EnvironmentValue data("NEMBRISCA_DATA", temp.File(QStringLiteral("Wurzel ☂")));
        EXPECT_EQ(DataFolders::DefaultRoot(), temp.File(QStringLiteral("Wurzel ☂")));
    }
    // The variable is removed outright, so the test also holds on a machine where it is set for
    // daily use.
    const EnvironmentValue data("NEMBRISCA_DATA", std::nullopt);
    EXPECT_EQ(DataFolders::DefaultRoot(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/Orvane/Nembrisca"));
}

TEST(DataFolders, StartUpMakesOnlyTheTemporaryFolder)
{
    TempDir temp;
    const EnvironmentValue data("NEMBRISCA_DATA", temp.File(QStringLiteral("root")));
    const EnvironmentValue tmp("TMPDIR", temp.File(QStringLiteral("system tmp")));
    // The folder has to exist before AtStartup asks for it, because a TMPDIR that points nowhere
    // is passed over for the system's folder, as the next test shows.
    QDir().mkpath(temp.File(QStringLiteral("system tmp")));
    const DataFolders folders = DataFolders::AtStartup();
    EXPECT_EQ(folders.Temp, temp.File(QStringLiteral("system tmp/Nembrisca")));
    EXPECT_TRUE(QFileInfo(folders.Temp).isDir());
    // Start-up only works out the data paths; a root that does not exist is left that way.
    EXPECT_FALSE(QFileInfo::exists(folders.Root));
    EXPECT_FALSE(QFileInfo::exists(folders.Projects));
}

TEST(DataFolders, ATemporaryFolderThatDoesNotExistFallsBackToTheSystemOne)
{
    TempDir temp;
    const EnvironmentValue tmp("TMPDIR", temp.File(QStringLiteral("no such folder")));
    EXPECT_EQ(DataFolders::DefaultTemp(), QStringLiteral("/tmp/Nembrisca"));
}

TEST(DataFolders, StartUpRemovesTheVideoPartsKilledRunsLeft)
{
    TempDir temp;
    const QString folder = temp.File(QStringLiteral("tmp"));
    QDir().mkpath(folder);
    // Makes a small file and sets its modification time back by the given number of seconds.
    const auto write = [&folder](const QString& name, qint64 ageSeconds) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("part");
        // The bytes must reach the disk before the time is set; written later, at closing, they
        // would move the modification time to the present again.
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                         QFileDevice::FileModificationTime);
    };
    // A file goes only when it has both the name of an unfinished part and some age. The two
    // hidden files of 3600 seconds go, the hidden one of 0 seconds stays because a running copy
    // may still be writing it, and the plain name stays however old it is.
    write(QStringLiteral(".video.avi.Ab12Cd"), 3600);
    write(QStringLiteral(".converted.mp4.Xy34Zw"), 3600);
    write(QStringLiteral(".video.avi.Now123"), 0); // another copy's video in the making
    write(QStringLiteral("video.avi"), 3600);      // the last finished video
    DataFolders::RemoveAbandonedVideoParts(folder);
    // Names that begin with a dot count as hidden on Unix, so without QDir::Hidden the surviving
    // part would be missing from the list.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, QStringList({QStringLiteral(".video.avi.Now123"), QStringLiteral("video.avi")}));
}

// A data root holding the shipped settings file and default project, and the test languages.
class StartupTest : public testing::Test, public ShellWorkspace
{
protected:
    // The tests change and delete these files, so they work on copies. The folder for TMPDIR is
    // made here because it must exist by the time StartUp looks for it.
    void SetUp() override
    {
        CopyTree(QStringLiteral(NEMBRISCA_SOURCE_DIR "/data/Settings"), ws.Folders.Settings);
        CopyTree(QStringLiteral(NEMBRISCA_SOURCE_DIR "/data/Projects"), ws.Folders.Projects);
        CopyTree(ShellFixture(QStringLiteral("languages")), ws.Folders.Languages);
        QDir().mkpath(temp.File(QStringLiteral("tmp")));
    }
    // The environment start-up works out its folders from.
    EnvironmentValue root{"NEMBRISCA_DATA", temp.File(QStringLiteral("data"))};
    // Members are built after the ShellWorkspace base, so temp is ready for these initialisers,
    // and they are destroyed before it, so the environment is put back while the folder still
    // exists.
    EnvironmentValue tmp{"TMPDIR", temp.File(QStringLiteral("tmp"))};

    // Changes one key of the copied settings file and leaves the others. It has an effect on
    // start-up only when called before StartUp, which reads the file.
    void SetSetting(const QString& key, const QString& value) const
    {
        IniFile ini;
        ASSERT_TRUE(ini.Load(ws.Folders.SettingsFile()));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("Settings"), key, value));
        ASSERT_TRUE(ini.Save().Ok());
    }
};

TEST_F(StartupTest, ReadsTheSettingsTheLanguageAndTheDefaultProject)
{
    SetSetting(QStringLiteral("Language"), QStringLiteral("Testish"));
    SetSetting(QStringLiteral("ActualFont"), QStringLiteral("1"));
    WriteUtf8(ws.Folders.ProjectFile(QStringLiteral("Default.mpr")),
              QStringLiteral("[Project]\nVar18=71\nVar9=3\nVar97=2\n"));
    QDir().mkpath(ws.Folders.Masks);
    WriteUtf8(QDir(ws.Folders.Masks).filePath(QStringLiteral("m_Herz.jpg")), QStringLiteral("not read here"));
    // Set to true beforehand so that the false found afterwards is known to come from StartUp.
    ws.GlosselReady = true;

    StartUp(ws);
    EXPECT_FALSE(ws.TerminateRequested);
    EXPECT_TRUE(ws.StartupDone);
    EXPECT_FALSE(ws.GlosselReady);
    EXPECT_FALSE(ws.SettingsIniOpen);
    EXPECT_TRUE(QFileInfo(temp.File(QStringLiteral("tmp/Nembrisca"))).isDir());
    EXPECT_EQ(ws.Texts.LanguageName(), QStringLiteral("Testish"));
    EXPECT_EQ(ws.Texts.Text(QStringLiteral("interface"), 1), QStringLiteral("Start!"));
    EXPECT_EQ(ws.Texts.Languages().size(), 4);
    EXPECT_EQ(ws.MaskFiles, QStringList({QStringLiteral("m_Herz")}));
    // The default project comes after the language, whose lists reset the three selections.
    EXPECT_EQ(ws.Settings.DensityBar, 71);
    EXPECT_EQ(ws.Settings.SizeEngineBox, 3);
    EXPECT_EQ(ws.Settings.QualityBox, 2);
    EXPECT_FALSE(ws.FontList.isEmpty());
    EXPECT_EQ(ws.Settings.FontsBox, 1);
    EXPECT_EQ(host.shown[Shown::Status], QStringLiteral(" Ready"));
    EXPECT_EQ(host.shown[Shown::WindowTitle], QStringLiteral("Nembrisca"));
    EXPECT_EQ(ws.WorkingText, EmergencyText());
    EXPECT_TRUE(ws.StartTime.isValid());
    IniFile ini;
    ASSERT_TRUE(ini.Load(ws.Folders.SettingsFile()));
    // StartUp counts itself in the settings file, and the file is loaded anew here to see what
    // reached the disk. The default of -1 keeps a missing key apart from a real count.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Starts"), -1), 1);
    // ShutDown leaves the list of private fonts empty by itself; a test that only starts up has to
    // unload them.
    UnloadPrivateFonts(ws);
}

TEST_F(StartupTest, TheOverviewGridGetsItsHeaderInTheLanguageRead)
{
    SetSetting(QStringLiteral("Language"), QStringLiteral("Testish"));
    StartUp(ws);
    const QString ui = QStringLiteral("interface");
    // The three middle headings are looked up in the loaded language instead of being spelled out,
    // so the language has to be chosen before StartUp fills the row.
    EXPECT_EQ(ws.StringGrid.Row(0),
              (std::vector<QString>{QStringLiteral("nr."), ws.Texts.Text(ui, 233), ws.Texts.Text(ui, 79),
                                    ws.Texts.Text(ui, 234), QStringLiteral("x")}));
    UnloadPrivateFonts(ws);
}

TEST_F(StartupTest, WithoutADefaultProjectTheControlsKeepTheirValues)
{
    QFile::remove(ws.Folders.ProjectFile(QStringLiteral("Default.mpr")));
    // This value and the font selection below exist only in memory, so finding them unchanged
    // afterwards shows that StartUp put nothing in their place.
    ws.Settings.DensityBar = 33;
    SetSetting(QStringLiteral("ActualFont"), QStringLiteral("60000"));
    ws.Settings.FontsBox = 2;
    StartUp(ws);
    EXPECT_EQ(ws.Settings.DensityBar, 33);
    EXPECT_EQ(ws.ProjectName, QString());
    // An index beyond the font list selects nothing new.
    EXPECT_EQ(ws.Settings.FontsBox, 2);
    UnloadPrivateFonts(ws);
}

TEST_F(StartupTest, WithoutASettingsFileTheProgramIsAskedToEnd)
{
    QFile::remove(ws.Folders.SettingsFile());
    StartUp(ws);
    // The wish to end is only a flag. StartUp returns in the normal way, so its caller has to look
    // at the flag.
    EXPECT_TRUE(ws.TerminateRequested);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(host.messages[0].text.contains(QDir::toNativeSeparators(ws.Folders.SettingsFile())));
    // The rest of start-up still ran.
    EXPECT_TRUE(ws.StartupDone);
    UnloadPrivateFonts(ws);
}

TEST_F(StartupTest, TheFirstActivationCountsTheTextOnceOnly)
{
    StartUp(ws);
    ws.SaveDataEnabled = true;
    FirstActivation(ws);
    EXPECT_TRUE(ws.FirstActivationDone);
    EXPECT_FALSE(ws.SaveDataEnabled);
    EXPECT_GT(ws.Words.DistinctWords, 10);
    // A deliberately wrong count: a second counting would bring back a number above 10, so the 3
    // that survives shows that the later activation did nothing.
    ws.Words.DistinctWords = 3;
    ws.SaveDataEnabled = true;
    FirstActivation(ws);
    EXPECT_EQ(ws.Words.DistinctWords, 3);
    EXPECT_TRUE(ws.SaveDataEnabled);
    UnloadPrivateFonts(ws);
}

TEST_F(StartupTest, ShutdownWritesTheSettingsAndDeletesTheDrawnMaskAndMayRunTwice)
{
    StartUp(ws);
    // These changes must follow StartUp, which would otherwise overwrite them from the file.
    // WordCutBar is stored under the key WordLength.
    ws.Preferences.ShowAdmin = true;
    ws.Settings.WordCutBar = 6;
    const QString drawnMask = QDir(ws.Folders.Masks).filePath(QStringLiteral("m_OnTheFly.jpg"));
    WriteUtf8(drawnMask, QStringLiteral("drawn"));
    ShutDown(ws);
    EXPECT_FALSE(QFileInfo::exists(drawnMask));
    EXPECT_TRUE(ws.PrivateFontIds.isEmpty());
    const QString first = ReadUtf8(ws.Folders.SettingsFile());
    EXPECT_TRUE(first.contains(QStringLiteral("ShowAdmin=1")));
    EXPECT_TRUE(first.contains(QStringLiteral("WordLength=6")));
    // The drawn mask is already gone and the settings are already written; a second run must
    // accept both, produce the same text and report no error.
    ShutDown(ws);
    EXPECT_EQ(ReadUtf8(ws.Folders.SettingsFile()), first);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(StartupTest, ASettingsFileThatCannotBeWrittenAtShutdownGivesTheErrorBox)
{
    StartUp(ws);
    // A plain file in the folder's place makes it impossible to create anything beneath it. Unlike
    // withdrawn write permission, this also stops a process that runs as root.
    QDir(ws.Folders.Settings).removeRecursively();
    WriteUtf8(ws.Folders.Settings, QStringLiteral("a file where the folder was"));
    ShutDown(ws);
    // Exactly one message also shows that start-up itself reported nothing, since the list is not
    // cleared in between.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("Unable to write to ")));
}

} // namespace

TEST_F(StartupTest, TheBuiltInTextIsReadFromItsFileLikeAnySource)
{
    StartUp(ws);
    // After StartUp the built-in text is a file in the temporary folder and the only recent one;
    // FirstActivation then loads and counts it by the usual path.
    ASSERT_EQ(ws.RecentTextFiles.size(), 1);
    EXPECT_EQ(ws.CurrentTextFile, QDir(ws.Folders.Temp).filePath(QStringLiteral("Nembrisca_E.txt")));
    FirstActivation(ws);
    EXPECT_EQ(ws.LoadedText, EmergencyText());
    // Row 0 holds the headings, so 180 distinct words, for example, make 181 rows.
    EXPECT_EQ(ws.FreqGrid.RowCount(), ws.Words.DistinctWords + 1);
    // The number of words to place is capped by what the text offers: 180 distinct words give 180,
    // 400 give 250.
    EXPECT_EQ(ws.Settings.AmountBar, std::min(250, ws.Words.DistinctWords));
    EXPECT_EQ(host.shown[Shown::ExclusionState], ws.Lang(SectionInterface(), 144));
    UnloadPrivateFonts(ws);
}
