/*
 * Tests how the entries of a map file become the list shown for a theme of a given size, and how
 * the map files are cached and held open. The fit rule, FitsTheme(), is checked first on bare
 * numbers and then through BuildEntryList() on small files. A large varied file is then read in
 * three ways, by BuildEntryList(), by fetching entries one by one and by BindMapEntries(), and all
 * three must agree. The remaining tests cover when EntryListCache may give a list again and which
 * files HeldMapFiles keeps open, counted through the process's open descriptors.
 */
#include "base/HexToInt.h"
#include "base/PlatformError.h"
#include "maps/BoundEntry.h"
#include "maps/EntryList.h"
#include "maps/EntryListCache.h"
#include "maps/HeldMapFiles.h"
#include "maps/MapKind.h"
#include "support/Cp1251.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>
#include <limits>
#include <utility>
#include <vector>

// Lets QTest::addColumn() and QFETCH carry a MapKind in the test tables.
Q_DECLARE_METATYPE(MapKind)

class TestEntryList : public QObject
{
    Q_OBJECT

private slots:
    void fitsTheme_data();
    void fitsTheme();
    void describesKinds_data();
    void describesKinds();
    void listsEntriesAtTheEdge_data();
    void listsEntriesAtTheEdge();
    void numbersItemsByEntry();
    void listsPictureDescriptions();
    void keptListServesTheSameFileUntilItChanges();
    void matchesFetchingEachEntry_data();
    void matchesFetchingEachEntry();
    void reportsMissingMap();
    void holdsPresentFiles();
    void holdFailsOnFolderInPlace();

private:
    // Writing the same name again within a test replaces the map, which the cache test relies on.
    QString Write(const QString& name, const QByteArray& bytes);

    QTemporaryDir m_dir;
};

// The two ends of the number ranges, for cases in which address plus length would overflow.
static constexpr quint64 MaxAddress = std::numeric_limits<quint64>::max();
static constexpr qint64 MaxSize = std::numeric_limits<qint64>::max();

// Counts the process's open descriptors through /proc, so it works on Linux only. The listing may
// need a descriptor of its own, so compare two results and do not rely on a single number.
// QDir::System keeps links that lead to no file on disk, such as pipes and sockets.
static int OpenFileCount()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// Each item as a list shows it: its text and the entry it stands for.
using ShownItems = std::vector<std::pair<QString, MapIndex>>;

// Pairs each text with its entry index, so a comparison also catches an item that reads right but
// stands for the wrong entry.
static ShownItems Shown(const EntryList& list)
{
    ShownItems shown;
    for (std::size_t item = 0; item < list.items.size(); ++item)
        shown.emplace_back(list.ItemText(item), list.items[item].index);
    return shown;
}

// What a rebuild shows when it counts the entries and then fetches each one by number.
struct FetchedList
{
    ShownItems items;
    QStringList notes;
};

// Builds the expected list the slow way, with a separate read for each entry, as a reference for
// BuildEntryList(). The index counts misfits too, so the numbers of the items may have gaps.
static FetchedList ListByFetching(const QString& path, MapKind kind, qint64 themeSize)
{
    // Written out here and not taken from MapItemText(), so that a mistake there is not repeated
    // in the expected texts.
    const auto itemText = [kind](MapIndex index, const MapEntry& entry) {
        switch (kind) {
        case MapKind::Colors:
            return QStringLiteral("Цвет №%1").arg(index + 1);
        case MapKind::FontBold:
            return QStringLiteral("Жирность №%1").arg(index + 1);
        case MapKind::Pictures:
            // Pictures are shown by their description, not by a number, so this leaves the switch
            // for the return below.
            break;
        }
        return MapEntryText(entry);
    };
    FetchedList list;
    const qint64 count = CountMapEntries(path);
    for (MapIndex index = 0; index < count; ++index) {
        // An index below the count must have an entry; value() throws if it has none, and the test
        // fails.
        const MapEntry entry = ReadMapEntry(path, index).value();
        const QString address = MapEntryAddress(entry);
        // Fitting entries become items and the others become notes that quote the address as the
        // map has it.
        if (FitsTheme(HexToInt(address), MapEntryLength(kind), themeSize))
            list.items.emplace_back(itemText(index, entry), index);
        else
            list.notes.append(MapNoteFormat(kind).arg(address));
    }
    return list;
}

