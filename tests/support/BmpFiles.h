#pragma once

// BMP files built byte by byte, to show exactly the header a case needs (PictureFiles.h has Qt's writer).

#include <QByteArray>
#include <QImage>

#include <functional>

inline void Put16(QByteArray& bytes, qsizetype at, quint32 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8 & 0xFF);
}

inline void Put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

// A file header and a BITMAPINFOHEADER (plus extraHeader for V4 and later), then the palette
// (B, G, R, 0 entries) and the pixel data as given.
inline QByteArray MakeBmp(qint32 width, qint32 height, int bitCount, quint32 compression, const QByteArray& palette,
                          const QByteArray& pixelData, const QByteArray& extraHeader = {})
{
    const qsizetype infoSize = 40 + extraHeader.size();
    QByteArray bytes(14 + infoSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, quint32(bytes.size() + palette.size() + pixelData.size()));
    Put32(bytes, 10, quint32(bytes.size() + palette.size()));
    Put32(bytes, 14, quint32(infoSize));
    Put32(bytes, 18, quint32(width));
    Put32(bytes, 22, quint32(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, quint32(bitCount));
    Put32(bytes, 30, compression);
    Put32(bytes, 34, quint32(pixelData.size()));
    Put32(bytes, 46, quint32(palette.size() / 4));
    bytes.replace(54, extraHeader.size(), extraHeader);
    return bytes + palette + pixelData;
}

// Rows in file order (bottom-up, or top-down when topDown), each padded to 4 bytes.
inline QByteArray PixelRows(int width, int height, bool topDown, int bytesPerPixel,
                            const std::function<QByteArray(int x, int y)>& pixel)
{
    const int stride = (width * bytesPerPixel + 3) / 4 * 4;
    QByteArray data;
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        QByteArray line;
        for (int x = 0; x < width; ++x)
            line += pixel(x, y);
        line.resize(stride, '\0');
        data += line;
    }
    return data;
}
