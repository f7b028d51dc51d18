/*
 * Runs the map checker on small files written to a temporary folder and compares its findings with
 * expected lines, with the map reader and with a load's entry list. Most tests write bytes, pass
 * the path to CheckMapFile and turn the result into short strings that QCOMPARE can show on
 * failure. The last tests go a level up: CheckMaps searches several folders for the three map
 * kinds, and MapCheckText renders the report as coloured rows. The tests share one temporary
 * folder for the whole run, so the file and folder names used in it must not collide.
 */
#include "base/HexToInt.h"
#include "maps/EntryList.h"
#include "maps/MapCheck.h"
#include "support/Cp1251.h"
#include "support/ThemeFixtures.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Qt Test calls the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. Helpers must stay outside the slots section, or
// Qt Test could take them for tests.
class TestMapCheck : public QObject
{
    Q_OBJECT

private slots:
    void judgesEachLine_data();
    void judgesEachLine();
    void agreesWithTheReaderAndTheLists();
    void findsRepeatsAmongManyAddresses();
    void showsTextsAsTheFileHasThem();
    void reportsWhatCannotBeRead_data();
    void reportsWhatCannotBeRead();
    void readsTheSameInEveryEncoding();
    void checksEveryFileFound();
    void rendersTheReport();
    void survivesAnyBytes();

private:
    QString Write(const QByteArray& bytes);

    // Lives as long as the test object, so files from earlier tests are still there for later
    // ones; the folder is deleted with the object.
    QTemporaryDir m_dir;
    // Number of files written so far; it is raised before use, so the first name is check1.map,
    // and no two calls to Write share a path.
    int m_files = 0;
};

QString TestMapCheck::Write(const QByteArray& bytes)
{
    return WriteTempFile(m_dir, QStringLiteral("check%1.map").arg(++m_files), bytes);
}

// A line of the check in a few words: "<line> <kind> [<entry number> <address>] [findings]".
static QString Describe(const MapCheckLine& line)
{
    // The order here is the order of the words in the description, whatever order the checker set
    // the flags in. Expected strings rely on it: "0x10 abc" has no "=" and no readable number, and
    // gives "no-= bad-address".
    static const std::pair<MapCheckFinding, const char*> names[] = {
        {MapCheckFinding::NoEntryPrefix, "no-0x"},
        {MapCheckFinding::NoEquals, "no-="},
        {MapCheckFinding::AddressNotNumber, "bad-address"},
        {MapCheckFinding::AddressTooLong, "long-address"},
        {MapCheckFinding::EmptyDescription, "empty-description"},
        {MapCheckFinding::RepeatedAddress, "repeated"},
        {MapCheckFinding::OutsideTheme, "outside"},
        {MapCheckFinding::CutAtCtrlZ, "cut"},
        {MapCheckFinding::DroppedCarriageReturn, "cr"},
    };
    // Indexed by the numeric value of MapCheckLineKind, so it must follow the order of that enum
    // and grow with it; a kind past the end would read outside the array.
    static const char* kinds[] = {"entry", "comment", "empty", "other", "end"};
    QString text = QStringLiteral("%1 %2").arg(line.number).arg(QLatin1String(kinds[int(line.kind)]));
    // Only entries carry a number and an address. The index counts from 0 and is shown from 1, so
    // the entry with index 0 reads "#1"; the address is in lower-case hex without leading zeros,
    // so "0x010" comes out as 0x10.
    if (line.kind == MapCheckLineKind::Entry)
        text += QStringLiteral(" #%1 0x%2").arg(line.index + 1).arg(line.address, 0, 16);
    for (const auto& [finding, name] : names) {
        if (line.findings & finding)
            text += u' ' + QLatin1String(name);
    }
    // The line number of the first entry with this address goes after all the finding words. A
    // line that is only repeated reads "repeated@1", but one that is also outside the theme would
    // read "repeated outside@1".
    if (line.findings & MapCheckFinding::RepeatedAddress)
        text += QStringLiteral("@%1").arg(line.sameAddressLine);
    return text;
}

static QStringList Describe(const MapFileCheck& check)
{
    QStringList lines;
    for (const MapCheckLine& line : check.lines)
        lines.append(Describe(line));
    return lines;
}

