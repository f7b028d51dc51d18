// The map files the map maker writes: their bytes, and that the editor's own reader, check and entry
// lists take them as meant.

#include "discover/MapWriter.h"
#include "maps/BoundEntry.h"
#include "maps/MapCheck.h"
#include "support/Cp1251.h"
#include "support/MadeUpModel.h"
#include "support/ThemeFixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <set>

class TestMapWriter : public QObject
{
    Q_OBJECT

private slots:
    void writesLinesInAddressOrder();
    void mapsPassTheCheckAndPointAtTheKnownAddresses();
    void aFolderInTheWayIsAnError();
};

void TestMapWriter::writesLinesInAddressOrder()
{
    // The entries come out of order and with one description missing, and the last text holds a
    // line break, a control character and symbols that Cp1251 lacks.
    const QByteArray bytes = MapFileBytes(QStringLiteral(" Шапка"),
                                          {{0x1A30, QStringLiteral("Текст меню"), QString()},
                                           {0xA04, QString(), QStringLiteral(" заметка")},
                                           {0x2000, QStringLiteral("две\r\nстроки\x1A и ☺ 😀"), QString()}});
    // The order is by number, not by text: 0xA04 is 2564 and 0x1A30 is 6704, though as strings
    // they would sort the other way. A missing description becomes a question mark and a comment
    // gets its own line above its entry. Carriage return, line feed and 0x1A each turn into a
    // blank, and each symbol into one question mark, even the emoji that takes two UTF-16 units.
    QCOMPARE(bytes, Cp1251(u"; Шапка\r\n; заметка\r\n0xA04=?\r\n0x1A30=Текст меню\r\n0x2000=две  строки  и ? ?\r\n"));
}

void TestMapWriter::mapsPassTheCheckAndPointAtTheKnownAddresses()
{
    const MadeUpModel model = MadeUpModels().at(1); // big-endian pictures, odd addresses
    // The font weights are compared for equality below, so there must be enough themes for each
    // flag to differ at least once.
    const std::vector<QByteArray> themes = MadeUpThemes(model, 8);
    const Discovery discovery = Discover(themes);
    QTemporaryDir dir;
    // None of these folders exists yet, so the writer has to create the whole chain.
    const QString folder = dir.filePath(QStringLiteral("made/by/the/maker"));
    const QStringList written = WriteMapFiles(folder, MapFilesOf(discovery));
    QCOMPARE(written.size(), 3);
    QCOMPARE(ExistingMapFiles(folder), written);

    const MapCheckReport report = CheckMaps({folder}, model.size);
    for (const MapKindCheck& kind : report.kinds) {
        QCOMPARE(kind.files.size(), size_t(1));
        for (const MapFileCheck& file : kind.files) {
            QVERIFY2(!file.HasProblems(), qPrintable(file.path));
            QCOMPARE(file.noteLines, qint64(0)); // every entry fits the theme
        }
    }

    // Reads a map back through the editor's own binding and collects the addresses. An entry that
    // does not fit, or whose description is not the question mark of an undescribed one, makes the
    // result the set of -1, which matches no known address and so fails the comparisons below.
    const auto addresses = [&](MapKind kind) {
        std::set<qint64> bound;
        for (const BoundEntry& entry : BindMapEntries(MapPath(folder, kind), kind, model.size)) {
            bound.insert(qint64(entry.address));
            if (!entry.fits || entry.description != QStringLiteral("?"))
                return std::set<qint64> {-1};
        }
        return bound;
    };
    std::set<qint64> pictures;
    for (const MadeUpPicture& picture : model.pictures)
        pictures.insert(picture.offset);
    QCOMPARE(addresses(MapKind::Pictures), pictures);
    const std::vector<qint64> knownFlags = model.FlagAddresses();
    QCOMPARE(addresses(MapKind::FontBold), std::set<qint64>(knownFlags.begin(), knownFlags.end()));
    // Unlike pictures and font weights, colours may include a few wrong proposals, so only the
    // presence of each known address is required.
    const std::set<qint64> colors = addresses(MapKind::Colors);
    for (const qint64 known : model.ColorAddresses())
        QVERIFY(colors.count(known));
    // The big-endian pictures carry a comment that says so.
    QVERIFY(ReadFile(MapPath(folder, MapKind::Pictures)).contains(Cp1251(HighByteFirstComment())));
}

void TestMapWriter::aFolderInTheWayIsAnError()
{
    QTemporaryDir dir;
    // Makes a folder with the name of a map file, so the path exists but cannot be opened for
    // writing.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("maps/fontbold.map")));
    const QString error = ErrorTextOf([&] { WriteMapFiles(dir.filePath(QStringLiteral("maps")), MapFiles()); });
    QVERIFY2(error.contains(QStringLiteral("fontbold.map")), qPrintable(error));
    // Here a plain file stands where a parent folder is needed, so the maps folder itself cannot
    // be created.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("file")), "x"));
    QVERIFY(!ErrorTextOf([&] { WriteMapFiles(dir.filePath(QStringLiteral("file/maps")), MapFiles()); }).isEmpty());
}

QTEST_GUILESS_MAIN(TestMapWriter)
#include "TestMapWriter.moc"
