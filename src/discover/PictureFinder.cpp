#include "discover/PictureFinder.h"

#include "theme/ThemeLayout.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using ThemeLayout::PictureHeight;
using ThemeLayout::PictureSlotLength;
using ThemeLayout::PictureWidth;

namespace {

constexpr qint64 Pixels = qint64(PictureWidth) * PictureHeight;
// The pixels of a region whose right and lower neighbours both lie inside it: all but the last row.
constexpr qint64 Counted = Pixels - PictureWidth;

// Two neighbours are alike when their colours differ by at most this much: the sum of the red, green
// and blue differences on the 0..255 scale. Neighbours in photographs and gradients mostly differ by a
// few steps of each component; random 16-bit values differ by about 255.
constexpr int SmoothLimit = 64;
// One neighbour pair counts this much at most towards a region's roughness, so that a few hard edges
// do not outweigh the rest.
constexpr int RoughCap = 192;

// A region holds a picture when at least this share of its pixels is like its neighbours without
// being a copy of them, and at most this share is unlike them.
constexpr double MinSmoothShare = 0.35;
constexpr double MaxRoughShare = 0.25;

// How far, in bytes, the exact start is looked for around a region chosen: a picture and the same
// bytes read one byte off, in the other byte order, are nearly as smooth, and so is the picture read a
// pixel off; the rows' ends and the region's edges tell them apart.
constexpr qint64 RefineReach = 2 * PictureWidth;

inline int Distance(quint32 a, quint32 b)
{
    const int red = std::abs(int(a >> 11) - int(b >> 11)) * 8;
    const int green = std::abs(int(a >> 5 & 0x3F) - int(b >> 5 & 0x3F)) * 4;
    const int blue = std::abs(int(a & 0x1F) - int(b & 0x1F)) * 8;
    return red + green + blue;
}

// One way to read the bytes as pixels: starting at an even or an odd byte, low or high byte first.
// Prefix sums over its pixels let any region's counts be taken in constant time.
struct Reading
{
    int parity = 0;
    PixelOrder order = PixelOrder::LowByteFirst;
    qint64 pixels = 0; // how many whole pixels this reading has
    std::vector<qint32> smooth; // prefix counts: like both neighbours, and not equal to both
    std::vector<qint32> rough; // prefix counts: unlike a neighbour
    std::vector<qint64> roughness; // prefix sums of the capped differences to both neighbours
    std::vector<quint8> right; // the capped difference to the right neighbour, halved

    [[nodiscard]] qint64 Regions() const { return pixels - Pixels + 1; } // starting pixels of whole regions
    [[nodiscard]] qint64 ByteOffset(qint64 start) const { return parity + 2 * start; }
    [[nodiscard]] qint64 Smooth(qint64 s) const { return smooth[size_t(s + Counted)] - smooth[size_t(s)]; }
    [[nodiscard]] qint64 Rough(qint64 s) const { return rough[size_t(s + Counted)] - rough[size_t(s)]; }
    [[nodiscard]] qint64 Roughness(qint64 s) const { return roughness[size_t(s + Counted)] - roughness[size_t(s)]; }
    [[nodiscard]] bool Holds(qint64 s) const
    {
        return Smooth(s) >= qint64(MinSmoothShare * Counted) && Rough(s) <= qint64(MaxRoughShare * Counted);
    }
    [[nodiscard]] qint64 Rank(qint64 s) const { return Smooth(s) - Rough(s); }
    // The roughness of a region without the pairs that wrap from the end of one row to the start of
    // the next: those are no neighbours, and differ as much as a picture's two edges do. A region that
    // starts at a picture's true start leaves out exactly those; one that starts a pixel off, smooth
    // pairs instead.
    [[nodiscard]] qint64 RowRoughness(qint64 s) const
    {
        qint64 sum = Roughness(s);
        for (qint64 row = 0; row < PictureHeight - 1; ++row)
            sum -= 2 * qint64(right[size_t(s + row * PictureWidth + PictureWidth - 1)]);
        return sum;
    }
};

Reading Read(QByteArrayView bytes, int parity, PixelOrder order)
{
    Reading reading;
    reading.parity = parity;
    reading.order = order;
    reading.pixels = (bytes.size() - parity) / 2;
    if (reading.pixels < Pixels)
        return reading;

    const auto* data = reinterpret_cast<const uchar*>(bytes.data()) + parity;
    std::vector<quint16> values(size_t(reading.pixels));
    const int low = order == PixelOrder::LowByteFirst ? 0 : 1;
    for (qint64 i = 0; i < reading.pixels; ++i)
        values[size_t(i)] = quint16(data[2 * i + low] | data[2 * i + 1 - low] << 8);

    const qint64 scored = reading.pixels - PictureWidth; // pixels with a pixel below them
    reading.smooth.resize(size_t(scored + 1));
    reading.rough.resize(size_t(scored + 1));
    reading.roughness.resize(size_t(scored + 1));
    reading.right.resize(size_t(scored));
    qint32 smooth = 0;
    qint32 rough = 0;
    qint64 roughness = 0;
    for (qint64 i = 0; i < scored; ++i) {
        const quint32 v = values[size_t(i)];
        const int right = Distance(v, values[size_t(i + 1)]);
        const int below = Distance(v, values[size_t(i + PictureWidth)]);
        if (right > SmoothLimit || below > SmoothLimit)
            ++rough;
        else if (right != 0 || below != 0)
            ++smooth;
        roughness += std::min(right, RoughCap) / 2 * 2 + std::min(below, RoughCap);
        reading.right[size_t(i)] = quint8(std::min(right, RoughCap) / 2);
        reading.smooth[size_t(i + 1)] = smooth;
        reading.rough[size_t(i + 1)] = rough;
        reading.roughness[size_t(i + 1)] = roughness;
    }
    return reading;
}

} // namespace

