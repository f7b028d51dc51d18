// koravel-cli run as a user runs it: a table of command lines with their exit status, what they print
// and the bytes they write.

#include "support/Cp1251.h"
#include "support/ThemeFixtures.h"

#include "pictures/AnyPicture.h"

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

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run RunCli(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KORAVEL_CLI), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void PutText(QByteArray& theme, qint64 offset, qint64 length, const QByteArray& text)
{
    theme.replace(offset, length, QByteArray(length, '\0'));
    theme.replace(offset, text.size(), text);
}

// The theme every row starts from: a byte pattern with three texts, a colour entry of known bytes and
// a bold flag, so that every changed byte shows.
QByteArray FixtureTheme()
{
    QByteArray theme = PatternTheme(LargestTheme);
    PutText(theme, 8, 100, "Demo");
    PutText(theme, 775, 256, "/Media/Other files/clock.swf");
    PutText(theme, 1287, 256, "/Media/Images/Wallpaper/dial.swf");
    theme.replace(0x100, 3, QByteArray::fromHex("0a0b0c"));
    theme[0x108] = char(50);
    theme.replace(0x71248, 3, QByteArray::fromHex("010203"));
    theme[0x200] = char(1);
    theme[0x201] = char(0);
    return theme;
}

// A 240x320 slot of one RGB565 value, low byte first.
QByteArray SlotOf(quint16 value)
{
    QByteArray slot(240 * 320 * 2, '\0');
    for (qsizetype i = 0; i < slot.size(); i += 2) {
        slot[i] = char(value & 0xFF);
        slot[i + 1] = char(value >> 8);
    }
    return slot;
}

// A slot's pixels as the editor widens them: the low bits of each component zero.
QImage DecodedSlot(const QByteArray& theme, qint64 offset)
{
    QImage picture(240, 320, QImage::Format_RGB32);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            const qint64 at = offset + 2 * (240 * y + x);
            const int v = quint8(theme[at]) | quint8(theme[at + 1]) << 8;
            picture.setPixel(x, y, qRgb((v >> 11) << 3, (v >> 5 & 0x3F) << 2, (v & 0x1F) << 3));
        }
    }
    return picture;
}

// A slot holding the picture, each pixel cut to RGB565, low byte first.
QByteArray SlotOf(const QImage& picture)
{
    QByteArray slot;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            const QRgb c = picture.pixel(x, y);
            const int v = (qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | qBlue(c) >> 3;
            slot.append(char(v & 0xFF)).append(char(v >> 8));
        }
    }
    return slot;
}

// A BMP header of 24 bits per pixel promising the size, without pixel data.
QByteArray BmpHeaderOnly(qint32 width, qint32 height)
{
    QByteArray bmp(54, '\0');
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

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void commandLine_data();
    void commandLine();
    void outputMayNameTheInput();
    void infoAsJson();
    void importFitsThePicture_data();
    void importFitsThePicture();
    void exportWritesEveryListedPicture_data();
    void exportWritesEveryListedPicture();
    void diffNamesEachDifference();
    void diffAsJson();
    void bashCompletes_data();
    void bashCompletes();

private:
    [[nodiscard]] QString Path(const QString& name) const { return m_dir.filePath(name); }
    // The arguments with %name replaced by the path of that fixture.
    [[nodiscard]] QStringList Expand(const QStringList& arguments) const;
    [[nodiscard]] QByteArray Edited(const std::function<void(QByteArray&)>& edit) const
    {
        QByteArray theme = m_theme;
        edit(theme);
        return theme;
    }

    QTemporaryDir m_dir;
    QByteArray m_theme;
};

void TestCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_theme = FixtureTheme();
    QVERIFY(WriteFile(Path("theme.sty"), m_theme));
    QVERIFY(WriteFile(Path("small.sty"), QByteArray(SmallestTheme - 1, 'x')));

    QVERIFY(QDir().mkpath(Path("maps")));
    QVERIFY(WriteFile(Path("maps/colors.map"),
                      Cp1251(u"; colours\r\n0x100=Фон меню\r\n0x7FFFF=Вне темы\r\n0x71248=Последний\r\n")));
    QVERIFY(WriteFile(Path("maps/fontbold.map"), Cp1251(u"0x200=Заголовок\r\n0x201=Меню\r\n")));
    QVERIFY(WriteFile(Path("maps/pictures.map"),
                      Cp1251(u"0xA04=Слот 1\r\n0x26228=Слот 2\r\n0x80000=Вне темы\r\n0x4BA4C=Слот 3\r\n")));
    // The editor's own lookup finds the maps in the user's maps folder; no folder of this machine is seen.
    qputenv("XDG_DATA_HOME", Path("xdg-home").toUtf8());
    qputenv("XDG_DATA_DIRS", Path("xdg-dirs").toUtf8());
    QVERIFY(QDir().mkpath(Path("xdg-home/koravel")));
    QVERIFY(QFile::link(Path("maps"), Path("xdg-home/koravel/maps")));
    QVERIFY(QDir().mkpath(Path("problem")));
    QVERIFY(WriteFile(Path("problem/colors.map"), "0x100=ok\r\n0x200\r\n"));
    QVERIFY(QDir().mkpath(Path("nomaps")));
    QVERIFY(QDir().mkpath(Path("badmaps/colors.map"))); // a folder where the map file should be
    QVERIFY(QDir().mkpath(Path("pictures")));

    QImage red(240, 320, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    QVERIFY(red.save(Path("red.bmp"), "BMP"));
    QVERIFY(QFile::copy(Path("red.bmp"), Path("red.BMP")));
    QVERIFY(red.copy(0, 0, 239, 320).save(Path("narrow.bmp"), "BMP"));
    QVERIFY(WriteFile(Path("broken.bmp"), QByteArray("BM") + QByteArray(60, '\x7f')));
    QVERIFY(WriteFile(Path("empty.png"), QByteArray()));
    QVERIFY(WriteFile(Path("huge.bmp"), BmpHeaderOnly(20000, 6000)));
    // A wide picture with transparency and fine gradients, so that every way to fit and the dither show.
    QImage wide(400, 200, QImage::Format_ARGB32);
    for (int y = 0; y < wide.height(); ++y) {
        for (int x = 0; x < wide.width(); ++x)
            wide.setPixel(x, y, qRgba(x * 255 / 399, y * 255 / 199, (x + y) % 256, x < 20 ? 0 : 255));
    }
    QVERIFY(wide.save(Path("wide.png"), "PNG"));
    // Qt's SVG reader draws text through the font database, which a program without a window lacks.
    QVERIFY(WriteFile(Path("text.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"40\">"
                                        "<text x=\"2\" y=\"20\" font-size=\"10\">Ко</text></svg>"));
}

void TestCli::init()
{
    QFile::remove(Path("out.sty"));
}

QStringList TestCli::Expand(const QStringList& arguments) const
{
    QStringList expanded;
    for (const QString& argument : arguments) {
        QString text = argument;
        for (const char* name : {"theme.sty", "small.sty", "missing.sty", "nomaps", "badmaps", "problem", "maps",
                                 "out.sty", "red.bmp", "red.BMP", "narrow.bmp", "broken.bmp", "empty.png", "huge.bmp",
                                 "wide.png", "text.svg", "pictures"})
            text.replace(u'%' + QLatin1String(name), Path(QLatin1String(name)));
        expanded << text;
    }
    return expanded;
}

void TestCli::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // %name stands for the fixture of that name
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");           // all of standard output; "~text": it holds text
    QTest::addColumn<QString>("err");           // the same for standard error
    QTest::addColumn<QByteArray>("written");    // what %out.sty holds afterwards; empty: it does not exist

    const QStringList maps{"--maps", "%maps"};
    const QString name = QStringLiteral("Новое имя");
    const QByteArray none;

    QTest::newRow("no arguments: the help, on standard error") << QStringList{} << 2 << "" << "~Commands:" << none;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "koravel-cli 1.0\n" << "" << none;
    QTest::newRow("help lists the commands") << QStringList{"help"} << 0 << "~export-pictures" << "" << none;
    QTest::newRow("a command's help") << QStringList{"set", "--help"} << 0 << "~--transparency <N=V>" << "" << none;
    QTest::newRow("help COMMAND") << QStringList{"help", "diff"} << 0 << "~--json" << "" << none;
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << ""
                                     << "~koravel-cli: unknown command \"frobnicate\"\n" << none;
    QTest::newRow("unknown option") << QStringList{"info", "%theme.sty", "--bogus"} << 2 << ""
                                    << "~Unknown option 'bogus'." << none;
    QTest::newRow("missing argument") << QStringList{"info"} << 2 << "" << "~info takes 1 argument(s)" << none;

    QTest::newRow("info") << (QStringList{"info", "%theme.sty"} + maps) << 0
                          << "File: %theme.sty\nSize: 463436 bytes\nAccepted: yes\nName: Demo\n"
                             "Screensaver: clock.swf\nDial screen: dial.swf\n"
                             "Colours (colors.map):\n"
                             "  Цвет №1: 0C0B0A, transparency 50 - Фон меню\n"
                             "  Цвет №3: 030201, transparency outside the theme - Последний\n"
                             "Font weights (fontbold.map):\n"
                             "  Жирность №1: bold - Заголовок\n  Жирность №2: normal - Меню\n"
                             "Pictures (pictures.map):\n"
                             "  No. 1 at 0xA04 - Слот 1\n  No. 2 at 0x26228 - Слот 2\n  No. 4 at 0x4BA4C - Слот 3\n"
                             "Map notes:\n"
                             "  Для данной темы недоступен адрес цвета из карты: 0x7FFFF\n"
                             "  Для данной темы недоступен адрес из карты: 0x80000\n"
                          << "" << none;
    QTest::newRow("info: not a theme")
        << (QStringList{"info", "%small.sty"} + maps) << 1
        << "File: %small.sty\nSize: 309799 bytes\nAccepted: no\n"
        << "%small.sty: Выбранный файл не является файлом тем телефонов SAMSUNG!\n" << none;
    QTest::newRow("info: a missing file is no theme")
        << (QStringList{"info", "%missing.sty"} + maps) << 1 << "File: %missing.sty\nAccepted: no\n"
        << "%missing.sty: Выбранный файл не является файлом тем телефонов SAMSUNG!\n" << none;
    QTest::newRow("info: the maps missing, as the window says it")
        << QStringList{"info", "%theme.sty", "--maps", "%nomaps"} << 0 << "~Dial screen: dial.swf\n"
        << "Карта цветов темы отсутствует!\n"
           "Для редактирования цветов положите файл `colors.map` в папку с программой!\n"
           "Карта жирности шрифтов темы отсутствует!\n"
           "Для редактирования жирности положите файл `fontbold.map` в папку с программой!\n"
           "Карта картинок темы отсутствует!\n"
           "Для редактирования картинок положите файл `pictures.map` в папку с программой!\n"
        << none;
    QTest::newRow("info: a map that cannot be read")
        << QStringList{"info", "%theme.sty", "--maps", "%badmaps"} << 2 << ""
        << "~Cannot open file \"%badmaps/colors.map\"." << none;

    QTest::newRow("set: name") << (QStringList{"set", "%theme.sty", "-o", "%out.sty", "--name", name} + maps) << 0
                               << "" << ""
                               << Edited([&](QByteArray& t) { PutText(t, 8, 100, name.toUtf8()); });
    QTest::newRow("set: every kind of edit at once")
        << (QStringList{"set", "%theme.sty", "-o", "%out.sty", "--clock", "/home/me/new clock.swf", "--dial", "d.swf",
                        "--color", "1=ff8000", "--transparency", "1=100", "--bold", "1=0", "--bold", "2=1"}
            + maps)
        << 0 << "" << ""
        << Edited([](QByteArray& t) {
               PutText(t, 775, 256, "/Media/Other files/new clock.swf");
               PutText(t, 1287, 256, "/Media/Images/Wallpaper/d.swf");
               t.replace(0x100, 3, QByteArray::fromHex("0080ff"));
               t[0x108] = char(100);
               t[0x200] = char(0);
               t[0x201] = char(1);
           });
    QTest::newRow("set: --no-dial zero-fills the reference")
        << QStringList{"set", "%theme.sty", "-o", "%out.sty", "--no-dial"} << 0 << "" << ""
        << Edited([](QByteArray& t) { PutText(t, 1287, 256, ""); });
    QTest::newRow("set: nothing to change writes a copy")
        << QStringList{"set", "%theme.sty", "-o", "%out.sty"} << 0 << "" << "" << m_theme;
    QTest::newRow("set: a name of 100 bytes, the window's message")
        << QStringList{"set", "%theme.sty", "-o", "%out.sty", "--name", QString(100, u'n')} << 1 << ""
        << "Превышена допустимая длина названия темы!\nМаксимальная длина составляет: 99 символов.\n" << none;
    QTest::newRow("set: a character a file name cannot hold")
        << QStringList{"set", "%theme.sty", "-o", "%out.sty", "--dial", "a:b.swf"} << 1 << ""
        << "Символы */>|<?\\:\" недопустимы в названии файла!\n" << none;
    QTest::newRow("set: one refusal and nothing is written, every refusal said")
        << (QStringList{"set", "%theme.sty", "-o", "%out.sty", "--name", "Fine", "--color", "2=FF0000", "--color",
                        "9=FF0000", "--color", "1=12345G", "--bold", "1=2", "--transparency", "3=10"}
            + maps)
        << 1 << ""
        << "--color 1=12345G: a colour is six hexadecimal digits, RRGGBB\n"
           "--bold 1=2: the value is 0 or 1\n"
           "--color 2=FF0000: Для данной темы недоступен адрес цвета из карты: 0x7FFFF\n"
           "--color 9=FF0000: colors.map has no entry 9 (it has 3)\n"
           "--transparency 3=10: the entry's transparency byte lies outside the theme\n"
        << none;
    QTest::newRow("set: a transparency above 100")
        << (QStringList{"set", "%theme.sty", "-o", "%out.sty", "--transparency", "1=101"} + maps) << 1 << ""
        << "--transparency 1=101: a transparency is a whole number from 0 to 100\n" << none;
    QTest::newRow("set: colours without a colour map")
        << QStringList{"set", "%theme.sty", "-o", "%out.sty", "--color", "1=000000", "--maps", "%nomaps"} << 1 << ""
        << "Карта цветов темы отсутствует!\n"
           "Для редактирования цветов положите файл `colors.map` в папку с программой!\n"
        << none;
    QTest::newRow("set: not a theme") << QStringList{"set", "%small.sty", "-o", "%out.sty", "--name", "x"} << 1 << ""
                                      << "%small.sty: Выбранный файл не является файлом тем телефонов SAMSUNG!\n"
                                      << none;
    QTest::newRow("set: into a missing folder")
        << QStringList{"set", "%theme.sty", "-o", "%nomaps/no/out.sty"} << 2 << ""
        << "~Cannot create file \"%nomaps/no/out.sty\"." << none;
    QTest::newRow("set: --dial with --no-dial")
        << QStringList{"set", "%theme.sty", "-o", "%out.sty", "--dial", "d.swf", "--no-dial"} << 2 << ""
        << "~--dial and --no-dial exclude each other" << none;
    QTest::newRow("set: without -o") << QStringList{"set", "%theme.sty", "--name", "x"} << 2 << ""
                                     << "~set needs -o OUT" << none;

    QTest::newRow("import-picture: BMP into entry 2")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "2", "%red.bmp", "-o", "%out.sty"} + maps) << 0
        << "" << "" << Edited([](QByteArray& t) { t.replace(156200, 153600, SlotOf(0xF800)); });
    QTest::newRow("import-picture: entry 4 is the third slot")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "4", "%red.bmp", "-o", "%out.sty"} + maps) << 0
        << "" << "" << Edited([](QByteArray& t) { t.replace(309836, 153600, SlotOf(0xF800)); });
    QTest::newRow("import-picture: an extension in capitals")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "1", "%red.BMP", "-o", "%out.sty"} + maps) << 1
        << ""
        << "%red.BMP: not a picture the editor takes; the extensions taken are .bmp, .jpg and .jpeg, in lower "
           "case\n"
        << none;
    QTest::newRow("import-picture: 239x320, the window's message")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "1", "%narrow.bmp", "-o", "%out.sty"} + maps)
        << 1 << ""
        << "%narrow.bmp: Размеры открываемой картинки недопустимы для загрузки в тему.\n"
           "Необходимо: 240x320, размеры открываемой картинки: 239x320\n"
        << none;
    QTest::newRow("import-picture: a broken picture")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "1", "%broken.bmp", "-o", "%out.sty"} + maps)
        << 2 << "" << "~\"%broken.bmp\"" << none; // the reader's own error, naming the file
    QTest::newRow("import-picture: an entry the theme cannot hold")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "3", "%red.bmp", "-o", "%out.sty"} + maps) << 1
        << "" << "Для данной темы недоступен адрес из карты: 0x80000\n" << none;
    QTest::newRow("import-picture: no such entry")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "5", "%red.bmp", "-o", "%out.sty"} + maps) << 1
        << "" << "pictures.map has no entry 5 (it has 4)\n" << none;
    QTest::newRow("import-picture: entry 0")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "0", "%red.bmp", "-o", "%out.sty"} + maps) << 1
        << "" << "--entry 0: an entry number counts from 1\n" << none;
    QTest::newRow("import-picture: no pictures map")
        << QStringList{"import-picture", "%theme.sty", "--entry", "1", "%red.bmp", "-o", "%out.sty", "--maps",
                       "%nomaps"}
        << 1 << ""
        << "Карта картинок темы отсутствует!\n"
           "Для редактирования картинок положите файл `pictures.map` в папку с программой!\n"
        << none;
    QTest::newRow("import-picture: --fit, red.bmp of 240x320 is taken as it is")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "2", "%red.bmp", "-o", "%out.sty", "--fit", "fit"}
            + maps)
        << 0 << "" << "" << Edited([](QByteArray& t) { t.replace(156200, 153600, SlotOf(0xF800)); });
    QTest::newRow("import-picture: --fit takes an extension in capitals")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "2", "%red.BMP", "-o", "%out.sty", "--fit", "fill"}
            + maps)
        << 0 << "" << "" << Edited([](QByteArray& t) { t.replace(156200, 153600, SlotOf(0xF800)); });
    QTest::newRow("import-picture: --fit, an empty file is a picture without pixels")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "1", "%empty.png", "-o", "%out.sty", "--fit", "fill"}
            + maps)
        << 1 << "" << "%empty.png: В картинке нет ни одной точки: её размеры 0x0.\n" << none;
    QTest::newRow("import-picture: --fit, above 100 megapixels")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "1", "%huge.bmp", "-o", "%out.sty", "--fit", "fit"}
            + maps)
        << 1 << ""
        << "%huge.bmp: Картинка 20000x6000 слишком велика: открываются картинки не больше 100 мегапикселей.\n"
        << none;
    QTest::newRow("import-picture: --fit, a broken picture")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "1", "%broken.bmp", "-o", "%out.sty", "--fit",
                        "stretch"}
            + maps)
        << 2 << "" << "~\"%broken.bmp\"" << none;
    QTest::newRow("import-picture: --fit, a missing picture")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "1", "%missing.sty", "-o", "%out.sty", "--fit",
                        "fill"}
            + maps)
        << 2 << "" << "~%missing.sty" << none;
    QTest::newRow("import-picture: --fit, an SVG picture is refused, not drawn without a window")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "1", "%text.svg", "-o", "%out.sty", "--fit", "fill"}
            + maps)
        << 2 << "" << "~\"%text.svg\". Векторные картинки (SVG) открываются только в окне редактора.\n" << none;
    QTest::newRow("import-picture: an unknown way to fit")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "1", "%wide.png", "-o", "%out.sty", "--fit", "crop"}
            + maps)
        << 1 << "" << "--fit crop: the ways to fit are fill, fit and stretch\n" << none;
    QTest::newRow("import-picture: --dither without --fit")
        << (QStringList{"import-picture", "%theme.sty", "--entry", "1", "%red.bmp", "-o", "%out.sty", "--dither"}
            + maps)
        << 2 << "" << "~--dither goes with --fit" << none;

    QTest::newRow("export-pictures: into a missing folder")
        << (QStringList{"export-pictures", "%theme.sty", "--out", "%nomaps/none"} + maps) << 2 << ""
        << "%nomaps/none: no such folder\n" << none;
    QTest::newRow("export-pictures: an unknown format")
        << (QStringList{"export-pictures", "%theme.sty", "--out", "%pictures", "--format", "gif"} + maps) << 1 << ""
        << "--format gif: the formats are png and bmp\n" << none;

    QTest::newRow("the editor's map lookup: the user's maps folder")
        << QStringList{"info", "%theme.sty"} << 0 << "~  Цвет №1: 0C0B0A, transparency 50 - Фон меню\n" << ""
        << none;
    QTest::newRow("check-maps: good maps") << (QStringList{"check-maps"} + maps) << 0 << "~colors.map" << ""
                                           << none;
    QTest::newRow("check-maps: against a theme") << (QStringList{"check-maps", "--theme", "%theme.sty"} + maps)
                                                 << 0 << "~0x7FFFF" << "" << none;
    QTest::newRow("check-maps: a line with a problem")
        << QStringList{"check-maps", "--maps", "%problem"} << 1 << "~0x200" << "" << none;
    QTest::newRow("check-maps: a map that cannot be read")
        << QStringList{"check-maps", "--maps", "%badmaps"} << 2 << "~colors.map" << "" << none;
    QTest::newRow("check-maps: not a theme")
        << (QStringList{"check-maps", "--theme", "%small.sty"} + maps) << 1 << ""
        << "%small.sty: Выбранный файл не является файлом тем телефонов SAMSUNG!\n" << none;

    QTest::newRow("diff: a theme against itself says nothing")
        << (QStringList{"diff", "%theme.sty", "%theme.sty"} + maps) << 0 << "" << "" << none;
    QTest::newRow("diff: not a theme") << (QStringList{"diff", "%theme.sty", "%small.sty"} + maps) << 1 << ""
                                       << "%small.sty: Выбранный файл не является файлом тем телефонов SAMSUNG!\n"
                                       << none;
}

