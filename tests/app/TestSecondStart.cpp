#include "desktop/SingleInstance.h"
#include "editors/UnsavedCopy.h"
#include "support/FormFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

// The running editor is this test's window; the second start is the real program, started beside it.
class TestSecondStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondStartHandsItsThemeOver_data();
    void secondStartHandsItsThemeOver();
    void secondStartWithoutAThemeShowsItsMessageFirst();
    void aThemeHandedOverKeepsTheEditedOne();

private:
    FormFixture m_fixture;
    InstanceLock m_lock;
};

void TestSecondStart::initTestCase()
{
    QVERIFY(m_lock.TryLock()); // this process is the running instance
}

void TestSecondStart::secondStartHandsItsThemeOver_data()
{
    QTest::addColumn<QStringList>("arguments"); // run in the fixture's folder
    QTest::addColumn<QString>("title"); // of the running window afterwards
    QTest::newRow("a path in pieces, relative to the second start's folder")
        << QStringList {"my", "theme.sty"} << QStringLiteral("Koravel [my theme.sty]");
    QTest::newRow("a theme that is not there is not opened")
        << QStringList {"missing.sty"} << QStringLiteral("Koravel");
}

void TestSecondStart::secondStartHandsItsThemeOver()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    m_fixture.WriteTheme(QStringLiteral("my theme.sty"), PatternTheme(SmallestTheme));
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel"));

    QProcess second;
    second.setWorkingDirectory(m_fixture.Path(QString()));
    second.start(QStringLiteral(KORAVEL_EXECUTABLE), arguments);
    // No message waits for an answer: the second start ends by itself.
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), title, 5000);
    QCOMPARE(form->Theme() != nullptr, title != QStringLiteral("Koravel"));
    QTest::qWait(200);
    QCOMPARE(form->windowTitle(), title);
}

void TestSecondStart::secondStartWithoutAThemeShowsItsMessageFirst()
{
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    QProcess second;
    second.setWorkingDirectory(m_fixture.Path(QString()));
    second.start(QStringLiteral(KORAVEL_EXECUTABLE), {QStringLiteral("notes.txt")});
    QVERIFY(second.waitForStarted(5000));
    // It waits on its message, which no one answers here, and hands nothing over.
    QVERIFY(!second.waitForFinished(1500));
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel"));
    QVERIFY(!form->Theme());
    second.kill();
    QVERIFY(second.waitForFinished(5000));
}

void TestSecondStart::aThemeHandedOverKeepsTheEditedOne()
{
    const QString edited = m_fixture.WriteTheme(QStringLiteral("edited.sty"), PatternTheme(SmallestTheme));
    m_fixture.WriteTheme(QStringLiteral("next.sty"), PatternTheme(LargestTheme));
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm({edited});
    Find<QLineEdit>(form.get(), "ED_ThemeName")->setText(QStringLiteral("Правленая"));
    Find<QPushButton>(form.get(), "Btn_SaveThemeName")->click();
    const QByteArray inMemory = form->Theme()->Bytes();

    QProcess second;
    second.setWorkingDirectory(m_fixture.Path(QString()));
    second.start(QStringLiteral(KORAVEL_EXECUTABLE), {QStringLiteral("next.sty")});
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), QStringLiteral("Koravel [next.sty]"), 5000);
    // The edited theme was replaced at once, and its copy kept: byte for byte what the window held.
    QTRY_COMPARE_WITH_TIMEOUT(KeptCopies().size(), std::size_t(1), 5000);
    const KeptCopy copy = KeptCopies().front();
    QTRY_COMPARE_WITH_TIMEOUT(ReadFile(copy.path), inMemory, 5000);
    QCOMPARE(copy.note.theme, edited);
    QDir(StateFolder()).removeRecursively();
}

QTEST_MAIN(TestSecondStart)
#include "TestSecondStart.moc"
