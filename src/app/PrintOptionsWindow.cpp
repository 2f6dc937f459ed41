/*
 * Lets a person choose how a picture is laid on paper, shows the result in a small page outline,
 * and prints it. Each control's handler ends in CenterImage, which copies the present Choices into
 * the outline and asks for a repaint; the outline computes its layout with the function
 * ComputePrintLayout on a page of its own size. FormInitiate supplies the preview picture and sets
 * the page count back to one, so it belongs before each showing. OK leads through MakeChoice to
 * PrintBmp, which takes its source from the workspace, not from the preview.
 */
#include "PrintOptionsWindow.h"

#include "app/ObjectText.h"

#include "model/Workspace.h"
#include "shell/LanguageControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

// The outline of the page for the orientation, with the preview of the picture where the print
// puts it and short marks at the borders of the poster's sheets.
class PageOutline : public QWidget
{
public:
    explicit PageOutline(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("PageOutline"));
        // The page's 260 plus 12 on each side makes a square of 284. The short side of 184 leaves
        // 50 on each side, so both orientations sit in the middle and the widget keeps its size
        // when the page is turned.
        setFixedSize(kBox + 24, kBox + 24);
    }

    static constexpr int kBox = 260; // the preview's long side

    // The page: 260 by round(260 / sqrt 2) = 184, landscape at (12, 50), portrait at (50, 12).
    [[nodiscard]] QRect PageRect() const
    {
        const int shortSide = static_cast<int>(std::lround(kBox / std::sqrt(2.0)));
        return landscape ? QRect(12, 50, kBox, shortSide) : QRect(50, 12, shortSide, kBox);
    }

    QImage picture;
    PrintChoices choices;
    bool landscape = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect page = PageRect();
        painter.fillRect(page, Qt::white);
        if (!picture.isNull()) {
            // The same layout as the print, on a page of the preview's size.
            const PrintLayout layout =
                ComputePrintLayout(picture.width(), picture.height(), QSizeF(page.size()), choices);
            // Converts the layout's units into preview pixels; one factor for both directions
            // keeps the picture's proportions.
            const double k = static_cast<double>(page.width()) / layout.pageWidth;
            const QRectF target(page.left() + layout.offsetX * k, page.top() + layout.offsetY * k,
                                layout.scaledWidth * k, layout.scaledHeight * k);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            // Parts of the picture that reach past the page are cut off here, as the paper would
            // cut them; clipping ends before the sheet marks, which lie outside the page.
            painter.setClipRect(page);
            painter.drawImage(target, picture);
            painter.setClipping(false);
        }
        // Keeps the divisor at 1 or more. With one page per side the loop does not run and no cut
        // lines appear.
        const int n = std::clamp(choices.pagesPerSide, 1, kMaxPagesPerSide);
        QPen dashed(QColor(0, 0, 0, 110), 1, Qt::DashLine);
        for (int i = 1; i < n; ++i) {
            // Each line is rounded from the full width rather than by adding up a rounded step, so
            // errors do not grow. For three sheets across a landscape page: 260 / 3 gives 87 and
            // 520 / 3 gives 173, so the lines stand at x = 99 and 185.
            const int x =
                static_cast<int>(std::lround(static_cast<double>(i) * page.width() / n)) + page.left();
            const int y =
                static_cast<int>(std::lround(static_cast<double>(i) * page.height() / n)) + page.top();
            // Light under dark, so that the cut lines show on any glossel.
            for (const QPen& pen : {QPen(QColor(255, 255, 255, 150), 1), dashed}) {
                painter.setPen(pen);
                painter.drawLine(x, page.top(), x, page.bottom());
                painter.drawLine(page.left(), y, page.right(), y);
            }
            // The marks outside the frame, where a poster's sheets are cut.
            painter.setPen(QPen(Qt::black, 1));
            // Five pixels long, the marks fit into the 12 pixel margin around the page's long
            // side.
            painter.drawLine(x, page.top() - 5, x, page.top() - 1);
            painter.drawLine(x, page.bottom() + 1, x, page.bottom() + 5);
            painter.drawLine(page.left() - 5, y, page.left() - 1, y);
            painter.drawLine(page.right() + 1, y, page.right() + 5, y);
        }
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // A one pixel pen draws a rectangle one pixel wider and higher than its size, so it is
        // shrunk by one to keep the frame on the page's edge pixels.
        painter.drawRect(page.adjusted(0, 0, -1, -1));
    }
};

