/*
 * Reads a map file once into entries that carry their parsed address and a flag telling whether
 * their bytes fit the theme. Entries that do not fit are returned too, with the address text that
 * NoteText puts into their note.
 */
#include "maps/BoundEntry.h"

#include "base/HexToInt.h"

QString BoundEntry::ItemText(MapKind kind) const
{
    if (kind == MapKind::Pictures)
        return description;
    // Index 0 is shown as number 1.
    return MapItemFormat(kind).arg(index + 1);
}

QString BoundEntry::NoteText(MapKind kind) const
{
    return MapNoteFormat(kind).arg(addressText);
}

std::vector<BoundEntry> BindMapEntries(const QString& mapPath, MapKind kind, qint64 themeSize)
{
    std::vector<BoundEntry> entries;
    const quint64 length = MapEntryLength(kind);
    ForEachMapEntry(mapPath, [&](MapIndex index, const MapEntry& entry) {
        BoundEntry bound;
        bound.index = index;
        bound.addressText = MapEntryAddress(entry);
        bound.address = HexToInt(bound.addressText);
        bound.description = MapEntryText(entry);
        bound.fits = FitsTheme(bound.address, length, themeSize);
        entries.push_back(std::move(bound));
        return true;
    });
    return entries;
}
