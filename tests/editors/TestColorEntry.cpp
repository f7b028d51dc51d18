/*
 * Checks how one colour entry of a theme is read and written: three bytes stored blue, green, red
 * at the entry's address, and a transparency byte 8 further on. A colour travels between those
 * bytes, a red-first hex text and a ScreenColor, and the first tests cover these conversions
 * without a stream. The later ones run the entry functions over a ThemeStream built on a 64-byte
 * counting theme, up to and beyond its end. A slot ending in _data fills the rows that Qt Test
 * feeds, one run a row, to the slot named without that ending.
 */
#include "base/PlatformError.h"
#include "editors/ColorEntry.h"
#include "support/ThemeFixtures.h"
#include "theme/ThemeStream.h"

#include <QTest>

class TestColorEntry : public QObject
{
    Q_OBJECT

private slots:
    void colorTextForms_data();
    void colorTextForms();
    void screenColorTextRoundTrips();
    void readColorEntryShowsTextAndSwatch();
    void writeColorTouchesThreeBytes();
    void readTransparency_data();
    void readTransparency();
    void writeTransparencyTouchesOneByte_data();
    void writeTransparencyTouchesOneByte();
    void transparencyBehindTheEnd_data();
    void transparencyBehindTheEnd();
    void colourOutsideTheStream_data();
    void colourOutsideTheStream();
};

void TestColorEntry::colorTextForms_data()
{
    QTest::addColumn<quint8>("blue");
    QTest::addColumn<quint8>("green");
    QTest::addColumn<quint8>("red");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("swapped");
    // The columns follow the stored order, blue first, while the text puts red first: bytes 0A 0B
    // 0C read as 0C0B0A, and exchanging the outer pairs gives 0A0B0C.
    QTest::newRow("0A 0B 0C") << quint8(0x0A) << quint8(0x0B) << quint8(0x0C) << "0C0B0A"
                              << "0A0B0C";
    // Unpadded printing would turn this colour into "1"; the text must keep six digits.
    QTest::newRow("leading zeros kept") << quint8(0x01) << quint8(0) << quint8(0) << "000001"
                                        << "010000";
    QTest::newRow("black") << quint8(0) << quint8(0) << quint8(0) << "000000"
                           << "000000";
    QTest::newRow("white") << quint8(0xFF) << quint8(0xFF) << quint8(0xFF) << "FFFFFF"
                           << "FFFFFF";
    QTest::newRow("upper-case digits") << quint8(0xEF) << quint8(0xCD) << quint8(0xAB) << "ABCDEF"
                                       << "EFCDAB";
}

void TestColorEntry::colorTextForms()
{
    QFETCH(quint8, blue);
    QFETCH(quint8, green);
    QFETCH(quint8, red);
    QFETCH(QString, text);
    QFETCH(QString, swapped);

    QCOMPARE(ColorTextFromBytes(blue, green, red), text);
    QCOMPARE(SwapHexTriplet(text), swapped);
    const std::array<quint8, 3> bytes = {blue, green, red};
    QCOMPARE(ColorTextToBytes(text), bytes);
    // Lower-case digits are accepted on the way in, although the text made from bytes is upper
    // case.
    QCOMPARE(ColorTextToBytes(text.toLower()), bytes);
    // MakeScreenColor takes red first, the reverse of ColorTextFromBytes, so the arguments are
    // deliberately in another order here.
    QCOMPARE(ScreenColorFromText(text), MakeScreenColor(red, green, blue));
    QCOMPARE(ColorTextFromScreenColor(MakeScreenColor(red, green, blue)), text);
}

void TestColorEntry::screenColorTextRoundTrips()
{
    // The levels sit at the edges that break hex conversions: one digit against two (0F), the sign
    // bit of a char (7F and 80) and both ends. Eight levels in three channels give 512 colours.
    const int levels[] = {0x00, 0x01, 0x0F, 0x7F, 0x80, 0xF0, 0xFE, 0xFF};
    for (int red : levels) {
        for (int green : levels) {
            for (int blue : levels) {
                const ScreenColor color = MakeScreenColor(red, green, blue);
                const QString text = ColorTextFromScreenColor(color);
                QCOMPARE(text.size(), 6);
                QCOMPARE(ScreenColorFromText(text), color);
                QCOMPARE(ColorTextFromScreenColor(ScreenColorFromText(text)), text);
            }
        }
    }
}

void TestColorEntry::readColorEntryShowsTextAndSwatch()
{
    QByteArray bytes = CountingTheme();
    bytes.replace(20, 3, QByteArray("\x0A\x0B\x0C"));
    ThemeStream stream(bytes);

    const ColorEntryView view = ReadColorEntry(stream, 20);

    QCOMPARE(view.colorText, QStringLiteral("0C0B0A"));
    const QColor swatch = ToQColor(view.swatch);
    QCOMPARE(swatch.red(), 0x0C);
    QCOMPARE(swatch.green(), 0x0B);
    QCOMPARE(swatch.blue(), 0x0A);
    // Reading an entry must leave the theme's bytes as they were.
    QCOMPARE(stream.Bytes(), bytes);
}

void TestColorEntry::writeColorTouchesThreeBytes()
{
    ThemeStream stream(CountingTheme());
    // A ScreenColor keeps red in its lowest byte, so 0x0000FF is pure red and its text is FF0000.
    const QString red = ColorTextFromScreenColor(ScreenColor(0x0000FF));
    QCOMPARE(red, QStringLiteral("FF0000"));

    WriteColor(stream, 20, red);

    QByteArray expected = CountingTheme();
    // The explicit length 3 is needed because the data begins with zero bytes: without it the
    // literal would count as empty, and replace would cut three bytes out of the expected theme.
    expected.replace(20, 3, QByteArray("\x00\x00\xFF", 3));
    QCOMPARE(stream.Bytes(), expected);
}

