/*
 * Tests the copies kept of unsaved themes: where they are stored, how they are named, listed,
 * replaced and pruned, and what is left after a failed write. A copy is a pair of files in
 * StateFolder(), the theme's bytes and a JSON note with the theme's path, the time it was kept and
 * the number of steps. NewKeptCopyPath() picks the name once, and WriteKeptCopy() may then be
 * called repeatedly with that path. All tests share one temporary folder, which init() empties
 * through the XDG_STATE_HOME variable before each of them.
 */
#include "base/PlatformError.h"
#include "editors/UnsavedCopy.h"
#include "support/FullDisk.h"
#include "support/ThemeFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestUnsavedCopy : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of a table, so no test sees
    // copies left by another.
    void init();
    void stateFolderFollowsTheVariable_data();
    void stateFolderFollowsTheVariable();
    void eachThemeTakenInHasACopyOfItsOwn();
    void copiesAreListedNewestFirstWithTheirNotes();
    void copiesToDrop_data();
    void copiesToDrop();
    void pruningDropsCopyAndNote();
    void aTornWriteLeavesTheOlderCopyWhole();
    void aFileWhereTheFolderMustBeIsAnError();
    void aCopyWithoutItsNoteIsListedByItsOwnName();

private:
    QTemporaryDir m_dir;
};

// A fixed moment stands in for the clock, so file names and ages come out the same on every run.
static const QDateTime Noon(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC);

void TestUnsavedCopy::init()
{
    // The variable must be set before the next line. StateFolder() reads it, and without it the
    // removal would hit the user's own state folder.
    qputenv("XDG_STATE_HOME", m_dir.filePath(QStringLiteral("state")).toUtf8());
    QDir(StateFolder()).removeRecursively();
}

void TestUnsavedCopy::stateFolderFollowsTheVariable_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("folder");
    const QString fallback = QDir::homePath() + QStringLiteral("/.local/state/koravel");
    QTest::newRow("an absolute folder") << QByteArray("/tmp/state-of-us") << QStringLiteral("/tmp/state-of-us/koravel");
    // The variable is set but empty here. The case of no variable at all cannot be put in the
    // table and is checked at the end of the test.
    QTest::newRow("empty") << QByteArray() << fallback;
    QTest::newRow("relative, which the rules ignore") << QByteArray("state") << fallback;
}

void TestUnsavedCopy::stateFolderFollowsTheVariable()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, folder);
    // Replaces the value from init(), which sets it again before the next run. Paths are only
    // computed here and nothing is written to these folders.
    qputenv("XDG_STATE_HOME", variable);
    QCOMPARE(StateFolder(), folder);
    QVERIFY(NewKeptCopyPath(QStringLiteral("/a/b.sty"), Noon).startsWith(folder + u'/'));
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(StateFolder(), QDir::homePath() + QStringLiteral("/.local/state/koravel"));
}

void TestUnsavedCopy::eachThemeTakenInHasACopyOfItsOwn()
{
    const QString autumn = NewKeptCopyPath(QStringLiteral("/home/user/Темы/осень.sty"), Noon);
    // The name is the theme's base name followed by the UTC date, time and milliseconds.
    QCOMPARE(autumn, StateFolder() + QStringLiteral("/осень 20261216-120000-000.sty"));
    QCOMPARE(KeptNotePath(autumn), StateFolder() + QStringLiteral("/осень 20261216-120000-000.json"));
    // Another theme, or the same file taken in again a moment later, is kept beside it.
    QVERIFY(NewKeptCopyPath(QStringLiteral("/home/user/Темы/зима.sty"), Noon) != autumn);
    // One millisecond is enough to tell two names apart: the last part becomes 001 instead of 000.
    QVERIFY(NewKeptCopyPath(QStringLiteral("/home/user/Темы/осень.sty"), Noon.addMSecs(1)) != autumn);
    // The moment is read in UTC, whatever zone it comes in.
    QCOMPARE(NewKeptCopyPath(QStringLiteral("/x/осень.sty"), Noon.toOffsetFromUtc(3 * 3600)), autumn);
    // A theme without a path has no base name, so "theme" takes its place.
    QCOMPARE(QFileInfo(NewKeptCopyPath(QString(), Noon)).fileName(), QStringLiteral("theme 20261216-120000-000.sty"));
}

