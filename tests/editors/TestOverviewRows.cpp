/*
 * Tests the table of map entries shown against a theme: rows read from a map file, their filter,
 * the values found at an entry's address, the parsing of typed values and the writes that change
 * several entries at once. Functions ending in _data fill a table, and Qt Test runs the function
 * of the same name without that ending once per table row. Map tests go through WriteMap() into
 * ReadOverviewRows(), while byte tests build a ThemeStream in memory and compare its bytes. Write
 * tests wrap their change in RecordWrite(), so they check the undo history together with the
 * bytes.
 */
#include "editors/EditHistory.h"
#include "editors/OverviewRows.h"
#include "support/Cp1251.h"
#include "support/ThemeFixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

class TestOverviewRows : public QObject
{
    Q_OBJECT

private slots:
    void everyEntryIsARowAndMisfitsCarryTheNote_data();
    void everyEntryIsARowAndMisfitsCarryTheNote();
    void filterKeepsNumberOrDescription_data();
    void filterKeepsNumberOrDescription();
    void bytesAreReadWhereTheThemeHoldsThem();
    void colorInput_data();
    void colorInput();
    void transparencyInput_data();
    void transparencyInput();
    void severalRowsAreOneStep();
    void aColourOutsideTheThemeRefusesTheWholeStep();
    void transparencyPassesOverBytesOutsideTheTheme();
    void stepNameNamesTheItems_data();
    void stepNameNamesTheItems();

private:
    QString WriteMap(const QString& text);
    QTemporaryDir m_dir;
};

// Writes the text in code page 1251 to one fixed path, so a test can work with only one map at a
// time.
QString TestOverviewRows::WriteMap(const QString& text)
{
    const QString path = m_dir.filePath(QStringLiteral("test.map"));
    WriteFile(path, Cp1251(text));
    return path;
}

// Small enough to work out edge cases by hand: the last byte is at 0x3F, and 0x40 is the first
// address outside.
constexpr qint64 ThemeSize = 64;

void TestOverviewRows::everyEntryIsARowAndMisfitsCarryTheNote_data()
{
    QTest::addColumn<MapKind>("kind");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("notes");
    // The second entry lies past the end of a 64-byte theme for every kind.
    QTest::newRow("colours") << MapKind::Colors << QStringList {"Цвет №1", "Цвет №2", "Цвет №3"}
                             << QStringList {"", "Для данной темы недоступен адрес цвета из карты: 0x3Dh", ""};
    QTest::newRow("font weights") << MapKind::FontBold << QStringList {"Жирность №1", "Жирность №2", "Жирность №3"}
                                  << QStringList {"", "Для данной темы недоступен адрес жирности из карты: 0x3Dh", ""};
}

void TestOverviewRows::everyEntryIsARowAndMisfitsCarryTheNote()
{
    QFETCH(MapKind, kind);
    QFETCH(QStringList, items);
    QFETCH(QStringList, notes);
    // 0x3D + 4 is past 64 for a colour; for a weight the address text says 0x3Dh, so take one at 0x40.
    const QString second = kind == MapKind::Colors ? QStringLiteral("3Dh") : QStringLiteral("40");
    // A weight takes one byte, so 0x3D would still fit (61 + 1 = 62). The table's note is written
    // for 0x3Dh, and this turns its address into 0x40.
    if (kind == MapKind::FontBold)
        notes[1].replace(QStringLiteral("3Dh"), second);
    // The comment line yields no row, so the three address lines become rows 0, 1 and 2.
    const OverviewRows rows = ReadOverviewRows(
        WriteMap(QStringLiteral("; comment\r\n0x10=Фон меню\r\n0x%1=Далеко\r\n0x20=Текст меню\r\n").arg(second)), kind,
        ThemeSize);
    QCOMPARE(rows.Count(), std::size_t(3));
    QStringList shownItems;
    QStringList shownNotes;
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        shownItems << rows.ItemText(row);
        shownNotes << rows.rows[row].note;
        // A misfit keeps its row and its number, so row and map index stay equal and the last
        // entry is still №3.
        QCOMPARE(rows.rows[row].index, MapIndex(row));
        QCOMPARE(rows.rows[row].Fits(), notes[qsizetype(row)].isEmpty());
    }
    QCOMPARE(shownItems, items);
    QCOMPARE(shownNotes, notes);
    QCOMPARE(rows.rows[0].description, QStringLiteral("Фон меню"));
    QCOMPARE(rows.rows[2].address, quint64(0x20));
}

