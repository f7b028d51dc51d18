#include "desktop/SingleInstance.h"

#include <QDir>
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

ActivationServer::ActivationServer(QObject* parent)
    : QObject(parent)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the instance lock, so a socket file still there was left by an instance that died.
    QLocalServer::removeServer(ActivationServerName());
    m_server.listen(ActivationServerName());
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
            emit Activated();
        }
    });
}

void NotifyRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(ActivationServerName(), QIODevice::WriteOnly);
    if (socket.waitForConnected(1000))
        socket.disconnectFromServer();
}
