/*
 * Builds BMP and JPEG files in memory, imports them and checks the size, pixels, refusal text or
 * error text that comes back. DecodePicture takes bytes, while ImportPicture takes a path and is
 * used where the file on disk matters. A readable 240x320 picture must give RGB32 pixels, a
 * readable picture of another size only its size and a refusal, and data that cannot be decoded an
 * exception. The functions that colour the generated files also colour the expected images or fix
 * the sampled colours, so both sides must change together. Qt Test runs each _data slot first, and
 * the test slot then fetches its columns by name.
 */
#include "base/PlatformError.h"
#include "pictures/BmpPicture.h"
#include "pictures/JpegPicture.h"
#include "pictures/PictureImport.h"
#include "support/BmpFiles.h"
#include "support/Files.h"
#include "support/PictureFiles.h"
#include "support/TestJpegFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <jerror.h>
#include <jpeglib.h>

// The closed set of reasons a BMP may be refused with. Tests that cannot fix the exact reason
// check membership here, so a new reason text has to be added to this list.
static QStringList BmpReasons()
{
    return {BadBitmapHeaderText(), ShortBitmapDataText(), UnreadableBitmapDataText()};
}

namespace {

// Mixes x and y so that shifted, mirrored or swapped pixels show up. The masks wrap each channel
// to 0..255: at (100, 100) red is 100, green 300 & 0xFF = 44 and blue 800 & 0xFF = 32.
QRgb Pattern(int x, int y)
{
    return qRgb(x & 0xFF, (y * 3) & 0xFF, (x * 7 + y) & 0xFF);
}

// Takes ints so that values above 127 can be listed without a cast at each call; the cast to char
// keeps the low eight bits, so 255 becomes the byte 0xFF.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes += char(value);
    return bytes;
}

// BMP stores blue first, the reverse of the argument order of qRgb.
QByteArray Bgr(QRgb colour)
{
    return Bytes({qBlue(colour), qGreen(colour), qRed(colour)});
}

// A negative height in the header marks a top-down file. The same flag goes to PixelRows, because
// header and row order must agree or the picture would come out upside down.
QByteArray Bmp24(int width, int height, bool topDown = false)
{
    const QByteArray data = PixelRows(width, height, topDown, 3, [](int x, int y) { return Bgr(Pattern(x, y)); });
    return MakeBmp(width, topDown ? -height : height, 24, 0, {}, data);
}

// Red equals the index, so no two of the 256 entries share a colour and a wrong index is always
// visible. Index 10 gives (10, 245, 50).
QRgb PaletteColour(int index)
{
    return qRgb(index, 255 - index, (index * 5) & 0xFF);
}

// A BMP palette entry has four bytes: blue, green, red and a zero. The whole table is 1024 bytes.
QByteArray Palette256()
{
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette += Bgr(PaletteColour(i)) + '\0';
    return palette;
}

// Wraps at 256 because the index must fit one byte: (239, 319) gives 877 & 0xFF = 109.
int PaletteIndex(int x, int y)
{
    return (x + 2 * y) & 0xFF;
}

QByteArray Bmp8(int width, int height)
{
    const QByteArray data =
        PixelRows(width, height, false, 1, [](int x, int y) { return QByteArray(1, char(PaletteIndex(x, y))); });
    return MakeBmp(width, height, 8, 0, Palette256(), data);
}

// Rows of one run each, an end-of-line code after each and the end-of-picture code.
QByteArray BmpRle8(int width, int height)
{
    QByteArray data;
    for (int row = 0; row < height; ++row) {
        // The file starts with the bottom row, so row 0 of the data is y = 319 in a picture 320
        // high.
        const int y = height - 1 - row;
        // The width must be a multiple of 40, or the last run would go past the row; 240 gives six
        // runs. Each run takes the index at its left edge, which Rle8Expected repeats.
        for (int x = 0; x < width; x += 40)
            data += Bytes({40, PaletteIndex(x, y)});
        data += QByteArray(2, '\0');
    }
    data += Bytes({0, 1});
    // Compression 1 is BI_RLE8, which is defined for 8 bits per pixel.
    return MakeBmp(width, height, 8, 1, Palette256(), data);
}

