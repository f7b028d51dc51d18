#pragma once

#include "MapReader.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The three map files in the program folder, in the order in which they are held, reported and rebuilt.
enum class MapKind { Colors, FontBold, Pictures };

inline constexpr std::array<MapKind, 3> AllMapKinds { MapKind::Colors, MapKind::FontBold, MapKind::Pictures };

[[nodiscard]] QString MapFileName(MapKind kind);                  // "colors.map", ...
[[nodiscard]] QString MapPath(const QString& folder, MapKind kind);

// How many theme bytes one entry covers: a colour's 3 bytes and one more, a weight flag, a 240x320
// picture of 2-byte pixels.
[[nodiscard]] quint64 MapEntryLength(MapKind kind);

// The list text of a fitting entry: numbered by entry (not by list position) for colours and weights,
// the description for pictures.
[[nodiscard]] QString MapItemText(MapKind kind, MapIndex index, const MapEntry& entry);

// The note for an entry that does not fit: this prefix, then the address text as the file has it.
[[nodiscard]] QString MapNotePrefix(MapKind kind);

// Shown when the map file is missing at start; two lines joined by CR LF.
[[nodiscard]] QString MissingMapText(MapKind kind);

// Whether length bytes at address lie inside a theme of themeSize bytes, compared at full 64-bit
// width: an address near the top of the range never fits.
[[nodiscard]] bool FitsTheme(quint64 address, quint64 length, qint64 themeSize);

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

// Read handles kept open on the map files present at start, so that the files stay in place while the
// editor runs. Nothing is read through them.
class HeldMapFiles
{
public:
    HeldMapFiles() = default;
    HeldMapFiles(const HeldMapFiles&) = delete;
    HeldMapFiles& operator=(const HeldMapFiles&) = delete;
    ~HeldMapFiles();

    // Holds the kind's file if it exists; false when it is missing. A kind already held stays as it is.
    // Throws PlatformError when the file is there but cannot be opened.
    bool Hold(const QString& folder, MapKind kind);

    // Holds all three in order and gives the kinds that were missing, in that order. A throw leaves
    // the files opened before it held. Callers that must report a missing file before a later one
    // fails hold kind by kind.
    QList<MapKind> Hold(const QString& folder);

    // Closes exactly the held files.
    void Release();

    [[nodiscard]] bool IsHeld(MapKind kind) const;

private:
    std::array<std::unique_ptr<QFile>, AllMapKinds.size()> m_files;
};
