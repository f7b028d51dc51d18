#include "desktop/ActivationServer.h"

#include "desktop/SingleInstance.h"

#include <QLocalSocket>
#include <QTimer>

static constexpr int PeerMilliseconds = 3000; // a peer that neither ends nor sends more is dropped

ActivationServer::ActivationServer(QObject* parent)
    : QObject(parent)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the instance lock, so a socket file still there was left by an instance that died.
    QLocalServer::removeServer(ActivationServerName());
    m_server.listen(ActivationServerName());
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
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

void ActivationServer::Finish(const QByteArray& data)
{
    if (data.isEmpty()) {
        emit Activated();
        return;
    }
    if (const std::optional<QString> path = HandedOverPath(data))
        emit ThemeHandedOver(*path);
}
