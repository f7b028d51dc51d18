#include "discover/EntryProposer.h"

#include "base/Expects.h"
#include "theme/ThemeLayout.h"

#include <algorithm>

namespace {

// What the themes hold at one byte, all themes together.
enum ByteTrait : quint8 {
    Excluded = 1 << 0, // in a picture or a text field
    Varies = 1 << 1, // differs between the themes
    AtMost100 = 1 << 2, // 0..100 in every theme: a transparency may lie here
    AtMost1 = 1 << 3, // 0 or 1 in every theme: a flag may lie here
    AboveFlag = 1 << 4, // varies and reaches 2 or more: a colour component may lie here
    AboveTransparency = 1 << 5, // varies and reaches above 100: a colour component, not a transparency
    Wide = 1 << 6, // its values lie at least WideSpread apart: not a counter's upper byte
};

// Colour components chosen by theme designers differ widely; the upper bytes of a number that counts
// up from theme to theme hardly change.
constexpr int WideSpread = 8;

constexpr qint64 TransparencyDistance = 8;

// Around a colour record, most bytes stay put: the record's other bytes, its neighbours' ids. Where
// nearly every byte around changes as colours do, the bytes are some other data that differs between
// the themes (a packed picture, an identifier), and any three of them would pass for a colour.
constexpr qint64 Surroundings = 16;
constexpr double MaxChangingShare = 0.6;

// The bytes in [from, to) whose values change as colours do.
qint64 ChangingIn(const std::vector<quint8>& traits, qint64 from, qint64 to)
{
    qint64 count = 0;
    for (qint64 i = from; i < to; ++i)
        count += (traits[size_t(i)] & AboveTransparency) ? 1 : 0;
    return count;
}

double ColorScore(const std::vector<quint8>& traits, qint64 a)
{
    const auto has = [&](qint64 i, quint8 trait) {
        return i >= 0 && i < qint64(traits.size()) && (traits[size_t(i)] & trait);
    };
    for (const qint64 i : {a, a + 1, a + 2, a + TransparencyDistance}) {
        if (has(i, Excluded) || i >= qint64(traits.size()))
            return 0;
    }
    if (!has(a + TransparencyDistance, AtMost100))
        return 0;
    const int components = int(has(a, AboveFlag)) + int(has(a + 1, AboveFlag)) + int(has(a + 2, AboveFlag));
    if (components < 2)
        return 0;
    // Three changed components, the bytes on either side not changing as colours do, and a
    // transparency that changes too: each adds to the evidence.
    const qint64 from = std::max<qint64>(0, a - Surroundings);
    const qint64 to = std::min<qint64>(qint64(traits.size()), a + 3 + Surroundings);
    if (ChangingIn(traits, from, to) > MaxChangingShare * double(to - from))
        return 0;
    const int wide = int(has(a, Wide)) + int(has(a + 1, Wide)) + int(has(a + 2, Wide));
    double score = (components == 3 ? 0.4 : 0.3) - (wide < 2 ? 0.1 : 0.0);
    if (!has(a - 1, AboveTransparency))
        score += 0.2;
    if (!has(a + 3, AboveTransparency))
        score += 0.2;
    if (has(a + TransparencyDistance, Varies))
        score += 0.2;
    return score;
}

double FlagScore(const std::vector<quint8>& traits, qint64 a)
{
    const auto flagLike = [&](qint64 i) {
        return i >= 0 && i < qint64(traits.size()) && (traits[size_t(i)] & AtMost1) && !(traits[size_t(i)] & Excluded);
    };
    // A byte that takes only 0 and 1 is hardly anything else; one among others like it, a block of
    // flags, is more surely a flag still.
    return flagLike(a - 1) || flagLike(a + 1) ? 1.0 : 0.8;
}

using Stretch = std::pair<qint64, qint64>; // [first, end)

// The stretches of a theme of size bytes that the comparison leaves out, the pictures and the text
// fields, merged and in address order.
std::vector<Stretch> LeftOut(qint64 size, const std::vector<PictureRegion>& pictures)
{
    using namespace ThemeLayout;
    std::vector<Stretch> out {{NameOffset, NameOffset + NameLength},
                              {ClockOffset, ClockOffset + ClockLength},
                              {DialOffset, DialOffset + DialLength}};
    for (const PictureRegion& picture : pictures)
        out.emplace_back(picture.offset, picture.offset + PictureSlotLength);
    for (Stretch& stretch : out)
        stretch = {std::clamp<qint64>(stretch.first, 0, size), std::clamp<qint64>(stretch.second, 0, size)};
    std::sort(out.begin(), out.end());
    std::vector<Stretch> merged;
    for (const Stretch& stretch : out) {
        if (stretch.first >= stretch.second)
            continue;
        if (!merged.empty() && stretch.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, stretch.second);
        else
            merged.push_back(stretch);
    }
    return merged;
}

// The stretches between those left out: the bytes compared.
std::vector<Stretch> Compared(qint64 size, const std::vector<Stretch>& leftOut)
{
    std::vector<Stretch> compared;
    qint64 from = 0;
    for (const Stretch& out : leftOut) {
        if (out.first > from)
            compared.emplace_back(from, out.first);
        from = out.second;
    }
    if (from < size)
        compared.emplace_back(from, size);
    return compared;
}

} // namespace

