// What the command line answers to input it cannot use and to files it cannot write: a true
// message, the right exit code, and every existing file left exactly as it was.
#include "CliRunner.h"
#include "TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <ostream>

#include <sys/stat.h>

namespace {

// One row of the table: the arguments, in which each "@" becomes the path of the case's own
// folder, and the answer expected. In the rows below, 2 stands for a command line refused as such
// and 1 for files that cannot be read, used or written.
struct BadInputCase
{
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QStringList arguments; // "@" stands for the test's folder
    int exitCode;
    const char* message; // a part of what stderr says
};

// A mask that blocks everything: black all over.
QByteArray BlackPicture()
{
    // QImage leaves its pixels uninitialised, so the fill is what makes the mask black.
    QImage black(40, 30, QImage::Format_RGB32);
    black.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // save needs a device that is open for writing; the PNG then grows in bytes, without a file.
    buffer.open(QIODevice::WriteOnly);
    black.save(&buffer, "PNG");
    return bytes;
}

// The files every case finds in its folder, and must find unchanged afterwards.
const std::map<QString, QByteArray>& Fixtures()
{
    // Built once and shared, so the bytes written before a run are the very ones compared after
    // it. x.jpg has the same stem as the outputs x.tiff, x.gif and x, and a write that strayed to
    // it would show.
    static const std::map<QString, QByteArray> files = {
        {QStringLiteral("x.jpg"), QByteArrayLiteral("an old picture that no case names")},
        {QStringLiteral("old.png"), QByteArrayLiteral("an old picture")},
        {QStringLiteral("old.mpr"), QByteArrayLiteral("[Project]\r\nVar1=0\r\n")},
        {QStringLiteral("notes.mpr"), QByteArrayLiteral("just some notes\nnot a project\n")},
        {QStringLiteral("empty.mpr"), QByteArray()},
        {QStringLiteral("empty.dat"), QByteArray()},
        {QStringLiteral("garbage.dat"), QByteArrayLiteral("\x01\x02 not enciphered by us \xff\xfe")},
        {QStringLiteral("tiny.txt"), QByteArrayLiteral("word\n")},
        {QStringLiteral("blank.txt"), QByteArrayLiteral("\n  \n")},
        {QStringLiteral("bad.png"), QByteArrayLiteral("not a picture")},
        {QStringLiteral("black.png"), BlackPicture()},
    };
    return files;
}

QStringList Args(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* part : parts)
        list.append(QString::fromUtf8(part));
    return list;
}

