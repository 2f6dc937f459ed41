/*
 * Shows how far a run has come and lets a person stop it. Open prepares the window for a new run
 * and stores the stop action; after that the setters move the gauge. The gauge holds the value and
 * the maximum, and the percentage is worked out from them again after each change.
 */
#include "ProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// Customizing the hints with only a title bar leaves out the close button, so the window offers
// its own button for stopping.
ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setFixedSize(450, 110);
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("ProgressTitle"));
    titleLabel->setGeometry(14, 16, 330, 20);
    gauge = new QProgressBar(this);
    gauge->setObjectName(QStringLiteral("ProgressGauge"));
    gauge->setGeometry(10, 48, 430, 16);
    gauge->setTextVisible(false);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("ProgressStatus"));
    statusLabel->setGeometry(14, 76, 340, 20);
    percentLabel = new QLabel(this);
    percentLabel->setObjectName(QStringLiteral("ProgressPercent"));
    percentLabel->setGeometry(360, 76, 70, 20);
    percentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stopButton = new QPushButton(this);
    stopButton->setObjectName(QStringLiteral("ProgressStopBtn"));
    stopButton->setGeometry(360, 12, 75, 25);
    connect(stopButton, &QPushButton::clicked, this, [this] { Stop(); });
}

void ProgressWindow::Open(const QString& caption, const QString& title, const QString& stopCaption, int maximum,
                          std::function<void()> onStop)
{
    setWindowTitle(caption);
    titleLabel->setText(title);
    stopButton->setText(stopCaption);
    statusLabel->clear();
    // A range of 0 to 0 would turn the gauge into a busy indicator, so the maximum is at least 1.
    gauge->setRange(0, std::max(1, maximum));
    gauge->setValue(0);
    stopAction = std::move(onStop);
    ShowPercent();
    if (parentWidget()) {
        const QRect area = parentWidget()->geometry();
        // Centres the window over its parent. The window's own centre is (224, 54), so a parent
        // centred at (700, 400) puts its corner at (476, 346).
        move(area.center() - rect().center());
    }
    show();
    raise();
}

void ProgressWindow::SetStatus(const QString& text) { statusLabel->setText(text); }

void ProgressWindow::SetValue(int value)
{
    // QProgressBar ignores values outside its range, so an overshoot is clamped and shows as full.
    gauge->setValue(std::clamp(value, gauge->minimum(), gauge->maximum()));
    ShowPercent();
}

void ProgressWindow::SetMaximum(int maximum)
{
    gauge->setMaximum(std::max(1, maximum));
    ShowPercent();
}

int ProgressWindow::Value() const { return gauge->value(); }
int ProgressWindow::Maximum() const { return gauge->maximum(); }

void ProgressWindow::Stop()
{
    // The button closes the window and clears the run's continue flag; the run then finishes
    // with the words it has placed.
    hide();
    if (stopAction) {
        // The action is taken out before it is called, so a second press finds none and the run is
        // told to stop once.
        auto action = std::move(stopAction);
        stopAction = nullptr;
        action();
    }
}

void ProgressWindow::ShowPercent()
{
    const int maximum = std::max(1, gauge->maximum());
    // Whole-number division rounds down: 37 of 80 gives 46 %, and 100 % appears only at the
    // maximum.
    percentLabel->setText(QStringLiteral("%1 %").arg(gauge->value() * 100 / maximum));
}
