#pragma once

#include "discover/Discovery.h"
#include "theme/ScreenColor.h"

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <array>
#include <vector>

// The probe theme: a copy of one theme in which every proposed colour entry holds a colour of its own,
// and the first picture shows a legend, each colour as a swatch beside its entry number. Loaded on the
// phone, it shows which element takes which entry.

// count colours, each as far from the others as can be, each component a value that RGB565 keeps
// (red and blue multiples of 8, green of 4), so a swatch in the legend shows exactly the entry's colour.
[[nodiscard]] std::vector<ScreenColor> ProbeColors(int count);

struct LegendItem
{
    int number = 0; // the entry's number among the colour proposals, from 1, in address order
    ScreenColor color = 0;
};

// Where one item lies in the 240x320 legend: its swatch, and its number's digits (one box per digit).
struct LegendCell
{
    QRect swatch;
    QRect number;
};

// The legend shows at most this many items; a phone's screen holds no more in legible digits.
inline constexpr int MaxLegendItems = 80;

// The cells of a legend of count items (at most MaxLegendItems), numbered up to largestNumber.
[[nodiscard]] std::vector<LegendCell> LegendLayout(int count, int largestNumber);

// The digits are drawn as seven segments, black on white, so they need no font and read the same
// everywhere. The box of each digit of a number of digitCount digits within its cell's number box.
[[nodiscard]] std::vector<QRect> DigitBoxes(const QRect& number, int digitCount);
// The boxes of a number of digitCount digits in a cell laid out for numbers of maxDigits: the last
// ones, so numbers stand right-aligned.
[[nodiscard]] std::vector<QRect> NumberBoxes(const QRect& number, int maxDigits, int digitCount);
// The segments of a digit's box, in the order top, upper right, lower right, bottom, lower left,
// upper left, middle; and which of them a digit lights (bit i for segment i).
[[nodiscard]] std::array<QRect, 7> DigitSegments(const QRect& box);
[[nodiscard]] quint8 SegmentsOf(int digit);

// The legend as a 240x320 picture: white, each item's swatch framed in black, its number beside it.
[[nodiscard]] QImage DrawLegend(const std::vector<LegendItem>& items);

struct ProbeTheme
{
    QByteArray bytes;
    std::vector<qint64> addresses; // the colour entries written, in address order
    std::vector<LegendItem> items; // their numbers and colours, in the same order
    qint64 legendOffset = 0; // where the legend was written
    PixelOrder legendOrder = PixelOrder::LowByteFirst;
    int shownInLegend = 0; // the first items the legend shows (at most MaxLegendItems)
};

// The probe made from theme (one of the themes analysed). The legend goes into the first picture
// found, in its byte order; when none was found, into the first fixed picture slot.
[[nodiscard]] ProbeTheme MakeProbeTheme(const QByteArray& theme, const Discovery& discovery);
