/*
 * Shows either a video through the reader or numbered test pictures, one of the two at a time.
 * LoadVideo drops what was shown, picks the source and shows its first frame; after that the timer
 * drives NewFrame for a video, while the bar's value drives ShowTestFrame for test pictures. Both
 * ways end in Show, which keeps the unscaled frame in current. The index in position feeds the bar
 * and the time label. Code that moves the bar blocks its signals, so that only the person's own
 * moves count as stepping.
 */
#include "VideoPlayerPage.h"

#include "engine/Video.h"
#include "model/Workspace.h"
#include "render/VideoReader.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

VideoPlayerPage::VideoPlayerPage(Workspace& workspace, QWidget* parent)
    : QWidget(parent), ws(workspace), reader(std::make_unique<VideoReader>())
{
    setObjectName(QStringLiteral("TabVideo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    view = new QLabel(this);
    view->setObjectName(QStringLiteral("VideoPlayer"));
    view->setAlignment(Qt::AlignCenter);
    view->setMinimumSize(320, 180);
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view->setStyleSheet(QStringLiteral("background: black;"));
    layout->addWidget(view, 1);

    bar = new QSlider(Qt::Horizontal, this);
    bar->setObjectName(QStringLiteral("VideoBar"));
    // An empty range until LoadVideo knows how many frames there are.
    bar->setRange(0, 0);
    layout->addWidget(bar);

    auto* row = new QHBoxLayout;
    const auto button = [this, row](const char* name, const QString& text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setFixedWidth(44);
        row->addWidget(made);
        return made;
    };
    playButton = button("PlayBtn", QStringLiteral("▶"));
    pauseButton = button("PauseBtn", QStringLiteral("❚❚"));
    stopButton = button("StopBtn", QStringLiteral("■"));
    repeatButton = button("RepeatBtn", QStringLiteral("↻"));
    repeatButton->setCheckable(true);
    row->addSpacing(12);
    timeLabel = new QLabel(this);
    timeLabel->setObjectName(QStringLiteral("Label2"));
    row->addWidget(timeLabel);
    row->addStretch(1);
    layout->addLayout(row);

    connect(playButton, &QPushButton::clicked, this, [this] { PlayVideo(); });
    connect(pauseButton, &QPushButton::clicked, this, [this] { PauseVideo(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { StopVideo(); });
    connect(repeatButton, &QPushButton::clicked, this, [this] { RepeatVideo(); });
    connect(bar, &QSlider::sliderReleased, this, [this] { VideoBarMouseUp(); });
    // Test pictures follow the bar while it is dragged. A video waits for the release, so a drag
    // costs one seek and not one for each value passed.
    connect(bar, &QSlider::valueChanged, this, [this](int value) {
        if (testFrames)
            ShowTestFrame(value);
    });
    connect(&timer, &QTimer::timeout, this, [this] { NewFrame(); });
    UpdateTimeLabel();
}

VideoPlayerPage::~VideoPlayerPage() = default;

// Test pictures count as connected although the reader stays closed for them.
bool VideoPlayerPage::Connected() const
{
    return testFrames || reader->IsOpen();
}

void VideoPlayerPage::ShowButtons(bool shown)
{
    for (QPushButton* each : {playButton, pauseButton, stopButton, repeatButton})
        each->setVisible(shown);
}

// Puts the page back to its empty state. The timer stops before the reader closes, so no tick asks
// a closed reader for a frame.
void VideoPlayerPage::Disconnect()
{
    timer.stop();
    reader->Close();
    testFrames = false;
    current = QImage();
    position = 0;
    view->clear();
    const QSignalBlocker blocker(bar);
    bar->setRange(0, 0);
    UpdateTimeLabel();
}

// Disconnect has emptied current, so the result is true only if this call itself brought a picture
// to show.
bool VideoPlayerPage::LoadVideo()
{
    Disconnect();
    if (!ws.VideoReady || ws.VideoFile.isEmpty())
        return false;
    ShowButtons(!ws.VideoTestFrames);
    if (ws.VideoTestFrames) {
        testFrames = true;
        {
            const QSignalBlocker blocker(bar);
            // A negative maximum is raised to 0, which leaves the bar with the single position 0.
            bar->setRange(0, std::max(0, ws.VideoBarMaximum));
            bar->setValue(0);
        }
        ShowTestFrame(0);
        return !current.isNull();
    }
    if (!reader->Open(ws.VideoFile))
        return false;
    {
        const QSignalBlocker blocker(bar);
        // Frames count from 0: a video of 240 frames gives the range 0 to 239, and a frame count
        // of 0 still gives a valid range.
        bar->setRange(0, std::max(0, reader->FrameCount() - 1));
        bar->setValue(0);
    }
    QImage frame;
    if (reader->FrameAt(0, frame)) {
        position = 0;
        Show(frame);
    }
    UpdateTimeLabel();
    return !current.isNull();
}

void VideoPlayerPage::PlayVideo()
{
    if (!reader->IsOpen() || testFrames)
        return;
    // A reader that reports no rate is played at 24 frames a second. The interval is in whole
    // milliseconds, at least 1: 24 frames give 1000 / 24 = 41.67, rounded to 42, and 30 give 33.
    const double fps = reader->FramesPerSecond() > 0 ? reader->FramesPerSecond() : 24.0;
    timer.start(std::max(1, static_cast<int>(std::lround(1000.0 / fps))));
}

void VideoPlayerPage::PauseVideo()
{
    timer.stop();
}

// Goes back to the first frame but keeps the file open, so PlayVideo can start again. In test mode
// the reader is closed and nothing happens.
void VideoPlayerPage::StopVideo()
{
    if (!reader->IsOpen())
        return;
    timer.stop();
    QImage frame;
    if (reader->FrameAt(0, frame)) {
        position = 0;
        Show(frame);
    }
    const QSignalBlocker blocker(bar);
    bar->setValue(0);
    UpdateTimeLabel();
}

void VideoPlayerPage::RepeatVideo()
{
    repeat = !repeat;
    // A click has already toggled the checkable button; setting it from repeat also keeps it right
    // when this is called from code.
    repeatButton->setChecked(repeat);
}

void VideoPlayerPage::VideoBarMouseUp()
{
    if (testFrames || !reader->IsOpen())
        return;
    timer.stop();
    QImage frame;
    if (reader->FrameAt(bar->value(), frame)) {
        // The position is taken from the reader, not from the bar, so the label tells where the
        // reader really stands.
        position = reader->Position();
        Show(frame);
    }
    UpdateTimeLabel();
}

void VideoPlayerPage::NewFrame()
{
    QImage frame;
    // With repeat on, a first frame that cannot be read also stops the timer, so the page does not
    // go on trying at every tick.
    if (!reader->NextFrame(frame)) {
        // The end: round again with repeat on, else wait at the last frame.
        if (repeat && reader->FrameAt(0, frame)) {
            position = 0;
            Show(frame);
        } else {
            timer.stop();
        }
    } else {
        position = reader->Position();
        Show(frame);
    }
    const QSignalBlocker blocker(bar);
    bar->setValue(position);
    UpdateTimeLabel();
}

void VideoPlayerPage::Show(const QImage& frame)
{
    // The frame is kept at its own size, so that each resize scales from the original and not from
    // an already scaled picture.
    current = frame;
    if (frame.isNull()) {
        view->clear();
        return;
    }
    view->setPixmap(
        QPixmap::fromImage(frame.scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void VideoPlayerPage::ShowTestFrame(int value)
{
    // When the numbered file does not exist, the picture and position shown before stay as they
    // are.
    const QString file = TestFramePath(ws, value);
    if (QFileInfo::exists(file)) {
        position = value;
        Show(QImageReader(file).read());
    }
    UpdateTimeLabel();
}

QString VideoPlayerPage::TimeText() const
{
    const QString text = ws.Lang(SectionInterface(), 139).trimmed();
    return text.isEmpty() ? QStringLiteral("Time") : text;
}

void VideoPlayerPage::UpdateTimeLabel()
{
    // Without a video there is nothing to play, stop or seek.
    const bool connected = Connected();
    for (QWidget* control :
         std::initializer_list<QWidget*>{playButton, pauseButton, stopButton, repeatButton, bar})
        control->setEnabled(connected);
    if (testFrames)
        timeLabel->setText(TestFrameLabel(TimeText(), position, bar->maximum()));
    else
        timeLabel->setText(
            VideoTimeLabel(TimeText(), reader->IsOpen() ? position * reader->TimePerFrame() : 0));
}

void VideoPlayerPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!current.isNull())
        Show(current);
}
