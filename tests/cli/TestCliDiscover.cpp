// koravel-cli discover run as a user runs it, on themes of a made-up model and on files that hold
// nothing to find.

#include "support/MadeUpModel.h"
#include "support/ThemeFixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The status stays -1 when RunCli gives up on a process, a value no row expects, so a crash or a
// timeout fails the status comparison.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Runs the tool to its end and collects both output streams as UTF-8. A tool that does not start,
// crashes or takes longer than 120 seconds gives a default Run: status -1 and empty texts.
Run RunCli(const QStringList& arguments)
{
    QProcess process;
    // Starts from the environment of the test itself, so that the tool keeps the search paths and
    // display settings it needs; only the language is replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en")); // the rows quote the English texts
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KORAVEL_CLI), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Counts the entries of a map file. Only the start of a line is looked at, so comment lines and
// blank lines add nothing, and the "\r" that splitting at "\n" leaves at the end of a CRLF line
// does no harm.
int EntryLines(const QByteArray& map)
{
    int count = 0;
    for (const QByteArray& line : map.split('\n'))
        count += line.startsWith("0x") ? 1 : 0;
    return count;
}

} // namespace

class TestCliDiscover : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void writesMapsTheCheckTakes();
    void jsonGivesEveryProposal();

private:
    [[nodiscard]] QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Puts real paths in place of the %name marks in each argument.
    [[nodiscard]] QStringList Expand(const QStringList& arguments) const;
    // Shared by all the tests and rows. A row that expects no maps therefore names an output
    // folder that no other row writes to, or maps left there would fail it.
    QTemporaryDir m_dir;
};

void TestCliDiscover::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The addresses and counts quoted in the rows, such as 0x9C41 and 22 colours, belong to this
    // model; picking another one means working them out again.
    const MadeUpModel model = MadeUpModels().at(1);
    for (int i = 0; i < 4; ++i)
        QVERIFY(WriteFile(Path(QStringLiteral("theme%1.sty").arg(i + 1)), MadeUpTheme(model, i)));
    QByteArray text;
    // Whole sentences are added until the text is at least as long as a largest theme, and left()
    // then cuts it to exactly that size. Both text files thus pass as themes by size and differ in
    // no byte.
    while (text.size() < LargestTheme)
        text += "Plain text, the same in both files: menu, clock, idle screen. ";
    QVERIFY(WriteFile(Path("text1.sty"), text.left(LargestTheme)));
    QVERIFY(WriteFile(Path("text2.sty"), text.left(LargestTheme)));
    // A pair around the lower size limit: this file is just large enough to be read as a theme,
    // the next one is a byte too short and must be refused.
    QVERIFY(WriteFile(Path("small.sty"), QByteArray(SmallestTheme, '\x11')));
    QVERIFY(WriteFile(Path("short.sty"), QByteArray(SmallestTheme - 1, '\x11')));
    // A plain file, so that no folder can be made below it.
    QVERIFY(WriteFile(Path("afile"), "x"));
}

// The data function only knows fixture names, since the temporary folder differs from run to run.
// "%out/new" becomes the folder's path followed by "/out/new". No name in the list begins with
// another one, so the order of the replacements does not matter.
QStringList TestCliDiscover::Expand(const QStringList& arguments) const
{
    QStringList expanded;
    for (QString argument : arguments) {
        for (const char* name : {"theme1.sty", "theme2.sty", "theme3.sty", "theme4.sty", "text1.sty", "text2.sty",
                                 "small.sty", "short.sty", "afile", "out", "probe.sty"})
            argument.replace(u'%' + QLatin1String(name), Path(QLatin1String(name)));
        expanded << argument;
    }
    return expanded;
}

void TestCliDiscover::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // %name stands for the fixture of that name
    // 0 when something was found or help was asked for, 1 when nothing was found or the themes
    // were refused, 2 for wrong arguments or an output folder that cannot be made.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // standard output holds this
    QTest::addColumn<QString>("err"); // standard error holds this
    // Looked at only in rows that pass --out; in the others the value has no effect.
    QTest::addColumn<bool>("mapsWritten");

    const QStringList themes {"%theme1.sty", "%theme2.sty", "%theme3.sty", "%theme4.sty"};
    QTest::newRow("four themes") << (QStringList {"discover"} + themes + QStringList {"--out", "%out/new"}) << 0
                                 << "Pictures: 2\n  0x9C41, high byte first"
                                 << "" << true;
    QTest::newRow("four themes: colours") << (QStringList {"discover"} + themes + QStringList {"--out", "%out/new"})
                                          << 0 << "Colours: 22\n  0x1235, score 1.00"
                                          << "" << true;
    // Colours need a comparison between themes, so a single one yields pictures alone; all three
    // map files are written all the same.
    QTest::newRow("one theme: its pictures only") << QStringList {"discover", "%theme1.sty", "--out", "%out/one"} << 0
                                                  << "Colours and font weights: give two or more themes"
                                                  << "" << true;
    QTest::newRow("with a probe") << QStringList {"discover", "%theme1.sty", "%theme2.sty", "--out",
                                                  "%out/p",   "--probe",     "%probe.sty"}
                                  << 0 << "Probe theme: %probe.sty (22 colours, legend at 0x9C41)"
                                  << "" << true;
    // Finding nothing gives status 1 but is no refusal: the maps are still written.
    QTest::newRow("nothing found: two equal texts")
        << QStringList {"discover", "%text1.sty", "%text2.sty", "--out", "%out/text"} << 1
        << "Pictures: 0\nColours: 0\n"
        << "" << true;
    QTest::newRow("nothing found: one flat file")
        << QStringList {"discover", "%small.sty", "--out", "%out/flat"} << 1 << "Pictures: 0\n"
        << "" << true;
    // The smaller file is accepted when given alone, as the row above shows, so it is the
    // difference in size that is refused here.
    QTest::newRow("themes of two sizes") << QStringList {"discover", "%theme1.sty", "%small.sty", "--out", "%out/sizes"}
                                         << 1 << ""
                                         << "Themes of different sizes" << false;
    QTest::newRow("not a theme") << QStringList {"discover", "%theme1.sty", "%short.sty", "--out", "%out/short"} << 1
                                 << ""
                                 << "%short.sty: The chosen file is not a SAMSUNG phone theme." << false;
    QTest::newRow("no --out") << QStringList {"discover", "%theme1.sty"} << 2 << ""
                              << "discover needs --out DIR" << false;
    QTest::newRow("no theme") << QStringList {"discover", "--out", "%out/none"} << 2 << ""
                              << "discover takes one or more arguments" << false;
    QTest::newRow("a folder that cannot be made")
        << QStringList {"discover", "%theme1.sty", "--out", "%afile/maps"} << 2 << ""
        << "%afile/maps" << false;
    QTest::newRow("listed in help") << QStringList {"help"} << 0 << "discover THEME... --out DIR"
                                    << "" << false;
}

