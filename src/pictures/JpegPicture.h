#pragma once

#include "pictures/PictureImport.h"

// A JPEG file's content decoded by libjpeg at full scale with its accurate integer DCT, fancy
// upsampling and block smoothing. The size comes from the header, read before any pixel buffer
// is made. Colour pictures give their RGB; grayscale pictures are reduced to 236 gray levels by
// the one-pass quantiser with Floyd-Steinberg dithering; CMYK and YCCK pictures are converted
// from Adobe's inverted CMYK. Damaged data that libjpeg only warns about gives the pixels it
// produces. Throws PlatformError with libjpeg's message when it fails.
[[nodiscard]] ImportedPicture ReadJpegPicture(const QByteArray& content);
