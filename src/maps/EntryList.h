#pragma once

#include "maps/MapKind.h"
#include "maps/MapReader.h"

#include <QString>
#include <QStringList>

#include <vector>

struct EntryListItem
{
    QString text;
    MapIndex index = 0;                                // what the editor fetches when the item is picked

    friend bool operator==(const EntryListItem&, const EntryListItem&) = default;
};

struct EntryList
{
    std::vector<EntryListItem> items;                  // fitting entries, in file order
    QStringList notes;                                 // one per entry that does not fit, in file order
};

// The entry list of one map file for a theme of themeSize bytes, read in a single pass of the file.
// Throws PlatformError when the file cannot be read.
[[nodiscard]] EntryList BuildEntryList(const QString& mapPath, MapKind kind, qint64 themeSize);
