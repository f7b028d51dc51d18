/*
 * Turns a finished connection into a signal: no bytes mean activation, an accepted path a theme.
 */
#include "desktop/ActivationServer.h"

#include "desktop/SingleInstance.h"

void ActivationServer::Finish(const QByteArray& data)
{
    if (data.isEmpty()) {
        emit Activated();
        return;
    }
    if (const std::optional<QString> path = HandedOverPath(data))
        emit ThemeHandedOver(*path);
}
