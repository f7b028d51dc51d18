#pragma once

#include <QLockFile>
#include <QLocalServer>
#include <QObject>
#include <QString>

// One editor runs per user session. The first instance holds a lock file for its whole run; a lock
// left by a process that has died is taken over.
class InstanceLock
{
public:
    InstanceLock();
    [[nodiscard]] bool TryLock(); // false: another instance is running

private:
    QLockFile m_lock;
};

// The running instance listens for a bare notification; a connection carries no data, and any
// data a peer sends is ignored. The socket lives in the user's private runtime folder.
class ActivationServer : public QObject
{
    Q_OBJECT

public:
    explicit ActivationServer(QObject* parent = nullptr);
    [[nodiscard]] bool IsListening() const { return m_server.isListening(); }

signals:
    void Activated();

private:
    QLocalServer m_server;
};

// Tells the running instance to come to the front; waits at most a second for it to answer.
void NotifyRunningInstance();

[[nodiscard]] QString InstanceLockPath();
[[nodiscard]] QString ActivationServerName();
