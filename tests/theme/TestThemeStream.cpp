/*
 * Checks the in-memory theme stream: its position, the bytes it reads and writes, and its exchange
 * with files. Reads must fit within the data and otherwise fail without a trace, while writes may
 * start past the end and grow it. Loads and saves are checked against real files in temporary
 * directories, down to a save that runs out of room in a forked child process and must leave the
 * earlier file whole. The process and limit calls make this a POSIX test.
 */
#include "base/PlatformError.h"
#include "support/Files.h"
#include "theme/ThemeStream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class TestThemeStream : public QObject
{
    Q_OBJECT

private slots:
    void readPastTheEndFailsAndChangesNothing_data();
    void readPastTheEndFailsAndChangesNothing();
    void readAdvancesThePosition();
    void writePastTheEndGrowsWithZeroFill();
    void writeZerosIgnoresCountsBelowOne();
    void loadHoldsTheFileExactly();
    void loadOfAFolderOrMissingFileThrowsCannotOpen_data();
    void loadOfAFolderOrMissingFileThrowsCannotOpen();
    void saveWritesEveryByte();
    void saveIntoAMissingFolderThrowsCannotCreate();
    void saveOverAFolderThrowsCannotCreateAndKeepsIt();
    void saveThatHitsAFullDiskKeepsThePreviousFile();
};

// With 10 bytes, 6 + 5 = 11 is one too many. A position may be set at the end or beyond it; it is
// the read that fails there.
void TestThemeStream::readPastTheEndFailsAndChangesNothing_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("count");
    QTest::newRow("one byte too many") << qint64(6) << qint64(5);
    QTest::newRow("position at the end") << qint64(10) << qint64(1);
    QTest::newRow("position past the end") << qint64(20) << qint64(1);
    QTest::newRow("negative count") << qint64(0) << qint64(-1);
}

void TestThemeStream::readPastTheEndFailsAndChangesNothing()
{
    QFETCH(qint64, position);
    QFETCH(qint64, count);
    ThemeStream stream(QByteArray("0123456789"));
    stream.SetPosition(position);
    QCOMPARE(ErrorTextOf([&] { (void)stream.Read(count); }), QStringLiteral("Stream read error"));
    // A failed read neither moves nor clamps the position: 20 stays 20.
    QCOMPARE(stream.Position(), position);
    QCOMPARE(stream.Bytes(), QByteArray("0123456789"));
}

void TestThemeStream::readAdvancesThePosition()
{
    ThemeStream stream(QByteArray("0123456789"));
    stream.SetPosition(6);
    QCOMPARE(stream.Read(4), QByteArray("6789"));
    QCOMPARE(stream.Position(), qint64(10));
    // Position 10 is the end, where a read of nothing still succeeds.
    QCOMPARE(stream.Read(0), QByteArray());
}

void TestThemeStream::writePastTheEndGrowsWithZeroFill()
{
    ThemeStream stream(QByteArray("abc"));
    // Position 6 lies three bytes past the end, so offsets 3 to 5 become zeros and the size grows
    // to 6 + 2 = 8.
    stream.SetPosition(6);
    stream.Write("XY");
    QCOMPARE(stream.Bytes(), QByteArray("abc\0\0\0XY", 8));
    QCOMPARE(stream.Position(), qint64(8));

    // Inside the data a write overwrites and does not insert: the size stays 8.
    stream.SetPosition(1);
    stream.Write("Z");
    QCOMPARE(stream.Bytes(), QByteArray("aZc\0\0\0XY", 8));
}

void TestThemeStream::writeZerosIgnoresCountsBelowOne()
{
    ThemeStream stream(QByteArray("abcd"));
    stream.SetPosition(1);
    stream.WriteZeros(0);
    stream.WriteZeros(-5);
    QCOMPARE(stream.Bytes(), QByteArray("abcd"));
    stream.WriteZeros(2);
    QCOMPARE(stream.Bytes(), QByteArray("a\0\0d", 4));
    // 1 + 2 = 3, so the ignored counts of 0 and -5 did not move the position either.
    QCOMPARE(stream.Position(), qint64(3));
}

void TestThemeStream::loadHoldsTheFileExactly()
{
    QTemporaryDir dir;
    QByteArray bytes(1000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    QFile file(dir.filePath("t.sty"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes, so the load sees the whole file.
    file.close();

    const ThemeStream stream = ThemeStream::Load(file.fileName());
    QCOMPARE(stream.Bytes(), bytes);
    QCOMPARE(stream.Position(), qint64(0));
}

void TestThemeStream::loadOfAFolderOrMissingFileThrowsCannotOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QStringLiteral("missing.sty");
    QTest::newRow("folder") << QStringLiteral("folder.sty");
}

void TestThemeStream::loadOfAFolderOrMissingFileThrowsCannotOpen()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    // The folder is made for both rows; the name decides whether the path meets it or nothing.
    QVERIFY(QDir(dir.path()).mkdir("folder.sty"));
    const QString path = dir.filePath(name);
    const QString error = ErrorTextOf([&path] { (void)ThemeStream::Load(path); });
    // Only the start is compared; what follows the path is left open. Linux lets a folder be
    // opened read-only, yet it must be reported like a missing file.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)), qPrintable(error));
}

void TestThemeStream::saveWritesEveryByte()
{
    QTemporaryDir dir;
    // Zero bytes and 0xFF show that nothing is treated as text; the length 9 keeps the literal
    // from ending at its first zero.
    ThemeStream stream(QByteArray("\0\1\2theme\xff", 9));
    const QString path = dir.filePath("out.sty");
    stream.Save(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), stream.Bytes());
}

void TestThemeStream::saveIntoAMissingFolderThrowsCannotCreate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("no/such/folder/out.sty");
    const QString error = ErrorTextOf([&path] { ThemeStream(QByteArray("x")).Save(path); });
    QVERIFY2(error.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)), qPrintable(error));
}

void TestThemeStream::saveOverAFolderThrowsCannotCreateAndKeepsIt()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("taken.sty"));
    const QString path = dir.filePath("taken.sty");
    // The save must fail without removing the folder that holds the name.
    QVERIFY_THROWS_EXCEPTION(PlatformError, ThemeStream(QByteArray("x")).Save(path));
    QVERIFY(QFileInfo(path).isDir());
}

void TestThemeStream::saveThatHitsAFullDiskKeepsThePreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("theme.sty");
    const QByteArray previous(5000, 'p');
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    // Old and new content use different letters and lengths, so a mixture or a cut file would
    // show.
    const ThemeStream stream(QByteArray(463436, 'n'));

    // The child may write at most 4096 bytes to any file, as on a disk that is nearly full.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // By default SIGXFSZ kills the process; when ignored, the write that crosses the limit
        // fails with an error that the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            stream.Save(path);
        } catch (const PlatformError& error) {
            // Exit codes tell the parent the result: 0 for the expected error, 2 for another error
            // text, 1 for a save that reported none. _exit ends the child at once, so it never
            // returns into the test run or its cleanup.
            _exit(error.Text() == QStringLiteral("Stream write error") ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // False if a signal ended the child, in which case the exit code would mean nothing.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // All 5000 old bytes must remain, although part of the new theme could be written before the
    // limit struck.
    QCOMPARE(file.readAll(), previous);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"theme.sty"}); // no temporary left
}

QTEST_GUILESS_MAIN(TestThemeStream)
#include "TestThemeStream.moc"
