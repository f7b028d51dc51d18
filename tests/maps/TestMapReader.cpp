/*
 * Checks the map reader by writing bytes to temporary files and comparing what its functions give
 * back: the count, single entries by number, and the scans over entries and lines. PlainEntries is
 * a second, simple reading of the same rules that works on the whole text in memory; it confirms
 * the hand-written tables and supplies the expected entries for large random files. Further tests
 * cover the choice of encoding, the splitting of an entry into address and text, the error
 * messages, and whether files are closed again.
 */
#include "base/PlatformError.h"
#include "maps/MapReader.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Qt Test pairs a slot with the one of the same name plus "_data": the data slot fills the table,
// then the test runs once per row. QFETCH finds a column by its name, so the variable, its type
// and the addColumn call must agree.
class TestMapReader : public QObject
{
    Q_OBJECT

private slots:
    void followsLineRules_data();
    void followsLineRules();
    void matchesPlainReadingOfLargeFiles_data();
    void matchesPlainReadingOfLargeFiles();
    void decodesCodePage1251();
    void decidesTheEncodingOnce_data();
    void decidesTheEncodingOnce();
    void readsHandWrittenWindowsFile();
    void splitsEntries_data();
    void splitsEntries();
    void leftChars_data();
    void leftChars();
    void givesNoEntryOutsideTheRange();
    void scanStopsWhenAsked();
    void reportsUnreadableFiles_data();
    void reportsUnreadableFiles();
    void leavesNoFileOpen();

private:
    QString Write(const QByteArray& bytes);

    // One folder serves the whole run, so files of earlier rows stay in it. Tests rely on
    // "absent.map" not being created here, and "folder.map" is a folder.
    QTemporaryDir m_dir;
    int m_fileCount = 0;
};

// Counts the descriptors this process holds, through Linux's /proc. Listing the folder opens a
// descriptor itself, which is part of every count and so cancels out when two counts are compared.
// QDir::System is needed for links that lead to no ordinary file, such as pipes and sockets.
static int OpenFileCount()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// The line rules applied to the whole file at once, independent of the reader's chunked scan.
static QStringList PlainEntries(const QByteArray& bytes, const char* encoding = "windows-1251")
{
    // Splitting an empty array gives one empty piece, so last() below is valid for an empty file
    // too, and that piece is then removed.
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.last().isEmpty()) // a final LF starts no further line
        lines.removeLast();
    QStringDecoder decoder(encoding);
    QStringList entries;
    // Taken by value, because the line is shortened below.
    for (QByteArray line : lines) {
        // Tested before the CRs are dropped: in "\r\x1A" the Ctrl+Z is not at the line start, so
        // it cuts that line and the reading goes on. With the CRs removed first, it would end the
        // file.
        if (line.startsWith('\x1A'))
            break;
        const qsizetype cut = line.indexOf('\x1A');
        if (cut >= 0)
            line.truncate(cut);
        // Must come before the prefix test, so that "0\rx2=b" counts as the entry "0x2=b".
        line.replace("\r", "");
        if (line.startsWith("0x"))
            entries.append(decoder.decode(line));
    }
    return entries;
}

// Reads the entries one at a time by index, as opposed to one scan. If an index below the count
// gives nothing, the list stays short and the caller's comparison fails.
static QStringList ReadAllByNumber(const QString& path)
{
    QStringList entries;
    const qint64 count = CountMapEntries(path);
    for (MapIndex index = 0; index < count; ++index) {
        const std::optional<MapEntry> entry = ReadMapEntry(path, index);
        if (!entry)
            return entries;
        entries.append(*entry);
    }
    return entries;
}

QString TestMapReader::Write(const QByteArray& bytes)
{
    // The counter goes up before use, giving file1.map, file2.map and so on, so one test cannot
    // overwrite a file of another.
    return WriteTempFile(m_dir, QStringLiteral("file%1.map").arg(++m_fileCount), bytes);
}

