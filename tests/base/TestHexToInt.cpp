/*
 * Checks the readers of hexadecimal text against one shared table. Each row gives a text, its
 * value and two flags, and the single test runs it through HexToInt, ReadHex and ReadPlainHex. The
 * first two must agree on the value, and the flags tell a real zero from a text that merely reads
 * as 0. ReadPlainHex is stricter: a regular expression decides whether it must give a value at
 * all, and a value it gives must be the same as the others'.
 */
#include "base/HexToInt.h"

#include <QRegularExpression>
#include <QTest>

class TestHexToInt : public QObject
{
    Q_OBJECT

private slots:
    void parsesText_data();
    void parsesText();
};

void TestHexToInt::parsesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("expected");
    QTest::addColumn<bool>("isNumber"); // a text that only reads as 0 is none
    QTest::addColumn<bool>("tooLong");
    QTest::newRow("empty") << QString() << quint64(0) << false << false;
    QTest::newRow("lower and upper digits alike") << QString("aBcD") << quint64(0xABCD) << true << false;
    QTest::newRow("one trailing h is dropped") << QString("1Fh") << quint64(0x1F) << true << false;
    QTest::newRow("one trailing H is dropped") << QString("1FH") << quint64(0x1F) << true << false;
    // After one h is dropped "1Fh" remains, and its h is no digit, so the whole text fails.
    QTest::newRow("a second h makes it 0") << QString("1Fhh") << quint64(0) << false << false;
    QTest::newRow("0x prefix") << QString("0x2564") << quint64(0x2564) << true << false;
    QTest::newRow("0X prefix") << QString("0X2564") << quint64(0x2564) << true << false;
    QTest::newRow("any first char before X") << QString("zx10") << quint64(0x10) << true << false;
    QTest::newRow("Cyrillic HA as the X") << QString("0\u042510") << quint64(0x10) << true << false;
    QTest::newRow("Cyrillic small ha is not upper-cased") << QString("0\u044510") << quint64(0) << false << false;
    QTest::newRow("prefix and trailing h") << QString("0x10h") << quint64(0x10) << true << false;
    QTest::newRow("prefix alone") << QString("0x") << quint64(0) << false << false;
    QTest::newRow("a lone h") << QString("h") << quint64(0) << false << false;
    QTest::newRow("blank inside") << QString("1 2") << quint64(0) << false << false;
    QTest::newRow("leading blank") << QString(" 12") << quint64(0) << false << false;
    QTest::newRow("other letter") << QString("12G") << quint64(0) << false << false;
    QTest::newRow("a zero is a number") << QString("0") << quint64(0) << true << false;
    QTest::newRow("16 digits") << QString(16, 'F') << ~quint64(0) << true << false;
    // The text is 2 to the power 64, whose low 64 bits are 0. It's still a number, so only tooLong
    // shows the lost digit.
    QTest::newRow("17 digits keep the low 64 bits") << QString("1") + QString(16, '0') << quint64(0) << true << true;
    QTest::newRow("17 F digits") << QString(17, 'F') << ~quint64(0) << true << true;
}

void TestHexToInt::parsesText()
{
    QFETCH(QString, text);
    QFETCH(quint64, expected);
    QFETCH(bool, isNumber);
    QFETCH(bool, tooLong);
    QCOMPARE(HexToInt(text), expected);
    const HexReading reading = ReadHex(text);
    QCOMPARE(reading.value, expected);
    QCOMPARE(reading.isNumber, isNumber);
    QCOMPARE(reading.tooLong, tooLong);

    // The fast reader of map addresses takes only 1 to 16 plain digits, and reads them alike.
    static const QRegularExpression plainDigits(QStringLiteral("^[0-9A-Fa-f]{1,16}$"));
    const std::optional<quint64> plain = ReadPlainHex(text.toUtf8());
    // So "1Fh" and "0x2564" must give no value here, though HexToInt reads both.
    QCOMPARE(plain.has_value(), plainDigits.match(text).hasMatch());
    if (plain)
        QCOMPARE(*plain, expected);
}

QTEST_GUILESS_MAIN(TestHexToInt)
#include "TestHexToInt.moc"
