/*
 * Checks how a 240x320 picture is read from and written to a slot of a ThemeStream, where each
 * pixel is a 16-bit RGB565 value. Decoding starts from hand-made bytes with known colours, and
 * encoding is checked against exact bytes, stream sizes and a round trip. The tests also fix where
 * the stream position ends up, that a slot outside the stream is refused, and how progress is
 * reported. All of them rest on the slot length of 153600 bytes, two for each of 76800 pixels.
 */
#include "base/PlatformError.h"
#include "pictures/PictureSlot.h"
#include "pictures/Rgb565.h"
#include "support/Files.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

#include <QTest>

#include <limits>

using ThemeLayout::PictureSlotLength;

namespace {

// Not zero, so a decoder that ignored the address would read the 0x5A filler and fail.
constexpr qint64 SlotAddress = 1000;

// Surrounds the slot with filler: 1000 bytes before it and, by default, 100 after a full slot. The
// replaced range is as long as the slot, so the stream keeps the given size.
ThemeStream ThemeWithSlot(const QByteArray& slot, qint64 size = SlotAddress + PictureSlotLength + 100)
{
    QByteArray bytes(size, '\x5A');
    bytes.replace(SlotAddress, slot.size(), slot);
    return ThemeStream(bytes);
}

// Uses the program's own RGB565 conversion, so it tests the path through the slot and not the
// conversion. Other tests here compare with fixed colours.
QRgb Expected(quint16 value)
{
    return ToQColor(Rgb565ToColor(value)).rgb();
}

} // namespace

class TestPictureSlot : public QObject
{
    Q_OBJECT

private slots:
    void uniformSlotsDecode_data();
    void uniformSlotsDecode();
    void pixelsLieRowByRowLowByteFirst_data();
    void pixelsLieRowByRowLowByteFirst();
    void everyValueDecodesAsItsColour();
    void slotOutsideTheStreamIsNotRead_data();
    void slotOutsideTheStreamIsNotRead();
    void encodeThenDecodeIsIdentityOnExactColours();
    void encodeWritesTruncatedValuesOverTheSlotOnly();
    void encodeOfTheThirdSlotGrowsAShortTheme();
    void progressStepsPerPixelAndRowUpToTheMaximum();
    void slotFits_data();
    void slotFits();
    void badAddressTextKeepsTheMapsSpelling();
};

void TestPictureSlot::uniformSlotsDecode_data()
{
    QTest::addColumn<char>("byte");
    QTest::addColumn<QColor>("colour");
    // Five bits give at most 31 * 8 = 248 and six bits 63 * 4 = 252. The low bits stay zero, so
    // the brightest value is not 255.
    QTest::newRow("all 0xFF") << '\xFF' << QColor(248, 252, 248);
    QTest::newRow("all 0x00") << '\0' << QColor(0, 0, 0);
}

void TestPictureSlot::uniformSlotsDecode()
{
    QFETCH(char, byte);
    QFETCH(QColor, colour);
    ThemeStream stream = ThemeWithSlot(QByteArray(PictureSlotLength, byte));
    const QImage picture = DecodePictureSlot(stream, SlotAddress);
    QCOMPARE(picture.size(), QSize(240, 320));
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    QImage expected(240, 320, QImage::Format_RGB32);
    expected.fill(colour);
    QCOMPARE(picture, expected);
    // Decoding leaves the position just behind the slot.
    QCOMPARE(stream.Position(), SlotAddress + PictureSlotLength);
}

// The offset of a pixel is 2 * (y * 240 + x), with no padding between rows: (239, 319) gives 2 *
// 76799 = 153598.
void TestPictureSlot::pixelsLieRowByRowLowByteFirst_data()
{
    QTest::addColumn<int>("byteOffset");
    QTest::addColumn<QPoint>("pixel");
    QTest::newRow("bytes 0 and 1: top left") << 0 << QPoint(0, 0);
    QTest::newRow("bytes 478 and 479: top right") << 478 << QPoint(239, 0);
    QTest::newRow("bytes 480 and 481: second row") << 480 << QPoint(0, 1);
    QTest::newRow("last two bytes: bottom right") << 153598 << QPoint(239, 319);
}

