#pragma once

#include "discover/Discovery.h"
#include "maps/MapKind.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Map files as the map maker writes them: one entry line "0xADDRESS=description" per entry, in address
// order, after one comment line that says where the map came from; code page 1251, CR LF line ends.

struct MapFileEntry
{
    quint64 address = 0;
    QString description; // empty: "?"
    QString comment; // a comment line written before the entry; empty: none
};

// The file's bytes. A description is kept on its one line: line breaks, Ctrl+Z and other control
// characters become blanks; characters code page 1251 lacks become "?"; an empty one becomes "?".
[[nodiscard]] QByteArray MapFileBytes(const QString& heading, std::vector<MapFileEntry> lines);

struct MapFiles
{
    QString heading; // the comment line at the top of each file, without its ";"
    std::vector<MapFileEntry> colors;
    std::vector<MapFileEntry> fontBold;
    std::vector<MapFileEntry> pictures;

    [[nodiscard]] const std::vector<MapFileEntry>& Lines(MapKind kind) const;
};

// Writes colors.map, fontbold.map and pictures.map into folder, making the folder when it is missing;
// each file is written whole or not at all. Returns the paths written. Throws PlatformError.
QStringList WriteMapFiles(const QString& folder, const MapFiles& maps);

// Which of the three files folder holds already.
[[nodiscard]] QStringList ExistingMapFiles(const QString& folder);

// The heading of the map files made from themeCount themes of themeSize bytes.
[[nodiscard]] QString MapMakerHeading(int themeCount, qint64 themeSize);

// The comment before a picture whose pixels are stored high byte first, which the editor shows with
// its colours wrong.
[[nodiscard]] QString HighByteFirstComment();

// Every picture and proposal of the discovery as map entries, each described "?".
[[nodiscard]] MapFiles MapFilesOf(const Discovery& discovery);
