/*
 * Turns a termination signal into a normal close of the main window, and a session end into a call
 * that keeps unsaved work. A signal first dismisses modal windows one by one, looking again by
 * timer until none is left.
 */
#include "ui/Termination.h"

#include "desktop/TerminationSignals.h"
#include "ui/Guard.h"
#include "ui/MainUnit.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

static constexpr int ModalRetryMilliseconds = 50;

// A dialog's own loop must end, and its handler finish, before the window lets go of the theme.
static void CloseWhenNoDialogIsOpen(TMainForm* window)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // A rejected dialog ends only when control is back in its loop, hence the wait. With the
        // window as context, the retry lapses if the window is destroyed.
        QTimer::singleShot(ModalRetryMilliseconds, window, [window] { CloseWhenNoDialogIsOpen(window); });
        return;
    }
    window->close();
}

TerminationSignals* CloseOnTermination(TMainForm* window)
{
    auto* watcher = new TerminationSignals(window);
    QObject::connect(watcher, &TerminationSignals::Received, window, [window] { CloseWhenNoDialogIsOpen(window); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, window,
                     [window] { Guard(window, [window] { window->KeepUnsavedWork(); }); });
    return watcher;
}