void TestMapCheck::judgesEachLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("comment, entry, empty line")
        << QByteArray("; colours\r\n0x10=a\r\n\r\n0x1F=b")
        << QStringList {"1 comment", "2 entry #1 0x10", "3 empty", "4 entry #2 0x1f"};
    QTest::newRow("a final line end adds no line") << QByteArray("0x1=a\n") << QStringList {"1 entry #1 0x1"};
    QTest::newRow("0X with a capital X") << QByteArray("0X10=a") << QStringList {"1 other no-0x"};
    QTest::newRow("blank before 0x") << QByteArray(" 0x10=a") << QStringList {"1 other no-0x"};
    QTest::newRow("tab before 0x") << QByteArray("\t0x10=a") << QStringList {"1 other no-0x"};
    QTest::newRow("free text") << QByteArray("Colours of the U900") << QStringList {"1 other no-0x"};
    QTest::newRow("a line of blanks is other text") << QByteArray("  ") << QStringList {"1 other no-0x"};
    // Line numbers and entry numbers drift apart here: the third line holds the second entry,
    // because the line with a leading blank takes a line number but no entry number.
    QTest::newRow("other lines take no number")
        << QByteArray("0x1=a\n 0x2=b\n0x3=c") << QStringList {"1 entry #1 0x1", "2 other no-0x", "3 entry #2 0x3"};
    // In the second line everything after "0x" is the address, so the text "10 abc" is parsed as a
    // whole and fails. A failed address counts as 0, yet the line stays an entry and keeps its
    // number.
    QTest::newRow("no = : the address runs to the line end")
        << QByteArray("0x10\n0x10 abc") << QStringList {"1 entry #1 0x10 no-=", "2 entry #2 0x0 no-= bad-address"};
    QTest::newRow("address that does not parse") << QByteArray("0xZZ=a") << QStringList {"1 entry #1 0x0 bad-address"};
    QTest::newRow("blank in the address") << QByteArray("0x10 =a") << QStringList {"1 entry #1 0x0 bad-address"};
    QTest::newRow("empty address") << QByteArray("0x=a") << QStringList {"1 entry #1 0x0 bad-address"};
    QTest::newRow("0x alone") << QByteArray("0x") << QStringList {"1 entry #1 0x0 no-= bad-address"};
    QTest::newRow("trailing h and a second prefix read as HexToInt reads them")
        << QByteArray("0x1Fh=a\n0x0x20=b\n0xabc=c")
        << QStringList {"1 entry #1 0x1f", "2 entry #2 0x20", "3 entry #3 0xabc"};
    // One 1 and sixteen zeros need 65 bits. The top digit is lost and the low 64 bits are 0, so
    // the address is 0 with its own finding, not the one for text that is no number.
    QTest::newRow("17 digits") << QByteArray("0x10000000000000000=a") << QStringList {"1 entry #1 0x0 long-address"};
    QTest::newRow("empty description") << QByteArray("0x10=") << QStringList {"1 entry #1 0x10 empty-description"};
    QTest::newRow("a second = stays in the description") << QByteArray("0x10=a=b") << QStringList {"1 entry #1 0x10"};
    QTest::newRow("repeated addresses point at the first")
        << QByteArray("0x10=a\n0x20=b\n0x010=c\n0x10h=d")
        << QStringList {"1 entry #1 0x10", "2 entry #2 0x20", "3 entry #3 0x10 repeated@1",
                        "4 entry #4 0x10 repeated@1"};
    // Both addresses come out as 0, but an address that failed to parse takes no part in the
    // search for repeats; otherwise one typing error would drag another line into the report.
    QTest::newRow("addresses that do not parse are not repeats")
        << QByteArray("0xZ=a\n0xY=b") << QStringList {"1 entry #1 0x0 bad-address", "2 entry #2 0x0 bad-address"};
    // The literal is split because a hex escape takes in all hex digits that follow it: unsplit,
    // "\x1A0" would be one escape too large for a char. The same holds for the "cd" in the next
    // row.
    QTest::newRow("Ctrl+Z at a line start ends the text") << QByteArray("0x1=a\n\x1A"
                                                                        "0x2=b\n0x3=c")
                                                          << QStringList {"1 entry #1 0x1", "2 end"};
    QTest::newRow("Ctrl+Z inside a line cuts it") << QByteArray("0x1=ab\x1A"
                                                                "cd\n0x2=e")
                                                  << QStringList {"1 entry #1 0x1 cut", "2 entry #2 0x2"};
    // The CR between "a" and "b" is the finding; the one before the LF belongs to the line end and
    // causes none, as the CRLF rows above show.
    QTest::newRow("a stray CR is dropped") << QByteArray("0x1=a\rb\r\n") << QStringList {"1 entry #1 0x1 cr"};
    QTest::newRow("CR alone ends no line") << QByteArray("0x1=a\r0x2=b\r") << QStringList {"1 entry #1 0x1 cr"};
}