const std::vector<BadInputCase>& Cases()
{
    // Some rows carry two points. same_project_raw names one file as x.mpr and ./x.mpr, which does
    // not exist yet, so comparing the paths as typed would not do. redraw_mask pairs a wrong
    // option with unusable data: code 2 shows that the option is refused first. missing_out_folder
    // also names a raw file that could be written, and must not be.
    static const std::vector<BadInputCase> cases = {
        // Outputs: exactly the file named, in a format the extension names.
        {"tiff_out", Args({"make", "--out", "@/x.tiff"}), 2, ".png, .jpg, .jpeg, .bmp"},
        {"gif_out", Args({"make", "--out", "@/x.gif"}), 2, ".png, .jpg, .jpeg, .bmp"},
        {"dash_out", Args({"make", "--out", "-"}), 2, "must end in one of"},
        {"no_extension", Args({"make", "--out", "@/x"}), 2, "must end in one of"},
        {"transparent_jpeg", Args({"make", "--transparent", "--out", "@/t.jpg"}), 2, "transparency"},
        {"folder_out", Args({"make", "--out", "@/sub.png"}), 2, "folder"},
        {"missing_out_folder", Args({"make", "--out", "@/nowhere/x.png", "--raw", "@/r.dat"}), 1,
         "cannot write"},
        {"save_project_extension", Args({"make", "--save-project", "@/p.txt", "--out", "@/g.png"}), 2,
         ".mpr"},
        // Inputs that cannot be read or used.
        {"text_missing", Args({"make", "--text", "@/none.txt", "--out", "@/g.png"}), 1, "no such file"},
        {"text_folder", Args({"make", "--text", "@/sub.png", "--out", "@/g.png"}), 1, "is a folder"},
        {"count_folder", Args({"count", "@/sub.png"}), 1, "is a folder"},
        {"text_blank", Args({"make", "--text", "@/blank.txt", "--out", "@/g.png"}), 1, "nothing to count"},
        {"project_text", Args({"make", "--project", "@/notes.mpr", "--out", "@/g.png"}), 1, "not a project"},
        {"project_empty", Args({"make", "--project", "@/empty.mpr", "--out", "@/g.png"}), 1, "not a project"},
        {"project_missing", Args({"make", "--project", "@/none.mpr", "--out", "@/g.png"}), 1, "no such file"},
        {"raw_text_empty", Args({"raw-text", "@/empty.dat"}), 1, "not a raw data file"},
        {"raw_text_garbage", Args({"raw-text", "@/garbage.dat"}), 1, "not a raw data file"},
        {"redraw_garbage", Args({"redraw", "--raw", "@/garbage.dat", "--out", "@/g.png"}), 1, "error:"},
        {"picture_bad", Args({"make", "--picture", "@/bad.png", "--out", "@/g.png"}), 1,
         "cannot read the picture"},
        {"picture_missing", Args({"make", "--picture", "@/none.png", "--out", "@/g.png"}), 1, "no such file"},
        {"multiple_sources", Args({"make", "--set", "CBDual=1", "--out", "@/g.png"}), 1, "error:"},
        {"mask_all_black", Args({"make", "--mask", "@/black.png", "--out", "@/g.png"}), 1, "no room"},
        // Outputs that are not regular files, and outputs named twice: refused, nothing written.
        {"fifo_out", Args({"make", "--out", "@/pipe.png"}), 1, "not a regular file"},
        {"link_to_fifo_raw", Args({"make", "--out", "@/g.png", "--raw", "@/link.dat"}), 1,
         "not a regular file"},
        {"fifo_project", Args({"make", "--out", "@/g.png", "--save-project", "@/pipe.mpr"}), 1,
         "not a regular file"},
        {"same_out_raw", Args({"make", "--out", "@/same.png", "--raw", "@/same.png"}), 2, "same file"},
        {"same_project_raw",
         Args({"make", "--save-project", "@/x.mpr", "--raw", "@/./x.mpr", "--out", "@/g.png"}), 2,
         "same file"},
        {"same_video_out", Args({"make", "--video", "@/v.avi", "--raw", "@/v.avi"}), 2, "same file"},
        {"video_with_missing_out", Args({"make", "--video", "@/v.avi", "--out", "@/nowhere/x.png"}), 1,
         "cannot write"},
        // A text that never ends is refused, not read until the memory runs out.
        {"text_dev_zero", Args({"make", "--text", "/dev/zero", "--out", "@/g.png"}), 1, "supersize"},
        {"count_dev_zero", Args({"count", "/dev/zero"}), 1, "supersize"},
        // Wrong usage.
        {"count_mask", Args({"count", "@/tiny.txt", "--mask", "m_Heart"}), 2, "--mask"},
        {"redraw_mask", Args({"redraw", "--raw", "@/garbage.dat", "--mask", "m_Heart", "--out", "@/g.png"}),
         2, "--mask"},
        {"unknown_setting", Args({"make", "--set", "NoSuch=1", "--out", "@/g.png"}), 2, "unknown setting"},
        {"unknown_option", Args({"make", "--fancy", "--out", "@/g.png"}), 2, "unknown option"},
        {"unknown_command", Args({"paint"}), 2, "unknown command"},
    };
    return cases;
}