// Each row gives the bytes of a file and the entries expected from it. Where a digit or a letter
// from a to f follows "\x1A", the literal is split in two, since a hex escape takes in as many hex
// digits as follow it: "\x1A0" would be one escape.
void TestMapReader::followsLineRules_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("comments only") << QByteArray("; a\n;0x10=b\n;") << QStringList();
    QTest::newRow("blank lines only") << QByteArray("\n\n\r\n \n") << QStringList();
    QTest::newRow("last line without a line end") << QByteArray("0x1=a\n0x2=b") << QStringList {"0x1=a", "0x2=b"};
    QTest::newRow("a final line end adds no line") << QByteArray("0x1=a\n") << QStringList {"0x1=a"};
    QTest::newRow("empty line between entries") << QByteArray("0x1=a\n\n0x2=b\n") << QStringList {"0x1=a", "0x2=b"};
    QTest::newRow("CR LF reads as LF") << QByteArray("0x1=a\r\n\r\n0x2=b\r\n") << QStringList {"0x1=a", "0x2=b"};
    QTest::newRow("stray CR inside a description is dropped") << QByteArray("0x1=a\rb\r\r\n") << QStringList {"0x1=ab"};
    QTest::newRow("CR alone ends no line") << QByteArray("0x1=a\r0x2=b\r") << QStringList {"0x1=a0x2=b"};
    QTest::newRow("CR before the prefix is dropped first")
        << QByteArray("\r0x1=a\n0\rx2=b\n") << QStringList {"0x1=a", "0x2=b"};
    QTest::newRow("0X, blank or tab before 0x are not entries")
        << QByteArray("0X1=a\n 0x2=b\n\t0x3=c\n0x4=d\n") << QStringList {"0x4=d"};
    QTest::newRow("other text is ignored") << QByteArray("x0x1=a\n00x2\n0=x\nEntries:\n0x5=e") << QStringList {"0x5=e"};
    QTest::newRow("Ctrl+Z at a line start ends the file") << QByteArray("0x1=a\n\x1A"
                                                                        "0x2=b\n0x3=c\n")
                                                          << QStringList {"0x1=a"};
    QTest::newRow("Ctrl+Z after CR LF ends the file") << QByteArray("0x1=a\r\n\x1A\r\n0x3=c") << QStringList {"0x1=a"};
    QTest::newRow("Ctrl+Z as the first byte of the file") << QByteArray("\x1A"
                                                                        "0x1=a\n")
                                                          << QStringList();
    QTest::newRow("Ctrl+Z inside a line cuts only that line") << QByteArray("0x1=ab\x1A"
                                                                            "cd\n0x2=e\x1A\x1A\r\n0x3=f")
                                                              << QStringList {"0x1=ab", "0x2=e", "0x3=f"};
    QTest::newRow("Ctrl+Z inside the prefix makes an other line")
        << QByteArray("0\x1Ax1=a\n0x2") << QStringList {"0x2"};
    QTest::newRow("Ctrl+Z after a stray CR is inside its line") << QByteArray("\r\x1A"
                                                                              "0x1=a\n0x2=b")
                                                                << QStringList {"0x2=b"};
    QTest::newRow("entry without =") << QByteArray("0x10 abc\n") << QStringList {"0x10 abc"};
    QTest::newRow("two =") << QByteArray("0x10=a=b\n") << QStringList {"0x10=a=b"};
    QTest::newRow("0x alone") << QByteArray("0x\n0x") << QStringList {"0x", "0x"};
    QTest::newRow("blanks are kept") << QByteArray("0x10 = a \n") << QStringList {"0x10 = a "};
    // The lengths are given because a plain C string would end at the NUL: 8 bytes with the LF, 7
    // characters without it.
    QTest::newRow("NUL bytes stay in the text")
        << QByteArray("0x1=a\0b\n", 8) << QStringList {QString::fromLatin1("0x1=a\0b", 7)};
    QTest::newRow("a line longer than any buffer") << QByteArray("0x1=" + QByteArray(3'000'000, 'z') + "\r\n0x2=b")
                                                   << QStringList {"0x1=" + QString(3'000'000, u'z'), "0x2=b"};
    for (const qsizetype boundary : {qsizetype(1) << 16, qsizetype(1) << 18, qsizetype(1) << 20}) {
        // With offset 65536 and 5 bytes before it, the comment line takes 1 + 65529 + 1 = 65531
        // bytes. The entry "0x1=a" then fills offsets 65531 to 65535, and its CR falls on 65536.
        // With 7 bytes before, the offset falls on the first byte of the next line.
        for (qsizetype before = 1; before <= 7; ++before) {
            // A comment that makes the entry begin "before" bytes ahead of a power-of-two offset, so that
            // the offset falls on each of its bytes in turn: prefix, "=", CR and LF.
            const QByteArray bytes = ";" + QByteArray(boundary - before - 2, '-') + "\n0x1=a\r\n0x2";
            QTest::addRow("entry %lld bytes before offset %lld", qlonglong(before), qlonglong(boundary))
                << bytes << QStringList {"0x1=a", "0x2"};
        }
    }
}

