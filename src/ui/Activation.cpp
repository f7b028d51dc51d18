#include "ui/Activation.h"

#include "desktop/SingleInstance.h"
#include "ui/Guard.h"
#include "ui/MainUnit.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

static constexpr int ModalRetryMilliseconds = 250;

// A theme handed over while a dialog or message of the window is open waits until it is closed,
// as a drop would: the open dialog's handler still works on the theme it started with.
static void LoadWhenNoDialogIsOpen(TMainForm* window, const QString& path)
{
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(ModalRetryMilliseconds, window, [window, path] { LoadWhenNoDialogIsOpen(window, path); });
        return;
    }
    if (!window->isEnabled())
        return; // closing: the theme has been released and the window fades out
    Guard(window, [&] { window->LoadTheme(path); });
}

ActivationServer* ListenForActivation(TMainForm* window)
{
    auto* channel = new ActivationServer(window);
    QObject::connect(channel, &ActivationServer::Activated, window, &TMainForm::ActivationHook);
    QObject::connect(channel, &ActivationServer::ThemeHandedOver, window, [window](const QString& path) {
        window->ActivationHook();
        LoadWhenNoDialogIsOpen(window, path);
    });
    return channel;
}
