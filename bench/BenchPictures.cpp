// Picture slot decode and encode against a plain conversion loop, and picture import against
// the libraries it rests on: libjpeg decoding the same bytes from memory with the same
// settings, and QImage loading the same BMP file. A large photo fitted to the screen against
// libjpeg's scaled decoding plus one smooth QImage scaling, and a picture saved as PNG against
// QImage::save.

#include "BenchSupport.h"
#include "pictures/AnyPicture.h"
#include "pictures/PictureExport.h"
#include "pictures/PictureImport.h"
#include "pictures/PictureSlot.h"
#include "support/TestJpegFile.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <csetjmp>
#include <vector>

namespace {

// One screen of 240 x 320 is 76800 pixels: 153600 bytes at two bytes a pixel in a slot, 230400 as
// plain RGB, 307200 as 32-bit words.
constexpr int Pixels = 240 * 320;

// Expands without a closing semicolon, so a use can chain further calls such as ->Arg onto the
// registration.
#define PICTURE_BENCHMARK(function) BENCHMARK(function)->ComputeStatistics("min", MinOf)

constexpr qint64 Slot1 = ThemeLayout::PictureSlotOffsets[0];

// A photograph-like picture: smooth gradients with fine texture, so the JPEG has real detail.
std::array<unsigned char, 4> Photo(int x, int y)
{
    // The wave stays within -1 to 1 and the texture within 0 to 22, so red runs from 28 to 250 and
    // needs no clamp. Green and blue do: at x = 0, y = 1 the texture is 91 % 23 = 22 and green
    // would be -22. From x = 260 green stays at 255, and from y = 319 blue does.
    const double wave = std::sin(x * 0.07) * std::cos(y * 0.05);
    const int texture = (x * 37 + y * 91) % 23;
    // Converting a double outside 0 to 255 to unsigned char is undefined, so the value is clamped
    // first.
    auto clamp = [](double v) { return static_cast<unsigned char>(std::clamp(v, 0.0, 255.0)); };
    return {clamp(128 + 100 * wave + texture), clamp(x * 255.0 / 239 - texture), clamp(y * 255.0 / 319 + texture), 0};
}

QImage PhotoImage()
{
    QImage image(240, 320, QImage::Format_RGB32);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            const auto c = Photo(x, y);
            image.setPixel(x, y, qRgb(c[0], c[1], c[2]));
        }
    }
    return image;
}

// A zeroed theme of the largest size with the photo in its first slot, so the decode benchmarks
// read real pixels instead of one uniform colour.
ThemeStream ThemeWithPhoto()
{
    ThemeStream stream {QByteArray(ThemeLayout::MaxThemeSize, '\0')};
    EncodePictureSlot(stream, Slot1, PhotoImage());
    return stream;
}

// --- slot decode and encode ------------------------------------------------------------------

void BM_PlainLoopRgb565ToRgb(benchmark::State& state)
{
    // The slot's bytes are taken out before the timing starts, leaving only the conversion in the
    // loop.
    const QByteArray slot = ThemeWithPhoto().Bytes().mid(Slot1, ThemeLayout::PictureSlotLength);
    std::vector<unsigned char> rgb(Pixels * 3);
    for (auto _ : state) {
        const auto* in = reinterpret_cast<const unsigned char*>(slot.constData());
        unsigned char* out = rgb.data();
        for (int i = 0; i < Pixels; ++i, in += 2, out += 3) {
            // The low byte comes first. Bytes 1F F8 give v = 0xF81F, which unpacks to red 0xF8,
            // green 0 and blue 0xF8. The low bits stay zero, so white comes out as 248, 252, 248.
            const unsigned v = in[0] | in[1] << 8;
            out[0] = (v >> 8) & 0xF8;
            out[1] = (v >> 3) & 0xFC;
            out[2] = (v << 3) & 0xF8;
        }
        benchmark::DoNotOptimize(rgb.data());
        // Makes the compiler treat the written pixels as read by someone, so it can't drop the
        // stores of a pass whose result nobody uses.
        benchmark::ClobberMemory();
    }
}
PICTURE_BENCHMARK(BM_PlainLoopRgb565ToRgb);

