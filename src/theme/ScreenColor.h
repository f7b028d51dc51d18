#pragma once

#include <QColor>
#include <QtGlobal>

// A colour as the theme format and its tools pass it around: 0x00BBGGRR, red in the low byte.
using ScreenColor = quint32;

[[nodiscard]] constexpr ScreenColor MakeScreenColor(int red, int green, int blue)
{
    return ScreenColor(red & 0xFF) | ScreenColor(green & 0xFF) << 8 | ScreenColor(blue & 0xFF) << 16;
}

[[nodiscard]] inline QColor ToQColor(ScreenColor color)
{
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

[[nodiscard]] inline ScreenColor FromQColor(const QColor& color)
{
    return MakeScreenColor(color.red(), color.green(), color.blue());
}
