#pragma once
// The small auxiliary windows of the main window: the start-up notice and the about window.

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class StartupNotice : public QDialog
{
public:
    // An example project offered at the start: its name, its file and its small picture.
    struct Example
    {
        QString name;
        QString project;
        QString picture;
    };
    StartupNotice(const QString& first, const QString& second, const QString& checkCaption,
                  const QString& buttonCaption, const QString& examplesCaption,
                  const QList<Example>& examples, QWidget* parent = nullptr);
    // The check box's state goes into the setting "ShowAdmin".
    std::function<void(bool)> showAdminChanged;
    // A click on an example hands its project file over (the notice is closed by then).
    std::function<void(const QString&)> exampleChosen;
};

class AboutWindow : public QDialog
{
public:
    AboutWindow(const QString& caption, const QString& versionText, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
