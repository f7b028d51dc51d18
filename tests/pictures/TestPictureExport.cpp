/*
 * Checks how exported pictures are named and saved. A name joins a zero-padded number, a cleaned
 * description and the suffix of the format, and must fit the limit of a file system. A saved file
 * must be of the requested format and give back the same pixels when read. A save that fails must
 * throw a text with the path in it and leave in place what stood there.
 */
#include "base/PlatformError.h"
#include "pictures/PictureExport.h"
#include "support/PictureFiles.h"
#include "support/ThemeFixtures.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

class TestPictureExport : public QObject
{
    Q_OBJECT

private slots:
    void fileNames_data();
    void fileNames();
    void longDescriptionsAreCutToTheNameLimit();
    void eachFormatNamesItsFiles();
    void savedFileHoldsExactlyThePixels_data();
    void savedFileHoldsExactlyThePixels();
    void failedSaveNamesTheFileAndKeepsTheOldOne();
};

void TestPictureExport::fileNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("name");
    // The number is padded to the digits of the count, but to two at least: 1 of 3 gives 01, 7 of
    // 120 gives 007.
    QTest::newRow("two digits") << 1 << 3 << QStringLiteral("Обои меню") << QStringLiteral("01 - Обои меню.png");
    QTest::newRow("as many digits as the count") << 7 << 120 << QStringLiteral("x") << QStringLiteral("007 - x.png");
    // Forbidden characters, the tab among them, are replaced one for one, so neighbouring words do
    // not run together.
    QTest::newRow("characters no file name holds")
        << 2 << 2 << QStringLiteral("a/b\\c:d*e?f\"g<h>i|j\tk") << QStringLiteral("02 - a_b_c_d_e_f_g_h_i_j_k.png");
    QTest::newRow("blanks and dots at the ends")
        << 3 << 3 << QStringLiteral("  ..Меню. ") << QStringLiteral("03 - Меню.png");
    // Without a description the separator goes too. Three dots are trimmed away to nothing and end
    // the same way.
    QTest::newRow("no description") << 4 << 9 << QString() << QStringLiteral("04.png");
    QTest::newRow("only dots") << 5 << 9 << QStringLiteral("...") << QStringLiteral("05.png");
}

void TestPictureExport::fileNames()
{
    QFETCH(int, number);
    QFETCH(int, count);
    QFETCH(QString, description);
    QFETCH(QString, name);
    QCOMPARE(PictureFileName(number, count, description), name);
}

void TestPictureExport::longDescriptionsAreCutToTheNameLimit()
{
    // The limit counts UTF-8 bytes, and 300 two-byte letters far exceed it. The number, separator
    // and suffix take 9 bytes, which leaves 246, or 123 letters.
    const QString name = PictureFileName(1, 3, QString(300, QChar(u'Ж')) + QStringLiteral("😀"));
    QVERIFY(name.toUtf8().size() <= 255);
    // The lower bound catches a cut that throws away more than it has to.
    QVERIFY(name.toUtf8().size() >= 250);
    QVERIFY(name.startsWith(QStringLiteral("01 - ЖЖЖ")));
    QVERIFY(name.endsWith(QStringLiteral("Ж.png")));
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(name), "x")); // the file system takes it
}

// The window's save dialog and the command line's --format both go by these names.
void TestPictureExport::eachFormatNamesItsFiles()
{
    QCOMPARE(PictureFileSuffix(PictureFileFormat::Png), QStringLiteral("png"));
    QCOMPARE(PictureFileSuffix(PictureFileFormat::Bmp), QStringLiteral("bmp"));
    QCOMPARE(PictureFileFormatOf(QStringLiteral("png")), PictureFileFormat::Png);
    QCOMPARE(PictureFileFormatOf(QStringLiteral("bmp")), PictureFileFormat::Bmp);
    // The match is case-sensitive, and an unknown name gives no format instead of falling back to
    // a default.
    QCOMPARE(PictureFileFormatOf(QStringLiteral("BMP")), std::nullopt);
    QCOMPARE(PictureFileFormatOf(QStringLiteral("jpg")), std::nullopt);
    QCOMPARE(PictureFileName(1, 3, QStringLiteral("Обои меню"), PictureFileFormat::Bmp),
             QStringLiteral("01 - Обои меню.bmp"));
    QCOMPARE(PictureFileName(12, 12, QString(), PictureFileFormat::Bmp), QStringLiteral("12.bmp"));
}

void TestPictureExport::savedFileHoldsExactlyThePixels_data()
{
    QTest::addColumn<PictureFileFormat>("format");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("PNG") << PictureFileFormat::Png << QByteArray("\x89PNG\r\n\x1A\n", 8);
    QTest::newRow("BMP") << PictureFileFormat::Bmp << QByteArray("BM");
}

void TestPictureExport::savedFileHoldsExactlyThePixels()
{
    QFETCH(PictureFileFormat, format);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture")); // the format is the caller's, not the name's
    SavePictureFile(ExactRgb565Picture(), path, format);
    const QByteArray bytes = ReadFile(path);
    QVERIFY(bytes.startsWith(start));
    // Byte 28 is the low byte of the header's depth field: the file is written with 24 bits
    // although the colours would fit in 16.
    if (format == PictureFileFormat::Bmp)
        QCOMPARE(int(bytes[28]), 24); // bits per pixel
    QImageReader reader(path);
    // Images of different pixel formats do not compare equal, so the one read back is converted
    // first.
    QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), ExactRgb565Picture());
}

void TestPictureExport::failedSaveNamesTheFileAndKeepsTheOldOne()
{
    QTemporaryDir dir;
    const QString inMissingFolder = dir.filePath(QStringLiteral("missing/picture.png"));
    // Only the beginning is compared, which leaves room for a reason after it.
    QVERIFY(ErrorTextOf([&] {
                SavePictureFile(ExactRgb565Picture(), inMissingFolder, PictureFileFormat::Png);
            }).startsWith(QStringLiteral("Cannot create file \"%1\".").arg(inMissingFolder)));
    // A folder already standing under the target name cannot be replaced by a file; it must still
    // be a folder after the failed save.
    const QString folder = dir.filePath(QStringLiteral("folder.png"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(
        ErrorTextOf([&] { SavePictureFile(ExactRgb565Picture(), folder, PictureFileFormat::Png); }).contains(folder));
    QVERIFY(QFileInfo(folder).isDir());
}

QTEST_GUILESS_MAIN(TestPictureExport)
#include "TestPictureExport.moc"
