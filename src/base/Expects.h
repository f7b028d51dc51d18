#pragma once

#include <QtGlobal>

// A precondition of a call: false means the calling code is wrong, not the user's input, so the
// program stops here in every build instead of reporting it as an error the user could mend.
#define KORAVEL_EXPECTS(condition)                                                                                     \
    do {                                                                                                               \
        if (Q_UNLIKELY(!(condition)))                                                                                  \
            qFatal("%s:%d: precondition failed: %s", __FILE__, __LINE__, #condition);                                  \
    } while (false)