void TestMapCheck::judgesEachLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    // With no theme size given, no entry can be judged to lie outside the theme, so the rows here
    // need not care about how large their addresses are.
    const MapFileCheck check = CheckMapFile(Write(bytes), MapKind::Colors, std::nullopt);
    QCOMPARE(check.error, QString());
    QCOMPARE(Describe(check), lines);
    for (size_t i = 0; i < check.lines.size(); ++i)
        QCOMPARE(check.lines[i].number, qint64(i + 1));
    // The totals are recounted from the lines, so they cannot drift from what the lines say. The
    // blanks around "entry" keep the filter to the kind word of a description.
    QCOMPARE(check.entryCount, qint64(lines.filter(QStringLiteral(" entry ")).size()));
    QCOMPARE(check.problemLines,
             qint64(std::count_if(check.lines.begin(), check.lines.end(),
                                  [](const MapCheckLine& line) { return line.HasProblem(); })));
}

// A varied map: what the check takes as entries, their numbers, addresses and fit are what the reader
// and a load's entry list make of it.
void TestMapCheck::agreesWithTheReaderAndTheLists()
{
    QByteArray bytes;
    // The seed is fixed, so each run builds the same file and a failure can be repeated.
    QRandomGenerator random(16);
    const QByteArray pieces[] = {"0x",    "0X", ";", " ", "\t",    "=",     "\r",      "\r\n", "\n",      "\x1A",
                                 "4BA4C", "1F", "h", "Z", "7124B", "71248", "0x26228", "Фон",  "0x10=a\n"};
    for (int i = 0; i < 3000; ++i) {
        const QByteArray& piece = pieces[random.bounded(int(std::size(pieces)))];
        // The source literal is UTF-8, two bytes for each of these letters. Converted, each letter
        // is one byte, as in a map saved in code page 1251.
        bytes += piece == "Фон" ? Cp1251(u"Фон") : piece;
        if (piece == "\x1A" && random.bounded(4) != 0) // mostly inside lines, so the text goes on
            bytes += "x";
    }
    const QString path = Write(bytes);
    for (const MapKind kind : AllMapKinds) {
        const MapFileCheck check = CheckMapFile(path, kind, LargestTheme - 1);
        QCOMPARE(check.entryCount, CountMapEntries(path));
        const EntryList list = BuildEntryList(path, kind, LargestTheme - 1);
        // The list is walked in step with the check. An entry that fits must be the next item of
        // the list, and one outside the theme must have left a note instead, so the iterator moves
        // only for entries that fit. At the end both the items and the notes must be used up
        // exactly, which catches an extra one on either side.
        auto item = list.items.begin();
        qsizetype notes = 0;
        for (const MapCheckLine& line : check.lines) {
            if (line.kind != MapCheckLineKind::Entry)
                continue;
            const MapEntry entry = ReadMapEntry(path, line.index).value();
            QCOMPARE(line.address, HexToInt(MapEntryAddress(entry)));
            // The reader hands out control characters as they are, while the check shows each as
            // U+FFFD. The two ranges leave out 0x09, so a tab stays a tab.
            QCOMPARE(check.LineText(line),
                     QString(entry).replace(QRegularExpression("[\\x00-\\x08\\x0A-\\x1F]"),
                                            QString(QChar::ReplacementCharacter)));
            if (line.findings & MapCheckFinding::OutsideTheme) {
                ++notes;
            } else {
                QVERIFY(item != list.items.end());
                QCOMPARE(item->index, line.index);
                ++item;
            }
        }
        QVERIFY(item == list.items.end());
        QCOMPARE(notes, list.notes.size());
    }
}

