/*
 * Fetches an update page, compares the offered version with the program's own and lets the person
 * save the offered file. FetchInformation passes the parsed page to AfterGetInfo, which fills the
 * labels, keeps the download address and file name, and shows the window only for a newer version.
 * StartDownload then works from those kept values. Results arrive through callbacks, so
 * askSavePath, updateAvailable and failed need to be set before FetchInformation is called.
 */
#include "WebUpdateWindow.h"

#include "app/AppTexts.h"
#include "base/TextFile.h"
#include "text/WebBackend.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

namespace {

// AfterGetInfo looks its values up under these names, so a tag renamed here must be renamed there
// too.
const QStringList& UpdateTags()
{
    static const QStringList tags = {
        QStringLiteral("mxProduct"),        QStringLiteral("mxVersion"),
        QStringLiteral("mxClientSideName"), QStringLiteral("mxDownload"),
        QStringLiteral("mxAuthor"),         QStringLiteral("mxEmail"),
        QStringLiteral("mxRedirection"),    QStringLiteral("mxRunParameters"),
    };
    return tags;
}

// Why a request brought nothing usable.
QString WebFailure(const WebPage& page)
{
    if (page.tooLarge)
        return QStringLiteral("The file is larger than 64 MB.");
    // Status 0 falls through to the error text: a 404 is reported by its number, while status 0
    // with an empty error gives "No answer came."
    if (page.status != 0 && page.status != 200)
        return QStringLiteral("The server answered with status %1.").arg(page.status);
    return page.error.isEmpty() ? QStringLiteral("No answer came.") : page.error;
}

} // namespace

WebUpdateWindow::WebUpdateWindow(const std::function<QString(int)>& texts, const QString& version,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      text(texts), ownVersion(version)
{
    setObjectName(QStringLiteral("WebUpdateWindow"));
    setWindowTitle(QStringLiteral(" Nembrisca web-update "));
    setFixedSize(520, 250);
    auto* frame = new QGroupBox(QStringLiteral(" ") + text(18) + QStringLiteral(" "), this);
    // Integer division puts the frame at x = 13, and it ends at y = 203, above the buttons at 212.
    frame->setGeometry((520 - 493) / 2, 8, 493, 195);
    const int tops[4] = {24, 40, 78, 94};
    // Captions use text keys 11 to 14, in the order in which AfterGetInfo fills values[0] to
    // values[3].
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(text(11 + i) + QStringLiteral(":"), frame);
        caption->setGeometry(15, tops[i], 270, 16);
        values[i] = new QLabel(frame);
        values[i]->setObjectName(QStringLiteral("UpdateValue%1").arg(i + 1));
        values[i]->setGeometry(300, tops[i], 180, 16);
    }
    status1 = new QLabel(frame);
    status1->setObjectName(QStringLiteral("UpdateStatus1"));
    status1->setGeometry(15, 126, 470, 18);
    status1->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 10pt; color: #454545;"));
    status2 = new QLabel(frame);
    status2->setObjectName(QStringLiteral("UpdateStatus2"));
    status2->setGeometry(15, 148, 470, 16);
    gauge = new QProgressBar(frame);
    gauge->setGeometry(8, 170, 476, 16);
    // This range only holds until a progress report with a known total replaces the maximum with a
    // byte count.
    gauge->setRange(0, 100);
    gauge->setValue(0);
    gauge->setTextVisible(false);
    action = new QPushButton(text(16), this);
    action->setObjectName(QStringLiteral("UpdateActionBtn"));
    action->setGeometry(53, 212, 90, 25);
    // Stays disabled until AfterGetInfo finds a newer version that comes with a download address.
    action->setEnabled(false);
    connect(action, &QPushButton::clicked, this, [this] { StartDownload(); });
    auto* closeButton = new QPushButton(text(17), this);
    closeButton->setGeometry(383, 212, 90, 25);
    // Hiding keeps the object and its labels, so a later show() can bring the same window back.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
    status2->setText(text(19) + QStringLiteral("..."));
}

int WebUpdateWindow::GaugeValue() const
{
    return gauge->value();
}
int WebUpdateWindow::GaugeMaximum() const
{
    return gauge->maximum();
}

void WebUpdateWindow::FetchInformation(const QString& address)
{
    WebRequest request;
    request.done = [this](const WebPage& page) {
        if (page.failed || page.tooLarge || page.status != 200) {
            if (failed)
                failed(WebFailure(page));
            return;
        }
        AfterGetInfo(ParseUpdateInformation(QString::fromUtf8(page.body), UpdateTags()));
    };
    if (const Result<void> started = StartWebRequest(QUrl(address), this, std::move(request));
        !started && failed)
        failed(started.Text());
}

void WebUpdateWindow::AfterGetInfo(const QHash<QString, QString>& info)
{
    gauge->setValue(0);
    status1->setText(text(20));
    status2->setText(text(21));
    action->setEnabled(false);
    // Only the last path part is kept as the proposed name: "a/b/setup.bin" becomes "setup.bin". A
    // missing tag gives an empty name.
    clientName = QFileInfo(info.value(QStringLiteral("mxClientSideName"))).fileName();
    downloadAddress = info.value(QStringLiteral("mxDownload"));
    const QString offered = info.value(QStringLiteral("mxVersion"));
    values[0]->setText(info.value(QStringLiteral("mxProduct")));
    values[1]->setText(clientName);
    values[2]->setText(ownVersion);
    values[3]->setText(offered);
    // Without a version tag, or with one that is not newer, the labels are filled but the window
    // is not shown.
    if (!offered.isEmpty() && IsNewerVersion(offered, ownVersion)) {
        status1->setText(text(22));
        status2->setText(text(15));
        action->setEnabled(!downloadAddress.isEmpty());
        show();
        raise();
        if (updateAvailable)
            updateAvailable();
    }
}

void WebUpdateWindow::StartDownload()
{
    // With no askSavePath set, the path is empty just as after a cancel, and no request starts.
    const QString path = askSavePath ? askSavePath(clientName) : QString();
    if (path.isEmpty())
        return;
    const QUrl address(downloadAddress);
    status2->setText(QStringLiteral("%1: %2").arg(text(24), QFileInfo(path).fileName()));
    WebRequest request;
    request.progress = [this](qint64 received, qint64 total) {
        // A total of zero or less gives no scale, so the gauge is left as it was.
        if (total > 0) {
            // The maximum goes first because QProgressBar ignores a value outside its range: 4096
            // of 20000 bytes would be dropped while the maximum is still 100. Both numbers are
            // capped at INT_MAX since the bar counts in int.
            gauge->setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
            gauge->setValue(static_cast<int>(std::min<qint64>(received, INT_MAX)));
        }
    };
    // The path is captured by value, as the callback can run after StartDownload has returned.
    request.done = [this, path](const WebPage& page) {
        gauge->setValue(0);
        if (page.failed || page.tooLarge || page.status != 200) {
            if (failed)
                failed(WebFailure(page));
            return;
        }
        // The file is only saved; running it is left to the person.
        const Result<void> written = WriteFileAtomically(path, page.body);
        if (!written.Ok()) {
            if (failed)
                failed(written.Text());
            return;
        }
        status1->setText(text(23));
        status2->clear();
    };
    if (const Result<void> started = StartWebRequest(address, this, std::move(request)); !started && failed)
        failed(started.Text());
}
