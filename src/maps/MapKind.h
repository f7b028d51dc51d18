#pragma once

#include "maps/MapReader.h"

#include <QString>

#include <array>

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

// The item text of a numbered kind before its number ("Цвет №", "Жирность №"); empty for pictures,
// whose items show their descriptions.
[[nodiscard]] QString MapItemPrefix(MapKind kind);

// prefix followed by number in decimal, built in one allocation: a rebuild makes one per listed entry.
[[nodiscard]] QString NumberedText(const QString& prefix, qint64 number);

// The note for an entry that does not fit: this prefix, then the address text as the file has it.
[[nodiscard]] QString MapNotePrefix(MapKind kind);

// Shown when the map file is missing at start; two lines joined by CR LF.
[[nodiscard]] QString MissingMapText(MapKind kind);

// Whether length bytes at address lie inside a theme of themeSize bytes, compared at full 64-bit
// width: an address near the top of the range never fits.
[[nodiscard]] bool FitsTheme(quint64 address, quint64 length, qint64 themeSize);
