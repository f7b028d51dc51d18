#include "desktop/ActivationServer.h"
#include "desktop/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

struct ActivationServer::Listener
{
    QLocalServer server;
};

ActivationServer::ActivationServer(QObject* parent)
    : QObject(parent)
    , m_listener(std::make_unique<Listener>())
{
    QLocalServer& server = m_listener->server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the instance lock, so a socket file still there was left by an instance that died.
    QLocalServer::removeServer(ActivationServerName());
    server.listen(ActivationServerName());
    connect(&server, &QLocalServer::newConnection, this, [this, &server] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            // What one peer has sent; dropped whole once the peer breaks the rules. It lives as
            // long as the socket, which lives at most as long as the server.
            struct Peer : QObject
            {
                using QObject::QObject;
                QByteArray data;
                bool ignored = false;
            };
            auto* peer = new Peer(socket);
            const auto drop = [socket, peer] {
                peer->ignored = true;
                peer->data.clear();
                socket->abort();
                socket->deleteLater();
            };
            auto* timer = new QTimer(socket);
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, socket, drop);
            timer->start(PeerMilliseconds);
            connect(socket, &QLocalSocket::readyRead, socket, [socket, peer, drop] {
                const QByteArray more = socket->readAll();
                if (peer->ignored)
                    return;
                peer->data.append(more);
                if (peer->data.size() > MaxHandedOverPathBytes)
                    drop();
            });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket, peer, timer] {
                timer->stop();
                if (!peer->ignored) {
                    peer->data.append(socket->readAll());
                    if (peer->data.size() <= MaxHandedOverPathBytes)
                        Finish(peer->data);
                }
                peer->ignored = true; // heard once
                socket->deleteLater();
            });
        }
    });
}

ActivationServer::~ActivationServer() = default; // the local server removes its socket as it closes

bool ActivationServer::IsListening() const
{
    return m_listener->server.isListening();
}
