/*
 * Lays out two small dialogs of fixed size, with each widget placed by hand in pixels. Both stay
 * on top, are centred on the screen once their size is set, and delete themselves when closed. The
 * notice reports its check box through a callback; the about window paints its background once, in
 * the constructor, and closes on a click.
 */
#include "SmallWindows.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>

namespace {

// CustomizeWindowHint drops the default decorations, so the title bar is asked for without a close
// button; the windows bring their own way to close.
constexpr Qt::WindowFlags kAuxiliaryFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;

// Needs the final size, so it is called last. On a free area of 1920 by 1080 at the origin, the
// centre (959, 539) less (209, 49) puts a 420 by 100 window at (750, 490).
void CentreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace

StartupNotice::StartupNotice(const QString& first, const QString& second, const QString& checkCaption,
                             const QString& buttonCaption, QWidget* parent)
    : QDialog(parent, kAuxiliaryFlags)
{
    setObjectName(QStringLiteral("StartupNotice"));
    // The window must be made with new, and pointers to it end when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Confirmation"));
    setFixedSize(420, 100);
    auto* icon = new QLabel(this);
    icon->setGeometry(10, 10, 48, 48);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    auto* line1 = new QLabel(first, this);
    line1->setGeometry(70, 16, 340, 18);
    auto* line2 = new QLabel(second, this);
    line2->setGeometry(70, 36, 340, 18);
    auto* check = new QCheckBox(checkCaption, this);
    check->setObjectName(QStringLiteral("ShowAdminBox"));
    check->setGeometry(64, 62, 240, 25);
    // The callback is looked up at each change, so it can be set after construction.
    connect(check, &QCheckBox::toggled, this, [this](bool on) {
        if (showAdminChanged)
            showAdminChanged(on);
    });
    auto* button = new QPushButton(buttonCaption.isEmpty() ? QStringLiteral("OK") : buttonCaption, this);
    button->setGeometry(308, 64, 100, 25);
    connect(button, &QPushButton::clicked, this, &QDialog::close);
    CentreOnScreen(this);
}

AboutWindow::AboutWindow(const QString& caption, const QString& versionText, QWidget* parent)
    : QDialog(parent, kAuxiliaryFlags)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("About Nembrisca") : caption);
    setFixedSize(400, 220);

    // AboutImg: the icon on a soft gradient; a click anywhere closes the window.
    QImage picture(size(), QImage::Format_ARGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x2d, 0x4a, 0x7a));
    gradient.setColorAt(1, QColor(0x14, 0x22, 0x3c));
    // A new QImage has undefined content, so the gradient has to cover it entirely before the icon
    // is drawn.
    painter.fillRect(picture.rect(), gradient);
    QSvgRenderer icon(QStringLiteral(":/nembrisca/nembrisca.svg"));
    icon.render(&painter, QRectF(28, 28, 110, 110));
    painter.end();
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("AboutImg"));
    // Made before the two text labels, so they lie above it. Their transparent background lets the
    // gradient through where a skin would paint its window colour.
    image->setGeometry(rect());
    image->setPixmap(QPixmap::fromImage(picture));

    QFont font(QStringLiteral("Verdana"), 10);
    auto* version = new QLabel(QStringLiteral("Nembrisca ") + versionText, this);
    version->setFont(font);
    version->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    version->setGeometry(160, 28, 212, 20);
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* notice = new QLabel(QStringLiteral("Word pictures from your own texts."), this);
    notice->setFont(font);
    notice->setStyleSheet(QStringLiteral("color: #cfd8e6; background: transparent;"));
    notice->setGeometry(120, 48, 252, 20);
    notice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CentreOnScreen(this);
}

// Labels pass on presses they do not use, so a click on the picture or the texts arrives here too.
void AboutWindow::mousePressEvent(QMouseEvent*) { close(); }