void TestCliDiscover::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(bool, mapsWritten);
    const QStringList expanded = Expand(arguments);
    const Run run = RunCli(expanded);
    // The expected text goes through Expand too, because messages may quote a path. An empty one
    // is contained in any output and so checks nothing. The texts come before the status so that a
    // failure prints what the tool said.
    QVERIFY2(run.out.contains(Expand({out}).constFirst()), qPrintable(run.out));
    QVERIFY2(run.err.contains(Expand({err}).constFirst()), qPrintable(run.err));
    QCOMPARE(run.status, status);
    // The folder is the argument right after --out, and each row that has the option gives one, so
    // outAt + 1 is in range. The three maps must be there together or be missing together.
    const qsizetype outAt = expanded.indexOf(QStringLiteral("--out"));
    if (outAt >= 0) {
        const QString folder = expanded[outAt + 1];
        for (const char* map : {"colors.map", "fontbold.map", "pictures.map"})
            QCOMPARE(QFile::exists(folder + u'/' + QLatin1String(map)), mapsWritten);
    }
}

void TestCliDiscover::writesMapsTheCheckTakes()
{
    // An absolute path holds none of the %name marks, so Expand hands it on unchanged.
    const QString folder = Path("checked");
    QCOMPARE(RunCli(Expand({"discover", "%theme1.sty", "%theme2.sty", "%theme3.sty", "--out", folder})).status, 0);
    // The editor's own check finds nothing to say against them, also against the theme.
    const Run check = RunCli(Expand({"check-maps", "--maps", folder, "--theme", "%theme1.sty"}));
    QVERIFY2(check.status == 0, qPrintable(check.out));
    const QByteArray colors = ReadFile(folder + QStringLiteral("/colors.map"));
    // The line breaks on both sides pin whole lines: the two entries follow each other directly,
    // have "?" for a name and end in CRLF.
    QVERIFY(colors.contains("\r\n0x1235=?\r\n0x1241=?\r\n"));
    QVERIFY(!colors.contains("\n0x1100=")); // the serial number is no colour
}

void TestCliDiscover::jsonGivesEveryProposal()
{
    const QString folder = Path("json");
    const Run run = RunCli(
        Expand({"discover", "%theme1.sty", "%theme2.sty", "%theme3.sty", "%theme4.sty", "--out", folder, "--json"}));
    QCOMPARE(run.status, 0);
    const QJsonObject document = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(document["size"].toInteger(), LargestTheme);
    QCOMPARE(document["pictures"].toArray().size(), 2);
    QCOMPARE(document["pictures"].toArray()[0].toObject()["byteOrder"].toString(), QStringLiteral("big"));
    int colors = 0;
    int weights = 0;
    for (const QJsonValue& value : document["proposals"].toArray()) {
        const QJsonObject proposal = value.toObject();
        const double score = proposal["score"].toDouble();
        QVERIFY(score > 0 && score <= 1);
        // One value for each of the four themes given.
        QCOMPARE(proposal["values"].toArray().size(), 4);
        (proposal["kind"].toString() == QStringLiteral("color") ? colors : weights) += 1;
    }
    // The JSON list and the map files must agree: each colour proposal is one "0x" line in
    // colors.map, and each proposal of another kind is one in fontbold.map.
    QCOMPARE(colors, EntryLines(ReadFile(folder + QStringLiteral("/colors.map"))));
    QCOMPARE(weights, EntryLines(ReadFile(folder + QStringLiteral("/fontbold.map"))));
    // The key must be present and hold null: a missing key would read as undefined, for which
    // isNull() is false.
    QVERIFY(document["probe"].isNull());
}

QTEST_GUILESS_MAIN(TestCliDiscover)
#include "TestCliDiscover.moc"
