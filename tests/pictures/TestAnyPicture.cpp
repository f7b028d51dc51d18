/*
 * Checks the way from an encoded picture to screen pixels: bytes or a file are decoded into an
 * image with the stored size beside it, and ScreenPicture turns that into 240x320. The decoded
 * image may be smaller than the stored size, because large pictures are reduced while they are
 * read. Two kinds of failure are kept apart: a picture without pixels or with too many comes back
 * with a refusal text and no image, while unreadable content throws. Orientation and colour
 * profiles are tested on stored fixture files, and the other tests make their content themselves,
 * partly by changing the sizes in a valid header.
 */
#include "base/PlatformError.h"
#include "pictures/AnyPicture.h"
#include "pictures/BmpPicture.h"
#include "pictures/JpegPicture.h"
#include "pictures/PictureImport.h"
#include "support/PictureFiles.h"
#include "support/TestJpegFile.h"
#include "support/ThemeFixtures.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// The folder macro has to expand to a string literal, since it is joined to the rest at compile
// time.
QString Fixture(const QString& name)
{
    return QStringLiteral(KORAVEL_TEST_DATA "/pictures/") + name;
}

// Red grows with x, green with y and blue with both, so a shifted, mirrored or channel-swapped
// result differs from the expected one.
QImage Pattern(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, ((x + y) * 255) / (width + height)));
    return picture;
}

// The wave lies between -1 and 1, so red stays within 28 to 228 and fits a byte; the other two
// channels repeat after 256 pixels.
std::array<unsigned char, 4> Photo(int x, int y)
{
    const double wave = std::sin(x * 0.07) * std::cos(y * 0.05);
    return {static_cast<unsigned char>(128 + 100 * wave), static_cast<unsigned char>(x & 0xFF),
            static_cast<unsigned char>(y & 0xFF), 0};
}

// Compares channel by channel and leaves alpha out, so it cannot tell a transparent pixel from an
// opaque one.
bool Near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The sizes in a JPEG's first start-of-frame segment replaced: the header lies, the data stays small.
QByteArray WithJpegSize(QByteArray jpeg, int width, int height)
{
    // Needs a baseline JPEG, whose frame marker is FF C0. Two length bytes and one precision byte
    // follow the marker, then height before width, high byte first: a width of 12000 is written as
    // 2E E0.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width);
    return jpeg;
}

QByteArray WithBmpSize(QByteArray bmp, int width, int height)
{
    // The BMP header keeps width at byte 18 and height at byte 22, four bytes each, low byte
    // first: 20000 becomes 20 4E 00 00. The pixel rows are left as they were.
    for (int i = 0; i < 4; ++i) {
        bmp[18 + i] = char(width >> (8 * i));
        bmp[22 + i] = char(height >> (8 * i));
    }
    return bmp;
}

const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb White = qRgb(255, 255, 255);

} // namespace

class TestAnyPicture : public QObject
{
    Q_OBJECT

private slots:
    void orientationTurnsThePictureUpright_data();
    void orientationTurnsThePictureUpright();
    void colourProfileIsConvertedToSrgb_data();
    void colourProfileIsConvertedToSrgb();
    void formatIsRecognisedByContent_data();
    void formatIsRecognisedByContent();
    void transparencyIsKeptForTheFit();
    void exactSizeGivesTheButtonImportsPixels_data();
    void exactSizeGivesTheButtonImportsPixels();
    void largeJpegIsDecodedAtAReducedScale_data();
    void largeJpegIsDecodedAtAReducedScale();
    void largePicturesOfOtherFormatsAreReducedAlike();
    void refusedBeforeAnyPixelIsDecoded_data();
    void refusedBeforeAnyPixelIsDecoded();
    void brokenContentThrowsItsReason_data();
    void brokenContentThrowsItsReason();
    void fileErrorsNameTheFile();
    void picturesAreToldByContent();
};

