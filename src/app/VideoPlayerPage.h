#pragma once
// The "Video player" tab: plays the video of the last run (or steps through the test mode's
// numbered pictures), frame by frame from the core's FFmpeg reader into a picture view, with
// play, pause, stop, repeat, a position bar and its time label.

#include <QWidget>

#include <QTimer>

#include <memory>

class QLabel;
class QPushButton;
class QSlider;
class VideoReader;
struct Workspace;

class VideoPlayerPage : public QWidget
{
public:
    explicit VideoPlayerPage(Workspace& ws, QWidget* parent = nullptr);
    ~VideoPlayerPage() override;

    // Connects to the video the last run made (ws.VideoFile), paused at its first frame; in test
    // mode to its numbered pictures. False when there is nothing to show.
    bool LoadVideo();
    // Lets go of the video file (before a new run writes it again).
    void Disconnect();

    void PlayVideo();
    void PauseVideo();
    void StopVideo();
    void RepeatVideo();
    // The bar released: the frame at its position, paused.
    void VideoBarMouseUp();

    [[nodiscard]] bool Connected() const;
    [[nodiscard]] bool Playing() const { return timer.isActive(); }
    [[nodiscard]] bool Repeating() const { return repeat; }
    // The frame shown (its index), and the picture itself.
    [[nodiscard]] int Position() const { return position; }
    [[nodiscard]] QImage CurrentFrame() const { return current; }
    // Shows the player buttons unless in test mode.
    void ShowButtons(bool shown);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void NewFrame();
    void Show(const QImage& frame);
    void ShowTestFrame(int value);
    void UpdateTimeLabel();
    [[nodiscard]] QString TimeText() const;

    Workspace& ws;
    std::unique_ptr<VideoReader> reader;
    QTimer timer;
    QLabel* view;
    QLabel* timeLabel;
    QSlider* bar;
    QPushButton* playButton;
    QPushButton* pauseButton;
    QPushButton* stopButton;
    QPushButton* repeatButton;
    QImage current;
    int position = 0;
    bool repeat = false;
    bool testFrames = false;
};
