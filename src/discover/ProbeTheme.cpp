/*
 * Builds a probe theme: the given theme with a colour of its own choosing in each proposed colour
 * entry, and a legend picture that pairs those colours with numbers. MakeProbeTheme takes a
 * palette from ProbeColors, writes it at the proposed addresses and hands the numbered colours to
 * DrawLegend. The drawing rests on LegendLayout for the cells and on the digit helpers, which
 * build seven-segment numerals from plain rectangles, so no font is needed. Number n in the legend
 * belongs to element n - 1 of both the addresses and the items, so the two lists must grow
 * together.
 */
#include "discover/ProbeTheme.h"

#include "base/Expects.h"
#include "pictures/PictureSlot.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

// The values of one component on a grid of the given number of steps, from 0 to the largest value
// RGB565 keeps (248 for 5 bits, 252 for 6).
std::vector<int> GridLevels(int steps, int largest, int unit)
{
    // The last level is set outright because the formula would give 256 there. Five steps with
    // largest 248 and unit 8 give 0, 64, 128, 192, 248.
    std::vector<int> levels;
    for (int i = 0; i < steps; ++i)
        levels.push_back(i == steps - 1 ? largest : (i * 256 / (steps - 1)) / unit * unit);
    return levels;
}

// Treats the three colour bytes alike, so their order in the value does not matter. The sum is at
// most 3 * 255 * 255 = 195075, well within an int.
int SquaredDistance(ScreenColor a, ScreenColor b)
{
    int sum = 0;
    for (int shift : {0, 8, 16}) {
        const int d = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
        sum += d * d;
    }
    return sum;
}

} // namespace

std::vector<ScreenColor> ProbeColors(int count)
{
    std::vector<ScreenColor> chosen;
    if (count <= 0)
        return chosen;
    // Farthest-point picking on a grid fine enough for the count: each new colour is the grid point
    // farthest from every colour chosen before, so the first ones are the primaries and their mixes.
    int steps = 5;
    // Steps run 5, 9, 17, 33, each time adding a level between every two neighbours. A count of
    // 130 exceeds 5 * 5 * 5 = 125 and so moves on to 9 steps, or 729 points.
    while (steps * steps * steps < count && steps < 33)
        steps = steps * 2 - 1;
    const std::vector<int> fiveBit = GridLevels(steps, 248, 8);
    const std::vector<int> sixBit = GridLevels(steps, 252, 4);
    std::vector<ScreenColor> grid;
    for (const int r : fiveBit) {
        for (const int g : sixBit) {
            for (const int b : fiveBit)
                grid.push_back(MakeScreenColor(r, g, b));
        }
    }
    // For each grid point, the squared distance to the closest colour chosen so far. It starts at
    // the maximum so that the first colour sets every value, and each later colour can only lower
    // it.
    std::vector<int> nearest(grid.size(), std::numeric_limits<int>::max());
    // Starting from red, the second colour is the opposite corner of the grid: no red, with green
    // and blue at their largest.
    ScreenColor next = MakeScreenColor(248, 0, 0);
    for (int i = 0; i < count; ++i) {
        chosen.push_back(next);
        size_t farthest = 0;
        for (size_t g = 0; g < grid.size(); ++g) {
            nearest[g] = std::min(nearest[g], SquaredDistance(grid[g], next));
            // Ties go to the earlier grid point, so the same count always gives the same colours
            // in the same order.
            if (nearest[g] > nearest[farthest])
                farthest = g;
        }
        next = grid[farthest]; // when the grid is used up, colours repeat
    }
    return chosen;
}