void TestMapReader::followsLineRules()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QCOMPARE(PlainEntries(bytes), entries); // the table agrees with the plain reading

    const QString path = Write(bytes);
    QCOMPARE(CountMapEntries(path), qint64(entries.size()));
    QCOMPARE(ReadAllByNumber(path), entries);
    // The index just past the last entry must give nothing; for an empty file that is index 0.
    QVERIFY(!ReadMapEntry(path, entries.size()));

    QStringList scanned;
    ForEachMapEntry(path, [&](MapIndex index, const MapEntry& entry) {
        // A skipped or repeated index stops the scan, which leaves the list short and makes the
        // comparison below fail.
        if (index != scanned.size())
            return false;
        scanned.append(entry);
        return true;
    });
    QCOMPARE(scanned, entries);

    // The pass over every line hands over the same entries, the lines numbered one by one, with the
    // text ending at a Ctrl+Z line start.
    QStringList lineEntries;
    qint64 lines = 0;
    bool numbered = true;
    bool stoppedAtCtrlZ = false;
    ForEachMapLine(path, [&](const MapLine& line) {
        // Line numbers start at 1, since the counter is raised before it is compared. Once a
        // number is wrong the flag stays false.
        numbered = numbered && line.number == ++lines;
        // Overwritten by each line, so it ends up true only if the line that ends the text is also
        // the last one handed over.
        stoppedAtCtrlZ = line.endsText;
        // The line that ends the text is not an entry, even if "0x" follows its Ctrl+Z. The rows
        // of this table are plain ASCII, so the decoding here does not depend on the encoding
        // chosen for the file.
        if (!line.endsText && ClassifyMapLine(line.text) == MapLineKind::Entry)
            lineEntries.append(DecodeMapText(line.text));
        return true;
    });
    QCOMPARE(lineEntries, entries);
    QVERIFY(numbered);
    // A Ctrl+Z counts as a line start at the first byte or straight after an LF, not after a lone
    // CR.
    QCOMPARE(stoppedAtCtrlZ, bytes.startsWith('\x1A') || bytes.contains("\n\x1A"));
}

void TestMapReader::matchesPlainReadingOfLargeFiles_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("endsEarly");
    QTest::addColumn<QByteArray>("word"); // the text piece: "Цвет" in one encoding or the other
    QTest::addColumn<bool>("brokenLate"); // one byte that is no UTF-8, far beyond the first chunk
    QTest::addColumn<QByteArray>("encoding"); // the one the file is read in
    // These bytes cannot pass as UTF-8: 0xD6 opens a two-byte character, but 0xE2 is no
    // continuation byte. Files holding this word therefore have to be read as code page 1251.
    const QByteArray cp1251 = "\xD6\xE2\xE5\xF2";
    const QByteArray utf8 = QStringLiteral("Цвет").toUtf8();
    QTest::newRow("mixed lines") << 1u << false << cp1251 << false << QByteArray("windows-1251");
    QTest::newRow("mixed lines, another mix") << 2u << false << cp1251 << false << QByteArray("windows-1251");
    QTest::newRow("mixed lines, Ctrl+Z at a line start late in the file")
        << 3u << true << cp1251 << false << QByteArray("windows-1251");
    QTest::newRow("UTF-8 throughout, read whole before the lines")
        << 4u << false << utf8 << false << QByteArray("UTF-8");
    QTest::newRow("UTF-8 but for one byte late in the file")
        << 5u << false << utf8 << true << QByteArray("windows-1251");
}

