#pragma once

// What several benchmark programs share: the statistic reported beside mean and median, the fixture
// files, the private user folders and the pictures they write.

#include "theme/ThemeLayout.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <vector>

// The machine is shared, so the least disturbed repetition is reported beside mean and median.
inline double MinOf(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// A file of the benchmark's fixture, written whole; a benchmark cannot run without it.
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// The desktop's runtime, config, data and state folders made private to the benchmark, before its
// application starts: its window neither talks to a running editor through the activation channel
// nor reads or changes the user's recent lists, map files and kept copies.
inline void UsePrivateUserFolders(const QString& folder)
{
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(name, (folder + u'/' + QLatin1String(name)).toLocal8Bit());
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