std::vector<PictureRegion> FindPictures(QByteArrayView bytes)
{
    std::vector<PictureRegion> found;
    if (bytes.size() < PictureSlotLength)
        return found;

    std::array<Reading, 4> readings = {
        Read(bytes, 0, PixelOrder::LowByteFirst), Read(bytes, 0, PixelOrder::HighByteFirst),
        Read(bytes, 1, PixelOrder::LowByteFirst), Read(bytes, 1, PixelOrder::HighByteFirst)};
    const auto readingOf = [&](qint64 offset, PixelOrder order) -> const Reading& {
        return readings[size_t((offset & 1) * 2 + (order == PixelOrder::HighByteFirst ? 1 : 0))];
    };

    // The set of regions, none overlapping, whose smoothness adds up to the most: a region that
    // straddles two pictures lying close together is smooth too, but less so than the two.
    const qint64 starts = bytes.size() - PictureSlotLength + 1;
    std::vector<qint64> gain(size_t(starts), -1);
    std::vector<quint8> gainOrder(size_t(starts), 0);
    for (qint64 offset = 0; offset < starts; ++offset) {
        for (const PixelOrder order : {PixelOrder::LowByteFirst, PixelOrder::HighByteFirst}) {
            const Reading& reading = readingOf(offset, order);
            const qint64 s = offset / 2;
            if (reading.Holds(s) && reading.Rank(s) > gain[size_t(offset)]) {
                gain[size_t(offset)] = reading.Rank(s);
                gainOrder[size_t(offset)] = order == PixelOrder::HighByteFirst ? 1 : 0;
            }
        }
    }
    // best[b]: the largest sum of regions that end by byte b.
    std::vector<qint64> best(size_t(bytes.size() + 1), 0);
    for (qint64 b = PictureSlotLength; b <= bytes.size(); ++b) {
        best[size_t(b)] = best[size_t(b - 1)];
        const qint64 offset = b - PictureSlotLength;
        if (gain[size_t(offset)] > 0)
            best[size_t(b)] = std::max(best[size_t(b)], best[size_t(offset)] + gain[size_t(offset)]);
    }
    std::vector<PictureRegion> chosen;
    for (qint64 b = bytes.size(); b >= PictureSlotLength;) {
        const qint64 offset = b - PictureSlotLength;
        if (best[size_t(b)] != best[size_t(b - 1)] && gain[size_t(offset)] > 0
            && best[size_t(b)] == best[size_t(offset)] + gain[size_t(offset)]) {
            chosen.push_back(
                {offset, gainOrder[size_t(offset)] ? PixelOrder::HighByteFirst : PixelOrder::LowByteFirst, 0});
            b = offset;
        } else {
            --b;
        }
    }
    std::reverse(chosen.begin(), chosen.end());

    // Each region's exact start and byte order, near where it was chosen. Each is settled on its own:
    // two pictures that lie back to back were chosen a little off as often as not.
    for (const PictureRegion& region : chosen) {
        const qint64 near = region.offset;
        PictureRegion exact = region;
        qint64 least = readingOf(near, exact.order).RowRoughness(near / 2);
        for (qint64 offset = std::max<qint64>(0, near - RefineReach);
             offset <= std::min<qint64>(starts - 1, near + RefineReach); ++offset) {
            for (const PixelOrder order : {PixelOrder::LowByteFirst, PixelOrder::HighByteFirst}) {
                const Reading& reading = readingOf(offset, order);
                const qint64 s = offset / 2;
                if (!reading.Holds(s))
                    continue;
                const qint64 roughness = reading.RowRoughness(s);
                // Ties go to the nearer start, then to the editor's own byte order.
                if (roughness < least
                    || (roughness == least && std::abs(offset - near) < std::abs(exact.offset - near))) {
                    least = roughness;
                    exact = {offset, order, 0};
                }
            }
        }
        exact.score = double(readingOf(exact.offset, exact.order).Smooth(exact.offset / 2)) / double(Counted);
        const bool overlaps = std::any_of(found.begin(), found.end(), [&](const PictureRegion& other) {
            return exact.offset < other.offset + PictureSlotLength && other.offset < exact.offset + PictureSlotLength;
        });
        if (!overlaps)
            found.push_back(exact);
    }
    std::sort(found.begin(), found.end(),
              [](const PictureRegion& a, const PictureRegion& b) { return a.offset < b.offset; });
    return found;
}

bool InsidePicture(const std::vector<PictureRegion>& regions, qint64 offset)
{
    return std::any_of(regions.begin(), regions.end(), [offset](const PictureRegion& region) {
        return offset >= region.offset && offset < region.offset + PictureSlotLength;
    });
}