QImage Rle8Expected()
{
    QImage image(240, 320, QImage::Format_RGB32);
    // Integer division takes x back to the start of its run of 40: x = 79 becomes 40, so pixels 40
    // to 79 share one colour.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            image.setPixel(x, y, PaletteColour(PaletteIndex(x / 40 * 40, y)));
    return image;
}

// 32 bits per pixel with a BITMAPV4HEADER whose bit fields include an alpha mask.
QByteArray Bmp32Alpha(int width, int height)
{
    // A BITMAPV4HEADER is 108 bytes long. These 68 are what follows the 40 bytes of the plain info
    // header, so the offsets below count from the red mask.
    QByteArray v4(68, '\0');
    // In a little-endian pixel this mask picks the third byte, green the second, blue the first
    // and alpha the fourth. That matches the Bgr bytes plus one alpha byte written for each pixel.
    Put32(v4, 0, 0x00FF0000);
    Put32(v4, 4, 0x0000FF00);
    Put32(v4, 8, 0x000000FF);
    Put32(v4, 12, 0xFF000000);
    Put32(v4, 16, 0x73524742); // "sRGB"
    const QByteArray data = PixelRows(width, height, false, 4, [](int x, int y) {
        // Alpha goes 0, 128, 255 from column to column. A decoder that applied it would change two
        // columns in three, so the comparison with the opaque pattern would fail.
        return Bgr(Pattern(x, y)) + char(x % 3 == 0 ? 0 : x % 3 == 1 ? 128 : 255);
    });
    // Compression 3 is BI_BITFIELDS, which makes the masks count.
    return MakeBmp(width, height, 32, 3, {}, data, v4);
}

// Draws an expected image of the accepted size from a colour function. Passing the function that
// filled the file leaves the file format as the only difference between the two.
QImage PatternImage(const std::function<QRgb(int x, int y)>& colour)
{
    QImage image(240, 320, QImage::Format_RGB32);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            image.setPixel(x, y, colour(x, y));
    return image;
}

// --- JPEG files built in code --------------------------------------------------------------

std::array<unsigned char, 4> Quadrants(int x, int y) // red, green / blue, white
{
    // The first three values are red, green and blue; the fourth only fills the array for an RGB
    // file. The edges at x = 120 and y = 160 are at least 60 pixels from every point
    // VerifyQuadrants samples, so blurring at the edges does not reach them.
    if (y < 160)
        return x < 120 ? std::array<unsigned char, 4> {255, 0, 0, 0} : std::array<unsigned char, 4> {0, 255, 0, 0};
    return x < 120 ? std::array<unsigned char, 4> {0, 0, 255, 0} : std::array<unsigned char, 4> {255, 255, 255, 0};
}

// Adobe's inverted CMYK for the same quadrants: full ink is 0, no ink 255.
std::array<unsigned char, 4> InvertedCmykQuadrants(int x, int y)
{
    // With inverted ink and no black, red is the stored cyan, green the stored magenta and blue
    // the stored yellow. The first three values are therefore the same as in Quadrants, and the
    // fourth is 255 for no black ink.
    if (y < 160)
        return x < 120 ? std::array<unsigned char, 4> {255, 0, 0, 255} : std::array<unsigned char, 4> {0, 255, 0, 255};
    return x < 120 ? std::array<unsigned char, 4> {0, 0, 255, 255} : std::array<unsigned char, 4> {255, 255, 255, 255};
}

std::array<unsigned char, 4> GrayRamp(int x, int y)
{
    // The sum runs from 0 to 558 and is scaled to 0..255: (0, 0) gives 0, (120, 159) gives 127 and
    // (239, 319) gives 255. A gray file has one component, so the other three values are fillers.
    return {static_cast<unsigned char>((x + y) * 255 / (239 + 319)), 0, 0, 0};
}

// The quadrant edges stay at 120 and 160 whatever the size, so files of other sizes suit tests of
// the size but not VerifyQuadrants.
QByteArray ColourJpeg(int width = 240, int height = 320, const JpegOptions& options = {})
{
    return WriteTestJpeg(width, height, JpegLayout::Rgb, Quadrants, options);
}

