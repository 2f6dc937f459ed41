// A write that fails at any byte keeps the old file whole and says the system's reason, for every
// kind of file the program writes; several files written together are written all or none.
#include "QtPrinters.h"
#include "ShellTestSupport.h"
#include "base/Random.h"
#include "base/WriteBatch.h"
#include "colour/PaletteGif.h"
#include "engine/Run.h"
#include "print/FontLists.h"
#include "render/PictureExport.h"
#include "shell/ProjectFile.h"
#include "shell/RawDataFile.h"
#include "shell/SettingsFile.h"
#include "text/FrequencyGrid.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <sys/resource.h>

namespace {

// The file system refuses bytes past the limit (EFBIG), as a full disk refuses them: a failing
// device for the whole process, lifted again when the guard ends.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default this signal ends the process as soon as a write crosses the limit. Ignored,
        // it lets the write return an error that the code under test can handle; it stays ignored
        // after the guard ends.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard limit keeps its value, because a process
        // without privileges could not raise it again and the destructor could not restore the old
        // state. The limit counts for each file by itself, not for the sum of all files.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
};

// The common answer of all writers, whether they return a result or only report through the host's
// messages.
struct Written
{
    bool ok = false;
    QString error;
    std::optional<ErrorKind> kind; // known where the writer answers with a result
};

// Reads only Ok, Text and Kind and never the value, so it serves Result<void> as well.
template <typename T> Written From(const Result<T>& result)
{
    if (result.Ok())
        return {true, {}, {}};
    return {false, result.Text(), result.Kind()};
}

// One kind of file. The path goes in as a wish and comes out as the place really written, so
// callers must go on with the returned one.
struct Writer
{
    const char* name;
    // Writes the glossel's file of this kind to the path (or to its fixed place, returned in path).
    std::function<Written(Workspace&, RecordingHost&, QString& path)> write;
};

Written FromPicture(const Result<QString>& saved)
{
    return From(saved);
}

// The list is a static inside the function, so it is built on first use and is ready when the
// tests are registered, before main runs.
const std::vector<Writer>& Writers()
{
    static const std::vector<Writer> writers = {
        {"png", [](Workspace& ws, RecordingHost&,
                   QString& path) { return FromPicture(WritePictureTo(ws, path, PictureFormat::Png)); }},
        {"jpg", [](Workspace& ws, RecordingHost&,
                   QString& path) { return FromPicture(WritePictureTo(ws, path, PictureFormat::Jpeg)); }},
        {"bmp", [](Workspace& ws, RecordingHost&,
                   QString& path) { return FromPicture(WritePictureTo(ws, path, PictureFormat::Bmp)); }},
        {"transparent png",
         [](Workspace& ws, RecordingHost&, QString& path) {
             return FromPicture(WritePictureTo(ws, path, PictureFormat::TransparentPng));
         }},
        {"project",
         [](Workspace& ws, RecordingHost&, QString& path) {
             const Result<void> r = WriteProjectFileTo(ws, path);
             return From(r);
         }},
        {"raw data",
         [](Workspace& ws, RecordingHost&, QString& path) {
             // The raw data writer takes its target from the workspace and not from an argument.
             ws.RawDataPath = path;
             const Result<void> r = WriteRawDataFile(ws);
             return From(r);
         }},
        {"settings",
         [](Workspace& ws, RecordingHost&, QString& path) {
             path = ws.Folders.SettingsFile();
             const Result<void> r = WriteSettingsFile(ws);
             return From(r);
         }},
        {"frequency data",
         [](Workspace& ws, RecordingHost& host, QString& path) {
             path = FileNameWithoutExt(path) + QStringLiteral(".txt");
             // SaveFrequencyData returns an empty string on failure and its reason goes to the
             // host. Old messages are cleared first so that the last one belongs to this write.
             host.messages.clear();
             const QString wrote = SaveFrequencyData(ws, path, FrequencyFormat::FrequencyData);
             return Written{!wrote.isEmpty(), host.messages.empty() ? QString() : host.messages.back().text,
                            std::nullopt};
         }},
        {"comma-separated",
         [](Workspace& ws, RecordingHost& host, QString& path) {
             path = FileNameWithoutExt(path) + QStringLiteral(".csv");
             host.messages.clear();
             const QString wrote = SaveFrequencyData(ws, path, FrequencyFormat::CommaSeparated);
             return Written{!wrote.isEmpty(), host.messages.empty() ? QString() : host.messages.back().text,
                            std::nullopt};
         }},
        {"palette",
         [](Workspace& ws, RecordingHost&, QString& path) {
             // Each of the 96 pixels has its own colour, which still fits the 256 entries of a GIF
             // palette. The components stay in range: at x = 23 red is 230 and green 255 - 207 =
             // 48.
             QImage strip(24, 4, QImage::Format_RGB32);
             for (int x = 0; x < strip.width(); ++x)
                 for (int y = 0; y < strip.height(); ++y)
                     strip.setPixel(x, y, qRgb(10 * x, 255 - 9 * x, 100 + y));
             (void)ws;
             const Result<void> r = WritePaletteGif(path, strip);
             return From(r);
         }},
    };
    return writers;
}

// googletest finds this by the type's namespace and uses it in its messages; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const Writer& writer, std::ostream* out)
{
    *out << writer.name;
}