void TestCli::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QByteArray, written);

    const Run run = RunCli(Expand(arguments));
    const auto check = [this](const QString& shown, QString expected) {
        expected = Expand({expected}).constFirst();
        if (expected.startsWith(u'~'))
            return shown.contains(expected.mid(1));
        return shown == expected;
    };
    QVERIFY2(check(run.out, out), qPrintable(run.out));
    QVERIFY2(check(run.err, err), qPrintable(run.err));
    QCOMPARE(run.status, status);
    if (written.isEmpty())
        QVERIFY(!QFile::exists(Path("out.sty")));
    else
        QVERIFY(ReadFile(Path("out.sty")) == written);
    QVERIFY(ReadFile(Path("theme.sty")) == m_theme); // the input is never changed
}

void TestCli::outputMayNameTheInput()
{
    const QString path = Path("self.sty");
    QVERIFY(WriteFile(path, m_theme));
    const Run run = RunCli({"set", path, "-o", path, "--bold", "2=1", "--maps", Path("maps")});
    QCOMPARE(run.status, 0);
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
    QCOMPARE(colors.size(), 2);
    QCOMPARE(colors[0].toObject(), (QJsonObject{{"entry", 1}, {"item", QStringLiteral("Цвет №1")},
                                                {"description", QStringLiteral("Фон меню")}, {"address", 0x100},
                                                {"color", "0C0B0A"}, {"transparency", 50}}));
    QVERIFY(colors[1].toObject()["transparency"].isNull());
    QCOMPARE(info["fontWeights"].toArray()[0].toObject()["bold"].toBool(), true);
    QCOMPARE(info["fontWeights"].toArray()[1].toObject()["bold"].toBool(), false);
    const QJsonArray pictures = info["pictures"].toArray();
    QCOMPARE(pictures.size(), 3);
    QCOMPARE(pictures[2].toObject()["entry"].toInt(), 4);
    QCOMPARE(pictures[2].toObject()["address"].toInt(), 309836);
    QCOMPARE(info["notes"].toArray().size(), 2);

    const Run noMaps = RunCli({"info", Path("theme.sty"), "--json", "--maps", Path("nomaps")});
    QVERIFY(QJsonDocument::fromJson(noMaps.out.toUtf8()).object()["colors"].isNull()); // no map, no list
}