PrintOptionsWindow::PrintOptionsWindow(Workspace& workspace, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), ws(workspace)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Print options"));

    outline = new PageOutline(this);

    orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
    orientationBox->setObjectName(QStringLiteral("OrientationBox"));
    orient1 = new QRadioButton(QStringLiteral(" Landscape"), orientationBox);
    orient1->setObjectName(QStringLiteral("Orient1"));
    orient2 = new QRadioButton(QStringLiteral(" Portrait"), orientationBox);
    orient2->setObjectName(QStringLiteral("Orient2"));
    orient1->setChecked(true);
    auto* orientationLayout = new QHBoxLayout(orientationBox);
    orientationLayout->addWidget(orient1);
    orientationLayout->addWidget(orient2);

    positionBox = new QGroupBox(QStringLiteral("Position"), this);
    positionBox->setObjectName(QStringLiteral("PositionBox"));
    fillBox = new QCheckBox(QStringLiteral(" Fill the page"), positionBox);
    fillBox->setObjectName(QStringLiteral("FillBox"));
    fillBox->setChecked(true);
    centerBox = new QCheckBox(QStringLiteral(" Center the picture"), positionBox);
    centerBox->setObjectName(QStringLiteral("CenterBox"));
    label2 = new QLabel(QStringLiteral("Scale"), positionBox);
    label2->setObjectName(QStringLiteral("Label2"));
    // The bar counts in per cent of the fill size, 10 to 100.
    scaleBar = new QSlider(Qt::Horizontal, positionBox);
    scaleBar->setObjectName(QStringLiteral("ScaleBar"));
    scaleBar->setRange(10, 100);
    scaleBar->setValue(100);
    label3 = new QLabel(QStringLiteral("100%"), positionBox);
    label3->setObjectName(QStringLiteral("Label3"));
    // Room for the widest value, so the slider beside it does not change length as the number goes
    // from 10 to 100.
    label3->setMinimumWidth(label3->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    auto* positionLayout = new QGridLayout(positionBox);
    positionLayout->addWidget(fillBox, 0, 0, 1, 3);
    positionLayout->addWidget(centerBox, 1, 0, 1, 3);
    positionLayout->addWidget(label2, 2, 0);
    positionLayout->addWidget(scaleBar, 2, 1);
    positionLayout->addWidget(label3, 2, 2);

    label4 = new QLabel(QStringLiteral("Number of pages"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    divsUD = new QSpinBox(this);
    divsUD->setObjectName(QStringLiteral("DivsUD"));
    divsUD->setRange(1, kMaxPagesPerSide);
    divsUD->setValue(1);
    label5 = new QLabel(QStringLiteral("1"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setMinimumWidth(label5->fontMetrics().horizontalAdvance(QStringLiteral("256")) + 4);
    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(label4);
    pagesRow->addStretch(1);
    pagesRow->addWidget(divsUD);
    pagesRow->addWidget(label5);

    okBtn = new QPushButton(QStringLiteral("OK"), this);
    okBtn->setObjectName(QStringLiteral("OKBtn"));
    okBtn->setDefault(true);
    cancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn);
    buttons->addWidget(cancelBtn);

    auto* controls = new QVBoxLayout;
    controls->addWidget(orientationBox);
    controls->addWidget(positionBox);
    controls->addLayout(pagesRow);
    controls->addStretch(1);
    controls->addLayout(buttons);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 10, 10);
    row->addWidget(outline, 0, Qt::AlignTop);
    row->addLayout(controls, 1);

    // The two radio buttons exclude each other, so orient1 toggles at every change of orientation;
    // connecting orient2 as well would run the handler twice. The connections come after the
    // starting values, so none of those calls a handler.
    connect(orient1, &QRadioButton::toggled, this, [this] { ChangeOrientation(); });
    connect(fillBox, &QCheckBox::toggled, this, [this] { SetPageFill(); });
    connect(centerBox, &QCheckBox::toggled, this, [this] { CenterImage(); });
    connect(scaleBar, &QSlider::valueChanged, this, [this] { ScaleChange(); });
    connect(divsUD, &QSpinBox::valueChanged, this, [this] { SetNrOfPages(); });
    connect(okBtn, &QPushButton::clicked, this, [this] { MakeChoice(true); });
    connect(cancelBtn, &QPushButton::clicked, this, [this] { MakeChoice(false); });

    // Returns false when the dialog is cancelled, which makes PrintBmp stop without printing.
    askPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    // The texts come first because their lengths decide the minimum size used by resize.
    // SetPageFill then brings the slider, the percentage and the outline in line with the ticked
    // fill box.
    ApplyLanguage();
    SetPageFill();
    resize(minimumSizeHint().expandedTo(QSize(465, 289)));
}

void PrintOptionsWindow::ApplyLanguage()
{
    ForEachControlText(ws.Texts, LanguageWindow::PrintOptions,
                       [this](const ControlText& entry, const QString& text) {
                           // The window's own caption comes below, with its English fallback.
                           if (entry.control != objectName())
                               SetObjectText(findChild<QObject*>(entry.control), text);
                       });
    // An empty hint is skipped, so a control keeps the tool tip it had, unlike the window title,
    // which falls back to English.
    for (const ControlHint& entry : ControlHints()) {
        if (entry.window != LanguageWindow::PrintOptions)
            continue;
        const QString hint = ws.Texts.Hint(entry.key);
        if (auto* widget = findChild<QWidget*>(entry.control); widget && !hint.isEmpty())
            widget->setToolTip(hint);
    }
    const QString title = ws.Lang(QStringLiteral("printer"), 11).trimmed();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Print options") : title);
}

void PrintOptionsWindow::FormInitiate(const QImage& copy)
{
    picture = copy;
    pagesPerSide = 1;
    {
        // The blocker stops SetNrOfPages from running, so the member and the label are set by hand
        // here. All three must agree: the spin box, pagesPerSide and the label.
        const QSignalBlocker blocker(divsUD);
        divsUD->setValue(1);
    }
    label5->setText(QStringLiteral("1"));
    // Scaled once to fit 520 by 520, twice the outline's long side, so repaints work on a small
    // image: 4000 by 3000 becomes 520 by 390. A null picture stays null and the outline shows an
    // empty page.
    outline->picture = picture.isNull() ? QImage()
                                        : picture.scaled(PageOutline::kBox * 2, PageOutline::kBox * 2,
                                                         Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Called last, so that the repaint it asks for already has the new picture and page count.
    // Orientation, fill, centring and scale stay as the person left them.
    ChangeOrientation();
}

// The outline keeps its own landscape flag beside the one in its choices: PageRect turns the page
// by the first, the layout uses the second. Both must change together, which this method sees to.
void PrintOptionsWindow::ChangeOrientation()
{
    outline->landscape = orient1->isChecked();
    SetPageFill();
    CenterImage();
}

// Despite its name, the common last step of the handlers: it reads all the controls afresh, so a
// new option needs to be added in Choices and not here.
void PrintOptionsWindow::CenterImage()
{
    outline->choices = Choices();
    outline->update();
}

// Filling the page moves the slider to its maximum with signals blocked, then calls ScaleChange
// directly. The direct call is needed because a slider already at 100 would send no signal.
// Unticking leaves the slider at 100 and just enables it.
void PrintOptionsWindow::SetPageFill()
{
    if (fillBox->isChecked()) {
        const QSignalBlocker blocker(scaleBar);
        scaleBar->setValue(scaleBar->maximum());
    }
    ScaleChange();
    scaleBar->setEnabled(!fillBox->isChecked());
    label2->setEnabled(!fillBox->isChecked());
}

void PrintOptionsWindow::ScaleChange()
{
    const double percent = std::min(100.0, Choices().scale * 100.0);
    label3->setText(QString::asprintf("%2.0f", percent) + QLatin1Char('%'));
    CenterImage();
}

// The spin box counts pages along one side, the label shows the sheets in all: 3 gives 9.
void PrintOptionsWindow::SetNrOfPages()
{
    pagesPerSide = divsUD->value();
    label5->setText(QString::number(pagesPerSide * pagesPerSide));
    CenterImage();
}

// With the fill box ticked the scale is 1.0 whatever the slider says; otherwise 35 on the slider
// becomes 0.35. The page count comes from the member, so it must be set before this is called.
PrintChoices PrintOptionsWindow::Choices() const
{
    PrintChoices choices;
    choices.landscape = orient1->isChecked();
    choices.pageFill = fillBox->isChecked();
    choices.scale = choices.pageFill ? 1.0 : scaleBar->value() / 100.0;
    choices.center = centerBox->isChecked();
    choices.pagesPerSide = pagesPerSide;
    return choices;
}

// The window is hidden in each case, also when printing fails or the print dialog is cancelled; a
// failure is told through printFailed.
void PrintOptionsWindow::MakeChoice(bool print)
{
    if (print)
        PrintBmp();
    hide();
}

void PrintOptionsWindow::PrintBmp()
{
    const PrintSource source = PrintSourceOf(ws);
    // With neither texts nor a picture there is nothing to put on paper, so the message is given
    // before a printer is set up or a dialog opens.
    if (source.scene.texts.empty() && source.picture.isNull()) {
        if (printFailed)
            printFailed(ws.Lang(QStringLiteral("messages"), 97));
        return;
    }
    // The print dialog is not kept under this window.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Nembrisca Print"));
    // Set before the dialog, so that it starts from the orientation chosen in this window.
    printer.setPageOrientation(orient1->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!askPrinter || !askPrinter(printer))
        return;
    // The dialog may have turned the page: the printer's orientation is the one printed.
    PrintChoices choices = Choices();
    // If Landscape was chosen here and Portrait in the print dialog, the sheets are laid out as
    // portrait. The radio buttons and the preview are not changed to match.
    choices.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    // The printer lives on this method's stack, so the printing has to be finished with it when
    // the call returns. On failure the general message is followed by the result's own text on a
    // new line; on success its value goes to printed.
    const Result<int> result = PrintSheetsOnDevice(source, printer, choices);
    if (!result) {
        if (printFailed)
            printFailed(ws.Lang(QStringLiteral("messages"), 96) + QLatin1Char('\n') + result.Text());
        return;
    }
    if (printed)
        printed(result.Value());
}
