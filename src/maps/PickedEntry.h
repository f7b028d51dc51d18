#pragma once

#include "maps/EntryList.h"
#include "maps/HeldMapFiles.h"
#include "maps/MapKind.h"
#include "maps/MapReader.h"

#include <QString>

#include <optional>

// What an editor takes from the map entry behind the list item that the user picked: the description
// it shows and the address it reads and writes.
struct PickedEntry
{
    QString description;
    quint64 address = 0;
};

// The entry with that number as its map file holds it now. The lists were built at the last load and
// the file may have changed since: the entry may be gone, or lie at an address outside the theme, so
// its bytes are tested against the theme again. Nothing in either case. Throws PlatformError when the
// file cannot be read.
[[nodiscard]] std::optional<PickedEntry> FetchPickedEntry(const QString& mapPath, MapKind kind, MapIndex index,
                                                          qint64 themeSize);

// One line telling the user that the kind's map file changed after the theme was opened.
[[nodiscard]] QString MapChangedText(MapKind kind);
