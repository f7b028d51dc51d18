/*
 * Checks how a picture of any size becomes 240x320 pixels in RGB565 colours. A 3:4 frame inside
 * the picture, the whole picture with margins, or the whole picture stretched is scaled smoothly,
 * laid over the background and then reduced in colour, with or without dithering. The frame
 * functions and the colour reduction are also tested apart from the whole. The pictures are simple
 * fills, halves, checkerboards and gradients, whose results can be worked out by hand.
 */
#include "pictures/PictureFit.h"

#include <QPainter>
#include <QTest>

#include <algorithm>

namespace {

QImage Filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

QImage Checkerboard(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // The cast holds because Format_RGB32 stores a pixel as one QRgb; writing rows directly
        // keeps pictures of twelve megapixels affordable.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return picture;
}

// Left half one colour, right half another.
QImage Halves(int width, int height, QRgb left, QRgb right)
{
    QImage picture = Filled(width, height, left);
    // The right part takes the remainder, so an odd width is still covered to the last column.
    QPainter(&picture).fillRect(width / 2, 0, width - width / 2, height, QColor(right));
    return picture;
}

bool IsRgb565Colour(QRgb pixel)
{
    // The mask covers the bits RGB565 drops: the low three of red and blue, the low two of green.
    // 248, 252, 248 passes and 255, 255, 255 does not; alpha is ignored.
    return (pixel & 0x00070307u) == 0;
}

// Starts out inverted, so the first pixel sets both ends; a picture without pixels would leave low
// above high.
struct Range
{
    int low = 255;
    int high = 0;
};

Range GreenRange(const QImage& picture)
{
    Range range;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int green = qGreen(picture.pixel(x, y));
            range.low = std::min(range.low, green);
            range.high = std::max(range.high, green);
        }
    }
    return range;
}

// Takes qRed, qGreen or qBlue as the component. The picture must have pixels, as their number is
// the divisor.
double MeanOf(const QImage& picture, int (*component)(QRgb))
{
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            sum += component(picture.pixel(x, y));
    return sum / (picture.width() * picture.height());
}

} // namespace

class TestPictureFit : public QObject
{
    Q_OBJECT

private slots:
    void defaultFrameIsTheLargestCentred_data();
    void defaultFrameIsTheLargestCentred();
    void frameStaysThreeByFourAndInside_data();
    void frameStaysThreeByFourAndInside();
    void checkerboardComesOutEvenGrey_data();
    void checkerboardComesOutEvenGrey();
    void enlargingIsSmooth();
    void fillShowsWhatTheFrameHolds();
    void fitLeavesMarginsInTheBackground();
    void stretchTakesTheWholePicture();
    void transparencyShowsTheBackground();
    void everyResultHoldsRgb565Colours();
    void withoutDitheringLowBitsAreCut();
    void ditheringKeepsTheMeanColour();
};

void TestPictureFit::defaultFrameIsTheLargestCentred_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("frame");
    // The height of 3000 allows a width of 2250, and (4000 - 2250) / 2 = 875 centres it. In the
    // tall strip the width is the limit: 300 gives a height of 400, with 300 rows above and below.
    QTest::newRow("landscape photo") << QSize(4000, 3000) << QRectF(875, 0, 2250, 3000);
    QTest::newRow("tall strip") << QSize(300, 1000) << QRectF(0, 300, 300, 400);
    QTest::newRow("already 3:4") << QSize(480, 640) << QRectF(0, 0, 480, 640);
    QTest::newRow("empty") << QSize(0, 0) << QRectF();
}

void TestPictureFit::defaultFrameIsTheLargestCentred()
{
    QFETCH(QSize, picture);
    QFETCH(QRectF, frame);
    QCOMPARE(DefaultFrame(picture), frame);
}

void TestPictureFit::frameStaysThreeByFourAndInside_data()
{
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QRectF>("expected");
    // This is the largest 3:4 frame a 4000x3000 picture can hold.
    const QSizeF big(2250, 3000);
    QTest::newRow("moved past the left edge")
        << MovedFrame(QRectF(QPointF(875, 0), big), {-2000, 0}, {4000, 3000}) << QRectF(QPointF(0, 0), big);
    // A move keeps the frame's size and stops at the border: 4000 - 300 = 3700 and 3000 - 400 =
    // 2600.
    QTest::newRow("moved past the bottom right")
        << MovedFrame(QRectF(100, 100, 300, 400), {5000, 5000}, {4000, 3000}) << QRectF(3700, 2600, 300, 400);
    // The centre is (1150, 1200). At full size the left edge becomes 1150 - 1125 = 25, while the
    // top would be 1200 - 1500 = -300 and is pushed back to 0.
    QTest::newRow("grown past the largest") << ScaledFrame(QRectF(1000, 1000, 300, 400), 100, {4000, 3000})
                                            << QRectF(QPointF(25, 0), big); // about its centre, then inside
    // A factor of 0.01 would leave 3x4, so the minimum applies. Half of 24x32 taken from the
    // centre (250, 300) gives (238, 284).
    QTest::newRow("shrunk below 24x32, about its centre")
        << ScaledFrame(QRectF(100, 100, 300, 400), 0.01, {4000, 3000}) << QRectF(238, 284, 24, 32);
    // The height of 400 is kept and the width becomes 300; around the old centre at 500 that
    // starts at 350.
    QTest::newRow("another shape becomes 3:4 of its height")
        << ConstrainedFrame(QRectF(0, 0, 1000, 400), {4000, 3000}) << QRectF(350, 0, 300, 400);
}

