#include "desktop/UnixSocket.h"

#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

void UniqueFd::Reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd); // not retried on EINTR: on Linux the descriptor is released either way
    m_fd = fd;
}

std::optional<sockaddr_un> UnixSocketAddress(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The path keeps its terminating zero inside the address, as every reader of sun_path expects.
    if (encoded.isEmpty() || encoded.contains('\0') || encoded.size() >= qsizetype(sizeof(address.sun_path)))
        return std::nullopt;
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    return address;
}
