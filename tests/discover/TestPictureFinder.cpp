// The picture finder on themes of made-up models, whose pictures lie anywhere and in either byte
// order, and on files that hold no picture at all.

#include "discover/PictureFinder.h"
#include "support/MadeUpModel.h"

#include <QTest>

#include <random>

Q_DECLARE_METATYPE(MadeUpModel)

class TestPictureFinder : public QObject
{
    Q_OBJECT

private slots:
    void findsEveryPictureExactly_data();
    void findsEveryPictureExactly();
    void findsNothingWherePicturesAreNot_data();
    void findsNothingWherePicturesAreNot();
    void tellsInsideFromOutside();
};

void TestPictureFinder::findsEveryPictureExactly_data()
{
    QTest::addColumn<MadeUpModel>("model");
    QTest::addColumn<int>("theme");
    for (const MadeUpModel& model : MadeUpModels()) {
        // Theme numbers count from 0 in the code and from 1 in the row names.
        for (int theme : {0, 1, 2})
            QTest::addRow("%s, theme %d", qPrintable(model.name), theme + 1) << model << theme;
    }
    // One picture moved byte by byte, so every start parity and phase within a row is met.
    for (const qint64 offset : {qint64(2564), qint64(2565), qint64(2566 + 240), qint64(2567 + 479)}) {
        for (const bool bigEndian : {false, true}) {
            // The colour blocks are cleared below, so none can lie under the moved picture.
            MadeUpModel model = MadeUpModels().front();
            model.name = QStringLiteral("moved");
            model.pictures = {{offset, bigEndian}};
            model.colorBlocks.clear();
            QTest::addRow("one picture at %lld, %s", offset, bigEndian ? "big-endian" : "little-endian") << model << 0;
        }
    }
}

void TestPictureFinder::findsEveryPictureExactly()
{
    QFETCH(MadeUpModel, model);
    QFETCH(int, theme);
    const std::vector<PictureRegion> found = FindPictures(MadeUpTheme(model, theme));
    // Collected only for the failure message: each region found, with its offset, BE for high byte
    // first, and its score.
    QStringList seen;
    for (const PictureRegion& region : found)
        seen << QStringLiteral("%1%2 (%3)")
                    .arg(region.offset)
                    .arg(region.order == PixelOrder::HighByteFirst ? " BE" : "")
                    .arg(region.score, 0, 'f', 2);
    // The sizes must agree before the loop, which indexes both lists with the same number. Pairing
    // them also requires the finder to return the pictures in the model's order.
    QVERIFY2(found.size() == model.pictures.size(), qPrintable(seen.join(", ")));
    for (size_t i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i].offset, model.pictures[i].offset);
        QCOMPARE(found[i].order == PixelOrder::HighByteFirst, model.pictures[i].bigEndian);
        QVERIFY(found[i].score > 0.35 && found[i].score <= 1.0);
    }
}

void TestPictureFinder::findsNothingWherePicturesAreNot_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 random(5);
    // The largest size allowed offers the most places where a picture could be found by mistake.
    QByteArray noise(ThemeLayout::MaxThemeSize, '\0');
    for (char& byte : noise)
        byte = char(random() % 256);
    QTest::newRow("noise") << noise;

    const QByteArray english = "The quick brown fox jumps over the lazy dog; menu, idle screen, clock, call log. ";
    const QByteArray russian = QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. Меню, "
                                              "часы, вызовы, сообщения. ")
                                   .toUtf8();
    for (const auto& [name, text] : {std::pair("English text", english), std::pair("Russian text", russian)}) {
        QByteArray repeated;
        while (repeated.size() < ThemeLayout::MaxThemeSize)
            repeated += text;
        // The cut may fall inside a two-byte Cyrillic letter, which does not matter, as the finder
        // looks at bytes.
        QTest::newRow(name) << repeated.left(ThemeLayout::MaxThemeSize);
    }
    // Read as pixels this is one even colour with no differences between neighbours, which must
    // not pass for a smooth picture.
    QTest::newRow("zeros") << QByteArray(ThemeLayout::MaxThemeSize, '\0');
    MadeUpModel withoutPictures = MadeUpModels().at(1);
    // What stays are the model's other contents, so its colour and flag bytes and its filler alone
    // must not look like a picture.
    withoutPictures.pictures.clear();
    QTest::newRow("a made-up theme without pictures") << MadeUpTheme(withoutPictures, 0);
    // One byte short of a picture, so there is no valid start at all and the search has to end
    // without reading past the data.
    QTest::newRow("shorter than a picture") << QByteArray(ThemeLayout::PictureSlotLength - 1, '\x40');
}

void TestPictureFinder::findsNothingWherePicturesAreNot()
{
    QFETCH(QByteArray, bytes);
    const std::vector<PictureRegion> found = FindPictures(bytes);
    // The message looks at the result only when there is one, because front() on an empty vector
    // is undefined.
    QVERIFY2(found.empty(), found.empty() ? "" : qPrintable(QString::number(found.front().offset)));
}

void TestPictureFinder::tellsInsideFromOutside()
{
    // A region takes in its first byte and ends before offset plus length: here 100 is inside, as
    // is the last byte of the slot, while 99 and the byte just after the slot are outside.
    const std::vector<PictureRegion> regions {{100, PixelOrder::LowByteFirst, 1.0}};
    QVERIFY(!InsidePicture(regions, 99));
    QVERIFY(InsidePicture(regions, 100));
    QVERIFY(InsidePicture(regions, 100 + ThemeLayout::PictureSlotLength - 1));
    QVERIFY(!InsidePicture(regions, 100 + ThemeLayout::PictureSlotLength));
}

QTEST_GUILESS_MAIN(TestPictureFinder)
#include "TestPictureFinder.moc"
