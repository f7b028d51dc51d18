/*
 * Checks which files count as themes and how their paths are taken apart. The size tests make real
 * files or folders in a temporary directory and pass their paths to the size, acceptance and load
 * functions; the path tests work on strings alone and touch no disk. Both size tables use the same
 * limits, 309800 and 463436 bytes inclusive, so a change of the limits has to be made in both.
 */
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
    void loadsOnlyAcceptedThemes_data();
    void loadsOnlyAcceptedThemes();
    void forcesTheStyExtension_data();
    void forcesTheStyExtension();
    void extensionAndFileName_data();
    void extensionAndFileName();
};

// The limits themselves pass and the sizes one byte outside them fail. The qint64 casts are needed
// because a row's value must have exactly the type of its column.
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
    // Only the length matters here, so the file is stretched to size without writing content.
    QVERIFY(file.resize(size));
    file.close();
    QCOMPARE(FileSizeOf(file.fileName()), size);
    QCOMPARE(IsThemeSize(FileSizeOf(file.fileName())), accepted);
}

// An empty path gives the same -1 as a missing file. For a folder only the verdict is checked, not
// the number.
void TestThemeFile::fileSizeOfMissingIsMinusOne()
{
    QTemporaryDir dir;
    QCOMPARE(FileSizeOf(dir.filePath("missing.sty")), qint64(-1));
    QCOMPARE(FileSizeOf(QString()), qint64(-1));
    QVERIFY(!IsThemeSize(FileSizeOf(dir.path()))); // a folder is no theme
}

void TestThemeFile::loadsOnlyAcceptedThemes_data()
{
    QTest::addColumn<qint64>("size"); // -1: no file of that name; -2: a folder
    QTest::addColumn<bool>("loaded");
    QTest::newRow("one below the smallest") << qint64(309799) << false;
    QTest::newRow("the smallest") << qint64(309800) << true;
    QTest::newRow("the largest") << qint64(463436) << true;
    QTest::newRow("one above the largest") << qint64(463437) << false;
    QTest::newRow("missing") << qint64(-1) << false;
    QTest::newRow("a folder") << qint64(-2) << false;
}

void TestThemeFile::loadsOnlyAcceptedThemes()
{
    QFETCH(qint64, size);
    QFETCH(bool, loaded);
    QTemporaryDir dir;
    const QString path = dir.filePath("theme.sty");
    // The negative markers must not reach the array as a size, so those rows get an empty one.
    QByteArray bytes(qMax(size, qint64(0)), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    // A marker of -1 falls through both branches and leaves the path unused.
    if (size >= 0) {
        // The file lives in this block so that it is closed, and its bytes are flushed, before the
        // load reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == size);
    } else if (size == -2) {
        QVERIFY(QDir().mkpath(path));
    }
    const std::optional<ThemeStream> theme = LoadAcceptedTheme(path);
    QCOMPARE(theme.has_value(), loaded);
    // A loaded theme must hold the file's exact bytes and stand at the start, ready to be read.
    if (theme) {
        QVERIFY(theme->Bytes() == bytes);
        QCOMPARE(theme->Position(), qint64(0));
    }
}

// Only what follows the last dot of the file name is replaced: my.theme.txt becomes my.theme.sty.
// Capitals are rewritten to lower case, a dot in a folder name is ignored, and a trailing dot
// counts as an empty extension, so it is not doubled.
void TestThemeFile::forcesTheStyExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "/home/u/theme"
                                  << "/home/u/theme.sty";
    QTest::newRow("other extension") << "/home/u/theme.bin"
                                     << "/home/u/theme.sty";
    QTest::newRow("two dots") << "/home/u/my.theme.txt"
                              << "/home/u/my.theme.sty";
    QTest::newRow("already sty") << "/home/u/theme.sty"
                                 << "/home/u/theme.sty";
    QTest::newRow("capital STY") << "/home/u/theme.STY"
                                 << "/home/u/theme.sty";
    QTest::newRow("dot only in a folder name") << "/home/u.v/theme"
                                               << "/home/u.v/theme.sty";
    QTest::newRow("trailing dot") << "/home/u/theme."
                                  << "/home/u/theme.sty";
}

void TestThemeFile::forcesTheStyExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    QCOMPARE(ForceStyExtension(chosen), saved);
}

// The extension includes its dot and keeps its capitals, unlike the forced one above. In
// /a.b/theme the only dot belongs to the folder, so the extension is empty. Plain literals fit the
// QString columns because Qt Test stores them as QString.
void TestThemeFile::extensionAndFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "/a/b/theme.sty"
                           << ".sty"
                           << "theme.sty";
    QTest::newRow("capitals kept") << "/a/theme.STY"
                                   << ".STY"
                                   << "theme.STY";
    QTest::newRow("dot in a folder") << "/a.b/theme"
                                     << ""
                                     << "theme";
    QTest::newRow("relative") << "theme.sty"
                              << ".sty"
                              << "theme.sty";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestThemeFile::extensionAndFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, fileName);
    QCOMPARE(ExtensionOf(path), extension);
    QCOMPARE(FileNamePart(path), fileName);
}

// Moc's output for the class is included after this, because Q_OBJECT is used in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestThemeFile)
#include "TestThemeFile.moc"
