#pragma once
// The web-update window: reads the update information page, shows the product, the file name,
// the own and the offered version, and downloads the offered file to where the person chooses.
// The download is saved, never run.

#include <QDialog>
#include <QHash>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class WebUpdateWindow : public QDialog
{
public:
    // texts: [temporary] key -> text.
    WebUpdateWindow(const std::function<QString(int)>& texts, const QString& ownVersion,
                    QWidget* parent = nullptr);

    // Fetches the information page; AfterGetInfo and UpdateAvailable follow.
    void FetchInformation(const QString& address);
    // Where the download is saved (the save dialog); empty cancels it.
    std::function<QString(const QString& proposedName)> askSavePath;
    // Called when a newer version is offered (the window shows itself then).
    std::function<void()> updateAvailable;
    // A failure of the page or the download, in words.
    std::function<void(const QString&)> failed;

    [[nodiscard]] int GaugeValue() const;
    [[nodiscard]] int GaugeMaximum() const;

private:
    void AfterGetInfo(const QHash<QString, QString>& values);
    void StartDownload();

    std::function<QString(int)> text;
    QString ownVersion;
    QString downloadAddress;
    QString clientName;
    QLabel* values[4];
    QLabel* status1;
    QLabel* status2;
    QProgressBar* gauge;
    QPushButton* action;
};
