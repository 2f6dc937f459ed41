/*
 * Shows how far a run has come and lets the person end it. Open must come first: it resets the
 * gauge, stores the stop action and shows the window, after which status, value and maximum can
 * change in any order. Whatever moves the gauge also rewrites the percentage, so the two agree.
 * Stop hides the window and uses up the stored action.
 */
#include "ProgressWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    // Laid out rather than placed: a longer word for "Cancel" or a longer status line in another
    // language widens the window instead of being cut.
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("ProgressTitle"));
    gauge = new QProgressBar(this);
    gauge->setObjectName(QStringLiteral("ProgressGauge"));
    gauge->setTextVisible(false);
    gauge->setFixedHeight(16);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("ProgressStatus"));
    percentLabel = new QLabel(this);
    percentLabel->setObjectName(QStringLiteral("ProgressPercent"));
    percentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percentLabel->setMinimumWidth(48);
    stopButton = new QPushButton(this);
    stopButton->setObjectName(QStringLiteral("ProgressStopBtn"));
    stopButton->setMinimumWidth(75);
    connect(stopButton, &QPushButton::clicked, this, [this] { Stop(); });
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(titleLabel, 0, 0);
    layout->addWidget(stopButton, 0, 1, Qt::AlignRight);
    layout->addWidget(gauge, 1, 0, 1, 2);
    layout->addWidget(statusLabel, 2, 0);
    layout->addWidget(percentLabel, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    resize(450, sizeHint().height());
}

void ProgressWindow::Open(const QString& caption, const QString& title, const QString& stopCaption,
                          int maximum, std::function<void()> onStop)
{
    setWindowTitle(caption);
    titleLabel->setText(title);
    stopButton->setText(stopCaption);
    statusLabel->clear();
    // The floor of 1 matters because Qt shows a bar with the range 0 to 0 as a busy indicator.
    gauge->setRange(0, std::max(1, maximum));
    gauge->setValue(0);
    // Replaces an action left over from a run that ended without Stop.
    stopAction = std::move(onStop);
    ShowPercent();
    if (parentWidget()) {
        const QRect area = parentWidget()->geometry();
        move(area.center() - rect().center());
    }
    show();
    raise();
}

void ProgressWindow::SetStatus(const QString& text)
{
    statusLabel->setText(text);
}

void ProgressWindow::SetValue(int value)
{
    // QProgressBar ignores a value outside its range, so the clamp makes 120 of 100 show a full
    // bar instead of leaving the old position.
    gauge->setValue(std::clamp(value, gauge->minimum(), gauge->maximum()));
    ShowPercent();
}

void ProgressWindow::SetMaximum(int maximum)
{
    gauge->setMaximum(std::max(1, maximum));
    ShowPercent();
}

int ProgressWindow::Value() const
{
    return gauge->value();
}
int ProgressWindow::Maximum() const
{
    return gauge->maximum();
}

void ProgressWindow::Stop()
{
    // The button closes the window and clears the run's continue flag; the run then finishes
    // with the words it has placed.
    hide();
    if (stopAction) {
        // The action leaves the member before it runs, so a second Stop does nothing and an action
        // that calls Open again keeps its new one.
        auto action = std::move(stopAction);
        stopAction = nullptr;
        action();
    }
}

void ProgressWindow::ShowPercent()
{
    const int maximum = std::max(1, gauge->maximum());
    // Whole-number division rounds down: 2 of 3 shows 66 %.
    percentLabel->setText(QStringLiteral("%1 %").arg(gauge->value() * 100 / maximum));
}
