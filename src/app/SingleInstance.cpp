/*
 * Passes a start's arguments to a running copy over a local socket, as one QStringList written by
 * QDataStream. HandOver has to be tried before Listen: when the name is taken, Listen removes the
 * socket behind it, which must not be that of a living copy.
 */
#include "SingleInstance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

SingleInstance::SingleInstance(const QString& socketName, QObject* parent) : QObject(parent), name(socketName) {}

// The user id keeps the users of one machine apart: id 1000 gives "nembrisca-1000".
QString SingleInstance::DefaultName() { return QStringLiteral("nembrisca-%1").arg(getuid()); }

bool SingleInstance::HandOver(const QStringList& arguments)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // No connection within half a second counts as no other copy running.
    if (!socket.waitForConnected(500))
        return false;
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << arguments;
    socket.write(message);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen()
{
    server = new QLocalServer(this);
    // Must come before listen(), which applies it when creating the socket.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        // A socket left behind by a copy that ended without closing it.
        QLocalServer::removeServer(name);
        if (!server->listen(name))
            return false;
    }
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                QDataStream stream(socket->readAll());
                QStringList arguments;
                stream >> arguments;
                if (stream.status() == QDataStream::Ok && received)
                    received(arguments);
            });
        }
    });
    return true;
}
