#pragma once

#include "pictures/PictureImport.h"

// A BMP file's content as Qt's BMP reader reads it: palette, RLE, bitfield, top-down and
// OS/2 variants. The size comes from the header alone; pixels are decoded only for 240x320,
// and only when the file holds all the pixel data its header promises.
// Throws PictureDecodeError for anything else, with one of the reasons below.
[[nodiscard]] ImportedPicture ReadBmpPicture(const QByteArray& content);

// The same reading for pictures of any size, in two steps: the size from the header, before any
// pixel buffer is made, and then the pixels as Qt reads them, alpha kept. Both throw
// PictureDecodeError with one of the reasons below.
[[nodiscard]] QSize BmpSize(const QByteArray& content);
[[nodiscard]] QImage ReadBmpPixels(const QByteArray& content);

[[nodiscard]] QString BadBitmapHeaderText();
[[nodiscard]] QString ShortBitmapDataText();
[[nodiscard]] QString UnreadableBitmapDataText();
