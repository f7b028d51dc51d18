#pragma once

#include "maps/MapReader.h"

#include <QString>

// The picture slot that a pictures map entry names: the view decodes from it, the write-back writes there.
struct PictureTarget
{
    quint64 address = 0;
    QString addressText; // as the map writes it, for the message when the address does not fit

    // Whether the slot's 153600 bytes lie inside a theme of that size.
    [[nodiscard]] bool FitsTheme(qint64 themeSize) const;
    // The message shown when they do not.
    [[nodiscard]] QString BadAddressText() const;
};

[[nodiscard]] PictureTarget PictureTargetOf(const MapEntry& entry);
