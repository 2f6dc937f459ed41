#include "SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <unistd.h>

SingleInstance::SingleInstance(const QString& socketName, QObject* parent) : QObject(parent), name(socketName)
{
}

QString SingleInstance::DisplayTag()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("none");
    // A display name such as ":0.0" or "host:10" becomes a file-name part.
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return display;
}

QString SingleInstance::DefaultName()
{
    const QString leaf = QStringLiteral("nembrisca-%1-%2").arg(getuid()).arg(DisplayTag());
    // The runtime folder belongs to the user alone; without one, Qt's own place for local sockets
    // (the temporary folder) still keeps the user's id in the name.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty() || !QDir(runtime).exists())
        return leaf;
    return QDir(runtime).filePath(leaf);
}

bool SingleInstance::HandOver(const QStringList& arguments)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(500))
        return false;
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << arguments;
    socket.write(message);
    if (!socket.waitForBytesWritten(2000))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return true;
}

bool SingleInstance::SomeoneAnswers() const
{
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool answers = probe.waitForConnected(300);
    probe.abort();
    return answers;
}

bool SingleInstance::Listen()
{
    // A copy that still answers keeps its socket (listening would take the name from it); only
    // one left behind by a copy that ended without closing it is taken over.
    if (SomeoneAnswers())
        return false;
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        QLocalServer::removeServer(name);
        if (!server->listen(name))
            return false;
    }
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto* stream = new QDataStream(socket);
            connect(socket, &QObject::destroyed, this, [stream] { delete stream; });
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, stream] {
                // A long message arrives in pieces: wait for the whole list.
                stream->startTransaction();
                QStringList arguments;
                *stream >> arguments;
                if (!stream->commitTransaction())
                    return;
                // Leave the socket's handler before the window counts the text.
                QPointer<SingleInstance> self(this);
                QMetaObject::invokeMethod(
                    this,
                    [self, arguments] {
                        if (self && self->received)
                            self->received(arguments);
                    },
                    Qt::QueuedConnection);
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}
