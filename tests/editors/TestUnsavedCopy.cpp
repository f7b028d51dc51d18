#include "editors/UnsavedCopy.h"

#include "base/PlatformError.h"
#include "support/ThemeFixtures.h"
#include "theme/ThemeStream.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestUnsavedCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void stateFolderFollowsTheVariable_data();
    void stateFolderFollowsTheVariable();
    void copyAndNoteAreKeptAndRemoved();
    void aFileWhereTheFolderMustBeIsAnError();
    void aNoteThatCannotBeReadIsNone();

private:
    QTemporaryDir m_dir;
};

void TestUnsavedCopy::init()
{
    qputenv("XDG_STATE_HOME", m_dir.filePath(QStringLiteral("state")).toUtf8());
    RemoveUnsavedCopy();
}

void TestUnsavedCopy::stateFolderFollowsTheVariable_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("folder");
    const QString fallback = QDir::homePath() + QStringLiteral("/.local/state/koravel");
    QTest::newRow("an absolute folder") << QByteArray("/tmp/state-of-us") << QStringLiteral("/tmp/state-of-us/koravel");
    QTest::newRow("empty") << QByteArray() << fallback;
    QTest::newRow("relative, which the rules ignore") << QByteArray("state") << fallback;
}

void TestUnsavedCopy::stateFolderFollowsTheVariable()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, folder);
    qputenv("XDG_STATE_HOME", variable);
    QCOMPARE(StateFolder(), folder);
    QCOMPARE(UnsavedCopyPath(), folder + QStringLiteral("/unsaved.sty"));
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(StateFolder(), QDir::homePath() + QStringLiteral("/.local/state/koravel"));
}

void TestUnsavedCopy::copyAndNoteAreKeptAndRemoved()
{
    QVERIFY(!HasUnsavedCopy());
    QVERIFY(!ReadUnsavedNote());
    const ThemeStream theme(PatternTheme(SmallestTheme));
    const QDateTime when(QDate(2026, 12, 16), QTime(10, 30, 5), Qt::UTC);
    KeepUnsavedCopy(theme, {QStringLiteral("/home/user/Темы/осень.sty"), when});

    QVERIFY(HasUnsavedCopy());
    QCOMPARE(ReadFile(UnsavedCopyPath()), theme.Bytes());
    const std::optional<UnsavedCopyNote> note = ReadUnsavedNote();
    QVERIFY(note);
    QCOMPARE(note->theme, QStringLiteral("/home/user/Темы/осень.sty"));
    QCOMPARE(note->keptAt, when);

    RemoveUnsavedCopy();
    QVERIFY(!HasUnsavedCopy());
    QVERIFY(!QFileInfo::exists(UnsavedNotePath()));
}

void TestUnsavedCopy::aFileWhereTheFolderMustBeIsAnError()
{
    QVERIFY(QDir(StateFolder()).removeRecursively());
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("state"))));
    QVERIFY(WriteFile(StateFolder(), QByteArray("not a folder")));
    const QString error = ErrorTextOf(
        [] { KeepUnsavedCopy(ThemeStream(CountingTheme()), {QStringLiteral("/a.sty"), QDateTime::currentDateTimeUtc()}); });
    QVERIFY(!error.isEmpty());
    QVERIFY(!HasUnsavedCopy());
    QVERIFY(QFile::remove(StateFolder()));
}

void TestUnsavedCopy::aNoteThatCannotBeReadIsNone()
{
    KeepUnsavedCopy(ThemeStream(CountingTheme()), {QStringLiteral("/a.sty"), QDateTime::currentDateTimeUtc()});
    QVERIFY(WriteFile(UnsavedNotePath(), QByteArray("{ broken")));
    QVERIFY(!ReadUnsavedNote());
    QVERIFY(HasUnsavedCopy());
}

QTEST_GUILESS_MAIN(TestUnsavedCopy)
#include "TestUnsavedCopy.moc"