void TestAnyPicture::orientationTurnsThePictureUpright_data()
{
    // The file holds 32x24 quarters: red, green above; blue, white below.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRgb>>("corners"); // top left, top right, bottom left, bottom right
    QTest::newRow("1 as stored") << 1 << QSize(32, 24) << QList<QRgb> {Red, Green, Blue, White};
    QTest::newRow("2 mirrored") << 2 << QSize(32, 24) << QList<QRgb> {Green, Red, White, Blue};
    QTest::newRow("3 half turn") << 3 << QSize(32, 24) << QList<QRgb> {White, Blue, Green, Red};
    QTest::newRow("4 flipped") << 4 << QSize(32, 24) << QList<QRgb> {Blue, White, Red, Green};
    // From 5 on the sides change places, so 32x24 becomes 24x32. For 6, the stored left column
    // read from the bottom up becomes the top row: blue, then red.
    QTest::newRow("5 transposed") << 5 << QSize(24, 32) << QList<QRgb> {Red, Blue, Green, White};
    QTest::newRow("6 quarter clockwise") << 6 << QSize(24, 32) << QList<QRgb> {Blue, Red, White, Green};
    QTest::newRow("7 transversed") << 7 << QSize(24, 32) << QList<QRgb> {White, Green, Blue, Red};
    QTest::newRow("8 quarter anticlockwise") << 8 << QSize(24, 32) << QList<QRgb> {Green, White, Red, Blue};
}

void TestAnyPicture::orientationTurnsThePictureUpright()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(QList<QRgb>, corners);
    const AnyPicture picture = ReadAnyPicture(Fixture(QStringLiteral("orientation-%1.jpg").arg(orientation)));
    QVERIFY(picture.refusal.isEmpty());
    QCOMPARE(picture.size, size);
    QCOMPARE(picture.image.size(), size);
    // Samples lie three pixels in from the edges, well inside their quarters, where JPEG blur
    // along the seams hardly reaches; the tolerance of 24 takes up the rest.
    const int right = size.width() - 4;
    const int bottom = size.height() - 4;
    const QList<QPoint> points {{3, 3}, {right, 3}, {3, bottom}, {right, bottom}};
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QRgb pixel = picture.image.pixel(points[i]);
        QVERIFY2(Near(pixel, corners[i], 24), qPrintable(QStringLiteral("corner %1 is %2").arg(i).arg(pixel, 8, 16)));
    }
}

void TestAnyPicture::colourProfileIsConvertedToSrgb_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("tolerance"); // the JPEG's own rounding
    QTest::newRow("JPEG through libjpeg") << QStringLiteral("profile-prophoto.jpg") << 3;
    QTest::newRow("PNG through Qt's reader") << QStringLiteral("profile-prophoto.png") << 1;
}

void TestAnyPicture::colourProfileIsConvertedToSrgb()
{
    QFETCH(QString, file);
    QFETCH(int, tolerance);
    // The file's pixels are (40, 160, 90) in ProPhoto RGB, a far more saturated green in sRGB.
    const QRgb expected =
        QColorSpace(QColorSpace::ProPhotoRgb).transformationToColorSpace(QColorSpace::SRgb).map(qRgb(40, 160, 90));
    // Guards the test itself: the converted colour must be further from the stored one than either
    // tolerance, or a reader that ignored the profile would pass.
    QVERIFY(!Near(expected, qRgb(40, 160, 90), 10));
    const AnyPicture picture = ReadAnyPicture(Fixture(file));
    QCOMPARE(picture.image.size(), QSize(24, 32));
    const QRgb pixel = picture.image.pixel(12, 16);
    QVERIFY2(Near(pixel, expected, tolerance),
             qPrintable(QStringLiteral("%1, not %2").arg(pixel, 8, 16).arg(expected, 8, 16)));
}