// The same loop writing each pixel as one 32-bit word, as a picture holds it.
void BM_PlainLoopRgb565ToPacked(benchmark::State& state)
{
    const QByteArray slot = ThemeWithPhoto().Bytes().mid(Slot1, ThemeLayout::PictureSlotLength);
    std::vector<quint32> packed(Pixels);
    for (auto _ : state) {
        const auto* in = reinterpret_cast<const unsigned char*>(slot.constData());
        for (int i = 0; i < Pixels; ++i, in += 2) {
            const quint32 v = in[0] | in[1] << 8;
            // Each field is masked where it lies and then shifted to the top of its byte under a
            // full alpha: 0xF81F becomes 0xFFF800F8. One store per pixel replaces the three of the
            // loop above.
            packed[i] = 0xFF000000u | (v & 0xF800u) << 8 | (v & 0x07E0u) << 5 | (v & 0x001Fu) << 3;
        }
        benchmark::DoNotOptimize(packed.data());
        benchmark::ClobberMemory();
    }
}
PICTURE_BENCHMARK(BM_PlainLoopRgb565ToPacked);

void BM_DecodePictureSlot(benchmark::State& state)
{
    ThemeStream stream = ThemeWithPhoto();
    for (auto _ : state) {
        QImage picture = DecodePictureSlot(stream, Slot1);
        // constBits, unlike bits, never makes the image detach, so no extra copy enters the
        // figure.
        benchmark::DoNotOptimize(picture.constBits());
    }
}
PICTURE_BENCHMARK(BM_DecodePictureSlot);

void BM_PlainLoopRgbToRgb565(benchmark::State& state)
{
    const QImage photo = PhotoImage();
    std::vector<unsigned char> rgb(Pixels * 3);
    // The photo is unpacked to three bytes a pixel ahead of the timing. The index runs row by row:
    // i = 241 is x = 1, y = 1.
    for (int i = 0; i < Pixels; ++i) {
        const QRgb p = photo.pixel(i % 240, i / 240);
        rgb[3 * i] = qRed(p);
        rgb[3 * i + 1] = qGreen(p);
        rgb[3 * i + 2] = qBlue(p);
    }
    std::vector<unsigned char> slot(Pixels * 2);
    for (auto _ : state) {
        const unsigned char* in = rgb.data();
        unsigned char* out = slot.data();
        for (int i = 0; i < Pixels; ++i, in += 3, out += 2) {
            // Keeps the top 5, 6 and 5 bits. Red 200, green 100, blue 50 give 0xC800 | 0x0320 |
            // 0x0006 = 0xCB26, stored as 26 CB. Blue needs no mask, since the shift alone drops
            // its low bits.
            const unsigned v = (in[0] & 0xF8u) << 8 | (in[1] & 0xFCu) << 3 | in[2] >> 3;
            out[0] = v & 0xFF;
            out[1] = v >> 8;
        }
        benchmark::DoNotOptimize(slot.data());
        benchmark::ClobberMemory();
    }
}
PICTURE_BENCHMARK(BM_PlainLoopRgbToRgb565);

void BM_PlainLoopPackedToRgb565(benchmark::State& state)
{
    const QImage photo = PhotoImage();
    // The image can be read as one run of words because a 32-bit row of 240 pixels takes 960
    // bytes, already a multiple of four, so no padding separates the rows.
    const auto* packed = reinterpret_cast<const quint32*>(photo.constBits());
    std::vector<unsigned char> slot(Pixels * 2);
    for (auto _ : state) {
        unsigned char* out = slot.data();
        for (int i = 0; i < Pixels; ++i, out += 2) {
            const quint32 p = packed[i];
            // Here the shift comes before the mask, which also discards the alpha byte: 0xFFC86432
            // becomes 0xCB26, the same result as from separate bytes.
            const quint32 v = (p >> 8 & 0xF800u) | (p >> 5 & 0x07E0u) | (p >> 3 & 0x001Fu);
            out[0] = v & 0xFF;
            out[1] = v >> 8;
        }
        benchmark::DoNotOptimize(slot.data());
        benchmark::ClobberMemory();
    }
}
PICTURE_BENCHMARK(BM_PlainLoopPackedToRgb565);

void BM_EncodePictureSlot(benchmark::State& state)
{
    ThemeStream stream = ThemeWithPhoto();
    const QImage photo = PhotoImage();
    int last = 0;
    for (auto _ : state) {
        // The callback stores the reported position and the next line keeps that store alive, so
        // the cost of reporting progress is part of the figure.
        EncodePictureSlot(stream, Slot1, photo, [&](int position) { last = position; });
        benchmark::DoNotOptimize(last);
    }
}
PICTURE_BENCHMARK(BM_EncodePictureSlot);

// --- picture import --------------------------------------------------------------------------

