#pragma once
// The progress window of a run: 450 x 110, a title line, a gauge, a status line, the percentage
// and a button that stops the run (the words placed so far stay).

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class ProgressWindow : public QDialog
{
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void Open(const QString& caption, const QString& title, const QString& stopCaption, int maximum,
              std::function<void()> onStop);
    void SetStatus(const QString& text);
    void SetValue(int value);
    void SetMaximum(int maximum);
    [[nodiscard]] int Value() const;
    [[nodiscard]] int Maximum() const;
    // Presses the button, as the person would.
    void Stop();

private:
    void ShowPercent();

    QLabel* titleLabel;
    QProgressBar* gauge;
    QLabel* statusLabel;
    QLabel* percentLabel;
    QPushButton* stopButton;
    std::function<void()> stopAction;
};
