// Where the programs find their data and their on-demand libraries: from their own folder, in an
// installation wherever it was put and in a build tree, never in the folder they were built in.
#include "base/ProgramFiles.h"
#include "QtPrinters.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

namespace {

void MakeFolder(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

void MakeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

bool Inside(const QString& path, const QString& folder)
{
    return QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
}

TEST(ProgramFiles, AnInstallationFindsItsDataAndLibrariesWhereverItIsPut)
{
    // Two copies of one installation in different places: each finds its own files.
    TempDir temp;
    for (const QString& prefix :
         {temp.File(QStringLiteral("usr")), temp.File(QStringLiteral("opt/Nembrïsca ☂"))}) {
        const QString bin = prefix + QStringLiteral("/bin");
        MakeFolder(bin);
        // Not laid out yet: the folder named is the installation's own, and it is not there.
        const QString data = ShippedDataRootFor(bin);
        EXPECT_TRUE(Inside(data, prefix)) << data.toStdString();
        EXPECT_FALSE(QFileInfo::exists(data));
        MakeFolder(data);
        EXPECT_EQ(ShippedDataRootFor(bin), data);
        EXPECT_EQ(QFileInfo(data).fileName(), QStringLiteral("nembrisca"));

        const QStringList modules = ModuleFoldersFor(bin);
        ASSERT_EQ(modules.size(), 1) << modules.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Inside(modules.first(), prefix)) << modules.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QFileInfo(modules.first()).fileName(), QStringLiteral("nembrisca"));
    }
}

TEST(ProgramFiles, ABuildTreeFindsTheLinkedDataAtItsTopFromTheTopAndOneFolderBelow)
{
    TempDir temp;
    const QString top = temp.File(QStringLiteral("build"));
    MakeFolder(top + QStringLiteral("/share/nembrisca"));
    MakeFolder(top + QStringLiteral("/tests"));
    MakeFolder(top + QStringLiteral("/tests/deeper"));
    MakeFile(top + QStringLiteral("/CMakeCache.txt"));
    for (const QString& program : {top, top + QStringLiteral("/tests")}) {
        EXPECT_EQ(ShippedDataRootFor(program), top + QStringLiteral("/share/nembrisca"))
            << program.toStdString();
        // The libraries lie at the top of the tree, after the installation's folder.
        EXPECT_EQ(ModuleFoldersFor(program).value(1), top)
            << ModuleFoldersFor(program).join(QLatin1Char('|')).toStdString();
    }
    // Two folders down is no longer the build tree's program.
    EXPECT_NE(ShippedDataRootFor(top + QStringLiteral("/tests/deeper")),
              top + QStringLiteral("/share/nembrisca"));
    EXPECT_EQ(ModuleFoldersFor(top + QStringLiteral("/tests/deeper")).size(), 1);
}

TEST(ProgramFiles, WithoutDataNothingIsFoundAndTheWorkingFolderIsNeverRead)
{
    TempDir temp;
    const QString bin = temp.File(QStringLiteral("bin"));
    MakeFolder(bin);
    const QString data = ShippedDataRootFor(bin);
    EXPECT_FALSE(data.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_TRUE(QDir::isAbsolutePath(data));
    // The running test program lies in the build tree: its data is the source tree's.
    EXPECT_TRUE(
        QFileInfo(ShippedDataFolder(QStringLiteral("Settings")) + QStringLiteral("/Nembrisca.ini")).isFile())
        << ShippedDataFolder(QStringLiteral("Settings")).toStdString();
}

TEST(ProgramFiles, TheVersionIsOneDottedNumberOfFourParts)
{
    const QStringList parts = ProgramVersion().split(QLatin1Char('.'));
    ASSERT_EQ(parts.size(), 4) << ProgramVersion().toStdString();
    for (const QString& part : parts) {
        bool ok = false;
        part.toInt(&ok);
        EXPECT_TRUE(ok) << ProgramVersion().toStdString();
    }
}

} // namespace