// JPEG is lossy, so colours are compared channel by channel. With a tolerance of 8, a red of 247
// passes for 255 and 246 does not.
bool Near(QRgb actual, QRgb expected, int tolerance)
{
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance
        && qAbs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// A failing QCOMPARE, QVERIFY or QFAIL returns from this helper only, not from the test that
// called it. The callers have it as their last step, so nothing runs on after a failure.
void VerifyQuadrants(const QImage& image)
{
    QCOMPARE(image.size(), QSize(240, 320));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < 320; ++y) { // RGB32 holds 0xff in the top byte, which libjpeg writes itself
        // QImage::pixel() sets the top byte to 0xff itself for RGB32, so only the raw row can show
        // what the decoder wrote there.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QVERIFY(std::all_of(line, line + 240, [](QRgb pixel) { return qAlpha(pixel) == 0xFF; }));
    }
    const struct
    {
        QPoint at;
        QRgb colour;
    } checks[] = {
        {{60, 80}, qRgb(255, 0, 0)},       {{180, 80}, qRgb(0, 255, 0)}, {{60, 240}, qRgb(0, 0, 255)},
        {{180, 240}, qRgb(255, 255, 255)}, {{0, 0}, qRgb(255, 0, 0)},    {{239, 319}, qRgb(255, 255, 255)},
    };
    for (const auto& check : checks) {
        // Stops at the first pixel that is off and prints it as eight hex digits, alpha first.
        if (!Near(image.pixel(check.at), check.colour, 8))
            QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3")
                                 .arg(check.at.x())
                                 .arg(check.at.y())
                                 .arg(image.pixel(check.at), 8, 16)));
    }
}

// Sets the height and width of the first SOF0 segment.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height)
{
    // After the two marker bytes come two bytes of length and one of precision, which puts the
    // height at offset 5 and the width at 7. The input must be a baseline file, as a progressive
    // one has a different frame marker. A size of 30000 is stored as 0x75 0x30.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    Q_ASSERT(sof > 0);
    jpeg[sof + 5] = char(height >> 8); // big-endian, as every JPEG field
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

QString Corpus(const QString& path)
{
    // KORAVEL_TEST_DATA has to be a string literal set by the build, because the compiler joins it
    // with the text after it.
    return QStringLiteral(KORAVEL_TEST_DATA "/corpus/") + path;
}

} // namespace

// Each row of a _data slot is a separate run of its test, so a failing row does not stop the rows
// after it.
class TestPictureImport : public QObject
{
    Q_OBJECT

private slots:
    void kindIsTheExactExtension_data();
    void kindIsTheExactExtension();
    void wrongSizeTextHasTwoLines();

    void bmpsOfTheRightSizeGiveTheirPixels_data();
    void bmpsOfTheRightSizeGiveTheirPixels();
    void wrongSizesGiveTheSizeOnly_data();
    void wrongSizesGiveTheSizeOnly();
    void emptyFilesAreZeroByZero_data();
    void emptyFilesAreZeroByZero();
    void brokenBmpsAreRefused_data();
    void brokenBmpsAreRefused();
    void lyingHeadersGiveTheirSizeWithoutPixels_data();
    void lyingHeadersGiveTheirSizeWithoutPixels();
    void corpusBmpsGiveASizeOrAnError_data();
    void corpusBmpsGiveASizeOrAnError();
    void unreadableFilesThrowCannotOpen();

    void colourJpegsDecode_data();
    void colourJpegsDecode();
    void grayJpegsTake236Levels();
    void fourComponentJpegsAreConverted_data();
    void fourComponentJpegsAreConverted();
    void jpegsWithIccProfilesImport_data();
    void jpegsWithIccProfilesImport();
    void truncatedJpegGivesThePixelsDecoded();
    void damagedJpegsGivePixelsOrAnError_data();
    void damagedJpegsGivePixelsOrAnError();
    void badJpegsGiveTheirReason_data();
    void badJpegsGiveTheirReason();
    void libjpegErrorsWithoutWordsOfOursAreQuoted();
    void undecodableFileIsNamedWithItsReason_data();
    void undecodableFileIsNamedWithItsReason();

private:
    // Shared by all slots and removed with the test object, so files stay behind from one test to
    // the next. The name missing.bmp must never be created here, because one test relies on its
    // absence.
    QTemporaryDir m_dir;
};

