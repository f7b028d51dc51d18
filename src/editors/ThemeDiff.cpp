/*
 * Compares two themes and assigns their differences to text fields, map entries or plain byte
 * ranges. One Covered map, as long as the shorter theme, passes through all the stages, and each
 * stage marks its bytes before comparing them. The last scan reports differing bytes that nobody
 * marked, so it has to run after the others. Marking does not refuse bytes already marked, so
 * overlapping entries are each compared.
 */
#include "editors/ThemeDiff.h"

#include "editors/ColorEntry.h"
#include "theme/ThemeLayout.h"

#include <algorithm>

namespace {

// Which bytes of the shorter theme something above has compared.
class Covered
{
public:
    explicit Covered(qint64 size)
        : m_bytes(size_t(size), false)
    { }

    // Whether count bytes at offset lie inside; marks them when they do.
    bool Mark(quint64 offset, quint64 count)
    {
        const auto size = quint64(m_bytes.size());
        // Subtracting avoids the sum offset + count, which could wrap for a huge address from a
        // map. With size 10 and offset 8, a count of 2 passes and 3 does not. A refusal marks
        // nothing, so those bytes are left for the final scan.
        if (offset > size || count > size - offset)
            return false;
        std::fill_n(m_bytes.begin() + qsizetype(offset), qsizetype(count), true);
        return true;
    }

    [[nodiscard]] bool operator[](qint64 offset) const { return m_bytes[size_t(offset)]; }

private:
    std::vector<bool> m_bytes;
};

QByteArrayView Span(const QByteArray& bytes, quint64 offset, quint64 count)
{
    return QByteArrayView(bytes).sliced(qsizetype(offset), qsizetype(count));
}

QString ColorText(const QByteArray& bytes, quint64 address)
{
    const auto at = [&](quint64 offset) { return quint8(bytes[qsizetype(address + offset)]); };
    return ColorTextFromBytes(at(0), at(1), at(2));
}

void DiffTextFields(const QByteArray& first, const QByteArray& second, Covered& covered, ThemeDifferences& result)
{
    for (const TextField field : {TextField::ThemeName, TextField::Clock, TextField::Dial}) {
        const TextFieldPlace place = PlaceOf(field);
        // A field that the shorter theme cuts off is not compared as text; the part of it that
        // both themes have is left to the byte scan.
        if (!covered.Mark(quint64(place.offset), quint64(place.length)))
            continue;
        const QByteArray a = first.mid(place.offset, place.length);
        const QByteArray b = second.mid(place.offset, place.length);
        // The raw bytes decide, so a field is reported even when both sides would be shown alike.
        if (a == b)
            continue;
        const bool isReference = field != TextField::ThemeName;
        result.textFields.push_back({field, ShownFieldText(a, isReference), ShownFieldText(b, isReference)});
    }
}

int DifferingPixels(QByteArrayView a, QByteArrayView b)
{
    // A pixel is two bytes and counts once whether one or both differ. The 153600 bytes of a
    // picture thus give at most 76800. The second view must be as long as the first, whose size
    // bounds the loop.
    int count = 0;
    for (qsizetype i = 0; i + 1 < a.size(); i += 2)
        count += a[i] != b[i] || a[i + 1] != b[i + 1];
    return count;
}

} // namespace

ThemeDifferences DiffThemes(const QByteArray& first, const QByteArray& second, const BoundMaps& maps)
{
    ThemeDifferences result;
    const qint64 shorter = std::min(first.size(), second.size());
    Covered covered(shorter);
    DiffTextFields(first, second, covered, result);

    // Transparencies are found in the same pass as colours but collected apart, so that the result
    // lists all colours first and then all transparencies.
    std::vector<EntryDifference> transparencies;
    for (const BoundEntry& entry : maps[size_t(MapKind::Colors)]) {
        if (!entry.fits || !covered.Mark(entry.address, 3))
            continue;
        const QString a = ColorText(first, entry.address);
        const QString b = ColorText(second, entry.address);
        if (a != b)
            result.entries.push_back({EntryPart::Color, entry, a, b, 0, 0, 0});
        const quint64 transparency = entry.address + quint64(TransparencyDistance);
        // The colour is already recorded here, so a missing transparency byte does not lose it.
        // With a shorter theme of 100 bytes and address 95, the colour at 95 to 97 is compared and
        // the transparency at 103 is skipped.
        if (!covered.Mark(transparency, 1))
            continue;
        // The stored bytes are compared without a limit, so 100 against 200 is a difference
        // although TransparencyAt gives 100 for both.
        const int ta = quint8(first[qsizetype(transparency)]);
        const int tb = quint8(second[qsizetype(transparency)]);
        if (ta != tb)
            transparencies.push_back({EntryPart::Transparency, entry, {}, {}, ta, tb, 0});
    }
    result.entries.insert(result.entries.end(), transparencies.begin(), transparencies.end());

    for (const BoundEntry& entry : maps[size_t(MapKind::FontBold)]) {
        if (!entry.fits || !covered.Mark(entry.address, 1))
            continue;
        const int a = quint8(first[qsizetype(entry.address)]);
        const int b = quint8(second[qsizetype(entry.address)]);
        if (a != b)
            result.entries.push_back({EntryPart::FontWeight, entry, {}, {}, a, b, 0});
    }

    const auto slot = quint64(ThemeLayout::PictureSlotLength);
    for (const BoundEntry& entry : maps[size_t(MapKind::Pictures)]) {
        if (!entry.fits || !covered.Mark(entry.address, slot))
            continue;
        const int pixels = DifferingPixels(Span(first, entry.address, slot), Span(second, entry.address, slot));
        if (pixels > 0)
            result.entries.push_back({EntryPart::Picture, entry, {}, {}, 0, 0, pixels});
    }

    for (qint64 i = 0; i < shorter; ++i) {
        if (covered[i] || first[i] == second[i])
            continue;
        const qint64 begin = i;
        // If bytes 5 to 7 differ and byte 8 does not, the range is 5 to 8 with the end excluded.
        // The outer loop then steps over byte 8, which this loop has already ruled out.
        while (i < shorter && !covered[i] && first[i] != second[i])
            ++i;
        result.otherBytes.push_back({begin, i});
    }
    // The tail stays a range of its own: for 100 and 130 bytes it is 100 to 130, even when a
    // differing run ends right at 100.
    if (first.size() != second.size())
        result.otherBytes.push_back({shorter, std::max(first.size(), second.size())});
    return result;
}
