// The entry proposals on themes of made-up models, against their known layout: precision and recall
// of the colour and font-weight entries, with 2, 4 and 8 themes of each model.

#include "discover/Discovery.h"
#include "discover/EntryProposer.h"
#include "support/MadeUpModel.h"

#include <QTest>

#include <set>

// Lets QTest carry the model in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(MadeUpModel)

namespace {

// Counts for one kind of entry, from which the ratios follow. With 40 known entries, 38 proposed
// and 36 of them right, precision is 36/38, about 0.95, and recall 36/40, or 0.9. A ratio over
// nothing is 1, so a model without entries of a kind meets every floor.
struct Measure
{
    int proposed = 0;
    int right = 0;
    int known = 0;
    int varying = 0; // known entries whose bytes differ between the themes given

    [[nodiscard]] double Precision() const { return proposed == 0 ? 1.0 : double(right) / proposed; }
    [[nodiscard]] double Recall() const { return known == 0 ? 1.0 : double(right) / known; }
    [[nodiscard]] double RecallOfVarying() const { return varying == 0 ? 1.0 : double(right) / varying; }
};

// Counts how the proposals of one kind match the known addresses. Only an exact address is right:
// a colour proposed one byte off is a wrong proposal and also leaves the known one unfound. The
// width is the number of bytes an entry is compared over, 3 for a colour and 1 for a font weight.
Measure Compare(const Discovery& discovery, MapKind kind, const std::vector<qint64>& known,
                const std::vector<QByteArray>& themes, int width)
{
    Measure measure;
    const std::set<qint64> truth(known.begin(), known.end());
    for (const EntryProposal& entry : discovery.proposals.entries) {
        if (entry.kind != kind)
            continue;
        ++measure.proposed;
        measure.right += truth.count(entry.address) ? 1 : 0;
    }
    measure.known = int(known.size());
    for (const qint64 address : known) {
        bool varies = false;
        // Comparing with the first theme is enough: if all equal the first, they equal each other.
        for (const QByteArray& theme : themes)
            varies = varies || theme.mid(address, width) != themes.front().mid(address, width);
        measure.varying += varies ? 1 : 0;
    }
    return measure;
}

} // namespace

class TestEntryProposer : public QObject
{
    Q_OBJECT

private slots:
    void proposesTheKnownEntries_data();
    void proposesTheKnownEntries();
    void givesEachThemesValues();
    void leavesOutPicturesTextsAndUnchangedBytes();
    void sizesMustAgree();
    void saysWhatMoreThemesWouldShow();
};

void TestEntryProposer::proposesTheKnownEntries_data()
{
    QTest::addColumn<MadeUpModel>("model");
    QTest::addColumn<int>("themes");
    // The least precision and recall accepted for colours and for font weights.
    QTest::addColumn<double>("colorFloor");
    QTest::addColumn<double>("flagFloor");
    for (const MadeUpModel& model : MadeUpModels()) {
        // The floors rise with the number of themes, because an entry with the same value in all
        // of them leaves no difference to find. If both values of a flag were equally likely, two
        // themes would agree in half the cases, four in 1 of 8 and eight in 1 of 128; colours have
        // far more values and seldom coincide.
        QTest::addRow("%s, 2 themes", qPrintable(model.name)) << model << 2 << 0.85 << 0.3;
        QTest::addRow("%s, 4 themes", qPrintable(model.name)) << model << 4 << 0.95 << 0.75;
        QTest::addRow("%s, 8 themes", qPrintable(model.name)) << model << 8 << 0.95 << 0.95;
    }
}

void TestEntryProposer::proposesTheKnownEntries()
{
    QFETCH(MadeUpModel, model);
    QFETCH(int, themes);
    QFETCH(double, colorFloor);
    QFETCH(double, flagFloor);

    const std::vector<QByteArray> given = MadeUpThemes(model, themes);
    const Discovery discovery = Discover(given);
    // Checked first, since the bytes of a missed picture would stay open to being taken for
    // colours.
    QCOMPARE(discovery.pictures.size(), model.pictures.size());
    const Measure colors = Compare(discovery, MapKind::Colors, model.ColorAddresses(), given, 3);
    const Measure flags = Compare(discovery, MapKind::FontBold, model.FlagAddresses(), given, 1);
    qInfo("%s, %d themes: colours precision %.2f recall %.2f (%d of %d known, %d of them vary, %d proposed); "
          "font weights precision %.2f recall %.2f (%d of %d known, %d of them vary, %d proposed)",
          qPrintable(model.name), themes, colors.Precision(), colors.Recall(), colors.right, colors.known,
          colors.varying, colors.proposed, flags.Precision(), flags.Recall(), flags.right, flags.known, flags.varying,
          flags.proposed);
    QVERIFY(colors.Precision() >= colorFloor);
    QVERIFY(colors.Recall() >= colorFloor);
    // Font weights are held to the colour floor for precision. Few themes excuse missing a flag,
    // not proposing a wrong one, so the lower floor applies to recall only.
    QVERIFY(flags.Precision() >= colorFloor);
    QVERIFY(flags.Recall() >= flagFloor);
    // Whatever differs between the themes is found: what is missed is what stayed the same.
    QVERIFY(colors.RecallOfVarying() >= 0.9);
    QVERIFY(flags.RecallOfVarying() >= 0.99);
}