// Enough entries for the table of addresses to grow several times, high addresses among them.
void TestMapCheck::findsRepeatsAmongManyAddresses()
{
    QByteArray bytes;
    QHash<quint64, qint64> firstLine;
    std::vector<qint64> expected;
    for (qint64 line = 1; line <= 20000; ++line) {
        const quint64 address = line % 3 == 0 ? ~quint64(0) - quint64(line * 7919 % 5000) : quint64(line * 7919 % 6000);
        bytes += "0x" + QByteArray::number(address, 16) + "=e\n";
        expected.push_back(firstLine.contains(address) ? firstLine[address] : 0);
        firstLine.insert(address, firstLine.value(address, line));
    }
    const MapFileCheck check = CheckMapFile(Write(bytes), MapKind::FontBold, std::nullopt);
    QCOMPARE(check.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(check.lines[i].sameAddressLine, expected[i]);
        QCOMPARE(bool(check.lines[i].findings & MapCheckFinding::RepeatedAddress), expected[i] != 0);
    }
}

void TestMapCheck::showsTextsAsTheFileHasThem()
{
    const QString path = Write(Cp1251(u"0x10=Фон меню\r\n; Цвета\r\n0x20=a\x01"
                                      "b\r\n")
                               + "0x30=" + QByteArray(3000, 'z'));
    const MapFileCheck check = CheckMapFile(path, MapKind::Pictures, std::nullopt);
    QCOMPARE(check.LineText(check.lines[0]), QStringLiteral("0x10=Фон меню"));
    QCOMPARE(check.LineText(check.lines[1]), QStringLiteral("; Цвета"));
    QCOMPARE(check.LineText(check.lines[2]), QStringLiteral("0x20=a\uFFFDb")); // no control character reaches a view
    // A long line is judged whole and kept short.
    QVERIFY(check.lines[3].textShortened);
    // The limit counts bytes and covers "0x30=", which takes 5 of them; the ellipsis is added on
    // top of the limit.
    QCOMPARE(check.LineText(check.lines[3]), "0x30=" + QString(MaxCheckLineTextBytes - 5, u'z') + u'…');
    // Shortening the shown text is a flag of its own and not a finding, so a long description does
    // not make the line a problem.
    QCOMPARE(check.lines[3].findings, MapCheckFindings());

    // A UTF-8 line is kept short at a character's end, never inside one.
    const MapFileCheck utf8 =
        CheckMapFile(Write("0x30=" + QString(600, u'я').toUtf8()), MapKind::Pictures, std::nullopt);
    QCOMPARE(utf8.encoding, std::optional(MapEncoding::Utf8));
    // The letter takes two bytes in UTF-8, so half as many fit after the 5 bytes of "0x30=". The
    // division rounds down: when an odd number of bytes is left, the last one stays unused rather
    // than holding half a letter.
    QCOMPARE(utf8.LineText(utf8.lines[0]), "0x30=" + QString((MaxCheckLineTextBytes - 5) / 2, u'я') + u'…');
}

void TestMapCheck::reportsWhatCannotBeRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << "gone.map"
                             << "File not found";
    QTest::newRow("a folder in its place") << "folder.map"
                                           << "Cannot open file \"%1\". Is a directory";
}

void TestMapCheck::reportsWhatCannotBeRead()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    // Runs for both rows; mkpath also succeeds when the folder exists already, so the second row
    // does not fail here.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.map")));
    const QString path = m_dir.filePath(name);
    const MapFileCheck check = CheckMapFile(path, MapKind::Colors, SmallestTheme);
    QCOMPARE(check.error, error.arg(path));
    // With no lines at all, the error alone has to make the file count as having problems.
    QVERIFY(check.HasProblems());
    QVERIFY(check.lines.empty());
}

