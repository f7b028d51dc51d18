#pragma once

#include "discover/EntryProposer.h"
#include "discover/PictureFinder.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The map maker's analysis of a few themes of one phone model: the pictures of each theme, and, from
// two themes on, the colour and font-weight entries that differ between them.
struct Discovery
{
    qint64 themeSize = 0;
    int themeCount = 0;
    std::vector<PictureRegion> pictures; // found in any theme, in address order, none overlapping
    EntryProposals proposals; // empty with one theme

    [[nodiscard]] bool FoundAnything() const { return !pictures.empty() || !proposals.entries.empty(); }
    [[nodiscard]] qint64 Count(MapKind kind) const;
};

// Themes of different sizes belong to different models, or are no themes of one model at all: the
// text that refuses them, naming each file and its size; none when all are of one size.
[[nodiscard]] std::optional<QString> DifferentSizesText(const std::vector<QString>& names,
                                                        const std::vector<qint64>& sizes);

// Analyses one or more themes of one size.
[[nodiscard]] Discovery Discover(const std::vector<QByteArray>& themes);

// What the proposals cannot show: entries that are the same in every theme, and how many themes would
// show more of them. Two lines joined by CR LF.
[[nodiscard]] QString UnchangedEntriesText(int themeCount);

// How many themes make a flag set at random stay unseen (the same in all) less often than once in a
// hundred times: a little more than the count given, at least 8.
[[nodiscard]] int ThemesThatWouldHelp(int themeCount);
