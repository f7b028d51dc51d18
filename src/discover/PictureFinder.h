#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <vector>

// Finds the full-screen pictures in the bytes of a theme of an unknown model: every 153600-byte region
// that holds 240x320 RGB565 pixels, at its exact byte offset and in its byte order.
//
// A picture is told from text, tables and noise by its neighbouring pixels: a pixel and the one to
// its right, and the one below it (240 pixels further on), have nearly the same colour in a picture,
// and seldom elsewhere. Runs of one repeated value (zero padding) are neither.

enum class PixelOrder { LowByteFirst, HighByteFirst };

struct PictureRegion
{
    qint64 offset = 0; // of its first byte
    PixelOrder order = PixelOrder::LowByteFirst; // how the editor stores them: low byte first
    double score = 0; // 0..1: the share of smooth, not flat, pixels
};

// The pictures found, in address order; none overlap. Linear in the size of the bytes.
[[nodiscard]] std::vector<PictureRegion> FindPictures(QByteArrayView bytes);

// Whether a byte offset lies inside one of the regions.
[[nodiscard]] bool InsidePicture(const std::vector<PictureRegion>& regions, qint64 offset);