// The same descriptions saved in code page 1251, in UTF-8 and in UTF-8 with a byte order mark make the
// same entries, the same list and the same check; only the encoding the check names differs.
void TestMapCheck::readsTheSameInEveryEncoding()
{
    const QString text = QStringLiteral("; Карта картинок\r\n0x0A04=Обои меню «Ёлка»\r\n0x4BA4C=Слот № 3\r\n"
                                        "0xЖ=Ошибка\r\n Пробел\r\n0x26228=Главный экран");
    struct Saved
    {
        QByteArray bytes;
        MapEncoding encoding;
    };
    const Saved saved[] = {{Cp1251(text), MapEncoding::Cp1251},
                           {text.toUtf8(), MapEncoding::Utf8},
                           {"\xEF\xBB\xBF" + text.toUtf8(), MapEncoding::Utf8WithBom}};
    QStringList firstEntries;
    QStringList firstItems;
    QStringList firstLines;
    for (const Saved& file : saved) {
        const QString path = Write(file.bytes);
        QStringList entries;
        // Returning true goes on to the next entry, so all four are collected; the comment and the
        // line with a leading blank never arrive here.
        ForEachMapEntry(path, [&](MapIndex, const MapEntry& entry) {
            entries.append(entry);
            return true;
        });
        const EntryList list = BuildEntryList(path, MapKind::Pictures, SmallestTheme);
        // Notes come first and list items after them, so a single comparison covers both what was
        // listed and what was refused.
        QStringList items = list.notes;
        for (size_t item = 0; item < list.items.size(); ++item)
            items.append(list.ItemText(item));
        const MapFileCheck check = CheckMapFile(path, MapKind::Pictures, SmallestTheme);
        QCOMPARE(check.encoding, std::optional(file.encoding));
        QStringList lines = Describe(check);
        for (const MapCheckLine& line : check.lines)
            lines.append(check.LineText(line));
        // The code page 1251 file goes first: it is compared with literal texts and then becomes
        // the measure for the two UTF-8 files. An empty list marks the first pass, and a first
        // pass that finds no entries fails the comparison before that can mislead.
        if (firstEntries.isEmpty()) {
            QCOMPARE(
                entries,
                QStringList({"0x0A04=Обои меню «Ёлка»", "0x4BA4C=Слот № 3", "0xЖ=Ошибка", "0x26228=Главный экран"}));
            firstEntries = entries;
            firstItems = items;
            firstLines = lines;
            continue;
        }
        QCOMPARE(entries, firstEntries);
        QCOMPARE(items, firstItems);
        QCOMPARE(lines, firstLines);
    }
    // 0x4BA4C is 309836, beyond the 309800 bytes of the smallest theme, so that entry becomes a
    // note. The entry with the unreadable address stays in the list, because its address counts as
    // 0 and that lies inside the theme.
    QCOMPARE(firstItems,
             QStringList({"Для данной темы недоступен адрес из карты: 0x4BA4C", "Обои меню «Ёлка»", "Ошибка",
                          "Главный экран"}));
}

