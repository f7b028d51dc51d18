/*
 * Finds where the pictures lie in themes of one size and which other bytes look like entries, and
 * words the messages that go with the result. Discover first settles one list of pictures from all
 * themes, then hands it to ProposeEntries, which leaves those stretches out of its comparison.
 * DifferentSizesText is the check to make beforehand, since ProposeEntries expects equal sizes.
 */
#include "discover/Discovery.h"

#include "base/Expects.h"
#include "theme/ThemeLayout.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

qint64 Discovery::Count(MapKind kind) const
{
    if (kind == MapKind::Pictures)
        return qint64(pictures.size());
    return std::count_if(proposals.entries.begin(), proposals.entries.end(),
                         [kind](const EntryProposal& entry) { return entry.kind == kind; });
}

std::optional<QString> DifferentSizesText(const std::vector<QString>& names, const std::vector<qint64>& sizes)
{
    KORAVEL_EXPECTS(names.size() == sizes.size());
    // An empty list passes as equal: all_of is then true without running the lambda, so front() is
    // not called on it.
    if (std::all_of(sizes.begin(), sizes.end(), [&](qint64 size) { return size == sizes.front(); }))
        return std::nullopt;
    QString text = QCoreApplication::translate(
        "Discovery", "Темы разного размера: сравнивать можно только темы одной модели телефона, одного размера.");
    for (size_t i = 0; i < names.size(); ++i)
        text += QStringLiteral("\r\n%1: %2").arg(QFileInfo(names[i]).fileName()).arg(sizes[i]);
    return text;
}

Discovery Discover(const std::vector<QByteArray>& themes)
{
    KORAVEL_EXPECTS(!themes.empty());
    Discovery discovery;
    discovery.themeSize = themes.front().size();
    discovery.themeCount = int(themes.size());

    // The regions of every theme, the most surely pictures first; a region that overlaps one taken is
    // the same picture seen in another theme.
    std::vector<PictureRegion> all;
    for (const QByteArray& theme : themes) {
        const std::vector<PictureRegion> found = FindPictures(theme);
        all.insert(all.end(), found.begin(), found.end());
    }
    // Equal scores keep the order of the themes, so on a tie the region from the earlier theme
    // takes the place.
    std::stable_sort(all.begin(), all.end(),
                     [](const PictureRegion& a, const PictureRegion& b) { return a.score > b.score; });
    for (const PictureRegion& region : all) {
        const bool overlaps =
            std::any_of(discovery.pictures.begin(), discovery.pictures.end(), [&](const PictureRegion& taken) {
                // Both tests are strict, so slots that merely touch, one starting where the other
                // ends, stay two pictures.
                return region.offset < taken.offset + ThemeLayout::PictureSlotLength
                    && taken.offset < region.offset + ThemeLayout::PictureSlotLength;
            });
        if (!overlaps)
            discovery.pictures.push_back(region);
    }
    std::sort(discovery.pictures.begin(), discovery.pictures.end(),
              [](const PictureRegion& a, const PictureRegion& b) { return a.offset < b.offset; });

    if (themes.size() >= 2)
        discovery.proposals = ProposeEntries(themes, discovery.pictures);
    return discovery;
}

// Three themes give max(8, 7) = 8; six give max(8, 10) = 10.
int ThemesThatWouldHelp(int themeCount)
{
    // A flag set at random is the same in all of n themes once in 2^(n-1) times: 8 themes miss fewer
    // than one flag in a hundred.
    return std::max(8, themeCount + 4);
}

// With 3 themes the text says one case in 1 << 2 = 4 and asks for 8 themes. The clamp keeps the
// shift within 0 to 62, where the result still fits a signed 64-bit number, so from 63 themes on
// the figure stays the same.
QString UnchangedEntriesText(int themeCount)
{
    const int more = ThemesThatWouldHelp(themeCount);
    return QCoreApplication::translate("Discovery",
                                       "Записи, одинаковые во всех темах (%1), не отличить от постоянных байтов: "
                                       "они не предложены.")
               .arg(themeCount)
        + QStringLiteral("\r\n")
        + QCoreApplication::translate("Discovery",
                                      "Флаг жирности, выбранный наугад, одинаков во всех %1 темах в одном случае из "
                                      "%2; возьмите %3 тем или больше, разных по цветам и жирности, и пропущенных "
                                      "записей станет меньше одной из ста.")
              .arg(themeCount)
              .arg(1LL << std::clamp(themeCount - 1, 0, 62))
              .arg(more);
}