// Test names and failures name the case, not its bytes.
void PrintTo(const BadInputCase& c, std::ostream* out)
{
    *out << c.name;
}

class CliBadInputTest : public ::testing::TestWithParam<BadInputCase>
{
};

// Fills a new folder, lists it, runs the program and lists it again. The answer is judged by exit
// code and messages, the files by the two listings and by the bytes of the fixtures.
TEST_P(CliBadInputTest, SaysWhyExitsWithItsCodeAndChangesNoFile)
{
    const BadInputCase& c = GetParam();
    TempDir temp;
    for (const auto& [name, bytes] : Fixtures())
        (void)temp.Write(name, bytes);
    // A folder whose name ends in .png passes a check of the extension, so it takes a check for
    // folders to refuse it.
    QDir(temp.Path()).mkdir(QStringLiteral("sub.png"));
    // A named pipe, and a link to one, stand where outputs go.
    ASSERT_EQ(mkfifo(QFile::encodeName(temp.File(QStringLiteral("pipe.png"))).constData(), 0600), 0);
    // Opening a pipe for writing blocks while nobody reads it, so a program that opened its output
    // without looking at the kind of file would hang and not finish.
    ASSERT_EQ(mkfifo(QFile::encodeName(temp.File(QStringLiteral("pipe.mpr"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(temp.File(QStringLiteral("pipe.png")), temp.File(QStringLiteral("link.dat"))));
    // Records the kind beside the name: a pipe replaced by a regular file would keep its name but
    // turn from "other" to "file". QDir::System is needed for pipes to be listed. isSymLink is
    // asked first because isFile looks through a link at its target.
    const auto listing = [&temp] {
        QStringList entries;
        for (const QFileInfo& info :
             QDir(temp.Path())
                 .entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
            entries.append(info.fileName() + (info.isSymLink() ? QStringLiteral(" link")
                                              : info.isFile()  ? QStringLiteral(" file")
                                                               : QStringLiteral(" other")));
        return entries;
    };
    const QStringList before = listing();

    QStringList arguments;
    // Taken by value, since replace changes the string in place and the table is shared.
    for (QString argument : c.arguments)
        arguments.append(argument.replace(QLatin1Char('@'), temp.Path()));
    const CliRun run = RunCli(temp, arguments);
    // Exit status and code mean something only once the process has ended, and the code only if it
    // did not crash; hence the two assertions before the code is compared.
    ASSERT_TRUE(run.finished) << run.failure.toStdString();
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QLatin1String("warning:"))) << run.err.toStdString();
    // The endless inputs must be refused for their size. An answer about memory would mean that
    // they were read until an allocation failed.
    EXPECT_FALSE(run.err.contains(QLatin1String("memory"))) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QLatin1String("Wrote"))) << run.out.toStdString();
    // Each message is said once.
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A set drops repeated lines, so it is smaller than the list as soon as one line is said
    // twice.
    EXPECT_EQ(lines.size(), QSet<QString>(lines.begin(), lines.end()).size()) << run.err.toStdString();

    // Nothing was written, and nothing that was there changed (the data folder aside).
    QStringList after = listing();
    // Removed only as folders: a plain file of that name would be listed as "data file" and still
    // fail the comparison.
    after.removeAll(QStringLiteral("data other"));
    after.removeAll(QStringLiteral("Nembrisca other"));
    EXPECT_EQ(after, before);
    // The listing cannot show a file rewritten under its own name, so the contents are compared as
    // well.
    for (const auto& [name, bytes] : Fixtures())
        EXPECT_EQ(ReadAll(temp.File(name)), bytes) << name.toStdString();
}

// The generator returns the case's name in place of the default index, so a failure or a test
// filter names the row.
INSTANTIATE_TEST_SUITE_P(Table, CliBadInputTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadInputCase>& param) {
                             return std::string(param.param.name);
                         });