// The names are only strings and need no files behind them. The match is case-sensitive, so
// PIC.BMP has no kind.
void TestPictureImport::kindIsTheExactExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<PictureKind>("kind");
    QTest::newRow(".bmp") << QStringLiteral("/home/u/pic.bmp") << PictureKind::Bmp;
    QTest::newRow(".jpg") << QStringLiteral("/home/u/pic.jpg") << PictureKind::Jpeg;
    QTest::newRow(".jpeg") << QStringLiteral("/home/u/pic.jpeg") << PictureKind::Jpeg;
    QTest::newRow("capitals") << QStringLiteral("/home/u/PIC.BMP") << PictureKind::None;
    QTest::newRow("mixed case") << QStringLiteral("/home/u/pic.Jpg") << PictureKind::None;
    QTest::newRow("capital JPEG") << QStringLiteral("pic.JPEG") << PictureKind::None;
    QTest::newRow("other extension") << QStringLiteral("pic.png") << PictureKind::None;
    QTest::newRow("the last dot counts") << QStringLiteral("pic.bmp.txt") << PictureKind::None;
    // The last dot stands before the last slash, so it belongs to the folder and the name "pic"
    // has no extension.
    QTest::newRow("dot only in a folder") << QStringLiteral("/home/u.jpg/pic") << PictureKind::None;
    QTest::newRow("no dot") << QStringLiteral("bmp") << PictureKind::None;
}

void TestPictureImport::kindIsTheExactExtension()
{
    QFETCH(QString, name);
    QFETCH(PictureKind, kind);
    QCOMPARE(PictureKindOf(name), kind);
}

// Fixes the whole message: the required size comes first, the actual one second, with a \r\n
// between the two lines.
void TestPictureImport::wrongSizeTextHasTwoLines()
{
    QCOMPARE(WrongPictureSizeText(QSize(640, 480)),
             QStringLiteral("Размеры открываемой картинки недопустимы для загрузки в тему.\r\n"
                            "Необходимо: 240x320, размеры открываемой картинки: 640x480"));
}

void TestPictureImport::bmpsOfTheRightSizeGiveTheirPixels_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("expected");
    // Three encodings of the same pixels share this image, so a difference between rows points to
    // how one format is read.
    const QImage pattern = PatternImage(Pattern);
    QTest::newRow("24-bit") << Bmp24(240, 320) << pattern;
    QTest::newRow("24-bit top-down") << Bmp24(240, 320, true) << pattern;
    QTest::newRow("8-bit palette") << Bmp8(240, 320)
                                   << PatternImage([](int x, int y) { return PaletteColour(PaletteIndex(x, y)); });
    QTest::newRow("8-bit RLE") << BmpRle8(240, 320) << Rle8Expected();
    QTest::newRow("32-bit, alpha ignored") << Bmp32Alpha(240, 320) << pattern;
}

void TestPictureImport::bmpsOfTheRightSizeGiveTheirPixels()
{
    QFETCH(QByteArray, file);
    QFETCH(QImage, expected);
    const QString path = m_dir.filePath(QStringLiteral("picture.bmp"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // QFile buffers its writes. Without closing first, the import could find a shorter file on
    // disk.
    out.close();

    const ImportedPicture picture = ImportPicture(path, PictureKind::Bmp);
    QCOMPARE(picture.size, QSize(240, 320));
    QVERIFY(picture.HasPixels());
    QCOMPARE(picture.refusal, QString());
    // Checked before the pixels, so that a wrong format is reported as such and not merely as two
    // images that differ.
    QCOMPARE(picture.image.format(), QImage::Format_RGB32);
    QCOMPARE(picture.image, expected);
}

// Sizes off by one in either direction, and the right numbers swapped. The top-down file stores
// -320 as its height, and the reported height must still be 320.
void TestPictureImport::wrongSizesGiveTheSizeOnly_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<PictureKind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("BMP 239x320") << Bmp24(239, 320) << PictureKind::Bmp << QSize(239, 320);
    QTest::newRow("BMP 240x319") << Bmp24(240, 319) << PictureKind::Bmp << QSize(240, 319);
    QTest::newRow("BMP 320x240") << Bmp24(320, 240) << PictureKind::Bmp << QSize(320, 240);
    QTest::newRow("BMP 239x320 top-down") << Bmp24(239, 320, true) << PictureKind::Bmp << QSize(239, 320);
    QTest::newRow("JPEG 320x240") << ColourJpeg(320, 240) << PictureKind::Jpeg << QSize(320, 240);
    QTest::newRow("JPEG 240x321") << ColourJpeg(240, 321) << PictureKind::Jpeg << QSize(240, 321);
}

void TestPictureImport::wrongSizesGiveTheSizeOnly()
{
    QFETCH(QByteArray, file);
    QFETCH(PictureKind, kind);
    QFETCH(QSize, size);
    const ImportedPicture picture = DecodePicture(file, kind);
    QCOMPARE(picture.size, size);
    QVERIFY(!picture.HasPixels());
    QVERIFY(
        WrongPictureSizeText(picture.size).endsWith(QStringLiteral(": %1x%2").arg(size.width()).arg(size.height())));
    // The refusal must be the full message for this size, so a caller can show it without building
    // the text itself.
    QCOMPARE(picture.refusal, WrongPictureSizeText(size)); // the picture carries its refusal
}

// An empty file has no header to complain about. It counts as a picture of 0x0 and is refused for
// its size, not thrown as an error.
void TestPictureImport::emptyFilesAreZeroByZero_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow(".bmp") << QStringLiteral("empty.bmp");
    QTest::newRow(".jpg") << QStringLiteral("empty.jpg");
}

