// Opens the editor's windows and dialogs on a theme and writes a PNG of each into a folder: one per tab
// of the main window (with the first entry of each list chosen), the About window, the picture-fitting
// dialog with a landscape of our own in it, the map check of the theme's maps and the theme overview.
// Usage: TakeScreenshots PROGRAM_FOLDER THEME OUTPUT_FOLDER [SUFFIX]
// The windows speak the user's interface language as the editor does (LANGUAGE=en gives English);
// in any language but Russian the names end in "-<language>" before the suffix: main-theme-info-en.png.
// PROGRAM_FOLDER holds the map files. Run under an X server (scripts/screenshots uses Xvfb).

#include "base/Translations.h"
#include "maps/MapCheck.h"
#include "maps/MapLookup.h"
#include "theme/ThemeStream.h"
#include "ui/AboutProgramm_Unit.h"
#include "ui/Activation.h"
#include "ui/FitPictureDialog.h"
#include "ui/FormFont.h"
#include "ui/MainUnit.h"
#include "ui/MapCheckDialog.h"
#include "ui/ThemeOverview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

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

bool Save(QWidget* window, const QString& folder, const QString& name, const QString& suffix)
{
    QCoreApplication::processEvents();
    QTest::qWait(300); // the logo is drawn after the first paint
    const QString path = QDir(folder).filePath(name + suffix + QStringLiteral(".png"));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void ChooseFirstEntry(QWidget* window, const char* list)
{
    auto* combo = window->findChild<QComboBox*>(QLatin1String(list));
    if (combo && combo->count() > 0) {
        combo->setCurrentIndex(0);
        emit combo->activated(0); // as the user's choice
    }
}

// Shows a dialog beside the main window, saves it and closes it.
bool SaveDialog(QDialog* dialog, const QString& folder, const QString& name, const QString& suffix)
{
    dialog->show();
    const bool saved = QTest::qWaitForWindowExposed(dialog) && Save(dialog, folder, name, suffix);
    dialog->close();
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER THEME OUTPUT_FOLDER [SUFFIX]\n", argv[0]);
        return 2;
    }
    const QString programFolder = QString::fromLocal8Bit(argv[1]);
    const QString theme = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    const QString language = InstallTranslations(application);
    const QString suffix = (language == QLatin1String("ru") ? QString() : QStringLiteral("-") + language)
        + (argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    QDir().mkpath(folder);

    SubstituteFormFont();
    TMainForm form(programFolder, theme);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) || !form.Theme()) {
        std::fprintf(stderr, "the theme %s did not open\n", qPrintable(theme));
        return 1;
    }
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PCtrl"));
    ChooseFirstEntry(&form, "CB_ColorInFile");
    ChooseFirstEntry(&form, "CB_FontBoldInFile");
    ChooseFirstEntry(&form, "CB_EsciZ_Type");
    const char* const pages[] = {"main-theme-info", "main-theme-editor", "main-theme-pictures"};
    bool saved = true;
    for (int page = 0; page < tabs->count() && page < 3; ++page) {
        tabs->setCurrentIndex(page);
        saved = Save(&form, folder, QLatin1String(pages[page]), suffix) && saved;
    }

    TChildForm_AboutProgramm about(&form);
    about.move(AboutWindowPosition(form.frameGeometry()));
    saved = SaveDialog(&about, folder, QStringLiteral("about"), suffix) && saved;

    TFitPictureDialog fit(&form);
    const QImage landscape = Landscape();
    fit.SetPicture(landscape);
    FitSettings settings = fit.Settings();
    settings.frame = ScaledFrame(MovedFrame(settings.frame, {260, 0}, landscape.size()), 0.8, landscape.size());
    settings.dither = true;
    fit.SetSettings(settings);
    fit.resize(780, 460);
    saved = SaveDialog(&fit, folder, QStringLiteral("fit-picture"), suffix) && saved;

    TMapCheckDialog check(CheckMaps(MapFolders(programFolder), form.Theme()->Size()), &form);
    saved = SaveDialog(&check, folder, QStringLiteral("map-check"), suffix) && saved;

    // The theme overview, two colour rows chosen as for giving them one colour.
    form.findChild<QAction*>(QStringLiteral("MM_Child_ThemeOverview"))->trigger();
    auto* overview = form.findChild<TThemeOverview*>(QStringLiteral("TThemeOverview"));
    overview->resize(1000, 480);
    auto* colours = overview->findChild<QTableView*>(QStringLiteral("TV_Colors"));
    colours->selectionModel()->setCurrentIndex(colours->model()->index(3, 1), QItemSelectionModel::NoUpdate);
    for (const int row : {1, 3})
        colours->selectionModel()->select(colours->model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    saved = QTest::qWaitForWindowExposed(overview) && Save(overview, folder, QStringLiteral("theme-overview"), suffix)
        && saved;
    overview->close();
    return saved ? 0 : 1;
}
