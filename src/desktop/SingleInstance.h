#pragma once

#include <QLockFile>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <optional>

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

// The running instance listens on a socket in the user's private runtime folder. A connection that
// closes without data is a bare notification; one that carries a path, UTF-8 encoded, hands over a
// theme to open. Anything else a peer sends (no absolute path, no existing file, more than one
// path's length, or no end within a few seconds) is ignored.
class ActivationServer : public QObject
{
    Q_OBJECT

public:
    explicit ActivationServer(QObject* parent = nullptr);
    [[nodiscard]] bool IsListening() const { return m_server.isListening(); }

signals:
    void Activated();
    void ThemeHandedOver(const QString& path);

private:
    void Finish(const QByteArray& data);

    QLocalServer m_server;
};

// The longest path a peer may send, in bytes: the system's own limit.
inline constexpr qsizetype MaxHandedOverPathBytes = 4096;

// Whether data from the channel is the UTF-8 text of one absolute path of an existing file; the
// path when it is.
[[nodiscard]] std::optional<QString> HandedOverPath(const QByteArray& data);

// Tells the running instance to come to the front; waits at most a second for it to answer.
void NotifyRunningInstance();

// Hands an absolute path over to the running instance, which comes to the front and opens it.
// False when no running instance took it within a second.
[[nodiscard]] bool HandOverToRunningInstance(const QString& absolutePath);

[[nodiscard]] QString InstanceLockPath();
[[nodiscard]] QString ActivationServerName();
