/*
 * Checks the single byte that holds a font's weight: 1 means bold, and other values read as not
 * bold. The conversions are tried on their own and then through a ThemeStream over a 64-byte
 * counting theme, where byte n holds n. Writes are compared with a whole expected theme, so a
 * change to a neighbouring byte fails too, and addresses beyond the end must throw without
 * changing anything.
 */
#include "base/PlatformError.h"
#include "editors/FontWeight.h"
#include "support/ThemeFixtures.h"
#include "theme/ThemeStream.h"

#include <QTest>

class TestFontWeight : public QObject
{
    Q_OBJECT

private slots:
    void onlyOneIsBold_data();
    void onlyOneIsBold();
    void writeChangesExactlyOneByte_data();
    void writeChangesExactlyOneByte();
    void addressOutsideTheStream_data();
    void addressOutsideTheStream();
};

void TestFontWeight::onlyOneIsBold_data()
{
    QTest::addColumn<quint8>("stored");
    QTest::addColumn<bool>("bold");
    QTest::newRow("0") << quint8(0) << false;
    QTest::newRow("1") << quint8(1) << true;
    // Bold is an exact match with 1, not a test for nonzero, so 2 and 255 both read as normal.
    QTest::newRow("2") << quint8(2) << false;
    QTest::newRow("255") << quint8(255) << false;
}

void TestFontWeight::onlyOneIsBold()
{
    QFETCH(quint8, stored);
    QFETCH(bool, bold);
    QCOMPARE(ByteToBold(stored), bold);
    QByteArray bytes = CountingTheme();
    bytes[63] = char(stored);
    ThemeStream stream(bytes);
    QCOMPARE(ReadFontWeight(stream, 63), bold);
}

void TestFontWeight::writeChangesExactlyOneByte_data()
{
    QTest::addColumn<quint64>("address");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<char>("written");
    // Address 2 holds 2, a value that is neither state; writing normalises it to 0 or 1.
    QTest::newRow("unticked over 2") << quint64(2) << false << '\0';
    QTest::newRow("ticked over 2") << quint64(2) << true << '\1';
    QTest::newRow("ticked over 1, same byte again") << quint64(1) << true << '\1';
    QTest::newRow("the last byte") << quint64(63) << false << '\0';
}

void TestFontWeight::writeChangesExactlyOneByte()
{
    QFETCH(quint64, address);
    QFETCH(bool, bold);
    QFETCH(char, written);
    QCOMPARE(char(BoldToByte(bold)), written);
    ThemeStream stream(CountingTheme());

    WriteFontWeight(stream, address, bold);

    QByteArray expected = CountingTheme();
    expected[qsizetype(address)] = written;
    QCOMPARE(stream.Bytes(), expected);
    // Reading back through the same address confirms that both directions agree on the byte's
    // meaning.
    QCOMPARE(ReadFontWeight(stream, address), bold);
}

void TestFontWeight::addressOutsideTheStream_data()
{
    QTest::addColumn<quint64>("address");
    QTest::newRow("at the end") << quint64(64);
    // Cast to a signed position this address turns negative, and the next row's becomes -1; both
    // must be refused like any address past the end.
    QTest::newRow("beyond qint64") << (quint64(1) << 63);
    QTest::newRow("largest address") << ~quint64(0);
}

void TestFontWeight::addressOutsideTheStream()
{
    QFETCH(quint64, address);
    ThemeStream stream(CountingTheme());
    QCOMPARE(ErrorTextOf([&] { (void)ReadFontWeight(stream, address); }), QStringLiteral("Stream read error"));
    QCOMPARE(ErrorTextOf([&] { WriteFontWeight(stream, address, true); }), QStringLiteral("Stream write error"));
    QCOMPARE(stream.Bytes(), CountingTheme());
}

QTEST_GUILESS_MAIN(TestFontWeight)
#include "TestFontWeight.moc"