// Every folder is looked in: the first file found is used, each one after it is checked all the same,
// so a broken map that a better one hides is still reported and counted on its own.
void TestMapCheck::checksEveryFileFound()
{
    const QString user = m_dir.filePath(QStringLiteral("every/user"));
    const QString program = m_dir.filePath(QStringLiteral("every/program"));
    const QString system = m_dir.filePath(QStringLiteral("every/system"));
    for (const QString& folder : {user, program, system})
        QDir().mkpath(folder);
    QVERIFY(WriteFile(MapPath(user, MapKind::Colors), "0x10=a\n"));
    QVERIFY(WriteFile(MapPath(program, MapKind::Colors), "0x10=a\n0x10=b\n")); // broken, and hidden
    QDir().mkpath(MapPath(system, MapKind::Colors)); // unreadable, and hidden
    QVERIFY(WriteFile(MapPath(system, MapKind::Pictures), "0x0A04=slot 1\n0x4BA4C=slot 3\n"));

    const MapCheckReport report = CheckMaps({user, program, system}, SmallestTheme);
    QCOMPARE(report.kinds.size(), size_t(3));
    const MapKindCheck& colours = report.kinds[0];
    QCOMPARE(colours.folders, QStringList({user, program, system}));
    QCOMPARE(colours.files.size(), size_t(3));
    QCOMPARE(colours.files[0].path, MapPath(user, MapKind::Colors));
    QVERIFY(colours.files[0].used);
    QCOMPARE(colours.files[0].folderIndex, 0);
    QVERIFY(!colours.files[0].HasProblems());
    QCOMPARE(colours.files[1].path, MapPath(program, MapKind::Colors));
    QVERIFY(!colours.files[1].used);
    // files holds only what was found, while FileIn takes a position in folders and gives null
    // where that folder has no such file. For pictures.map the two differ: its only file is
    // files[0], but its folder is number 2.
    QCOMPARE(colours.FileIn(1), &colours.files[1]);
    QCOMPARE(Describe(colours.files[1]), QStringList({"1 entry #1 0x10", "2 entry #2 0x10 repeated@1"}));
    QVERIFY(!colours.files[2].used);
    QVERIFY(!colours.files[2].error.isEmpty());
    QVERIFY(!colours.files[2].encoding);

    const MapKindCheck& fontBold = report.kinds[1];
    QCOMPARE(fontBold.kind, MapKind::FontBold);
    QVERIFY(!fontBold.Found());
    QCOMPARE(fontBold.FileIn(0), nullptr);

    const MapKindCheck& pictures = report.kinds[2];
    QCOMPARE(pictures.files.size(), size_t(1));
    QVERIFY(pictures.files[0].used);
    QCOMPARE(pictures.files[0].folderIndex, 2);
    QCOMPARE(pictures.FileIn(0), nullptr);
    QCOMPARE(Describe(pictures.files[0]), QStringList({"1 entry #1 0xa04", "2 entry #2 0x4ba4c outside"}));

    QVERIFY(report.HasProblems());
    // The used colors.map is in order, and the used pictures.map has only an entry outside the
    // theme, which is a note and not a problem. The two files counted as unused are the one with
    // the repeated address and the folder standing in place of a map.
    QCOMPARE(report.FilesWithProblems(true), 0);
    QCOMPARE(report.FilesWithProblems(false), 2);
    QCOMPARE(report.ProblemLines(), 1);
    QCOMPARE(report.UnreadableFiles(), 1);
    QCOMPARE(
        MapCheckSummary(report),
        QStringLiteral(
            "Файлов с ошибками: используемых — 0, неиспользуемых — 2. Строк с ошибками: 1, нечитаемых файлов: 1."));
    // Here fontbold.map and pictures.map are found nowhere, and that is not counted as a problem.
    QCOMPARE(MapCheckSummary(CheckMaps({user}, SmallestTheme)), QStringLiteral("Ошибок в картах нет."));
}