struct Files
{
    // The members, the temporary folder among them, exist before this body runs, so the paths can
    // be built from it. Both JPEGs and the BMP come from the same Photo function, which keeps
    // their figures comparable.
    Files()
    {
        jpeg = WriteTestJpeg(240, 320, JpegLayout::Rgb, Photo, {90, false, {}});
        grayJpeg = WriteTestJpeg(240, 320, JpegLayout::Gray, Photo, {90, false, {}});
        QImage photo = PhotoImage();
        jpegPath = dir.filePath(QStringLiteral("photo.jpg"));
        grayJpegPath = dir.filePath(QStringLiteral("gray.jpg"));
        bmpPath = dir.filePath(QStringLiteral("photo.bmp"));
        Write(jpegPath, jpeg);
        Write(grayJpegPath, grayJpeg);
        photo.convertToFormat(QImage::Format_RGB888).save(bmpPath, "BMP"); // 24 bits per pixel
    }
    // Aborts on a failed or short write, so no benchmark measures a truncated picture. The file is
    // closed when the function returns, before anything reads it.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    QTemporaryDir dir;
    QByteArray jpeg;
    QByteArray grayJpeg;
    QString jpegPath;
    QString grayJpegPath;
    QString bmpPath;
};

// Made on the first call and kept until the process ends, so references to its members stay valid
// in every benchmark and the folder outlives them.
const Files& TheFiles()
{
    static const Files files;
    return files;
}

