// Picture import on arbitrary files, through both readers: the size comes from the header and is
// tested before any pixels are made, pixels come exactly for 240x320 pictures, and every refusal
// is a PlatformError. A picture that imports is written into a slot and read back.
//
// Input: the picture file's content, given to the BMP reader and then to the JPEG reader.

#include "FuzzCheck.h"
#include "base/PlatformError.h"
#include "pictures/PictureImport.h"
#include "pictures/PictureSlot.h"
#include "pictures/Rgb565.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

namespace {

void CheckSlotRoundTrip(const QImage& image)
{
    static ThemeStream stream(QByteArray(ThemeLayout::MaxThemeSize, '\0'));
    const qint64 offset = ThemeLayout::PictureSlotOffsets[1];
    EncodePictureSlot(stream, offset, image);
    FUZZ_CHECK(stream.Size() == ThemeLayout::MaxThemeSize);
    const QImage shown = DecodePictureSlot(stream, offset);
    for (int y = 0; y < ThemeLayout::PictureHeight; y += 53) {
        for (int x = 0; x < ThemeLayout::PictureWidth; x += 17) {
            const ScreenColor written = Rgb565ToColor(ColorToRgb565(FromQColor(QColor(image.pixel(x, y)))));
            FUZZ_CHECK(ToQColor(written).rgb() == shown.pixel(x, y));
        }
    }
}

void Import(const QByteArray& content, PictureKind kind)
{
    ImportedPicture picture;
    try {
        picture = DecodePicture(content, kind);
    } catch (const PlatformError& error) {
        FUZZ_CHECK(!error.Text().isEmpty());
        return;
    }
    FUZZ_CHECK(picture.size.width() >= 0 && picture.size.height() >= 0);
    if (content.isEmpty())
        FUZZ_CHECK(picture.size == QSize(0, 0));
    FUZZ_CHECK(picture.HasPixels() == IsPictureSize(picture.size));
    if (!picture.HasPixels()) {
        FUZZ_CHECK(!WrongPictureSizeText(picture.size).isEmpty());
        return;
    }
    FUZZ_CHECK(picture.image.size() == picture.size);
    FUZZ_CHECK(picture.image.format() == QImage::Format_RGB32);
    CheckSlotRoundTrip(picture.image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    Import(content, PictureKind::Bmp);
    Import(content, PictureKind::Jpeg);
    return 0;
}
