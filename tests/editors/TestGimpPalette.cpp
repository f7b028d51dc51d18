/*
 * Checks the exchange of theme colours with GIMP palette files. A map file gives the rows, each an
 * address and a description; ThemePalette reads the colours at those addresses, and
 * GimpPaletteText and ParseGimpPalette turn the palette into text and back. MatchPalette then
 * finds the row for each palette colour by its number or description and lists which entries would
 * change. The tests cover each stage and finally the whole round trip.
 */
#include "editors/GimpPalette.h"
#include "support/Cp1251.h"
#include "support/ThemeFixtures.h"

#include <QTemporaryDir>
#include <QTest>

class TestGimpPalette : public QObject
{
    Q_OBJECT

private slots:
    void themeColoursBecomeAPaletteFile();
    void paletteRoundTripsThroughItsText();
    void parseTakesWhatGimpWrites();
    void parseRefuses_data();
    void parseRefuses();
    void matchByNumberThenByDescription();
    void roundTripWithBlankAndTwiceUsedDescriptions();

private:
    OverviewRows Rows(const QString& map, qint64 themeSize);
    QTemporaryDir m_dir;
};

// Goes through a real file in the Windows-1251 encoding, since the reader takes a path. Calls
// share one file name, which works because the rows are read before the next call rewrites it.
OverviewRows TestGimpPalette::Rows(const QString& map, qint64 themeSize)
{
    const QString path = m_dir.filePath(QStringLiteral("colors.map"));
    WriteFile(path, Cp1251(map));
    return ReadOverviewRows(path, MapKind::Colors, themeSize);
}

// Takes red, green, blue but stores them blue first, as the theme does. The theme must already
// have three bytes from the given offset.
static void PutColor(QByteArray& theme, qint64 at, int red, int green, int blue)
{
    theme[at] = char(blue);
    theme[at + 1] = char(green);
    theme[at + 2] = char(red);
}

void TestGimpPalette::themeColoursBecomeAPaletteFile()
{
    QByteArray bytes(64, '\0');
    PutColor(bytes, 0x00, 255, 128, 0);
    PutColor(bytes, 0x10, 1, 2, 3);
    // The theme has 64 bytes, so 0x80 (128) lies outside it. The blank row still gets number 3,
    // because numbers count the map's rows and not the colours exported.
    const OverviewRows rows = Rows(QStringLiteral("0x0=Фон меню\r\n0x80=Вне темы\r\n0x10=\r\n"), 64);
    const QByteArray text = GimpPaletteText(ThemePalette(QStringLiteral("Осень"), rows, ThemeStream(bytes)));
    // The entry the theme cannot hold has no colour; the blank description is named by its number.
    QCOMPARE(QString::fromUtf8(text),
             QStringLiteral("GIMP Palette\n"
                            "Name: Осень\n"
                            "255 128   0\tФон меню\n"
                            "  1   2   3\tЦвет №3\n"));
}

void TestGimpPalette::paletteRoundTripsThroughItsText()
{
    GimpPalette palette;
    palette.name = QStringLiteral("Two\nlines");
    // The tab inside the second description must survive, so only the blank space after the third
    // number may act as a separator.
    palette.colors = {{0, 0, 0, QStringLiteral("Чёрный")}, {255, 255, 255, QStringLiteral("Белый\tс табуляцией")}};
    const PaletteReading reading = ParseGimpPalette(GimpPaletteText(palette));
    QCOMPARE(reading.refusal, QString());
    QCOMPARE(reading.palette.name, QStringLiteral("Two lines")); // a name is one line
    QVERIFY(reading.palette.colors == palette.colors);
}

void TestGimpPalette::parseTakesWhatGimpWrites()
{
    // Mixes what the parser has to tolerate: a byte order mark, CRLF line ends, a Columns header,
    // comments, an empty line, a tab or a space before the name, and no name. The last hex escape
    // ends at the G because G is not a hex digit.
    const QByteArray content = "\xEF\xBB\xBFGIMP Palette\r\n"
                               "Name: Default\r\n"
                               "Columns: 16\r\n"
                               "#\r\n"
                               "# a comment\r\n"
                               "\r\n"
                               "  0  50 255\tBlue sky\r\n"
                               "255 255 255 Untitled\r\n"
                               "12 34 56\r\n";
    const PaletteReading reading = ParseGimpPalette(content);
    QCOMPARE(reading.refusal, QString());
    QCOMPARE(reading.palette.name, QStringLiteral("Default"));
    const std::vector<PaletteColor> expected {
        {0, 50, 255, QStringLiteral("Blue sky")}, {255, 255, 255, QStringLiteral("Untitled")}, {12, 34, 56, QString()}};
    QVERIFY(reading.palette.colors == expected);
}

