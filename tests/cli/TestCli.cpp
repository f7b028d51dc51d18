// koravel-cli run as a user runs it: a table of command lines with their exit status, what they print
// and the bytes they write.

#include "pictures/AnyPicture.h"
#include "support/Cp1251.h"
#include "support/PictureFiles.h"
#include "support/ThemeFixtures.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// What one run of the program left: exit status and both output streams as text. A default Run
// stands for a run that didn't end normally.
struct Run
{
    // -1 is an exit status that no test here expects, so a crash or a timeout fails the status
    // check instead of passing for a real result.
    int status = -1;
    QString out;
    QString err;
};

// The interface language of a run, as a desktop sets it.
struct Language
{
    const char* language = "en"; // LANGUAGE; empty: unset
    const char* locale = "C.UTF-8"; // LC_ALL; empty: unset
    const char* lang = nullptr; // LANG, when given
};

// Runs the program to its end with the language fixed and the rest of this process's environment
// handed on, which is how the XDG folders set in initTestCase reach it. The default language is
// English, so expected texts don't depend on the machine that runs the tests.
Run RunCli(const QStringList& arguments, const Language& language = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Null and empty both remove the variable instead of setting it to nothing, so a value
    // inherited from the user's session can't show through.
    const auto set = [&environment](const QString& name, const char* value) {
        if (value && *value)
            environment.insert(name, QString::fromUtf8(value));
        else
            environment.remove(name);
    };
    set(QStringLiteral("LANGUAGE"), language.language);
    set(QStringLiteral("LC_ALL"), language.locale);
    set(QStringLiteral("LC_MESSAGES"), nullptr);
    set(QStringLiteral("LANG"), language.lang);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KORAVEL_CLI), arguments);
    // The wait is up to one minute. QProcess gathers the output while it waits, so both streams
    // can be read after the exit.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Fills the whole field with zeros before the text goes in, so nothing of a longer old text stays
// behind it. Both replacements keep the length of the theme. The text must not be longer than the
// field, or it would run over the bytes that follow; an empty text leaves a field of zeros.
void PutText(QByteArray& theme, qint64 offset, qint64 length, const QByteArray& text)
{
    theme.replace(offset, length, QByteArray(length, '\0'));
    theme.replace(offset, text.size(), text);
}

// The theme every row starts from: a byte pattern with three texts, a colour entry of known bytes and
// a bold flag, so that every changed byte shows.
QByteArray FixtureTheme()
{
    // The pattern fills the largest size, 463436 bytes, so the third picture slot fits: 309836 +
    // 153600 = 463436.
    QByteArray theme = PatternTheme(LargestTheme);
    PutText(theme, 8, 100, "Demo");
    PutText(theme, 775, 256, "/Media/Other files/clock.swf");
    PutText(theme, 1287, 256, "/Media/Images/Wallpaper/dial.swf");
    // A colour is stored blue, green, red: the bytes 0a 0b 0c are shown as 0C0B0A.
    theme.replace(0x100, 3, QByteArray::fromHex("0a0b0c"));
    // The transparency of a colour lies 8 bytes after its first byte, here 0x100 + 8 = 0x108.
    theme[0x108] = char(50);
    // This colour sits at the very end: 0x71248 is 463432, so its three bytes end at 463434,
    // inside the theme. Its transparency byte would be at 463440, past the last byte at 463435,
    // which gives the rows an entry with a colour but no transparency.
    theme.replace(0x71248, 3, QByteArray::fromHex("010203"));
    // The two font weight flags differ at the start, 1 for bold and 0 for normal, so edits in both
    // directions change a byte.
    theme[0x200] = char(1);
    theme[0x201] = char(0);
    return theme;
}

// A 240x320 slot of one RGB565 value, low byte first.
QByteArray SlotOf(quint16 value)
{
    QByteArray slot(240 * 320 * 2, '\0');
    // Steps by one pixel of two bytes. Pure red, 0xF800, becomes 00 F8.
    for (qsizetype i = 0; i < slot.size(); i += 2) {
        slot[i] = char(value & 0xFF);
        slot[i + 1] = char(value >> 8);
    }
    return slot;
}

// A BMP header of 24 bits per pixel promising the size, without pixel data.
QByteArray BmpHeaderOnly(qint32 width, qint32 height)
{
    // 54 bytes are the file header of 14 and the picture header of 40, with no byte of a pixel
    // after them.
    QByteArray bmp(54, '\0');
    // Writes a 32-bit number with its lowest byte first, as BMP stores it: 20000 is 0x4E20 and
    // becomes 20 4E 00 00.
    const auto put = [&bmp](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char(value >> (8 * i) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, 54);
    put(10, 54);
    put(14, 40);
    put(18, quint32(width));
    put(22, quint32(height));
    bmp[26] = 1;
    bmp[28] = 24;
    return bmp;
}

} // namespace

// The fixtures are made once in m_dir and shared by the tests, which run the program on them as a
// child process and look at its status, its output and the files it wrote. The shared fixtures
// must stay as they are: a test that changes a theme works on a copy under another name. Expected
// themes are built in memory from m_theme with Edited, so a comparison covers the whole file and
// not just the edited bytes.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void commandLine_data();
    void commandLine();
    void manualSourceSaysTheSummaryOnce();
    void outputMayNameTheInput();
    void infoAsJson();
    void importFitsThePicture_data();
    void importFitsThePicture();
    void exportWritesEveryListedPicture_data();
    void exportWritesEveryListedPicture();
    void diffNamesEachDifference();
    void diffAsJson();
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();
    void jsonIsTheSameInEveryLanguage_data();
    void jsonIsTheSameInEveryLanguage();
    void thumbnail_data();
    void thumbnail();
    void bashCompletes_data();
    void bashCompletes();

private:
    // Joins the name to the temporary folder and doesn't look whether the file exists, so it also
    // serves for outputs and for files that must be missing.
    [[nodiscard]] QString Path(const QString& name) const { return m_dir.filePath(name); }
    // The arguments with %name replaced by the path of that fixture.
    [[nodiscard]] QStringList Expand(const QStringList& arguments) const;
    // Applies the edit to a copy and leaves m_theme alone. The data functions may call it for
    // their rows, because Qt Test runs initTestCase before them.
    [[nodiscard]] QByteArray Edited(const std::function<void(QByteArray&)>& edit) const
    {
        QByteArray theme = m_theme;
        edit(theme);
        return theme;
    }

    // Deletes the folder with everything in it when the test object goes.
    QTemporaryDir m_dir;
    // The bytes of theme.sty, set in initTestCase and only read after that.
    QByteArray m_theme;
};