void TestUnsavedCopy::copiesAreListedNewestFirstWithTheirNotes()
{
    // init() has removed the folder, so this also shows that a missing folder gives an empty list
    // and not an error.
    QVERIFY(KeptCopies().empty());
    const QByteArray autumn = PatternTheme(SmallestTheme);
    const QByteArray winter = CountingTheme();
    const QString autumnCopy = NewKeptCopyPath(QStringLiteral("/t/осень.sty"), Noon);
    const QString winterCopy = NewKeptCopyPath(QStringLiteral("/t/зима.sty"), Noon);
    // Both copy names carry the same moment, so the order has to come from the time in the notes:
    // 12:02 for winter comes before 12:01 for autumn.
    WriteKeptCopy(autumnCopy, autumn, {QStringLiteral("/t/осень.sty"), Noon.addSecs(60), 3});
    WriteKeptCopy(winterCopy, winter, {QStringLiteral("/t/зима.sty"), Noon.addSecs(120), 1});

    const std::vector<KeptCopy> copies = KeptCopies();
    QCOMPARE(copies.size(), std::size_t(2));
    QCOMPARE(copies[0].path, winterCopy);
    QCOMPARE(copies[0].note.theme, QStringLiteral("/t/зима.sty"));
    QCOMPARE(copies[0].note.keptAt, Noon.addSecs(120));
    QCOMPARE(copies[0].note.steps, 1);
    QCOMPARE(copies[1].path, autumnCopy);
    QCOMPARE(copies[1].note.steps, 3);
    QCOMPARE(ReadFile(winterCopy), winter);
    QCOMPARE(ReadFile(autumnCopy), autumn);

    // A second write replaces the copy and its note, nothing beside them.
    WriteKeptCopy(autumnCopy, winter, {QStringLiteral("/t/осень.sty"), Noon.addSecs(180), 4});
    // The note now says 12:03, which moves the autumn copy ahead of winter although its file name
    // has not changed.
    QCOMPARE(KeptCopies().front().path, autumnCopy);
    QCOMPARE(ReadFile(autumnCopy), winter);
    // Two copies with a note each make four files. Hidden files are counted as well, so a
    // forgotten temporary file would show.
    QCOMPARE(QDir(StateFolder()).entryList(QDir::Files | QDir::Hidden).size(), 4);

    RemoveKeptCopy(autumnCopy);
    QCOMPARE(KeptCopies().size(), std::size_t(1));
    QVERIFY(!QFileInfo::exists(KeptNotePath(autumnCopy)));
}

using Ages = QList<int>; // hours before noon at which each copy was kept, newest first
using Dropped = QList<int>; // their places in the list

// Two rules are tested against a fixed "now": a copy kept more than 30 days ago goes, and so does
// every copy from place 20 on, counted from 0.
void TestUnsavedCopy::copiesToDrop_data()
{
    QTest::addColumn<Ages>("ages");
    QTest::addColumn<Dropped>("dropped");
    QTest::newRow("none") << Ages {} << Dropped {};
    QTest::newRow("a fresh one stays") << Ages {1} << Dropped {};
    QTest::newRow("exactly 30 days stays") << Ages {30 * 24} << Dropped {};
    QTest::newRow("30 days and an hour goes") << Ages {1, 30 * 24 + 1} << Dropped {1};
    Ages twenty, twentyOne, twentyTwoOneOld;
    for (int i = 0; i < 20; ++i)
        twenty << i;
    twentyOne = twenty;
    twentyOne << 20;
    twentyTwoOneOld = twentyOne;
    // Place 3 becomes 960 hours old but still takes up one of the twenty places. Were it not
    // counted, the copy at place 20 would move up to 19 and stay.
    twentyTwoOneOld[3] = 40 * 24; // an old one among the newest twenty goes, and does not save the 21st
    twentyTwoOneOld << 21;
    QTest::newRow("the newest 20 stay") << twenty << Dropped {};
    QTest::newRow("the 21st goes") << twentyOne << Dropped {20};
    QTest::newRow("old and beyond 20 both go") << twentyTwoOneOld << Dropped {3, 20, 21};
}

void TestUnsavedCopy::copiesToDrop()
{
    QFETCH(Ages, ages);
    QFETCH(Dropped, dropped);
    std::vector<KeptCopy> copies;
    // The position is used as the file name, so each expected path can be traced back to its place
    // in the list.
    for (int i = 0; i < ages.size(); ++i)
        copies.push_back(
            {QStringLiteral("/s/%1.sty").arg(i), {QStringLiteral("/t.sty"), Noon.addSecs(-3600 * ages[i]), 1}});
    std::vector<QString> expected;
    for (int place : dropped)
        expected.push_back(copies[place].path);
    // The comparison is ordered, so the result has to follow the order of the list it was given.
    QCOMPARE(CopiesToDrop(copies, Noon), expected);
}

