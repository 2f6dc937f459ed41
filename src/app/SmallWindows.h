#pragma once
// The small auxiliary windows of the main window: the start-up notice and the about window.

#include <QDialog>

#include <functional>

class StartupNotice : public QDialog
{
public:
    StartupNotice(const QString& first, const QString& second, const QString& checkCaption, const QString& buttonCaption,
                  QWidget* parent = nullptr);
    // The check box's state goes into the setting "ShowAdmin".
    std::function<void(bool)> showAdminChanged;
};

class AboutWindow : public QDialog
{
public:
    AboutWindow(const QString& caption, const QString& versionText, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