void TestAnyPicture::formatIsRecognisedByContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<int>("tolerance");
    const QImage pattern = Pattern(300, 200);
    QTest::newRow("PNG") << PictureFileBytes(pattern, "PNG") << pattern << 0;
    QTest::newRow("BMP") << PictureFileBytes(pattern, "BMP") << pattern << 0;
    QTest::newRow("TIFF") << PictureFileBytes(pattern, "TIFF") << pattern << 0;
    // At quality 100 Qt's WebP writer is lossless, which is why no tolerance is given.
    QTest::newRow("WebP, lossless") << PictureFileBytes(pattern, "WEBP", 100) << pattern << 0;
    QTest::newRow("JPEG") << PictureFileBytes(pattern, "JPEG", 98) << pattern << 12;
    // Qt writes no GIF: the smallest one by hand, one red pixel from a two-colour palette.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00"
                         "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                         35);
    QImage red(1, 1, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    QTest::newRow("GIF") << gif << red << 0;
}

void TestAnyPicture::formatIsRecognisedByContent()
{
    QFETCH(QByteArray, content);
    QFETCH(QImage, expected);
    QFETCH(int, tolerance);
    // Empty content would be answered with a refusal about its size, so a writer that produced
    // nothing is caught here first.
    QVERIFY(!content.isEmpty());
    const AnyPicture picture = DecodeAnyPicture(content);
    QVERIFY(picture.refusal.isEmpty());
    QCOMPARE(picture.size, expected.size());
    QCOMPARE(picture.image.format(), QImage::Format_RGB32);
    // Steps of 7 and 5 drift across the 8x8 blocks of a JPEG, so samples fall on varying places in
    // a block: 1740 of them for 300x200. For the 1x1 GIF only its single pixel is compared.
    for (int y = 0; y < expected.height(); y += 7) {
        for (int x = 0; x < expected.width(); x += 5) {
            QVERIFY2(Near(picture.image.pixel(x, y), expected.pixel(x, y), tolerance),
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
}

void TestAnyPicture::transparencyIsKeptForTheFit()
{
    QImage picture(480, 640, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 0, 0));
    // The temporary painter ends with this statement, so the image is finished before it is
    // encoded.
    QPainter(&picture).fillRect(0, 0, 240, 640, QColor(255, 255, 255)); // left half opaque
    const AnyPicture decoded = DecodeAnyPicture(PictureFileBytes(picture, "PNG"));
    QCOMPARE(decoded.image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(qAlpha(decoded.image.pixel(400, 10)), 0);
    // The 480x640 picture is halved, which puts column 10 in the white half and column 230 in the
    // transparent one. The results are RGB565 colours: blue 255 comes out as 248.
    const QImage screen = ScreenPicture(decoded, {FitMode::Fill, {}, qRgb(0, 0, 255), false});
    QCOMPARE(screen.pixel(10, 10), qRgb(248, 252, 248));
    QCOMPARE(screen.pixel(230, 10), qRgb(0, 0, 248));

    // At exactly 240x320 it is taken as it is, transparency over black.
    const AnyPicture exact = DecodeAnyPicture(PictureFileBytes(picture.scaled(240, 320), "PNG"));
    // No reduction to RGB565 takes place on this path either: white stays 255 where the fitted
    // picture above had 248.
    const QImage asItIs = ScreenPicture(exact, {});
    QCOMPARE(asItIs.pixel(10, 10), qRgb(255, 255, 255));
    QCOMPARE(asItIs.pixel(230, 10), qRgb(0, 0, 0));
}

void TestAnyPicture::exactSizeGivesTheButtonImportsPixels_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QImage>("buttonImport");
    const QByteArray bmp = PictureFileBytes(Pattern(240, 320), "BMP");
    const QByteArray colour = WriteTestJpeg(240, 320, JpegLayout::Rgb, Photo);
    const QByteArray gray = WriteTestJpeg(240, 320, JpegLayout::Gray, Photo);
    // The expected images come from the BMP and JPEG readers themselves, so the general path has
    // to agree with them to the last bit, JPEG rounding included.
    QTest::newRow("24-bit BMP") << bmp << ReadBmpPicture(bmp).image;
    QTest::newRow("colour JPEG") << colour << ReadJpegPicture(colour).image;
    QTest::newRow("gray JPEG, 236 levels") << gray << ReadJpegPicture(gray).image;
}

void TestAnyPicture::exactSizeGivesTheButtonImportsPixels()
{
    QFETCH(QByteArray, content);
    QFETCH(QImage, buttonImport);
    const AnyPicture picture = DecodeAnyPicture(content);
    QCOMPARE(picture.size, QSize(240, 320));
    // Default options suffice, as a picture already of screen size is not fitted.
    QCOMPARE(ScreenPicture(picture, {}), buttonImport);
}

void TestAnyPicture::largeJpegIsDecodedAtAReducedScale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("decoded");
    // The expected scale is the smallest of 1/1, 1/2, 1/4 and 1/8 that still covers 240x320.
    // 1000x1000 at 1/4 would be 250x250, too low, so it stays at 1/2; 1920x1280 at 1/4 meets the
    // height of 320 exactly; 250x1000 at 1/2 would be only 125 wide.
    QTest::newRow("12 megapixels at 1/8") << QSize(4000, 3000) << QSize(500, 375);
    QTest::newRow("1000x1000 at 1/2") << QSize(1000, 1000) << QSize(500, 500);
    QTest::newRow("1920x1280 at 1/4") << QSize(1920, 1280) << QSize(480, 320);
    QTest::newRow("250x1000 at full size") << QSize(250, 1000) << QSize(250, 1000);
}

void TestAnyPicture::largeJpegIsDecodedAtAReducedScale()
{
    QFETCH(QSize, size);
    QFETCH(QSize, decoded);
    const QByteArray jpeg = WriteTestJpeg(
        size.width(), size.height(), JpegLayout::Rgb,
        [](int x, int y) {
            return std::array<unsigned char, 4> {static_cast<unsigned char>(x), static_cast<unsigned char>(y), 90, 0};
        },
        {75, false, {}});
    const AnyPicture picture = DecodeAnyPicture(jpeg);
    // The size remains that of the stored picture, although the image holds fewer pixels.
    QCOMPARE(picture.size, size);
    QCOMPARE(picture.image.size(), decoded);
}

void TestAnyPicture::largePicturesOfOtherFormatsAreReducedAlike()
{
    // A 4x4 block holds eight black and eight white pixels, so its mean is 127.5 and either
    // rounding lies within one of 128. Picking single pixels would give 0 or 255.
    QImage checkerboard(2000, 1600, QImage::Format_RGB32);
    for (int y = 0; y < 1600; ++y)
        for (int x = 0; x < 2000; ++x)
            checkerboard.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const AnyPicture picture = DecodeAnyPicture(PictureFileBytes(checkerboard, "PNG"));
    QCOMPARE(picture.size, QSize(2000, 1600));
    QCOMPARE(picture.image.size(), QSize(500, 400)); // 1/4: 1/8 would be 250x200, less than 240x320
    for (const QPoint at : {QPoint(0, 0), QPoint(250, 200), QPoint(499, 399)}) // averaged, not sampled
        QVERIFY(qAbs(qGreen(picture.image.pixel(at)) - 128) <= 1);
}

void TestAnyPicture::refusedBeforeAnyPixelIsDecoded_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("refusal");
    const QString tooLarge = QStringLiteral("слишком велика: открываются картинки не больше 100 мегапикселей.");
    const QByteArray smallJpeg = WriteTestJpeg(16, 16, JpegLayout::Rgb, Photo);
    // An empty file counts as a picture of 0x0 and is refused, not thrown as an unknown format.
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("В картинке нет ни одной точки: её размеры 0x0.");
    QTest::newRow("JPEG header of 12000x9000")
        << WithJpegSize(smallJpeg, 12000, 9000) << QStringLiteral("Картинка 12000x9000 ") + tooLarge;
    // 65000x65000 is 4,225,000,000 pixels, more than a signed 32-bit product can hold; wrapped it
    // would be negative and pass the limit. The row above has 108 megapixels, just over it.
    QTest::newRow("JPEG header of 65000x65000")
        << WithJpegSize(smallJpeg, 65000, 65000) << QStringLiteral("Картинка 65000x65000 ") + tooLarge;
    QTest::newRow("BMP header of 20000x10000") << WithBmpSize(PictureFileBytes(Pattern(16, 16), "BMP"), 20000, 10000)
                                               << QStringLiteral("Картинка 20000x10000 ") + tooLarge;
}