void TestOverviewRows::filterKeepsNumberOrDescription_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("kept");
    QTest::newRow("empty keeps all") << "" << QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Matches "Цвет №3" and "Цвет №13", which are rows 2 and 12, because rows count from 0 and
    // item texts from 1.
    QTest::newRow("a number anywhere") << "3" << QList<int> {2, 12};
    QTest::newRow("the whole item text") << "Цвет №12" << QList<int> {11};
    // The filter is a substring, not a whole number: №1 is also found in №10 to №13, hence rows 9
    // to 12.
    QTest::newRow("item text, other case") << "цВЕТ №1" << QList<int> {0, 9, 10, 11, 12};
    QTest::newRow("inside a description, other case") << "МЕНЮ" << QList<int> {0, 1};
    QTest::newRow("nothing") << "обои" << QList<int> {};
}

void TestOverviewRows::filterKeepsNumberOrDescription()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, kept);
    QString map = QStringLiteral("0x0=Фон меню\n0x4=Текст главного Меню\n");
    // Eleven filler entries bring the map to 13 rows, enough for two-digit numbers. They share one
    // address and one description, and each still gets a row of its own.
    for (int entry = 3; entry <= 13; ++entry)
        map += QStringLiteral("0x8=Прочее\n");
    const OverviewRows rows = ReadOverviewRows(WriteMap(map), MapKind::Colors, ThemeSize);
    QList<int> shown;
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        if (rows.Matches(row, filter))
            shown << int(row);
    }
    QCOMPARE(shown, kept);
}

void TestOverviewRows::bytesAreReadWhereTheThemeHoldsThem()
{
    QByteArray bytes = CountingTheme(ThemeSize);
    // A colour is stored as blue, green, red, so the bytes 0A 0B 0C read back as the text 0C0B0A.
    bytes[0x10] = char(0x0A);
    bytes[0x11] = char(0x0B);
    bytes[0x12] = char(0x0C);
    // The transparency lies eight bytes after the colour's address: 0x10 + 8 = 0x18. Where char is
    // signed, 200 is stored as -56, so the byte has to be taken as unsigned before it is limited
    // to 100.
    bytes[0x18] = char(200); // a transparency above 100 shows as 100, as the editor shows it
    bytes[0x20] = char(1);
    bytes[0x21] = char(2);
    const ThemeStream theme(bytes);
    QCOMPARE(ColorTextAt(theme, 0x10), std::optional<QString>(QStringLiteral("0C0B0A")));
    QCOMPARE(TransparencyAt(theme, 0x10), std::optional<int>(100));
    QCOMPARE(FontWeightAt(theme, 0x20), std::optional<bool>(true));
    QCOMPARE(FontWeightAt(theme, 0x21), std::optional<bool>(false)); // only 1 is bold
    // The last colour that fits has its transparency byte past the end.
    QVERIFY(ColorTextAt(theme, ThemeSize - 3).has_value());
    QVERIFY(!TransparencyAt(theme, ThemeSize - 3).has_value());
    // A colour at 62 would need byte 64, the first one past the end.
    QVERIFY(!ColorTextAt(theme, ThemeSize - 2).has_value());
    QVERIFY(!FontWeightAt(theme, ThemeSize).has_value());
    // The address is 2^64 - 1. Adding a length of 3 would wrap to 2 and look as if it were inside.
    QVERIFY(!ColorTextAt(theme, ~quint64(0)).has_value()); // no wrap-around
}