void TestMapCheck::rendersTheReport()
{
    const QString program = m_dir.filePath(QStringLiteral("rendered"));
    const QString other = m_dir.filePath(QStringLiteral("rendered-other"));
    QDir().mkpath(program);
    QDir().mkpath(other);
    // One line for each case the report words differently, in code page 1251. The "g" after \x1A
    // is no hex digit, so this literal needs no split.
    QVERIFY(WriteFile(
        MapPath(program, MapKind::Colors),
        Cp1251(u"; Цвета\r\n0x10=Фон\r\n\r\n 0x14=b\r\n0X18=c\r\nКрасный\r\n0xZ=d\r\n0x10=e\r\n0x20\r\n0x24=\r\n"
               u"0x28=f\x1Ag\r\n0x30=h\rh\r\n\x1A")));
    QVERIFY(WriteFile(MapPath(program, MapKind::Pictures), "0x4BA4C=3\n"));
    QDir().mkpath(MapPath(program, MapKind::FontBold));
    QVERIFY(WriteFile(MapPath(other, MapKind::Colors), "\xEF\xBB\xBF" + QStringLiteral("0x10=Фон\r\n").toUtf8()));
    QVERIFY(WriteFile(MapPath(other, MapKind::Pictures), QStringLiteral("0x4BA4C=Слот\n0xZ=x\n").toUtf8()));
    const MapCheckReport report = CheckMaps({program, other}, SmallestTheme);
    const MapCheckText text(report);
    const QString outside =
        QStringLiteral("замечание: не помещается в открытую тему: в список не попадает, о ней пишется "
                       "замечание по карте");
    const QString expected =
        QStringLiteral(
            "Открытая тема: 309800 байт.\n"
            "\n"
            "colors.map: %1/colors.map\n"
            "  искали в папках по порядку:\n"
            "    %1: используется\n"
            "    %2: не используется, перекрыт файлом %1/colors.map\n"
            "  файл %1/colors.map: используется; кодировка: Windows-1251\n"
            "  строка 1: комментарий: ; Цвета\n"
            "  строка 2: запись №1, адрес «10» = 0x10, описание «Фон»\n"
            "  строка 3: пустая\n"
            "  строка 4: не запись, пропущена: « 0x14=b»; ошибка: перед «0x» стоят пробелы или табуляция\n"
            "  строка 5: не запись, пропущена: «0X18=c»; ошибка: «0X» с заглавной X не начинает запись, нужно «0x»\n"
            "  строка 6: не запись, пропущена: «Красный»; ошибка: строка не начинается ни с «0x», ни с «;»\n"
            "  строка 7: запись №2, адрес «Z» = 0x0, описание «d»; ошибка: адрес не шестнадцатеричное число, запись "
            "указывает на начало темы (0)\n"
            "  строка 8: запись №3, адрес «10» = 0x10, описание «e»; ошибка: тот же адрес у записи №1 в строке 2\n"
            "  строка 9: запись №4, адрес «20» = 0x20, описание «»; ошибка: нет «=»: адресом считается всё до конца "
            "строки, описания нет\n"
            "  строка 10: запись №5, адрес «24» = 0x24, описание «»; ошибка: описание пустое\n"
            "  строка 11: запись №6, адрес «28» = 0x28, описание «f»; замечание: Ctrl+Z внутри строки: остаток строки "
            "пропущен\n"
            "  строка 12: запись №7, адрес «30» = 0x30, описание «hh»; замечание: знак CR внутри строки выброшен\n"
            "  строка 13: Ctrl+Z в начале строки: здесь текст карты кончается, дальше ничего не читается\n"
            "  итог: записей: 7, строк с ошибками: 7, строк с замечаниями: 3\n"
            "  файл %2/colors.map: не используется, перекрыт файлом %1/colors.map; кодировка: UTF-8 с меткой BOM\n"
            "  строка 1: запись №1, адрес «10» = 0x10, описание «Фон»\n"
            "  итог: записей: 1, строк с ошибками: 0, строк с замечаниями: 0\n"
            "\n"
            "fontbold.map: %1/fontbold.map\n"
            "  искали в папках по порядку:\n"
            "    %1: используется\n"
            "    %2: файла нет\n"
            "  файл %1/fontbold.map: используется\n"
            "  ошибка: файл не читается: Cannot open file \"%1/fontbold.map\". Is a directory\n"
            "  итог: записей: 0, строк с ошибками: 0, строк с замечаниями: 0\n"
            "\n"
            "pictures.map: %1/pictures.map\n"
            "  искали в папках по порядку:\n"
            "    %1: используется\n"
            "    %2: не используется, перекрыт файлом %1/pictures.map\n"
            "  файл %1/pictures.map: используется; кодировка: Windows-1251\n"
            "  строка 1: запись №1, адрес «4BA4C» = 0x4BA4C, описание «3»; %3\n"
            "  итог: записей: 1, строк с ошибками: 0, строк с замечаниями: 1\n"
            "  файл %2/pictures.map: не используется, перекрыт файлом %1/pictures.map; кодировка: UTF-8\n"
            "  строка 1: запись №1, адрес «4BA4C» = 0x4BA4C, описание «Слот»; %3\n"
            "  строка 2: запись №2, адрес «Z» = 0x0, описание «x»; ошибка: адрес не шестнадцатеричное число, запись "
            "указывает на начало темы (0)\n"
            "  итог: записей: 2, строк с ошибками: 1, строк с замечаниями: 1\n"
            "\n"
            "Файлов с ошибками: используемых — 2, неиспользуемых — 1. Строк с ошибками: 8, нечитаемых файлов: 1.\n")
            .arg(program, other, outside);
    QCOMPARE(text.Text(), expected);
    const QStringList rows = expected.split(u'\n');
    // The text ends with a line end, so split leaves an empty string after it that is not a row.
    QCOMPARE(text.LineCount(), rows.size() - 1);
    const auto tone = [&](const QString& start) {
        // A list search by pattern has to match the whole row, hence the ".*" at the end; the
        // beginning is escaped because paths and dots would otherwise act as pattern. The first
        // matching row wins, so a beginning shared by several files finds the earliest.
        const qsizetype row = rows.indexOf(QRegularExpression("^" + QRegularExpression::escape(start) + ".*"));
        // A row that is not found gives an empty value, so the comparison fails plainly instead of
        // asking for the tone of row -1.
        return row < 0 ? std::optional<MapCheckTone>() : std::optional(text.Tone(row));
    };
    QCOMPARE(tone("  строка 1: комментарий"), MapCheckTone::Plain);
    QCOMPARE(tone("  строка 4:"), MapCheckTone::Problem); // the line with a blank first
    QCOMPARE(tone("  строка 11:"), MapCheckTone::Note); // the Ctrl+Z inside a line
    QCOMPARE(tone("  ошибка: файл не читается"), MapCheckTone::Problem); // the folder in the place of fontbold.map
    QCOMPARE(tone("  строка 2: запись №2, адрес «Z»"), MapCheckTone::Problem); // in the file not used
    QCOMPARE(tone("    " + other + ": не используется"), MapCheckTone::Plain);
    QCOMPARE(tone("Файлов с ошибками"), MapCheckTone::Problem);

    const MapCheckReport missing = CheckMaps({program + "/none", program + "/nowhere"}, std::nullopt);
    QCOMPARE(MapCheckText(missing).Text(),
             QStringLiteral("Тема не открыта: записи не проверяются на размер темы.\n"
                            "\n"
                            "colors.map: не найден. Искали в папках:\n"
                            "    %1/none\n"
                            "    %1/nowhere\n"
                            "\n"
                            "fontbold.map: не найден. Искали в папках:\n"
                            "    %1/none\n"
                            "    %1/nowhere\n"
                            "\n"
                            "pictures.map: не найден. Искали в папках:\n"
                            "    %1/none\n"
                            "    %1/nowhere\n"
                            "\n"
                            "Ошибок в картах нет.\n")
                 .arg(program));
    QCOMPARE(MapCheckText(missing).Tone(MapCheckText(missing).LineCount() - 1), MapCheckTone::Plain);
}

