// The keeper of the open theme's copy, without a window: a snapshot function stands for the window.

#include "editors/CopyKeeper.h"
#include "support/FullDisk.h"
#include "support/ThemeFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

class TestCopyKeeper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aBurstOfChangesIsOneWrite();
    void steadyWorkIsKeptEveryDelay();
    void theSnapshotIsWhatIsWritten();
    void writesLandInTheOrderQueued();
    void aThemeBackAtItsFileLosesItsCopy();
    void noThemeKeepsNothing();
    void aFailedWriteKeepsTheOlderCopyAndSaysSo();

private:
    // A keeper whose snapshot is the test's own bytes and state, counting its calls.
    std::unique_ptr<CopyKeeper> Keeper(std::chrono::milliseconds delay = 100ms);

    QTemporaryDir m_dir;
    QString m_copy;
    QByteArray m_bytes;
    bool m_changed = true; // the theme differs from its file
    bool m_open = true;
    int m_snapshots = 0;
};

void TestCopyKeeper::init()
{
    qputenv("XDG_STATE_HOME", m_dir.filePath(QStringLiteral("state")).toUtf8());
    QDir(StateFolder()).removeRecursively();
    m_copy = NewKeptCopyPath(QStringLiteral("/t/осень.sty"), QDateTime::currentDateTimeUtc());
    m_bytes = PatternTheme(SmallestTheme);
    m_changed = true;
    m_open = true;
    m_snapshots = 0;
}

std::unique_ptr<CopyKeeper> TestCopyKeeper::Keeper(std::chrono::milliseconds delay)
{
    return std::make_unique<CopyKeeper>(
        [this]() -> std::optional<CopyJob> {
            ++m_snapshots;
            if (!m_open)
                return std::nullopt;
            return CopyJob {
                m_copy, m_bytes, {QStringLiteral("/t/осень.sty"), QDateTime::currentDateTimeUtc(), 1}, m_changed};
        },
        delay);
}

void TestCopyKeeper::aBurstOfChangesIsOneWrite()
{
    auto keeper = Keeper();
    for (int i = 0; i < 50; ++i) {
        m_bytes[i] = char(i);
        keeper->Changed();
    }
    QVERIFY(keeper->IsDue());
    QCOMPARE(m_snapshots, 0); // nothing is taken while the user works
    QTRY_COMPARE(m_snapshots, 1);
    keeper->Wait();
    QCOMPARE(ReadFile(m_copy), m_bytes);
    QTest::qWait(300);
    QCOMPARE(m_snapshots, 1); // the burst made one write, and no change since asks for none
    QVERIFY(!keeper->IsDue());
}

void TestCopyKeeper::steadyWorkIsKeptEveryDelay()
{
    // A change every 10 ms for 600 ms never lets the work go unkept: the timer is not pushed back
    // by each change, so a copy is taken at most one delay after the first change of a burst.
    auto keeper = Keeper(100ms);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 600) {
        keeper->Changed();
        QTest::qWait(10);
    }
    QVERIFY2(m_snapshots >= 2, qPrintable(QString::number(m_snapshots)));
    keeper->Wait();
}

void TestCopyKeeper::theSnapshotIsWhatIsWritten()
{
    auto keeper = Keeper();
    const QByteArray kept = m_bytes;
    keeper->KeepNow();
    m_bytes[0] = 'x'; // the theme's next write: its own buffer, not the one being written
    m_bytes[SmallestTheme - 1] = 'y';
    keeper->Wait();
    QCOMPARE(ReadFile(m_copy), kept);
    const std::vector<KeptCopy> copies = KeptCopies();
    QCOMPARE(copies.size(), std::size_t(1));
    QCOMPARE(copies[0].note.theme, QStringLiteral("/t/осень.sty"));
}

void TestCopyKeeper::writesLandInTheOrderQueued()
{
    auto keeper = Keeper();
    for (int i = 0; i < 12; ++i) {
        m_bytes = (i % 2 ? PatternTheme(LargestTheme) : CountingTheme(1000 + i));
        keeper->KeepNow();
    }
    keeper->Wait();
    QCOMPARE(ReadFile(m_copy), m_bytes);
    QCOMPARE(QDir(StateFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2); // copy and note alone
}

void TestCopyKeeper::aThemeBackAtItsFileLosesItsCopy()
{
    auto keeper = Keeper();
    keeper->KeepNow();
    keeper->Wait();
    QVERIFY(QFileInfo::exists(m_copy));
    m_changed = false;
    keeper->Changed();
    QTRY_VERIFY(!QFileInfo::exists(m_copy));
    keeper->Wait();
    QVERIFY(KeptCopies().empty());
}

void TestCopyKeeper::noThemeKeepsNothing()
{
    m_open = false;
    auto keeper = Keeper();
    keeper->Changed();
    QTRY_COMPARE(m_snapshots, 1);
    keeper->Wait();
    QVERIFY(!QFileInfo::exists(StateFolder()));
}

void TestCopyKeeper::aFailedWriteKeepsTheOlderCopyAndSaysSo()
{
    auto keeper = Keeper();
    const QByteArray older = CountingTheme(1000);
    m_bytes = older;
    keeper->KeepNow();
    keeper->Wait();
    QSignalSpy failures(keeper.get(), &CopyKeeper::WriteFailed);
    m_bytes = PatternTheme(LargestTheme);
    {
        FullDisk fullDisk; // the worker's write stops after a few kilobytes
        QVERIFY(fullDisk.Applied());
        keeper->KeepNow();
        keeper->Wait();
    }
    QTRY_COMPARE(failures.count(), 1);
    QVERIFY(failures.at(0).at(0).toString().contains(m_copy));
    QCOMPARE(ReadFile(m_copy), older);
    // The work goes on: the next copy is written whole.
    keeper->KeepNow();
    keeper->Wait();
    QCOMPARE(ReadFile(m_copy), m_bytes);
}

QTEST_GUILESS_MAIN(TestCopyKeeper)
#include "TestCopyKeeper.moc"