void TestPictureImport::emptyFilesAreZeroByZero()
{
    QFETCH(QString, name);
    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const ImportedPicture picture = ImportPicture(path, PictureKindOf(path));
    QCOMPARE(picture.size, QSize(0, 0));
    QVERIFY(!picture.HasPixels());
    QVERIFY(WrongPictureSizeText(picture.size).endsWith(QStringLiteral("картинки: 0x0")));
    QCOMPARE(picture.refusal, WrongPictureSizeText(QSize(0, 0)));
}

void TestPictureImport::brokenBmpsAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    // The header keeps the accepted size in the rows cut from this file, so the missing data has
    // to be noticed; a wrong size would end in a refusal without an exception.
    const QByteArray whole = Bmp24(240, 320);
    QTest::newRow("one byte short") << whole.chopped(1);
    QTest::newRow("half the rows missing") << whole.left(whole.size() / 2);
    // 54 bytes are the 14 of the file header and the 40 of the info header, so not one pixel byte
    // is left.
    QTest::newRow("headers only") << whole.left(54);
    QByteArray farOffset = whole;
    // Offset 10 holds the position of the pixel data. Pointing it at the file size leaves zero
    // bytes to read although the rows are there.
    Put32(farOffset, 10, quint32(whole.size()));
    QTest::newRow("data offset at the end of the file") << farOffset;
    const QByteArray rle = BmpRle8(240, 320);
    // A row takes 14 bytes, six runs of two and the end-of-line code, so 500 bytes remove more
    // than 35 rows.
    QTest::newRow("RLE cut before its end") << rle.left(rle.size() - 500);
    // Removes the end-of-picture code and the second byte of the last end-of-line code, which
    // leaves a single zero byte that begins a code.
    QTest::newRow("RLE cut inside a code") << rle.chopped(3);
    QTest::newRow("a few bytes") << QByteArray("BM\x10");
    QTest::newRow("text") << QByteArray("this is not a picture at all, only some words of text");
    QTest::newRow("a PNG named .bmp") << PictureFileBytes(PatternImage(Pattern), "PNG");
    QTest::newRow("a JPEG named .bmp") << ColourJpeg();
    QByteArray badBits = whole;
    // Offset 28 holds the bits per pixel, and 23 is not a depth that BMP has.
    Put16(badBits, 28, 23);
    QTest::newRow("23 bits per pixel") << badBits;
}

void TestPictureImport::brokenBmpsAreRefused()
{
    QFETCH(QByteArray, file);
    // An empty text means that nothing was thrown, so the decoder took the file.
    const QString error = ErrorTextOf([&file] { (void)DecodePicture(file, PictureKind::Bmp); });
    QVERIFY2(!error.isEmpty(), "imported");
    QVERIFY2(BmpReasons().contains(error), qPrintable(error));
}

