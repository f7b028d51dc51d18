#pragma once

#include "maps/MapKind.h"
#include "maps/MapReader.h"

#include <QString>
#include <QStringList>

#include <vector>

struct EntryListItem
{
    MapIndex index = 0; // what the editor fetches when the item is picked
    qsizetype descriptionStart = 0; // pictures: the description's place in descriptions
    qsizetype descriptionLength = 0;

    friend bool operator==(const EntryListItem&, const EntryListItem&) = default;
};

// The items of one list hold no text of their own: a list of thousands would otherwise make and keep
// one string per item. Numbered kinds make their text when it is asked for; the picture descriptions
// are decoded once, one after another, into one string.
struct EntryList
{
    MapKind kind = MapKind::Colors;
    std::vector<EntryListItem> items; // fitting entries, in file order
    QString descriptions; // pictures only
    SplitText itemFormat; // numbered kinds: the item text around the number
    QStringList notes; // one per entry that does not fit, in file order

    // The text the list shows for an item: "Цвет №N" and "Жирность №N" numbered by entry, a picture
    // entry's description.
    [[nodiscard]] QString ItemText(std::size_t item) const;
};

// The entry list of one map file for a theme of themeSize bytes, read in a single pass of the file.
// Throws PlatformError when the file cannot be read.
[[nodiscard]] EntryList BuildEntryList(const QString& mapPath, MapKind kind, qint64 themeSize);
