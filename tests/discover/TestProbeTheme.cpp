// The probe theme: every proposed colour entry holds a colour of its own, and the legend in the first
// picture, decoded back from the theme's bytes, shows each colour beside its readable number.

#include "discover/ProbeTheme.h"
#include "pictures/PictureSlot.h"
#include "pictures/Rgb565.h"
#include "support/MadeUpModel.h"
#include "theme/ThemeStream.h"

#include <QTest>

#include <set>

Q_DECLARE_METATYPE(MadeUpModel)

namespace {

// The number the seven-segment digits in the box show, read from the picture; -1 when a digit is
// none of 0..9.
int ReadNumber(const QImage& legend, const QRect& box, int maxDigits, int digitCount)
{
    int number = 0;
    // The boxes are laid out for the widest number in the legend, while digitCount says how many
    // digits this number has.
    for (const QRect& digitBox : NumberBoxes(box, maxDigits, digitCount)) {
        const std::array<QRect, 7> segments = DigitSegments(digitBox);
        quint8 lit = 0;
        // Each segment is judged by its middle pixel alone, dark meaning lit. Segment s sets bit
        // s, the same order SegmentsOf uses: with only segments 1 and 2 dark, lit is 2 + 4 = 6.
        for (size_t s = 0; s < segments.size(); ++s) {
            if (qGray(legend.pixel(segments[s].center())) < 64)
                lit |= quint8(1u << s);
        }
        int digit = -1;
        for (int d = 0; d <= 9; ++d) {
            if (SegmentsOf(d) == lit)
                digit = d;
        }
        // One unreadable digit spoils the whole number, so a damaged digit cannot pass for a
        // shorter number.
        if (digit < 0)
            return -1;
        // Digits are read from the left: 1 and then 2 give 1 * 10 + 2 = 12.
        number = number * 10 + digit;
    }
    return number;
}

QImage DecodeLegend(const ProbeTheme& probe)
{
    // Works on a copy, so the probe's own bytes stay as they were for the other checks.
    QByteArray bytes = probe.bytes;
    if (probe.legendOrder == PixelOrder::HighByteFirst) {
        // The decoder expects the low byte first, so the two bytes of each pixel are swapped when
        // the legend was written the other way. The step of 2 relies on an even slot length.
        for (qint64 i = probe.legendOffset; i < probe.legendOffset + ThemeLayout::PictureSlotLength; i += 2)
            std::swap(bytes[i], bytes[i + 1]);
    }
    ThemeStream stream(bytes);
    return DecodePictureSlot(stream, probe.legendOffset);
}

} // namespace

class TestProbeTheme : public QObject
{
    Q_OBJECT

private slots:
    void colorsAreDistinct_data();
    void colorsAreDistinct();
    void legendIsReadable_data();
    void legendIsReadable();
    void withoutPicturesTheLegendGoesToTheFirstSlot();
};

void TestProbeTheme::colorsAreDistinct_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("leastDistance"); // between any two colours, on the 0..255 scale
    // A single colour has no pair to measure, so its distance is 0 here and the check skips it.
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("8") << 8 << 160;
    QTest::newRow("27") << 27 << 85;
    QTest::newRow("80, as many as the legend shows") << 80 << 60;
    QTest::newRow("300") << 300 << 30;
}

void TestProbeTheme::colorsAreDistinct()
{
    QFETCH(int, count);
    QFETCH(int, leastDistance);
    const std::vector<ScreenColor> colors = ProbeColors(count);
    QCOMPARE(int(colors.size()), count);
    // A set keeps one of each value, so an equal size means that no colour occurs twice.
    QCOMPARE(int(std::set<ScreenColor>(colors.begin(), colors.end()).size()), count);
    int least = std::numeric_limits<int>::max();
    for (size_t i = 0; i < colors.size(); ++i) {
        // Every colour is one RGB565 keeps exactly, so the legend's swatch shows the entry's own colour.
        QCOMPARE(Rgb565ToColor(ColorToRgb565(colors[i])), colors[i]);
        // With j below i each pair is measured once and no colour is compared with itself.
        for (size_t j = 0; j < i; ++j) {
            const QColor a = ToQColor(colors[i]);
            const QColor b = ToQColor(colors[j]);
            // Straight-line distance in red, green and blue, cut to a whole number: differences of
            // 100, 50 and 0 give 111.8 and count as 111.
            const int distance = int(std::sqrt(double((a.red() - b.red()) * (a.red() - b.red())
                                                      + (a.green() - b.green()) * (a.green() - b.green())
                                                      + (a.blue() - b.blue()) * (a.blue() - b.blue()))));
            least = std::min(least, distance);
        }
    }
    QVERIFY2(count == 1 || least >= leastDistance, qPrintable(QString::number(least)));
}