// Makes the fixtures that the rows name with a percent sign. A failed QVERIFY here makes Qt Test
// skip the tests, so none runs on half a set of files.
void TestCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_theme = FixtureTheme();
    QVERIFY(WriteFile(Path("theme.sty"), m_theme));
    // One byte under the smallest accepted size, 309799 against 309800, to meet the size rule
    // right at its edge.
    QVERIFY(WriteFile(Path("small.sty"), QByteArray(SmallestTheme - 1, 'x')));
    // The first 309800 bytes of the same theme. They still hold the first two picture slots whole,
    // as the second ends at 156200 + 153600 = 309800.
    QVERIFY(WriteFile(Path("smallest.sty"), m_theme.first(SmallestTheme)));
    // Differs from theme.sty in the name field alone, so a diff of the two has one line to say.
    QVERIFY(WriteFile(Path("other.sty"), Edited([](QByteArray& t) { PutText(t, 8, 100, "Other"); })));

    QVERIFY(QDir().mkpath(Path("maps")));
    // Entry numbers follow the lines of the map, without the comment line: 0x7FFFF is entry 2
    // though no theme here reaches that address, and 0x71248 stays entry 3.
    QVERIFY(WriteFile(Path("maps/colors.map"),
                      Cp1251(u"; colours\r\n0x100=Фон меню\r\n0x7FFFF=Вне темы\r\n0x71248=Последний\r\n")));
    QVERIFY(WriteFile(Path("maps/fontbold.map"), Cp1251(u"0x200=Заголовок\r\n0x201=Меню\r\n")));
    // Entry 3 lies outside the theme, so the third slot that can be used is entry 4. Rows below
    // depend on these two ways of counting being different.
    QVERIFY(WriteFile(Path("maps/pictures.map"),
                      Cp1251(u"0xA04=Слот 1\r\n0x26228=Слот 2\r\n0x80000=Вне темы\r\n0x4BA4C=Слот 3\r\n")));
    // The editor's own lookup finds the maps in the user's maps folder; no folder of this machine is seen.
    qputenv("XDG_DATA_HOME", Path("xdg-home").toUtf8());
    // Both variables are set in this process, and RunCli passes them on through the system
    // environment. xdg-dirs stands in for the system folders.
    qputenv("XDG_DATA_DIRS", Path("xdg-dirs").toUtf8());
    QVERIFY(QDir().mkpath(Path("xdg-home/koravel")));
    // The link makes the user's maps folder the same files as %maps, so a run without --maps must
    // give the same entries as one with it.
    QVERIFY(QFile::link(Path("maps"), Path("xdg-home/koravel/maps")));
    // A broken colour map in a system folder, hidden by the user's own.
    QVERIFY(QDir().mkpath(Path("xdg-dirs/koravel/maps")));
    // Both lines give the same address, 0x100, which makes one line with an error.
    QVERIFY(WriteFile(Path("xdg-dirs/koravel/maps/colors.map"), "0x100=a\r\n0x100=b\r\n"));
    QVERIFY(QDir().mkpath(Path("problem")));
    // The second line has no "=", so there is an address without a description.
    QVERIFY(WriteFile(Path("problem/colors.map"), "0x100=ok\r\n0x200\r\n"));
    // An empty folder: no map is there, which is a different case from a map that can't be read.
    QVERIFY(QDir().mkpath(Path("nomaps")));
    // A folder stands under the name of the map, so the name is found but can't be opened as a
    // file.
    QVERIFY(PutFolderInPlaceOf(Path("badmaps/colors.map")));
    QVERIFY(QDir().mkpath(Path("pictures")));

    QImage red(240, 320, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    QVERIFY(red.save(Path("red.bmp"), "BMP"));
    // The same bytes under a name in capitals, so only the extension can make the difference
    // between the two files.
    QVERIFY(QFile::copy(Path("red.bmp"), Path("red.BMP")));
    // One column short of the 240x320 of a slot.
    QVERIFY(red.copy(0, 0, 239, 320).save(Path("narrow.bmp"), "BMP"));
    // The first two bytes say BMP, so the file is taken for one, and the header after them makes
    // no sense.
    QVERIFY(WriteFile(Path("broken.bmp"), QByteArray("BM") + QByteArray(60, '\x7f')));
    QVERIFY(WriteFile(Path("empty.png"), QByteArray()));
    // 20000 x 6000 is 120 million pixels, above the 100 megapixels that the expected message
    // names, in a file of 54 bytes.
    QVERIFY(WriteFile(Path("huge.bmp"), BmpHeaderOnly(20000, 6000)));
    // A wide picture with transparency and fine gradients, so that every way to fit and the dither show.
    QImage wide(400, 200, QImage::Format_ARGB32);
    // Red grows from left to right and green from top to bottom, each from 0 to 255, while blue
    // changes with each step along x or y. The first 20 columns are fully transparent.
    for (int y = 0; y < wide.height(); ++y) {
        for (int x = 0; x < wide.width(); ++x)
            wide.setPixel(x, y, qRgba(x * 255 / 399, y * 255 / 199, (x + y) % 256, x < 20 ? 0 : 255));
    }
    QVERIFY(wide.save(Path("wide.png"), "PNG"));
    // Qt's SVG reader draws text through the font database, which a program without a window lacks.
    QVERIFY(WriteFile(Path("text.svg"),
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"40\">"
                      "<text x=\"2\" y=\"20\" font-size=\"10\">Ко</text></svg>"));
}

// Qt Test calls this before each row. Without it the out.sty of an earlier row would still be
// there, and a row that expects no file would fail, or one that expects a file could pass on old
// bytes.
void TestCli::init()
{
    QFile::remove(Path("out.sty"));
}

// Replaces the names wherever they stand in a text, so it serves for command lines, for expected
// output and for paths that go on after the name, such as "%nomaps/no/out.sty". A name missing
// from the list goes through unchanged, percent sign and all, so a new fixture must be added here
// before a row can use it.
QStringList TestCli::Expand(const QStringList& arguments) const
{
    QStringList expanded;
    for (const QString& argument : arguments) {
        QString text = argument;
        // The percent sign ties a match to the start of the name, so "%maps" isn't found inside
        // "%nomaps", and the comparison minds case, which keeps red.bmp and red.BMP apart.
        // missing.sty is listed but is not made by any test.
        for (const char* name :
             {"theme.sty",  "other.sty", "smallest.sty", "small.sty", "thumb.png", "missing.sty", "nomaps",
              "badmaps",    "problem",   "maps",         "out.sty",   "red.bmp",   "red.BMP",     "narrow.bmp",
              "broken.bmp", "empty.png", "huge.bmp",     "wide.png",  "text.svg",  "pictures"})
            text.replace(u'%' + QLatin1String(name), Path(QLatin1String(name)));
        expanded << text;
    }
    return expanded;
}