QString TestEntryList::Write(const QString& name, const QByteArray& bytes)
{
    return WriteTempFile(m_dir, name, bytes);
}

// An entry fits when address + length is not above the size, worked out without overflow. Most
// rows come in pairs, one exactly on the edge and one a byte over it.
void TestEntryList::fitsTheme_data()
{
    QTest::addColumn<quint64>("address");
    QTest::addColumn<quint64>("length");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("fits");
    // 309796 + 4 = 309800, so the end may equal the size.
    QTest::newRow("colour ends at the theme's end") << quint64(309796) << quint64(4) << qint64(309800) << true;
    QTest::newRow("colour one byte past the end") << quint64(309797) << quint64(4) << qint64(309800) << false;
    QTest::newRow("weight on the last byte") << quint64(309799) << quint64(1) << qint64(309800) << true;
    QTest::newRow("weight at the size") << quint64(309800) << quint64(1) << qint64(309800) << false;
    QTest::newRow("picture ends at the end") << quint64(156200) << quint64(153600) << qint64(309800) << true;
    QTest::newRow("picture one byte over") << quint64(156201) << quint64(153600) << qint64(309800) << false;
    // Taking the length from the size would give -1 here, which as an unsigned number is huge and
    // would let the entry in.
    QTest::newRow("entry longer than the theme") << quint64(0) << quint64(153600) << qint64(153599) << false;
    QTest::newRow("empty theme") << quint64(0) << quint64(1) << qint64(0) << false;
    QTest::newRow("top address, 1 byte") << MaxAddress << quint64(1) << MaxSize << false;
    QTest::newRow("top address wraps to 3 with 4 bytes") << MaxAddress << quint64(4) << qint64(309800) << false;
    // The sum is exactly 2^64 and wraps to 0, which would pass a plain comparison with any size.
    QTest::newRow("address wraps to 0 with a picture") << MaxAddress - 153599 << quint64(153600) << MaxSize << false;
    QTest::newRow("one byte in a one-byte theme") << quint64(0) << quint64(1) << qint64(1) << true;
    QTest::newRow("largest size holds its last byte") << quint64(MaxSize - 1) << quint64(1) << MaxSize << true;
    // The end is 2^63, one more than the largest qint64. Computed as a signed number it would
    // overflow.
    QTest::newRow("2^63 is past the largest size") << quint64(MaxSize) + 1 - 4 << quint64(4) << MaxSize << false;
    // Here the length is the huge part: 8 + (2^64 - 4) wraps to 4.
    QTest::newRow("huge length wraps") << quint64(8) << MaxAddress - 3 << qint64(309800) << false;
    // Converted to unsigned, -1 would become the largest size of all, so a negative size has to be
    // ruled out before the comparison.
    QTest::newRow("negative size") << quint64(0) << quint64(1) << qint64(-1) << false;
}

void TestEntryList::fitsTheme()
{
    QFETCH(quint64, address);
    QFETCH(quint64, length);
    QFETCH(qint64, size);
    QFETCH(bool, fits);
    QCOMPARE(FitsTheme(address, length, size), fits);
}

// One row per kind, with the file name, the entry length, the item text and the message for a
// missing map.
void TestEntryList::describesKinds_data()
{
    QTest::addColumn<MapKind>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<quint64>("length");
    QTest::addColumn<QString>("itemText");
    QTest::addColumn<QStringList>("missingLines");
    QTest::newRow("colours") << MapKind::Colors << QString("colors.map") << quint64(4) << QString("Цвет №12")
                             << QStringList {
                                    "Карта цветов темы отсутствует!",
                                    "Для редактирования цветов положите файл `colors.map` в папку с программой!"};
    QTest::newRow("font weights")
        << MapKind::FontBold << QString("fontbold.map") << quint64(1) << QString("Жирность №12")
        << QStringList {"Карта жирности шрифтов темы отсутствует!",
                        "Для редактирования жирности положите файл `fontbold.map` в папку с программой!"};
    QTest::newRow("pictures") << MapKind::Pictures << QString("pictures.map") << quint64(153600) << QString("Заставка")
                              << QStringList {
                                     "Карта картинок темы отсутствует!",
                                     "Для редактирования картинок положите файл `pictures.map` в папку с программой!"};
}

