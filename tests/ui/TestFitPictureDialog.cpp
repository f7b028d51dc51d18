/*
 * Drives the dialog that fits a picture to a 240x320 screen, through its real controls, keys and
 * mouse events. A picture goes in through SetPicture, the controls change what Settings() returns,
 * and the preview must equal what FitPicture makes of the same picture and settings. The frame is
 * kept in the picture's pixels, not the widget's. The last case covers the list of targets and the
 * two ways the dialog ends.
 */
#include "support/ModalDriver.h"
#include "ui/FitPictureDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// A landscape picture: red left half, blue right half, a white stripe across the middle.
QImage Landscape()
{
    // The size is 4:3 while the screen is 3:4, so filling has to cut the sides and fitting whole
    // has to leave margins. Halves of different colours make a shifted frame visible in the
    // result.
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    QPainter painter(&picture);
    painter.fillRect(400, 0, 400, 600, QColor(0, 0, 255));
    painter.fillRect(0, 290, 800, 20, QColor(255, 255, 255));
    return picture;
}

QImage Preview(QDialog& dialog)
{
    // The conversion matters because images of different formats compare as unequal even with the
    // same pixels, and a pixmap may hand back another format than RGB32.
    return dialog.findChild<QLabel*>(QStringLiteral("Img_FitPreview"))
        ->pixmap()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Searches all descendants and gives null when no child has both this type and this name.
template <typename T> T* Child(QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// Each case makes its own dialog, so no settings carry over from one to the next.
class TestFitPictureDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CheckModalScriptUsed(); }
    void offersTheModesWithFillChosen();
    void previewIsTheResult();
    void keysMoveAndResizeTheFrame();
    void wheelResizesAndDragMovesTheFrame();
    void fitShowsMarginsInTheChosenColour();
    void ditheringChangesThePreview();
    void targetListAndInsertButton();
};

void TestFitPictureDialog::offersTheModesWithFillChosen()
{
    TFitPictureDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("TFitPictureDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Подгонка картинки"));
    QCOMPARE(Child<QRadioButton>(dialog, "RB_FitFill")->text(), QStringLiteral("Заполнить экран (обрезать лишнее)"));
    QCOMPARE(Child<QRadioButton>(dialog, "RB_FitWhole")->text(), QStringLiteral("Вписать целиком (поля цветом)"));
    QCOMPARE(Child<QRadioButton>(dialog, "RB_FitStretch")->text(), QStringLiteral("Растянуть"));
    QCOMPARE(Child<QCheckBox>(dialog, "CBox_FitDither")->text(), QStringLiteral("Сгладить переходы цвета"));
    QVERIFY(Child<QRadioButton>(dialog, "RB_FitFill")->isChecked());
    QVERIFY(!Child<QCheckBox>(dialog, "CBox_FitDither")->isChecked());
    QCOMPARE(Child<QLabel>(dialog, "Img_FitPreview")->size(), QSize(240, 320));
    QVERIFY(Child<QPushButton>(dialog, "Btn_FitBackground"));
}

void TestFitPictureDialog::previewIsTheResult()
{
    TFitPictureDialog dialog;
    dialog.SetPicture(Landscape());
    const FitSettings settings = dialog.Settings();
    QCOMPARE(settings.mode, FitMode::Fill);
    // At the full height of 600 a 3:4 frame is 600 * 3 / 4 = 450 wide, and centring leaves (800 -
    // 450) / 2 = 175 on the left.
    QCOMPARE(settings.frame, QRectF(175, 0, 450, 600)); // the largest 3:4 frame, centred
    QCOMPARE(dialog.Result(), FitPicture(Landscape(), settings));
    QCOMPARE(Preview(dialog), dialog.Result());

    Child<QRadioButton>(dialog, "RB_FitStretch")->click();
    // The expected settings have an empty frame, so the frame set up for filling must have no
    // influence on stretching.
    QCOMPARE(dialog.Result(), FitPicture(Landscape(), {FitMode::Stretch, {}, qRgb(0, 0, 0), false}));
    QCOMPARE(Preview(dialog), dialog.Result());
}

