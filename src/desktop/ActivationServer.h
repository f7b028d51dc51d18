#pragma once

#include <QObject>
#include <QString>

#include <memory>

// The running instance listens on a socket in the user's private runtime folder. A connection that
// closes without data is a bare notification; one that carries a path, UTF-8 encoded, hands over a
// theme to open. Anything else a peer sends (no absolute path, no existing file, more than one
// path's length, or no end within a few seconds) is ignored.
//
// On Unix the socket is a POSIX local socket watched through Qt Core alone, so the editor does not
// load Qt Network at start; elsewhere it is Qt's local server. The server removes its socket when
// it is destroyed.
class ActivationServer : public QObject
{
    Q_OBJECT

public:
    explicit ActivationServer(QObject* parent = nullptr);
    ~ActivationServer() override;
    [[nodiscard]] bool IsListening() const;

signals:
    void Activated();
    void ThemeHandedOver(const QString& path);

private:
    // Everything a peer sent, once it has closed its end within the rules.
    void Finish(const QByteArray& data);

    struct Listener; // the system's part, in ActivationServer_unix.cpp or ActivationServer_qt.cpp
    std::unique_ptr<Listener> m_listener;
};
