// Draws the picture-fitting dialog with a landscape of our own in it and saves the window as PNG,
// for the README. Usage: FitDialogScreenshot OUTPUT.png   (QT_QPA_PLATFORM=offscreen works)
// The dialog speaks the environment's interface language, as the editor does (LANGUAGE=en: English).

#include "ui/FormFont.h"
#include "ui/TFitPictureDialog.h"
#include "base/Translations.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

// A 1600x1200 landscape: sky, sun, two ranges of hills and a lake.
QImage Landscape()
{
    QImage picture(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 700);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(1, QColor(250, 190, 120));
    painter.fillRect(picture.rect(), sky);
    QRadialGradient sun(1100, 420, 160);
    sun.setColorAt(0, QColor(255, 250, 220));
    sun.setColorAt(0.4, QColor(255, 220, 140));
    sun.setColorAt(1, QColor(255, 220, 140, 0));
    painter.fillRect(picture.rect(), sun);
    QPainterPath far;
    far.moveTo(0, 720);
    far.cubicTo(300, 520, 600, 640, 900, 560);
    far.cubicTo(1200, 480, 1400, 640, 1600, 600);
    far.lineTo(1600, 1200);
    far.lineTo(0, 1200);
    painter.fillPath(far, QColor(90, 110, 140));
    QPainterPath near;
    near.moveTo(0, 860);
    near.cubicTo(400, 700, 700, 900, 1000, 800);
    near.cubicTo(1250, 720, 1450, 860, 1600, 820);
    near.lineTo(1600, 1200);
    near.lineTo(0, 1200);
    QLinearGradient grass(0, 760, 0, 1200);
    grass.setColorAt(0, QColor(70, 130, 60));
    grass.setColorAt(1, QColor(30, 70, 30));
    painter.fillPath(near, grass);
    QLinearGradient lake(0, 980, 0, 1200);
    lake.setColorAt(0, QColor(120, 160, 200));
    lake.setColorAt(1, QColor(40, 80, 130));
    painter.setBrush(lake);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(200, 980, 900, 260));
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: FitDialogScreenshot OUTPUT.png\n");
        return 2;
    }
    InstallTranslations(app);
    SubstituteFormFont();
    TFitPictureDialog dialog;
    dialog.SetPicture(Landscape());
    FitSettings settings = dialog.Settings();
    settings.frame = ScaledFrame(MovedFrame(settings.frame, {260, 0}, {1600, 1200}), 0.8, {1600, 1200});
    settings.dither = true;
    dialog.SetSettings(settings);
    dialog.resize(780, 460);
    dialog.show();
    QApplication::processEvents();
    return dialog.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
