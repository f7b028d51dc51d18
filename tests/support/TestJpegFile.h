#pragma once

// Writes JPEG files in memory with libjpeg's compressor, for tests and benchmarks that need
// pictures of a chosen layout, size and content.

#include <QByteArray>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>

enum class JpegLayout { Rgb, Gray, Cmyk, Ycck };

// The components the compressor takes for a pixel: R, G, B; gray; or Adobe's inverted C, M, Y, K.
using JpegPixel = std::function<std::array<unsigned char, 4>(int x, int y)>;

struct JpegOptions
{
    int quality = 95;
    bool progressive = false;
    QByteArray iccProfile;
};

inline QByteArray WriteTestJpeg(int width, int height, JpegLayout layout, const JpegPixel& pixel,
                                const JpegOptions& options = {})
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors); // a fault in a test's own picture ends the test program
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    jpeg_mem_dest(&info, &output, &outputSize);

    int components = 3;
    switch (layout) {
    case JpegLayout::Rgb:
        info.in_color_space = JCS_RGB;
        break;
    case JpegLayout::Gray:
        info.in_color_space = JCS_GRAYSCALE;
        components = 1;
        break;
    case JpegLayout::Cmyk:
    case JpegLayout::Ycck:
        info.in_color_space = JCS_CMYK;
        components = 4;
        break;
    }
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    jpeg_set_defaults(&info);
    if (layout == JpegLayout::Cmyk)
        jpeg_set_colorspace(&info, JCS_CMYK); // writes the Adobe marker for inverted CMYK
    else if (layout == JpegLayout::Ycck)
        jpeg_set_colorspace(&info, JCS_YCCK);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    if (!options.iccProfile.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(options.iccProfile.constData()),
                               static_cast<unsigned int>(options.iccProfile.size()));

    QByteArray row(width * components, '\0');
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            const std::array<unsigned char, 4> value = pixel(x, y);
            for (int c = 0; c < components; ++c)
                row[x * components + c] = char(value[c]);
        }
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(row.data())};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray file(reinterpret_cast<const char*>(output), qsizetype(outputSize));
    std::free(output);
    return file;
}