void TestFitPictureDialog::keysMoveAndResizeTheFrame()
{
    TFitPictureDialog dialog;
    dialog.SetPicture(Landscape());
    dialog.show();
    auto* view = Child<QWidget>(dialog, "FramedPictureView");
    // Key events are handled by the view, so it is given the focus that a user's click or Tab
    // would give it.
    view->setFocus();
    const QRectF start = dialog.Settings().frame;
    QTest::keyClick(view, Qt::Key_Right);
    const QRectF right = dialog.Settings().frame;
    QVERIFY(right.left() > start.left());
    QCOMPARE(right.size(), start.size());
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    // Shift makes the step ten times as long. The frame starts with 800 - 175 - 450 = 175 pixels
    // free on its right, which is the room for both moves.
    QCOMPARE(dialog.Settings().frame.left() - right.left(), 10 * (right.left() - start.left()));
    // The frame must shrink before it can move up: at the start it takes the whole height of 600
    // and has no room above it.
    QTest::keyClick(view, Qt::Key_Minus);
    const QRectF smaller = dialog.Settings().frame;
    QVERIFY(smaller.height() < start.height());
    // Width to height stays 3:4, checked crosswise to avoid a division.
    QCOMPARE(smaller.width() * 4, smaller.height() * 3);
    QTest::keyClick(view, Qt::Key_Up);
    QVERIFY(dialog.Settings().frame.top() < smaller.top());
    QCOMPARE(Preview(dialog), FitPicture(Landscape(), dialog.Settings()));
}

void TestFitPictureDialog::wheelResizesAndDragMovesTheFrame()
{
    TFitPictureDialog dialog;
    dialog.SetPicture(Landscape());
    dialog.show();
    auto* view = Child<TFramedPictureView>(dialog, "FramedPictureView");
    const QRectF start = dialog.Settings().frame;
    const QPointF centre = view->rect().center();
    // An angle of 120 is one notch of a common wheel. The pointer is at the middle of the view, so
    // the frame shrinks about its own centre.
    QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    const QRectF zoomed = dialog.Settings().frame;
    // One notch divides the size by 1.1: the height goes from 600 to about 545.5 and the width
    // from 450 to about 409.1, with the centre still at (400, 300).
    QCOMPARE(zoomed.height(), start.height() / 1.1);
    QCOMPARE(zoomed.center(), start.center());

    // Dragged 30 widget pixels to the left: the frame moves as far in the picture's pixels.
    const double scale = 800 / view->PictureArea().width();
    // The scale turns widget pixels into picture pixels. Were the picture drawn 400 wide, the
    // scale would be 2 and the drag of 30 would move the frame by 60. The zoom above made the
    // frame narrower, with its left edge at about 195.5, which leaves room for the drag.
    const QPoint from = centre.toPoint();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view, from - QPoint(30, 0));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, from - QPoint(30, 0));
    QCOMPARE(dialog.Settings().frame.left(), zoomed.left() - 30 * scale);
    QCOMPARE(Preview(dialog), FitPicture(Landscape(), dialog.Settings()));
}