// A machine short of memory: the run, the text's reading and the picture's writing each fail with
// the one message and exit code 1, never with an abort or a crash, and write nothing.
TEST(CliMemoryTest, RunningOutOfMemoryEndsWithTheMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the caps allow";
#else
    TempDir temp;
    QByteArray text;
    // Up to 69 bytes a line make about 41 million in all, yet only some 5000 different words,
    // since the numbers stop at 4999 and 3000 and repeat. The size lies in the text, not in its
    // vocabulary.
    for (int line = 0; line < 600000; ++line)
        text += "alpha beta gamma w" + QByteArray::number(line % 5000) + " delta epsilon w" +
                QByteArray::number(line % 3001) + " zeta eta theta iota kappa\n";
    const QString big = temp.Write(QStringLiteral("big.txt"), text);
    // Each case brings its own cap for its own load: 400 MB against the sheet, 200 MB against the
    // text.
    const struct
    {
        const char* name;
        QStringList arguments;
        int capMB;
    } cases[] = {
        {"the largest sheet",
         {QStringLiteral("make"), QStringLiteral("--set"), QStringLiteral("CanvasSizeBar=8")},
         400},
        {"a text of 40 MB", {QStringLiteral("make"), QStringLiteral("--text"), big}, 200},
    };
    for (const auto& c : cases) {
        const QString out = temp.File(QStringLiteral("capped.png"));
        const CliRun run =
            RunCli(temp, QStringList(c.arguments) << QStringLiteral("--out") << out, false, c.capMB);
        ASSERT_TRUE(run.finished) << c.name;
        // An exception that nobody catches would end in abort, which QProcess reports as a crash
        // and not as a normal exit.
        EXPECT_EQ(run.status, QProcess::NormalExit) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("not enough memory")))
            << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << c.name;
    }
#endif
}

// A full disk: the picture make writes fails with the system's reason and exit code 1, and the old
// file stays as it was; the raw data file and the project named beside it are not written either
// (the files are written all or none). Each writer's own full-disk answer is in WriteFailureTest.
TEST(CliNoSpaceTest, AFullDiskEndsWithTheSystemsReasonAndKeepsTheOldFiles)
{
    TempDir temp;
    // A text of its own, so that no help text is written beside; the data folder is laid out by a
    // first run without the bound.
    QByteArray words;
    for (int w = 0; w < 80; ++w)
        words += "Wort" + QByteArray::number(w) + " glossel\n";
    const QString text = temp.Write(QStringLiteral("wörter.txt"), words);
    // Seed and text are fixed, so the runs differ only in file names and bound. bound limits the
    // size in bytes of a file the run may write; 0 sets no limit.
    const auto make = [&](const QString& out, const QString& raw, const QString& project, qint64 bound) {
        return RunCli(temp,
                      {QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("1"),
                       QStringLiteral("--text"), text, QStringLiteral("--out"), out, QStringLiteral("--raw"),
                       raw, QStringLiteral("--save-project"), project},
                      false, 0, bound);
    };
    ExpectSuccess(make(temp.File(QStringLiteral("first.png")), temp.File(QStringLiteral("first.dat")),
                       temp.File(QStringLiteral("first.mpr")), 0));
    // Without this the test could prove nothing: a picture of 1024 bytes or less would fit within
    // the bound of the second run.
    ASSERT_GT(QFileInfo(temp.File(QStringLiteral("first.png"))).size(), 1024);

    const QByteArray old = QByteArrayLiteral("an old file that must stay whole");
    const QString out = temp.Write(QStringLiteral("voll.png"), old);
    const QString raw = temp.Write(QStringLiteral("voll.dat"), old);
    const QString project = temp.Write(QStringLiteral("voll.mpr"), old);
    const CliRun run = make(out, raw, project, 1024);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("cannot write \"%1\"").arg(out))) << run.err.toStdString();
    // The bound is a limit on file size, so the system answers EFBIG here and not the error of a
    // truly full disk.
    EXPECT_TRUE(run.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << run.err.toStdString();
    for (const QString& kept : {out, raw, project})
        EXPECT_EQ(ReadAll(kept), old) << kept.toStdString();
}

