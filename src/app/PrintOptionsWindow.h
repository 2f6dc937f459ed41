#pragma once
// TForm2, "Print options": a small preview of the glossel on an outline of the page, with the
// orientation, the page fill, the scale, centring and the poster's pages per side. OK prints
// through the print dialog; every sheet is drawn again from the placed words at the printer's
// resolution.

#include "print/PrintTiling.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class PageOutline;
struct Workspace;

class PrintOptionsWindow : public QDialog
{
public:
    PrintOptionsWindow(Workspace& ws, QWidget* parent = nullptr);

    // Shows the window for a picture (a copy of the viewer's): one page per side, the preview fitted.
    void FormInitiate(const QImage& picture);
    // The captions and hints of the current language.
    void ApplyLanguage();

    // The handlers of the controls.
    void ChangeOrientation();
    void CenterImage();
    void ScaleChange();
    void SetPageFill();
    void SetNrOfPages();
    // OK prints, Cancel does not; both hide the window.
    void MakeChoice(bool print);

    // What the controls say now.
    [[nodiscard]] PrintChoices Choices() const;
    [[nodiscard]] int PagesPerSide() const { return pagesPerSide; }

    // Asks for the printer (the print dialog); tests and the unattended start answer themselves.
    std::function<bool(QPrinter& printer)> askPrinter;
    // Where a failed print is said.
    std::function<void(const QString& reason)> printFailed;
    // Called after a print with the number of sheets sent.
    std::function<void(int sheets)> printed;

private:
    void PrintBmp();

    Workspace& ws;
    QImage picture;
    int pagesPerSide = 1;
    QGroupBox* orientationBox;
    QRadioButton* orient1;
    QRadioButton* orient2;
    QGroupBox* positionBox;
    QCheckBox* fillBox;
    QCheckBox* centerBox;
    QLabel* label2;
    QSlider* scaleBar;
    QLabel* label3;
    QLabel* label4;
    QSpinBox* divsUD;
    QLabel* label5;
    PageOutline* outline;
    QPushButton* okBtn;
    QPushButton* cancelBtn;
};