void TestPictureFit::frameStaysThreeByFourAndInside()
{
    QFETCH(QRectF, frame);
    QFETCH(QRectF, expected);
    // The frame functions have already run while the rows were built. QRectF compares with a small
    // tolerance, so rounding in floating point does no harm.
    QCOMPARE(frame, expected);
}

void TestPictureFit::checkerboardComesOutEvenGrey_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<FitMode>("mode");
    QTest::newRow("fill, 2400x3200, ten to one") << QSize(2400, 3200) << FitMode::Fill;
    // 2333 / 240 is about 9.72, so borders of output pixels fall inside source pixels, which have
    // to be weighted by their share. The first row has whole blocks of 10x10.
    QTest::newRow("stretch, 2333x3111") << QSize(2333, 3111) << FitMode::Stretch;
    QTest::newRow("fill, 4000x3000") << QSize(4000, 3000) << FitMode::Fill;
}

void TestPictureFit::checkerboardComesOutEvenGrey()
{
    QFETCH(QSize, size);
    QFETCH(FitMode, mode);
    // Dithering is off, since it would spread the grey over neighbouring levels and hide uneven
    // scaling.
    const QImage fitted = FitPicture(Checkerboard(size.width(), size.height()), {mode, {}, qRgb(0, 0, 0), false});
    QCOMPARE(fitted.size(), QSize(240, 320));
    // The mean, 127.5, cut to RGB565 is 120 or 128 for red and blue, 124 or 128 for green: one
    // level, and never near black or white as sampling single pixels would give.
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            const QRgb pixel = fitted.pixel(x, y);
            QVERIFY2(qRed(pixel) >= 120 && qRed(pixel) <= 128 && qGreen(pixel) >= 124 && qGreen(pixel) <= 128,
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(pixel, 8, 16)));
        }
    }
}

void TestPictureFit::enlargingIsSmooth()
{
    const QImage fitted = FitPicture(Halves(24, 32, qRgb(0, 0, 0), qRgb(255, 255, 255)), {});
    // Along a row the edge is a ramp: non-decreasing, with steps between black and white.
    int between = 0;
    for (int x = 1; x < 240; ++x) {
        const int before = qGreen(fitted.pixel(x - 1, 160));
        const int here = qGreen(fitted.pixel(x, 160));
        QVERIFY(here >= before);
        // 252 is the highest green level in RGB565, so only true intermediate steps count.
        // Repeating the nearest pixel would give none.
        between += here > 0 && here < 252;
    }
    QVERIFY2(between >= 4, qPrintable(QString::number(between)));
}

void TestPictureFit::fillShowsWhatTheFrameHolds()
{
    // 248 is already an RGB565 level, so the colours pass the reduction unchanged and can be
    // compared exactly.
    const QImage picture = Halves(480, 320, qRgb(248, 0, 0), qRgb(0, 0, 248));
    // The frame is as large as the output, so its pixels are taken one to one and nothing from the
    // other half may bleed in.
    const QImage left = FitPicture(picture, {FitMode::Fill, QRectF(0, 0, 240, 320), 0, false});
    const QImage right = FitPicture(picture, {FitMode::Fill, QRectF(240, 0, 240, 320), 0, false});
    QCOMPARE(left, Filled(240, 320, qRgb(248, 0, 0)));
    QCOMPARE(right, Filled(240, 320, qRgb(0, 0, 248)));
    // Without a frame the largest one, centred, takes both halves.
    const QImage middle = FitPicture(picture, {});
    // The centred frame runs from column 120 to 360 of the source, which puts the seam at output
    // column 120.
    QCOMPARE(middle.pixel(10, 100), qRgb(248, 0, 0));
    QCOMPARE(middle.pixel(230, 100), qRgb(0, 0, 248));
}

