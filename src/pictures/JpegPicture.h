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
// produces. Throws PictureDecodeError with the reason when it fails.
[[nodiscard]] ImportedPicture ReadJpegPicture(const QByteArray& content);

// The same decoding in two steps, for pictures of any size: the header first, then the pixels,
// reduced by libjpeg's own DCT scaling where the picture is larger than needed. The content must
// outlive the decoder.
class JpegDecoder
{
public:
    explicit JpegDecoder(const QByteArray& content); // reads the header; throws PictureDecodeError
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    [[nodiscard]] QSize Size() const;
    // The embedded colour profile; empty when there is none. Before Decode: decoding lets go of it.
    [[nodiscard]] QByteArray IccProfile() const;

    // The pixels as Format_RGB32, at the smallest of the scales 1/8, 1/4, 1/2 and 1/1 that is at
    // least `cover` in width and height (full size when none is). Once per decoder.
    // Throws PictureDecodeError with the reason.
    [[nodiscard]] QImage Decode(QSize cover);

private:
    std::unique_ptr<JpegDecompressor> m_jpeg;
};

// The reason for one of libjpeg's errors in the user's words: its code, the first number of its
// message and the library's own text, which the reason quotes where it has no words of its own.
[[nodiscard]] QString JpegErrorText(int code, int firstParameter, const QString& libraryText);