TEST(CliOutputTest, WritesExactlyTheNamedFilesInTheFormatTheExtensionNames)
{
    TempDir temp;
    const QString out = temp.File(QStringLiteral("UP.PNG"));
    const QString jpeg = temp.File(QStringLiteral("x.jpeg"));
    const QString raw = temp.File(QStringLiteral("r.dat"));
    const QString project = temp.File(QStringLiteral("P.MPR"));
    CliRun run = RunCli(temp, {QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("1"),
                               QStringLiteral("--out"), out, QStringLiteral("--raw"), raw,
                               QStringLiteral("--save-project"), project});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The format follows the extension whatever its case: .PNG gives the PNG signature, and .jpeg
    // below the two bytes that open a JPEG.
    EXPECT_TRUE(ReadAll(out).startsWith("\x89PNG"));
    EXPECT_TRUE(QFileInfo(raw).isFile());
    EXPECT_TRUE(ReadAll(project).contains("[Project]"));
    run = RunCli(temp, {QStringLiteral("make"), QStringLiteral("--out"), jpeg});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(ReadAll(jpeg).startsWith("\xff\xd8"));
    QStringList files = QDir(temp.Path()).entryList(QDir::Files);
    // Sorted by code point, capitals before small letters, as in the expected list; entryList may
    // order the names otherwise. It was asked for files only, so the data folder does not count.
    files.sort();
    EXPECT_EQ(files, QStringList({QStringLiteral("P.MPR"), QStringLiteral("UP.PNG"), QStringLiteral("r.dat"),
                                  QStringLiteral("x.jpeg")}));
}

TEST(CliOutputTest, EveryCommandPrintsItsOwnUsage)
{
    TempDir temp;
    // Help that was asked for is no error: it goes to stdout with exit code 0.
    for (const char* command : {"count", "start", "make", "redraw", "raw-text", "settings"}) {
        const CliRun run = RunCli(temp, {QString::fromUtf8(command), QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0) << command;
        EXPECT_TRUE(run.out.contains(QStringLiteral("nembrisca-cli ") + QString::fromUtf8(command)))
            << command;
    }
}

TEST(CliOutputTest, SettingsNameCaptionsAndRanges)
{
    TempDir temp;
    const CliRun run = RunCli(temp, {QStringLiteral("settings")});
    ASSERT_EQ(run.exitCode, 0);
    // No --set is given, so the values are the defaults. A bar prints its range, a box its
    // numbered choices.
    EXPECT_TRUE(run.out.contains(QStringLiteral("WordCutBar=3  [1..10]  Min word length")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("OptimBox=1  [0 None | 1 Word area only | 2 Force 100%]")));
}

TEST(CliOutputTest, CountAppliesTheSpecialCharacterSets)
{
    TempDir temp;
    const QString file = temp.Write(QStringLiteral("t.txt"), "darcy, darcy. darcy\nelizabeth! elizabeth\n");
    // Without the sets a mark stays on its word: "darcy,", "darcy." and "darcy" are three words,
    // each counted once.
    const CliRun plain = RunCli(temp, {QStringLiteral("count"), file});
    EXPECT_TRUE(plain.out.contains(QStringLiteral("darcy,: 1"))) << plain.out.toStdString();
    const CliRun run =
        RunCli(temp, {QStringLiteral("count"), file, QStringLiteral("--set"), QStringLiteral("CBEx1=1"),
                      QStringLiteral("--set"), QStringLiteral("CBEx4=1")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // With both sets the marks go and the three become one word with count 3. The whole output is
    // compared, so nothing else may be printed and the order of the lines counts.
    EXPECT_EQ(run.out, QStringLiteral("darcy: 3\nelizabeth: 2\n"));
}

} // namespace
