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
    // Listens for later starts; false when the name cannot be taken.
    bool Listen();
    // The arguments of a later start.
    std::function<void(const QStringList&)> received;

    // The per-user name of the program's socket.
    [[nodiscard]] static QString DefaultName();

private:
    QString name;
    QLocalServer* server = nullptr;
};