// The headers claim far more than the file holds: 16000x16000 at 24 bits needs 768,000,000 bytes
// and 64 are present. Since the size is wrong anyway, it must be reported without a complaint
// about missing data.
void TestPictureImport::lyingHeadersGiveTheirSizeWithoutPixels_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<PictureKind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("BMP, within Qt's limit")
        << MakeBmp(16000, 16000, 24, 0, {}, QByteArray(64, '\0')) << PictureKind::Bmp << QSize(16000, 16000);
    QTest::newRow("BMP, beyond Qt's limit")
        << MakeBmp(30000, 30000, 24, 0, {}, QByteArray(64, '\0')) << PictureKind::Bmp << QSize(30000, 30000);
    // The eight palette bytes are the two entries a 1-bit picture needs, and there is no pixel
    // data at all.
    QTest::newRow("BMP, top-down, 1 bit")
        << MakeBmp(30000, -30000, 1, 0, QByteArray(8, '\xFF'), {}) << PictureKind::Bmp << QSize(30000, 30000);
    QTest::newRow("JPEG") << WithFrameSize(ColourJpeg(), 30000, 30000) << PictureKind::Jpeg << QSize(30000, 30000);
}

void TestPictureImport::lyingHeadersGiveTheirSizeWithoutPixels()
{
    QFETCH(QByteArray, file);
    QFETCH(PictureKind, kind);
    QFETCH(QSize, size);
    const ImportedPicture picture = DecodePicture(file, kind);
    QCOMPARE(picture.size, size);
    QVERIFY(!picture.HasPixels());
}

void TestPictureImport::corpusBmpsGiveASizeOrAnError_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("good");
    const QString root = Corpus(QStringLiteral("bmpsuite"));
    QVERIFY2(QFileInfo(root).isDir(), qPrintable(root + " is missing"));
    int files = 0;
    for (const QString& set : {QStringLiteral("g"), QStringLiteral("q"), QStringLiteral("b")}) {
        QDirIterator it(root + u'/' + set, {QStringLiteral("*.bmp")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            const QString name = set + u'/' + it.fileName();
            // Only whole files from "g" must decode. All others may give a size or a listed
            // reason, and a halved file may still do the former because its header can survive the
            // cut.
            QTest::newRow(qPrintable(name)) << path << content << (set == u"g");
            QTest::newRow(qPrintable(name + " cut in half")) << path << content.left(content.size() / 2) << false;
            // Counts files, not rows; each file gives two rows.
            ++files;
        }
    }
    // Guards against an incomplete corpus, which would otherwise pass with little or nothing
    // tested.
    QVERIFY(files >= 60);
}

void TestPictureImport::corpusBmpsGiveASizeOrAnError()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(bool, good);
    try {
        const ImportedPicture picture = DecodePicture(content, PictureKind::Bmp);
        QVERIFY(picture.size.isValid());
        // The corpus is expected to hold no picture of the accepted size, so every success must
        // come without pixels. A new file of 240x320 would fail here.
        QVERIFY(picture.size != QSize(240, 320));
        QVERIFY(!picture.HasPixels());
    } catch (const PictureDecodeError& error) {
        QVERIFY2(!good, qPrintable(path + ": " + error.Text()));
        QVERIFY2(BmpReasons().contains(error.Text()), qPrintable(error.Text()));
    }
}

void TestPictureImport::unreadableFilesThrowCannotOpen()
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.bmp"));
    const QString missingError = ErrorTextOf([&missing] { (void)ImportPicture(missing, PictureKind::Bmp); });
    // Only the start is compared, because the rest of the text is the reason for the failed open.
    QVERIFY2(missingError.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing)),
             qPrintable(missingError));
    const QString folder = m_dir.filePath(QStringLiteral("folder.jpg"));
    // A folder under the picture's name exists but cannot be read as a file, which is a different
    // failure from a missing name.
    QVERIFY(PutFolderInPlaceOf(folder));
    QCOMPARE(ErrorTextOf([&folder] { (void)ImportPicture(folder, PictureKind::Jpeg); }),
             QStringLiteral("Cannot open file \"%1\". Is a directory").arg(folder));
}

void TestPictureImport::colourJpegsDecode_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("baseline") << ColourJpeg();
    // The second option selects progressive coding and the third holds ICC profile bytes, empty
    // here.
    QTest::newRow("progressive") << ColourJpeg(240, 320, {95, true, {}});
}

void TestPictureImport::colourJpegsDecode()
{
    QFETCH(QByteArray, file);
    const ImportedPicture picture = DecodePicture(file, PictureKind::Jpeg);
    QCOMPARE(picture.size, QSize(240, 320));
    VerifyQuadrants(picture.image);
}

