/*
 * Runs a local server named after this process id and emits reloadRequested whenever a single read
 * from a connected client contains the text "0x0600". Each accepted socket is deleted after its
 * peer disconnects.
 */
#include "app/ReloadListener.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

namespace gw {

ReloadListener::ReloadListener(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    // A server of the same name left behind earlier is removed first, since listen fails while
    // that name is still taken.
    QLocalServer::removeServer(serverName());
    if (!m_server->listen(serverName()))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("0x0600"))
                    Q_EMIT reloadRequested();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString ReloadListener::serverName() { return QStringLiteral("gridwright-%1").arg(QCoreApplication::applicationPid()); }

bool ReloadListener::isListening() const { return m_server->isListening(); }

} // namespace gw
