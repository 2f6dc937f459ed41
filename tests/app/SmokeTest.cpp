// The whole desktop program: started with a text, it makes a glossel, photographs its window and
// quits, with nobody to answer anything.
#include "AppFixture.h"

#include <QImage>
#include <QProcess>

TEST_F(AppTest, TheProgramStartsMakesAGlosselAndQuitsWithAScreenshot)
{
    const QString text = WriteText(QStringLiteral("quelle text.txt"), WordText(30));
    const QString shot = temp.File(QStringLiteral("fenster.png"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("NEMBRISCA_DATA"), temp.File(QStringLiteral("data")));
    environment.insert(QStringLiteral("TMPDIR"), temp.File(QStringLiteral("tmp")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NEMBRISCA_APP), {text, QStringLiteral("--start"), QStringLiteral("--seed"),
                                                  QStringLiteral("3"), QStringLiteral("--screenshot"), shot});
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end by itself";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage picture(shot);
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
