#include "pictures/JpegPicture.h"

#include "base/PlatformError.h"
#include "theme/ThemeLayout.h"

#include <QCoreApplication>
#include <QImage>

#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE and size_t without including their headers
#include <cstdlib>
#include <jerror.h>
#include <jpeglib.h>
#include <new>
#include <vector>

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
static void IgnoreMessage(j_common_ptr, int)
{ }

static void OutputNothing(j_common_ptr)
{ }

} // extern "C"

} // namespace

class JpegDecompressor
{
public:
    JpegDecompressor()
    {
        m_info.err = jpeg_std_error(&m_errors.base);
        m_errors.base.error_exit = ExitOnError;
        m_errors.base.emit_message = IgnoreMessage;
        m_errors.base.output_message = OutputNothing;
    }
    ~JpegDecompressor() { jpeg_destroy_decompress(&m_info); } // safe on a zeroed or half-made object
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    [[nodiscard]] PictureDecodeError Error() const
    {
        return PictureDecodeError(
            JpegErrorText(m_errors.code, m_errors.firstParameter, QString::fromLatin1(m_errors.message)));
    }

    jpeg_decompress_struct m_info {};
    ErrorManager m_errors;
};

namespace {

bool ReadHeader(JpegDecompressor& jpeg, const QByteArray& content)
{
    if (setjmp(jpeg.m_errors.jump))
        return false;
    jpeg_create_decompress(&jpeg.m_info);
    jpeg_mem_src(&jpeg.m_info, reinterpret_cast<const unsigned char*>(content.constData()),
                 static_cast<unsigned long>(content.size()));
    jpeg_save_markers(&jpeg.m_info, JPEG_APP0 + 2, 0xFFFF); // where a colour profile is kept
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

void WidenIndexed(const uchar* indexes, const QRgb* palette, QRgb* pixels, int width)
{
    for (int x = 0; x < width; ++x)
        pixels[x] = palette[indexes[x]];
}

// Adobe's CMYK is stored inverted (255 is no ink), so each colour is its inverted value
// darkened by the inverted black.
void WidenInvertedCmyk(const uchar* cmyk, QRgb* pixels, int width)
{
    for (int x = 0; x < width; ++x, cmyk += 4) {
        const quint32 k = cmyk[3];
        pixels[x] = 0xFF000000u | (cmyk[0] * k / 255) << 16 | (cmyk[1] * k / 255) << 8 | cmyk[2] * k / 255;
    }
}

enum class Output { Direct, Indexed, Cmyk };

// The output settings; the scale is the caller's.
Output SetOutput(jpeg_decompress_struct& info)
{
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    info.do_block_smoothing = TRUE;
    info.buffered_image = FALSE;
    if (info.num_components == 1) {
        info.out_color_space = JCS_GRAYSCALE;
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = 236;
        info.two_pass_quantize = FALSE;
        info.dither_mode = JDITHER_FS;
        return Output::Indexed;
    }
    if (info.num_components == 4) {
        info.out_color_space = JCS_CMYK; // YCCK is turned into CMYK by libjpeg
        return Output::Cmyk;
    }
    info.out_color_space = Rgb32ColorSpace;
    return Output::Direct;
}

// Picks the scale and starts decompressing; the output size is then known.
bool Start(JpegDecompressor& jpeg, QSize cover, Output& output)
{
    if (setjmp(jpeg.m_errors.jump))
        return false;
    jpeg_decompress_struct& info = jpeg.m_info;
    output = SetOutput(info);
    info.scale_num = 1;
    for (const unsigned int denominator : {8u, 4u, 2u, 1u}) {
        info.scale_denom = denominator;
        jpeg_calc_output_dimensions(&info);
        if (info.output_width >= JDIMENSION(cover.width()) && info.output_height >= JDIMENSION(cover.height()))
            break;
    }
    jpeg_start_decompress(&info);
    const int components = output == Output::Indexed ? 1 : 4;
    if (info.output_components != components)
        ERREXIT(&info, JERR_CONVERSION_NOTIMPL); // not with the settings above; guards the rows' length
    return true;
}

bool ReadRows(JpegDecompressor& jpeg, Output output, uchar* bits, qsizetype bytesPerLine, uchar* scratch)
{
    if (setjmp(jpeg.m_errors.jump))
        return false;
    jpeg_decompress_struct& info = jpeg.m_info;
    QRgb palette[256] = {};
    if (output == Output::Indexed) {
        for (int i = 0; i < info.actual_number_of_colors && i < 256; ++i)
            palette[i] = 0xFF000000u | 0x010101u * info.colormap[0][i];
    }
    const int width = int(info.output_width);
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
            WidenIndexed(scratch, palette, pixels, width);
            break;
        case Output::Cmyk:
            WidenInvertedCmyk(scratch, pixels, width);
            break;
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool ReadIccProfile(JpegDecompressor& jpeg, JOCTET** data, unsigned int* length)
{
    if (setjmp(jpeg.m_errors.jump))
        return false;
    return jpeg_read_icc_profile(&jpeg.m_info, data, length);
}

} // namespace

JpegDecoder::JpegDecoder(const QByteArray& content)
    : m_jpeg(std::make_unique<JpegDecompressor>())
{
    if (!ReadHeader(*m_jpeg, content))
        throw m_jpeg->Error();
}

JpegDecoder::~JpegDecoder() = default;

QSize JpegDecoder::Size() const
{
    return QSize(int(m_jpeg->m_info.image_width), int(m_jpeg->m_info.image_height));
}

QByteArray JpegDecoder::IccProfile() const
{
    JOCTET* data = nullptr;
    unsigned int length = 0;
    if (!ReadIccProfile(*m_jpeg, &data, &length) || !data) // a damaged profile counts as none
        return QByteArray();
    QByteArray profile(reinterpret_cast<const char*>(data), qsizetype(length));
    std::free(data);
    return profile;
}

QImage JpegDecoder::Decode(QSize cover)
{
    Output output = Output::Direct;
    if (!Start(*m_jpeg, cover, output))
        throw m_jpeg->Error();
    QImage image(int(m_jpeg->m_info.output_width), int(m_jpeg->m_info.output_height), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    std::vector<uchar> scratch(output == Output::Direct ? 0 : size_t(image.width()) * 4);
    if (!ReadRows(*m_jpeg, output, image.bits(), image.bytesPerLine(), scratch.data()))
        throw m_jpeg->Error();
    return image;
}

ImportedPicture ReadJpegPicture(const QByteArray& content)
{
    JpegDecoder jpeg(content);
    const QSize size = jpeg.Size();
    if (!IsPictureSize(size))
        return {size, QImage()};
    return {size, jpeg.Decode(size)};
}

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
