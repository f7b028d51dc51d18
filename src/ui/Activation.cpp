#include "ui/Activation.h"

#include "desktop/SingleInstance.h"
#include "ui/MainUnit.h"

ActivationServer* ListenForActivation(TMainForm* window)
{
    auto* channel = new ActivationServer(window);
    QObject::connect(channel, &ActivationServer::Activated, window, &TMainForm::ActivationHook);
    return channel;
}
