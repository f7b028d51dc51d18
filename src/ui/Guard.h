#pragma once

#include "base/PlatformError.h"
#include "ui/ShowInfo.h"

#include <QCoreApplication>

#include <exception>
#include <new>

class QWidget;

// Runs one event handler. A platform error ends the handler and is shown in the error box; what
// the handler did before it stays done. Nothing reaches Qt's event loop.
template <typename Handler> void Guard(QWidget* window, Handler&& handler)
{
    try {
        handler();
    } catch (const PlatformError& error) {
        ShowError(window, error.Text());
    } catch (const std::bad_alloc&) {
        ShowError(window, QCoreApplication::translate("PlatformError", "Out of memory"));
    } catch (const std::exception& error) {
        ShowError(window, QString::fromLocal8Bit(error.what()));
    }
}
