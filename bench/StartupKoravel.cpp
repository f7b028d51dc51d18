// The editor's start as src/app/main.cpp makes it, with the first paint reported as StartupFloor
// reports its own. The map files lie beside this program, as beside the editor.

#include "FirstPaint.h"
#include "MainUnit.h"
#include "SingleInstance.h"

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

    InstanceLock instanceLock;
    if (!instanceLock.TryLock()) {
        std::fputs("Another editor holds the instance lock\n", stderr);
        return 1;
    }

    TMainForm mainForm(QCoreApplication::applicationDirPath(), QApplication::arguments().mid(1));
    new FirstPaintProbe(&mainForm);
    mainForm.show();
    return QApplication::exec();
}