void TestColorEntry::readTransparency_data()
{
    QTest::addColumn<quint8>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("0") << quint8(0) << 0;
    QTest::newRow("100") << quint8(100) << 100;
    // A byte can hold up to 255, but the value handed out stops at 100, so the label never shows
    // more than that.
    QTest::newRow("101 is held at 100") << quint8(101) << 100;
    QTest::newRow("200 is held at 100") << quint8(200) << 100;
    QTest::newRow("255 is held at 100") << quint8(255) << 100;
}

void TestColorEntry::readTransparency()
{
    QFETCH(quint8, stored);
    QFETCH(int, shown);
    QByteArray bytes = CountingTheme();
    // The entry is at 20 and its transparency 8 bytes on, hence 28.
    bytes[28] = char(stored);
    ThemeStream stream(bytes);

    const int value = ReadTransparency(stream, 20);

    QCOMPARE(value, shown);
    QCOMPARE(TransparencyLabelText(value), QStringLiteral("Прозрачность: [%1]").arg(shown));
}

void TestColorEntry::writeTransparencyTouchesOneByte_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<quint8>("written");
    QTest::newRow("0") << 0 << quint8(0);
    QTest::newRow("57") << 57 << quint8(57);
    QTest::newRow("100") << 100 << quint8(100);
    // Narrowing 300 straight to a byte would store 44 (300 - 256), so the limit has to be applied
    // before the cast.
    QTest::newRow("above the range is held at 100") << 300 << quint8(100);
}

void TestColorEntry::writeTransparencyTouchesOneByte()
{
    QFETCH(int, value);
    QFETCH(quint8, written);
    ThemeStream stream(CountingTheme());

    QVERIFY(WriteTransparency(stream, 20, value));

    QByteArray expected = CountingTheme();
    expected[28] = char(written);
    QCOMPARE(stream.Bytes(), expected);
}

void TestColorEntry::transparencyBehindTheEnd_data()
{
    QTest::addColumn<qint64>("fromEnd");
    QTest::addColumn<bool>("inside");
    // In 64 bytes, 9 from the end is address 55, and 55 + 8 = 63 is the last byte.
    QTest::newRow("transparency is the last byte") << qint64(9) << true;
    QTest::newRow("transparency one past the end") << qint64(8) << false;
    // Address 60 still has room for its colour in bytes 60 to 62, but its transparency would be at
    // 68.
    QTest::newRow("entry at size - 4, the last one the lists admit") << qint64(4) << false;
}

void TestColorEntry::transparencyBehindTheEnd()
{
    QFETCH(qint64, fromEnd);
    QFETCH(bool, inside);
    const QByteArray bytes = CountingTheme();
    ThemeStream stream(bytes);
    const auto address = quint64(bytes.size() - fromEnd);

    const ColorEntryView view = ReadColorEntry(stream, address);
    // The colour must be readable even when the transparency is not, so ReadColorEntry may not
    // depend on that byte.
    QCOMPARE(view.colorText,
             ColorTextFromBytes(quint8(bytes[address]), quint8(bytes[address + 1]), quint8(bytes[address + 2])));
    if (inside) {
        QCOMPARE(ReadTransparency(stream, address), qMin(int(quint8(bytes.back())), 100));
        QVERIFY(WriteTransparency(stream, address, 42));
        QCOMPARE(stream.Bytes().back(), char(42));
    } else {
        // The two directions fail differently: the read throws, while the write returns false and
        // leaves the bytes alone.
        QCOMPARE(ErrorTextOf([&] { (void)ReadTransparency(stream, address); }), QStringLiteral("Stream read error"));
        QVERIFY(!WriteTransparency(stream, address, 42));
        QCOMPARE(stream.Bytes(), bytes);
    }
    QCOMPARE(stream.Size(), bytes.size());
}

void TestColorEntry::colourOutsideTheStream_data()
{
    QTest::addColumn<quint64>("address");
    // Bytes 62 and 63 exist but the third, 64, does not; a colour that fits only in part is
    // refused whole.
    QTest::newRow("colour cut by the end") << quint64(62);
    QTest::newRow("at the end") << quint64(64);
    QTest::newRow("far past the end") << quint64(100000);
    // As a signed 64-bit position this address is negative, so a check made only against the size
    // after the cast would let it pass.
    QTest::newRow("beyond qint64") << (quint64(1) << 63);
    // The address is 2^64 - 4; adding 8 wraps to 4, which lies inside the theme, so a bounds check
    // on the sum alone would reach byte 4.
    QTest::newRow("wraps on adding 8") << ~quint64(0) - 3;
}

void TestColorEntry::colourOutsideTheStream()
{
    QFETCH(quint64, address);
    const QByteArray bytes = CountingTheme();
    ThemeStream stream(bytes);

    QCOMPARE(ErrorTextOf([&] { (void)ReadColorEntry(stream, address); }), QStringLiteral("Stream read error"));
    QCOMPARE(ErrorTextOf([&] { (void)ReadTransparency(stream, address); }), QStringLiteral("Stream read error"));
    QCOMPARE(ErrorTextOf([&] { WriteColor(stream, address, QStringLiteral("FF0000")); }),
             QStringLiteral("Stream write error"));
    QVERIFY(!WriteTransparency(stream, address, 50));
    // None of the failed calls may leave a partly written colour behind.
    QCOMPARE(stream.Bytes(), bytes);
}

QTEST_GUILESS_MAIN(TestColorEntry)
#include "TestColorEntry.moc"
