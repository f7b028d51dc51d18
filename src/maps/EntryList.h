#pragma once

#include "maps/MapKind.h"
#include "maps/MapReader.h"

#include <QString>
#include <QStringList>

#include <vector>

struct EntryListItem
{
    MapIndex index = 0;                                // what the editor fetches when the item is picked
    QString description;                               // pictures only; numbered kinds make their text when asked

    friend bool operator==(const EntryListItem&, const EntryListItem&) = default;
};

struct EntryList
{
    MapKind kind = MapKind::Colors;
    std::vector<EntryListItem> items;                  // fitting entries, in file order
    QStringList notes;                                 // one per entry that does not fit, in file order

    // The text the list shows for an item: "Цвет №N" and "Жирность №N" numbered by entry, made here
    // rather than kept (a list of thousands would otherwise hold one string per item); a picture
    // entry's description.
    [[nodiscard]] QString ItemText(std::size_t item) const;
};

// The entry list of one map file for a theme of themeSize bytes, read in a single pass of the file.
// Throws PlatformError when the file cannot be read.
[[nodiscard]] EntryList BuildEntryList(const QString& mapPath, MapKind kind, qint64 themeSize);
