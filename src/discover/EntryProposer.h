#pragma once

#include "discover/PictureFinder.h"
#include "maps/MapKind.h"
#include "theme/ScreenColor.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Proposes the colour and font-weight entries of an unknown model by comparing two or more of its
// themes, all of one size, byte by byte, outside the pictures and the fixed text fields:
// - a colour entry where the three colour bytes (blue, green, red) differ between the themes as
//   colours do (at least two of them, taking values beyond 0 and 1) and the transparency byte eight
//   bytes further on lies within 0..100 in every theme;
// - a font-weight entry where a byte differs between the themes and is 0 or 1 in every one.
// An entry that holds the same value in every theme cannot be told from the fixed bytes around it and
// is not proposed.

struct EntryProposal
{
    MapKind kind = MapKind::Colors; // Colors or FontBold
    qint64 address = 0;
    double score = 0; // 0..1: how much of what marks such an entry the bytes show
    // In the order of the themes: the colour and its transparency byte, or the font-weight byte.
    std::vector<ScreenColor> colors;
    std::vector<quint8> transparencies;
    std::vector<quint8> flags;
};

struct EntryProposals
{
    std::vector<EntryProposal> entries; // in address order
    qint64 comparedBytes = 0; // outside the pictures and the text fields
    qint64 varyingBytes = 0; // of those, the bytes that differ between the themes
};

// The least score a colour entry needs to be proposed: a colour whose bytes around it differ as
// wildly as its own looks more like some other record than like a colour.
inline constexpr double MinColorScore = 0.65;

// Compares the themes, which must be two or more of one size; pictures are the regions to leave out.
[[nodiscard]] EntryProposals ProposeEntries(const std::vector<QByteArray>& themes,
                                            const std::vector<PictureRegion>& pictures);

// Whether a byte lies in the theme name or one of the two file references.
[[nodiscard]] bool InsideTextField(qint64 offset);
