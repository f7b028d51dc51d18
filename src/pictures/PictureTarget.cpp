/*
 * Turns a pictures map entry into a slot address and keeps the address text so that a refusal can
 * quote it.
 */
#include "pictures/PictureTarget.h"

#include "base/HexToInt.h"
#include "pictures/PictureSlot.h"

QString PictureTarget::Refusal(qint64 themeSize) const
{
    return SlotFits(address, themeSize) ? QString() : BadPictureAddressText(addressText);
}

PictureTarget PictureTargetOf(const MapEntry& entry)
{
    const QString addressText = MapEntryAddress(entry);
    return PictureTarget {HexToInt(addressText), addressText};
}
