// Whole-file reads and atomic writes, and the errors they say when the disk does not do as asked.

#include "base/FileIo.h"
#include "base/PlatformError.h"
#include "support/FullDisk.h"
#include "support/ThemeFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each test makes a QTemporaryDir of its own, so the fixtures of one case can't reach another, and
// a listing of the folder shows exactly what a call left behind.
class TestFileIo : public QObject
{
    Q_OBJECT

private slots:
    void readsTheWholeFile();
    void readRefusesWhatIsNotAReadableFile_data();
    void readRefusesWhatIsNotAReadableFile();
    void writeReplacesTheWholeFile();
    void writeThatFailsKeepsTheOldContent_data();
    void writeThatFailsKeepsTheOldContent();
    void writeCutByAFullDiskKeepsTheOldContent();
};

void TestFileIo::readsTheWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.bin"));
    // 70000 bytes is more than 65536, so a read that stopped after one block of 64 KiB would come
    // back short and fail the comparison.
    const QByteArray bytes = PatternTheme(70000);
    QVERIFY(WriteFile(path, bytes));
    QCOMPARE(ReadWholeFile(path), bytes);
    QCOMPARE(ReadWholeFile(path, bytes.size()), bytes); // a limit of exactly the size lets it through
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("empty")), QByteArray()));
    // An empty file passes even a limit of 0, since its size isn't above the limit; the result is
    // empty bytes and no error.
    QCOMPARE(ReadWholeFile(dir.filePath(QStringLiteral("empty")), 0), QByteArray());
}

void TestFileIo::readRefusesWhatIsNotAReadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a missing file") << QStringLiteral("missing.bin") << QStringLiteral("No such file or directory");
    QTest::newRow("a folder in its place") << QStringLiteral("folder.bin") << IsDirectoryReason();
    // large.bin holds 101 bytes and the test reads with a limit of 100, so this is the smallest
    // excess; readsTheWholeFile covers the size equal to the limit.
    QTest::newRow("one byte over the limit") << QStringLiteral("large.bin") << TooLargeReason();
    QTest::newRow("in a missing folder") << QStringLiteral("no-folder/file.bin")
                                         << QStringLiteral("No such file or directory");
}

void TestFileIo::readRefusesWhatIsNotAReadableFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // The folder and the large file are made for each row, also where the row names neither.
    // missing.bin and no-folder are left out on purpose.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.bin")));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("large.bin")), QByteArray(101, 'x')));
    const QString path = dir.filePath(name);
    // The refusal is an exception whose text is compared whole: the path first, then the row's
    // reason. A file above the limit is refused with the same "Cannot open file" opening as one
    // that can't be opened.
    QCOMPARE(ErrorTextOf([&] { (void)ReadWholeFile(path, 100); }),
             QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

void TestFileIo::writeReplacesTheWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.bin"));
    // The old content is longer than the new, 5000 bytes against 3, so a write over the old bytes
    // that didn't shorten the file would leave a tail of "o".
    QVERIFY(WriteFile(path, QByteArray(5000, 'o')));
    WriteFileAtomically(path, "new");
    QCOMPARE(ReadFile(path), QByteArray("new"));
    // Writing no bytes is a valid request and leaves an empty file; the folder listing below shows
    // that the file is still there.
    WriteFileAtomically(path, QByteArray());
    QCOMPARE(ReadFile(path), QByteArray());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("file.bin")}); // no temporary left
}

void TestFileIo::writeThatFailsKeepsTheOldContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason"); // empty: the system's own words, whatever they are
    QTest::newRow("a folder in its place") << QStringLiteral("folder.bin") << IsDirectoryReason();
    QTest::newRow("in a missing folder") << QStringLiteral("no-folder/file.bin") << QString();
    QTest::newRow("in a file where a folder should be") << QStringLiteral("plain/file.bin") << QString();
}

void TestFileIo::writeThatFailsKeepsTheOldContent()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.bin")));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("plain")), "old"));
    // The listing is taken before the attempt and compared after it, so a leftover temporary or a
    // newly made no-folder fails the test.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString path = dir.filePath(name);
    const QString error = ErrorTextOf([&] { WriteFileAtomically(path, "new"); });
    // With an empty reason the expected text ends right after the full stop and blank. It then
    // serves as a prefix, and the size check asks for at least some words of the system behind it.
    const QString expected = QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
    if (reason.isEmpty())
        QVERIFY2(error.startsWith(expected) && error.size() > expected.size(), qPrintable(error));
    else
        QCOMPARE(error, expected);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("plain"))), QByteArray("old"));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.bin"))).isDir());
}

// A write that stops midway says so as a FileWriteError, so that a caller may word it its own way,
// and the file keeps what it held.
void TestFileIo::writeCutByAFullDiskKeepsTheOldContent()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.bin"));
    const QByteArray old(1000, 'o');
    QVERIFY(WriteFile(path, old));
    bool writeError = false;
    QString text;
    {
        // FullDisk lives only inside this block, so it's gone before the file is read back and the
        // folder listed.
        FullDisk fullDisk;
        // Without this check a limit that didn't take hold would let the write succeed, and the
        // failure below would point at the wrong cause.
        QVERIFY(fullDisk.Applied());
        try {
            WriteFileAtomically(path, QByteArray(5 * FullDiskBytes, 'n'));
        } catch (const FileWriteError& error) {
            // The flag tells the two handlers apart; the text is kept in both, so that the check
            // below can print what came when it wasn't a FileWriteError.
            writeError = true;
            text = error.Text();
        } catch (const PlatformError& error) {
            text = error.Text();
        }
    }
    QVERIFY2(writeError, qPrintable(text));
    QVERIFY2(text.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)), qPrintable(text));
    QCOMPARE(ReadFile(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("file.bin")});
}

QTEST_GUILESS_MAIN(TestFileIo)
#include "TestFileIo.moc"
