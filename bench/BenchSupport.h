#pragma once

// What several benchmark programs share: the statistic reported beside mean and median, and the
// pictures they write.

#include "theme/ThemeLayout.h"

#include <QImage>

#include <algorithm>
#include <vector>

// The machine is shared, so the least disturbed repetition is reported beside mean and median.
inline double MinOf(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// A picture of the screen's size that differs from every other seed in every pixel's RGB565 value.
inline QImage SeededPicture(int seed)
{
    QImage image(ThemeLayout::PictureWidth, ThemeLayout::PictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x + seed * 8) & 0xF8, (y + seed * 4) & 0xFC, ((x ^ y) + seed * 8) & 0xF8);
    }
    return image;
}