void TestEntryList::describesKinds()
{
    QFETCH(MapKind, kind);
    QFETCH(QString, fileName);
    QFETCH(quint64, length);
    QFETCH(QString, itemText);
    QFETCH(QStringList, missingLines);
    QCOMPARE(MapFileName(kind), fileName);
    QCOMPARE(MapPath(QStringLiteral("/opt/koravel"), kind), "/opt/koravel/" + fileName);
    QCOMPARE(MapEntryLength(kind), length);
    // Index 11 is shown as №12, because indices start at 0 and item numbers at 1. For a picture
    // the index plays no part, and the text after "=" is shown.
    QCOMPARE(MapItemText(kind, 11, QStringLiteral("0x1F=Заставка")), itemText);
    // The message is a single string with its two lines parted by CR LF.
    QCOMPARE(MissingMapText(kind), missingLines.join("\r\n"));
}

// The same edges as in fitsTheme(), but with the address as text in a map file, so parsing is
// tested along with the rule.
void TestEntryList::listsEntriesAtTheEdge_data()
{
    QTest::addColumn<MapKind>("kind");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("listed");
    QTest::newRow("colour + 4 equals the size") << MapKind::Colors << QByteArray("4BA24") << qint64(0x4BA28) << true;
    QTest::newRow("colour, theme one byte short") << MapKind::Colors << QByteArray("4BA24") << qint64(0x4BA27) << false;
    // Small letters and a closing h are both accepted, and the note for a misfit would quote them
    // unchanged.
    QTest::newRow("weight on the last byte") << MapKind::FontBold << QByteArray("4ba27h") << qint64(0x4BA28) << true;
    QTest::newRow("weight at the size") << MapKind::FontBold << QByteArray("4BA28") << qint64(0x4BA28) << false;
    // 0x26228 is 156200, and with the picture's 153600 bytes it ends at exactly 309800.
    QTest::newRow("picture ending at the size") << MapKind::Pictures << QByteArray("26228") << qint64(309800) << true;
    QTest::newRow("picture one past") << MapKind::Pictures << QByteArray("26229") << qint64(309800) << false;
    // The address is 2^64 - 2, so adding the colour's 4 bytes would wrap to 2.
    QTest::newRow("address near 2^64") << MapKind::Colors << QByteArray("FFFFFFFFFFFFFFFE") << qint64(463436) << false;
    // 0xFFFFFFFFFFFDA800 is 2^64 - 153600, so a picture there would end at 0 after wrapping.
    QTest::newRow("picture wrapping to 0")
        << MapKind::Pictures << QByteArray("FFFFFFFFFFFDA800") << qint64(463436) << false;
    // The blanks make the text unreadable as a number, so it counts as address 0. Four bytes from
    // there just fill a theme of size 4, and the entry is listed.
    QTest::newRow("not hexadecimal is address 0") << MapKind::Colors << QByteArray(" 12 ") << qint64(4) << true;
}

void TestEntryList::listsEntriesAtTheEdge()
{
    QFETCH(MapKind, kind);
    QFETCH(QByteArray, address);
    QFETCH(qint64, size);
    QFETCH(bool, listed);
    const QString path = Write(QStringLiteral("edge.map"), "0x" + address + "=Entry\r\n");
    const EntryList list = BuildEntryList(path, kind, size);
    QCOMPARE(list.items.size(), size_t(listed ? 1 : 0));
    // A fitting entry gives no note; a misfit gives one, with the address as it was written.
    QCOMPARE(list.notes, listed ? QStringList() : QStringList {MapNoteFormat(kind).arg(QString::fromLatin1(address))});
}

void TestEntryList::numbersItemsByEntry()
{
    // Three of these lines are entries: 0x10, 0x00FFFFh and 0x20. The comment, the empty line and
    // the line with a capital 0X get no index.
    const QString path =
        Write(QStringLiteral("colors.map"),
              Cp1251(u"; screen colours\r\n0x10=Фон\r\n0x00FFFFh=Меню\r\n\r\n0X20=off\r\n0x20=Текст\r\n"));
    const EntryList list = BuildEntryList(path, MapKind::Colors, 0x100);
    // The second entry is past 0x100 and drops out, but it keeps its number, so the next item is
    // №3 with index 2 and not №2.
    const ShownItems expected {{QStringLiteral("Цвет №1"), 0}, {QStringLiteral("Цвет №3"), 2}};
    QCOMPARE(Shown(list), expected);
    QCOMPARE(list.notes, QStringList {QStringLiteral("Для данной темы недоступен адрес цвета из карты: 0x00FFFFh")});
    // Picking the second item fetches the third entry.
    QCOMPARE(ReadMapEntry(path, list.items[1].index), std::optional<MapEntry>(QStringLiteral("0x20=Текст")));
}

