#pragma once

// Pictures as the tests write and read them, independently of the code under test: a picture's file
// bytes in any format Qt writes, and the theme's RGB565 slot format spelled out plainly (row by row
// from the top, each pixel two bytes, low byte first; widened back with zero low bits).

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// The picture as Qt's writer for the format stores it (quality -1: the writer's default); empty when
// the writer fails.
inline QByteArray PictureFileBytes(const QImage& picture, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format, quality))
        return QByteArray();
    return bytes;
}

// The RGB565 value a colour is stored as: each component cut to its high bits.
inline quint16 ReferenceRgb565(QRgb colour)
{
    return quint16((qRed(colour) >> 3) << 11 | (qGreen(colour) >> 2) << 5 | qBlue(colour) >> 3);
}

// The colour an RGB565 value is shown as: each component widened with zero low bits.
inline QRgb ReferenceColor(quint16 value)
{
    return qRgb((value >> 11) << 3, (value >> 5 & 0x3F) << 2, (value & 0x1F) << 3);
}

// The picture in the slot format.
inline QByteArray ReferenceSlotBytes(const QImage& picture)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(picture.width()) * picture.height() * 2);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const quint16 value = ReferenceRgb565(picture.pixel(x, y));
            bytes.append(char(value & 0xFF));
            bytes.append(char(value >> 8));
        }
    }
    return bytes;
}

// The 240x320 slot that begins at offset in bytes, as the editor shows it.
inline QImage ReferenceSlotPicture(const QByteArray& bytes, qint64 offset = 0)
{
    QImage picture(240, 320, QImage::Format_RGB32);
    for (int i = 0; i < 240 * 320; ++i) {
        const qint64 at = offset + 2 * qint64(i);
        picture.setPixel(i % 240, i / 240, ReferenceColor(quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8)));
    }
    return picture;
}

// A 240x320 picture of colours that RGB565 holds exactly, different from pixel to pixel: it goes into a
// slot and comes back unchanged.
inline QImage ExactRgb565Picture()
{
    QImage picture(240, 320, QImage::Format_RGB32);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            picture.setPixel(x, y, qRgb((x * 8) & 0xF8, (y * 4) & 0xFC, ((x ^ y) * 8) & 0xF8));
    return picture;
}
