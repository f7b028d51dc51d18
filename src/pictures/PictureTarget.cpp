#include "pictures/PictureTarget.h"

#include "base/HexToInt.h"
#include "pictures/PictureSlot.h"

bool PictureTarget::FitsTheme(qint64 themeSize) const
{
    return SlotFits(address, themeSize);
}

QString PictureTarget::BadAddressText() const
{
    return BadPictureAddressText(addressText);
}

PictureTarget PictureTargetOf(const MapEntry& entry)
{
    const QString addressText = MapEntryAddress(entry);
    return PictureTarget{HexToInt(addressText), addressText};
}