void TestCli::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // %name stands for the fixture of that name
    // In these rows 0 is success. 1 is a refusal or a finding, such as a file that is no theme, an
    // entry the map lacks or two themes that differ. 2 is a wrong command line or a file that
    // can't be read or written.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // all of standard output; "~text": it holds text
    QTest::addColumn<QString>("err"); // the same for standard error
    QTest::addColumn<QByteArray>("written"); // what %out.sty holds afterwards; empty: it does not exist

    // Added to the rows that need the maps, so that they read the fixture folder and don't go
    // through the editor's lookup.
    const QStringList maps {"--maps", "%maps"};
    const QString name = QStringLiteral("Новое имя");
    const QByteArray none;

    QTest::newRow("no arguments: the help, on standard error") << QStringList {} << 2 << ""
                                                               << "~Commands:" << none;
    QTest::newRow("--version") << QStringList {"--version"} << 0 << "koravel-cli 1.0\n"
                               << "" << none;
    QTest::newRow("help lists the commands") << QStringList {"help"} << 0 << "~export-pictures"
                                             << "" << none;
    // The line break at the start of the expected text makes the heading stand at the beginning of
    // a line of its own.
    QTest::newRow("--help-all: every command's options")
        << QStringList {"--help-all"} << 0 << "~\nOptions of thumbnail:\n  -h, --help"
        << "" << none;
    QTest::newRow("a command's help") << QStringList {"set", "--help"} << 0 << "~--transparency <N=V>"
                                      << "" << none;
    QTest::newRow("help COMMAND") << QStringList {"help", "diff"} << 0 << "~--json"
                                  << "" << none;
    QTest::newRow("unknown command") << QStringList {"frobnicate"} << 2 << ""
                                     << "~koravel-cli: unknown command \"frobnicate\"\n"
                                     << none;
    QTest::newRow("unknown option") << QStringList {"info", "%theme.sty", "--bogus"} << 2 << ""
                                    << "~Unknown option 'bogus'." << none;
    QTest::newRow("no command after an option: the help, on standard error")
        << QStringList {"--maps", "%maps"} << 2 << ""
        << "~koravel-cli: no command given\nUsage: koravel-cli COMMAND" << none;
    QTest::newRow("a missing value") << QStringList {"export-pictures", "%theme.sty", "--out"} << 2 << ""
                                     << "~Missing value after '--out'." << none;
    QTest::newRow("missing argument") << QStringList {"info"} << 2 << ""
                                      << "~info takes 1 argument(s)" << none;

    // Color #2 and No. 3 are absent from the lists and appear as notes instead, while the entries
    // after them keep their numbers. Color #3 is listed without a transparency, since that byte
    // would lie past the end. The clock and dial references are shown as bare file names without
    // the folder stored before them.
    QTest::newRow("info") << (QStringList {"info", "%theme.sty"} + maps) << 0
                          << "File: %theme.sty\nSize: 463436 bytes\nAccepted: yes\nName: Demo\n"
                             "Screensaver: clock.swf\nDial screen: dial.swf\n"
                             "Colours (colors.map):\n"
                             "  Color #1: 0C0B0A, transparency 50 - Фон меню\n"
                             "  Color #3: 030201, transparency outside the theme - Последний\n"
                             "Font weights (fontbold.map):\n"
                             "  Font weight #1: bold - Заголовок\n  Font weight #2: normal - Меню\n"
                             "Pictures (pictures.map):\n"
                             "  No. 1 at 0xA04 - Слот 1\n  No. 2 at 0x26228 - Слот 2\n  No. 4 at 0x4BA4C - Слот 3\n"
                             "Map notes:\n"
                             "  This theme has no room for the color at map address 0x7FFFF\n"
                             "  This theme has no room for the picture at map address 0x80000\n"
                          << "" << none;
    // The size is read and said before the refusal, so standard output isn't empty here; the
    // reason goes to standard error.
    QTest::newRow("info: not a theme") << (QStringList {"info", "%small.sty"} + maps) << 1
                                       << "File: %small.sty\nSize: 309799 bytes\nAccepted: no\n"
                                       << "%small.sty: The chosen file is not a SAMSUNG phone theme.\n"
                                       << none;
    // Nothing could be read, so the line with the size is missing, and the status is 2 and not the
    // 1 of a file that is no theme.
    QTest::newRow("info: a missing file, the system's reason")
        << (QStringList {"info", "%missing.sty"} + maps) << 2 << "File: %missing.sty\nAccepted: no\n"
        << "Cannot open file \"%missing.sty\". No such file or directory\n"
        << none;
    QTest::newRow("info: a folder") << (QStringList {"info", "%nomaps"} + maps) << 2 << "~Accepted: no\n"
                                    << "Cannot open file \"%nomaps\". Is a directory\n"
                                    << none;
    // Missing maps don't make info fail: the text fields need no map, so the status is 0 and the
    // messages are hints on standard error.
    QTest::newRow("info: the maps missing, as the window says it")
        << QStringList {"info", "%theme.sty", "--maps", "%nomaps"} << 0 << "~Dial screen: dial.swf\n"
        << "The color map is missing.\n"
           "To edit colors, put the file \"colors.map\" into the program folder.\n"
           "The font weight map is missing.\n"
           "To edit font weights, put the file \"fontbold.map\" into the program folder.\n"
           "The picture map is missing.\n"
           "To edit pictures, put the file \"pictures.map\" into the program folder.\n"
        << none;
    // A map that is there but can't be read does end the run with 2, unlike a missing one.
    QTest::newRow("info: a map that cannot be read")
        << QStringList {"info", "%theme.sty", "--maps", "%badmaps"} << 2 << ""
        << "~Cannot open file \"%badmaps/colors.map\"." << none;

    // The name is stored as UTF-8: eight Cyrillic letters of two bytes and a blank are 17 bytes,
    // and the rest of the 100 must be zeros.
    QTest::newRow("set: name") << (QStringList {"set", "%theme.sty", "-o", "%out.sty", "--name", name} + maps) << 0
                               << ""
                               << "" << Edited([&](QByteArray& t) { PutText(t, 8, 100, name.toUtf8()); });
    QTest::newRow("set: every kind of edit at once")
        << (QStringList {"set", "%theme.sty", "-o", "%out.sty", "--clock", "/home/me/new clock.swf", "--dial", "d.swf",
                         "--color", "1=ff8000", "--transparency", "1=100", "--bold", "1=0", "--bold", "2=1"}
            + maps)
        << 0 << ""
        << "" << Edited([](QByteArray& t) {
               // The folder given on the command line, /home/me, is dropped: the theme keeps the
               // file name behind its own fixed folder.
               PutText(t, 775, 256, "/Media/Other files/new clock.swf");
               PutText(t, 1287, 256, "/Media/Images/Wallpaper/d.swf");
               // ff8000 is typed red first and stored blue first, so the bytes are 00 80 ff.
               t.replace(0x100, 3, QByteArray::fromHex("0080ff"));
               t[0x108] = char(100);
               t[0x200] = char(0);
               t[0x201] = char(1);
           });
    // The whole field of 256 bytes becomes zero, the folder in front of the file name included.
    QTest::newRow("set: --no-dial zero-fills the reference")
        << QStringList {"set", "%theme.sty", "-o", "%out.sty", "--no-dial"} << 0 << ""
        << "" << Edited([](QByteArray& t) { PutText(t, 1287, 256, ""); });
    QTest::newRow("set: nothing to change writes a copy")
        << QStringList {"set", "%theme.sty", "-o", "%out.sty"} << 0 << ""
        << "" << m_theme;
    // The field has 100 bytes and the limit is 99, so at least one zero byte stays after the text.
    QTest::newRow("set: a name of 100 bytes, the window's message")
        << QStringList {"set", "%theme.sty", "-o", "%out.sty", "--name", QString(100, u'n')} << 1 << ""
        << "The theme name is too long.\nIt can be at most 99 characters long.\n"
        << none;
    QTest::newRow("set: a character a file name cannot hold")
        << QStringList {"set", "%theme.sty", "-o", "%out.sty", "--dial", "a:b.swf"} << 1 << ""
        << "A file name cannot contain any of the characters */>|<?\\:\"\n"
        << none;
    // Each of the three refusals has another cause: entry 2 lies outside the theme, entry 9 isn't
    // in the map, and entry 3 has its colour inside but its transparency at 463440, outside. The
    // valid name and the valid colour 1 are given up with them, so no half-edited theme appears.
    QTest::newRow("set: one refusal and nothing is written, every refusal said")
        << (QStringList {"set", "%theme.sty", "-o", "%out.sty", "--name", "Fine", "--color", "2=FF0000", "--color",
                         "9=FF0000", "--color", "1=#123456", "--transparency", "3=10"}
            + maps)
        << 1 << ""
        << "--color 2=FF0000: This theme has no room for the color at map address 0x7FFFF\n"
           "--color 9=FF0000: colors.map has no entry 9 (it has 3)\n"
           "--transparency 3=10: the entry's transparency byte lies outside the theme\n"
        << none;
    // The errors come grouped by option and not in the order typed: the second bad --color is said
    // before --bold. The address of 2=FF0000 isn't complained about, since a wrong command line
    // ends the run before the edits are tried.
    QTest::newRow("set: bad values are a wrong command line, each said")
        << (QStringList {"set", "%theme.sty", "-o", "%out.sty", "--color", "2=FF0000", "--color", "1=12345G", "--bold",
                         "1=2", "--color", "x=000000"}
            + maps)
        << 2 << ""
        << "koravel-cli: --color 1=12345G: a colour is six hexadecimal digits, RRGGBB or #RRGGBB\n"
           "koravel-cli: --color x=000000: the entry number, counted from 1, comes before \"=\"\n"
           "koravel-cli: --bold 1=2: the value is 0 or 1\n"
           "Run \"koravel-cli help\" for the commands and their options.\n"
        << none;
    // One "#" may stand before the digits; with two, the text left after it is no colour.
    QTest::newRow("set: a colour that is no colour")
        << (QStringList {"set", "%theme.sty", "-o", "%out.sty", "--color", "1=##FF8000"} + maps) << 2 << ""
        << "~--color 1=##FF8000: a colour is six hexadecimal digits" << none;
    QTest::newRow("set: a colour as #RRGGBB")
        << (QStringList {"set", "%theme.sty", "-o", "%out.sty", "--color", "1=#Ff8000"} + maps) << 0 << ""
        << "" << Edited([](QByteArray& t) { t.replace(0x100, 3, QByteArray::fromHex("0080ff")); });
    // The first value above the range. The row with every kind of edit takes 100, the last one
    // allowed.
    QTest::newRow("set: a transparency above 100")
        << (QStringList {"set", "%theme.sty", "-o", "%out.sty", "--transparency", "1=101"} + maps) << 2 << ""
        << "~koravel-cli: --transparency 1=101: a transparency is a whole number from 0 to 100\n"
        << none;
    QTest::newRow("set: a missing theme") << QStringList {"set", "%missing.sty", "-o", "%out.sty"} << 2 << ""
                                          << "Cannot open file \"%missing.sty\". No such file or directory\n"
                                          << none;
    // The same missing map that info only mentions is a refusal here, because the colour can't be
    // placed without it.
    QTest::newRow("set: colours without a colour map")
        << QStringList {"set", "%theme.sty", "-o", "%out.sty", "--color", "1=000000", "--maps", "%nomaps"} << 1 << ""
        << "The color map is missing.\nTo edit colors, put the file \"colors.map\" into the program folder.\n"
        << none;
    QTest::newRow("set: not a theme") << QStringList {"set", "%small.sty", "-o", "%out.sty", "--name", "x"} << 1 << ""
                                      << "%small.sty: The chosen file is not a SAMSUNG phone theme.\n"
                                      << none;
    // Only the start of the message is compared, as the rest is the system's reason.
    QTest::newRow("set: into a missing folder")
        << QStringList {"set", "%theme.sty", "-o", "%nomaps/no/out.sty"} << 2 << ""
        << "~Cannot create file \"%nomaps/no/out.sty\"." << none;
    QTest::newRow("set: --dial with --no-dial")
        << QStringList {"set", "%theme.sty", "-o", "%out.sty", "--dial", "d.swf", "--no-dial"} << 2 << ""
        << "~--dial and --no-dial exclude each other" << none;
    // The output must be named: there is no silent writing over the input.
    QTest::newRow("set: without -o") << QStringList {"set", "%theme.sty", "--name", "x"} << 2 << ""
                                     << "~set needs -o OUT" << none;

    // Entry 2 is at 0x26228, which is 156200, and a slot is 240 x 320 pixels of 2 bytes, 153600 in
    // all. Pure red is 0xF800 in RGB565. The bytes around the slot must stay as they were.
    QTest::newRow("import-picture: BMP into entry 2")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "2", "%red.bmp", "-o", "%out.sty"} + maps) << 0
        << ""
        << "" << Edited([](QByteArray& t) { t.replace(156200, 153600, SlotOf(0xF800)); });
    // The number is the place in the map: entry 3 is outside the theme and still counts, so the
    // slot at 0x4BA4C, which is 309836, is entry 4.
    QTest::newRow("import-picture: entry 4 is the third slot")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "4", "%red.bmp", "-o", "%out.sty"} + maps) << 0
        << ""
        << "" << Edited([](QByteArray& t) { t.replace(309836, 153600, SlotOf(0xF800)); });
    // Without --fit the extension decides before the content does: the file holds the same bytes
    // as red.bmp and is refused. With --fit a row below takes it.
    QTest::newRow("import-picture: an extension in capitals")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "1", "%red.BMP", "-o", "%out.sty"} + maps) << 1
        << ""
        << "%red.BMP: not a picture the editor takes; the extensions taken are .bmp, .jpg and .jpeg, in lower "
           "case\n"
        << none;
    // Without --fit nothing is scaled, so one missing column is enough for a refusal.
    QTest::newRow("import-picture: 239x320, the window's message")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "1", "%narrow.bmp", "-o", "%out.sty"} + maps) << 1
        << ""
        << "%narrow.bmp: This picture has the wrong size for a theme.\nRequired: 240x320; this picture: 239x320\n"
        << none;
    QTest::newRow("import-picture: a broken picture")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "1", "%broken.bmp", "-o", "%out.sty"} + maps) << 2
        << ""
        << "~\"%broken.bmp\"" << none; // the reader's own error, naming the file
    QTest::newRow("import-picture: an entry the theme cannot hold")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "3", "%red.bmp", "-o", "%out.sty"} + maps) << 1
        << ""
        << "This theme has no room for the picture at map address 0x80000\n"
        << none;
    // The count in the message is 4, so it includes the entry that the theme can't hold.
    QTest::newRow("import-picture: no such entry")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "5", "%red.bmp", "-o", "%out.sty"} + maps) << 1
        << ""
        << "pictures.map has no entry 5 (it has 4)\n"
        << none;
    // Entry 0 is wrong for every map and fails as a command line, with 2. Entry 5 is refused with
    // 1, since it takes the map to know that it's missing.
    QTest::newRow("import-picture: entry 0")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "0", "%red.bmp", "-o", "%out.sty"} + maps) << 2
        << ""
        << "~koravel-cli: --entry 0: an entry number counts from 1\n"
        << none;
    QTest::newRow("import-picture: no pictures map")
        << QStringList {"import-picture", "%theme.sty", "--entry", "1", "%red.bmp", "-o",
                        "%out.sty",       "--maps",     "%nomaps"}
        << 1 << ""
        << "The picture map is missing.\nTo edit pictures, put the file \"pictures.map\" into the program folder.\n"
        << none;
    // A picture that already has the size of a slot comes out with the same bytes as without
    // --fit.
    QTest::newRow("import-picture: --fit, red.bmp of 240x320 is taken as it is")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "2", "%red.bmp", "-o", "%out.sty", "--fit", "fit"}
            + maps)
        << 0 << ""
        << "" << Edited([](QByteArray& t) { t.replace(156200, 153600, SlotOf(0xF800)); });
    QTest::newRow("import-picture: --fit takes an extension in capitals")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "2", "%red.BMP", "-o", "%out.sty", "--fit", "fill"}
            + maps)
        << 0 << ""
        << "" << Edited([](QByteArray& t) { t.replace(156200, 153600, SlotOf(0xF800)); });
    // An empty file is a refusal with 1 and a message about its size, while broken bytes give the
    // reader's error and 2.
    QTest::newRow("import-picture: --fit, an empty file is a picture without pixels")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "1", "%empty.png", "-o", "%out.sty", "--fit",
                         "fill"}
            + maps)
        << 1 << ""
        << "%empty.png: The picture has no pixels: it measures 0x0.\n"
        << none;
    // The file ends after its header, so this message can only come from the size promised there,
    // before any pixel is read. A check made after decoding would report a broken file instead.
    QTest::newRow("import-picture: --fit, above 100 megapixels")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "1", "%huge.bmp", "-o", "%out.sty", "--fit", "fit"}
            + maps)
        << 1 << ""
        << "%huge.bmp: The picture is 20000x6000, which is too large: only pictures of up to 100 megapixels can be "
           "opened.\n"
        << none;
    QTest::newRow("import-picture: --fit, a broken picture")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "1", "%broken.bmp", "-o", "%out.sty", "--fit",
                         "stretch"}
            + maps)
        << 2 << ""
        << "~\"%broken.bmp\"" << none;
    QTest::newRow("import-picture: --fit, a missing picture")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "1", "%missing.sty", "-o", "%out.sty", "--fit",
                         "fill"}
            + maps)
        << 2 << ""
        << "~%missing.sty" << none;
    QTest::newRow("import-picture: --fit, an SVG picture is refused, not drawn without a window")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "1", "%text.svg", "-o", "%out.sty", "--fit", "fill"}
            + maps)
        << 2 << ""
        << "~\"%text.svg\". Vector pictures (SVG) open only in the editor's window.\n"
        << none;
    // The expected text begins with "~" because a hint to the help follows the error.
    QTest::newRow("import-picture: an unknown way to fit")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "1", "%wide.png", "-o", "%out.sty", "--fit", "crop"}
            + maps)
        << 2 << ""
        << "~koravel-cli: --fit crop: the ways to fit are fill, fit and stretch\n"
        << none;
    QTest::newRow("import-picture: --dither without --fit")
        << (QStringList {"import-picture", "%theme.sty", "--entry", "1", "%red.bmp", "-o", "%out.sty", "--dither"}
            + maps)
        << 2 << ""
        << "~--dither goes with --fit" << none;

    // The files are numbered by their place among the pictures the theme holds: entry 4 of the map
    // is written as 03. Standard output lists each path written.
    QTest::newRow("export-pictures: makes the folder and the folders above it")
        << (QStringList {"export-pictures", "%theme.sty", "--out", "%pictures/new/deeper"} + maps) << 0
        << "%pictures/new/deeper/01 - Слот 1.png\n%pictures/new/deeper/02 - Слот 2.png\n"
           "%pictures/new/deeper/03 - Слот 3.png\n"
        << "" << none;
    // red.bmp is a plain file, so the system can't make a folder below it; the reason is the
    // system's own.
    QTest::newRow("export-pictures: a file where the folder should be")
        << (QStringList {"export-pictures", "%theme.sty", "--out", "%red.bmp/pictures"} + maps) << 2 << ""
        << "Cannot create folder \"%red.bmp/pictures\". Not a directory\n"
        << none;
    QTest::newRow("export-pictures: not a theme writes nothing")
        << (QStringList {"export-pictures", "%small.sty", "--out", "%pictures/never"} + maps) << 1 << ""
        << "%small.sty: The chosen file is not a SAMSUNG phone theme.\n"
        << none;
    QTest::newRow("export-pictures: an unknown format")
        << (QStringList {"export-pictures", "%theme.sty", "--out", "%pictures", "--format", "gif"} + maps) << 2 << ""
        << "~koravel-cli: --format gif: the formats are png and bmp\n"
        << none;

    // No --maps here: the entries are found through the link in the user's maps folder.
    QTest::newRow("the editor's map lookup: the user's maps folder")
        << QStringList {"info", "%theme.sty"} << 0 << "~  Color #1: 0C0B0A, transparency 50 - Фон меню\n"
        << "" << none;
    QTest::newRow("check-maps: good maps") << (QStringList {"check-maps"} + maps) << 0 << "~colors.map"
                                           << "" << none;
    QTest::newRow("check-maps: against a theme")
        << (QStringList {"check-maps", "--theme", "%theme.sty"} + maps) << 0 << "~0x7FFFF"
        << "" << none;
    // The colour map in use is good, and the status is still 1 because of the broken one it hides
    // in the system folder.
    QTest::newRow("check-maps: every folder looked in, each file found marked")
        << QStringList {"check-maps"} << 1 << "~colors.map: not in use, hidden by the file "
        << "" << none;
    // The count keeps files in use and files not in use apart, so a broken map that does no harm
    // now is still seen.
    QTest::newRow("check-maps: a broken map that another hides is counted")
        << QStringList {"check-maps"} << 1
        << "~\nFiles with errors: 0 in use, 1 not in use. Lines with errors: 1; unreadable files: 0.\n"
        << "" << none;
    QTest::newRow("check-maps: the encoding of each file")
        << (QStringList {"check-maps"} + maps) << 0 << "~colors.map: in use; encoding: Windows-1251\n"
        << "" << none;
    QTest::newRow("check-maps: a line with a problem")
        << QStringList {"check-maps", "--maps", "%problem"} << 1 << "~0x200"
        << "" << none;
    // A map that can't be read gives 2, where a line with a problem in a readable map gives 1.
    QTest::newRow("check-maps: a map that cannot be read")
        << QStringList {"check-maps", "--maps", "%badmaps"} << 2 << "~colors.map"
        << "" << none;
    QTest::newRow("check-maps: not a theme") << (QStringList {"check-maps", "--theme", "%small.sty"} + maps) << 1 << ""
                                             << "%small.sty: The chosen file is not a SAMSUNG phone theme.\n"
                                             << none;

    // Finding no map file at all counts as 2, although info accepts the same empty folder with 0.
    QTest::newRow("check-maps: no map file anywhere")
        << QStringList {"check-maps", "--maps", "%nomaps"} << 2 << "~colors.map"
        << "" << none;
    QTest::newRow("diff: a theme against itself says nothing, as diff(1)")
        << (QStringList {"diff", "%theme.sty", "%theme.sty"} + maps) << 0 << ""
        << "" << none;
    // The names are the only difference, so a single line is expected, with both texts in
    // quotation marks.
    QTest::newRow("diff: two themes that differ, as diff(1)")
        << (QStringList {"diff", "%theme.sty", "%other.sty"} + maps) << 1 << "Name: \"Demo\" -> \"Other\"\n"
        << "" << none;
    QTest::newRow("diff: a missing theme") << (QStringList {"diff", "%theme.sty", "%missing.sty"} + maps) << 2 << ""
                                           << "Cannot open file \"%missing.sty\". No such file or directory\n"
                                           << none;
    // The status is the same 1 as for two themes that differ; the message on standard error and
    // the empty output tell the cases apart.
    QTest::newRow("diff: not a theme") << (QStringList {"diff", "%theme.sty", "%small.sty"} + maps) << 1 << ""
                                       << "%small.sty: The chosen file is not a SAMSUNG phone theme.\n"
                                       << none;
}