void TestAnyPicture::refusedBeforeAnyPixelIsDecoded()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, refusal);
    const AnyPicture picture = DecodeAnyPicture(content);
    QCOMPARE(picture.refusal, refusal);
    // A refused picture carries no image, so callers have to look at the refusal before using the
    // pixels.
    QVERIFY(picture.image.isNull());
}

void TestAnyPicture::brokenContentThrowsItsReason_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text") << QByteArray("this is no picture at all")
                          << QStringLiteral("Это не картинка известного формата.");
    // One megapixel is within the size limit, so reading gets as far as the rows, of which the
    // file holds only enough for 16x16.
    QTest::newRow("BMP whose rows stop short")
        << WithBmpSize(PictureFileBytes(Pattern(16, 16), "BMP"), 1000, 1000) << ShortBitmapDataText();
    QByteArray png = PictureFileBytes(Pattern(300, 200), "PNG");
    // The header survives the cut and the pixel data does not; half a picture must end in an
    // exception, not in a partly filled image.
    png.truncate(png.size() / 2);
    QTest::newRow("PNG cut in half") << png << QString(); // Qt's words
    QByteArray jpeg = WriteTestJpeg(640, 480, JpegLayout::Rgb, Photo);
    jpeg.truncate(200);
    QTest::newRow("JPEG cut inside its header") << jpeg << QString(); // libjpeg's words
}

