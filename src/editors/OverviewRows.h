#pragma once

#include "maps/MapKind.h"
#include "maps/MapReader.h"
#include "theme/ThemeStream.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The whole theme at a glance: every entry of a map file, the ones the theme cannot hold included,
// each with what the theme holds for it. Rows keep only where an entry lies and what the map says of
// it; the bytes are read from the theme when a row is shown, so a table of thousands costs nothing
// until it is looked at, and always shows the theme as it is now.

struct OverviewRow
{
    MapIndex index = 0;
    quint64 address = 0; // HexToInt of the address text
    QString description;
    QString note; // the map note of an entry whose bytes do not lie inside the theme; empty when they do

    [[nodiscard]] bool Fits() const { return note.isEmpty(); }
};

struct OverviewRows
{
    MapKind kind = MapKind::Colors;
    std::vector<OverviewRow> rows; // every entry of the map file, in file order
    SplitText itemFormat; // numbered kinds: the list item's text around the number

    [[nodiscard]] std::size_t Count() const { return rows.size(); }
    // The entry as the entry lists name it: "Цвет №N", "Жирность №N", a picture's description.
    [[nodiscard]] QString ItemText(std::size_t row) const;
    // Whether the row's item text or description holds the filter anywhere, letter case ignored. An
    // empty filter keeps every row.
    [[nodiscard]] bool Matches(std::size_t row, const QString& filter) const;
};

// Every entry of the map file in file order, bound to a theme of themeSize bytes: the same fit test
// and the same notes as the entry lists. One pass of the file. Throws PlatformError when it cannot be read.
[[nodiscard]] OverviewRows ReadOverviewRows(const QString& mapPath, MapKind kind, qint64 themeSize);

// What the theme holds at an entry, read without moving the stream; nothing when the bytes lie
// outside it. The colour as RRGGBB; the transparency at address + 8 held to 0..100 as the editor
// shows it; the font-weight flag (1 is bold).
[[nodiscard]] std::optional<QString> ColorTextAt(const ThemeStream& theme, quint64 address);
[[nodiscard]] std::optional<int> TransparencyAt(const ThemeStream& theme, quint64 address);
[[nodiscard]] std::optional<bool> FontWeightAt(const ThemeStream& theme, quint64 address);

// A colour typed in place: six hexadecimal digits RRGGBB, blanks around them and one leading "#"
// allowed, either letter case. The colour text in upper case, or why the input is refused.
struct ColorInput
{
    QString colorText;
    QString refusal; // empty when the input is a colour
};
[[nodiscard]] ColorInput ReadColorInput(const QString& typed);

// A transparency typed in place: a whole decimal number from 0 to 100, blanks around it allowed.
struct TransparencyInput
{
    int value = 0;
    QString refusal; // empty when the input is a transparency
};
[[nodiscard]] TransparencyInput ReadTransparencyInput(const QString& typed);

// One colour into several entries. Every address is checked before the first byte is written, so a
// refusal (PlatformError "Stream write error") leaves the theme as it was.
void WriteColors(ThemeStream& theme, const std::vector<quint64>& addresses, const QString& colorText);

// One transparency into several entries, at each entry whose transparency byte lies inside the theme;
// how many were written.
int WriteTransparencies(ThemeStream& theme, const std::vector<quint64>& addresses, int value);

// At most this many items are named in a step's name; the rest are counted.
constexpr int NamedStepItems = 5;

// The name of an edit of several entries in the history: format's %1 filled with the item texts in
// the given order, "цвет (Цвет №3, Цвет №7)", and past NamedStepItems of them how many more:
// "цвет (Цвет №1, ..., Цвет №5 и ещё 12)".
[[nodiscard]] QString StepName(const QString& format, const QStringList& items);
