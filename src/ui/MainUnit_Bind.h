#pragma once

#include "ui/Guard.h"
#include "ui/MainUnit.h"

// Connects a control's signal to a handler of the main window; every handler runs through Guard.
// After each, the save buttons show again which edits are not yet in the theme.
template <typename Sender, typename Signal, typename Handler>
void TMainForm::Bind(Sender* sender, Signal signal, Handler handler)
{
    connect(sender, signal, this, [this, handler] {
        Guard(this, [&] { (this->*handler)(); });
        Guard(this, [this] { ShowUnwrittenMarks(); });
    });
}