void TestPictureFit::fitLeavesMarginsInTheBackground()
{
    const QImage fitted = FitPicture(Filled(480, 320, qRgb(255, 255, 255)), {FitMode::Fit, {}, qRgb(0, 0, 255), false});
    // 480x320 fits as 240x160, with 80 rows of margin above and below.
    QCOMPARE(fitted.pixel(120, 79), qRgb(0, 0, 248));
    // Rows 80 and 239 are the first and last of the picture and must not be mixed with the blue
    // next to them.
    QCOMPARE(fitted.pixel(120, 80), qRgb(248, 252, 248));
    QCOMPARE(fitted.pixel(120, 239), qRgb(248, 252, 248));
    QCOMPARE(fitted.pixel(120, 240), qRgb(0, 0, 248));
}

void TestPictureFit::stretchTakesTheWholePicture()
{
    const QImage fitted =
        FitPicture(Halves(480, 160, qRgb(248, 0, 0), qRgb(0, 252, 0)), {FitMode::Stretch, {}, 0, false});
    // The width is halved and the height doubled. The seam at source column 240 falls exactly
    // between output columns 119 and 120, so neither is a blend.
    for (const int y : {0, 160, 319}) {
        QCOMPARE(fitted.pixel(0, y), qRgb(248, 0, 0));
        QCOMPARE(fitted.pixel(119, y), qRgb(248, 0, 0));
        QCOMPARE(fitted.pixel(120, y), qRgb(0, 252, 0));
        QCOMPARE(fitted.pixel(239, y), qRgb(0, 252, 0));
    }
}

void TestPictureFit::transparencyShowsTheBackground()
{
    QImage picture = Filled(480, 640, qRgba(0, 0, 0, 0), QImage::Format_ARGB32);
    QPainter(&picture).fillRect(0, 0, 480, 320, QColor(255, 255, 255)); // the top half opaque white
    const QImage fitted = FitPicture(picture, {FitMode::Fill, {}, qRgb(200, 100, 50), false});
    QCOMPARE(fitted.format(), QImage::Format_RGB32);
    QCOMPARE(fitted.pixel(100, 50), qRgb(248, 252, 248));
    // Row 300 comes from the transparent lower half. Of the background only the blue changes in
    // the reduction, from 50 to 48.
    QCOMPARE(fitted.pixel(100, 300), qRgb(200, 100, 48));
    // qRgb has full alpha, so this holds only if flattening made the pixel opaque; in the source
    // it has alpha 0.
    QCOMPARE(Flattened(picture, qRgb(0, 0, 0)).pixel(0, 639), qRgb(0, 0, 0));
}

void TestPictureFit::everyResultHoldsRgb565Colours()
{
    QImage photo(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    for (const FitMode mode : {FitMode::Fill, FitMode::Fit, FitMode::Stretch}) {
        for (const bool dither : {false, true}) {
            // None of the background's components is an RGB565 level, so the margins left by Fit
            // have to be reduced as well as the picture.
            const QImage fitted = FitPicture(photo, {mode, {}, qRgb(13, 77, 201), dither});
            QCOMPARE(fitted.size(), QSize(240, 320));
            for (int y = 0; y < 320; ++y)
                for (int x = 0; x < 240; ++x)
                    QVERIFY(IsRgb565Colour(fitted.pixel(x, y)));
        }
    }
}

void TestPictureFit::withoutDitheringLowBitsAreCut()
{
    const QImage reduced = ReducedToRgb565(Filled(4, 4, qRgb(255, 130, 7)), false);
    // Low bits are cut, not rounded: 7 becomes 0, where the nearest level would be 8.
    QCOMPARE(reduced.pixel(3, 3), qRgb(248, 128, 0));
}

void TestPictureFit::ditheringKeepsTheMeanColour()
{
    const QImage flat = Filled(240, 320, qRgb(100, 101, 102));
    const QImage cut = ReducedToRgb565(flat, false);
    const QImage diffused = ReducedToRgb565(flat, true);
    QCOMPARE(cut.pixel(0, 0), qRgb(96, 100, 96));
    // Cutting alone would miss the means by 4, 1 and 6, far more than the 0.3 allowed.
    QVERIFY(qAbs(MeanOf(diffused, qRed) - 100) < 0.3);
    QVERIFY(qAbs(MeanOf(diffused, qGreen) - 101) < 0.3);
    QVERIFY(qAbs(MeanOf(diffused, qBlue) - 102) < 0.3);
    // Only the two neighbouring levels mix: green 100 and 104.
    const Range green = GreenRange(diffused);
    // For a mean of 101 about a quarter of the pixels have to be at 104 and the others at 100.
    QCOMPARE(green.low, 100);
    QCOMPARE(green.high, 104);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            QVERIFY(IsRgb565Colour(diffused.pixel(x, y)));
    // White stays white: the error past the last level does not spread into other colours.
    QCOMPARE(ReducedToRgb565(Filled(240, 320, qRgb(255, 255, 255)), true), Filled(240, 320, qRgb(248, 252, 248)));
}

QTEST_GUILESS_MAIN(TestPictureFit)
#include "TestPictureFit.moc"