void TestGimpPalette::parseRefuses_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("refusal");
    const QString notPalette = QStringLiteral("Это не палитра GIMP: её первая строка не «GIMP Palette».");
    const QString badLine = QStringLiteral("Строка %1 палитры — не цвет «R G B название» с числами от 0 до 255: «%2».");
    QTest::newRow("empty") << QByteArray() << notPalette;
    QTest::newRow("another format") << QByteArray("JASC-PAL\n0100\n") << notPalette;
    QTest::newRow("a component above 255")
        << QByteArray("GIMP Palette\nName: x\n0 256 0\tGreen\n") << badLine.arg(3).arg("0 256 0\tGreen");
    QTest::newRow("two numbers") << QByteArray("GIMP Palette\n10 20\n") << badLine.arg(2).arg("10 20");
    // The quoted text must come without the carriage return of its CRLF line end.
    QTest::newRow("words") << QByteArray("GIMP Palette\r\nred green blue\r\n") << badLine.arg(2).arg("red green blue");
}

void TestGimpPalette::parseRefuses()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, refusal);
    const PaletteReading reading = ParseGimpPalette(content);
    QCOMPARE(reading.refusal, refusal);
    // A refused file yields no colours at all, so a caller cannot apply half a palette.
    QVERIFY(reading.palette.colors.empty());
}

void TestGimpPalette::matchByNumberThenByDescription()
{
    QByteArray bytes(64, '\0');
    PutColor(bytes, 0x00, 0x10, 0x20, 0x30);
    PutColor(bytes, 0x08, 0xAA, 0xBB, 0xCC);
    const ThemeStream theme(bytes);
    // The rows are numbered 1 to 4 in map order; the third lies outside the 64 bytes and the
    // fourth is black, as the theme there is all zeros.
    const OverviewRows rows = Rows(QStringLiteral("0x0=Фон меню\n0x8=Текст меню\n0x80=Вне темы\n0x20=Рамка\n"), 64);
    GimpPalette palette;
    palette.colors = {
        {255, 0, 0, QStringLiteral("цвет №4")}, // by number, letter case aside
        {0, 255, 0, QStringLiteral("  ФОН МЕНЮ ")}, // by description, blanks and case aside
        {0xAA, 0xBB, 0xCC, QStringLiteral("Текст меню")}, // already so
        {1, 2, 3, QStringLiteral("Вне темы")}, // the theme cannot hold it
        {1, 2, 3, QStringLiteral("Цвет №4")}, // taken already by the first line
        {4, 5, 6, QStringLiteral("Нет такого")},
    };
    // The first palette line claims row 4 by number, and the second claims row 1 by description.
    // The result lists row 1 first all the same, because changes follow the map and not the
    // palette.
    const PaletteMatch match = MatchPalette(palette, rows, theme);
    QCOMPARE(match.changes.size(), std::size_t(2));
    QCOMPARE(match.changes[0].row, std::size_t(0)); // in map order
    // The old colour is the text of what the theme holds: red 10, green 20, blue 30.
    QCOMPARE(match.changes[0].from, QStringLiteral("102030"));
    QCOMPARE(match.changes[0].to, QStringLiteral("00FF00"));
    QCOMPARE(match.changes[1].row, std::size_t(3));
    QCOMPARE(match.changes[1].from, QStringLiteral("000000"));
    QCOMPARE(match.changes[1].to, QStringLiteral("FF0000"));
    // A colour that finds its entry but equals it counts here, neither as a change nor as
    // unmatched.
    QCOMPARE(match.unchanged, 1);
    QCOMPARE(match.unmatched, QStringList({"Вне темы", "Цвет №4", "Нет такого"}));
}

void TestGimpPalette::roundTripWithBlankAndTwiceUsedDescriptions()
{
    QByteArray bytes = CountingTheme(64);
    // Three rows share one description and one has none, so the description alone cannot tell them
    // apart; the exported names have to.
    const OverviewRows rows = Rows(QStringLiteral("0x0=Фон\n0x8=Фон\n0x10=\n0x18=Фон\n"), 64);
    const GimpPalette exported =
        ParseGimpPalette(GimpPaletteText(ThemePalette(QStringLiteral("t"), rows, ThemeStream(bytes)))).palette;
    // Against the theme it came from, nothing changes and every colour finds its entry.
    const PaletteMatch same = MatchPalette(exported, rows, ThemeStream(bytes));
    QVERIFY(same.changes.empty());
    QCOMPARE(same.unchanged, 4);
    QVERIFY(same.unmatched.isEmpty());
    // Against another theme, each colour goes back to the entry it came from.
    const PaletteMatch back = MatchPalette(exported, rows, ThemeStream(QByteArray(64, '\x77')));
    QCOMPARE(back.changes.size(), std::size_t(4));
    for (std::size_t row = 0; row < 4; ++row) {
        QCOMPARE(back.changes[row].row, row);
        // The counting theme gives the rows different colours, 020100 at 0 and 0A0908 at 8, so a
        // colour sent to the wrong row is caught. Dereferencing is fine as the last entry, at
        // 0x18, fits in 64 bytes.
        QCOMPARE(back.changes[row].to, *ColorTextAt(ThemeStream(bytes), rows.rows[row].address));
    }
}

QTEST_GUILESS_MAIN(TestGimpPalette)
#include "TestGimpPalette.moc"
