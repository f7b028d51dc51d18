// Draws the theme overview on a theme beside the main window and saves the overview as PNG, for
// the README. Usage: OverviewScreenshot PROGRAM_FOLDER THEME OUTPUT.png   (QT_QPA_PLATFORM=offscreen
// works). PROGRAM_FOLDER holds the map files. The window speaks the environment's interface
// language, as the editor does (LANGUAGE=en: English).

#include "ui/FormFont.h"
#include "ui/MainUnit.h"
#include "ui/ThemeOverview.h"
#include "ui/Translations.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    // The overview keeps its place in the user's settings: this run keeps it in a folder of its own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "Usage: OverviewScreenshot PROGRAM_FOLDER THEME OUTPUT.png\n");
        return 2;
    }
    InstallTranslations(app);
    SubstituteFormFont();
    TMainForm form(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    form.show();
    if (!form.Theme()) {
        std::fprintf(stderr, "the theme %s did not open\n", argv[2]);
        return 1;
    }
    form.findChild<QAction*>(QStringLiteral("MM_Child_ThemeOverview"))->trigger();
    auto* overview = form.findChild<TThemeOverview*>(QStringLiteral("TThemeOverview"));
    overview->resize(1000, 480);
    // Two rows chosen, as for giving them one colour.
    auto* colours = overview->findChild<QTableView*>(QStringLiteral("TV_Colors"));
    QItemSelectionModel* selection = colours->selectionModel();
    selection->setCurrentIndex(colours->model()->index(3, 1), QItemSelectionModel::NoUpdate);
    for (const int row : {1, 3}) {
        selection->select(colours->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QApplication::processEvents();
    return overview->grab().save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