// Random files of a few MiB built from the pieces that matter to the line rules, so that every kind of
// piece falls on every kind of buffer boundary somewhere.
void TestMapReader::matchesPlainReadingOfLargeFiles()
{
    QFETCH(quint32, seed);
    QFETCH(bool, endsEarly);
    QFETCH(QByteArray, word);
    QFETCH(bool, brokenLate);
    QFETCH(QByteArray, encoding);
    // A fixed seed gives the same file in every run, so a failure can be repeated.
    QRandomGenerator random(seed);
    // A piece listed more than once is drawn more often: "0x" and LF take 3 of the 20 places each,
    // so that many lines start as entries.
    const QList<QByteArray> pieces {"0x", "0x", "0x",   "0X",   "=",  "=",  ";", " ",  "\r",   "\n",
                                    "\n", "\n", "\r\n", "\r\n", "A1", "ff", "h", word, "\x1A", "z"};
    QByteArray bytes;
    while (bytes.size() < 3'000'000) {
        if (random.bounded(20000) == 0)
            bytes += "0x" + QByteArray(random.bounded(100'000, 400'000), 'L'); // some long lines
        const QByteArray& piece = pieces[random.bounded(pieces.size())];
        if (piece == "\x1A" && (bytes.isEmpty() || bytes.endsWith('\n')))
            continue; // that would end the file; covered below
        bytes += piece;
    }
    // Looks for the first LF past 70 % of the file and puts the Ctrl+Z right behind it, at a line
    // start. What follows must give no entries.
    if (endsEarly)
        bytes.insert(bytes.indexOf('\n', bytes.size() * 7 / 10) + 1, '\x1A');
    // 0xFF occurs nowhere in UTF-8, so this one added entry, past 90 % of the file, turns the
    // whole file into code page 1251. The Cyrillic words before it must then be decoded as 1251 as
    // well, although they were written as UTF-8.
    if (brokenLate)
        bytes.insert(bytes.indexOf('\n', bytes.size() * 9 / 10) + 1, "0x1=\xFF\n");

    const QStringList expected = PlainEntries(bytes, encoding.constData());
    // Makes sure the random text held enough entries for the comparisons to mean something.
    QVERIFY2(expected.size() > 5000, qPrintable(QString::number(expected.size())));
    const QString path = Write(bytes);
    QStringList scanned;
    ForEachMapEntry(path, [&](MapIndex, const MapEntry& entry) {
        scanned.append(entry);
        return true;
    });
    // Compared first, so that a wrong number of entries shows up as two plain numbers.
    QCOMPARE(scanned.size(), expected.size());
    QCOMPARE(scanned, expected);
    QCOMPARE(CountMapEntries(path), qint64(expected.size()));
    // Samples the start, a third of the way in and the very last entry instead of reading
    // thousands by number.
    for (const qsizetype index : {qsizetype(0), expected.size() / 3, expected.size() - 1})
        QCOMPARE(ReadMapEntry(path, index), std::optional<MapEntry>(expected[index]));
}

void TestMapReader::decodesCodePage1251()
{
    QByteArray bytes = "0x1=";
    QString expected = "0x1=";
    // The 64 letters lie in the same order in both sets, so the distance from 0xC0 carries over:
    // 0xC0 gives U+0410, 0xE0 gives U+0430 and 0xFF gives U+044F.
    for (int byte = 0xC0; byte <= 0xFF; ++byte) {
        bytes += char(byte);
        expected += QChar(0x0410 + byte - 0xC0); // А to я
    }
    // These three lie outside the run above and follow no such rule, so their characters are
    // written out.
    bytes += "\xA8\xB8\xB9";
    expected += QStringLiteral("Ёё№");
    QCOMPARE(ReadMapEntry(Write(bytes), 0), std::optional<MapEntry>(expected));
    QCOMPARE(DecodeMapText("Plain ASCII"), QStringLiteral("Plain ASCII"));
}