void TestProbeTheme::legendIsReadable_data()
{
    QTest::addColumn<MadeUpModel>("model");
    for (const MadeUpModel& model : MadeUpModels())
        QTest::newRow(qPrintable(model.name)) << model;
    MadeUpModel many = MadeUpModels().front();
    many.name = QStringLiteral("many colours");
    many.colorBlocks = {{0x610, 16, 30}, {0x9D0, 12, 5}};
    // Without flags, none can fall among the enlarged colour blocks.
    many.flagBlocks.clear();
    QTest::newRow("more colours than the legend holds") << many;
}

void TestProbeTheme::legendIsReadable()
{
    QFETCH(MadeUpModel, model);
    const std::vector<QByteArray> themes = MadeUpThemes(model, 4);
    const Discovery discovery = Discover(themes);
    // The probe is made from the second theme, while the entries come from comparing all four, so
    // the bytes are checked against that theme alone below.
    const ProbeTheme probe = MakeProbeTheme(themes[1], discovery);

    QCOMPARE(probe.bytes.size(), themes[1].size());
    QCOMPARE(probe.legendOffset, model.pictures.front().offset);
    QCOMPARE(probe.legendOrder == PixelOrder::HighByteFirst, model.pictures.front().bigEndian);
    const qint64 colorCount = discovery.Count(MapKind::Colors);
    QCOMPARE(qint64(probe.items.size()), colorCount);
    // Every colour entry gets an item and a colour of its own, but the legend stops at its limit;
    // entries beyond it are changed in the theme without being shown.
    QCOMPARE(probe.shownInLegend, int(std::min<qint64>(colorCount, MaxLegendItems)));

    // Each entry holds its item's colour; every other byte outside the legend is the theme's own.
    QByteArray expected = themes[1];
    for (size_t i = 0; i < probe.items.size(); ++i) {
        const ScreenColor c = probe.items[i].color;
        QCOMPARE(probe.items[i].number, int(i) + 1);
        // The highest of the three colour bytes goes to the lowest address: 0x102030 is stored as
        // 10 20 30. Only these three bytes are replaced, so the entry's transparency has to stay
        // as the theme had it.
        expected[probe.addresses[i]] = char(c >> 16 & 0xFF);
        expected[probe.addresses[i] + 1] = char(c >> 8 & 0xFF);
        expected[probe.addresses[i] + 2] = char(c & 0xFF);
    }
    // The legend is copied from the result itself, which takes it out of this comparison; its
    // content is checked from the decoded picture further down.
    expected.replace(probe.legendOffset, ThemeLayout::PictureSlotLength,
                     probe.bytes.mid(probe.legendOffset, ThemeLayout::PictureSlotLength));
    QVERIFY(probe.bytes == expected);

    // The legend, decoded from the bytes: each swatch in its colour, each number readable.
    const QImage legend = DecodeLegend(probe);
    const std::vector<LegendCell> cells = LegendLayout(probe.shownInLegend, probe.shownInLegend);
    // Taken from the largest number shown, so every cell is laid out alike: with 80 items it is 2,
    // and item 7 has one digit in a cell made for two.
    const int digits = int(QString::number(probe.shownInLegend).size());
    for (int i = 0; i < probe.shownInLegend; ++i) {
        const LegendCell& cell = cells[size_t(i)];
        QVERIFY(cell.swatch.width() >= 10 && cell.swatch.height() >= 10);
        QVERIFY(cell.number.height() >= 14); // large enough to read on the phone
        // Samples the middle and two opposite corners, each moved 2 pixels inwards, to show that
        // the colour fills the swatch and that no edge is touched.
        for (const QPoint at :
             {cell.swatch.center(), cell.swatch.topLeft() + QPoint(2, 2), cell.swatch.bottomRight() - QPoint(2, 2)})
            QCOMPARE(FromQColor(legend.pixelColor(at)), probe.items[size_t(i)].color);
        const QString number = QString::number(probe.items[size_t(i)].number);
        QCOMPARE(ReadNumber(legend, cell.number, digits, int(number.size())), probe.items[size_t(i)].number);
    }
}

void TestProbeTheme::withoutPicturesTheLegendGoesToTheFirstSlot()
{
    MadeUpModel model = MadeUpModels().front();
    model.pictures.clear();
    const std::vector<QByteArray> themes = MadeUpThemes(model, 2);
    const Discovery discovery = Discover(themes);
    QVERIFY(discovery.pictures.empty());
    const ProbeTheme probe = MakeProbeTheme(themes[0], discovery);
    // With no picture found, the legend falls back to the first fixed slot of the standard layout.
    QCOMPARE(probe.legendOffset, ThemeLayout::PictureSlotOffsets[0]);
    // RGB565 keeps 5 bits of red and blue and 6 of green, and the lost low bits come back as
    // zeros: 31 * 8 = 248 and 63 * 4 = 252. The corner pixel is plain background, outside any
    // swatch or digit.
    QCOMPARE(DecodeLegend(probe).pixelColor(0, 0), QColor(248, 252, 248)); // white, as RGB565 keeps it
}

// QImage needs no GUI application, so these tests also run without a display.
QTEST_GUILESS_MAIN(TestProbeTheme)
#include "TestProbeTheme.moc"
