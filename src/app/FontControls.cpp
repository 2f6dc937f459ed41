/*
 * Lets the user put together a selection of fonts, either from a combo box with add and delete
 * buttons or by clicking on a sheet of examples. The selection itself lives in the Workspace:
 * handlers change it there through the engine's functions, and Refresh then rebuilds the widgets
 * from it. The sheet window changes the same Workspace and reports back through fontChosen, so
 * that the box can refresh. The box looks up FontsBox, FontBtn and CBSysfonts in the binder while
 * it is constructed, so they must be registered by then to be connected.
 */
#include "FontControls.h"

#include "app/ControlBinder.h"
#include "app/QtHost.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "print/FontSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A text that is missing or only blanks falls back to the English one, so a caption is not left
// empty by an incomplete language file.
QString Interface(const Workspace& ws, int key, const char* english)
{
    const QString text = ws.Lang(SectionInterface(), key).trimmed();
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

// The object name does real work: AddOrDelFont chooses its action by it, and ApplyLanguage finds
// the button by it to set the hint.
QPushButton* SmallButton(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    // Small, but never narrower than its sign needs.
    button->setMaximumWidth(std::max(40, button->sizeHint().width()));
    return button;
}

} // namespace

void FontItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QString family = index.data(Qt::DisplayRole).toString();
    if (family.isEmpty())
        return;
    QFont font(family);
    // A font sized in pixels reports a point size of -1, so 11 points are used then; otherwise a
    // 10 point list is drawn at 11.5.
    font.setPointSizeF(option->font.pointSizeF() > 0 ? option->font.pointSizeF() * 1.15 : 11.0);
    option->font = font;
}

