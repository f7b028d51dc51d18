/*
 * Checks what is really drawn when one logical pixel covers more or less than one screen pixel.
 * Each test builds its own form, takes the density from the widget under test and measures a
 * pixmap or a grabbed image in screen pixels. Expected sizes are computed from that density, so
 * the same tests hold at whatever scale the process was started with.
 */
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "support/PictureFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QtMath>

// The pictures at the screen's density; run at several scales (QT_SCALE_FACTOR).
class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void logoIsDrawnAtTheScreensDensity();
    void pictureViewKeepsSharpPixelEdges();
    void editsKeepTheirBorders();

private:
    FormFixture m_fixture;
};

void TestHighDpi::logoIsDrawnAtTheScreensDensity()
{
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    // The window has to be on screen first, so that the label's density is that of its screen.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* logo = Find<QLabel>(form.get(), "IM_ProgLoGo");
    logo->repaint();
    const qreal ratio = logo->devicePixelRatioF();
    // The picture may be set after the repaint, so the test waits for it instead of reading it at
    // once.
    QTRY_VERIFY(!logo->pixmap().isNull());
    QCOMPARE(logo->pixmap().devicePixelRatio(), ratio);
    // The logo takes 550 by 150 logical pixels; at a ratio of 2 its pixmap must hold 1100 by 300.
    QCOMPARE(logo->pixmap().size(), QSize(550, 150) * ratio);
}

void TestHighDpi::pictureViewKeepsSharpPixelEdges()
{
    const std::unique_ptr<TMainForm> form =
        m_fixture.NewForm({m_fixture.WriteTheme(QStringLiteral("theme.sty"), PatternTheme(SmallestTheme))});
    QVERIFY(form->Theme());
    // On a board of single pixels every neighbour has the other colour, so any smoothing yields a
    // grey that the colour set below would catch.
    QImage checkers(240, 320, QImage::Format_RGB32);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            checkers.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QString path = m_fixture.Path(QStringLiteral("checkers.bmp"));
    QVERIFY(WriteFile(path, PictureFileBytes(checkers, "BMP")));
    ImportByButton(form.get(), path);
    QVERIFY(ModalScriptDone());

    auto* view = Find<QLabel>(form.get(), "Img_RAW");
    // In this format alpha is always 255, so pixels compare exactly with qRgb values.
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

// Whether some pixel within the first few of a side, across from the middle of the side, stands
// out from the edit's empty inside.
static bool HasLine(const QImage& image, QPoint from, QPoint step, int depth, QRgb inside)
{
    // Walks inward from a point on the side. The caller keeps depth small enough for the walk to
    // stay inside the image; the grey threshold passes over slight shading.
    for (int i = 0; i < depth; ++i) {
        const QRgb pixel = image.pixel(from + i * step);
        if (qAbs(qGray(pixel) - qGray(inside)) > 24)
            return true;
    }
    return false;
}

void TestHighDpi::editsKeepTheirBorders()
{
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Names are collected so that one failure lists every edit at fault.
    QStringList borderless;
    auto* tabs = Find<QTabWidget>(form.get(), "PCtrl");
    for (int page = 0; page < tabs->count(); ++page)
        tabs->setCurrentIndex(page); // every page laid out once
    tabs->setCurrentIndex(0);
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        // Text could put a glyph on the centre pixel that is taken as the empty inside. Names
        // starting with qt_ belong to edits Qt builds into its own controls.
        if (!edit->text().isEmpty() || edit->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QImage image = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int w = image.width();
        const int h = image.height();
        // Allows for the line's thickness at this density plus one pixel: 2 at a ratio of 1, and 3
        // at 1.5 or 2.
        const int depth = qCeil(edit->devicePixelRatioF()) + 1;
        const QRgb inside = image.pixel(w / 2, h / 2);
        if (!HasLine(image, {0, h / 2}, {1, 0}, depth, inside)
            || !HasLine(image, {w - 1, h / 2}, {-1, 0}, depth, inside)
            || !HasLine(image, {w / 2, 0}, {0, 1}, depth, inside)
            || !HasLine(image, {w / 2, h - 1}, {0, -1}, depth, inside))
            borderless << edit->objectName();
    }
    QVERIFY2(borderless.isEmpty(), qPrintable(borderless.join(u' ')));
}

QTEST_MAIN(TestHighDpi)
#include "TestHighDpi.moc"
