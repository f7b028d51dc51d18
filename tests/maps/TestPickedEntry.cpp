/*
 * Checks that a picked map entry is looked up by its index in the map file as it stands on disk at
 * the time of the call, and comes back empty when its value would not lie whole inside the theme.
 * Map texts are written out in Cp1251, fetched and compared, through one temporary folder shared
 * by the tests. A file that is not there is an exception instead, and the last test pins the
 * message for a changed map.
 */
#include "base/PlatformError.h"
#include "maps/PickedEntry.h"
#include "support/Cp1251.h"
#include "support/Files.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// QTest keeps column values in QVariant, so the enum has to be known to Qt's meta-type system.
Q_DECLARE_METATYPE(MapKind)

class TestPickedEntry : public QObject
{
    Q_OBJECT

private slots:
    void fetchesTheEntryAsTheFileHoldsItNow_data();
    void fetchesTheEntryAsTheFileHoldsItNow();
    void unreadableFileThrows();
    void changedFileTextNamesTheFile();

private:
    QTemporaryDir m_dir;
};

void TestPickedEntry::fetchesTheEntryAsTheFileHoldsItNow_data()
{
    QTest::addColumn<MapKind>("kind");
    QTest::addColumn<QString>("map");
    QTest::addColumn<MapIndex>("index");
    QTest::addColumn<qint64>("themeSize");
    QTest::addColumn<bool>("found");
    QTest::addColumn<quint64>("address");
    QTest::addColumn<QString>("description");

    // The comment line takes no index: 0x10 is entry 0, 0x3F0 entry 1, 0xFFC entry 2 with an empty
    // description, 0x3FF entry 3.
    const QString map = QStringLiteral("; комментарий\r\n0x10=Фон меню\r\n0x3F0=Текст\r\n0xFFC=\r\n0x3FF=Жирный\r\n");
    QTest::newRow("second entry line") << MapKind::Colors << map << MapIndex(1) << qint64(0x1000) << true
                                       << quint64(0x3F0) << QStringLiteral("Текст");
    // A colour takes four bytes, so 0xFFC ends at 0x1000 and just fits; with a size of 0xFFF its
    // last byte is outside.
    QTest::newRow("colour's four bytes end at the theme's end")
        << MapKind::Colors << map << MapIndex(2) << qint64(0x1000) << true << quint64(0xFFC) << QString();
    QTest::newRow("colour one byte past the end")
        << MapKind::Colors << map << MapIndex(2) << qint64(0xFFF) << false << quint64(0) << QString();
    QTest::newRow("flag in the last byte") << MapKind::FontBold << map << MapIndex(3) << qint64(0x400) << true
                                           << quint64(0x3FF) << QStringLiteral("Жирный");
    QTest::newRow("flag at the size") << MapKind::FontBold << map << MapIndex(3) << qint64(0x3FF) << false << quint64(0)
                                      << QString();
    QTest::newRow("entry no longer in the file")
        << MapKind::Colors << map << MapIndex(4) << qint64(0x1000) << false << quint64(0) << QString();
    // Adding four to this address gives 2 in 64 bits, which would pass a plain comparison with the
    // size.
    QTest::newRow("address wrapping past 64 bits") << MapKind::Colors << QStringLiteral("0xFFFFFFFFFFFFFFFE=края\r\n")
                                                   << MapIndex(0) << qint64(0x1000) << false << quint64(0) << QString();
}

void TestPickedEntry::fetchesTheEntryAsTheFileHoldsItNow()
{
    QFETCH(MapKind, kind);
    QFETCH(QString, map);
    QFETCH(MapIndex, index);
    QFETCH(qint64, themeSize);
    QFETCH(bool, found);
    QFETCH(quint64, address);
    QFETCH(QString, description);

    const QString path = m_dir.filePath(QStringLiteral("entries.map"));
    QFile file(path);
    // Truncation matters, since earlier rows leave their text under the same name.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Cp1251(map));
    file.close();

    const std::optional<PickedEntry> picked = FetchPickedEntry(path, kind, index, themeSize);
    // Compared first, because an empty optional may not be dereferenced.
    QCOMPARE(picked.has_value(), found);
    if (found) {
        QCOMPARE(picked->address, address);
        QCOMPARE(picked->description, description);
    }
}

void TestPickedEntry::unreadableFileThrows()
{
    QCOMPARE(ErrorTextOf([this] {
                 (void)FetchPickedEntry(m_dir.filePath(QStringLiteral("gone.map")), MapKind::Colors, 0, 0x1000);
             }),
             QStringLiteral("File not found"));
}

void TestPickedEntry::changedFileTextNamesTheFile()
{
    QCOMPARE(MapChangedText(MapKind::Colors),
             QStringLiteral("Файл colors.map изменился после открытия темы. Откройте тему заново."));
    QCOMPARE(MapChangedText(MapKind::FontBold),
             QStringLiteral("Файл fontbold.map изменился после открытия темы. Откройте тему заново."));
}

QTEST_GUILESS_MAIN(TestPickedEntry)
#include "TestPickedEntry.moc"
