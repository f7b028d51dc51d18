#include "desktop/SingleInstance.h"
#include "support/FormFixture.h"

#include <QProcess>
#include <QTest>

// The running editor is this test's window; the second start is the real program, started beside it.
class TestSecondStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void secondStartHandsItsThemeOver_data();
    void secondStartHandsItsThemeOver();
    void secondStartWithoutAThemeShowsItsMessageFirst();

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

QTEST_MAIN(TestSecondStart)
#include "TestSecondStart.moc"