class WriteFailureTest : public ::testing::TestWithParam<Writer>
{
protected:
    // The steps build on each other: the text must be loaded before it is counted, and counted
    // before Starting can place words and the frequency grid can be filled. The fixed seed comes
    // first so that each run of a test works on the same glossel.
    void SetUp() override
    {
        SetFixedSeed(7);
        LoadFontLists(shell.ws, false);
        UseEmergencyText(shell.ws);
        DetectDataFile(shell.ws);
        shell.ws.LoadedText = shell.ws.WorkingText;
        CountWords(shell.ws);
        shell.ws.Settings.AmountBar = 20;
        Starting(shell.ws);
        ASSERT_FALSE(shell.ws.Canvas.IsEmpty());
        FillFrequencyGrid(shell.ws);
        WriteUtf8(shell.ws.Folders.SettingsFile(), QStringLiteral("[Settings]\r\nLanguage=English\r\n"));
    }
    // The seed is shared by the whole process, so it is released for the tests that follow.
    void TearDown() override { SetFixedSeed(std::nullopt); }

    ShellWorkspace shell;
};

TEST_P(WriteFailureTest, KeepsTheOldFileAtEveryByteAndSaysWhy)
{
    const Writer& writer = GetParam();
    Workspace& ws = shell.ws;
    const QString folder = shell.temp.File(QStringLiteral("out ☂"));
    QDir().mkpath(folder);

    // The whole file first, to know its size.
    QString path = QDir(folder).filePath(QStringLiteral("whole.file"));
    const Written whole = writer.write(ws, shell.host, path);
    ASSERT_TRUE(whole.ok) << writer.name << ": " << whole.error.toStdString();
    const qint64 size = QFileInfo(path).size();
    ASSERT_GT(size, 0);

    // Each limit is meant to be smaller than the file, since a limit equal to its size would let
    // the write succeed. A file of 5000 bytes is tried at 0, 1, 2500 and 4999, and then at 511,
    // 4095, 4096 and 4097, but not at 16384. The set drops duplicates.
    std::set<qint64> limits = {0, 1, size / 2, size - 1};
    for (qint64 n : {511, 4095, 4096, 4097, 16384})
        if (n < size)
            limits.insert(n);
    const QByteArray old = QByteArrayLiteral("the old file, which must stay as it was\r\n");
    for (const qint64 limit : limits) {
        SCOPED_TRACE(std::string(writer.name) + " failing after " + std::to_string(limit) + " bytes");
        // The writer may choose its own name (the settings file, an extension of its own): one
        // write without a limit tells where, then the old file goes there.
        QString target = QDir(folder).filePath(QStringLiteral("kept.file"));
        ASSERT_TRUE(writer.write(ws, shell.host, target).ok);
        WriteUtf8(target, QString::fromUtf8(old));
        // Taken after the old file is in place, so that any extra name found later comes from the
        // failed write.
        const QStringList before = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files);
        Written failed;
        {
            // The guard covers only the write under test, because the limit would also hit the
            // helper that puts the old file in place.
            const FileSizeLimit guard(static_cast<rlim_t>(limit));
            // The writer may change its path argument, so it gets a copy and target stays valid
            // for the checks.
            QString again = target;
            failed = writer.write(ws, shell.host, again);
        }
        EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files), before)
            << "a temporary file was left behind";
        EXPECT_EQ(ReadAll(target), old);
        EXPECT_FALSE(failed.ok);
        EXPECT_FALSE(failed.error.isEmpty());
        // Qt's stand-by text is not empty and would pass the check above, yet it gives no reason.
        EXPECT_FALSE(failed.error.contains(QLatin1String("Unknown error"))) << failed.error.toStdString();
        // The file size bound refuses bytes as a full disk does, and the result says so.
        if (failed.kind) {
            EXPECT_EQ(*failed.kind, ErrorKind::NoSpace) << failed.error.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFileKind, WriteFailureTest, ::testing::ValuesIn(Writers()),
                         [](const ::testing::TestParamInfo<Writer>& param) {
                             std::string name;
                             // googletest allows only letters, digits and underscores in such
                             // names, so "transparent png" becomes "transparent_png". The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (const char c : std::string(param.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(WriteBatchTest, WritesEveryFileOrNone)
{
    TempDir temp;
    const QString a = temp.Write(QStringLiteral("a.txt"), "old a");
    const QString b = temp.Write(QStringLiteral("b.txt"), "old b");
    {
        // The batch is not handed to the writes below: while it lives, WriteFileAtomically joins
        // it by itself and holds the new content back.
        WriteBatch batch;
        ASSERT_TRUE(WriteFileAtomically(a, "new a").Ok());
        // Not in place until the batch commits.
        EXPECT_EQ(ReadAll(a), QByteArray("old a"));
        {
            // Set only after the first file has been written, because "new a" has 5 bytes and
            // would fail at this limit too.
            const FileSizeLimit guard(3);
            EXPECT_FALSE(WriteFileAtomically(b, "new b, too long for the limit").Ok());
        }
        // The batch ends without Commit: nothing changes.
    }
    EXPECT_EQ(ReadAll(a), QByteArray("old a"));
    EXPECT_EQ(ReadAll(b), QByteArray("old b"));
    // Two files also means that the held-back content of the first one was removed with the batch.
    EXPECT_EQ(QDir(temp.Path()).entryList(QDir::Files).size(), 2);

    {
        WriteBatch batch;
        ASSERT_TRUE(WriteFileAtomically(a, "new a").Ok());
        ASSERT_TRUE(WriteFileAtomically(b, "new b").Ok());
        // Commit has to come before the block ends, because a batch that goes out of scope without
        // it drops its files.
        ASSERT_TRUE(batch.Commit().Ok());
    }
    EXPECT_EQ(ReadAll(a), QByteArray("new a"));
    EXPECT_EQ(ReadAll(b), QByteArray("new b"));
}

} // namespace
