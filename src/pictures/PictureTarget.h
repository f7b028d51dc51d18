#pragma once

#include "maps/MapReader.h"

#include <QString>

// The picture slot that a pictures map entry names: the view decodes from it, the write-back writes there.
struct PictureTarget
{
    quint64 address = 0;
    QString addressText; // as the map writes it, for the message when the address does not fit

    // Why the slot cannot be used in a theme of that size: its 153600 bytes do not all lie inside
    // (BadPictureAddressText). Empty when they do.
    [[nodiscard]] QString Refusal(qint64 themeSize) const;
};

[[nodiscard]] PictureTarget PictureTargetOf(const MapEntry& entry);
