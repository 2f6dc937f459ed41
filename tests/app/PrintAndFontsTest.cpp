// The print options window and the font controls offscreen: the preview's controls, printing to a
// PDF through the printer, the font selections and choosing fonts from the example sheet.
#include "AppFixture.h"

#include "app/ControlBinder.h"
#include "app/FontControls.h"
#include "app/PrintOptionsWindow.h"
#include "print/FontLists.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace {

// Finds a control by type and object name at any depth below the parent. The function returns a
// value, so it can't use ASSERT: a missing control is reported by name and null goes back to the
// caller.
template <typename T> T* Child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Counts the page objects in the raw PDF text, or gives -1 if the file can't be opened, which no
// page count can equal. This works as long as the page objects aren't packed into compressed
// streams.
int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead skips "/Type /Pages", the node that groups the pages; without it a one-page
    // file would count as two or more.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    // Latin-1 turns each byte into one character, so binary streams between the objects can't
    // upset the search.
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

} // namespace

TEST_F(AppTest, PrintOptionsStartAtOnePageFilledAndFollowTheirControls)
{
    Start();
    window->Starting();
    ASSERT_TRUE(ws->GlosselReady);
    QAction* print = window->Action(QStringLiteral("Printpicture1"));
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isEnabled());
    print->trigger();
    PrintOptionsWindow* form = window->PrintWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Print options"));

    auto* fill = Child<QCheckBox>(form, "FillBox");
    auto* scale = Child<QSlider>(form, "ScaleBar");
    auto* label3 = Child<QLabel>(form, "Label3");
    auto* pages = Child<QSpinBox>(form, "DivsUD");
    auto* label5 = Child<QLabel>(form, "Label5");
    auto* portrait = Child<QRadioButton>(form, "Orient2");
    auto* center = Child<QCheckBox>(form, "CenterBox");
    EXPECT_TRUE(Child<QRadioButton>(form, "Orient1")->isChecked());
    EXPECT_TRUE(fill->isChecked());
    // While "fill" is ticked the size is fixed at 100%, so the scale bar is locked.
    EXPECT_FALSE(scale->isEnabled());
    EXPECT_EQ(label3->text(), QStringLiteral("100%"));
    EXPECT_EQ(label5->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Choices().pagesPerSide, 1);

    fill->setChecked(false);
    EXPECT_TRUE(scale->isEnabled());
    scale->setValue(10);
    EXPECT_EQ(label3->text(), QStringLiteral("10%"));
    // The bar's 10 percent is handed on as the factor 0.1, which has no exact binary form, hence
    // the tolerance.
    EXPECT_NEAR(form->Choices().scale, 0.1, 1e-9);
    fill->setChecked(true);
    // Ticking "fill" again must also move the bar back from 10, so that bar, label and printed
    // size agree.
    EXPECT_EQ(scale->value(), scale->maximum());
    EXPECT_EQ(label3->text(), QStringLiteral("100%"));

    pages->setValue(3);
    // The spin box counts pages along one side and the label the sheets in total: 3 * 3 = 9.
    EXPECT_EQ(label5->text(), QStringLiteral("9"));
    EXPECT_EQ(form->PagesPerSide(), 3);
    // Saves a picture of the window if the environment variable names a folder. No check depends
    // on it, and without the variable the step is skipped.
    if (const QString shots = qEnvironmentVariable("NEMBRISCA_PANEL_SHOTS"); !shots.isEmpty())
        form->grab().save(shots + QStringLiteral("/PrintOptionsLandscape.png"));
    portrait->setChecked(true);
    center->setChecked(true);
    EXPECT_FALSE(form->Choices().landscape);
    EXPECT_TRUE(form->Choices().center);
    fill->setChecked(false);
    scale->setValue(60);
    if (const QString shots = qEnvironmentVariable("NEMBRISCA_PANEL_SHOTS"); !shots.isEmpty())
        form->grab().save(shots + QStringLiteral("/PrintOptionsPortrait.png"));

    // Cancel hides the window; every opening starts at one page per side again.
    QTest::mouseClick(Child<QPushButton>(form, "CancelBtn"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    print->trigger();
    // The spin box pointer from the first opening is used again, so this relies on the window
    // being hidden and shown, not rebuilt. The 3 set above must have gone back to 1.
    EXPECT_EQ(pages->value(), 1);
    EXPECT_EQ(label5->text(), QStringLiteral("1"));
    form->hide();
}

TEST_F(AppTest, OkPrintsAPosterThroughThePrinter)
{
    Start();
    window->Starting();
    ASSERT_TRUE(ws->GlosselReady);
    window->Action(QStringLiteral("Printpicture1"))->trigger();
    PrintOptionsWindow* form = window->PrintWindow();
    const QString pdf = temp.File(QStringLiteral("poster.pdf"));
    int asked = 0;
    // Takes the place of the system's print dialog: returning true stands for OK, false for
    // Cancel. Its captured variables must outlive the button click that calls it.
    form->askPrinter = [&](QPrinter& printer) {
        ++asked;
        EXPECT_EQ(printer.docName(), QStringLiteral("Nembrisca Print"));
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        // The output is sent to a PDF here, before painting begins, so the test needs no real
        // printer and can count the pages afterwards.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    int sheets = 0;
    form->printed = [&](int count) { sheets = count; };
    // Two pages per side make 2 * 2 = 4 sheets; both the reported count and the file itself have
    // to show them.
    Child<QSpinBox>(form, "DivsUD")->setValue(2);
    QTest::mouseClick(Child<QPushButton>(form, "OKBtn"), Qt::LeftButton);
    // The poster has four sheets, but the dialog may come up just once.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(sheets, 4);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(PdfPages(pdf), 4);

    // A cancelled print dialog prints nothing.
    window->Action(QStringLiteral("Printpicture1"))->trigger();
    const QString none = temp.File(QStringLiteral("none.pdf"));
    form->askPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(none);
        return false;
    };
    // Clears the 4 of the first print, so that the 0 expected below can't be mistaken for an old
    // result.
    sheets = 0;
    QTest::mouseClick(Child<QPushButton>(form, "OKBtn"), Qt::LeftButton);
    EXPECT_EQ(sheets, 0);
    // The hook had already set a file name, yet a cancelled dialog must leave no file behind.
    EXPECT_FALSE(QFileInfo::exists(none));
}

TEST_F(AppTest, PrintWithoutAGlosselSaysSo)
{
    Start();
    // Both the canvas and the viewer's picture are emptied, so neither can serve as something to
    // print.
    ws->Canvas = Raster();
    ws->Viewer.Picture = Raster();
    // Queued first, because the message appears while trigger() is still running.
    host->answers.push_back(MessageAnswer::Ok);
    window->Action(QStringLiteral("Printpicture1"))->trigger();
    EXPECT_FALSE(window->PrintWindow()->isVisible());
    // last() on an empty list is not allowed, so the test stops here if no message came.
    ASSERT_FALSE(host->shownMessages.isEmpty());
    EXPECT_TRUE(host->shownMessages.last().contains(QStringLiteral("no picture to print")));
}

TEST_F(AppTest, FontSelectionsFollowTheirButtonsAndTheMainFont)
{
    Start();
    FontSelectionsBox* box = window->FontSelections();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QStringLiteral("Font selections"));
    auto* list = Child<QListWidget>(box, "SelFontsList");
    auto* source = Child<QComboBox>(box, "FontsSelBox");
    auto* fontsBox = qobject_cast<QComboBox*>(window->Binder().Control(QStringLiteral("FontsBox")));
    ASSERT_NE(fontsBox, nullptr);
    // The test uses the indexes 0, 1 and 2, so at least three fonts are needed.
    ASSERT_GE(fontsBox->count(), 3);
    // The selection stores positions in the font list, so the source box must offer the same fonts
    // in the same order, or an added index would mean another font.
    EXPECT_EQ(source->count(), fontsBox->count());
    for (int i = 0; i < fontsBox->count(); ++i)
        EXPECT_EQ(source->itemText(i), fontsBox->itemText(i));

    // A new main font: the selection is that font alone.
    fontsBox->setCurrentIndex(2);
    EXPECT_EQ(ws->Settings.SelIndexList, QList<int>{2});
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), fontsBox->itemText(2));
    EXPECT_EQ(list->item(0)->font().family(), fontsBox->itemText(2)); // written in its own face

    source->setCurrentIndex(1);
    QTest::mouseClick(Child<QPushButton>(box, "AddFontBtn"), Qt::LeftButton);
    // New fonts go to the end and aren't sorted: 1 follows 2. The extra brackets keep the macro
    // from splitting its arguments at the comma.
    EXPECT_EQ(ws->Settings.SelIndexList, (QList<int>{2, 1}));
    EXPECT_EQ(list->count(), 2);
    // Row 1 is the font just added, so deleting it leaves the main font.
    list->setCurrentRow(1);
    QTest::mouseClick(Child<QPushButton>(box, "DelFontBtn"), Qt::LeftButton);
    EXPECT_EQ(ws->Settings.SelIndexList, QList<int>{2});
    QTest::mouseClick(Child<QPushButton>(box, "DelFontBtn"), Qt::LeftButton); // the last one stays
    EXPECT_EQ(ws->Settings.SelIndexList, QList<int>{2});
    // A selection of one font shows the main font, whichever font was left: it is the one drawn.
    source->setCurrentIndex(0);
    QTest::mouseClick(Child<QPushButton>(box, "AddFontBtn"), Qt::LeftButton);
    // The selection is now 2, 0 and the first row is the main font. Deleting it would leave 0
    // alone, but a selection of one goes back to the main font, so the result is 2 again.
    list->setCurrentRow(0);
    QTest::mouseClick(Child<QPushButton>(box, "DelFontBtn"), Qt::LeftButton);
    EXPECT_EQ(ws->Settings.SelIndexList, QList<int>{2});
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), fontsBox->itemText(2));
    QTest::mouseClick(Child<QPushButton>(box, "AddAllFontsBtn"), Qt::LeftButton);
    // Font 2 was already selected; a size equal to the number of fonts shows that it wasn't added
    // twice.
    EXPECT_EQ(ws->Settings.SelIndexList.size(), fontsBox->count());
    QTest::mouseClick(Child<QPushButton>(box, "DelAllFontsBtn"), Qt::LeftButton);
    EXPECT_EQ(ws->Settings.SelIndexList, QList<int>{2});
    EXPECT_EQ(list->count(), 1);
}

