/*
 * Turns a skin index into colours and a finished style sheet. A table of colour sets feeds two
 * outputs: one colour for code that paints by itself, and a sheet template whose @ marks are
 * filled in from the same row, so both agree for the same index. Row lookup goes through one
 * helper that replaces an index outside the table. The skin names sit in a separate list that
 * shares nothing with the table but its order. Nothing changes after start-up, and the calls can
 * come in any order.
 */
#include "Skins.h"

namespace {

// One row of the colour table. The fields are filled by position, so their order here is the order
// of the strings in each row, and a new field needs a value in every row. Plain C strings let the
// whole table be a compile-time constant; they become Qt strings only when a skin is used.
struct SkinColours
{
    // Colours are written as #rrggbb, a form that both a style sheet and QColor's string
    // constructor read.
    const char* window; // window and panel background
    const char* base;   // edits, lists, the viewer's frame
    const char* text;
    // The sheet sets fixed white text on this colour for selected menu items, pressed buttons and
    // the start button, so it must stay dark enough for white to be readable.
    const char* accent; // selection, slider handle, default button
    const char* button; // button face
    // Also the text colour of disabled items and the fill of scroll-bar handles and slider
    // grooves, so it has to stand out from the window colour as well as outline things.
    const char* border;
};

// clang-format off
constexpr SkinColours kSkins[] = {
    {"#eceef1", "#ffffff", "#1d1f23", "#3d7bd9", "#f6f7f9", "#c3c8d0"}, // Snow Leopard
    {"#d9dcdf", "#f4f5f6", "#1b1c1e", "#5a6f86", "#e6e8ea", "#a9aeb4"}, // iMetal
    {"#2f3237", "#3a3e44", "#e7e9ec", "#6c9bd2", "#43474e", "#555a62"}, // iMetal dark
    {"#f1f3f7", "#ffffff", "#202634", "#2f9e8f", "#ffffff", "#ccd3de"}, // Smart style
    {"#23262e", "#2d313b", "#f0f0f0", "#e3a21a", "#3a3f4b", "#505664"}, // Gamestyle
    {"#e4e8ee", "#fafbfc", "#16202c", "#0f6cbd", "#eef1f5", "#b7c0cc"}, // IPX
    {"#f3efe7", "#fffdf8", "#2c2620", "#b0612c", "#faf6ee", "#d2c8b8"}, // Optima
    {"#eef2f0", "#ffffff", "#1c2621", "#3c8d5a", "#f7faf8", "#c2cfc7"}, // FineVector
    {"#e9e9f1", "#ffffff", "#1f1d2b", "#6a4fc2", "#f5f5fa", "#c5c3d6"}, // VisionEx
    {"#1f2a2e", "#27353a", "#e3eef0", "#3fb6b0", "#2e3f45", "#44585f"}, // Bionix
    {"#e3eef6", "#f9fcfe", "#10242f", "#1f8acb", "#edf5fb", "#b3cbdc"}, // Cooller
    {"#1b1b1b", "#262626", "#eeeeee", "#d65a31", "#2f2f2f", "#464646"}, // 2010 Black
    {"#e6e7e9", "#fbfbfc", "#202124", "#8a8f98", "#f0f1f2", "#bfc2c7"}, // Mercury
};
// clang-format on

constexpr int kSkinCount = static_cast<int>(sizeof(kSkins) / sizeof(kSkins[0]));

// Gives the row by reference into the constant table, so the result stays valid for the whole run.
const SkinColours& Skin(int index)
{
    // An index outside the table falls back to row 0: with 13 rows, 12 gives the last one, while
    // 13 and -1 both give the first.
    return kSkins[index >= 0 && index < kSkinCount ? index : 0];
}

} // namespace

// A name's position in this list is its skin index, so the order has to follow the rows of kSkins.
// A new skin needs an entry in both at the same place, and adding at the end keeps the indexes
// already stored in settings files pointing at the same skins.
const QStringList& SkinNames()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const QStringList names = {
        QStringLiteral("Snow Leopard"), QStringLiteral("iMetal"),     QStringLiteral("iMetal dark"),
        QStringLiteral("Smart style"),  QStringLiteral("Gamestyle"),  QStringLiteral("IPX"),
        QStringLiteral("Optima"),       QStringLiteral("FineVector"), QStringLiteral("VisionEx"),
        QStringLiteral("Bionix"),       QStringLiteral("Cooller"),    QStringLiteral("2010 Black"),
        QStringLiteral("Mercury"),
    };
    return names;
}

QColor SkinButtonFace(int index)
{
    // The same value that the sheet gives the viewer's background, so painted areas blend in with
    // styled ones. Index 2 gives #43474e, for example.
    return QColor(QString::fromLatin1(Skin(index).button));
}

