/*
 * Checks the conversions between 16-bit 5-6-5 pixel values, screen colours and hex text. One test
 * walks the whole 16-bit range there and back; the others take rows from the function of the same
 * name ending in _data, which Qt Test runs first. Expected colours are written out as numbers, so
 * two conversions that are wrong in matching ways still fail.
 */
#include "pictures/Rgb565.h"

#include <QTest>

class TestRgb565 : public QObject
{
    Q_OBJECT

private slots:
    void everyValueSurvivesTheRoundTrip();
    void valueToColour_data();
    void valueToColour();
    void colourToValueTruncates_data();
    void colourToValueTruncates();
    void hexTextReadsAsTheValue_data();
    void hexTextReadsAsTheValue();
};

void TestRgb565::everyValueSurvivesTheRoundTrip()
{
    // The counter is wider than 16 bits because a quint16 would wrap from 0xFFFF to 0 and the loop
    // would never end.
    for (quint32 v = 0; v <= 0xFFFF; ++v) {
        const ScreenColor colour = Rgb565ToColor(quint16(v));
        if (ColorToRgb565(colour) != v || colour & 0xFF070300u
            || Rgb565HexToColor(QString::number(v, 16).rightJustified(4, u'0')) != colour)
            QFAIL(qPrintable(QStringLiteral("value %1 gives colour %2").arg(v, 4, 16).arg(colour, 8, 16)));
    }
}

void TestRgb565::valueToColour_data()
{
    // Column names and types must match the QFETCH lines, hence the quint16 casts in the rows.
    QTest::addColumn<quint16>("value");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("brightest value has zero low bits") << quint16(0xFFFF) << 248 << 252 << 248;
    // The fields are 2, 17 and 20; times 8, 4 and 8 they give 16, 68 and 160.
    QTest::newRow("0x1234") << quint16(0x1234) << 16 << 68 << 160;
    QTest::newRow("black") << quint16(0x0000) << 0 << 0 << 0;
    QTest::newRow("red alone") << quint16(0xF800) << 248 << 0 << 0;
    QTest::newRow("green alone") << quint16(0x07E0) << 0 << 252 << 0;
    QTest::newRow("blue alone") << quint16(0x001F) << 0 << 0 << 248;
}

void TestRgb565::valueToColour()
{
    QFETCH(quint16, value);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QCOMPARE(Rgb565ToColor(value), MakeScreenColor(red, green, blue));
}

void TestRgb565::colourToValueTruncates_data()
{
    QTest::addColumn<ScreenColor>("colour");
    QTest::addColumn<quint16>("value");
    QTest::newRow("white") << MakeScreenColor(255, 255, 255) << quint16(0xFFFF);
    // 128 becomes 16, 32 and 16, and 0x8000 + 0x0400 + 0x0010 is 0x8410.
    QTest::newRow("mid gray") << MakeScreenColor(128, 128, 128) << quint16(0x8410);
    QTest::newRow("red alone") << MakeScreenColor(255, 0, 0) << quint16(0xF800);
    // Rounding to the nearest step would give 1 in each field here, so this row tells truncation
    // from rounding.
    QTest::newRow("low bits only are dropped") << MakeScreenColor(7, 3, 7) << quint16(0x0000);
    QTest::newRow("bits 31..24 are ignored") << (0xFF000000u | MakeScreenColor(0, 0, 255)) << quint16(0x001F);
}

void TestRgb565::colourToValueTruncates()
{
    QFETCH(ScreenColor, colour);
    QFETCH(quint16, value);
    QCOMPARE(ColorToRgb565(colour), value);
}

void TestRgb565::hexTextReadsAsTheValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ScreenColor>("colour");
    QTest::newRow("empty is black") << QString() << ScreenColor(0);
    QTest::newRow("lower case") << QStringLiteral("ffff") << MakeScreenColor(248, 252, 248);
    QTest::newRow("leading zeros") << QStringLiteral("001F") << MakeScreenColor(0, 0, 248);
}

void TestRgb565::hexTextReadsAsTheValue()
{
    QFETCH(QString, text);
    QFETCH(ScreenColor, colour);
    QCOMPARE(Rgb565HexToColor(text), colour);
}

QTEST_GUILESS_MAIN(TestRgb565)
#include "TestRgb565.moc"
