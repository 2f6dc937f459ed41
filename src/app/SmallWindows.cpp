/*
 * Builds two small windows completely in their constructors, centres them on the screen and lets
 * them delete themselves on closing. The start-up notice reports back through callbacks that its
 * owner sets after construction; a callback left unset is skipped. The about window reports
 * nothing and paints its background once into a picture. Both must be created with new, and a
 * plain pointer to one must not be used after it has closed.
 */
#include "SmallWindows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The customise hint drops the default title-bar buttons, leaving the title alone, so each window
// has to offer its own way to close.
constexpr Qt::WindowFlags kAuxiliaryFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;

// Needs the window's final size, so it comes last in each constructor. The available area leaves
// out panels and task bars. For a 400 by 220 window in a 1920 by 1040 area at the origin, the
// centres (959, 519) and (199, 109) give the position (760, 410).
void CentreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace

StartupNotice::StartupNotice(const QString& first, const QString& second, const QString& checkCaption,
                             const QString& buttonCaption, const QString& examplesCaption,
                             const QList<Example>& examples, QWidget* parent)
    : QDialog(parent, kAuxiliaryFlags)
{
    setObjectName(QStringLiteral("StartupNotice"));
    // Closing schedules the deletion of the window and its child widgets.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Nembrisca"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    auto* lines = new QLabel(first + QLatin1Char('\n') + second, this);
    lines->setWordWrap(true);
    lines->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(lines, 1);
    layout->addLayout(top);

    // The examples with a small picture each: a click applies the project and makes its glossel,
    // so that the first minute ends with a picture that looks designed.
    if (!examples.isEmpty()) {
        auto* caption = new QLabel(examplesCaption, this);
        caption->setObjectName(QStringLiteral("ExamplesCaption"));
        layout->addSpacing(6);
        layout->addWidget(caption);
        auto* row = new QHBoxLayout;
        for (const Example& example : examples) {
            auto* button = new QToolButton(this);
            button->setObjectName(QStringLiteral("Example") + example.name);
            button->setText(example.name);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            // A picture that cannot be loaded gives a null image; the button then shows its name
            // alone and still works.
            const QImage picture(example.picture);
            if (!picture.isNull()) {
                // The height follows the proportions, so 800 by 600 becomes 200 by 150. The icon
                // size has to be set to match, or the button would draw the picture at its small
                // default size.
                const QImage small = picture.scaledToWidth(200, Qt::SmoothTransformation);
                button->setIcon(QIcon(QPixmap::fromImage(small)));
                button->setIconSize(small.size());
            }
            button->setAutoRaise(true);
            button->setCursor(Qt::PointingHandCursor);
            // The click handler keeps its own copy of the path, since the caller's list may be
            // gone by the time of the click.
            const QString project = example.project;
            connect(button, &QToolButton::clicked, this, [this, project] {
                // Deletion waits for the event loop, so the callback can still be read from this
                // object after closing.
                close();
                if (exampleChosen)
                    exampleChosen(project);
            });
            row->addWidget(button);
        }
        layout->addLayout(row);
    }

    auto* bottom = new QHBoxLayout;
    auto* check = new QCheckBox(checkCaption.trimmed(), this);
    check->setObjectName(QStringLiteral("ShowAdminBox"));
    connect(check, &QCheckBox::toggled, this, [this](bool on) {
        if (showAdminChanged)
            showAdminChanged(on);
    });
    bottom->addWidget(check, 1);
    auto* button = new QPushButton(buttonCaption.isEmpty() ? QStringLiteral("OK") : buttonCaption, this);
    button->setObjectName(QStringLiteral("NoticeOk"));
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::close);
    bottom->addWidget(button);
    layout->addLayout(bottom);
    // Ties the window to the size its contents ask for, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Applies that size now, before centring measures the window.
    adjustSize();
    CentreOnScreen(this);
}

AboutWindow::AboutWindow(const QString& caption, const QString& versionText, QWidget* parent)
    : QDialog(parent, kAuxiliaryFlags)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("About Nembrisca") : caption);
    // Comes before the picture is made, because the picture and the gradient take their sizes from
    // the window.
    setFixedSize(400, 220);

    // AboutImg: the icon on a soft gradient; a click anywhere closes the window.
    QImage picture(size(), QImage::Format_ARGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x2d, 0x4a, 0x7a));
    gradient.setColorAt(1, QColor(0x14, 0x22, 0x3c));
    // A new image holds undefined pixels; this fill covers all of them before the icon is drawn on
    // top.
    painter.fillRect(picture.rect(), gradient);
    QSvgRenderer icon(QStringLiteral(":/nembrisca/nembrisca.svg"));
    icon.render(&painter, QRectF(28, 28, 110, 110));
    // Painting must be finished before the image is turned into a pixmap.
    painter.end();
    // Made before the text labels: later children are stacked above earlier ones, so the text
    // stays visible over the picture.
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("AboutImg"));
    image->setGeometry(rect());
    image->setPixmap(QPixmap::fromImage(picture));

    QFont font(QStringLiteral("Verdana"), 10);
    auto* version = new QLabel(QStringLiteral("Nembrisca ") + versionText, this);
    version->setFont(font);
    version->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Both text labels end at x = 372 (160 + 212 here, 120 + 252 below), which leaves a margin of
    // 28 on the right, the same as the icon's on the left.
    version->setGeometry(160, 28, 212, 20);
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* notice = new QLabel(QStringLiteral("Word pictures from your own texts."), this);
    notice->setFont(font);
    notice->setStyleSheet(QStringLiteral("color: #cfd8e6; background: transparent;"));
    notice->setGeometry(120, 48, 252, 20);
    notice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CentreOnScreen(this);
}

// Clicks on the labels arrive here too, because a plain label passes mouse presses on to its
// parent.
void AboutWindow::mousePressEvent(QMouseEvent*)
{
    close();
}