std::vector<LegendCell> LegendLayout(int count, int largestNumber)
{
    KORAVEL_EXPECTS(count >= 0 && count <= MaxLegendItems);
    std::vector<LegendCell> cells;
    // Without this return the row count below would be 0 and the cell height would divide by it.
    if (count == 0)
        return cells;
    // Each cell reserves room for the longest number, which keeps the numbers aligned in a column.
    const int digits = int(QString::number(std::max(1, largestNumber)).size());
    constexpr int Margin = 4;
    constexpr int Gap = 4;
    const int width = ThemeLayout::PictureWidth - 2 * Margin;
    const int height = ThemeLayout::PictureHeight - 2 * Margin;

    // The number of columns that gives the tallest digits.
    int bestColumns = 1;
    int bestDigitHeight = 0;
    for (int columns = 1; columns <= 6; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const int cellWidth = width / columns;
        const int cellHeight = height / rows;
        int digitHeight = std::min(cellHeight - Gap, 64);
        // Digits half as wide as tall, with a gap between them, beside a swatch at least as wide as one.
        while (digitHeight > 0 && digits * (digitHeight / 2 + Gap) + digitHeight / 2 + 2 * Gap > cellWidth)
            --digitHeight;
        // For 20 items with two-digit numbers, 2 columns allow digits 27 high, 3 columns 40 and 4
        // columns only 29, so 3 win. On a tie the smaller number of columns stays.
        if (digitHeight > bestDigitHeight) {
            bestDigitHeight = digitHeight;
            bestColumns = columns;
        }
    }
    const int rows = (count + bestColumns - 1) / bestColumns;
    const int cellWidth = width / bestColumns;
    const int cellHeight = height / rows;
    const int digitWidth = bestDigitHeight / 2;
    const int numberWidth = digits * digitWidth + (digits - 1) * Gap;
    for (int i = 0; i < count; ++i) {
        const int x = Margin + (i / rows) * cellWidth; // down the first column, then the next
        const int y = Margin + (i % rows) * cellHeight;
        LegendCell cell;
        // With 20 two-digit items a cell is 77 wide and its number 44, which leaves a swatch of
        // 25: the remaining 8 are half a gap at either side and a whole one between swatch and
        // number.
        cell.swatch = QRect(x + Gap / 2, y + Gap / 2, cellWidth - numberWidth - 2 * Gap, cellHeight - Gap);
        cell.number = QRect(x + cellWidth - numberWidth - Gap / 2, y + (cellHeight - bestDigitHeight) / 2, numberWidth,
                            bestDigitHeight);
        cells.push_back(cell);
    }
    return cells;
}

std::vector<QRect> DigitBoxes(const QRect& number, int digitCount)
{
    std::vector<QRect> boxes;
    if (digitCount <= 0)
        return boxes;
    // Must equal the Gap in LegendLayout, whose number width this undoes: 44 for two digits gives
    // (44 - 4) / 2 = 20 each.
    const int gap = 4;
    const int width = (number.width() - (digitCount - 1) * gap) / digitCount;
    for (int i = 0; i < digitCount; ++i)
        boxes.emplace_back(number.left() + i * (width + gap), number.top(), width, number.height());
    return boxes;
}

// Aligns a number to the right by laying out boxes for the longest one and dropping the leading
// ones: a 7 among two-digit numbers takes the right box.
std::vector<QRect> NumberBoxes(const QRect& number, int maxDigits, int digitCount)
{
    std::vector<QRect> boxes = DigitBoxes(number, std::max(maxDigits, digitCount));
    boxes.erase(boxes.begin(), boxes.end() - std::min<qsizetype>(digitCount, qsizetype(boxes.size())));
    return boxes;
}

// The order of the rectangles is a contract with SegmentsOf: bit s of its result lights element s
// here. For odd heights the lower half takes the extra row, so the uprights still reach the
// bottom.
std::array<QRect, 7> DigitSegments(const QRect& box)
{
    const int x = box.left();
    const int y = box.top();
    const int w = box.width();
    const int h = box.height();
    const int t = std::max(2, h / 8);
    const int half = h / 2;
    return {QRect(x, y, w, t), // top
            QRect(x + w - t, y, t, half), // upper right
            QRect(x + w - t, y + half, t, h - half), // lower right
            QRect(x, y + h - t, w, t), // bottom
            QRect(x, y + half, t, h - half), // lower left
            QRect(x, y, t, half), // upper left
            QRect(x, y + half - t / 2, w, t)}; // middle
}

// The lowest bit is the top segment; a 1 has bits 1 and 2 set, the two right-hand uprights. Values
// outside 0..9 are clamped, so a character that is no digit, whose digitValue is -1, is drawn as
// 0.
quint8 SegmentsOf(int digit)
{
    static constexpr std::array<quint8, 10> Lit = {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                                   0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};
    return Lit[size_t(std::clamp(digit, 0, 9))];
}

