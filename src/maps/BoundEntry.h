#pragma once

#include "maps/MapKind.h"
#include "maps/MapReader.h"

#include <QString>

#include <vector>

// One entry of a map file as it binds to a theme: what the entry list and the editors take from it.
struct BoundEntry
{
    MapIndex index = 0;
    QString addressText; // as the map writes it
    quint64 address = 0; // HexToInt of the address text
    QString description;
    bool fits = false; // its bytes lie inside the theme: it is listed; otherwise it has a note

    // The list item's text ("Цвет №N", "Жирность №N", or the description of a picture).
    [[nodiscard]] QString ItemText(MapKind kind) const;
    // The map note for an entry that does not fit.
    [[nodiscard]] QString NoteText(MapKind kind) const;
};

// Every entry of the map file, in file order, bound to a theme of themeSize bytes: the fitting ones
// are the items of the entry list that BuildEntryList makes, the others its notes. One pass of the
// file. Throws PlatformError when the file cannot be read.
[[nodiscard]] std::vector<BoundEntry> BindMapEntries(const QString& mapPath, MapKind kind, qint64 themeSize);