void TestCli::importFitsThePicture_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("dither");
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
    QStringList arguments{"import-picture", Path("theme.sty"), "--entry", "4", Path("wide.png"),
                          "-o",            Path("out.sty"),   "--fit",   mode, "--maps", Path("maps")};
    if (dither)
        arguments << "--dither";
    const Run run = RunCli(arguments);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);

    FitSettings settings;
    settings.mode = FitMode(fitMode);
    settings.dither = dither;
    const QImage fitted = ScreenPicture(ReadAnyPicture(Path("wide.png")), settings);
    const QByteArray expected = Edited([&fitted](QByteArray& t) { t.replace(309836, 153600, SlotOf(fitted)); });
    QVERIFY(ReadFile(Path("out.sty")) == expected);
    settings.dither = !dither;
    QVERIFY(SlotOf(ScreenPicture(ReadAnyPicture(Path("wide.png")), settings)) != SlotOf(fitted)); // --dither shows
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
    const QString folder = Path("export-" + format);
    QVERIFY(QDir().mkpath(folder));
    QStringList arguments{"export-pictures", Path("theme.sty"), "--out", folder, "--maps", Path("maps")};
    if (format == "bmp")
        arguments << "--format" << "bmp";
    const Run run = RunCli(arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString()); // not a terminal: no progress
    const QStringList names{"01 - Слот 1." + format, "02 - Слот 2." + format, "03 - Слот 3." + format};
    QStringList paths;
    for (const QString& name : names)
        paths << QDir(folder).filePath(name);
    QCOMPARE(run.out, paths.join(u'\n') + u'\n');
    const qint64 offsets[] = {2564, 156200, 309836};
    for (int i = 0; i < 3; ++i) {
        const QImage written(paths[i]);
        QCOMPARE(written.size(), QSize(240, 320));
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32), DecodedSlot(m_theme, offsets[i]));
    }
}

