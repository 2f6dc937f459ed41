/*
 * Lays out the supersize controls in a group the binder may already hold and turns clicks into
 * calls of the core. AnalyseSuperFile returns to StartOrStop only when the analysis ends, so a
 * stop click arrives nested inside the start click, and ws.SuperRunning tells the two apart.
 * Meanwhile the log and gauge are filled from outside through SetLogLine, ClearLog and SetGauge.
 */
#include "SuperPanel.h"

#include "app/ControlBinder.h"
#include "model/Workspace.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

SuperPanel::SuperPanel(Workspace& workspace, ControlBinder& controlBinder, QWidget* parent)
    : SettingsPanel(PanelId::Super, workspace, controlBinder, parent)
{
    QGroupBox* group = binder.Group(QStringLiteral("SuperGroup"));
    if (!group) {
        group = new QGroupBox(QStringLiteral("Supersize text files"), this);
        group->setObjectName(QStringLiteral("SuperGroup"));
        layout->addWidget(group);
    }
    // The group is laid out here rather than row by row from the table: the file row, the
    // switches, Start, the log and the gauge.
    delete group->layout();
    // The old layout had to go first, because Qt refuses a second layout on a widget that still
    // has one. Deleting a layout leaves its widgets alive, so buttons from the binder can be
    // placed again below.
    auto* column = new QVBoxLayout(group);
    column->setSpacing(6);

    openButton = qobject_cast<QPushButton*>(binder.Control(QStringLiteral("OpenSuperBtn")));
    startButton = qobject_cast<QPushButton*>(binder.Control(QStringLiteral("SuperStartBtn")));
    if (!openButton) {
        openButton = new QPushButton(QStringLiteral(" Open supersize file"), group);
        openButton->setObjectName(QStringLiteral("OpenSuperBtn"));
    }
    if (!startButton) {
        startButton = new QPushButton(QStringLiteral("Start"), group);
        startButton->setObjectName(QStringLiteral("SuperStartBtn"));
    }
    // Empty until a file is chosen: the hint is a placeholder, never a name that could be taken.
    superEdit = new QLineEdit(group);
    superEdit->setObjectName(QStringLiteral("SuperEdit"));
    superEdit->setReadOnly(true); // its placeholder comes with the language
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(openButton);
    fileRow->addWidget(superEdit, 1);
    column->addLayout(fileRow);

    const auto makeBox = [group](const char* name, const char* english, bool on) {
        auto* box = new QCheckBox(QString::fromUtf8(english), group);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on);
        return box;
    };
    keepBox = makeBox("SuperBox", " Keep the frequency file", true);
    sourceBox = makeBox("SuperBox2", " Open the result as the source text", false);
    // This switch alone is backed by the workspace: it starts from ws.OpenFreqFile and writes each
    // toggle back. The other two live in their boxes until Options reads them.
    openBox = makeBox("OpenFreqFile", " Open frequency file", ws.OpenFreqFile);
    connect(openBox, &QCheckBox::toggled, this, [this](bool on) { ws.OpenFreqFile = on; });
    column->addWidget(keepBox);
    column->addWidget(sourceBox);
    column->addWidget(openBox);

    startButton->setMinimumHeight(32);
    column->addWidget(startButton);

    log = new QListWidget(group);
    log->setObjectName(QStringLiteral("SuperListBox"));
    log->setMinimumSize(380, 190);
    log->setSelectionMode(QAbstractItemView::NoSelection);
    log->setFocusPolicy(Qt::NoFocus);
    column->addWidget(log, 1);

    gauge = new QProgressBar(group);
    gauge->setObjectName(QStringLiteral("ProgGauge"));
    gauge->setRange(0, 1000);
    gauge->setValue(0);
    gauge->setTextVisible(false);
    gauge->setMaximumHeight(14);
    column->addWidget(gauge);

    connect(openButton, &QPushButton::clicked, this, [this] { OpenSuperFile(); });
    connect(startButton, &QPushButton::clicked, this, [this] { StartOrStop(); });
    layout->addStretch(1);
}

void SuperPanel::OpenSuperFile()
{
    // The button is disabled during a run, but this method is public, so it also refuses by itself
    // to change the file then.
    if (ws.SuperRunning)
        return;
    if (SuperTextFile(ws))
        superEdit->setText(QFileInfo(ws.SuperFile).fileName());
}

void SuperPanel::StartOrStop()
{
    if (ws.SuperRunning) {
        // Pressed again: the running analysis (further down the stack) sees the request and ends.
        AnalyseSuperFile(ws, Options());
        return;
    }
    // While the analysis runs only Start, now the stop button, takes clicks here.
    const QList<QWidget*> locked{openButton, keepBox, sourceBox, openBox};
    for (QWidget* widget : locked)
        widget->setEnabled(false);
    AnalyseSuperFile(ws, Options());
    // Reached once the analysis has ended, by itself or by the nested stop click. That click
    // returned early above, so the unlocking and changed happen once for each run.
    for (QWidget* widget : locked)
        widget->setEnabled(true);
    if (changed)
        changed();
}

void SuperPanel::SetLogLine(int row, const QString& text)
{
    if (row < log->count()) {
        log->item(row)->setText(text);
    } else {
        // Blank lines fill a gap so that the text lands on its own row: with 2 lines and row 4,
        // rows 2 and 3 are added empty and the text becomes row 4.
        while (log->count() < row)
            log->addItem(QString());
        log->addItem(text);
    }
    log->scrollToBottom();
}

void SuperPanel::ClearLog()
{
    log->clear();
}

void SuperPanel::SetGauge(int value, int maximum)
{
    // The maximum is kept at 1 or more, since a Qt progress bar with the range 0 to 0 shows a busy
    // animation. The value is clamped because setValue ignores one outside the range: 1200 of 1000
    // shows as full.
    if (gauge->maximum() != maximum)
        gauge->setRange(0, std::max(1, maximum));
    gauge->setValue(std::clamp(value, 0, std::max(1, maximum)));
}

SupersizeOptions SuperPanel::Options() const
{
    SupersizeOptions options;
    options.keepFile = keepBox->isChecked();
    options.openAsSource = sourceBox->isChecked();
    return options;
}

QStringList SuperPanel::LogLines() const
{
    QStringList lines;
    for (int i = 0; i < log->count(); ++i)
        lines.append(log->item(i)->text());
    return lines;
}