void TestEntryList::listsPictureDescriptions()
{
    // Only the first "=" parts address and description, so a later one stays in the text.
    const QByteArray bytes = Cp1251(u"0x0=Заставка = 1\r\n"
                                    "0x25800\r\n" // no "=": an empty description
                                    "0x75300=Обои\r\n"); // past the end of the theme
    const QString path = Write(QStringLiteral("pictures.map"), bytes);
    const EntryList list = BuildEntryList(path, MapKind::Pictures, 309800);
    // The second picture ends at 0x25800 + 153600 = 307200, inside 309800. It is listed even
    // though its text is empty.
    const ShownItems expected {{QStringLiteral("Заставка = 1"), 0}, {QString(), 1}};
    QCOMPARE(Shown(list), expected);
    QCOMPARE(list.notes, QStringList {QStringLiteral("Для данной темы недоступен адрес из карты: 0x75300")});
}

// A list given again from the cache shares the kept list's text; one built anew has text of its own.
void TestEntryList::keptListServesTheSameFileUntilItChanges()
{
    const QString path = Write(QStringLiteral("pictures.map"), Cp1251(u"0x0=Заставка\r\n0x25800=Обои\r\n"));
    const QDateTime modified = QFileInfo(path).lastModified();
    // The cache gives a list again only for a file that has not just changed. Passing a moment one
    // minute ahead makes the new file count as old without waiting.
    const auto later = EntryListCache::Clock::now() + std::chrono::minutes(1); // the file has long been still
    EntryListCache cache;
    // 0x4B000 is twice 0x25800, so the two pictures fill the theme exactly.
    const EntryList first = cache.Build(path, MapKind::Pictures, 0x4B000, later);
    const EntryList again = cache.Build(path, MapKind::Pictures, 0x4B000, later);
    QCOMPARE(first.items.size(), std::size_t(2));
    QCOMPARE(Shown(again), Shown(first));
    // Equal pointers mean that both lists share the same text in memory; equal contents alone
    // would not tell a kept list from a rebuilt one.
    QCOMPARE(again.descriptions.constData(), first.descriptions.constData());

    // Another theme size is another list.
    const EntryList smaller = cache.Build(path, MapKind::Pictures, 0x25800, later);
    // At half the size only the first picture fits, and the second becomes the note.
    QCOMPARE(smaller.items.size(), std::size_t(1));
    QCOMPARE(smaller.notes.size(), 1);

    // The same size and modification time, other bytes: the status change shows it.
    (void)cache.Build(path, MapKind::Pictures, 0x4B000, later);
    QThread::msleep(50); // file times are coarse: the change must land on a later tick of the file system's clock
    // Both letters take one byte in code page 1251, so the file keeps its length.
    Write(QStringLiteral("pictures.map"), Cp1251(u"0x0=Зaставка\r\n0x25800=Обои\r\n")); // a Latin "a"
    QFile file(path);
    // Puts the old modification time back. Size and time now look untouched, and only the file's
    // status change time still tells that it was written.
    QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    // Makes sure the time was restored exactly; otherwise the rebuild below could be due to the
    // modification time alone.
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    const EntryList changed = cache.Build(path, MapKind::Pictures, 0x4B000, later);
    QCOMPARE(changed.ItemText(0), QStringLiteral("Зaставка"));

    // A file changed just before the read is read again every time.
    EntryListCache fresh;
    // No moment is passed here, so the file, written an instant ago, still counts as freshly
    // changed.
    const EntryList now = fresh.Build(path, MapKind::Pictures, 0x4B000);
    QCOMPARE(Shown(now), Shown(changed));
    // The first list is still alive during this call, so its memory cannot be reused and different
    // pointers do mean a new build.
    QVERIFY(fresh.Build(path, MapKind::Pictures, 0x4B000).descriptions.constData() != now.descriptions.constData());

    // A file gone since is an error, as for a list built without the cache.
    QVERIFY(QFile::remove(path));
    // The cache still has a list for this path, but it must not be given out once the file is
    // gone.
    QVERIFY(!ErrorTextOf([&] { (void)cache.Build(path, MapKind::Pictures, 0x4B000, later); }).isEmpty());
}