struct BenchErrors
{
    // Must stay the first member: BenchExit gets only a pointer to this base and casts it back to
    // the whole struct to reach the jump buffer.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

extern "C" {
static void BenchExit(j_common_ptr info)
{
    // libjpeg requires that error_exit doesn't return, and its default handler ends the process.
    // The jump goes back to the setjmp of the decoding function, which then returns false.
    std::longjmp(reinterpret_cast<BenchErrors*>(info->err)->jump, 1);
}
// Drops warnings and trace messages, which libjpeg would otherwise format and could print to
// stderr during the timing.
static void BenchIgnore(j_common_ptr, int)
{ }
}

// The values travel as benchmark arguments: 0, 1 and 2 in this order.
enum class Decode { Rgb, Gray, Bgrx };

// libjpeg alone: the same bytes from memory, the same settings, rows into one buffer. Colour
// pictures as plain RGB, or in the 4-byte order that the import has libjpeg-turbo write.
bool DecodeWithLibjpeg(const QByteArray& bytes, Decode decode, unsigned char* out)
{
    jpeg_decompress_struct info {};
    BenchErrors errors;
    // The error handler has to be in place before jpeg_create_decompress, since creating the
    // object can already report an error through it.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = BenchExit;
    errors.base.emit_message = BenchIgnore;
    // Set before the first call that can fail. The zeroed struct lets the cleanup work even if
    // creation itself failed, because destroying an object without a memory manager does nothing.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads straight from this buffer without copying it, so the bytes must stay alive and
    // unchanged until decoding ends.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Settings belong between reading the header, which fills in defaults, and starting the
    // decompression, which fixes them.
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    info.do_block_smoothing = TRUE;
    if (decode == Decode::Gray) {
        // Has libjpeg reduce the picture to at most 236 levels in one pass with Floyd-Steinberg
        // dithering, giving one byte per pixel.
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = 236;
        info.two_pass_quantize = FALSE;
        info.dither_mode = JDITHER_FS;
    } else {
        info.out_color_space = decode == Decode::Rgb ? JCS_RGB : JCS_EXT_BGRX;
    }
    jpeg_start_decompress(&info);
    // Both factors are known only after the start. For a width of 240 the stride is 240 bytes for
    // Gray, 720 for Rgb and 960 for Bgrx, and the caller's buffer must hold that times the height.
    const size_t stride = size_t(info.output_width) * info.output_components;
    // jpeg_read_scanlines advances output_scanline itself, so the loop needs no counter. Finishing
    // before the last row is read would be an error.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

void BM_LibjpegDecodeFromMemory(benchmark::State& state)
{
    const auto decode = Decode(state.range(0));
    const QByteArray& bytes = decode == Decode::Gray ? TheFiles().grayJpeg : TheFiles().jpeg;
    // Four bytes a pixel is the widest of the three outputs, so one buffer size serves every
    // argument.
    std::vector<unsigned char> pixels(Pixels * 4);
    for (auto _ : state) {
        if (!DecodeWithLibjpeg(bytes, decode, pixels.data()))
            state.SkipWithError("libjpeg failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(decode == Decode::Gray      ? "gray, 236 levels"
                       : decode == Decode::Rgb ? "colour, RGB"
                                               : "colour, BGRX");
}
PICTURE_BENCHMARK(BM_LibjpegDecodeFromMemory)->Arg(int(Decode::Rgb))->Arg(int(Decode::Gray))->Arg(int(Decode::Bgrx));

void BM_ImportJpegFile(benchmark::State& state)
{
    const bool gray = state.range(0) != 0;
    const QString& path = gray ? TheFiles().grayJpegPath : TheFiles().jpegPath;
    for (auto _ : state) {
        ImportedPicture picture = ImportPicture(path, PictureKind::Jpeg);
        benchmark::DoNotOptimize(picture.image.constBits());
    }
    state.SetLabel(gray ? "gray, 236 levels" : "colour");
}
PICTURE_BENCHMARK(BM_ImportJpegFile)->Arg(0)->Arg(1);

// Starts from bytes already in memory, as the libjpeg floor does, where BM_ImportJpegFile starts
// from a path.
void BM_DecodeJpegFromMemory(benchmark::State& state)
{
    for (auto _ : state) {
        ImportedPicture picture = DecodePicture(TheFiles().jpeg, PictureKind::Jpeg);
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}
PICTURE_BENCHMARK(BM_DecodeJpegFromMemory);

void BM_QImageLoadBmp(benchmark::State& state)
{
    for (auto _ : state) {
        QImage image;
        if (!image.load(TheFiles().bmpPath, "BMP"))
            state.SkipWithError("QImage failed");
        benchmark::DoNotOptimize(image.constBits());
    }
}
PICTURE_BENCHMARK(BM_QImageLoadBmp);

void BM_ImportBmpFile(benchmark::State& state)
{
    for (auto _ : state) {
        ImportedPicture picture = ImportPicture(TheFiles().bmpPath, PictureKind::Bmp);
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}
PICTURE_BENCHMARK(BM_ImportBmpFile);

// --- a large photo fitted, a picture saved ---------------------------------------------------

const QByteArray& LargePhoto()
{
    static const QByteArray photo = WriteTestJpeg(4000, 3000, JpegLayout::Rgb, Photo, {90, false, {}});
    return photo;
}

// Writes row by row into the caller's image, which must already have the scaled size and four
// bytes per pixel; nothing here checks it.
bool DecodeAtOneEighth(const QByteArray& bytes, QImage& decoded)
{
    jpeg_decompress_struct info {};
    BenchErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = BenchExit;
    errors.base.emit_message = BenchIgnore;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // At 1/8 libjpeg makes one pixel from each 8 x 8 block, which spares most of the transform
    // work: 4000 x 3000 comes out as 500 x 375.
    info.scale_num = 1;
    info.scale_denom = 8;
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = decoded.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The floor: libjpeg decoding at the scale the import picks (1/8 covers 240x320 for 4000x3000),
// from memory, and one smooth scaling of the result to the screen.
void BM_LibjpegScaledPlusSmoothScale(benchmark::State& state)
{
    // Sized for exactly that output and reused by every pass, so allocating it isn't timed.
    QImage decoded(500, 375, QImage::Format_RGB32);
    for (auto _ : state) {
        if (!DecodeAtOneEighth(LargePhoto(), decoded))
            state.SkipWithError("libjpeg failed");
        // The aspect ratio is ignored, so the 4:3 picture is squeezed into 3:4. The floor measures
        // the work of one scaling, not a good-looking result.
        QImage screen = decoded.scaled(240, 320, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
PICTURE_BENCHMARK(BM_LibjpegScaledPlusSmoothScale);

// What the fit dialog's preview costs for a 12-megapixel photo: content recognised, orientation and
// profile looked for, decoded at 1/8, the largest 3:4 frame cut out, scaled and reduced to RGB565.
void BM_FitLargeJpeg(benchmark::State& state)
{
    const QByteArray& bytes = LargePhoto();
    for (auto _ : state) {
        const AnyPicture picture = DecodeAnyPicture(bytes);
        QImage screen = ScreenPicture(picture, FitSettings());
        benchmark::DoNotOptimize(screen.constBits());
    }
}
PICTURE_BENCHMARK(BM_FitLargeJpeg);

void BM_QImageSavePng(benchmark::State& state)
{
    const QImage photo = PhotoImage();
    // Each pass overwrites the same file. The export benchmark writes the same photo under another
    // name in the same folder.
    const QString path = TheFiles().dir.filePath(QStringLiteral("floor.png"));
    for (auto _ : state) {
        if (!photo.save(path, "PNG"))
            state.SkipWithError("QImage::save failed");
    }
}
PICTURE_BENCHMARK(BM_QImageSavePng);

void BM_ExportPicturePng(benchmark::State& state)
{
    const QImage photo = PhotoImage();
    const QString path = TheFiles().dir.filePath(QStringLiteral("export.png"));
    for (auto _ : state)
        SavePictureFile(photo, path, PictureFileFormat::Png);
}
PICTURE_BENCHMARK(BM_ExportPicturePng);

} // namespace

// The library's own main is enough, as no widget or application object is used here.
BENCHMARK_MAIN();