// Bytes of every value, lines of any length: a report, never a crash or a hang.
void TestMapCheck::survivesAnyBytes()
{
    QByteArray bytes = "0x" + QByteArray(1 << 20, 'F') + "=a megabyte of address digits\n";
    QRandomGenerator random(1251);
    for (int i = 0; i < 1 << 20; ++i) {
        const char byte = char(random.bounded(256));
        // Only a Ctrl+Z directly after a line end is replaced; those inside lines stay and cut
        // their line.
        bytes += byte == '\x1A' && bytes.endsWith('\n') ? 'z' : byte; // the text ends at the end only
    }
    const QString path = Write(bytes);
    const MapFileCheck check = CheckMapFile(path, MapKind::Pictures, LargestTheme);
    QCOMPARE(check.error, QString());
    QCOMPARE(check.entryCount, CountMapEntries(path));
    // The one added is the last line, which has no line end. This holds only while the last random
    // byte is not itself a line end, so a change of seed or length can upset it.
    QCOMPARE(qsizetype(check.lines.size()), bytes.count('\n') + 1);
    const MapCheckLine& first = check.lines.front();
    QCOMPARE(first.kind, MapCheckLineKind::Entry);
    QVERIFY(first.findings & MapCheckFinding::AddressTooLong);
    QVERIFY(first.findings & MapCheckFinding::OutsideTheme);
    // Of the 1048576 digits only the last sixteen remain in 64 bits, all of them F. That value is
    // also past any theme, so the line carries both findings at once.
    QCOMPARE(first.address, ~quint64(0));
    MapCheckReport report;
    // Built by hand from the check already made, with no search of folders, so the rendering alone
    // is put to the test.
    report.kinds.push_back(MapKindCheck {MapKind::Pictures, {m_dir.path()}, {check}});
    const MapCheckText text(report);
    // If a raw line end from the map reached the text, there would be more line ends than rows,
    // and the tones would no longer match the rows they belong to.
    QCOMPARE(text.Text().count(u'\n'), text.LineCount());
}

// Makes a main function with a QCoreApplication, so the tests run without a display. The include
// after it brings in the meta-object code, which a Q_OBJECT class defined in a .cpp file needs in
// that same file.
QTEST_GUILESS_MAIN(TestMapCheck)
#include "TestMapCheck.moc"
