/*
 * Looks a picked entry up afresh in its map file, keeping nothing between calls, and words the
 * message for a changed file.
 */
#include "maps/PickedEntry.h"

#include "base/HexToInt.h"

#include <QCoreApplication>

std::optional<PickedEntry> FetchPickedEntry(const QString& mapPath, MapKind kind, MapIndex index, qint64 themeSize)
{
    const std::optional<MapEntry> entry = ReadMapEntry(mapPath, index);
    if (!entry)
        return std::nullopt;
    // "0x1A2B=Clock" gives "1A2B" here, prefix already cut, and "Clock" as the description below.
    const quint64 address = HexToInt(MapEntryAddress(*entry));
    if (!FitsTheme(address, MapEntryLength(kind), themeSize))
        return std::nullopt;
    return PickedEntry {MapEntryText(*entry), address};
}

QString MapChangedText(MapKind kind)
{
    return QCoreApplication::translate("PickedEntry", "Файл %1 изменился после открытия темы. Откройте тему заново.")
        .arg(MapFileName(kind));
}