// Runs one row and compares both streams, the status and out.sty. The texts are checked before the
// status, so that a run that went wrong shows what it said and not just a number.
void TestCli::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QByteArray, written);

    const Run run = RunCli(Expand(arguments));
    // "~" at the start asks for the rest to occur somewhere in the output; without it the output
    // must be equal, so an empty expectation means that nothing may be printed. The names are
    // expanded in the expected text too, because messages hold full paths.
    const auto check = [this](const QString& shown, QString expected) {
        expected = Expand({expected}).constFirst();
        if (expected.startsWith(u'~'))
            return shown.contains(expected.mid(1));
        return shown == expected;
    };
    QVERIFY2(check(run.out, out), qPrintable(run.out));
    QVERIFY2(check(run.err, err), qPrintable(run.err));
    QCOMPARE(run.status, status);
    // Empty bytes mean that no file may exist, not that it may be empty, so a run that was refused
    // must not leave even a created out.sty.
    if (written.isEmpty())
        QVERIFY(!QFile::exists(Path("out.sty")));
    else
        QVERIFY(ReadFile(Path("out.sty")) == written);
    QVERIFY(ReadFile(Path("theme.sty")) == m_theme); // the input is never changed
}

// The manual page is made from --help-all under a description of its own: the summary line of the help
// is left out there, so that the page does not say its first sentence twice.
void TestCli::manualSourceSaysTheSummaryOnce()
{
    const QString summary = QStringLiteral("Edits the .sty theme files of Samsung phones from the command line.\n");
    // The count shows that the sentence is in the ordinary help, so its absence below can't come
    // from a changed wording.
    QCOMPARE(RunCli({"--help"}).out.count(summary), 1);
    const Run all = RunCli({"--help-all"});
    QVERIFY(all.out.startsWith(QStringLiteral("Usage: koravel-cli COMMAND [options] [arguments]\n\nCommands:\n")));
    QVERIFY(!all.out.contains(summary));
}