void TestAnyPicture::brokenContentThrowsItsReason()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString text = ErrorTextOf([&] { (void)DecodeAnyPicture(content); });
    QVERIFY(!text.isEmpty());
    // Rows with an empty reason ask only for some text, because the wording is the library's own.
    if (!reason.isEmpty())
        QCOMPARE(text, reason);
}

void TestAnyPicture::fileErrorsNameTheFile()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    WriteFile(broken, "this is no picture at all");
    // The same content read from memory gives the bare reason; reading from a file wraps it
    // together with the path.
    QCOMPARE(ErrorTextOf([&] { (void)ReadAnyPicture(broken); }),
             CannotDecodePictureText(broken, QStringLiteral("Это не картинка известного формата.")));
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    QVERIFY(ErrorTextOf([&] { (void)ReadAnyPicture(missing); }).contains(missing));
    // A folder given as the file must fail with its own path in the text, like a missing file.
    QVERIFY(ErrorTextOf([&] { (void)ReadAnyPicture(dir.path()); }).contains(dir.path()));
}

void TestAnyPicture::picturesAreToldByContent()
{
    QTemporaryDir dir;
    // Names and contents are crossed on purpose: a PNG without a picture suffix is accepted, a
    // text called .png is not. A missing file gives false, with no exception.
    const QString png = dir.filePath(QStringLiteral("named.sty"));
    const QString text = dir.filePath(QStringLiteral("named.png"));
    WriteFile(png, PictureFileBytes(Pattern(8, 8), "PNG"));
    WriteFile(text, "this is no picture at all");
    QVERIFY(IsPictureFile(png));
    QVERIFY(!IsPictureFile(text));
    QVERIFY(!IsPictureFile(dir.filePath(QStringLiteral("missing.png"))));
    const QStringList suffixes = PictureFileSuffixes();
    // Suffixes are expected in lower case and without a dot, since the lookup is case-sensitive.
    for (const char* needed : {"png", "jpg", "jpeg", "bmp", "gif", "webp", "tif", "tiff"})
        QVERIFY2(suffixes.contains(QLatin1String(needed)), needed);
}

// QCoreApplication is enough here: filling rectangles on a QImage needs no window system.
QTEST_GUILESS_MAIN(TestAnyPicture)
#include "TestAnyPicture.moc"
