#pragma once
// Only one copy of the desktop program runs at a time: a second start hands its arguments to the
// first over a local socket and ends; the first brings its window to the front.

#include <QObject>
#include <QStringList>

#include <functional>

class QLocalServer;

class SingleInstance : public QObject
{
public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);

    // True when another copy took the arguments (this one then ends).
    [[nodiscard]] bool HandOver(const QStringList& arguments);
    // Listens for later starts; false when the name cannot be taken (another copy answers on it).
    bool Listen();
    // The arguments of a later start. Called from the event loop after the socket's handler has
    // returned, so that it may count a long text (and let events run) without the socket going
    // away beneath it.
    std::function<void(const QStringList&)> received;

    // The name of the program's socket: one per user and display, in the user's runtime folder.
    [[nodiscard]] static QString DefaultName();
    // The display part of that name: the X display or Wayland socket, "none" without either.
    [[nodiscard]] static QString DisplayTag();

private:
    [[nodiscard]] bool SomeoneAnswers() const;

    QString name;
    QLocalServer* server = nullptr;
};
