/*
 * Routes changes of the video settings to the core functions that depend on them. SettingChanged
 * picks its branch by the control's name, works on the shared Workspace and, for a new video type,
 * refills the list of frame sizes. UpdatePictures refreshes the length and the enabled state
 * together. Controls are looked up by name through the binder, and one it does not give is passed
 * over.
 */
#include "VideoPanel.h"

#include "app/ControlBinder.h"
#include "engine/Canvas.h"
#include "engine/Video.h"
#include "model/Workspace.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

bool ChangesTheLength(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("VidBar"),     QStringLiteral("VidExplBar"), QStringLiteral("RotVarBar"),
        QStringLiteral("SizeVarBar"), QStringLiteral("CB24"),       QStringLiteral("CB25"),
        QStringLiteral("CB30"),       QStringLiteral("CBLeadIn"),   QStringLiteral("CBLeadOut"),
        QStringLiteral("InLen"),      QStringLiteral("OutLen"),     QStringLiteral("CBVidRot"),
        QStringLiteral("CBVidSize")};
    return names.contains(name);
}

} // namespace

VideoPanel::VideoPanel(Workspace& workspace, ControlBinder& controlBinder, QWidget* parent)
    : SettingsPanel(PanelId::Vid, workspace, controlBinder, parent)
{
    // A video has one frame rate: ticking one of the three boxes clears the others.
    auto* rates = new QButtonGroup(this);
    rates->setObjectName(QStringLiteral("FrameRates"));
    rates->setExclusive(true);
    for (const char* name : {"CB24", "CB25", "CB30"})
        if (auto* box = qobject_cast<QAbstractButton*>(binder.Control(QString::fromLatin1(name))))
            rates->addButton(box);
    layout->addStretch(1);
    ApplyEnabled();
}

void VideoPanel::ApplyEnabled()
{
    // CBSyncSize can be ticked only while SetVideoPath returns true for the current settings, so
    // this runs again after each RBPath change.
    if (QWidget* sync = binder.Control(QStringLiteral("CBSyncSize")))
        sync->setEnabled(SetVideoPath(ws.Settings));
}

void VideoPanel::UpdatePictures()
{
    (void)VidBarChange(ws);
    ApplyEnabled();
}

// True for the branches that settle the change here. Unknown names give false, and so does
// CBShuffle, although it refreshes the size first.
bool VideoPanel::SettingChanged(const QString& name)
{
    if (ChangesTheLength(name)) {
        (void)VidBarChange(ws);
        return true;
    }
    if (name == QLatin1String("VideoTypeBox")) {
        const QStringList items = SelectVideoType(ws, true);
        if (auto* sizes = qobject_cast<QComboBox*>(binder.Control(QStringLiteral("VideoSizesBox")))) {
            // Clearing the list moves its index to -1 and filling it moves it to 0. Unblocked,
            // both would be reported like a choice of the person before the index from the
            // settings is set.
            const QSignalBlocker blocker(sizes);
            sizes->clear();
            sizes->addItems(items);
            sizes->setCurrentIndex(ws.Settings.VideoSizesBox);
        }
        (void)ShowVideoSize(ws);
        SizeShapeChange(ws); // the canvas follows the frame size
        return true;
    }
    if (name == QLatin1String("VideoSizesBox")) {
        SelectVideoSize(ws);
        (void)ShowVideoSize(ws);
        SizeShapeChange(ws);
        return true;
    }
    if (name == QLatin1String("CodecBox")) {
        SelectCodec(ws);
        return true;
    }
    if (name.startsWith(QLatin1String("RBPath"))) {
        ApplyEnabled();
        return true;
    }
    if (name == QLatin1String("CBTest")) {
        if (testModeChanged)
            testModeChanged(PlayerButtonsShown(ws.Settings));
        return true;
    }
    if (name == QLatin1String("CBShuffle"))
        (void)ShowVideoSize(ws);
    return false;
}
