#pragma once

#include "pictures/PictureImport.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

class JpegDecompressor;

// A JPEG file's content decoded by libjpeg at full scale with its accurate integer DCT, fancy
// upsampling and block smoothing. The size comes from the header, read before any pixel buffer
// is made. Colour pictures give their RGB; grayscale pictures are reduced to 236 gray levels by
// the one-pass quantiser with Floyd-Steinberg dithering; CMYK and YCCK pictures are converted
// from Adobe's inverted CMYK. Damaged data that libjpeg only warns about gives the pixels it
// produces. Throws PlatformError with libjpeg's message when it fails.
[[nodiscard]] ImportedPicture ReadJpegPicture(const QByteArray& content);

// The same decoding in two steps, for pictures of any size: the header first, then the pixels,
// reduced by libjpeg's own DCT scaling where the picture is larger than needed. The content must
// outlive the decoder.
class JpegDecoder
{
public:
    explicit JpegDecoder(const QByteArray& content); // reads the header; throws PlatformError
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    [[nodiscard]] QSize Size() const;
    // The embedded colour profile; empty when there is none. Before Decode: decoding lets go of it.
    [[nodiscard]] QByteArray IccProfile() const;

    // The pixels as Format_RGB32, at the smallest of the scales 1/8, 1/4, 1/2 and 1/1 that is at
    // least `cover` in width and height (full size when none is). Once per decoder.
    // Throws PlatformError with libjpeg's message.
    [[nodiscard]] QImage Decode(QSize cover);

private:
    std::unique_ptr<JpegDecompressor> m_jpeg;
};
