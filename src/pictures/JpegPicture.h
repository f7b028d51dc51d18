#pragma once

#include "pictures/PictureImport.h"

// A JPEG file's content decoded by libjpeg at full scale with its accurate integer DCT, fancy
// upsampling and block smoothing. The size comes from the header, read before any pixel buffer
// is made. Colour pictures give their RGB; grayscale pictures are reduced to 236 gray levels by
// the one-pass quantiser with Floyd-Steinberg dithering; CMYK and YCCK pictures are converted
// from Adobe's inverted CMYK. Damaged data that libjpeg only warns about gives the pixels it
// produces. Throws PictureDecodeError with the reason when it fails.
[[nodiscard]] ImportedPicture ReadJpegPicture(const QByteArray& content);

// The reason for one of libjpeg's errors in the user's words: its code, the first number of its
// message and the library's own text, which the reason quotes where it has no words of its own.
[[nodiscard]] QString JpegErrorText(int code, int firstParameter, const QString& libraryText);
