// The text tools of the desktop program offscreen: the recent-file submenus, the exclusion list
// changing the run, the supersize panel, the frequency grid's header and export, and the
// source-text editor window.
#include "AppFixture.h"

#include "app/ControlBinder.h"
#include "app/SourceEditorWindow.h"
#include "app/SuperPanel.h"
#include "app/TextTools.h"
#include "base/IniFile.h"
#include "base/TextFile.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCursor>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTest>

namespace {

// The entries of a recent-file submenu that name files ("Browse..." after them aside).
QList<QAction*> FileEntries(QMenu* menu)
{
    QList<QAction*> entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && !action->objectName().endsWith(QLatin1String("Browse")))
            entries.append(action);
    return entries;
}

QStringList EntryCaptions(QMenu* menu)
{
    QStringList captions;
    for (QAction* action : FileEntries(menu))
        captions.append(action->text());
    return captions;
}

int CheckedEntry(QMenu* menu)
{
    const QList<QAction*> actions = FileEntries(menu);
    for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->isChecked())
            return i + 1;
    return 0;
}

// The file is read without text mode, so "\r\n" stays visible to the comparisons. A file that
// cannot be opened gives an empty array, which fails against expected content.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The log lines without their "hh:mm:ss  " time stamps.
QStringList WithoutTimes(const QStringList& lines)
{
    // The stamp "hh:mm:ss" has eight characters and two spaces follow it, so the text begins at
    // index 10.
    QStringList texts;
    for (const QString& line : lines)
        texts.append(line.mid(10));
    return texts;
}

// Row 0 holds the headings, so the cells start at row 1. Note that Cell takes the column before
// the row.
QStringList GridColumn(const StringTable& grid, int column)
{
    QStringList cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.append(grid.Cell(column, row));
    return cells;
}

QStringList Words(const char* spaced)
{
    return QString::fromLatin1(spaced).split(QLatin1Char(' '));
}

} // namespace

// Each test starts the program through StartQuietly, queues the answers a command will ask for,
// and only then triggers the command.
class TextToolsTest : public AppTest
{
protected:
    // A test may call this again after Stop to imitate a second start. The recorded paths in
    // opened are kept across that.
    void StartQuietly()
    {
        Start();
        // Boxes nobody scripted take their default answer instead of waiting.
        host->unattended = true;
        // The path is noted instead of being opened on the desktop, so a test can check what would
        // have been handed to the system.
        host->openSink = [this](const QString& path) { opened.append(path); };
    }
    // The search covers the whole window by object name and gives null when no menu has that name.
    QMenu* Submenu(const char* name) const { return window->findChild<QMenu*>(QString::fromLatin1(name)); }
    void Trigger(const char* action) const { window->Action(QString::fromLatin1(action))->trigger(); }
    QStringList opened;
};

TEST_F(TextToolsTest, RecentTextFilesFillTheSubmenuAndReopenTheirOwnFile)
{
    StartQuietly();
    QMenu* recent = Submenu("RecentTextFiles");
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(window->Action(QStringLiteral("Opentextfile1"))->menu(), recent);
    // A first start lists the built-in text alone, checked.
    ASSERT_EQ(FileEntries(recent).size(), 1);
    EXPECT_EQ(FileEntries(recent)[0]->text(), QStringLiteral("1.  Nembrisca_E.txt"));
    EXPECT_EQ(CheckedEntry(recent), 1);

    QStringList files;
    for (int i = 1; i <= 9; ++i) {
        files.append(WriteText(QStringLiteral("text%1.txt").arg(i),
                               QStringLiteral("marker%1 alpha beta\ngamma delta marker%1\n").arg(i)));
        host->fileAnswers.push_back(files.back());
        Trigger("Newtextfile1");
    }
    // The ninth file pushed the oldest entries off: eight entries, newest first.
    QStringList expected;
    for (int i = 9; i >= 2; --i)
        expected.append(QStringLiteral("%1.  text%2.txt").arg(10 - i).arg(i));
    EXPECT_EQ(EntryCaptions(recent), expected);
    EXPECT_EQ(CheckedEntry(recent), 1);
    EXPECT_EQ(ws->CurrentTextFile, files[8]);
    IniFile ini;
    ASSERT_TRUE(ini.Load(ws->Folders.SettingsFile()));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Files"), QStringLiteral("TextFile1")), files[8]);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Files"), QStringLiteral("TextFile8")), files[1]);

    // Entry 3 (text7) moves to the front; entries 1 and 2 move down; 4 to 8 stay.
    FileEntries(recent)[2]->trigger();
    EXPECT_EQ(ws->CurrentTextFile, files[6]);
    EXPECT_TRUE(ws->WorkingText.join(QLatin1Char(' ')).contains(QStringLiteral("marker7")));
    const QStringList after = EntryCaptions(recent);
    ASSERT_EQ(after.size(), 8);
    EXPECT_EQ(after[0], QStringLiteral("1.  text7.txt"));
    EXPECT_EQ(after[1], QStringLiteral("2.  text9.txt"));
    EXPECT_EQ(after[2], QStringLiteral("3.  text8.txt"));
    EXPECT_EQ(after.mid(3), expected.mid(3));
    EXPECT_EQ(CheckedEntry(recent), 1);

    // An entry added in this session opens its own file too.
    FileEntries(recent)[1]->trigger();
    EXPECT_EQ(ws->CurrentTextFile, files[8]);
    EXPECT_TRUE(ws->WorkingText.join(QLatin1Char(' ')).contains(QStringLiteral("marker9")));

    // "Edit text file" hands the current file to the system's handler.
    Trigger("Edittextfile1");
    EXPECT_EQ(opened, QStringList{files[8]});

    // The list is there again at the next start.
    Stop();
    StartQuietly();
    recent = Submenu("RecentTextFiles");
    ASSERT_EQ(FileEntries(recent).size(), 8);
    EXPECT_EQ(FileEntries(recent)[0]->text(), QStringLiteral("1.  text9.txt"));
}

