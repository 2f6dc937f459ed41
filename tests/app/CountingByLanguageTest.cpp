// Counting by language in the desktop program offscreen: the status bar says what the count counted
// with, in the window's language; the reference of keyness is chosen with the button beside its
// field; and the overview shows each weighed word's count beside its weight.
#include "AppFixture.h"

#include "app/ControlBinder.h"
#include "engine/OverviewGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(NEMBRISCA_TEST_DATA "/text/languages/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

class CountingByLanguageTest : public AppTest
{
protected:
    void Tick(const char* box, bool on)
    {
        auto* check = qobject_cast<QCheckBox*>(window->Binder().Control(QString::fromLatin1(box)));
        ASSERT_NE(check, nullptr) << box;
        check->setChecked(on);
    }
    [[nodiscard]] QLabel* CountPanel() const { return window->StatusPanel(QStringLiteral("CountPanel")); }
};

// Opening a text with common words left out: the status bar shows the line the command line
// prints, in the window's language, and writes it again when the language changes. A plain count
// takes the line away.
TEST_F(CountingByLanguageTest, TheStatusBarSaysWhatTheCountCountedWith)
{
    Start();
    ASSERT_NE(CountPanel(), nullptr);
    EXPECT_TRUE(CountPanel()->isHidden());
    const QString german = temp.File(QStringLiteral("sprüche.txt"));
    {
        QFile file(german);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Fixture("de-fortunes.txt"));
    }
    Tick("StopwordBox", true);
    ASSERT_TRUE(window->OpenTextFile(german));
    EXPECT_FALSE(CountPanel()->isHidden());
    EXPECT_TRUE(CountPanel()->text().startsWith(QStringLiteral(
        "Counting by language: language Deutsch (detected); 1223 words counted; 629 common words "
        "left out")))
        << CountPanel()->text().toStdString();
    EXPECT_EQ(CountPanel()->toolTip(), CountPanel()->text());

    const QStringList languages = ws->Texts.Languages();
    const int english = static_cast<int>(languages.indexOf(ws->Texts.LanguageName())) + 1;
    window->ReloadLanguage(static_cast<int>(languages.indexOf(QStringLiteral("Deutsch"))) + 1);
    EXPECT_TRUE(CountPanel()->text().startsWith(
        QStringLiteral("Zählen nach Sprache: Sprache Deutsch (erkannt); 1223 Wörter gezählt")))
        << CountPanel()->text().toStdString();
    window->ReloadLanguage(english);

    Tick("StopwordBox", false);
    ASSERT_TRUE(window->OpenTextFile(german));
    EXPECT_TRUE(CountPanel()->isHidden());
    EXPECT_TRUE(CountPanel()->text().isEmpty());
}

// The button beside the reference's field opens a dialog; the chosen file fills the field.
// Weighed against it, the overview shows the weight in the count column and the count in the
// text beside the word.
TEST_F(CountingByLanguageTest, TheReferenceIsChosenInADialogAndTheOverviewShowsBothFigures)
{
    Start();
    auto* button = qobject_cast<QPushButton*>(window->FindNamed(QStringLiteral("ReferenceBtn")));
    ASSERT_NE(button, nullptr);
    auto* field = qobject_cast<QLineEdit*>(window->Binder().Control(QStringLiteral("ReferenceFile")));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(button->parentWidget(), field->parentWidget()); // in the same group, beside it

    const QString reference = WriteText(QStringLiteral("référence_Freq.txt"), QStringLiteral("castle: 10\n"
                                                                                             "garden: 1000\n"
                                                                                             "river: 10\n"));
    host->fileAnswers.push_back(reference);
    button->click();
    ASSERT_EQ(host->askedFiles.size(), 1U);
    EXPECT_EQ(host->askedFiles.front().kind, FileDialogKind::Open);
    EXPECT_EQ(field->text(), reference);
    EXPECT_EQ(ws->Settings.ReferenceFile, reference);

    Tick("KeynessBox", true);
    ASSERT_TRUE(window->OpenTextFile(
        WriteText(QStringLiteral("castles.txt"),
                  QStringLiteral("garden river castle castle castle river\n").repeated(20))));
    StartGlossel();
    ASSERT_TRUE(ws->GlosselReady);
    const StringTable& grid = ws->StringGrid;
    ASSERT_EQ(grid.ColumnCount(), 6);
    EXPECT_EQ(grid.Cell(2, 0), ws->Lang(SectionInterface(), 369).trimmed());
    EXPECT_EQ(grid.Cell(kOverviewTextCountColumn, 0), ws->Lang(SectionInterface(), 79).trimmed());
    int castle = 0;
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cell(1, r) == QStringLiteral("castle"))
            castle = r;
    ASSERT_GT(castle, 0);
    EXPECT_EQ(grid.Cell(kOverviewTextCountColumn, castle), QStringLiteral("60"));
    EXPECT_NE(grid.Cell(2, castle), QStringLiteral("60")); // the weight, not the count
    // On the text page, the count in the text stands beside the word, before the weight.
    auto* pages = qobject_cast<QTabWidget*>(window->FindNamed(QStringLiteral("PageControl2")));
    ASSERT_NE(pages, nullptr);
    pages->setCurrentWidget(qobject_cast<QWidget*>(window->FindNamed(QStringLiteral("TabTekst"))));
    auto* view = qobject_cast<QTableView*>(window->FindNamed(QStringLiteral("StringGrid")));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->model()->columnCount(), 6);
    EXPECT_EQ(view->horizontalHeader()->visualIndex(kOverviewTextCountColumn), 2);
}