void TestCli::outputMayNameTheInput()
{
    // A file of its own, because the run writes over its input and theme.sty must stay whole for
    // the other tests.
    const QString path = Path("self.sty");
    QVERIFY(WriteFile(path, m_theme));
    const Run run = RunCli({"set", path, "-o", path, "--bold", "2=1", "--maps", Path("maps")});
    QCOMPARE(run.status, 0);
    // This holds only if the theme is read whole before its file is replaced. The one change is
    // the flag of font weight 2 at 0x201, from 0 to 1.
    QVERIFY(ReadFile(path) == Edited([](QByteArray& t) { t[0x201] = char(1); }));
}

void TestCli::infoAsJson()
{
    const Run run = RunCli({"info", Path("theme.sty"), "--json", "--maps", Path("maps")});
    QCOMPARE(run.status, 0);
    const QJsonObject info = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(info["size"].toInt(), 463436);
    QCOMPARE(info["accepted"].toBool(), true);
    QCOMPARE(info["name"].toString(), QStringLiteral("Demo"));
    QCOMPARE(info["screensaver"].toString(), QStringLiteral("clock.swf"));
    QCOMPARE(info["dial"].toString(), QStringLiteral("dial.swf"));
    const QJsonArray colors = info["colors"].toArray();
    // The map has three colours; entry 2 is outside the theme and is found under "notes".
    QCOMPARE(colors.size(), 2);
    // The whole object is compared, so a key added or renamed fails here. The address is a number
    // and the colour a text, red first. The item is in Russian although the run is English: texts
    // in the JSON don't follow the user's language.
    QCOMPARE(colors[0].toObject(),
             (QJsonObject {{"entry", 1},
                           {"item", QStringLiteral("Цвет №1")},
                           {"description", QStringLiteral("Фон меню")},
                           {"address", 0x100},
                           {"color", "0C0B0A"},
                           {"transparency", 50}}));
    // Entry 3 of the map, the colour at the end of the theme: its transparency byte lies outside,
    // so there is no number to give.
    QVERIFY(colors[1].toObject()["transparency"].isNull());
    QCOMPARE(info["fontWeights"].toArray()[0].toObject()["bold"].toBool(), true);
    QCOMPARE(info["fontWeights"].toArray()[1].toObject()["bold"].toBool(), false);
    const QJsonArray pictures = info["pictures"].toArray();
    QCOMPARE(pictures.size(), 3);
    // The last of three pictures carries entry 4, its number in the map, so a script can pass it
    // on to import-picture --entry.
    QCOMPARE(pictures[2].toObject()["entry"].toInt(), 4);
    QCOMPARE(pictures[2].toObject()["address"].toInt(), 309836);
    const QJsonArray notes = info["notes"].toArray();
    QCOMPARE(notes.size(), 2);
    // The first note is the colour at 0x7FFFF. Its code names the kind of note without any
    // wording, and the entry number is again the one in the map.
    QCOMPARE(notes[0].toObject(),
             (QJsonObject {{"code", "color-outside-theme"},
                           {"entry", 2},
                           {"address", 0x7FFFF},
                           {"text", QStringLiteral("Для данной темы недоступен адрес цвета из карты: 0x7FFFF")}}));
    QCOMPARE(notes[1].toObject()["code"].toString(), QStringLiteral("picture-outside-theme"));

    const Run noMaps = RunCli({"info", Path("theme.sty"), "--json", "--maps", Path("nomaps")});
    QVERIFY(QJsonDocument::fromJson(noMaps.out.toUtf8()).object()["colors"].isNull()); // no map, no list
}

