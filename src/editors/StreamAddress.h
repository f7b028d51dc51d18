#pragma once

#include "theme/ThemeStream.h"

#include <QtGlobal>

#include <optional>

// A map address as a stream offset, when the count bytes from it all lie inside the stream.
// Addresses come from map files and may be anything, so the test neither overflows nor wraps.
[[nodiscard]] inline std::optional<qint64> OffsetInside(const ThemeStream& stream, quint64 address, quint64 count)
{
    const auto size = quint64(stream.Size());
    if (address > size || count > size - address)
        return std::nullopt;
    return qint64(address);
}
