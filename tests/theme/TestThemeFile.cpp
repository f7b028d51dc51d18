#include "base/PathText.h"
#include "theme/ThemeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestThemeFile : public QObject
{
    Q_OBJECT

private slots:
    void acceptsOnlyThemeSizes_data();
    void acceptsOnlyThemeSizes();
    void fileSizeOfMissingIsMinusOne();
    void forcesTheStyExtension_data();
    void forcesTheStyExtension();
    void extensionAndFileName_data();
    void extensionAndFileName();
};

void TestThemeFile::acceptsOnlyThemeSizes_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one below the smallest") << qint64(309799) << false;
    QTest::newRow("the smallest") << qint64(309800) << true;
    QTest::newRow("the largest") << qint64(463436) << true;
    QTest::newRow("one above the largest") << qint64(463437) << false;
}

void TestThemeFile::acceptsOnlyThemeSizes()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    QFile file(dir.filePath("theme.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
    file.close();
    QCOMPARE(FileSizeOf(file.fileName()), size);
    QCOMPARE(IsThemeSize(FileSizeOf(file.fileName())), accepted);
}

void TestThemeFile::fileSizeOfMissingIsMinusOne()
{
    QTemporaryDir dir;
    QCOMPARE(FileSizeOf(dir.filePath("missing.sty")), qint64(-1));
    QCOMPARE(FileSizeOf(QString()), qint64(-1));
    QVERIFY(!IsThemeSize(FileSizeOf(dir.path()))); // a folder is no theme
}

void TestThemeFile::forcesTheStyExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "/home/u/theme" << "/home/u/theme.sty";
    QTest::newRow("other extension") << "/home/u/theme.bin" << "/home/u/theme.sty";
    QTest::newRow("two dots") << "/home/u/my.theme.txt" << "/home/u/my.theme.sty";
    QTest::newRow("already sty") << "/home/u/theme.sty" << "/home/u/theme.sty";
    QTest::newRow("capital STY") << "/home/u/theme.STY" << "/home/u/theme.sty";
    QTest::newRow("dot only in a folder name") << "/home/u.v/theme" << "/home/u.v/theme.sty";
    QTest::newRow("trailing dot") << "/home/u/theme." << "/home/u/theme.sty";
}

void TestThemeFile::forcesTheStyExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    QCOMPARE(ForceStyExtension(chosen), saved);
}

void TestThemeFile::extensionAndFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "/a/b/theme.sty" << ".sty" << "theme.sty";
    QTest::newRow("capitals kept") << "/a/theme.STY" << ".STY" << "theme.STY";
    QTest::newRow("dot in a folder") << "/a.b/theme" << "" << "theme";
    QTest::newRow("relative") << "theme.sty" << ".sty" << "theme.sty";
    QTest::newRow("empty") << "" << "" << "";
}

void TestThemeFile::extensionAndFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, fileName);
    QCOMPARE(ExtensionOf(path), extension);
    QCOMPARE(FileNamePart(path), fileName);
}

QTEST_GUILESS_MAIN(TestThemeFile)
#include "TestThemeFile.moc"
