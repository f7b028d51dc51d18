#pragma once

#include "editors/OverviewRows.h"
#include "theme/ThemeStream.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// GIMP palette files (.gpl), as GIMP, Inkscape and Krita read and write them: UTF-8 text whose first
// line is "GIMP Palette", then "Name: <name>", optionally "Columns: <n>" and "#" comment lines, then
// one colour a line, "R G B" in decimal 0-255 and, after blanks or a tab, the colour's name.

struct PaletteColor
{
    int red = 0;
    int green = 0;
    int blue = 0;
    QString name;

    friend bool operator==(const PaletteColor&, const PaletteColor&) = default;
};

struct GimpPalette
{
    QString name;
    std::vector<PaletteColor> colors;
};

// The file's content: "GIMP Palette", "Name: <name>" and "R G B\t<name>" lines, the numbers aligned
// as GIMP writes them. Line breaks inside a name become blanks.
[[nodiscard]] QByteArray GimpPaletteText(const GimpPalette& palette);

// A palette file's content, or why it is none: a first line other than "GIMP Palette", or a line
// that is neither a colour nor one of the header's lines (its number is named). CR LF line ends, a
// UTF-8 byte-order mark, "Columns:" and comment lines are taken as GIMP takes them.
struct PaletteReading
{
    GimpPalette palette;
    QString refusal; // empty when the content is a palette
};
[[nodiscard]] PaletteReading ParseGimpPalette(const QByteArray& content);

// The theme's colours as a palette named name: one colour per colour entry that the theme holds, in
// map order, named by the entry's description, or by its item text ("Цвет №N") when the description
// is blank, so that every colour can be found again.
[[nodiscard]] GimpPalette ThemePalette(const QString& name, const OverviewRows& colors, const ThemeStream& theme);

// A palette laid onto the theme's colour entries. Each colour of the palette goes to one entry: the
// one whose item text its name is ("Цвет №7", letter case ignored), or else, by description (blanks
// around it and letter case ignored), the first entry of that description not yet taken, so that
// the second of two colours of one name goes to the second entry of that description. Entries the
// theme does not hold take nothing.
struct PaletteChange
{
    std::size_t row = 0; // in colors.rows
    QString from; // RRGGBB now
    QString to; // RRGGBB from the palette
};
struct PaletteMatch
{
    std::vector<PaletteChange> changes; // in map order
    int unchanged = 0; // entries found whose colour is already the palette's
    QStringList unmatched; // names of the palette's colours that found no entry
};
[[nodiscard]] PaletteMatch MatchPalette(const GimpPalette& palette, const OverviewRows& colors,
                                        const ThemeStream& theme);
