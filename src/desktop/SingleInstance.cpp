#include "desktop/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTimer>
#include <QLocalSocket>
#include <QStandardPaths>

static const QString InstanceMutexName = QStringLiteral("{C68C1DD9-2CB0-4B2F-9A6A-29F4ADE5707D}");
static const QString ActivationMessageName = QStringLiteral("{FC9D27F6-D173-4CF6-8A9A-3A2197C72390}");

static QString RuntimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

QString InstanceLockPath()
{
    return RuntimeFolder() + u'/' + InstanceMutexName + QStringLiteral(".lock");
}

QString ActivationServerName()
{
    return RuntimeFolder() + u'/' + ActivationMessageName;
}

InstanceLock::InstanceLock()
    : m_lock(InstanceLockPath())
{
    m_lock.setStaleLockTime(0); // only a lock whose owner has died is stale
}

bool InstanceLock::TryLock()
{
    return m_lock.tryLock(0);
}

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

std::optional<QString> HandedOverPath(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > MaxHandedOverPathBytes || data.contains('\0'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = decoder.decode(data);
    if (decoder.hasError() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    const QFileInfo file(path);
    if (!file.exists() || file.isDir())
        return std::nullopt;
    return path;
}

void NotifyRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(ActivationServerName(), QIODevice::WriteOnly);
    if (socket.waitForConnected(1000))
        socket.disconnectFromServer();
}

bool HandOverToRunningInstance(const QString& absolutePath)
{
    const QByteArray data = absolutePath.toUtf8();
    QLocalSocket socket;
    socket.connectToServer(ActivationServerName(), QIODevice::WriteOnly);
    if (!socket.waitForConnected(1000))
        return false;
    qint64 written = socket.write(data);
    while (written == data.size() && socket.bytesToWrite() > 0 && socket.waitForBytesWritten(1000)) { }
    const bool sent = written == data.size() && socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return sent;
}
