#pragma once

#include "maps/BoundEntry.h"
#include "maps/MapKind.h"
#include "theme/TextFields.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

// What differs between two themes, in the terms the editor knows them by: the text fields, the
// entries of the three map files, and the bytes that none of those cover.

struct TextFieldDifference
{
    TextField field = TextField::ThemeName;
    QString first; // as the editor shows the field
    QString second;
};

enum class EntryPart { Color, Transparency, FontWeight, Picture };

struct EntryDifference
{
    EntryPart part = EntryPart::Color;
    BoundEntry entry;
    // Color: the colour texts (RRGGBB); Transparency and FontWeight: the stored byte; Picture: unused.
    QString firstText;
    QString secondText;
    int first = 0;
    int second = 0;
    int differingPixels = 0; // Picture: of the 76800
};

struct ByteRange
{
    qint64 begin = 0;
    qint64 end = 0; // one past the last differing byte

    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

struct ThemeDifferences
{
    std::vector<TextFieldDifference> textFields;
    std::vector<EntryDifference> entries; // colours, transparencies, font weights, pictures; each in map order
    // Differing bytes outside every field and entry compared above; the longer theme's tail as one range.
    std::vector<ByteRange> otherBytes;

    [[nodiscard]] bool IsEmpty() const { return textFields.empty() && entries.empty() && otherBytes.empty(); }
};

// The entries of each map file bound to the shorter of the two themes; an empty list for a missing map.
using BoundMaps = std::array<std::vector<BoundEntry>, AllMapKinds.size()>;

// Compares the fitting entries of the maps: a colour's three bytes, its transparency byte when it lies
// inside both themes, a font-weight byte, a picture's 153600 bytes. The byte after a colour's three and
// the bytes between it and the transparency are no part of the entry and count as other bytes.
[[nodiscard]] ThemeDifferences DiffThemes(const QByteArray& first, const QByteArray& second, const BoundMaps& maps);
