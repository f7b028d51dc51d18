#include "support/FormFixture.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

// Run on a real X server without a window manager (xvfb-run), where a window goes where it asks.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowFrameOpensAtItsDesignedPlace();

private:
    FormFixture m_fixture;
};

void TestWindowPlacement::mainWindowFrameOpensAtItsDesignedPlace()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(191, 122));
    QCOMPARE(form->windowHandle()->framePosition(), QPoint(191, 122));
}

QTEST_MAIN(TestWindowPlacement)
#include "TestWindowPlacement.moc"