// Builds the widgets without their texts, which ShowSheet sets each time.
FontSheetWindow::FontSheetWindow(Workspace& workspace, QWidget* parent) : QDialog(parent), ws(workspace)
{
    setObjectName(QStringLiteral("FontSheetWindow"));
    hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("FontSheetHint"));
    sheetView = new QLabel;
    sheetView->setObjectName(QStringLiteral("FontSheetView"));
    sheetView->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter picks the mouse release out of its events.
    sheetView->installEventFilter(this);
    scroll = new QScrollArea(this);
    scroll->setWidget(sheetView);
    // The label keeps the exact size of the picture, so a point on the label is a point on the
    // shown picture, however far it is scrolled.
    scroll->setWidgetResizable(false);
    scroll->setBackgroundRole(QPalette::Base);
    saveBtn = new QPushButton(this);
    saveBtn->setObjectName(QStringLiteral("FontSheetSaveBtn"));
    closeBtn = new QPushButton(this);
    closeBtn->setObjectName(QStringLiteral("FontSheetCloseBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveBtn);
    buttons->addWidget(closeBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    connect(saveBtn, &QPushButton::clicked, this, [this] {
        if (saveSheet)
            saveSheet();
    });
    // Hiding keeps the window, which ShowFontSheet opens again without building a new one.
    connect(closeBtn, &QPushButton::clicked, this, [this] { hide(); });
    resize(1260, 720);
}

// The texts are set at every opening, so a change of language is followed and the tick from an
// earlier choice disappears from the hint. Without a sheet to show, the method returns before
// show(), so a closed window stays closed.
void FontSheetWindow::ShowSheet()
{
    setWindowTitle(Interface(ws, 311, "Font examples"));
    hint->setText(Interface(ws, 312, "Click a font to add it to the font selections."));
    saveBtn->setText(Interface(ws, 313, "Save as picture"));
    closeBtn->setText(Interface(ws, 314, "Close"));
    const QImage sheet = BuildFontSheet(ws.FontList, ws.BaseSize, 150);
    if (sheet.isNull()) {
        sheetView->clear();
        return;
    }
    const QImage shown =
        sheet.scaledToWidth(static_cast<int>(sheet.width() * kShownScale), Qt::SmoothTransformation);
    sheetView->setPixmap(QPixmap::fromImage(shown));
    sheetView->resize(shown.size());
    show();
    raise();
}

// Undoes the scaling of ShowSheet: at a scale of 0.5, a click at (300, 100) is looked up at (600,
// 200). The layout is computed again from the font count and BaseSize, so hits match the picture
// as long as both are what they were when it was drawn.
int FontSheetWindow::FontAt(QPoint shownPoint) const
{
    const FontSheetLayout layout = ComputeFontSheetLayout(static_cast<int>(ws.FontList.size()), ws.BaseSize);
    const QPoint onSheet(static_cast<int>(shownPoint.x() / kShownScale),
                         static_cast<int>(shownPoint.y() / kShownScale));
    return FontSheetFontAt(layout, onSheet);
}

bool FontSheetWindow::ChooseAt(QPoint shownPoint)
{
    const int font = FontAt(shownPoint);
    if (font < 0)
        return false;
    // The font is added before fontChosen is called, because that callback redraws the selection
    // from the Workspace. The hint is composed anew, so it names just the last font chosen.
    AddSelectedFont(ws, font);
    hint->setText(Interface(ws, 312, "Click a font to add it to the font selections.") +
                  QStringLiteral("  \u2714 ") + ws.FontName(font));
    if (fontChosen)
        fontChosen(font);
    return true;
}

bool FontSheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sheetView && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            ChooseAt(mouse->position().toPoint());
        // Releases of the other buttons are swallowed too, without choosing a font.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

FontSelectionsBox::FontSelectionsBox(Workspace& workspace, QtHost& qtHost, ControlBinder& controls,
                                     QWidget* parent)
    : QGroupBox(parent), ws(workspace), host(qtHost), binder(controls)
{
    setObjectName(QStringLiteral("FontSelBox"));
    fontsSelBox = new QComboBox(this);
    fontsSelBox->setObjectName(QStringLiteral("FontsSelBox"));
    fontsSelBox->setItemDelegate(new FontItemDelegate(fontsSelBox));
    fontsSelBox->setMinimumContentsLength(12);
    fontsSelBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    selFontsList = new QListWidget(this);
    selFontsList->setObjectName(QStringLiteral("SelFontsList"));
    selFontsList->setFixedHeight(76);
    auto* add = SmallButton("AddFontBtn", "+", this);
    auto* del = SmallButton("DelFontBtn", "\u2212", this);
    auto* addAll = SmallButton("AddAllFontsBtn", "++", this);
    auto* delAll = SmallButton("DelAllFontsBtn", "\u00D7", this);
    fontSheetBtn = new QPushButton(this);
    fontSheetBtn->setObjectName(QStringLiteral("FontSheetBtn"));
    fontSheetBtn->setCursor(Qt::PointingHandCursor);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fontsSelBox, 0, 0, 1, 4);
    grid->addWidget(add, 1, 0);
    grid->addWidget(del, 1, 1);
    grid->addWidget(addAll, 1, 2);
    grid->addWidget(delAll, 1, 3);
    grid->addWidget(selFontsList, 2, 0, 1, 4);
    grid->addWidget(fontSheetBtn, 3, 0, 1, 4);

    for (QPushButton* button : {add, del, addAll, delAll}) {
        const QString name = button->objectName();
        connect(button, &QPushButton::clicked, this, [this, name] { AddOrDelFont(name); });
    }
    connect(fontSheetBtn, &QPushButton::clicked, this, [this] { ShowFontSheet(); });

    // FontsBox draws its entries in their own fonts, and a new main font resets the selection.
    if (auto* fontsBox = qobject_cast<QComboBox*>(binder.Control(QStringLiteral("FontsBox")))) {
        fontsBox->setItemDelegate(new FontItemDelegate(fontsBox));
        // FontsBoxChange reads ws.Settings.FontsBox, not the combo box, so the setting must
        // already hold the new index when this runs.
        connect(fontsBox, &QComboBox::currentIndexChanged, this, [this] { FontsBoxChange(); });
    }
    if (auto* fontBtn = qobject_cast<QPushButton*>(binder.Control(QStringLiteral("FontBtn"))))
        connect(fontBtn, &QPushButton::clicked, this, [this] { PrintFontExamples(); });
    if (auto* sysFonts = qobject_cast<QCheckBox*>(binder.Control(QStringLiteral("CBSysfonts"))))
        connect(sysFonts, &QCheckBox::toggled, this, [this] { SetSystemFonts(); });
    // Comes last because it finds the widgets by name. The lists stay empty until Refresh.
    ApplyLanguage();
}

void FontSelectionsBox::ApplyLanguage()
{
    setTitle(Interface(ws, 236, "Font selections"));
    fontSheetBtn->setText(Interface(ws, 310, "Choose from the examples"));
    const std::pair<const char*, int> hints[] = {
        {"AddAllFontsBtn", 1}, {"AddFontBtn", 2},     {"DelAllFontsBtn", 65}, {"DelFontBtn", 66},
        {"FontsSelBox", 91},   {"FontSheetBtn", 251}, {"SelFontsList", 252}};
    for (const auto& [name, key] : hints)
        if (auto* widget = findChild<QWidget*>(QString::fromLatin1(name)))
            widget->setToolTip(ws.Texts.Hint(key));
}

void FontSelectionsBox::Refresh()
{
    // The combo box is filled again only when the font list differs, which spares a long list at
    // every refresh and keeps the entry the user had picked.
    if (shownFonts != ws.FontList) {
        const QSignalBlocker blocker(fontsSelBox);
        fontsSelBox->clear();
        fontsSelBox->addItems(ws.FontList);
        shownFonts = ws.FontList;
    }
    // A selection of one font is the main font (the engine draws every word in it), so it shows
    // the main font, also after a project or the start-up chose another.
    if (ws.Settings.SelIndexList.size() <= 1 && !ws.FontList.isEmpty()) {
        ResetFontSelection(ws);
        const QSignalBlocker blocker(fontsSelBox);
        // The stored index is forced into the list: with 40 fonts, 55 shows entry 39. The test for
        // an empty FontList above keeps the upper bound from falling below 0.
        fontsSelBox->setCurrentIndex(
            std::clamp(ws.Settings.FontsBox, 0, static_cast<int>(fontsSelBox->count()) - 1));
    }
    const int row = selFontsList->currentRow();
    selFontsList->clear();
    // Each selected font is written in its own face.
    for (const QString& name : SelectedFontNames(ws)) {
        auto* item = new QListWidgetItem(name, selFontsList);
        QFont font(name);
        font.setPointSizeF(selFontsList->font().pointSizeF() * 1.15);
        item->setFont(font);
    }
    // Keeps the row, or takes the new last one: after deleting row 4 of five, min(4, 3) selects
    // row 3, so the delete button can be pressed repeatedly. An empty list gives -1, no row.
    selFontsList->setCurrentRow(std::min(row, selFontsList->count() - 1));
    if (auto* fontsBox = qobject_cast<QComboBox*>(binder.Control(QStringLiteral("FontsBox")))) {
        QFont font = fontsBox->font();
        font.setFamily(ws.FontName(ws.Settings.FontsBox));
        fontsBox->setFont(font);
    }
}

// After a deletion that leaves a single font, Refresh replaces that font by the main font.
void FontSelectionsBox::AddOrDelFont(const QString& sender)
{
    if (sender == QLatin1String("AddFontBtn"))
        AddSelectedFont(ws, fontsSelBox->currentIndex());
    else if (sender == QLatin1String("DelFontBtn"))
        (void)DeleteSelectedFont(ws, selFontsList->currentRow());
    else if (sender == QLatin1String("AddAllFontsBtn"))
        AddAllFonts(ws);
    else if (sender == QLatin1String("DelAllFontsBtn")) {
        // Deleting all means going back to the main font, as after a change in FontsBox.
        // FontsBoxChange refreshes by itself, hence the return.
        FontsBoxChange();
        return;
    }
    Refresh();
}

// The selection is reset before Refresh, which would otherwise list the old fonts.
void FontSelectionsBox::FontsBoxChange()
{
    ResetFontSelection(ws);
    {
        const QSignalBlocker blocker(fontsSelBox);
        fontsSelBox->setCurrentIndex(ws.Settings.FontsBox);
    }
    Refresh();
}

// The leading :: selects the free function; the bare name would mean this method, which takes no
// argument.
void FontSelectionsBox::PrintFontExamples()
{
    (void)::PrintFontExamples(ws);
}

void FontSelectionsBox::SetSystemFonts()
{
    // The check box also toggles when it is filled from the settings at start-up or in a refresh;
    // the message is meant for a click by the user.
    if (!ws.StartupDone || binder.Refreshing())
        return;
    host.ShowMessage(MessageKind::Information, MessageButtons::Ok, ws.Lang(SectionMessages(), 17));
}

void FontSelectionsBox::ShowFontSheet()
{
    // The window is made at the first request and belongs to the main window. The sheet has
    // already added the font when fontChosen arrives, so the index is ignored and the box only
    // refreshes. Both callbacks hold this box, which must exist as long as the sheet can be used.
    if (!sheetWindow) {
        sheetWindow = new FontSheetWindow(ws, window());
        sheetWindow->fontChosen = [this](int) { Refresh(); };
        sheetWindow->saveSheet = [this] { PrintFontExamples(); };
    }
    sheetWindow->ShowSheet();
}