// Each row expects either a colour text or a refusal; the other one is empty.
void TestOverviewRows::colorInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("colorText");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("upper case") << "FF8000"
                                << "FF8000"
                                << "";
    QTest::newRow("lower case, blanks and #") << "  #00a0fF "
                                              << "00A0FF"
                                              << "";
    QTest::newRow("too few digits")
        << "FF80"
        << ""
        << "Цвет записывается ровно шестью шестнадцатеричными цифрами RRGGBB, а введено: 4.";
    QTest::newRow("too many digits")
        << "FF80000"
        << ""
        << "Цвет записывается ровно шестью шестнадцатеричными цифрами RRGGBB, а введено: 7.";
    QTest::newRow("empty") << ""
                           << ""
                           << "Цвет записывается ровно шестью шестнадцатеричными цифрами RRGGBB, а введено: 0.";
    // The text has six characters, so only the wrong digit can refuse it. The message names that
    // character.
    QTest::newRow("not a digit") << "FG8000"
                                 << ""
                                 << "«G» — не шестнадцатеричная цифра: цвет записывается шестью цифрами 0-9 и буквами "
                                    "A-F, RRGGBB.";
    // Eight characters are also too many, but the complaint about the character comes before the
    // one about the count.
    QTest::newRow("a prefix is no digit") << "0xFF8000"
                                          << ""
                                          << "«x» — не шестнадцатеричная цифра: цвет записывается шестью цифрами 0-9 "
                                             "и буквами A-F, RRGGBB.";
}

void TestOverviewRows::colorInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, colorText);
    QFETCH(QString, refusal);
    const ColorInput input = ReadColorInput(typed);
    QCOMPARE(input.colorText, colorText);
    QCOMPARE(input.refusal, refusal);
}

// A refused text leaves the value at 0, so the refusal has to be looked at before the value: 0 is
// also a valid transparency.
void TestOverviewRows::transparencyInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("refusal");
    const QString notNumber = QStringLiteral("Прозрачность записывается целым числом от 0 до 100, а введено: «%1».");
    const QString outside = QStringLiteral("Прозрачность %1 вне допустимых пределов: от 0 до 100.");
    QTest::newRow("0") << "0" << 0 << "";
    QTest::newRow("100") << "100" << 100 << "";
    // The leading zero does not mean octal: 050 gives 50, not 40.
    QTest::newRow("blanks and a leading zero") << " 050 " << 50 << "";
    QTest::newRow("101") << "101" << 0 << outside.arg("101");
    // Twenty nines do not fit in 64 bits, yet the answer is still "out of range" with the typed
    // digits quoted, not "not a number".
    QTest::newRow("twenty digits") << QString(20, u'9') << 0 << outside.arg(QString(20, u'9'));
    // A sign is not accepted as part of a number, so -1 gets the "not a number" text and not the
    // range text.
    QTest::newRow("negative") << "-1" << 0 << notNumber.arg("-1");
    QTest::newRow("a fraction") << "5.5" << 0 << notNumber.arg("5.5");
    QTest::newRow("empty") << "" << 0 << notNumber.arg("");
}

void TestOverviewRows::transparencyInput()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, refusal);
    const TransparencyInput input = ReadTransparencyInput(typed);
    QCOMPARE(input.refusal, refusal);
    QCOMPARE(input.value, value);
}