void TestCli::importFitsThePicture_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("dither");
    // The mode travels through the table as a plain int and is turned back into a FitMode in the
    // test.
    QTest::addColumn<int>("fitMode");
    QTest::newRow("fill") << "fill" << false << int(FitMode::Fill);
    QTest::newRow("fit") << "fit" << false << int(FitMode::Fit);
    QTest::newRow("stretch") << "stretch" << false << int(FitMode::Stretch);
    QTest::newRow("fill, dithered") << "fill" << true << int(FitMode::Fill);
    QTest::newRow("fit, dithered") << "fit" << true << int(FitMode::Fit);
}

// The slot written holds exactly the core's fit of the same picture, and nothing else changes.
void TestCli::importFitsThePicture()
{
    QFETCH(QString, mode);
    QFETCH(bool, dither);
    QFETCH(int, fitMode);
    // The picture is 400x200, so each of the modes has to scale it. Entry 4 is the slot at 309836,
    // the last one in the theme.
    QStringList arguments {"import-picture", Path("theme.sty"), "--entry", "4",      Path("wide.png"), "-o",
                           Path("out.sty"),  "--fit",           mode,      "--maps", Path("maps")};
    if (dither)
        arguments << "--dither";
    const Run run = RunCli(arguments);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);

    FitSettings settings;
    settings.mode = FitMode(fitMode);
    settings.dither = dither;
    // The expected picture is made in this process with the same settings, so the test is about
    // the options reaching the fit and the result reaching the right slot, not about how well the
    // picture is fitted.
    const QImage fitted = ScreenPicture(ReadAnyPicture(Path("wide.png")), settings);
    const QByteArray expected =
        Edited([&fitted](QByteArray& t) { t.replace(309836, 153600, ReferenceSlotBytes(fitted)); });
    QVERIFY(ReadFile(Path("out.sty")) == expected);
    // Fits the picture once more with the dither turned round. If both gave the same bytes, a
    // --dither lost on its way would go unnoticed.
    settings.dither = !dither;
    QVERIFY(ReferenceSlotBytes(ScreenPicture(ReadAnyPicture(Path("wide.png")), settings))
            != ReferenceSlotBytes(fitted)); // --dither shows
}

void TestCli::exportWritesEveryListedPicture_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("png") << "png";
    QTest::newRow("bmp") << "bmp";
}

void TestCli::exportWritesEveryListedPicture()
{
    QFETCH(QString, format);
    // One folder for each format, so the files of one row can't stand in for those of the other.
    const QString folder = Path("export-" + format);
    QVERIFY(QDir().mkpath(folder));
    QStringList arguments {"export-pictures", Path("theme.sty"), "--out", folder, "--maps", Path("maps")};
    // The png row leaves --format out and so checks that PNG is the default; the bmp row asks for
    // its format by name.
    if (format == "bmp")
        arguments << "--format"
                  << "bmp";
    const Run run = RunCli(arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString()); // not a terminal: no progress
    // The third name says 03 though it is entry 4 in the map, since the pictures that lie outside
    // the theme get no number.
    const QStringList names {"01 - Слот 1." + format, "02 - Слот 2." + format, "03 - Слот 3." + format};
    QStringList paths;
    for (const QString& name : names)
        paths << QDir(folder).filePath(name);
    // One path on each line, the last one ended too, in the order of the map and with nothing else
    // printed.
    QCOMPARE(run.out, paths.join(u'\n') + u'\n');
    // The slots of entries 1, 2 and 4: 0xA04, 0x26228 and 0x4BA4C.
    const qint64 offsets[] = {2564, 156200, 309836};
    for (int i = 0; i < 3; ++i) {
        const QImage written(paths[i]);
        QCOMPARE(written.size(), QSize(240, 320));
        // Both pictures are brought to the same pixel format first, because the one read from file
        // may have another, and QImage compares pixels fairly only then.
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32), ReferenceSlotPicture(m_theme, offsets[i]));
    }
}