// A gray picture may use at most 236 distinct gray values, with dithering to make up for the
// missing ones. The test therefore checks the number of levels and the average, not single pixels.
void TestPictureImport::grayJpegsTake236Levels()
{
    const QByteArray file = WriteTestJpeg(240, 320, JpegLayout::Gray, GrayRamp, {100, false, {}});
    const ImportedPicture picture = DecodePicture(file, PictureKind::Jpeg);
    QCOMPARE(picture.size, QSize(240, 320));
    QCOMPARE(picture.image.format(), QImage::Format_RGB32);
    QSet<int> levels;
    qint64 error = 0;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            const QRgb pixel = picture.image.pixel(x, y);
            QVERIFY(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
            levels.insert(qRed(pixel));
            // The differences keep their sign, so pixels dithered up and down cancel out. The
            // total over 240 * 320 = 76800 pixels must average less than one level.
            error += qRed(pixel) - GrayRamp(x, y)[0];
        }
    }
    QVERIFY2(levels.size() <= 236, qPrintable(QString::number(levels.size())));
    QVERIFY(levels.size() > 200); // a full ramp uses nearly all of them
    QVERIFY(qAbs(error) / 76800.0 < 1.0); // dithering keeps the average brightness
    // Black and white must survive the reduction, so the levels have to span the full range and
    // not a narrower one.
    QVERIFY(levels.contains(0) && levels.contains(255));
}

void TestPictureImport::fourComponentJpegsAreConverted_data()
{
    QTest::addColumn<JpegLayout>("layout");
    QTest::newRow("CMYK") << JpegLayout::Cmyk;
    QTest::newRow("YCCK") << JpegLayout::Ycck;
}

void TestPictureImport::fourComponentJpegsAreConverted()
{
    QFETCH(JpegLayout, layout);
    // Both layouts get the same inverted ink values, so both must come out as the same four
    // colours as the RGB files.
    const QByteArray file = WriteTestJpeg(240, 320, layout, InvertedCmykQuadrants);
    const ImportedPicture picture = DecodePicture(file, PictureKind::Jpeg);
    QCOMPARE(picture.size, QSize(240, 320));
    VerifyQuadrants(picture.image);
}

// A JPEG marker segment holds less than 64 KB, so a large profile is split over several markers
// and a small one fits in one.
void TestPictureImport::jpegsWithIccProfilesImport_data()
{
    QTest::addColumn<QString>("profile");
    QTest::newRow("in one marker") << QStringLiteral("libjpeg-turbo/test3.icc");
    QTest::newRow("over nine markers") << QStringLiteral("libjpeg-turbo/test1.icc");
}

void TestPictureImport::jpegsWithIccProfilesImport()
{
    QFETCH(QString, profile);
    QFile file(Corpus(profile));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray jpeg = ColourJpeg(240, 320, {95, false, file.readAll()});
    // Makes sure the profile really is in the file; without it the test would pass and prove
    // nothing. The colours must then stay within the same tolerance as in a file without a
    // profile.
    QVERIFY(jpeg.contains("ICC_PROFILE"));
    const ImportedPicture picture = DecodePicture(jpeg, PictureKind::Jpeg);
    VerifyQuadrants(picture.image);
}

void TestPictureImport::truncatedJpegGivesThePixelsDecoded()
{
    const QByteArray whole = ColourJpeg();
    const QImage full = DecodePicture(whole, PictureKind::Jpeg).image;
    const ImportedPicture cut = DecodePicture(whole.left(whole.size() * 2 / 3), PictureKind::Jpeg);
    QCOMPARE(cut.size, QSize(240, 320));
    QVERIFY(cut.HasPixels());
    // A baseline file stores its blocks from top to bottom, so the first 64 of 320 rows lie well
    // before a cut at two thirds and must match the whole file exactly.
    QCOMPARE(cut.image.copy(0, 0, 240, 64), full.copy(0, 0, 240, 64));
}