void TestFitPictureDialog::fitShowsMarginsInTheChosenColour()
{
    TFitPictureDialog dialog;
    dialog.SetPicture(Landscape());
    Child<QRadioButton>(dialog, "RB_FitWhole")->click();
    // The fitted picture takes 180 of the 320 rows, so the margins are (320 - 180) / 2 = 70 rows
    // each. Row 10 lies in the upper one, which is black until a colour is chosen.
    QCOMPARE(Preview(dialog).pixel(120, 10), qRgb(0, 0, 0)); // 800x600 fits as 240x180

    // Set before the click, because the click does not return while the colour dialog is open.
    WhenModal([](QWidget* modal) {
        auto* colours = qobject_cast<QColorDialog*>(modal);
        QVERIFY(colours);
        QCOMPARE(colours->objectName(), QStringLiteral("ClrDlg_FitBackground"));
        colours->setCurrentColor(QColor(0, 255, 0));
        colours->accept();
    });
    Child<QPushButton>(dialog, "Btn_FitBackground")->click();
    // The result holds fewer bits per channel: green keeps six, so 255 becomes 252, and red keeps
    // five, so 255 becomes 248. The settings keep the colour as chosen, 255.
    QCOMPARE(Preview(dialog).pixel(120, 10), qRgb(0, 252, 0));
    // Row 200 lies within the picture's rows 70 to 249, below the white stripe, and column 10 is
    // in the red half.
    QCOMPARE(Preview(dialog).pixel(10, 200), qRgb(248, 0, 0));
    QCOMPARE(dialog.Settings().background, qRgb(0, 255, 0));
    QCOMPARE(dialog.Result(), Preview(dialog));
}

void TestFitPictureDialog::ditheringChangesThePreview()
{
    // The ramp is exactly twice the screen's size, so filling cuts nothing. Its grey rises by one
    // every 4 columns, 2 in the result, much finer than the steps of 8 that five bits allow, which
    // gives dithering something to smooth.
    QImage ramp(480, 640, QImage::Format_RGB32);
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 480; ++x)
            ramp.setPixel(x, y, qRgb(x / 4, x / 4, x / 4));
    TFitPictureDialog dialog;
    dialog.SetPicture(ramp);
    const QImage plain = Preview(dialog);
    Child<QCheckBox>(dialog, "CBox_FitDither")->click();
    QVERIFY(dialog.Settings().dither);
    QVERIFY(Preview(dialog) != plain);
    // An empty frame stands here for the default one of the fill mode, which for this picture is
    // the whole of it.
    QCOMPARE(Preview(dialog), FitPicture(ramp, {FitMode::Fill, {}, qRgb(0, 0, 0), true}));
}

void TestFitPictureDialog::targetListAndInsertButton()
{
    TFitPictureDialog dialog;
    auto* targets = Child<QComboBox>(dialog, "CB_FitTarget");
    auto* insert = Child<QPushButton>(dialog, "btn_FitInsert");
    QVERIFY(targets && insert);
    QCOMPARE(insert->text(), QStringLiteral("Вставить в тему"));
    QCOMPARE(Child<QLabel>(dialog, "lbl_FitTarget")->text(), QStringLiteral("В картинку:"));
    QCOMPARE(Child<QLabel>(dialog, "lbl_FitTarget")->buddy(), targets);
    QCOMPARE(dialog.Target(), -1); // nowhere to go: the view only
    QVERIFY(!insert->isEnabled());

    dialog.SetTargets({QStringLiteral("Обои"), QStringLiteral("Меню"), QStringLiteral("Звонок")}, 1);
    QCOMPARE(targets->count(), 3);
    QCOMPARE(targets->currentText(), QStringLiteral("Меню"));
    QCOMPARE(dialog.Target(), 1);
    QVERIFY(insert->isEnabled());
    // The new list replaces the old one. It has a single entry, so index 5 is brought back to 0.
    dialog.SetTargets({QStringLiteral("Обои")}, 5); // an entry past the end: the last one
    QCOMPARE(dialog.Target(), 0);

    dialog.SetPicture(Landscape());
    // The click is queued before exec(), which blocks; the timer fires once the dialog's own event
    // loop runs.
    QTimer::singleShot(0, insert, [insert] { insert->click(); });
    QCOMPARE(dialog.exec(), int(TFitPictureDialog::Inserted));
    // The same dialog is run a second time, and its earlier result must not linger: a rejection
    // gives Cancelled, not Inserted.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    QCOMPARE(dialog.exec(), int(TFitPictureDialog::Cancelled));
}

// The dialog needs a QApplication, which this main creates. The moc include comes after the class
// it describes.
QTEST_MAIN(TestFitPictureDialog)
#include "TestFitPictureDialog.moc"