// Each RecordWrite() call must leave one undo step, however many addresses its function writes.
void TestOverviewRows::severalRowsAreOneStep()
{
    const QByteArray before = CountingTheme(ThemeSize);
    ThemeStream theme(before);
    QUndoStack history;
    RecordWrite(theme, &history, QStringLiteral("цвет (Цвет №1, Цвет №3)"), [&] {
        WriteColors(theme, {0x10, 0x30}, QStringLiteral("FF8000"));
    });
    RecordWrite(theme, &history, QStringLiteral("прозрачность (Цвет №1, Цвет №3)"), [&] {
        // The result is the number of entries written. A failed QCOMPARE here leaves only the
        // lambda, and the test function goes on after it.
        QCOMPARE(WriteTransparencies(theme, {0x10, 0x30}, 42), 2);
    });
    QCOMPARE(history.count(), 2);
    QCOMPARE(ColorTextAt(theme, 0x10), std::optional<QString>(QStringLiteral("FF8000")));
    QCOMPARE(ColorTextAt(theme, 0x30), std::optional<QString>(QStringLiteral("FF8000")));
    QCOMPARE(TransparencyAt(theme, 0x30), std::optional<int>(42));
    QByteArray expected = before;
    // Builds the expected bytes by hand from the original, so that a stray write anywhere else in
    // the theme shows up too.
    for (const int at : {0x10, 0x30}) { // blue, green, red; the five bytes between stay
        expected[at] = char(0x00);
        expected[at + 1] = char(0x80);
        expected[at + 2] = char(0xFF);
        expected[at + 8] = char(42);
    }
    QCOMPARE(theme.Bytes(), expected);
    // Steps come back in reverse order, first the transparencies and then the colours.
    history.undo();
    history.undo(); // each step takes back all of its entries
    QCOMPARE(theme.Bytes(), before);
}

// The good address comes first and the bad one second (62 + 3 = 65, past 64), so a write that
// stopped halfway would leave a changed colour at 0x10. Neither the bytes nor the history may
// change.
void TestOverviewRows::aColourOutsideTheThemeRefusesTheWholeStep()
{
    const QByteArray before = CountingTheme(ThemeSize);
    ThemeStream theme(before);
    QUndoStack history;
    const QString error = ErrorTextOf([&] {
        RecordWrite(theme, &history, QStringLiteral("цвет"), [&] {
            WriteColors(theme, {0x10, quint64(ThemeSize - 2)}, QStringLiteral("FF8000"));
        });
    });
    QCOMPARE(error, StreamWriteErrorText());
    QCOMPARE(theme.Bytes(), before);
    QCOMPARE(history.count(), 0);
}

// Unlike colours, an entry without room for its transparency is skipped without an error: 60 + 8 =
// 68 is outside. The result counts just the one written.
void TestOverviewRows::transparencyPassesOverBytesOutsideTheTheme()
{
    ThemeStream theme(CountingTheme(ThemeSize));
    QCOMPARE(WriteTransparencies(theme, {0x10, quint64(ThemeSize - 4)}, 7), 1);
    QCOMPARE(TransparencyAt(theme, 0x10), std::optional<int>(7));
    QCOMPARE(theme.Size(), ThemeSize); // never grows
}

// Up to five items are named in full. Beyond that the first five are named and the rest counted: 7
// items give five names "и ещё 2".
void TestOverviewRows::stepNameNamesTheItems_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("name");
    QTest::newRow("one") << 1 << "цвет (Цвет №1)";
    QTest::newRow("two") << 2 << "цвет (Цвет №1, Цвет №2)";
    QTest::newRow("five, all named") << 5 << "цвет (Цвет №1, Цвет №2, Цвет №3, Цвет №4, Цвет №5)";
    QTest::newRow("seven, two counted") << 7 << "цвет (Цвет №1, Цвет №2, Цвет №3, Цвет №4, Цвет №5 и ещё 2)";
}

void TestOverviewRows::stepNameNamesTheItems()
{
    QFETCH(int, count);
    QFETCH(QString, name);
    QStringList items;
    for (int item = 1; item <= count; ++item)
        items << QStringLiteral("Цвет №%1").arg(item);
    QCOMPARE(StepName(QStringLiteral("цвет (%1)"), items), name);
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestOverviewRows)
#include "TestOverviewRows.moc"
