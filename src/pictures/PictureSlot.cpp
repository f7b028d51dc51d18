/*
 * Converts between RGB565 picture slots in a theme stream and 32-bit QImages. Decoding checks the
 * bounds with SlotFits and reads straight from the stream's bytes; encoding packs one row at a
 * time into a local buffer and writes it through the stream. Widening fills the low bits with
 * zeros and packing cuts them, so a decoded slot encodes back to the same bytes.
 */
#include "pictures/PictureSlot.h"

#include "base/Expects.h"
#include "base/PlatformError.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

#include <QCoreApplication>

#include <algorithm>
#include <new>

using ThemeLayout::PictureHeight;
using ThemeLayout::PictureSlotLength;
using ThemeLayout::PictureWidth;

// QImage's RGB32 pixel is 0xffRRGGBB; these are Rgb565ToColor and ColorToRgb565 with the
// components in that order, so a row converts without going through ScreenColor.
static inline QRgb Rgb565ToRgb32(quint32 v)
{
    // White, 0xFFFF, becomes 0xFFF8FCF8.
    return 0xFF000000u | (v & 0xF800u) << 8 | (v & 0x07E0u) << 5 | (v & 0x001Fu) << 3;
}

static inline quint32 Rgb32ToRgb565(QRgb pixel)
{
    // The low bits are cut, not rounded: 0xFF123456 gives 0x1000 | 0x01A0 | 0x000A = 0x11AA.
    return (pixel >> 8 & 0xF800u) | (pixel >> 5 & 0x07E0u) | (pixel >> 3 & 0x001Fu);
}

bool SlotFits(quint64 address, qint64 themeSize)
{
    // The length is tested first so that the difference cannot be negative, and the address is
    // compared with that difference because adding the length to a huge address could wrap round.
    // A theme of exactly one slot accepts only address 0.
    return themeSize >= PictureSlotLength && address <= quint64(themeSize - PictureSlotLength);
}

QImage DecodePictureSlot(ThemeStream& stream, qint64 address)
{
    if (address < 0 || !SlotFits(quint64(address), stream.Size()))
        throw PlatformError(StreamReadErrorText());

    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null.
    if (picture.isNull())
        throw std::bad_alloc();
    const auto* source = reinterpret_cast<const uchar*>(stream.Bytes().constData() + address);
    for (int y = 0; y < PictureHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // Joining the bytes by shifts gives the same value on any host: 0x34, 0x12 make 0x1234.
        for (int x = 0; x < PictureWidth; ++x, source += 2)
            line[x] = Rgb565ToRgb32(quint32(source[0]) | quint32(source[1]) << 8);
    }
    // Reading through the pointer did not move the position, so it is set here.
    stream.SetPosition(address + PictureSlotLength);
    return picture;
}

void EncodePictureSlot(ThemeStream& stream, qint64 offset, const QImage& picture,
                       const std::function<void(int)>& progress)
{
    KORAVEL_EXPECTS(offset >= 0);
    KORAVEL_EXPECTS(picture.width() == PictureWidth && picture.height() == PictureHeight);
    // ARGB32 has its colours in the same bits as RGB32, and packing masks the alpha away, so
    // neither needs converting.
    const QImage pixels = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);

    // Set once; the rows then follow one another through Write.
    stream.SetPosition(offset);
    char row[PictureWidth * 2];
    for (int y = 0; y < PictureHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < PictureWidth; ++x) {
            const quint32 value = Rgb32ToRgb565(line[x]);
            row[2 * x] = char(value & 0xFF);
            row[2 * x + 1] = char(value >> 8);
        }
        stream.Write(QByteArrayView(row, sizeof row));
        // A row adds 241 steps: row 318 reports 76638, and row 319 would give 76879, so it and the
        // last row both report 76800.
        if (progress) // the bar steps once per pixel and once more per row, and stops when full
            progress(std::min((y + 1) * (PictureWidth + 1), PictureProgressMaximum));
    }
}

QString BadPictureAddressText(const QString& addressText)
{
    return QCoreApplication::translate("PictureSlot", "Неверный адрес в карте картинок темы! Проверьте адрес: 0x%1")
        .arg(addressText);
}

QString PictureEntryGoneText()
{
    return QCoreApplication::translate("PictureSlot",
                                       "Карта картинок изменилась: запись не найдена. Откройте тему заново.");
}