void TestMapReader::decidesTheEncodingOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<MapEncoding>("encoding");
    QTest::addColumn<QStringList>("entries");
    const QByteArray bom = "\xEF\xBB\xBF";
    const QString menu = QStringLiteral("0x10=Фон меню");
    const QByteArray utf8 = menu.toUtf8();
    QStringEncoder cp1251("windows-1251");
    const QByteArray windows = QByteArray(cp1251.encode(menu));
    QTest::newRow("code page 1251") << windows << MapEncoding::Cp1251 << QStringList {menu};
    QTest::newRow("UTF-8") << utf8 << MapEncoding::Utf8 << QStringList {menu};
    QTest::newRow("UTF-8 after a byte order mark") << bom + utf8 << MapEncoding::Utf8WithBom << QStringList {menu};
    QTest::newRow("the mark is no part of the first line")
        << bom + "0x1=a\r\n0x2=b" << MapEncoding::Utf8WithBom << QStringList {"0x1=a", "0x2=b"};
    QTest::newRow("the mark alone") << bom << MapEncoding::Utf8WithBom << QStringList {};
    // The expected text is what Qt makes of the 1251 bytes when it reads them as UTF-8, with
    // replacement characters for the invalid ones.
    QTest::newRow("the mark decides, whatever follows")
        << bom + windows << MapEncoding::Utf8WithBom << QStringList {QString::fromUtf8(windows)};
    QTest::newRow("ASCII alone stays 1251")
        << QByteArray("; a\r\n0x1=b") << MapEncoding::Cp1251 << QStringList {"0x1=b"};
    // In code page 1251 the two letters are the bytes 0xD0 0xB8, which are also the valid UTF-8
    // form of U+0438. The bytes alone cannot tell the two apart, and UTF-8 wins.
    QTest::newRow("1251 that is also UTF-8 reads as UTF-8")
        << QByteArray(cp1251.encode(u"0x1=Рё")) << MapEncoding::Utf8 << QStringList {QStringLiteral("0x1=и")};
    QTest::newRow("UTF-8 with one stray byte is 1251")
        << utf8 + "\n0x2=\xFF" << MapEncoding::Cp1251
        << QStringList {QStringDecoder("windows-1251").decode(utf8), QStringLiteral("0x2=я")};
    // The last letter takes two bytes in UTF-8; without the second, its lead byte stands alone at
    // the end of the file.
    QTest::newRow("a character cut off at the end is no UTF-8")
        << utf8.chopped(1) << MapEncoding::Cp1251
        << QStringList {QStringDecoder("windows-1251").decode(utf8.chopped(1))};
    // By its bits 0xC0 0xAF would be a two-byte spelling of "/", which UTF-8 forbids because one
    // byte is enough for it.
    QTest::newRow("an overlong form is no UTF-8")
        << QByteArray("0x1=\xC0\xAF") << MapEncoding::Cp1251 << QStringList {"0x1=АЇ"};
    // By their bits these three bytes would be U+D800, a surrogate half that is no character of
    // its own.
    QTest::newRow("a surrogate is no UTF-8") << QByteArray("0x1=\xED\xA0\x80") << MapEncoding::Cp1251
                                             << QStringList {QStringDecoder("windows-1251").decode("0x1=\xED\xA0\x80")};
    // By their bits these four bytes would be U+110000, one past the last code point.
    QTest::newRow("beyond U+10FFFF is no UTF-8")
        << QByteArray("0x1=\xF4\x90\x80\x80") << MapEncoding::Cp1251
        << QStringList {QStringDecoder("windows-1251").decode("0x1=\xF4\x90\x80\x80")};
    QTest::newRow("four-byte characters")
        << QStringLiteral("0x1=😀").toUtf8() << MapEncoding::Utf8 << QStringList {"0x1=😀"};
    QTest::newRow("a line after the text's end counts for the encoding")
        << QByteArray("0x1=a\n\x1A\xFF") << MapEncoding::Cp1251 << QStringList {"0x1=a"};
}

// The whole file decides, once: every entry of it is read in that one encoding.
void TestMapReader::decidesTheEncodingOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(MapEncoding, encoding);
    QFETCH(QStringList, entries);
    // The same decision is checked twice: from bytes in memory, and as the value the line scan
    // returns for the file.
    QCOMPARE(MapEncodingOf(bytes), encoding);
    const QString path = Write(bytes);
    QCOMPARE(ForEachMapLine(path, [](const MapLine&) { return true; }), encoding);
    QCOMPARE(CountMapEntries(path), qint64(entries.size()));
    QStringList scanned;
    ForEachMapEntry(path, [&](MapIndex, const MapEntry& entry) {
        scanned.append(entry);
        return true;
    });
    QCOMPARE(scanned, entries);
    for (qsizetype index = 0; index < entries.size(); ++index)
        QCOMPARE(ReadMapEntry(path, index), std::optional<MapEntry>(entries[index]));
}