bool InsideTextField(qint64 offset)
{
    using namespace ThemeLayout;
    return (offset >= NameOffset && offset < NameOffset + NameLength)
        || (offset >= ClockOffset && offset < ClockOffset + ClockLength)
        || (offset >= DialOffset && offset < DialOffset + DialLength);
}

EntryProposals ProposeEntries(const std::vector<QByteArray>& themes, const std::vector<PictureRegion>& pictures)
{
    KORAVEL_EXPECTS(themes.size() >= 2);
    const qint64 size = themes.front().size();
    KORAVEL_EXPECTS(
        std::all_of(themes.begin(), themes.end(), [size](const QByteArray& t) { return t.size() == size; }));

    EntryProposals result;
    std::vector<quint8> traits(size_t(size), 0);
    std::vector<quint8> lowest(reinterpret_cast<const quint8*>(themes.front().constData()),
                               reinterpret_cast<const quint8*>(themes.front().constData()) + size);
    std::vector<quint8> highest = lowest;
    for (size_t t = 1; t < themes.size(); ++t) {
        const auto* bytes = reinterpret_cast<const quint8*>(themes[t].constData());
        for (qint64 i = 0; i < size; ++i) {
            lowest[size_t(i)] = std::min(lowest[size_t(i)], bytes[i]);
            highest[size_t(i)] = std::max(highest[size_t(i)], bytes[i]);
        }
    }
    // Written without branches, so that the compiler handles many bytes at once.
    for (qint64 i = 0; i < size; ++i) {
        const quint8 low = lowest[size_t(i)];
        const quint8 high = highest[size_t(i)];
        const bool varies = low != high;
        traits[size_t(i)] = quint8((varies ? Varies : 0) | (varies && high >= 2 ? AboveFlag : 0)
                                   | (varies && high > 100 ? AboveTransparency : 0)
                                   | (varies && quint8(high - low) >= WideSpread ? Wide : 0)
                                   | (high <= 100 ? AtMost100 : 0) | (high <= 1 ? AtMost1 : 0));
    }
    const std::vector<Stretch> leftOut = LeftOut(size, pictures);
    for (const auto& [first, end] : leftOut)
        std::for_each(traits.begin() + first, traits.begin() + end, [](quint8& trait) { trait |= Excluded; });
    // Only the bytes compared are looked at from here on: in a theme of pictures they are few.
    const std::vector<Stretch> compared = Compared(size, leftOut);
    for (const auto& [first, end] : compared) {
        result.comparedBytes += end - first;
        result.varyingBytes +=
            std::count_if(traits.begin() + first, traits.begin() + end, [](quint8 trait) { return trait & Varies; });
    }

    // Colour candidates, strongest first; a candidate whose colour bytes overlap a stronger one is
    // the same colour read a byte or two off. Among equals, an address divisible by 4, then by 2.
    struct Candidate
    {
        qint64 address;
        double score;
    };
    std::vector<Candidate> candidates;
    for (const auto& [first, end] : compared) {
        for (qint64 a = first; a < end && a + TransparencyDistance < size; ++a) {
            const double score = ColorScore(traits, a);
            if (score >= MinColorScore - 1e-9)
                candidates.push_back({a, score});
        }
    }
    const auto alignment = [](qint64 a) { return a % 4 == 0 ? 2 : a % 2 == 0 ? 1 : 0; };
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& x, const Candidate& y) {
        if (x.score != y.score)
            return x.score > y.score;
        return alignment(x.address) > alignment(y.address);
    });
    std::vector<bool> taken(size_t(size), false); // colour bytes of a proposed colour
    std::vector<EntryProposal> colors;
    for (const Candidate& candidate : candidates) {
        const qint64 a = candidate.address;
        if (taken[size_t(a)] || taken[size_t(a + 1)] || taken[size_t(a + 2)])
            continue;
        taken[size_t(a)] = taken[size_t(a + 1)] = taken[size_t(a + 2)] = true;
        EntryProposal proposal;
        proposal.kind = MapKind::Colors;
        proposal.address = a;
        proposal.score = std::min(1.0, candidate.score);
        for (const QByteArray& theme : themes) {
            const auto* bytes = reinterpret_cast<const quint8*>(theme.constData());
            proposal.colors.push_back(MakeScreenColor(bytes[a + 2], bytes[a + 1], bytes[a]));
            proposal.transparencies.push_back(bytes[a + TransparencyDistance]);
        }
        colors.push_back(std::move(proposal));
    }
    std::vector<bool> transparency(size_t(size), false);
    for (const EntryProposal& color : colors)
        transparency[size_t(color.address + TransparencyDistance)] = true;

    for (const auto& [first, end] : compared) {
        for (qint64 a = first; a < end; ++a) {
            const quint8 trait = traits[size_t(a)];
            if (!(trait & Varies) || !(trait & AtMost1) || taken[size_t(a)] || transparency[size_t(a)])
                continue;
            EntryProposal proposal;
            proposal.kind = MapKind::FontBold;
            proposal.address = a;
            proposal.score = FlagScore(traits, a);
            for (const QByteArray& theme : themes)
                proposal.flags.push_back(quint8(theme[a]));
            result.entries.push_back(std::move(proposal));
        }
    }
    for (EntryProposal& color : colors)
        result.entries.push_back(std::move(color));
    std::sort(result.entries.begin(), result.entries.end(),
              [](const EntryProposal& x, const EntryProposal& y) { return x.address < y.address; });
    return result;
}