QString SkinStyleSheet(int index)
{
    const SkinColours& c = Skin(index);
    // The @ sign appears in the sheet only as the start of a colour mark. Rule order matters where
    // two rules are equally specific: the rule for disabled indicators stands after the one for
    // checked indicators, so a box that is both takes the window background but keeps its check
    // image.
    QString sheet = QStringLiteral(R"(
QWidget { background: @window; color: @text; }
QMenuBar { background: @window; border-bottom: 1px solid @border; }
QMenuBar::item:selected, QMenu::item:selected { background: @accent; color: white; }
QMenu { background: @base; border: 1px solid @border; }
QMenu::item:disabled { color: @border; }
QGroupBox { border: 1px solid @border; border-radius: 5px; margin-top: 14px; padding: 6px 6px 4px 6px; font-weight: 600; }
QGroupBox::title { subcontrol-origin: margin; left: 9px; padding: 0 4px; }
QGroupBox QLabel, QGroupBox QCheckBox, QGroupBox QRadioButton { font-weight: normal; background: transparent; }
QLineEdit, QComboBox, QSpinBox, QPlainTextEdit, QTableView { background: @base; border: 1px solid @border; border-radius: 3px; padding: 2px 4px; selection-background-color: @accent; }
QComboBox QAbstractItemView { background: @base; selection-background-color: @accent; }
QHeaderView::section { background: @button; border: 0; border-right: 1px solid @border; border-bottom: 1px solid @border; padding: 3px; }
QPushButton, QToolButton { background: @button; border: 1px solid @border; border-radius: 4px; padding: 4px 10px; }
QPushButton:hover, QToolButton:hover { border-color: @accent; }
QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background: @accent; color: white; }
QPushButton:disabled, QCheckBox:disabled, QLabel:disabled { color: @border; }
QPushButton#StartBtn { background: @accent; color: white; font-weight: bold; font-size: 15px; border: 0; padding: 8px; }
QPushButton#StartBtn:disabled { background: @border; }
QSlider::groove:horizontal { height: 4px; background: @border; border-radius: 2px; }
QSlider::sub-page:horizontal { background: @accent; border-radius: 2px; }
QSlider::handle:horizontal { background: @base; border: 1px solid @accent; width: 12px; margin: -6px 0; border-radius: 6px; }
QTabWidget::pane { border: 1px solid @border; top: -1px; }
QTabBar::tab { background: @button; border: 1px solid @border; padding: 5px 16px; margin-right: 2px; border-top-left-radius: 4px; border-top-right-radius: 4px; }
QTabBar::tab:selected { background: @base; border-bottom-color: @base; }
QStatusBar { border-top: 1px solid @border; }
QStatusBar QLabel { padding: 0 6px; border-right: 1px solid @border; }
QProgressBar { border: 1px solid @border; border-radius: 3px; background: @base; }
QProgressBar::chunk { background: @accent; }
QScrollArea#Viewer, QScrollArea#Viewer > QWidget > QWidget, QLabel#Viewer32 { background: @button; }
QLabel#PictureImg { border: 1px dashed @border; border-radius: 4px; background: @base; }
QCheckBox, QRadioButton { spacing: 6px; }
QCheckBox::indicator, QRadioButton::indicator { width: 13px; height: 13px; border: 1px solid @border; background: @base; }
QCheckBox::indicator { border-radius: 3px; }
QRadioButton::indicator { border-radius: 7px; }
QCheckBox::indicator:checked { background: @accent; border-color: @accent; image: url(:/nembrisca/check.svg); }
QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 @accent, stop:0.45 @accent, stop:0.55 @base, stop:1 @base); border-color: @accent; }
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { background: @window; }
QComboBox::drop-down { border: 0; width: 18px; }
QComboBox::down-arrow { image: url(:/nembrisca/down.svg); width: 10px; height: 10px; }
QSpinBox::up-button, QSpinBox::down-button { width: 14px; border: 0; }
QScrollBar:vertical { background: @window; width: 10px; margin: 0; }
QScrollBar::handle:vertical { background: @border; border-radius: 4px; min-height: 24px; margin: 1px; }
QScrollBar:horizontal { background: @window; height: 10px; margin: 0; }
QScrollBar::handle:horizontal { background: @border; border-radius: 4px; min-width: 24px; margin: 1px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QToolTip { background: @base; color: @text; border: 1px solid @border; padding: 3px; }
)");
    // Each call replaces every occurrence of one mark. With skin 0, "background: @window; color:
    // @text" becomes "background: #eceef1; color: #1d1f23". The order is free because no mark is
    // the beginning of another and no colour contains an @ sign; a new mark that begins with an
    // old one, such as @baseline, would have to be replaced before @base.
    sheet.replace(QStringLiteral("@window"), QString::fromLatin1(c.window));
    sheet.replace(QStringLiteral("@base"), QString::fromLatin1(c.base));
    sheet.replace(QStringLiteral("@text"), QString::fromLatin1(c.text));
    sheet.replace(QStringLiteral("@accent"), QString::fromLatin1(c.accent));
    sheet.replace(QStringLiteral("@button"), QString::fromLatin1(c.button));
    sheet.replace(QStringLiteral("@border"), QString::fromLatin1(c.border));
    return sheet;
}