void TestPictureSlot::pixelsLieRowByRowLowByteFirst()
{
    QFETCH(int, byteOffset);
    QFETCH(QPoint, pixel);
    QByteArray slot(PictureSlotLength, '\0');
    // Low byte first, this is 0x1234: red 2, green 17 and blue 20, which decode to 16, 68 and 160.
    // Swapped bytes would give another colour.
    slot[byteOffset] = '\x34';
    slot[byteOffset + 1] = '\x12';
    ThemeStream stream = ThemeWithSlot(slot);
    const QImage picture = DecodePictureSlot(stream, SlotAddress);
    QCOMPARE(QColor(picture.pixel(pixel)), QColor(16, 68, 160));
    int marked = 0;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x)
            marked += picture.pixel(x, y) != qRgb(0, 0, 0);
    }
    // Exactly one pixel may differ from black, so the two bytes must not leak into a neighbour.
    QCOMPARE(marked, 1);
}

void TestPictureSlot::everyValueDecodesAsItsColour()
{
    QByteArray slot(PictureSlotLength, '\0');
    for (int i = 0; i < 76800; ++i) {
        const quint16 value = quint16(i * 40503); // odd multiplier: every value once in the first 65536
        slot[2 * i] = char(value & 0xFF);
        slot[2 * i + 1] = char(value >> 8);
    }
    ThemeStream stream = ThemeWithSlot(slot);
    const QImage picture = DecodePictureSlot(stream, SlotAddress);
    for (int i = 0; i < 76800; ++i) {
        const quint16 value = quint16(i * 40503);
        // Pixel i lies in column i % 240 of row i / 240; i = 500 is (20, 2).
        if (picture.pixel(i % 240, i / 240) != Expected(value))
            QFAIL(qPrintable(QStringLiteral("value %1 at pixel %2").arg(value, 4, 16).arg(i)));
    }
}

void TestPictureSlot::slotOutsideTheStreamIsNotRead_data()
{
    QTest::addColumn<qint64>("address");
    QTest::addColumn<qint64>("size");
    // The stream is exactly one slot long, so starting at 1 makes the last byte fall outside.
    QTest::newRow("one byte short") << qint64(1) << PictureSlotLength;
    QTest::newRow("address past the end") << qint64(500000) << qint64(463436);
    QTest::newRow("negative address") << qint64(-2) << qint64(463436);
    QTest::newRow("stream smaller than a slot") << qint64(0) << qint64(1000);
}

void TestPictureSlot::slotOutsideTheStreamIsNotRead()
{
    QFETCH(qint64, address);
    QFETCH(qint64, size);
    ThemeStream stream {QByteArray(size, '\x11')};
    // An arbitrary position that must survive the failure, so the range has to be checked before
    // the stream is moved.
    stream.SetPosition(7);
    QCOMPARE(ErrorTextOf([&] { (void)DecodePictureSlot(stream, address); }), QStringLiteral("Stream read error"));
    QCOMPARE(stream.Position(), qint64(7));
}

void TestPictureSlot::encodeThenDecodeIsIdentityOnExactColours()
{
    QImage picture(240, 320, QImage::Format_RGB32);
    for (int y = 0; y < 320; ++y) {
        // The masks keep only the bits that RGB565 stores, five, six and five, so encoding loses
        // nothing and the round trip can be compared exactly.
        for (int x = 0; x < 240; ++x)
            picture.setPixel(x, y, qRgb((x * 8) & 0xF8, ((x + y) * 4) & 0xFC, (y * 8) & 0xF8));
    }
    ThemeStream stream {QByteArray(463436, '\0')};
    EncodePictureSlot(stream, 156200, picture);
    QCOMPARE(stream.Position(), qint64(156200) + PictureSlotLength);
    QCOMPARE(DecodePictureSlot(stream, 156200), picture);

    const QByteArray first = stream.Bytes();
    EncodePictureSlot(stream, 156200, picture);
    QCOMPARE(stream.Bytes(), first); // writing the same picture again gives the same bytes
}

void TestPictureSlot::encodeWritesTruncatedValuesOverTheSlotOnly()
{
    QImage white(240, 320, QImage::Format_RGB32);
    white.fill(Qt::white);
    // 309800 is 156200 + 153600, so the second slot ends exactly at the end of the stream. The
    // first ends at 156164, which leaves 36 bytes between them that must not change.
    const QByteArray before(309800, '\x77');
    ThemeStream stream {before};
    EncodePictureSlot(stream, 2564, white);
    QCOMPARE(stream.Size(), qint64(309800));
    QCOMPARE(stream.Bytes().left(2564), before.left(2564));
    QCOMPARE(stream.Bytes().mid(2564, PictureSlotLength), QByteArray(PictureSlotLength, '\xFF'));
    QCOMPARE(stream.Bytes().mid(2564 + PictureSlotLength), before.mid(2564 + PictureSlotLength));

    QImage gray(240, 320, QImage::Format_ARGB32); // alpha plays no part
    // 128 becomes 16 in five bits and 32 in six, together 0x8410, stored as 10 84. The zero alpha
    // would turn the picture black if it were applied.
    gray.fill(qRgba(128, 128, 128, 0));
    EncodePictureSlot(stream, 156200, gray);
    QCOMPARE(stream.Size(), qint64(309800));
    QCOMPARE(stream.Bytes().mid(156200, 4), QByteArray("\x10\x84\x10\x84"));
    QCOMPARE(stream.Bytes().right(2), QByteArray("\x10\x84"));
}