void TestPictureImport::damagedJpegsGivePixelsOrAnError_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray whole = ColourJpeg();
    const QByteArray progressive = ColourJpeg(240, 320, {95, true, {}});
    for (const int cut : {3, 20, 200, 600})
        QTest::newRow(qPrintable(QStringLiteral("baseline cut after %1 bytes").arg(cut))) << whole.left(cut);
    QTest::newRow("progressive cut in half") << progressive.left(progressive.size() / 2);
    for (const int step : {97, 13, 5}) {
        QByteArray damaged = whole;
        // Leaves the first third of the file and its last two bytes, the end-of-image marker, as
        // they were. The XOR flips four bits, so 0xFF becomes 0xA5 and a changed byte never keeps
        // its value.
        for (qsizetype i = whole.size() / 3; i < whole.size() - 2; i += step)
            damaged[i] = char(damaged[i] ^ 0x5A);
        QTest::newRow(qPrintable(QStringLiteral("every %1th byte flipped").arg(step))) << damaged;
    }
}

void TestPictureImport::damagedJpegsGivePixelsOrAnError()
{
    QFETCH(QByteArray, file);
    try {
        const ImportedPicture picture = DecodePicture(file, PictureKind::Jpeg);
        // Damaged data may still decode, but then the picture must have its full size.
        QCOMPARE(picture.size, QSize(240, 320));
        QCOMPARE(picture.image.size(), QSize(240, 320));
    } catch (const PictureDecodeError& error) {
        QVERIFY2(!error.Text().isEmpty() && !error.Text().contains(QLatin1String("JPEG error")),
                 qPrintable(error.Text()));
    }
}

void TestPictureImport::badJpegsGiveTheirReason_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message"); // empty: any reason of ours
    QFile monkey(Corpus(QStringLiteral("libjpeg-turbo/monkey12.jpg")));
    QVERIFY2(monkey.open(QIODevice::ReadOnly), qPrintable(monkey.fileName()));
    QTest::newRow("12-bit samples") << monkey.readAll()
                                    << QStringLiteral("Картинки JPEG с точностью 12 бит не поддерживаются.");
    // A BMP begins with "BM" and not with the bytes FF D8 that open every JPEG.
    QTest::newRow("a BMP named .jpg") << Bmp24(240, 320) << QStringLiteral("Это не картинка JPEG.");
    QTest::newRow("start of image only") << QByteArray("\xFF\xD8", 2) << QString();
}

void TestPictureImport::badJpegsGiveTheirReason()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const QString error = ErrorTextOf([&file] { (void)DecodePicture(file, PictureKind::Jpeg); });
    QVERIFY2(!error.isEmpty(), "imported");
    if (message.isEmpty())
        QVERIFY2(!error.contains(QLatin1String("JPEG error")), qPrintable(error));
    else
        QCOMPARE(error, message);
}

// The error number is taken from the library's header, because its value can differ between
// libjpeg builds. The message must carry both the number and the library's own words.
void TestPictureImport::libjpegErrorsWithoutWordsOfOursAreQuoted()
{
    QCOMPARE(JpegErrorText(JERR_BAD_HUFF_TABLE, 0, QStringLiteral("Bogus Huffman table definition")),
             QStringLiteral("Данные JPEG повреждены (ошибка декодера №%1: Bogus Huffman table definition).")
                 .arg(int(JERR_BAD_HUFF_TABLE)));
}

void TestPictureImport::undecodableFileIsNamedWithItsReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QByteArray shortBmp = Bmp24(240, 320);
    // A row has 720 bytes, so this removes more than one full row while the header still states
    // 240x320.
    shortBmp.chop(1000);
    QTest::newRow("no bitmap") << "no bitmap.bmp" << QByteArray("this is no bitmap") << BadBitmapHeaderText();
    QTest::newRow("bitmap cut short") << "short.bmp" << shortBmp << ShortBitmapDataText();
    QTest::newRow("no jpeg") << "no jpeg.jpg" << QByteArray("this is no jpeg")
                             << QStringLiteral("Это не картинка JPEG.");
}

void TestPictureImport::undecodableFileIsNamedWithItsReason()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    // ImportPicture puts the path in front of the reason, whereas DecodePicture knows no path and
    // throws the reason alone. Passing both strings to one arg() call keeps a percent sign in the
    // path from being taken as a placeholder.
    QCOMPARE(ErrorTextOf([&] { (void)ImportPicture(path, PictureKindOf(name)); }),
             QStringLiteral("Не удаётся прочитать картинку \"%1\". %2").arg(path, reason));
}

// QImage works without a GUI application, so no display is needed. The moc output has to be
// included below because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPictureImport)
#include "TestPictureImport.moc"
