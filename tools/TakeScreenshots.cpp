// Opens the editor's windows on a theme and writes a PNG of each into a folder: one per tab of the
// main window (with the first entry of each list chosen), and one of the About window.
// Usage: koravel-screenshots PROGRAM_FOLDER THEME OUTPUT_FOLDER [SUFFIX]
// The windows speak the user's interface language as the editor does (LANGUAGE=en gives English);
// in any language but Russian the names end in "-<language>" before the suffix: main-theme-info-en.png.
// PROGRAM_FOLDER holds the map files. Run under an X server (scripts/screenshots uses Xvfb).

#include "ui/AboutProgramm_Unit.h"
#include "ui/Activation.h"
#include "ui/FormFont.h"
#include "ui/MainUnit.h"
#include "base/Translations.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

static bool Save(QWidget* window, const QString& folder, const QString& name, const QString& suffix)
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

static void ChooseFirstEntry(QWidget* window, const char* list)
{
    auto* combo = window->findChild<QComboBox*>(QLatin1String(list));
    if (combo && combo->count() > 0) {
        combo->setCurrentIndex(0);
        emit combo->activated(0); // as the user's choice
    }
}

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
    about.show();
    if (QTest::qWaitForWindowExposed(&about))
        saved = Save(&about, folder, QStringLiteral("about"), suffix) && saved;
    about.close();
    return saved ? 0 : 1;
}
