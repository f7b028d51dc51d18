// Writes the picture files that the fitted-import tests read from tests/data/pictures/:
//   orientation-N.jpg  (N = 1..8) a 32x24 picture of four coloured quarters, stored as it lies
//                      in the file, with an EXIF orientation tag N that says how to turn it upright
//   profile-prophoto.jpg, profile-prophoto.png
//                      a 24x32 picture of one colour, with an embedded ProPhoto RGB colour profile
// Usage: MakePictureFixtures FOLDER

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {

// Red, green above; blue, white below.
QRgb Quarter(int x, int y, int width, int height)
{
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!bottom)
        return right ? qRgb(0, 255, 0) : qRgb(255, 0, 0);
    return right ? qRgb(255, 255, 255) : qRgb(0, 0, 255);
}

// An APP1 block of one IFD entry: tag 0x0112 (orientation), type SHORT, count 1, little-endian.
QByteArray ExifOrientation(int orientation)
{
    QByteArray exif("Exif\0\0", 6);
    const unsigned char tiff[] = {
        'I',  'I',  42, 0, 8, 0, 0, 0, // header, IFD at 8
        1,    0, // one entry
        0x12, 0x01, 3,  0, 1, 0, 0, 0, (unsigned char)orientation, 0, 0, 0, // orientation
        0,    0,    0,  0, // no next IFD
    };
    exif.append(reinterpret_cast<const char*>(tiff), sizeof tiff);
    return exif;
}

QByteArray Jpeg(const QImage& picture, const QByteArray& exif, const QByteArray& icc)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 98, TRUE);
    jpeg_start_compress(&info, TRUE);
    if (!exif.isEmpty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.constData()),
                          unsigned(exif.size()));
    if (!icc.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(icc.constData()), unsigned(icc.size()));
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(output), qsizetype(size));
    std::free(output);
    return bytes;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: MakePictureFixtures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QImage quarters(32, 24, QImage::Format_RGB32);
    for (int y = 0; y < quarters.height(); ++y)
        for (int x = 0; x < quarters.width(); ++x)
            quarters.setPixel(x, y, Quarter(x, y, quarters.width(), quarters.height()));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        if (!Write(folder.filePath(QStringLiteral("orientation-%1.jpg").arg(orientation)),
                   Jpeg(quarters, ExifOrientation(orientation), {})))
            return 1;
    }

    QImage plain(24, 32, QImage::Format_RGB32);
    plain.fill(qRgb(40, 160, 90));
    const QColorSpace proPhoto(QColorSpace::ProPhotoRgb);
    if (!Write(folder.filePath(QStringLiteral("profile-prophoto.jpg")), Jpeg(plain, {}, proPhoto.iccProfile())))
        return 1;
    plain.setColorSpace(proPhoto); // written as the PNG's iCCP chunk
    if (!plain.save(folder.filePath(QStringLiteral("profile-prophoto.png")), "PNG"))
        return 1;
    return 0;
}
