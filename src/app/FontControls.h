#pragma once
// The font controls of the main window: FontsBox and FontsSelBox drawn each entry in its own font,
// the "Font selections" (SelFontsList with its four buttons), the font example sheet that fonts
// can be chosen from, "Print font examples" and the note that " Load system fonts" works at the
// next start.

#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QStyledItemDelegate>

#include <functional>

class ControlBinder;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QtHost;
struct Workspace;

// Draws a list entry that names a font in that font.
class FontItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The font example sheet on screen: a click on a font adds it to the font selections.
class FontSheetWindow : public QDialog
{
public:
    FontSheetWindow(Workspace& ws, QWidget* parent = nullptr);
    // Builds the sheet of the current font list and shows it.
    void ShowSheet();
    // The font under a point of the shown (scaled) sheet, -1 for none.
    [[nodiscard]] int FontAt(QPoint shownPoint) const;
    // Adds the font under a point of the shown sheet to the selections; true when one was there.
    bool ChooseAt(QPoint shownPoint);

    // Called after a font was chosen from the sheet.
    std::function<void(int font)> fontChosen;
    // Saves the sheet as a picture ("Print font examples").
    std::function<void()> saveSheet;

    static constexpr double kShownScale = 0.25;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workspace& ws;
    QLabel* hint;
    QLabel* sheetView;
    QScrollArea* scroll;
    QPushButton* saveBtn;
    QPushButton* closeBtn;
};

// "Font selections" (FontSelBox): FontsSelBox, the four buttons, SelFontsList and the sheet.
class FontSelectionsBox : public QGroupBox
{
public:
    FontSelectionsBox(Workspace& ws, QtHost& host, ControlBinder& binder, QWidget* parent = nullptr);

    // Shows the font list and the selection again from the core.
    void Refresh();
    // The click handler of AddFontBtn, DelFontBtn, AddAllFontsBtn and DelAllFontsBtn.
    void AddOrDelFont(const QString& sender);
    // The main font changed: the selection becomes that font alone.
    void FontsBoxChange();
    // FontBtn: saves the font example sheet where the person chooses.
    void PrintFontExamples();
    // CBSysfonts: says that the change works at the next start.
    void SetSystemFonts();
    // Shows the font example sheet to choose fonts from.
    void ShowFontSheet();
    // The captions and hints of the current language.
    void ApplyLanguage();

    [[nodiscard]] FontSheetWindow* SheetWindow() const { return sheetWindow; }

private:
    Workspace& ws;
    QtHost& host;
    ControlBinder& binder;
    QComboBox* fontsSelBox;
    QListWidget* selFontsList;
    QPushButton* fontSheetBtn;
    FontSheetWindow* sheetWindow = nullptr;
    QStringList shownFonts;
};