void TestCli::diffNamesEachDifference()
{
    QByteArray second = m_theme;
    PutText(second, 8, 100, "Other");
    second[0x102] = char(0xFF);               // colour 1's red
    second[0x103] = char(second[0x103] + 1);  // beside the colour: no part of any entry
    second[0x108] = char(60);                 // colour 1's transparency
    second[0x201] = char(1);                  // font weight 2
    second[2564 + 2 * 241] = char(second[2564 + 2 * 241] + 1); // pixel (1, 1) of slot 1
    second[0] = char(second[0] + 1);
    second[1] = char(second[1] + 1);
    second.chop(36);
    QVERIFY(WriteFile(Path("second.sty"), second));

    const Run run = RunCli({"diff", Path("theme.sty"), Path("second.sty"), "--maps", Path("maps")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("Size: 463436 -> 463400 bytes\n"
                                     "Name: \"Demo\" -> \"Other\"\n"
                                     "Colour Цвет №1 (Фон меню): 0C0B0A -> FF0B0A\n"
                                     "Transparency Цвет №1 (Фон меню): 50 -> 60\n"
                                     "Font weight Жирность №2 (Меню): 0 -> 1\n"
                                     "Picture No. 1 (Слот 1): 1 of 76800 pixels differ\n"
                                     "Bytes 0x0 to 0x1 differ (2)\n"
                                     "Bytes 0x103 to 0x103 differ (1)\n"
                                     "Bytes 0x71228 to 0x7124B differ (36)\n"));
}

void TestCli::diffAsJson()
{
    QByteArray second = m_theme;
    second[0x200] = char(7);
    PutText(second, 1287, 256, "");
    QVERIFY(WriteFile(Path("second.sty"), second));
    const Run run = RunCli({"diff", Path("theme.sty"), Path("second.sty"), "--json", "--maps", Path("maps")});
    QCOMPARE(run.status, 0);
    const QJsonObject diff = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(diff["textFields"].toArray(),
             (QJsonArray{QJsonObject{{"field", "dial"}, {"first", "dial.swf"}, {"second", ""}}}));
    QCOMPARE(diff["fontWeights"].toArray()[0].toObject()["first"].toInt(), 1);
    QCOMPARE(diff["fontWeights"].toArray()[0].toObject()["second"].toInt(), 7);
    QVERIFY(diff["colors"].toArray().isEmpty());
    QVERIFY(diff["otherBytes"].toArray().isEmpty());
}

void TestCli::bashCompletes_data()
{
    QTest::addColumn<QStringList>("words"); // the command line so far, the word being completed last
    QTest::addColumn<QString>("offered");
    QTest::newRow("a command") << QStringList{"koravel-cli", "ex"} << "export-pictures";
    QTest::newRow("after --maps DIR") << QStringList{"koravel-cli", "--maps", "m", "im"} << "import-picture";
    QTest::newRow("an option of set") << QStringList{"koravel-cli", "set", "a.sty", "--tr"} << "--transparency";
    QTest::newRow("an option of info") << QStringList{"koravel-cli", "info", "--j"} << "--json";
    QTest::newRow("a format") << QStringList{"koravel-cli", "export-pictures", "--format", ""} << "png bmp";
    QTest::newRow("a way to fit") << QStringList{"koravel-cli", "import-picture", "--fit", "s"} << "stretch";
    QTest::newRow("help's argument") << QStringList{"koravel-cli", "help", "d"} << "diff";
}

void TestCli::bashCompletes()
{
    QFETCH(QStringList, words);
    QFETCH(QString, offered);
    QStringList quoted;
    for (const QString& word : words)
        quoted << u'\'' + word + u'\'';
    const QString script = QStringLiteral("shopt -s extglob; source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; "
                                          "_koravel_cli; echo \"${COMPREPLY[*]}\"")
                               .arg(QStringLiteral(KORAVEL_COMPLETION), quoted.join(u' '))
                               .arg(words.size() - 1);
    QProcess bash;
    bash.setWorkingDirectory(m_dir.path());
    bash.start(QStringLiteral("bash"), {"-c", script});
    QVERIFY(bash.waitForFinished());
    QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).trimmed(), offered);
}

QTEST_GUILESS_MAIN(TestCli)
#include "TestCli.moc"
