// The theme buffer when the file or the position is not what the caller expected: a theme file that
// changes between the size test and the load, and writes at positions that name no byte.

#include "base/PlatformError.h"
#include "support/ThemeFixtures.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeStream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

class TestThemeStreamFaults : public QObject
{
    Q_OBJECT

private slots:
    void themeGoneAfterItsSizeTestIsNotLoaded_data();
    void themeGoneAfterItsSizeTestIsNotLoaded();
    void themeCutAfterItsSizeTestLoadsWhatIsThere();
    void writeBeforeTheStartIsRefused_data();
    void writeBeforeTheStartIsRefused();
};

void TestThemeStreamFaults::themeGoneAfterItsSizeTestIsNotLoaded_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::addColumn<QString>("reason");
    QTest::newRow("removed") << false << QString();
    QTest::newRow("a folder in its place") << true << QStringLiteral("Is a directory");
}

void TestThemeStreamFaults::themeGoneAfterItsSizeTestIsNotLoaded()
{
    QFETCH(bool, folderInItsPlace);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("theme.sty"));
    QVERIFY(WriteFile(path, PatternTheme(SmallestTheme)));
    QVERIFY(IsThemeSize(FileSizeOf(path)));

    QVERIFY(QFile::remove(path));
    if (folderInItsPlace)
        QVERIFY(PutFolderInPlaceOf(path));
    const QString error = ErrorTextOf([&path] { (void)ThemeStream::Load(path); });
    QVERIFY2(error.startsWith(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason)), qPrintable(error));
}

// The load reads the file as it is at the load, so its size must be tested again on the bytes read:
// this is what a caller that tested the size beforehand gets.
void TestThemeStreamFaults::themeCutAfterItsSizeTestLoadsWhatIsThere()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("theme.sty"));
    const QByteArray theme = PatternTheme(SmallestTheme);
    QVERIFY(WriteFile(path, theme));
    QVERIFY(IsThemeSize(FileSizeOf(path)));

    QVERIFY(QFile::resize(path, 1000));
    const ThemeStream stream = ThemeStream::Load(path);
    QCOMPARE(stream.Bytes(), theme.left(1000));
    QVERIFY(!IsThemeSize(stream.Size()));
}

void TestThemeStreamFaults::writeBeforeTheStartIsRefused_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("zeros");
    QTest::newRow("one byte before the start") << qint64(-1) << QByteArray("xy") << false;
    QTest::newRow("far before the start") << std::numeric_limits<qint64>::min() << QByteArray("xy") << false;
    QTest::newRow("nothing, before the start") << qint64(-3) << QByteArray() << false;
    QTest::newRow("zeros before the start") << qint64(-2) << QByteArray(4, '\0') << true;
    QTest::newRow("an end that cannot be counted") << std::numeric_limits<qint64>::max() << QByteArray("xy") << false;
}

// A write must never reach outside the buffer, whatever the position says.
void TestThemeStreamFaults::writeBeforeTheStartIsRefused()
{
    QFETCH(qint64, position);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, zeros);
    const QByteArray before("0123456789");
    ThemeStream stream(before);
    stream.SetPosition(position);
    QCOMPARE(ErrorTextOf([&] {
                 if (zeros)
                     stream.WriteZeros(bytes.size());
                 else
                     stream.Write(bytes);
             }),
             StreamWriteErrorText());
    QCOMPARE(stream.Bytes(), before);
    QCOMPARE(stream.Position(), position);
}

QTEST_GUILESS_MAIN(TestThemeStreamFaults)
#include "TestThemeStreamFaults.moc"
