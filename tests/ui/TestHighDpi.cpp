#include "support/BmpFiles.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

// The pictures at the screen's density; run at several scales (QT_SCALE_FACTOR).
class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void logoIsDrawnAtTheScreensDensity();
    void pictureViewKeepsSharpPixelEdges();

private:
    FormFixture m_fixture;
};

void TestHighDpi::logoIsDrawnAtTheScreensDensity()
{
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* logo = Find<QLabel>(form.get(), "IM_ProgLoGo");
    logo->repaint();
    const qreal ratio = logo->devicePixelRatioF();
    QTRY_VERIFY(!logo->pixmap().isNull());
    QCOMPARE(logo->pixmap().devicePixelRatio(), ratio);
    QCOMPARE(logo->pixmap().size(), QSize(550, 150) * ratio);
}

void TestHighDpi::pictureViewKeepsSharpPixelEdges()
{
    const std::unique_ptr<TMainForm> form =
        m_fixture.NewForm({m_fixture.WriteTheme(QStringLiteral("theme.sty"), PatternTheme(SmallestTheme))});
    QVERIFY(form->Theme());
    QImage checkers(240, 320, QImage::Format_RGB32);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            checkers.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QString path = m_fixture.Path(QStringLiteral("checkers.bmp"));
    QVERIFY(WriteFile(path, BmpBytes(checkers)));
    AnswerFileDialog(path);
    Find<QPushButton>(form.get(), "btn_OpnImg")->click();
    QVERIFY(ModalScriptDone());

    auto* view = Find<QLabel>(form.get(), "Img_RAW");
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = view->devicePixelRatioF();
    QCOMPARE(shown.size(), QSize(240, 320) * ratio);
    // Every screen pixel is one of the picture's pixels, never a blend of neighbours.
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            colours.insert(shown.pixel(x, y));
    QCOMPARE(colours, QSet<QRgb>({qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    if (ratio == 2) { // each picture pixel is a 2x2 block
        for (int y = 0; y < 320; y += 7)
            for (int x = 0; x < 240; x += 5)
                for (int i = 0; i < 4; ++i)
                    QCOMPARE(shown.pixel(2 * x + i % 2, 2 * y + i / 2), checkers.pixel(x, y));
    }
}

QTEST_MAIN(TestHighDpi)
#include "TestHighDpi.moc"