void TestMapReader::readsHandWrittenWindowsFile()
{
    // KORAVEL_TEST_DATA has to be a string literal, since it is joined to the file name at compile
    // time.
    const QString path = QStringLiteral(KORAVEL_TEST_DATA "/cp1251-crlf-ctrl-z.map");
    // "0x30h" is expected although "h" is no hex digit: the "0x" at the line start makes the
    // entry, and the address is not checked. The blanks around the second "=" stay in the text.
    const QStringList expected {QStringLiteral("0x00001A2B=Фон меню"), QStringLiteral("0x2564=Текст = заголовок"),
                                QStringLiteral("0x30h=Обрыв"), QStringLiteral("0x40=Строка")};
    QCOMPARE(CountMapEntries(path), qint64(expected.size()));
    QCOMPARE(ReadAllByNumber(path), expected);
}

void TestMapReader::splitsEntries_data()
{
    QTest::addColumn<QString>("entry");
    // Counted from 1, not 0, and from the start of the entry with its "0x": in "0x10=abc" the "="
    // is the fifth character, so the value is 5. Without a "=" there is no value.
    QTest::addColumn<std::optional<qsizetype>>("equalsPos");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    using Pos = std::optional<qsizetype>;
    QTest::newRow("plain") << QString("0x10=abc") << Pos(5) << QString("10") << QString("abc");
    QTest::newRow("blanks stay") << QString("0x10 = a ") << Pos(6) << QString("10 ") << QString(" a ");
    // The first "=" divides the entry; later ones belong to the text.
    QTest::newRow("two =") << QString("0x1=a=b") << Pos(4) << QString("1") << QString("a=b");
    QTest::newRow("empty address") << QString("0x=abc") << Pos(3) << QString() << QString("abc");
    QTest::newRow("empty description") << QString("0x1F=") << Pos(5) << QString("1F") << QString();
    // Without a "=", everything after "0x" is the address and the text is empty.
    QTest::newRow("no =") << QString("0x10 abc") << Pos() << QString("10 abc") << QString();
    QTest::newRow("0x alone") << QString("0x") << Pos() << QString() << QString();
    QTest::newRow("Cyrillic text") << QStringLiteral("0x2h=Фон") << Pos(5) << QString("2h") << QStringLiteral("Фон");
}

void TestMapReader::splitsEntries()
{
    QFETCH(QString, entry);
    QFETCH(std::optional<qsizetype>, equalsPos);
    QFETCH(QString, address);
    QFETCH(QString, text);
    QCOMPARE(EqualsPos(entry), equalsPos);
    QCOMPARE(MapEntryAddress(entry), address);
    QCOMPARE(MapEntryText(entry), text);
}

void TestMapReader::leftChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shorter") << QString("0x10") << qsizetype(2) << QString("0x");
    // Asking for more characters than there are gives the whole text, and a count below zero gives
    // an empty one, as zero does.
    QTest::newRow("longer than the text") << QString(";") << qsizetype(2) << QString(";");
    QTest::newRow("zero") << QString("abc") << qsizetype(0) << QString();
    QTest::newRow("negative") << QString("abc") << qsizetype(-1) << QString();
}

void TestMapReader::leftChars()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, n);
    QFETCH(QString, expected);
    // A null and an empty QString compare equal, so the rows with QString() accept either.
    QCOMPARE(LeftChars(text, n), expected);
}

void TestMapReader::givesNoEntryOutsideTheRange()
{
    const QString path = Write("0x1=a\n0x2=b\n");
    QCOMPARE(ReadMapEntry(path, 1), std::optional<MapEntry>(QStringLiteral("0x2=b")));
    QVERIFY(!ReadMapEntry(path, 2));
    // 2 to the power of 40 does not fit into 32 bits. Cut down to 32 bits it would become 0 and
    // wrongly give the first entry.
    QVERIFY(!ReadMapEntry(path, qint64(1) << 40));
    QVERIFY(!ReadMapEntry(path, -1));
    // Below 0 the file is not even opened.
    QVERIFY(!ReadMapEntry(m_dir.filePath(QStringLiteral("absent.map")), -1));
}

