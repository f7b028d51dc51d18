#include "editors/ThemeDiff.h"

#include <QTest>

// Two themes compared through the fields and map entries the editor knows; everything else by byte range.
class TestThemeDiff : public QObject
{
    Q_OBJECT

private slots:
    void sameThemesDifferInNothing();
    void namesEachPartThatDiffers();
    void aLongerThemeEndsInOneRange();

private:
    static BoundEntry Entry(MapIndex index, quint64 address, bool fits = true)
    {
        return BoundEntry {index, QString::number(address, 16), address, QStringLiteral("entry"), fits};
    }
};

static QByteArray Theme(qsizetype size = 2000)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

void TestThemeDiff::sameThemesDifferInNothing()
{
    BoundMaps maps;
    maps[size_t(MapKind::Colors)] = {Entry(0, 1600)};
    QVERIFY(DiffThemes(Theme(), Theme(), maps).IsEmpty());
}

void TestThemeDiff::namesEachPartThatDiffers()
{
    BoundMaps maps;
    maps[size_t(MapKind::Colors)] = {Entry(0, 1600), Entry(1, 1700), Entry(2, 1995), Entry(3, 1900, false)};
    maps[size_t(MapKind::FontBold)] = {Entry(0, 1602), Entry(1, 1800)}; // the first lies on colour 1's red
    QByteArray second = Theme();
    second[1602] = char(0xFF); // colour 1's red, and font weight 1
    second[1603] = char(0x55); // beside colour 1: no entry's byte
    second[1708] = char(77); // colour 2's transparency
    second[1999] = char(1); // colour 3's transparency would be at 2003: outside, so its colour alone
    second[1900] = char(9); // an entry that does not fit is no region
    second[10] = char(0x41); // the theme name

    const QByteArray first = Theme();
    const ThemeDifferences diff = DiffThemes(first, second, maps);
    QCOMPARE(diff.textFields.size(), size_t(1));
    QCOMPARE(diff.textFields[0].field, TextField::ThemeName);
    QCOMPARE(diff.entries.size(), size_t(3));
    QCOMPARE(diff.entries[0].part, EntryPart::Color);
    QCOMPARE(diff.entries[0].entry.index, MapIndex(0));
    QCOMPARE(diff.entries[0].firstText,
             QStringLiteral("%1%2%3")
                 .arg(1602 % 251, 2, 16, QChar(u'0'))
                 .arg(1601 % 251, 2, 16, QChar(u'0'))
                 .arg(1600 % 251, 2, 16, QChar(u'0'))
                 .toUpper());
    QCOMPARE(diff.entries[0].secondText.left(2), QStringLiteral("FF"));
    QCOMPARE(diff.entries[1].part, EntryPart::Transparency);
    QCOMPARE(diff.entries[1].entry.index, MapIndex(1));
    QCOMPARE(diff.entries[1].first, 1708 % 251);
    QCOMPARE(diff.entries[1].second, 77);
    QCOMPARE(diff.entries[2].part, EntryPart::FontWeight);
    QCOMPARE(diff.entries[2].second, 0xFF);
    const std::vector<ByteRange> other {{1603, 1604}, {1900, 1901}, {1999, 2000}};
    QCOMPARE(diff.otherBytes, other);
}

void TestThemeDiff::aLongerThemeEndsInOneRange()
{
    BoundMaps maps;
    maps[size_t(MapKind::Pictures)] = {Entry(0, 0)};
    const ThemeDifferences diff = DiffThemes(Theme(2000), Theme(2100), maps);
    QVERIFY(diff.entries.empty()); // 153600 bytes do not fit 2000: no picture to compare
    QCOMPARE(diff.otherBytes, (std::vector<ByteRange> {{2000, 2100}}));
}

QTEST_GUILESS_MAIN(TestThemeDiff)
#include "TestThemeDiff.moc"