void TestEntryProposer::givesEachThemesValues()
{
    // Everything is zero except what the loop writes: a colour at 0x800, its transparency 8 bytes
    // further on and a flag at 0x900.
    std::vector<QByteArray> themes(3, QByteArray(4096, '\0'));
    const quint8 colors[3][3] = {{0x10, 0x20, 0x30}, {0xF0, 0x80, 0x05}, {0x44, 0x99, 0xEE}};
    for (int t = 0; t < 3; ++t) {
        for (int c = 0; c < 3; ++c)
            themes[size_t(t)][0x800 + c] = char(colors[t][c]);
        // Gives 0, 40 and 80, all within the 100 a transparency may reach.
        themes[size_t(t)][0x808] = char(t * 40);
        // Gives 0, 1, 0, so the flag differs between neighbouring themes.
        themes[size_t(t)][0x900] = char(t % 2);
    }
    const EntryProposals proposals = ProposeEntries(themes, {});
    // The transparency byte differs between the themes too, but belongs to the colour and must not
    // become a third entry.
    QCOMPARE(proposals.entries.size(), size_t(2));
    const EntryProposal& color = proposals.entries[0];
    QCOMPARE(color.kind, MapKind::Colors);
    QCOMPARE(color.address, qint64(0x800));
    // An entry's bytes come back in reverse order: 10 20 30 in the file is MakeScreenColor(0x30,
    // 0x20, 0x10).
    QCOMPARE(color.colors,
             (std::vector<ScreenColor> {MakeScreenColor(0x30, 0x20, 0x10), MakeScreenColor(0x05, 0x80, 0xF0),
                                        MakeScreenColor(0xEE, 0x99, 0x44)}));
    QCOMPARE(color.transparencies, (std::vector<quint8> {0, 40, 80}));
    QVERIFY(color.score >= MinColorScore && color.score <= 1.0);
    const EntryProposal& flag = proposals.entries[1];
    QCOMPARE(flag.kind, MapKind::FontBold);
    QCOMPARE(flag.address, qint64(0x900));
    QCOMPARE(flag.flags, (std::vector<quint8> {0, 1, 0}));
}

void TestEntryProposer::leavesOutPicturesTextsAndUnchangedBytes()
{
    std::vector<QByteArray> themes(2, QByteArray(ThemeLayout::MinThemeSize, '\0'));
    // A colour that differs inside a picture region and one inside the theme name; a flag that differs
    // in the dial reference; a colour whose transparency byte is above 100; a colour the same in both.
    for (int t = 0; t < 2; ++t) {
        const char c = char(t ? 0xC0 : 0x30);
        // In turn: inside the picture that starts at 4000, inside the theme name, the colour
        // spoilt by its transparency, and the one colour that should be proposed.
        for (const qint64 at : {qint64(5000), qint64(20), qint64(0x610), qint64(0x710)}) {
            themes[size_t(t)][at] = themes[size_t(t)][at + 1] = themes[size_t(t)][at + 2] = c;
        }
        // 0x618 lies 8 bytes after the colour at 0x610, where its transparency is read; 200 is out
        // of range, so that colour is dropped.
        themes[size_t(t)][0x618] = char(200);
        themes[size_t(t)][0x730] = char(0x77);
        themes[size_t(t)][0x731] = char(0x77);
        themes[size_t(t)][0x732] = char(0x77);
        // Goes from 0 to 1 like a real flag, so only its place in the dial reference keeps it out.
        themes[size_t(t)][1300] = char(t);
    }
    const EntryProposals proposals = ProposeEntries(themes, {{4000, PixelOrder::LowByteFirst, 1.0}});
    QCOMPARE(proposals.entries.size(), size_t(1));
    QCOMPARE(proposals.entries[0].address, qint64(0x710));
    // The colour at 0x610 counts here although it was not proposed, while the bytes at 20, 1300
    // and 5000 do not: varying bytes are counted outside the excluded regions, before an entry is
    // judged.
    QCOMPARE(proposals.varyingBytes, qint64(3 + 3)); // 0x610..0x612 and 0x710..0x712
}

void TestEntryProposer::sizesMustAgree()
{
    // Equal sizes give no text at all, so an empty optional means the themes can be compared.
    QVERIFY(!DifferentSizesText({"a.sty", "b.sty"}, {309800, 309800}));
    const std::optional<QString> text = DifferentSizesText({"/x/a.sty", "/y/b.sty"}, {309800, 463436});
    QVERIFY(text);
    QVERIFY(text->contains(QStringLiteral("a.sty: 309800")));
    QVERIFY(text->contains(QStringLiteral("b.sty: 463436")));
}

void TestEntryProposer::saysWhatMoreThemesWouldShow()
{
    QCOMPARE(ThemesThatWouldHelp(2), 8);
    QCOMPARE(ThemesThatWouldHelp(8), 12);
    const QString text = UnchangedEntriesText(3);
    // With even odds, a flag is the same in three themes in 2 of 8 cases, all 0 or all 1, which is
    // the one in 4 the text gives.
    QVERIFY(text.contains(QStringLiteral("одном случае из 4")));
    QVERIFY(text.contains(QStringLiteral("возьмите 8 тем")));
}

QTEST_GUILESS_MAIN(TestEntryProposer)
#include "TestEntryProposer.moc"
