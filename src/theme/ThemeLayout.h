#pragma once

#include <QSize>
#include <QtGlobal>

#include <array>

// The fixed regions of a theme file, in bytes from its start.
namespace ThemeLayout {

constexpr qint64 NameOffset = 8;
constexpr qint64 NameLength = 100;
constexpr qint64 ClockOffset = 775;
constexpr qint64 ClockLength = 256;
constexpr qint64 DialOffset = 1287;
constexpr qint64 DialLength = 256;

constexpr int PictureWidth = 240;
constexpr int PictureHeight = 320;
constexpr QSize PictureSize(PictureWidth, PictureHeight); // the screen: every picture slot holds one
constexpr qint64 PictureSlotLength = qint64(PictureWidth) * PictureHeight * 2;

// The three fixed picture regions; the smallest theme ends with slot 2, the largest with slot 3.
constexpr std::array<qint64, 3> PictureSlotOffsets = {2564, 156200, 309836};

constexpr qint64 MinThemeSize = 156200 + PictureSlotLength; // 309800: slots 1 and 2 are whole
constexpr qint64 MaxThemeSize = 309836 + PictureSlotLength; // 463436: slot 3 is whole

} // namespace ThemeLayout
