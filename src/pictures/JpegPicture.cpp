#include "pictures/JpegPicture.h"

#include "base/PlatformError.h"
#include "theme/ThemeLayout.h"

#include <QCoreApplication>
#include <QImage>

#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE and size_t without including their headers
#include <new>

#include <jpeglib.h>
#include <jerror.h>

// libjpeg reports a fatal error by calling error_exit, which must not return. It is left with
// longjmp back into the function that called libjpeg; that function holds no object with a
// destructor, so nothing is skipped, and the error becomes a C++ exception only once libjpeg's
// C frames are gone.

namespace {

struct ErrorManager
{
    jpeg_error_mgr base; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    int code = 0;
    int firstParameter = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

extern "C" {

static void ExitOnError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->code = errors->base.msg_code;
    errors->firstParameter = errors->base.msg_parm.i[0];
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (damaged or truncated data) and trace messages are ignored: the pixels are taken as
// libjpeg produces them.
static void IgnoreMessage(j_common_ptr, int) { }

static void OutputNothing(j_common_ptr) { }

} // extern "C"

class Decompressor
{
public:
    Decompressor()
    {
        m_info.err = jpeg_std_error(&m_errors.base);
        m_errors.base.error_exit = ExitOnError;
        m_errors.base.emit_message = IgnoreMessage;
        m_errors.base.output_message = OutputNothing;
    }
    ~Decompressor() { jpeg_destroy_decompress(&m_info); } // safe on a zeroed or half-made object
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    [[nodiscard]] PictureDecodeError Error() const
    {
        return PictureDecodeError(JpegErrorText(m_errors.code, m_errors.firstParameter,
                                                QString::fromLatin1(m_errors.message)));
    }

    jpeg_decompress_struct m_info {};
    ErrorManager m_errors;
};

using ThemeLayout::PictureHeight;
using ThemeLayout::PictureWidth;

bool ReadHeader(Decompressor& jpeg, const QByteArray& content)
{
    if (setjmp(jpeg.m_errors.jump))
        return false;
    jpeg_create_decompress(&jpeg.m_info);
    jpeg_mem_src(&jpeg.m_info, reinterpret_cast<const unsigned char*>(content.constData()),
                 static_cast<unsigned long>(content.size()));
    jpeg_read_header(&jpeg.m_info, TRUE);
    return true;
}

// libjpeg-turbo's RGB in the byte order of 0xffRRGGBB, its padding byte set to 0xFF: the same
// colours as JCS_RGB, written straight into the picture's rows.
#if !defined(JCS_EXTENSIONS)
#error "libjpeg-turbo's extended colour spaces are needed"
#endif
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE Rgb32ColorSpace = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE Rgb32ColorSpace = JCS_EXT_XRGB;
#endif

// Gray and CMYK rows are decoded into a scratch row and widened to 0xffRRGGBB from there.

void WidenIndexed(const uchar* indexes, const QRgb* palette, QRgb* pixels)
{
    for (int x = 0; x < PictureWidth; ++x)
        pixels[x] = palette[indexes[x]];
}

// Adobe's CMYK is stored inverted (255 is no ink), so each colour is its inverted value
// darkened by the inverted black.
void WidenInvertedCmyk(const uchar* cmyk, QRgb* pixels)
{
    for (int x = 0; x < PictureWidth; ++x, cmyk += 4) {
        const quint32 k = cmyk[3];
        pixels[x] = 0xFF000000u | (cmyk[0] * k / 255) << 16 | (cmyk[1] * k / 255) << 8 | cmyk[2] * k / 255;
    }
}

enum class Output { Direct, Indexed, Cmyk };

bool ReadPixels(Decompressor& jpeg, uchar* bits, qsizetype bytesPerLine)
{
    if (setjmp(jpeg.m_errors.jump))
        return false;
    jpeg_decompress_struct& info = jpeg.m_info;
    info.scale_num = 1;
    info.scale_denom = 1;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    info.do_block_smoothing = TRUE;
    info.buffered_image = FALSE;
    Output output = Output::Direct;
    int components = 4;
    if (info.num_components == 1) {
        info.out_color_space = JCS_GRAYSCALE;
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = 236;
        info.two_pass_quantize = FALSE;
        info.dither_mode = JDITHER_FS;
        output = Output::Indexed;
        components = 1;
    } else if (info.num_components == 4) {
        info.out_color_space = JCS_CMYK; // YCCK is turned into CMYK by libjpeg
        output = Output::Cmyk;
        components = 4;
    } else {
        info.out_color_space = Rgb32ColorSpace;
    }
    jpeg_start_decompress(&info);
    if (info.output_width != JDIMENSION(PictureWidth) || info.output_height != JDIMENSION(PictureHeight)
        || info.output_components != components)
        ERREXIT(&info, JERR_CONVERSION_NOTIMPL); // not with the settings above; guards the rows' length

    QRgb palette[256] = {};
    if (output == Output::Indexed) {
        for (int i = 0; i < info.actual_number_of_colors && i < 256; ++i)
            palette[i] = 0xFF000000u | 0x010101u * info.colormap[0][i];
    }
    uchar scratch[PictureWidth * 4];
    while (info.output_scanline < info.output_height) {
        uchar* const line = bits + qsizetype(info.output_scanline) * bytesPerLine;
        JSAMPROW row = output == Output::Direct ? line : scratch;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            ERREXIT(&info, JERR_INPUT_EMPTY); // only a suspending source stops early; the memory source does not
        auto* pixels = reinterpret_cast<QRgb*>(line);
        switch (output) {
        case Output::Direct:
            break;
        case Output::Indexed:
            WidenIndexed(scratch, palette, pixels);
            break;
        case Output::Cmyk:
            WidenInvertedCmyk(scratch, pixels);
            break;
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

QString JpegErrorText(int code, int firstParameter, const QString& libraryText)
{
    switch (code) {
    case JERR_NO_SOI:
        return QCoreApplication::translate("PictureImport", "Это не картинка JPEG.");
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF:
        return QCoreApplication::translate("PictureImport", "Файл обрывается раньше, чем кончается картинка.");
    case JERR_BAD_PRECISION:
        return QCoreApplication::translate("PictureImport", "Картинки JPEG с точностью %1 бит не поддерживаются.")
            .arg(firstParameter);
    case JERR_SOF_UNSUPPORTED:
    case JERR_ARITH_NOTIMPL:
    case JERR_NOT_COMPILED:
        return QCoreApplication::translate("PictureImport", "Такой способ сжатия JPEG не поддерживается.");
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        return QCoreApplication::translate("PictureImport", "Картинка слишком велика.");
    case JERR_OUT_OF_MEMORY:
        return QCoreApplication::translate("PictureImport", "Не хватает памяти, чтобы разобрать картинку.");
    default:
        return QCoreApplication::translate("PictureImport", "Данные JPEG повреждены (ошибка декодера №%1: %2).")
            .arg(code)
            .arg(libraryText);
    }
}

ImportedPicture ReadJpegPicture(const QByteArray& content)
{
    Decompressor jpeg;
    if (!ReadHeader(jpeg, content))
        throw jpeg.Error();
    const QSize size(int(jpeg.m_info.image_width), int(jpeg.m_info.image_height));
    if (!IsPictureSize(size))
        return {size, QImage()};

    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    if (!ReadPixels(jpeg, image.bits(), image.bytesPerLine()))
        throw jpeg.Error();
    return {size, image};
}