TEST_F(TextToolsTest, AnExclusionListChangesTheRunUntilItIsDiscarded)
{
    StartQuietly();
    const QString text =
        WriteText(QStringLiteral("words.txt"),
                  QStringLiteral("The the THE apple apple pear\nplum plum plum plum the cherry\n"));
    host->fileAnswers.push_back(text);
    Trigger("Newtextfile1");
    const QString list = WriteText(QStringLiteral("common.txt"), QStringLiteral("The\n"));
    // No list yet: the submenu is not empty all the same, "Browse..." opens one.
    QMenu* empty = Submenu("RecentExclusionFiles");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(FileEntries(empty).isEmpty());
    ASSERT_FALSE(empty->actions().isEmpty());
    EXPECT_EQ(empty->actions().last()->text(), QStringLiteral("Browse..."));
    host->fileAnswers.push_back(list);
    empty->actions().last()->trigger();

    QMenu* exclusions = Submenu("RecentExclusionFiles");
    ASSERT_NE(exclusions, nullptr);
    EXPECT_EQ(EntryCaptions(exclusions), QStringList{QStringLiteral("1.  common.txt")});
    EXPECT_EQ(CheckedEntry(exclusions), 1);
    EXPECT_EQ(window->StatusPanel(QStringLiteral("ExclPanel"))->text(), QStringLiteral(" common "));

    window->Starting();
    ASSERT_TRUE(ws->GlosselReady);
    EXPECT_FALSE(GridColumn(ws->StringGrid, 1).contains(QStringLiteral("the"), Qt::CaseInsensitive));
    EXPECT_TRUE(GridColumn(ws->StringGrid, 1).contains(QStringLiteral("plum")));

    // The overview exports in both formats: the CSV with its header row, the frequency data file
    // as a source that reads back with the same words and counts.
    const int rows = ws->StringGrid.RowCount();
    host->fileAnswers.push_back(temp.File(QStringLiteral("overview.csv")));
    Trigger("Savefrequencydata1");
    const QStringList csv = QString::fromUtf8(ReadBytes(temp.File(QStringLiteral("overview.csv"))))
                                .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    EXPECT_EQ(csv.size(), rows);
    host->fileAnswers.push_back(temp.File(QStringLiteral("overview")));
    Trigger("Savefrequencydata1");
    const Result<TextFileContents> exported = ReadTextFile(temp.File(QStringLiteral("overview.txt")));
    ASSERT_TRUE(exported.Ok());
    EXPECT_TRUE(exported.Value().lines.contains(QStringLiteral("plum: 4")));

    Trigger("Discardexclusionlist1");
    EXPECT_EQ(window->StatusPanel(QStringLiteral("ExclPanel"))->text(), ws->Lang(SectionInterface(), 144));
    EXPECT_EQ(CheckedEntry(exclusions), 0);
    EXPECT_EQ(FileEntries(exclusions).size(), 1);
    window->Starting();
    EXPECT_TRUE(GridColumn(ws->StringGrid, 1).contains(QStringLiteral("the"), Qt::CaseInsensitive));

    // Choosing the listed file again makes it active again.
    FileEntries(exclusions)[0]->trigger();
    EXPECT_EQ(CheckedEntry(exclusions), 1);
    window->Starting();
    EXPECT_FALSE(GridColumn(ws->StringGrid, 1).contains(QStringLiteral("the"), Qt::CaseInsensitive));
}

