#pragma once

#include "theme/ScreenColor.h"

#include <QString>

// A picture pixel of a theme is one 16-bit value: red in bits 15..11, green in bits 10..5,
// blue in bits 4..0. Expanding it to 8 bits per component leaves the low bits zero, so
// ColorToRgb565 gives back exactly the value that Rgb565ToColor expanded.

[[nodiscard]] constexpr ScreenColor Rgb565ToColor(quint16 v)
{
    return ScreenColor(v & 0xF800u) >> 8 | ScreenColor(v & 0x07E0u) << 5 | ScreenColor(v & 0x001Fu) << 19;
}

// Keeps the top 5, 6 and 5 bits of red, green and blue (truncation); bits 31..24 play no part.
[[nodiscard]] constexpr quint16 ColorToRgb565(ScreenColor color)
{
    return quint16((color & 0x0000F8u) << 8 | (color & 0x00FC00u) >> 5 | (color & 0xF80000u) >> 19);
}

// The value written as hexadecimal digits (four as a slot pixel is formatted); an empty text gives black.
[[nodiscard]] ScreenColor Rgb565HexToColor(const QString& text);
