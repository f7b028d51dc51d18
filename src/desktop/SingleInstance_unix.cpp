#include "desktop/SingleInstance.h"
#include "desktop/UnixSocket.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <sys/socket.h>
#include <sys/time.h>

// Lets the next connect or send on socket wait until the deadline at most; false once it has passed.
static bool WaitAtMostUntil(int socket, const QDeadlineTimer& deadline)
{
    const qint64 left = deadline.remainingTime();
    if (left <= 0)
        return false; // and a zero timeout would mean no limit at all
    const timeval timeout {static_cast<time_t>(left / 1000), static_cast<suseconds_t>(left % 1000 * 1000)};
    return ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0;
}

// A connection to the running instance, or none. A local connect fails at once where no server
// listens and waits only while the server's queue of new connections is full, as long as the send
// timeout allows.
static UniqueFd ConnectToRunningInstance(const QDeadlineTimer& deadline)
{
    const std::optional<sockaddr_un> address = UnixSocketAddress(ActivationServerName());
    if (!address)
        return {};
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen())
        return {};
    for (;;) {
        if (!WaitAtMostUntil(socket.Get(), deadline))
            return {};
        if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) == 0
            || errno == EISCONN)
            return socket;
        if (errno != EINTR)
            return {};
    }
}

void NotifyRunningInstance()
{
    const UniqueFd socket = ConnectToRunningInstance(QDeadlineTimer(AnswerMilliseconds));
    if (socket.IsOpen())
        ::shutdown(socket.Get(), SHUT_WR);
}

bool HandOverToRunningInstance(const QString& absolutePath)
{
    const QDeadlineTimer deadline(AnswerMilliseconds);
    const QByteArray data = absolutePath.toUtf8();
    const UniqueFd socket = ConnectToRunningInstance(deadline);
    if (!socket.IsOpen())
        return false;
    qsizetype sent = 0;
    while (sent < data.size()) {
        if (!WaitAtMostUntil(socket.Get(), deadline))
            return false;
        // No SIGPIPE when the server has gone meanwhile: the send fails, and so does the hand-over.
        const ssize_t count = ::send(socket.Get(), data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (count > 0)
            sent += count;
        else if (count < 0 && errno != EINTR)
            return false; // the time is up, or the server closed
    }
    ::shutdown(socket.Get(), SHUT_WR);
    return true;
}
