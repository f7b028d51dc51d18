#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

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