// Makes a second theme with a known change in each kind of entry and some between the entries,
// then compares the report whole. That fixes the order of the lines and shows that a change told
// as an entry isn't told again as bytes.
void TestCli::diffNamesEachDifference()
{
    QByteArray second = m_theme;
    PutText(second, 8, 100, "Other");
    // Red is the third byte of a colour, 0x100 + 2, so 0C0B0A becomes FF0B0A.
    second[0x102] = char(0xFF); // colour 1's red
    second[0x103] = char(second[0x103] + 1); // beside the colour: no part of any entry
    second[0x108] = char(60); // colour 1's transparency
    second[0x201] = char(1); // font weight 2
    // Pixel (1, 1) is number 1 * 240 + 1 = 241 and each takes two bytes, so it starts at 2564 +
    // 482. Changing one of its bytes makes one pixel differ out of 240 x 320 = 76800.
    second[2564 + 2 * 241] = char(second[2564 + 2 * 241] + 1); // pixel (1, 1) of slot 1
    // Two neighbouring bytes before the name field, which starts at 8. They must be joined into
    // one range, 0x0 to 0x1.
    second[0] = char(second[0] + 1);
    second[1] = char(second[1] + 1);
    // Leaves 463400 bytes, so the second theme ends at 0x71228. That takes away colour 3 and the
    // end of the third slot. Neither can be compared any more, and the lost 36 bytes are reported
    // as the last range, 0x71228 to 0x7124B.
    second.chop(36);
    QVERIFY(WriteFile(Path("second.sty"), second));

    const Run run = RunCli({"diff", Path("theme.sty"), Path("second.sty"), "--maps", Path("maps")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out,
             QStringLiteral("Size: 463436 -> 463400 bytes\n"
                            "Name: \"Demo\" -> \"Other\"\n"
                            "Colour Color #1 (Фон меню): 0C0B0A -> FF0B0A\n"
                            "Transparency Color #1 (Фон меню): 50 -> 60\n"
                            "Font weight Font weight #2 (Меню): 0 -> 1\n"
                            "Picture No. 1 (Слот 1): 1 of 76800 pixels differ\n"
                            "Bytes 0x0 to 0x1 differ (2)\n"
                            "Bytes 0x103 to 0x103 differ (1)\n"
                            "Bytes 0x71228 to 0x7124B differ (36)\n"));
}

void TestCli::diffAsJson()
{
    QByteArray second = m_theme;
    // A flag that is neither 0 nor 1. The report must give the stored byte, 7, and not flatten it
    // to bold.
    second[0x200] = char(7);
    PutText(second, 1287, 256, "");
    QVERIFY(WriteFile(Path("second.sty"), second));
    const Run run = RunCli({"diff", Path("theme.sty"), Path("second.sty"), "--json", "--maps", Path("maps")});
    QCOMPARE(run.status, 1);
    const QJsonObject diff = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // Only the dial reference is in the list, so the text fields that are equal are left out, and
    // a field of zeros reads as an empty text.
    QCOMPARE(diff["textFields"].toArray(),
             (QJsonArray {QJsonObject {{"field", "dial"}, {"first", "dial.swf"}, {"second", ""}}}));
    QCOMPARE(diff["fontWeights"].toArray()[0].toObject()["first"].toInt(), 1);
    QCOMPARE(diff["fontWeights"].toArray()[0].toObject()["second"].toInt(), 7);
    QVERIFY(diff["colors"].toArray().isEmpty());
    // Both changes belong to known entries, so no bytes are left over to report.
    QVERIFY(diff["otherBytes"].toArray().isEmpty());
}

void TestCli::speaksTheUsersLanguage_data()
{
    QTest::addColumn<QStringList>("arguments"); // %name stands for the fixture of that name
    QTest::addColumn<QByteArray>("language"); // LANGUAGE; empty: unset
    QTest::addColumn<QByteArray>("locale"); // LC_ALL; empty: unset
    QTest::addColumn<QByteArray>("lang"); // LANG; empty: unset
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("out"); // texts standard output holds
    QTest::addColumn<QStringList>("err"); // texts standard error holds

    const QStringList info {"info", "%theme.sty", "--maps", "%maps"};
    // The descriptions come from the map file and the name from the theme, so they're the same in
    // the Russian and the English list; only the words of the program change.
    const QStringList russianInfo {"Размер: 463436 байт\n",
                                   "Принят: да\n",
                                   "  Цвет №1: 0C0B0A, прозрачность 50 - Фон меню\n",
                                   "  Жирность №1: жирный - Заголовок\n",
                                   "Замечания карт:\n",
                                   "  Для данной темы недоступен адрес цвета из карты: 0x7FFFF\n"};
    const QStringList englishInfo {"Size: 463436 bytes\n",
                                   "Accepted: yes\n",
                                   "  Color #1: 0C0B0A, transparency 50 - Фон меню\n",
                                   "  Font weight #1: bold - Заголовок\n",
                                   "Map notes:\n",
                                   "  This theme has no room for the color at map address 0x7FFFF\n"};
    QTest::newRow("info, Russian by LANGUAGE")
        << info << QByteArray("ru") << QByteArray("C.UTF-8") << QByteArray() << 0 << russianInfo << QStringList {};
    // LANGUAGE and LC_ALL are unset here, so LANG alone has to bring the Russian texts.
    QTest::newRow("info, Russian by LANG alone")
        << info << QByteArray() << QByteArray() << QByteArray("ru_RU.UTF-8") << 0 << russianInfo << QStringList {};
    QTest::newRow("info, English by LANGUAGE")
        << info << QByteArray("en") << QByteArray("C.UTF-8") << QByteArray() << 0 << englishInfo << QStringList {};
    // LC_ALL wins over LANG, as is usual for locale variables.
    QTest::newRow("info, English by LC_ALL over a Russian LANG")
        << info << QByteArray() << QByteArray("en_US.UTF-8") << QByteArray("ru_RU.UTF-8") << 0 << englishInfo
        << QStringList {};
    // German has no catalogue, so the next language in the list, Russian, is taken, although
    // English stands there too.
    QTest::newRow("info, the first language with a catalogue")
        << info << QByteArray("de:ru:en") << QByteArray("C.UTF-8") << QByteArray() << 0 << russianInfo
        << QStringList {};
    // With German alone the list runs out, and the texts stay English.
    QTest::newRow("info, English where no catalogue applies")
        << info << QByteArray("de") << QByteArray("C.UTF-8") << QByteArray() << 0 << englishInfo << QStringList {};
    QTest::newRow("help, English in the C locale")
        << QStringList {"help"} << QByteArray() << QByteArray("C") << QByteArray() << 0
        << QStringList {"Usage: koravel-cli COMMAND [options] [arguments]\n", "Exit status:\n", "  thumbnail THEME"}
        << QStringList {};
    QTest::newRow("help, Russian") << QStringList {"help"} << QByteArray("ru") << QByteArray("C.UTF-8") << QByteArray()
                                   << 0
                                   << QStringList {"Использование: koravel-cli КОМАНДА [параметры] [аргументы]\n",
                                                   "Код завершения:\n", "  thumbnail THEME OUT.png [--size N]\n"}
                                   << QStringList {};
    QTest::newRow("a command's help, Russian")
        << QStringList {"set", "--help"} << QByteArray("ru") << QByteArray("C.UTF-8") << QByteArray() << 0
        << QStringList {"Использование: koravel-cli set THEME -o OUT", "--transparency <N=V>", "Можно повторять."}
        << QStringList {};
    QTest::newRow("not a theme, Russian")
        << QStringList {"info", "%small.sty"} << QByteArray("ru") << QByteArray("C.UTF-8") << QByteArray() << 1
        << QStringList {"Принят: нет\n"} << QStringList {"Выбранный файл не является файлом тем телефонов SAMSUNG!"};
    QTest::newRow("the maps missing, Russian")
        << QStringList {"info", "%theme.sty", "--maps", "%nomaps"} << QByteArray("ru") << QByteArray("C.UTF-8")
        << QByteArray() << 0 << QStringList {"Название: Demo\n"}
        << QStringList {"Карта цветов темы отсутствует!\n"
                        "Для редактирования цветов положите файл `colors.map` в папку с программой!\n"};
    QTest::newRow("a bad value, Russian")
        << QStringList {"set", "%theme.sty", "-o", "%out.sty", "--bold", "1=2"} << QByteArray("ru")
        << QByteArray("C.UTF-8") << QByteArray() << 2 << QStringList {}
        << QStringList {"koravel-cli: --bold 1=2: значение - 0 или 1\n",
                        "Команды и их параметры: \"koravel-cli help\"."};
    // The sentence comes from Qt, whose wording may change, so the row asks just for the name of
    // the option.
    QTest::newRow("an unknown option, in Qt's Russian")
        << QStringList {"info", "%theme.sty", "--bogus"} << QByteArray("ru") << QByteArray("C.UTF-8") << QByteArray()
        << 2 << QStringList {} << QStringList {"bogus"};
    QTest::newRow("diff, Russian") << QStringList {"diff", "%theme.sty", "%other.sty", "--maps", "%maps"}
                                   << QByteArray("ru") << QByteArray("C.UTF-8") << QByteArray() << 1
                                   << QStringList {"Название: \"Demo\" -> \"Other\"\n"} << QStringList {};
    QTest::newRow("check-maps, Russian") << QStringList {"check-maps", "--maps", "%maps"} << QByteArray("ru")
                                         << QByteArray("C.UTF-8") << QByteArray() << 0 << QStringList {"colors.map"}
                                         << QStringList {};
}

void TestCli::speaksTheUsersLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, lang);
    QFETCH(int, status);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);

    // Language keeps bare pointers into these byte arrays, which live until the end of the test
    // and so outlast the run. An empty LANG is passed as null, which RunCli takes as unset.
    const Run run = RunCli(Expand(arguments),
                           {language.constData(), locale.constData(), lang.isEmpty() ? nullptr : lang.constData()});
    for (const QString& text : out)
        QVERIFY2(run.out.contains(Expand({text}).constFirst()), qPrintable(run.out));
    for (const QString& text : err)
        QVERIFY2(run.err.contains(Expand({text}).constFirst()), qPrintable(run.err));
    QCOMPARE(run.status, status);
    // The only row that names out.sty as its output has a bad value, so none of these runs may
    // write it.
    QVERIFY(!QFile::exists(Path("out.sty")));
}

void TestCli::jsonIsTheSameInEveryLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("info") << QStringList {"info", "%theme.sty", "--json", "--maps", "%maps"} << 0;
    // A refusal also prints JSON on standard output, with status 1, so a script gets an answer it
    // can parse for a file that is no theme.
    QTest::newRow("info of no theme") << QStringList {"info", "%small.sty", "--json", "--maps", "%maps"} << 1;
    QTest::newRow("diff") << QStringList {"diff", "%theme.sty", "%other.sty", "--json", "--maps", "%maps"} << 1;
}

