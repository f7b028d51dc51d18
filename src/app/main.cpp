#include "base/CommandLinePath.h"
#include "desktop/SingleInstance.h"
#include "ui/Activation.h"
#include "ui/FormFont.h"
#include "ui/MainUnit.h"
#include "base/Translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <csignal>

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN); // a file-size limit makes a save fail with an error, not end us
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Koravel"));
    InstallTranslations(application);

    InstanceLock instanceLock;
    if (!instanceLock.TryLock()) {
        // A theme named on the command line goes to the running window, which opens it; a path
        // relative to our folder is made whole first, since the running instance has its own.
        const QString path = CommandLinePath(QApplication::arguments().mid(1));
        if (NamesTheme(path) && HandOverToRunningInstance(QFileInfo(path).absoluteFilePath()))
            return 0;
        const QString text = QCoreApplication::translate(
            "main", "Для открытия новой темы в том же окне используйте технологию Drag & Drop.");
        QMessageBox message(QMessageBox::NoIcon, QStringLiteral("Koravel"), text, QMessageBox::Ok);
        message.exec();
        NotifyRunningInstance();
        return 0;
    }

    SubstituteFormFont();
    TMainForm mainForm(QCoreApplication::applicationDirPath(), CommandLinePath(QApplication::arguments().mid(1)));
    ListenForActivation(&mainForm);
    mainForm.show();
    return QApplication::exec();
}
