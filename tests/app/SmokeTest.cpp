// The whole desktop program: started with a text, it makes a glossel, photographs its window and
// quits, with nobody to answer anything.
#include "AppFixture.h"
#include "base/ProgramFiles.h"

#include <QFileInfo>

#include <QImage>
#include <QProcess>

// Runs the built program as a separate process and judges it from outside, by its exit code, its
// output streams and the files it leaves behind. Each test copies the system environment, adds its
// own settings, and hands it to the process before starting it, since a running process no longer
// picks up changes. The waits are bounded, so a hanging program fails its test instead of blocking
// the suite.
TEST_F(AppTest, TheProgramStartsMakesAGlosselAndQuitsWithAScreenshot)
{
    // The space in the file name is deliberate coverage: arguments go to the process as a list,
    // without a shell, so the path must arrive as one argument.
    const QString text = WriteText(QStringLiteral("quelle text.txt"), WordText(30));
    const QString shot = temp.File(QStringLiteral("fenster.png"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("NEMBRISCA_DATA"), temp.File(QStringLiteral("data")));
    // On Unix, Qt takes its temporary folder from TMPDIR, so the child's temporary files land
    // inside the test's own folder.
    environment.insert(QStringLiteral("TMPDIR"), temp.File(QStringLiteral("tmp")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NEMBRISCA_APP), {text, QStringLiteral("--start"), QStringLiteral("--seed"),
                                                  QStringLiteral("3"), QStringLiteral("--screenshot"), shot});
    // The wait also returns false if the program could not be started at all, not only after the
    // two minutes.
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end by itself";
    // Checked before the exit code, which means something only after a normal exit.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage picture(shot);
    // A missing or unreadable picture loads as a null image, so this one check covers both.
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 800);
    EXPECT_GT(picture.height(), 500);
}

TEST_F(AppTest, TheProgramRefusesAnUnknownOption)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NEMBRISCA_APP), {QStringLiteral("--nonsense")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardError().contains("usage"));
}

TEST_F(AppTest, TheProgramPrintsItsVersion)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NEMBRISCA_APP), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    // The whole of standard output is compared, so one extra line printed there would fail the
    // test.
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()),
              QStringLiteral("nembrisca ") + ProgramVersion() + QLatin1Char('\n'));
}

// An installed program's first start lays out the missing data folder from its shipped data and
// makes its glossel with it.
TEST_F(AppTest, AFirstStartWithoutADataFolderLaysItOutFromTheShippedData)
{
    // Neither "neu" nor the folder below it is created here; the program has to make both levels.
    const QString root = temp.File(QStringLiteral("neu/Nembrisca"));
    const QString shot = temp.File(QStringLiteral("fenster.png"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("NEMBRISCA_DATA"), root);
    environment.insert(QStringLiteral("TMPDIR"), temp.File(QStringLiteral("tmp")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NEMBRISCA_APP), {QStringLiteral("--start"), QStringLiteral("--seed"),
                                                  QStringLiteral("3"), QStringLiteral("--screenshot"), shot});
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end by itself";
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Settings/Nembrisca.ini")).isFile());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Projects/Default.mpr")).isFile());
    EXPECT_FALSE(QImage(shot).isNull());
}
