#pragma once

#include "maps/MapReader.h"

#include <QString>

#include <array>

// The three map files in the program folder, in the order in which they are held, reported and rebuilt.
enum class MapKind { Colors, FontBold, Pictures };

inline constexpr std::array<MapKind, 3> AllMapKinds {MapKind::Colors, MapKind::FontBold, MapKind::Pictures};

[[nodiscard]] QString MapFileName(MapKind kind); // "colors.map", ...
[[nodiscard]] QString MapPath(const QString& folder, MapKind kind);

// How many theme bytes one entry covers: a colour's 3 bytes and one more, a weight flag, a 240x320
// picture of 2-byte pixels.
[[nodiscard]] quint64 MapEntryLength(MapKind kind);

// The list text of a fitting entry: numbered by entry (not by list position) for colours and weights,
// the description for pictures.
[[nodiscard]] QString MapItemText(MapKind kind, MapIndex index, const MapEntry& entry);

// A text with one %1, split there: a rebuild makes one text per entry and joins it from the two parts
// and the entry's own part instead of formatting it.
struct SplitText
{
    QString before;
    QString after;
};
[[nodiscard]] SplitText SplitAtArgument(const QString& format);

// The item text of a numbered kind, %1 for its number ("Цвет №%1", "Жирность №%1"); empty for
// pictures, whose items show their descriptions.
[[nodiscard]] QString MapItemFormat(MapKind kind);

// The number in decimal between the format's parts, built in one allocation.
[[nodiscard]] QString NumberedText(const SplitText& format, qint64 number);

// The note for an entry that does not fit, %1 for the address text as the file has it.
[[nodiscard]] QString MapNoteFormat(MapKind kind);

// Shown when the map file is missing at start; two lines joined by CR LF.
[[nodiscard]] QString MissingMapText(MapKind kind);

// Whether length bytes at address lie inside a theme of themeSize bytes, compared at full 64-bit
// width: an address near the top of the range never fits.
[[nodiscard]] bool FitsTheme(quint64 address, quint64 length, qint64 themeSize);