// Age is counted from the moment passed in, not from the real clock: 31 days is over the limit of
// 30, one day is not. Each copy has to go or stay together with its note.
void TestUnsavedCopy::pruningDropsCopyAndNote()
{
    const QString old = NewKeptCopyPath(QStringLiteral("/t/old.sty"), Noon.addDays(-31));
    const QString fresh = NewKeptCopyPath(QStringLiteral("/t/fresh.sty"), Noon);
    WriteKeptCopy(old, CountingTheme(), {QStringLiteral("/t/old.sty"), Noon.addDays(-31), 1});
    WriteKeptCopy(fresh, CountingTheme(), {QStringLiteral("/t/fresh.sty"), Noon.addDays(-1), 1});
    PruneKeptCopies(Noon);
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(!QFileInfo::exists(KeptNotePath(old)));
    QVERIFY(QFileInfo::exists(fresh));
    QVERIFY(QFileInfo::exists(KeptNotePath(fresh)));
}

void TestUnsavedCopy::aTornWriteLeavesTheOlderCopyWhole()
{
    const QString copy = NewKeptCopyPath(QStringLiteral("/t/осень.sty"), Noon);
    const QByteArray older = CountingTheme(1000);
    WriteKeptCopy(copy, older, {QStringLiteral("/t/осень.sty"), Noon, 1});
    // The old note's bytes are kept for comparison, because a new note beside the old copy would
    // give it the wrong time and step count.
    const QByteArray olderNote = ReadFile(KeptNotePath(copy));
    QString error;
    {
        // The block limits the full disk to this one write; the files are read back after it.
        FullDisk fullDisk; // the new copy cannot be written whole
        // Stops the test at once if the disk limit could not be set up, since the write below
        // would then prove nothing.
        QVERIFY(fullDisk.Applied());
        error = ErrorTextOf([&] {
            WriteKeptCopy(copy, PatternTheme(LargestTheme), {QStringLiteral("/t/осень.sty"), Noon.addSecs(5), 2});
        });
    }
    // The message has to name the copy that could not be written.
    QVERIFY(error.contains(copy));
    QCOMPARE(ReadFile(copy), older);
    QCOMPARE(ReadFile(KeptNotePath(copy)), olderNote);
    QCOMPARE(KeptCopies().size(), std::size_t(1));
    QCOMPARE(QDir(StateFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
}

// Puts a plain file at the very path where the state folder has to be created. Writing must fail
// with a message, while listing just finds no copies.
void TestUnsavedCopy::aFileWhereTheFolderMustBeIsAnError()
{
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("state"))));
    QVERIFY(WriteFile(StateFolder(), QByteArray("not a folder")));
    const QString error = ErrorTextOf([] {
        WriteKeptCopy(NewKeptCopyPath(QStringLiteral("/a.sty"), Noon), CountingTheme(),
                      {QStringLiteral("/a.sty"), Noon, 1});
    });
    QVERIFY(!error.isEmpty());
    QVERIFY(KeptCopies().empty());
    // init() clears a folder at this path, not a file, so the test takes its own obstacle away
    // before the next one runs.
    QVERIFY(QFile::remove(StateFolder()));
}

void TestUnsavedCopy::aCopyWithoutItsNoteIsListedByItsOwnName()
{
    const QString copy = NewKeptCopyPath(QStringLiteral("/a.sty"), Noon);
    WriteKeptCopy(copy, CountingTheme(), {QStringLiteral("/a.sty"), Noon, 1});
    // The note exists but is not valid JSON. The copy must still be listed, with its own path in
    // place of the theme's.
    QVERIFY(WriteFile(KeptNotePath(copy), QByteArray("{ broken")));
    const std::vector<KeptCopy> copies = KeptCopies();
    QCOMPARE(copies.size(), std::size_t(1));
    QCOMPARE(copies[0].note.theme, copy);
    QVERIFY(copies[0].note.keptAt.secsTo(QDateTime::currentDateTimeUtc()) < 60); // dated by its file
}

QTEST_GUILESS_MAIN(TestUnsavedCopy)
#include "TestUnsavedCopy.moc"
