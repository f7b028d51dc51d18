#include "desktop/ActivationServer.h"
#include "desktop/SingleInstance.h"
#include "desktop/UnixSocket.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

struct ActivationServer::Listener
{
    QByteArray path; // where the socket was bound, in the file system's encoding
    dev_t device = 0; // which file that is: another server may since have bound the same path
    ino_t inode = 0;
    UniqueFd socket;
    std::unique_ptr<QSocketNotifier> notifier; // declared after the socket, so it goes first
};

namespace {

// One accepted connection: what it has sent so far. It reads until the peer closes its end, then
// hands the data to the server once; a peer that sends too much or takes too long is dropped and
// counts for nothing. It lives at most as long as the server, whose child it is.
class Peer : public QObject
{
public:
    Peer(UniqueFd socket, QObject* server, std::function<void(const QByteArray&)> finish)
        : QObject(server)
        , m_socket(std::move(socket))
        , m_finish(std::move(finish))
        , m_notifier(m_socket.Get(), QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Peer::Read);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Peer::Close);
        m_timer.start(PeerMilliseconds);
    }

private:
    void Read()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t count = ::recv(m_socket.Get(), buffer, sizeof buffer, 0);
            if (count > 0) {
                m_data.append(buffer, count);
                if (m_data.size() > MaxHandedOverPathBytes)
                    return Close();
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return; // all read for now
            if (count == 0) {
                const QByteArray data = m_data;
                const auto finish = m_finish;
                Close();
                finish(data);
                return;
            }
            return Close(); // a broken connection
        }
    }

    // Heard once: the connection closes and the peer goes.
    void Close()
    {
        m_timer.stop();
        m_notifier.setEnabled(false);
        m_socket.Reset();
        m_data.clear();
        deleteLater();
    }

    UniqueFd m_socket;
    std::function<void(const QByteArray&)> m_finish;
    QByteArray m_data;
    QSocketNotifier m_notifier;
    QTimer m_timer;
};

} // namespace

ActivationServer::ActivationServer(QObject* parent)
    : QObject(parent)
    , m_listener(std::make_unique<Listener>())
{
    const std::optional<sockaddr_un> address = UnixSocketAddress(ActivationServerName());
    if (!address)
        return; // a runtime folder too deep for a socket: a second start opens its own window
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen())
        return;
    // We hold the instance lock, so a socket file still there was left by an instance that died.
    ::unlink(address->sun_path);
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0)
        return;
    struct stat bound = {};
    if (::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::stat(address->sun_path, &bound) != 0
        || ::listen(socket.Get(), SOMAXCONN) != 0) {
        ::unlink(address->sun_path);
        return;
    }
    m_listener->path = address->sun_path;
    m_listener->device = bound.st_dev;
    m_listener->inode = bound.st_ino;
    m_listener->socket = std::move(socket);
    m_listener->notifier = std::make_unique<QSocketNotifier>(m_listener->socket.Get(), QSocketNotifier::Read);
    connect(m_listener->notifier.get(), &QSocketNotifier::activated, this, [this] {
        for (;;) {
            UniqueFd peer(::accept4(m_listener->socket.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (peer.IsOpen())
                new Peer(std::move(peer), this, [this](const QByteArray& data) { Finish(data); });
            else if (errno != EINTR && errno != ECONNABORTED)
                return; // none waiting, or none to be had now
        }
    });
}

ActivationServer::~ActivationServer()
{
    if (!IsListening())
        return;
    // Only our own socket file goes: a server that took the name over since keeps its own.
    struct stat current = {};
    if (::stat(m_listener->path.constData(), &current) == 0 && current.st_dev == m_listener->device
        && current.st_ino == m_listener->inode)
        ::unlink(m_listener->path.constData());
}

bool ActivationServer::IsListening() const
{
    return m_listener->socket.IsOpen();
}
