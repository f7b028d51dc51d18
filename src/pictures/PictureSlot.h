#pragma once

#include "theme/ThemeLayout.h"

#include <QImage>
#include <QString>

#include <functional>

class ThemeStream;

// A picture slot: 240x320 pixels, 153600 bytes, rows from the top, each pixel an RGB565 value
// stored low byte first, with no header and no row padding.

// The slot at the address as a 240x320 Format_RGB32 picture; the position is left at the slot's end.
// Throws PlatformError("Stream read error") when the slot does not lie wholly inside the stream,
// and then neither reads nor moves.
[[nodiscard]] QImage DecodePictureSlot(ThemeStream& stream, qint64 address);

// Writes the 240x320 picture as a slot at the offset, row by row, growing the stream when the slot
// reaches past its end. After each row, progress gets the progress bar's position: one step per
// pixel and one per row, never past PictureProgressMaximum.
void EncodePictureSlot(ThemeStream& stream, qint64 offset, const QImage& picture,
                       const std::function<void(int)>& progress = {});

constexpr int PictureProgressMaximum = ThemeLayout::PictureWidth * ThemeLayout::PictureHeight;

// Whether a slot at the address lies wholly inside a theme of the size (ending exactly at its end fits).
[[nodiscard]] bool SlotFits(quint64 address, qint64 themeSize);

// The note for a picture map address that the theme cannot hold; the text as the map writes it.
[[nodiscard]] QString BadPictureAddressText(const QString& addressText);

// The chosen list item stands for an entry that "pictures.map" no longer holds: the file was cut
// short after the list was built, so no address is known to read from or write to.
[[nodiscard]] QString PictureEntryGoneText();