// Each size splits the addresses used below into fitting and failing ones. For weights, FFF is the
// last byte of 0x1000 and 1000 is the first address past it.
void TestEntryList::matchesFetchingEachEntry_data()
{
    QTest::addColumn<MapKind>("kind");
    QTest::addColumn<qint64>("size");
    QTest::newRow("colours") << MapKind::Colors << qint64(309800);
    QTest::newRow("font weights") << MapKind::FontBold << qint64(0x1000);
    QTest::newRow("pictures") << MapKind::Pictures << qint64(463436);
}

// A varied file: fitting and failing addresses, odd address texts, missing and doubled "=", code page
// 1251 text, comments, other lines, CR LF, stray CRs and Ctrl+Z inside lines.
void TestEntryList::matchesFetchingEachEntry()
{
    QFETCH(MapKind, kind);
    QFETCH(qint64, size);
    // The fixed seed gives the same file on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    // The one split literal keeps the digits after the escape apart from it, because a \x escape
    // takes in all hexadecimal digits that follow.
    const QList<QByteArray> addresses {"0",
                                       "FFF",
                                       "fff",
                                       "1000",
                                       "4BA24",
                                       "4ba28h",
                                       "26228",
                                       "26229",
                                       "71000",
                                       "FFFFFFFFFFFFFFFF",
                                       "1FFFFFFFFFFFFFFFF",
                                       " 10",
                                       "10 ",
                                       "1G",
                                       "",
                                       "0x20",
                                       "0\xD5"
                                       "10",
                                       "10hh"};
    const QList<QByteArray> tails {"=\xD4\xEE\xED",
                                   "",
                                   "=a=b",
                                   "= spaced ",
                                   "=\xCC\xE5\xED\xFE\r\xF2\xE5\xEA\xF1\xF2",
                                   "=cut\x1A"
                                   "rest"};
    const QList<QByteArray> others {"; comment", "0X10=capital", " 0x10=blank", "", "text"};
    QByteArray bytes;
    for (int line = 0; line < 600; ++line) {
        // About one line in four comes from the other lines, which checks that both readings count
        // entries alike between them.
        if (random.bounded(4) == 0)
            bytes += others[random.bounded(others.size())];
        else
            bytes += "0x" + addresses[random.bounded(addresses.size())] + tails[random.bounded(tails.size())];
        // Both line endings are mixed in one file, so neither reading may settle on one of them.
        bytes += random.bounded(2) ? "\r\n" : "\n";
    }
    // Ends the file with a Ctrl+Z at the start of a line, more lines after it and no closing line
    // break. The literal is split because \x1A would otherwise take in the 0 that follows.
    bytes += "\x1A"
             "0x10=after the end\r\n0x20=x";
    const QString path = Write(QStringLiteral("varied.map"), bytes);

    const FetchedList expected = ListByFetching(path, kind, size);
    // Guards against a comparison of two nearly empty lists, which would pass without testing
    // much.
    QVERIFY(expected.items.size() > 10);
    QVERIFY(expected.notes.size() > 10);
    const EntryList list = BuildEntryList(path, kind, size);
    // Compared first, so that a wrong count is reported as two plain numbers.
    QCOMPARE(list.items.size(), expected.items.size());
    QCOMPARE(Shown(list), expected.items);
    QCOMPARE(list.notes, expected.notes);

    // Every entry bound to the theme: the fitting ones are the list's items, the others its notes, and
    // each has the address and description that fetching it by number gives.
    FetchedList bound;
    // BindMapEntries() keeps misfits in the same sequence and marks them, so its result is split
    // here to compare it with the items and the notes.
    for (const BoundEntry& entry : BindMapEntries(path, kind, size)) {
        const std::optional<MapEntry> fetched = ReadMapEntry(path, entry.index);
        // Checked before the value is used below, since reading an empty optional is undefined.
        QVERIFY(fetched);
        QCOMPARE(entry.addressText, MapEntryAddress(*fetched));
        QCOMPARE(entry.address, HexToInt(MapEntryAddress(*fetched)));
        QCOMPARE(entry.description, MapEntryText(*fetched));
        if (entry.fits)
            bound.items.emplace_back(entry.ItemText(kind), entry.index);
        else
            bound.notes.append(entry.NoteText(kind));
    }
    QCOMPARE(bound.items, expected.items);
    QCOMPARE(bound.notes, expected.notes);
}