TEST_F(TextToolsTest, SupersizeFromThePanelWritesTheFrequencyFileAndLogsEachStep)
{
    StartQuietly();
    window->Action(QStringLiteral("SuperBtn"))->trigger();
    auto* super = dynamic_cast<SuperPanel*>(window->Panel(PanelId::Super));
    ASSERT_NE(super, nullptr);
    auto* start = super->findChild<QPushButton*>(QStringLiteral("SuperStartBtn"));
    auto* openButton = super->findChild<QPushButton*>(QStringLiteral("OpenSuperBtn"));
    ASSERT_TRUE(start && openButton);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(super->isVisible());

    const QString source =
        WriteText(QStringLiteral("huge.txt"), QStringLiteral("The cat the hat\ndon't\tstop\n"));
    host->fileAnswers.push_back(source);
    openButton->click();
    EXPECT_EQ(super->findChild<QLineEdit*>(QStringLiteral("SuperEdit"))->text(), QStringLiteral("huge.txt"));

    start->click();
    const QString output = temp.File(QStringLiteral("huge_Freq.txt"));
    // The apostrophe and the tab are deleted, not turned into spaces.
    EXPECT_EQ(ReadBytes(output), QByteArray("cat: 1\r\ndontstop: 1\r\nhat: 1\r\nthe: 2\r\n"));
    const QStringList log = WithoutTimes(super->LogLines());
    ASSERT_GE(log.size(), 9);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Exclusions: ")));
    EXPECT_EQ(
        log.mid(1),
        (QStringList{QStringLiteral("Processing lines"), QStringLiteral("Line processing: 100%"),
                     QStringLiteral("Word sorting started"),
                     QStringLiteral("Word sorting completed (can take considerable time)"),
                     QStringLiteral("Counting words: 100%"), QStringLiteral("Creating frequencies data"),
                     QStringLiteral("Frequency data saved"), QStringLiteral("Done")}));
    EXPECT_EQ(start->text(), ws->Lang(SectionInterface(), 1));
    EXPECT_EQ(super->findChild<QProgressBar*>(QStringLiteral("ProgGauge"))->value(), 0);
    EXPECT_FALSE(ws->SuperRunning);

    // Stopped while it counts: the earlier result stays as it was and the button is Start again.
    QFile::remove(output);
    {
        QFile earlier(output);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\r\n");
    }
    const auto sink = host->supersizeLogSink;
    host->supersizeLogSink = [&](int row, const QString& line) {
        sink(row, line);
        if (line.endsWith(QStringLiteral("Processing lines")))
            start->click();
    };
    start->click();
    host->supersizeLogSink = sink;
    EXPECT_EQ(ReadBytes(output), QByteArray("earlier\r\n"));
    EXPECT_FALSE(WithoutTimes(super->LogLines()).contains(QStringLiteral("Done")));
    EXPECT_EQ(start->text(), ws->Lang(SectionInterface(), 1));
    EXPECT_TRUE(openButton->isEnabled());

    // "Open the result as the source text" with the file kept only in the temporary folder: the
    // source folder gets nothing, and the result is read as a frequency data source.
    QFile::remove(output);
    super->findChild<QCheckBox*>(QStringLiteral("SuperBox"))->setChecked(false);
    super->findChild<QCheckBox*>(QStringLiteral("SuperBox2"))->setChecked(true);
    super->findChild<QCheckBox*>(QStringLiteral("OpenFreqFile"))->setChecked(true);
    start->click();
    EXPECT_FALSE(QFileInfo::exists(output));
    const QString result = QDir(ws->Folders.Temp).filePath(QStringLiteral("huge_Freq.txt"));
    EXPECT_TRUE(QFileInfo::exists(result));
    EXPECT_EQ(opened, QStringList{result});
    EXPECT_EQ(ws->CurrentTextFile, result);
    EXPECT_TRUE(ws->DataMode);
    EXPECT_EQ(FileEntries(Submenu("RecentTextFiles"))[0]->text(), QStringLiteral("1.  huge_Freq.txt"));
}

TEST_F(TextToolsTest, FrequencyGridSortsByTheHeaderClicked)
{
    StartQuietly();
    host->fileAnswers.push_back(WriteText(QStringLiteral("grid.txt"),
                                          QStringLiteral("wordy bigger bigger bigger\nlongest longest\n")));
    Trigger("Newtextfile1");
    window->Pages().setCurrentIndex(2);
    window->SyncFromCore();
    EXPECT_EQ(GridColumn(ws->FreqGrid, 1), (Words("wordy bigger longest")));

    auto* grid = qobject_cast<QTableView*>(window->FindNamed(QStringLiteral("FreqGrid")));
    ASSERT_NE(grid, nullptr);
    QHeaderView* header = grid->horizontalHeader();
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    };
    clickHeader(3);
    EXPECT_EQ(GridColumn(ws->FreqGrid, 1), (Words("wordy longest bigger")));
    EXPECT_EQ(GridColumn(ws->FreqGrid, 0), (Words("1 2 3")));
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("wordy"));
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), QStringLiteral("bigger"));
    clickHeader(2);
    EXPECT_EQ(GridColumn(ws->FreqGrid, 1), (Words("wordy bigger longest")));
    clickHeader(0); // "nr." does not sort
    EXPECT_EQ(GridColumn(ws->FreqGrid, 1), (Words("wordy bigger longest")));
    EXPECT_NE(window->Tools()->FreqPopUp(), nullptr);
}