// Keys, values and the texts in them are the same in every language, so that a script reads them alike.
void TestCli::jsonIsTheSameInEveryLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const Run english = RunCli(Expand(arguments), {"en", "C.UTF-8"});
    QCOMPARE(english.status, status);
    // Makes sure that the text used as the measure is JSON at all; otherwise runs that all print
    // nothing would compare equal.
    QVERIFY(!QJsonDocument::fromJson(english.out.toUtf8()).isNull());
    // Russian has a catalogue, the second has no LANGUAGE and the plain C locale, and German has
    // no catalogue. Each must print the very bytes of the English run.
    for (const Language& language : {Language {"ru", "C.UTF-8"}, Language {"", "C"}, Language {"de", "C.UTF-8"}}) {
        const Run other = RunCli(Expand(arguments), language);
        QCOMPARE(other.status, status);
        QCOMPARE(other.out, english.out);
    }
}

void TestCli::thumbnail_data()
{
    QTest::addColumn<QStringList>("arguments"); // %name stands for the fixture of that name
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QSize>("size"); // of %thumb.png; empty: no file is written

    // The number bounds the longer side. A slot is 240x320, so at 256 high it's 256 * 240 / 320 =
    // 192 wide.
    QTest::newRow("the default size, 256")
        << QStringList {"thumbnail", "%theme.sty", "%thumb.png"} << 0 << "" << QSize(192, 256);
    QTest::newRow("-s, as a thumbnailer runs it")
        << QStringList {"thumbnail", "-s", "128", "%theme.sty", "%thumb.png"} << 0 << "" << QSize(96, 128);
    QTest::newRow("--size 1024, the largest")
        << QStringList {"thumbnail", "%theme.sty", "%thumb.png", "--size", "1024"} << 0 << "" << QSize(768, 1024);
    // The first slot ends at 2564 + 153600 = 156164, well inside the smallest theme, and its bytes
    // are those of theme.sty, so the same expected picture serves.
    QTest::newRow("a theme of the smallest size")
        << QStringList {"thumbnail", "%smallest.sty", "%thumb.png"} << 0 << "" << QSize(192, 256);
    // The folder has a colour map that can't be opened and makes info fail; here it must make no
    // difference.
    QTest::newRow("no map file is read") << QStringList {"thumbnail", "%theme.sty", "%thumb.png", "--maps", "%badmaps"}
                                         << 0 << "" << QSize(192, 256);
    // The error names the long option although -s was typed.
    QTest::newRow("above 1024") << QStringList {"thumbnail", "%theme.sty", "%thumb.png", "-s", "1025"} << 2
                                << "~--size 1025: the size is a whole number from 1 to 1024" << QSize();
    QTest::newRow("0") << QStringList {"thumbnail", "%theme.sty", "%thumb.png", "-s", "0"} << 2 << "~--size 0"
                       << QSize();
    QTest::newRow("no theme: nothing written") << QStringList {"thumbnail", "%small.sty", "%thumb.png"} << 1
                                               << "%small.sty: The chosen file is not a SAMSUNG phone theme.\n"
                                               << QSize();
    QTest::newRow("a missing theme") << QStringList {"thumbnail", "%missing.sty", "%thumb.png"} << 2
                                     << "Cannot open file \"%missing.sty\". No such file or directory\n"
                                     << QSize();
    QTest::newRow("into a missing folder") << QStringList {"thumbnail", "%theme.sty", "%nomaps/no/thumb.png"} << 2
                                           << "~Cannot create file \"%nomaps/no/thumb.png\"." << QSize();
}

// The first picture slot, scaled to fit with its aspect kept, as PNG; run with nothing of the user's
// environment, as a sandboxed thumbnailer runs.
void TestCli::thumbnail()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    QFETCH(QSize, size);

    const QString thumb = Path("thumb.png");
    // init removes only out.sty, so the picture of an earlier row has to go here, or a refused run
    // would seem to have written it.
    QFile::remove(thumb);
    QProcess process;
    // RunCli isn't used, as it hands on the environment of this process. With no language variable
    // the messages are English, which the rows expect.
    process.setProcessEnvironment(QProcessEnvironment());
    // The fixtures are named by full paths, so the run must not depend on the folder it starts in.
    process.setWorkingDirectory(QStringLiteral("/"));
    process.start(QStringLiteral(KORAVEL_CLI), Expand(arguments));
    QVERIFY(process.waitForFinished(60000));
    const QString shownErr = QString::fromUtf8(process.readAllStandardError());
    const QString expectedErr = Expand({err}).constFirst();
    QVERIFY2(expectedErr.startsWith(u'~') ? shownErr.contains(expectedErr.mid(1)) : shownErr == expectedErr,
             qPrintable(shownErr));
    QCOMPARE(process.exitCode(), status);
    // The command is silent in the rows that succeed as well as in those that fail; the picture
    // goes to its file and the errors to the other stream.
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    // A QSize made without numbers is invalid, which marks the rows where no file may be left.
    if (!size.isValid()) {
        QVERIFY(!QFile::exists(thumb));
        return;
    }
    // The eight bytes that begin a PNG file, so a picture written in another format under a .png
    // name fails.
    QVERIFY(ReadFile(thumb).startsWith("\x89PNG\r\n\x1a\n"));
    const QImage written(thumb, "PNG");
    QCOMPARE(written.size(), size);
    // The size of each row already has the 3 to 4 shape of a slot, so ignoring the aspect here
    // distorts nothing. The smooth scaling has to be the same as the program's for the pixels to
    // match.
    const QImage expected =
        ReferenceSlotPicture(m_theme, 2564).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

void TestCli::bashCompletes_data()
{
    QTest::addColumn<QStringList>("words"); // the command line so far, the word being completed last
    QTest::addColumn<QString>("offered");
    QTest::newRow("a command") << QStringList {"koravel-cli", "ex"} << "export-pictures";
    // "m" is the value of --maps and not the command, so the completion has to step over it before
    // it looks for one.
    QTest::newRow("after --maps DIR") << QStringList {"koravel-cli", "--maps", "m", "im"} << "import-picture";
    QTest::newRow("an option of set") << QStringList {"koravel-cli", "set", "a.sty", "--tr"} << "--transparency";
    QTest::newRow("an option of info") << QStringList {"koravel-cli", "info", "--j"} << "--json";
    // An empty last word means that nothing is typed yet, so both formats are offered.
    QTest::newRow("a format") << QStringList {"koravel-cli", "export-pictures", "--format", ""} << "png bmp";
    QTest::newRow("a way to fit") << QStringList {"koravel-cli", "import-picture", "--fit", "s"} << "stretch";
    QTest::newRow("help's argument") << QStringList {"koravel-cli", "help", "d"} << "diff discover";
    QTest::newRow("thumbnail") << QStringList {"koravel-cli", "th"} << "thumbnail";
    QTest::newRow("an option of thumbnail") << QStringList {"koravel-cli", "thumbnail", "--s"} << "--size";
    QTest::newRow("an option of discover") << QStringList {"koravel-cli", "discover", "a.sty", "--pr"} << "--probe";
}

// Calls the completion function as bash would on the Tab key: it fills COMP_WORDS and COMP_CWORD
// by hand, runs the function and prints what it put into COMPREPLY.
void TestCli::bashCompletes()
{
    QFETCH(QStringList, words);
    QFETCH(QString, offered);
    // Single quotes keep a word whole, an empty one too, which would otherwise vanish from the
    // array. The words of the table therefore must not hold a single quote themselves.
    QStringList quoted;
    for (const QString& word : words)
        quoted << u'\'' + word + u'\'';
    // extglob is switched on before the file is read, because bash must know such patterns at the
    // time it parses them. COMP_CWORD counts from 0, so with three words the last one is 2. The
    // offers are printed on one line with blanks between them.
    const QString script = QStringLiteral("shopt -s extglob; source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; "
                                          "_koravel_cli; echo \"${COMPREPLY[*]}\"")
                               .arg(QStringLiteral(KORAVEL_COMPLETION), quoted.join(u' '))
                               .arg(words.size() - 1);
    QProcess bash;
    // Completion that looks at files then sees the fixtures and not the folder the tests were
    // started in.
    bash.setWorkingDirectory(m_dir.path());
    bash.start(QStringLiteral("bash"), {"-c", script});
    QVERIFY(bash.waitForFinished());
    QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).trimmed(), offered);
}

// No window system is needed: the pictures here are plain QImage, and the program runs as a child
// process.
QTEST_GUILESS_MAIN(TestCli)
#include "TestCli.moc"