TEST_F(AppTest, FontsAreChosenFromTheExampleSheetAndItIsSaved)
{
    Start();
    FontSelectionsBox* box = window->FontSelections();
    QTest::mouseClick(Child<QPushButton>(box, "FontSheetBtn"), Qt::LeftButton);
    FontSheetWindow* sheet = box->SheetWindow();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    if (const QString shots = qEnvironmentVariable("NEMBRISCA_PANEL_SHOTS"); !shots.isEmpty())
        sheet->grab().save(shots + QStringLiteral("/FontSheetWindow.png"));
    const int before = static_cast<int>(ws->Settings.SelIndexList.size());
    // The first font's name, at (200, 180) on the sheet, shown at a quarter of the size.
    const QPoint first(static_cast<int>(210 * FontSheetWindow::kShownScale),
                       static_cast<int>(200 * FontSheetWindow::kShownScale));
    EXPECT_EQ(sheet->FontAt(first), 0);
    auto* view = Child<QLabel>(sheet, "FontSheetView");
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, first);
    EXPECT_EQ(ws->Settings.SelIndexList.size(), before + 1);
    // The chosen font is added at the end of the selection, as with the add button.
    EXPECT_EQ(ws->Settings.SelIndexList.last(), 0);
    // At a quarter of the size this is (8, 8) on the sheet, where no name stands, so nothing may
    // be chosen and the selection keeps its length.
    EXPECT_FALSE(sheet->ChooseAt(QPoint(2, 2))); // the margin
    EXPECT_EQ(ws->Settings.SelIndexList.size(), before + 1);

    // FontBtn saves the sheet as a JPEG where the person says.
    auto* fontBtn = qobject_cast<QPushButton*>(window->Binder().Control(QStringLiteral("FontBtn")));
    ASSERT_NE(fontBtn, nullptr);
    EXPECT_TRUE(fontBtn->isEnabled());
    host->scriptFileDialogs = true;
    // The name is given with .png on purpose: the sheet is written as a JPEG, and the extension
    // has to be replaced to match.
    host->fileAnswers.push_back(temp.File(QStringLiteral("examples.png")));
    fontBtn->click();
    EXPECT_TRUE(QFileInfo::exists(temp.File(QStringLiteral("examples.jpg"))));
    sheet->hide();
}

TEST_F(AppTest, LoadSystemFontsSaysItWorksAtTheNextStart)
{
    Start();
    auto* sysFonts = qobject_cast<QCheckBox*>(window->Binder().Control(QStringLiteral("CBSysfonts")));
    ASSERT_NE(sysFonts, nullptr);
    const qsizetype shown = host->shownMessages.size();
    host->answers.push_back(MessageAnswer::Ok);
    sysFonts->click();
    // Exactly one message more than before, so the notice must not come twice.
    ASSERT_EQ(host->shownMessages.size(), shown + 1);
    EXPECT_TRUE(host->shownMessages.last().contains(QStringLiteral("next time")));
    // Compared with the box and not with true, because the click flips whatever state the box
    // started in.
    EXPECT_EQ(ws->Preferences.CBSysfonts, sysFonts->isChecked());
}
