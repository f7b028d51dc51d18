// The fitted import's decoder on arbitrary files: every format the installed Qt image plugins read
// (recognised by the content), libjpeg for JPEG and our BMP reader behind it. A picture is either
// refused for its size (no pixels, or above the pixel limit) with no image, or decoded upright into
// 8-bit sRGB at the reduction the cover asks for; anything else is a PictureDecodeError. A decoded
// picture is then fitted to the screen as the dialog and the command line fit it.
//
// Input: the picture file's content as it is. Its length chooses the cover and the fit settings, so
// that the seeds stay plain picture files.

#include "FuzzCheck.h"
#include "base/PlatformError.h"
#include "pictures/AnyPicture.h"
#include "pictures/PictureFit.h"
#include "pictures/PictureImport.h"
#include "theme/ThemeLayout.h"

#include <QColorSpace>
#include <QGuiApplication>

#include <array>
#include <optional>

namespace {

// The size the decoder reduces a picture of `stored` to: the smallest of 1/8, 1/4 and 1/2 that still
// covers `cover`, or the whole picture.
QSize ReducedSize(QSize stored, QSize cover)
{
    for (const int denominator : {8, 4, 2}) {
        const QSize size((stored.width() + denominator - 1) / denominator,
                         (stored.height() + denominator - 1) / denominator);
        if (size.width() >= cover.width() && size.height() >= cover.height())
            return size;
    }
    return stored;
}

bool IsRefusedSize(QSize size)
{
    return size.isEmpty() || qint64(size.width()) * size.height() > MaxPicturePixels;
}

void CheckScreenPicture(const AnyPicture& picture, const FitSettings& settings)
{
    const QImage screen = ScreenPicture(picture, settings);
    FUZZ_CHECK(screen.size() == QSize(ThemeLayout::PictureWidth, ThemeLayout::PictureHeight));
    FUZZ_CHECK(screen.format() == QImage::Format_RGB32);
    if (picture.size == screen.size() && picture.image.size() == screen.size())
        return; // taken as it is
    // A fitted picture holds only what the theme can store: RGB565 widened with zero low bits.
    for (int y = 0; y < screen.height(); y += 7) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            FUZZ_CHECK((line[x] & 0x070307) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // As the window decodes: in a GUI application (on the offscreen platform), whose font database
    // the SVG reader draws text with.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::array<QSize, 4> Covers {QSize(240, 320), QSize(320, 240), QSize(24, 32), QSize(1, 1)};
    const QSize cover = Covers[size % Covers.size()];
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    std::optional<AnyPicture> decoded;
    try {
        decoded = DecodeAnyPicture(content, cover);
    } catch (const PictureDecodeError& error) {
        FUZZ_CHECK(!error.Text().isEmpty());
        FUZZ_CHECK(!content.isEmpty());
        return 0;
    }
    const AnyPicture& picture = *decoded;
    if (content.isEmpty())
        FUZZ_CHECK(picture.size == QSize(0, 0));
    if (!picture.refusal.isEmpty()) {
        FUZZ_CHECK(IsRefusedSize(picture.size));
        FUZZ_CHECK(picture.image.isNull());
        return 0;
    }
    FUZZ_CHECK(!IsRefusedSize(picture.size));
    FUZZ_CHECK(!picture.image.isNull());
    FUZZ_CHECK(picture.image.format() == QImage::Format_RGB32
               || picture.image.format() == QImage::Format_ARGB32_Premultiplied);
    FUZZ_CHECK(!picture.image.colorSpace().isValid());
    FUZZ_CHECK(picture.image.size() == ReducedSize(picture.size, cover));

    FitSettings settings;
    settings.mode = FitMode(size / 4 % 3);
    settings.dither = (size / 12) % 2 == 1;
    settings.background = qRgb(int(size * 37 % 256), 0x80, 0xFF);
    if (settings.mode == FitMode::Fill && (size / 24) % 2 == 1) {
        const QSize shown = picture.image.size();
        settings.frame =
            MovedFrame(ScaledFrame(DefaultFrame(shown), 0.5, shown), QPointF(size % 97, -double(size % 13)), shown);
    }
    CheckScreenPicture(picture, settings);
    return 0;
}
