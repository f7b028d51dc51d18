#pragma once

#include <QString>

#include <optional>
#include <sys/un.h>
#include <utility>

// A file descriptor that closes itself, so every path out of a function closes what it opened.
class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : m_fd(fd)
    { }
    UniqueFd(UniqueFd&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    { }
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        Reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    [[nodiscard]] int Get() const { return m_fd; }
    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    void Reset(int fd = -1);

private:
    int m_fd = -1;
};

// The address of the local socket at path, in the file system's encoding; none when the path is empty,
// holds a zero byte or does not fit the address (a little over a hundred bytes on most systems).
[[nodiscard]] std::optional<sockaddr_un> UnixSocketAddress(const QString& path);
