// The editor's start as src/app/main.cpp makes it, with the first paint reported as StartupFloor
// reports its own. The map files lie beside this program, as beside the editor.

#include "FirstPaint.h"
#include "base/CommandLinePath.h"
#include "base/Translations.h"
#include "desktop/SingleInstance.h"
#include "ui/Activation.h"
#include "ui/FormFont.h"
#include "ui/MainUnit.h"
#include "ui/Termination.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Koravel"));
    InstallTranslations(application);

    InstanceLock instanceLock;
    if (!instanceLock.TryLock()) {
        std::fputs("Another editor holds the instance lock\n", stderr);
        return 1;
    }

    SubstituteFormFont();
    TMainForm mainForm(QCoreApplication::applicationDirPath(), CommandLinePath(QApplication::arguments().mid(1)));
    ListenForActivation(&mainForm);
    CloseOnTermination(&mainForm);
    new FirstPaintProbe(&mainForm);
    mainForm.show();
    return QApplication::exec();
}