void TestMapReader::scanStopsWhenAsked()
{
    const QString path = Write("0x1=a\n0x2=b\n0x3=c\n");
    QList<MapIndex> seen;
    ForEachMapEntry(path, [&](MapIndex index, const MapEntry&) {
        seen.append(index);
        // False comes back for index 1, after that entry has been handed over, so both 0 and 1 are
        // seen and the third entry is not.
        return index < 1;
    });
    // The outer parentheses keep the macro from taking the comma inside the braces for one between
    // its arguments.
    QCOMPARE(seen, (QList<MapIndex> {0, 1}));
}

void TestMapReader::reportsUnreadableFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message"); // the whole text, or how it begins
    // False where the system's own wording follows the fixed beginning, so that the test does not
    // depend on it.
    QTest::addColumn<bool>("whole");
    QTest::newRow("missing file") << QString("absent.map") << QString("File not found") << true;
    QTest::newRow("missing folder") << QString("absent/colors.map") << QString("File not found") << true;
    QTest::newRow("folder in its place") << QString("folder.map") << QString("Cannot open file \"%1\". Is a directory")
                                         << true;
    // The kernel refuses to read this file's first bytes.
    QTest::newRow("read error") << QString("/proc/self/mem") << QString("Cannot read file \"%1\". ") << false;
}

void TestMapReader::reportsUnreadableFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    QFETCH(bool, whole);
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.map")));
    // An absolute path such as /proc/self/mem comes back unchanged, while the relative ones are
    // placed in the temporary folder.
    path = QDir(m_dir.path()).absoluteFilePath(path);
    const QString expected = message.contains(u"%1") ? message.arg(path) : message;

    // Empty when the call fails with the expected text; else what it gave.
    const auto errorOf = [&](auto&& call) {
        const QString error = ErrorTextOf(call);
        if (error.isEmpty())
            return QStringLiteral("no error");
        const bool matches = whole ? error == expected : error.startsWith(expected);
        return matches ? QString() : error;
    };
    // Counting, reading one entry and scanning must all report the failure in the same words.
    QCOMPARE(errorOf([&] { (void)CountMapEntries(path); }), QString());
    QCOMPARE(errorOf([&] { (void)ReadMapEntry(path, 0); }), QString());
    QCOMPARE(errorOf([&] { ForEachMapEntry(path, [](MapIndex, const MapEntry&) { return true; }); }), QString());
}

void TestMapReader::leavesNoFileOpen()
{
    const QString path = Write("; colours\r\n0x10=a\r\n0x20=b\r\n0x30=c\r\n");
    const QString missing = m_dir.filePath(QStringLiteral("absent.map"));
    const QString folder = m_dir.filePath(QStringLiteral("folder.map"));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.map")));
    // Taken after the files are set up, so that any difference at the end comes from the reader
    // calls in the loop.
    const int before = OpenFileCount();
    int errors = 0;
    // A descriptor left open by one of these calls would add up to about 2000 by the end, too many
    // to miss.
    for (int round = 0; round < 2000; ++round) {
        QCOMPARE(CountMapEntries(path), qint64(3));
        // The remainder runs through 0, 1 and 2, so every entry of the file is read in turn.
        QVERIFY(ReadMapEntry(path, round % 3));
        QVERIFY(!ReadMapEntry(path, 3));
        // Stops at the first entry, to check that a scan broken off early closes its file too.
        ForEachMapEntry(path, [](MapIndex, const MapEntry&) { return false; });
        for (const QString& bad : {missing, folder}) {
            try {
                (void)ReadMapEntry(bad, 0);
            } catch (const PlatformError&) {
                ++errors;
            }
        }
    }
    // Two bad paths in each of 2000 rounds: both must throw every time.
    QCOMPARE(errors, 4000);
    QCOMPARE(OpenFileCount(), before);
}

// Supplies a main without a GUI. The .moc file included after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestMapReader)
#include "TestMapReader.moc"