void TestPictureSlot::encodeOfTheThirdSlotGrowsAShortTheme()
{
    QImage picture(240, 320, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    ThemeStream stream {QByteArray(309800, '\x33')};
    // The slot starts 36 bytes behind the end of the stream. The stream must grow to 309836 +
    // 153600 = 463436 bytes, with the gap filled with zeros.
    EncodePictureSlot(stream, 309836, picture);
    QCOMPARE(stream.Size(), qint64(463436));
    QCOMPARE(stream.Bytes().left(309800), QByteArray(309800, '\x33'));
    QCOMPARE(stream.Bytes().mid(309800, 36), QByteArray(36, '\0'));
    // The length is given because the text contains zero bytes. Full red is 0xF800, so the low
    // byte 00 comes first.
    QCOMPARE(stream.Bytes().mid(309836, 4), QByteArray("\x00\xF8\x00\xF8", 4));
    QCOMPARE(DecodePictureSlot(stream, 309836).pixel(239, 319), qRgb(248, 0, 0));
}

void TestPictureSlot::progressStepsPerPixelAndRowUpToTheMaximum()
{
    QImage picture(240, 320, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ThemeStream stream {QByteArray(309800, '\0')};
    QList<int> positions;
    // Stays -1 if the callback is never called; otherwise it holds the position seen at the last
    // call.
    qint64 written = -1;
    EncodePictureSlot(stream, 2564, picture, [&](int position) {
        positions.append(position);
        written = stream.Position();
    });
    QCOMPARE(positions.size(), 320);
    // A row counts as 240 pixels plus one for the row itself. The sum passes the maximum before
    // the end, so the reported value has to be capped at 76800.
    QCOMPARE(positions.first(), 241);
    QCOMPARE(positions.at(100), 101 * 241);
    QCOMPARE(positions.last(), PictureProgressMaximum);
    QVERIFY(std::is_sorted(positions.begin(), positions.end()));
    QCOMPARE(*std::max_element(positions.begin(), positions.end()), 76800);
    QCOMPARE(positions.indexOf(76800), 318); // 319 rows make 76879 steps: the bar is full before the last row
    QCOMPARE(written, qint64(2564) + PictureSlotLength); // reported after the row is in the stream
}

void TestPictureSlot::slotFits_data()
{
    QTest::addColumn<quint64>("address");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("fits");
    // 156200 + 153600 is exactly 309800; an end equal to the size still fits.
    QTest::newRow("ends exactly at the end") << quint64(309800 - 153600) << qint64(309800) << true;
    QTest::newRow("one byte past the end") << quint64(309800 - 153599) << qint64(309800) << false;
    QTest::newRow("slot 3 in the largest theme") << quint64(309836) << qint64(463436) << true;
    QTest::newRow("slot 3 in a short theme") << quint64(309836) << qint64(463435) << false;
    QTest::newRow("theme smaller than a slot") << quint64(0) << qint64(153599) << false;
    // Adding the slot length in 64 bits would wrap to 153499, which looks as if it were inside the
    // theme. The check must not rely on that sum.
    QTest::newRow("address near 2^64 does not wrap") << ~quint64(0) - 100 << qint64(463436) << false;
    QTest::newRow("largest signed address") << quint64(std::numeric_limits<qint64>::max()) << qint64(463436) << false;
}

void TestPictureSlot::slotFits()
{
    QFETCH(quint64, address);
    QFETCH(qint64, size);
    QFETCH(bool, fits);
    QCOMPARE(SlotFits(address, size), fits);
}

// The address is passed as text and must appear unchanged, with its leading zeros and mixed case,
// so the user can find it in the map.
void TestPictureSlot::badAddressTextKeepsTheMapsSpelling()
{
    QCOMPARE(BadPictureAddressText(QStringLiteral("000263aF")),
             QStringLiteral("Неверный адрес в карте картинок темы! Проверьте адрес: 0x000263aF"));
}

QTEST_GUILESS_MAIN(TestPictureSlot)
#include "TestPictureSlot.moc"
