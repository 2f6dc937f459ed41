// The first start of an installed program lays out the data root from the shipped data, once.
#include "shell/DataRoot.h"
#include "QtPrinters.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// GoogleTest builds a new fixture for each test, so every test has its own temporary folder and
// shipped data and may change both.
class DataRootTest : public testing::Test
{
protected:
    DataRootTest()
    {
        // Relies on temp being declared before shipped and so being constructed already. The names
        // with umlauts and a symbol are there to show that the copy keeps them.
        shipped = temp.File(QStringLiteral("share/nembrisca"));
        QDir().mkpath(shipped + QStringLiteral("/Settings"));
        QDir().mkpath(shipped + QStringLiteral("/Projects/Beispiele ☂"));
        temp.Write(QStringLiteral("share/nembrisca/Settings/Nembrisca.ini"), "[Settings]\r\nStarts=0\r\n");
        temp.Write(QStringLiteral("share/nembrisca/Projects/Beispiele ☂/Größe.mpr"), "[Project]\r\n");
        // A package's files are read-only for the person.
        QFile::setPermissions(shipped + QStringLiteral("/Settings/Nembrisca.ini"),
                              QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }

    TempDir temp;
    QString shipped;
};

TEST_F(DataRootTest, AMissingRootGetsEveryShippedFileAsTheOwnersToChange)
{
    // The test makes none of the folders above the root, so the call has to create them.
    const QString root = temp.File(QStringLiteral("home/.local/share/Orvane/Nembrisca"));
    const Result<void> laid = LayOutMissingDataRoot(root, shipped);
    ASSERT_TRUE(laid.Ok()) << laid.Text().toStdString();
    EXPECT_EQ(ReadAll(root + QStringLiteral("/Settings/Nembrisca.ini")),
              QByteArray("[Settings]\r\nStarts=0\r\n"));
    EXPECT_EQ(ReadAll(root + QStringLiteral("/Projects/Beispiele ☂/Größe.mpr")), QByteArray("[Project]\r\n"));
    // The shipped file was set read-only above, and QFile::copy carries permissions over, so the
    // owner's write permission has to be given after copying.
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Settings/Nembrisca.ini")).isWritable());
    // Nothing of the copy is left beside the root.
    EXPECT_EQ(QDir(QFileInfo(root).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Nembrisca")});
}

TEST_F(DataRootTest, ARootThatExistsIsLeftAsItIsEvenAnEmptyOne)
{
    for (const bool empty : {true, false}) {
        const QString root = temp.File(empty ? QStringLiteral("empty") : QStringLiteral("own"));
        // Even the "empty" root holds a bare Settings folder. Its existence alone must stop the
        // copy.
        QDir().mkpath(root + QStringLiteral("/Settings"));
        if (!empty)
            temp.Write(QStringLiteral("own/Settings/Nembrisca.ini"), "[Settings]\r\nStarts=41\r\n");
        const Result<void> laid = LayOutMissingDataRoot(root, shipped);
        EXPECT_TRUE(laid.Ok()) << laid.Text().toStdString();
        // The shipped data has a Projects folder, so its absence shows that nothing was merged
        // into the root.
        EXPECT_EQ(QFileInfo::exists(root + QStringLiteral("/Projects")), false) << root.toStdString();
        if (!empty) {
            EXPECT_EQ(ReadAll(root + QStringLiteral("/Settings/Nembrisca.ini")),
                      QByteArray("[Settings]\r\nStarts=41\r\n"));
        }
    }
}

TEST_F(DataRootTest, NoShippedDataOrAnUnwritablePlaceFailsAndLeavesNoHalfRoot)
{
    const QString root = temp.File(QStringLiteral("root"));
    const Result<void> noData = LayOutMissingDataRoot(root, temp.File(QStringLiteral("nothing")));
    EXPECT_FALSE(noData.Ok());
    // The message has to name the folder that was not found, so that the person can see which path
    // was tried.
    EXPECT_TRUE(noData.Text().contains(temp.File(QStringLiteral("nothing")))) << noData.Text().toStdString();
    EXPECT_FALSE(QFileInfo::exists(root));

    // A file where the root's parent folder should be.
    temp.Write(QStringLiteral("file"), "x");
    // No folder can be made beneath a regular file, so this fails whatever the permissions are.
    // Here the message names the root, not the source.
    const QString blocked = temp.File(QStringLiteral("file/Nembrisca"));
    const Result<void> cannot = LayOutMissingDataRoot(blocked, shipped);
    EXPECT_FALSE(cannot.Ok());
    EXPECT_TRUE(cannot.Text().contains(blocked)) << cannot.Text().toStdString();
}

} // namespace
