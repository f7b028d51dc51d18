#pragma once

#include "theme/ThemeStream.h"

#include <QtGlobal>

// A font-weight flag: one byte at a map address, 1 for bold. Only 0 and 1 are ever written.
[[nodiscard]] constexpr bool ByteToBold(quint8 byte)
{
    return byte == 1;
}

[[nodiscard]] constexpr quint8 BoldToByte(bool bold)
{
    return bold ? 1 : 0;
}

// Throws PlatformError("Stream read error") when the address lies outside the stream.
[[nodiscard]] bool ReadFontWeight(ThemeStream& stream, quint64 address);
// Writes exactly one byte. Throws PlatformError("Stream write error") instead of growing the stream
// when the address lies outside it.
void WriteFontWeight(ThemeStream& stream, quint64 address, bool bold);