// A missing map is reported as an error and not as an empty list.
void TestEntryList::reportsMissingMap()
{
    const QString gone = m_dir.filePath(QStringLiteral("gone.map"));
    QCOMPARE(ErrorTextOf([&gone] { (void)BuildEntryList(gone, MapKind::Colors, 309800); }),
             QStringLiteral("File not found"));
}

void TestEntryList::holdsPresentFiles()
{
    QTemporaryDir folder;
    // Only the font weight map exists at first, so one kind can be held and two are missing.
    const QString fontBold = MapPath(folder.path(), MapKind::FontBold);
    QFile file(fontBold);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0x10=a\n");
    file.close();

    const int before = OpenFileCount();
    {
        HeldMapFiles held;
        // The result names the kinds whose file is missing; that is no error.
        QCOMPARE(held.Hold(folder.path()), (QList<MapKind> {MapKind::Colors, MapKind::Pictures}));
        QVERIFY(!held.IsHeld(MapKind::Colors));
        QVERIFY(held.IsHeld(MapKind::FontBold));
        QVERIFY(!held.IsHeld(MapKind::Pictures));
        // Exactly one more descriptor is open, the one for the single file present.
        QCOMPARE(OpenFileCount(), before + 1);
        QCOMPARE(CountMapEntries(fontBold), qint64(1)); // the held handle does not stand in the reader's way

        // A file that appears later is neither held now nor closed at release.
        QFile later(MapPath(folder.path(), MapKind::Colors));
        QVERIFY(later.open(QIODevice::WriteOnly));
        // The colour map now exists, so only the pictures are still reported missing.
        QCOMPARE(held.Hold(folder.path()), QList<MapKind> {MapKind::Pictures});
        // Three more than at the start: the test's own handle and one for each of the two files
        // present. The font weight map, held since the first call, does not add a second one.
        QCOMPARE(OpenFileCount(), before + 3);
        held.Release();
        QVERIFY(!held.IsHeld(MapKind::Colors));
        QVERIFY(!held.IsHeld(MapKind::FontBold));
        QVERIFY(later.isOpen());
        // Only the test's own handle is left, so Release() has closed both held files and nothing
        // else.
        QCOMPARE(OpenFileCount(), before + 1);
        later.close();

        // Asked for a single kind, Hold() answers whether its file is there. It also works again
        // after a release.
        QVERIFY(held.Hold(folder.path(), MapKind::FontBold));
        QCOMPARE(OpenFileCount(), before + 1);
    }
    QCOMPARE(OpenFileCount(), before); // the destructor released the last hold
}

void TestEntryList::holdFailsOnFolderInPlace()
{
    QTemporaryDir folder;
    QFile colours(MapPath(folder.path(), MapKind::Colors));
    QVERIFY(colours.open(QIODevice::WriteOnly));
    colours.close();
    // A folder with the map's name exists but cannot be opened as a file, so it has to be an error
    // and not count as missing.
    QVERIFY(QDir(folder.path()).mkdir(MapFileName(MapKind::FontBold)));

    HeldMapFiles held;
    QCOMPARE(ErrorTextOf([&] { (void)held.Hold(folder.path()); }),
             QStringLiteral("Cannot open file \"%1\". Is a directory").arg(MapPath(folder.path(), MapKind::FontBold)));
    // The colour map is opened before the font weight map fails, and the error does not undo that.
    QVERIFY(held.IsHeld(MapKind::Colors)); // what was done before the error stays done
    QVERIFY(!held.IsHeld(MapKind::FontBold));
    QVERIFY(!held.IsHeld(MapKind::Pictures));
    // After a failed Hold() the files already open can still be released in the usual way.
    held.Release();
    QVERIFY(!held.IsHeld(MapKind::Colors));
}

QTEST_GUILESS_MAIN(TestEntryList)
#include "TestEntryList.moc"
