#pragma once

#include "theme/ScreenColor.h"
#include "theme/ThemeStream.h"

#include <QString>

#include <array>

// A colour entry at address A of a theme: blue, green, red at A..A+2, the transparency at A+8.
// Colour texts are six upper-case hexadecimal digits, red first: RRGGBB.

// How far the transparency byte lies from the colour's address.
inline constexpr qint64 TransparencyDistance = 8;

// RRGGBB -> BBGGRR (the pairs in reverse order); given six-character texts only.
[[nodiscard]] QString SwapHexTriplet(const QString& text);

[[nodiscard]] QString ColorTextFromBytes(quint8 blue, quint8 green, quint8 red);
// The bytes in theme order: blue, green, red.
[[nodiscard]] std::array<quint8, 3> ColorTextToBytes(const QString& colorText);

[[nodiscard]] ScreenColor ScreenColorFromText(const QString& colorText);
[[nodiscard]] QString ColorTextFromScreenColor(ScreenColor color);

// What a picked entry shows: its colour as text and as a swatch colour.
struct ColorEntryView
{
    QString colorText;
    ScreenColor swatch;
};

// The three colour bytes at the address. Throws PlatformError("Stream read error") past the end.
[[nodiscard]] ColorEntryView ReadColorEntry(ThemeStream& stream, quint64 address);

// The transparency byte at address + 8, clamped to 0..100. An entry among the last eight bytes of
// the theme has its transparency outside it: throws PlatformError("Stream read error") then.
[[nodiscard]] int ReadTransparency(ThemeStream& stream, quint64 address);

// Writes the three colour bytes; the rest of the entry stays as it is. Throws
// PlatformError("Stream write error") instead of growing the stream when they lie past its end.
void WriteColor(ThemeStream& stream, quint64 address, const QString& colorText);

// Writes the value (held to 0..100) at address + 8 when that byte lies inside the stream; returns
// whether it did. The stream never grows.
bool WriteTransparency(ThemeStream& stream, quint64 address, int value);

// "Прозрачность: [N]"
[[nodiscard]] QString TransparencyLabelText(int value);