QImage DrawLegend(const std::vector<LegendItem>& items)
{
    QImage legend(ThemeLayout::PictureWidth, ThemeLayout::PictureHeight, QImage::Format_RGB32);
    legend.fill(Qt::white);
    // Items past the limit are left out, which also meets the precondition of LegendLayout.
    const int shown = std::min<int>(int(items.size()), MaxLegendItems);
    int largest = 1;
    for (int i = 0; i < shown; ++i)
        largest = std::max(largest, items[size_t(i)].number);
    const std::vector<LegendCell> cells = LegendLayout(shown, largest);
    const int digits = int(QString::number(largest).size());
    QPainter painter(&legend);
    for (int i = 0; i < shown; ++i) {
        const LegendCell& cell = cells[size_t(i)];
        // The colour is filled one pixel inside the black, leaving a frame that keeps a white or
        // pale swatch visible on the white ground.
        painter.fillRect(cell.swatch, Qt::black);
        painter.fillRect(cell.swatch.adjusted(1, 1, -1, -1), ToQColor(items[size_t(i)].color));
        const QString number = QString::number(items[size_t(i)].number);
        const std::vector<QRect> boxes = NumberBoxes(cell.number, digits, int(number.size()));
        for (qsizetype d = 0; d < number.size(); ++d) {
            const std::array<QRect, 7> segments = DigitSegments(boxes[size_t(d)]);
            const quint8 lit = SegmentsOf(number[d].digitValue());
            for (size_t s = 0; s < segments.size(); ++s) {
                if (lit & (1u << s))
                    painter.fillRect(segments[s], Qt::black);
            }
        }
    }
    return legend;
}

ProbeTheme MakeProbeTheme(const QByteArray& theme, const Discovery& discovery)
{
    ProbeTheme probe;
    ThemeStream stream(theme);
    std::vector<const EntryProposal*> colors;
    for (const EntryProposal& entry : discovery.proposals.entries) {
        // An entry whose three colour bytes would run past the end of the theme is skipped and
        // gets no number.
        if (entry.kind == MapKind::Colors && entry.address + 3 <= theme.size())
            colors.push_back(&entry);
    }
    const std::vector<ScreenColor> palette = ProbeColors(int(colors.size()));
    for (size_t i = 0; i < colors.size(); ++i) {
        const ScreenColor color = palette[i];
        const char bytes[3] = {char(color >> 16 & 0xFF), char(color >> 8 & 0xFF), char(color & 0xFF)};
        stream.SetPosition(colors[i]->address);
        stream.Write(QByteArrayView(bytes, 3)); // blue, green, red
        probe.addresses.push_back(colors[i]->address);
        probe.items.push_back({int(i) + 1, color});
    }
    // Entries beyond the legend's limit are still recoloured and listed; they are merely not
    // drawn.
    probe.shownInLegend = std::min<int>(int(probe.items.size()), MaxLegendItems);

    if (!discovery.pictures.empty()) {
        probe.legendOffset = discovery.pictures.front().offset;
        probe.legendOrder = discovery.pictures.front().order;
    } else {
        probe.legendOffset = ThemeLayout::PictureSlotOffsets[0];
    }
    // If the slot does not fit into the theme, the recoloured bytes are returned without a legend.
    if (SlotFits(quint64(probe.legendOffset), stream.Size())) {
        EncodePictureSlot(stream, probe.legendOffset, DrawLegend(probe.items));
        probe.bytes = stream.Bytes();
        // The picture is encoded low byte first, so for a high-byte-first region the two bytes of
        // each pixel are swapped afterwards.
        if (probe.legendOrder == PixelOrder::HighByteFirst) {
            char* pixel = probe.bytes.data() + probe.legendOffset;
            for (qint64 i = 0; i < ThemeLayout::PictureSlotLength; i += 2)
                std::swap(pixel[i], pixel[i + 1]);
        }
    } else {
        probe.bytes = stream.Bytes();
    }
    return probe;
}