TEST_F(TextToolsTest, EditorSavesInTheEncodingReadAndUpdatesTheSource)
{
    StartQuietly();
    const QString path =
        temp.Write(QStringLiteral("bom.txt"), QByteArray("\xEF\xBB\xBFolive olive\nrosemary thyme\n"));
    host->fileAnswers.push_back(path);
    Trigger("Newtextfile1");
    auto* notepadButton =
        qobject_cast<QPushButton*>(window->Binder().Control(QStringLiteral("OpenNotepadBtn")));
    ASSERT_NE(notepadButton, nullptr);
    EXPECT_TRUE(notepadButton->isEnabled());
    notepadButton->click();
    SourceEditorWindow* editor = window->Tools()->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("bom.txt - Encoding: UTF-8")));
    EXPECT_EQ(editor->Notepad()->toPlainText(), QStringLiteral("olive olive\nrosemary thyme"));

    // Edits, case changes and replace-all, then "Save" over the file, still with its mark.
    editor->Notepad()->setPlainText(QStringLiteral("olive olive\nrosemary thyme\nsage olive"));
    editor->Action(QStringLiteral("Capitalise1"))->trigger();
    EXPECT_EQ(editor->Notepad()->toPlainText(), QStringLiteral("Olive Olive\nRosemary Thyme\nSage Olive"));
    editor->FindReplaceString(true);
    FindReplaceDialog* replace = editor->Dialog(true);
    ASSERT_NE(replace, nullptr);
    replace->findEdit->setText(QStringLiteral("Olive"));
    replace->replaceEdit->setText(QStringLiteral("Basil"));
    replace->wholeWord->setChecked(true);
    QTextCursor caret = editor->Notepad()->textCursor();
    caret.setPosition(6); // after the first "Olive"
    editor->Notepad()->setTextCursor(caret);
    replace->replaceAll->click();
    EXPECT_EQ(editor->Notepad()->toPlainText(), QStringLiteral("Olive Basil\nRosemary Thyme\nSage Basil"));

    host->answers.push_back(MessageAnswer::Yes);
    editor->Action(QStringLiteral("Save1"))->trigger();
    EXPECT_EQ(ReadBytes(path), QByteArray("\xEF\xBB\xBFOlive Basil\r\nRosemary Thyme\r\nSage Basil\r\n"));
    // Written through a temporary file renamed into place: nothing else is left in the folder.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList({QStringLiteral("bom*")}, QDir::Files),
              QStringList{QStringLiteral("bom.txt")});
    // Declined, "Save" leaves the file alone.
    editor->Notepad()->setPlainText(QStringLiteral("changed"));
    host->answers.push_back(MessageAnswer::No);
    editor->Action(QStringLiteral("Save1"))->trigger();
    EXPECT_EQ(ReadBytes(path), QByteArray("\xEF\xBB\xBFOlive Basil\r\nRosemary Thyme\r\nSage Basil\r\n"));

    // "Update to Nembrisca": the edited text is the source, counted.
    editor->Notepad()->setPlainText(QStringLiteral("walnut walnut hazel\nalmond walnut\n"));
    host->answers.push_back(MessageAnswer::Yes);
    host->answers.push_back(MessageAnswer::Ok);
    editor->Action(QStringLiteral("UpdatetoNembrisca1"))->trigger();
    EXPECT_EQ(ws->Words.DistinctWords, 3);
    EXPECT_EQ(GridColumn(ws->FreqGrid, 1).size(), 3);
    EXPECT_TRUE(GridColumn(ws->FreqGrid, 1).contains(QStringLiteral("walnut")));
    // "Revert" brings back the text the editor was opened with, counted again.
    host->answers.push_back(MessageAnswer::Yes);
    host->answers.push_back(MessageAnswer::Ok);
    editor->Action(QStringLiteral("Revert1"))->trigger();
    EXPECT_EQ(editor->Notepad()->toPlainText(), QStringLiteral("olive olive\nrosemary thyme"));
    EXPECT_TRUE(GridColumn(ws->FreqGrid, 1).contains(QStringLiteral("rosemary")));

    // Word wrap toggles off and on.
    editor->Action(QStringLiteral("CBWrap"))->trigger();
    EXPECT_EQ(editor->Notepad()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(editor->Action(QStringLiteral("CBWrap"))->isChecked());
}
