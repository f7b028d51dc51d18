// The map reader, the entry lists, the fetch of a picked entry and the map check on arbitrary files. Every answer
// is compared with a plain reading of the same bytes by the line rules, so a wrong entry is a
// finding as much as a crash is.
//
// Input: one byte of flags, three bytes that choose the theme size, then the map file itself.

#include "FuzzCheck.h"
#include "base/HexToInt.h"
#include "base/PlatformError.h"
#include "maps/EntryList.h"
#include "maps/HeldMapFiles.h"
#include "maps/MapCheck.h"
#include "maps/MapKind.h"
#include "maps/MapReader.h"
#include "maps/PickedEntry.h"
#include "theme/ThemeLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

// The line rules, written out plainly over the whole file at once.
std::vector<QByteArray> PlainEntries(QByteArray file)
{
    if (file.startsWith("\xEF\xBB\xBF"))
        file.remove(0, 3);
    QList<QByteArray> lines = file.split('\n');
    if (file.isEmpty() || file.endsWith('\n'))
        lines.removeLast(); // a line end at the very end starts no further line
    std::vector<QByteArray> entries;
    for (QByteArray line : lines) {
        if (line.startsWith('\x1A'))
            break;
        if (const qsizetype cut = line.indexOf('\x1A'); cut >= 0)
            line.truncate(cut);
        line.removeIf([](char c) { return c == '\r'; });
        if (line.startsWith("0x"))
            entries.push_back(line);
    }
    return entries;
}

// UTF-8 after a byte order mark, or when the whole file is UTF-8 with a character of several bytes;
// code page 1251 otherwise.
QString PlainDecode(const QByteArray& file, const QByteArray& bytes)
{
    QStringDecoder utf8("UTF-8", QStringConverter::Flag::Stateless);
    const QString whole = utf8.decode(file);
    const bool multiByte = std::any_of(file.begin(), file.end(), [](char c) { return (c & 0x80) != 0; });
    if (file.startsWith("\xEF\xBB\xBF") || (!utf8.hasError() && multiByte))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// The file is written for every input: in memory where the system offers a folder that lives there.
const QString& MapFilePath()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/koravel-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/koravel-fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("fuzz.map"));
    return path;
}

void WriteMapFile(const QByteArray& bytes)
{
    QFile file(MapFilePath());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

void CheckEntryParts(const MapEntry& entry)
{
    const QString address = MapEntryAddress(entry);
    const QString text = MapEntryText(entry);
    const std::optional<qsizetype> equals = EqualsPos(entry);
    if (equals) {
        FUZZ_CHECK(*equals >= 3 && entry.at(*equals - 1) == u'=');
        FUZZ_CHECK(entry == QStringLiteral("0x") + address + u'=' + text);
        FUZZ_CHECK(!address.contains(u'='));
    } else {
        FUZZ_CHECK(text.isEmpty());
        FUZZ_CHECK(entry == QStringLiteral("0x") + address);
    }
    FUZZ_CHECK(LeftChars(entry, 2) == QStringLiteral("0x"));
    (void)HexToInt(address);
    (void)HexToInt(text); // any text at all
}

void CheckEntryList(const std::vector<MapEntry>& entries, MapKind kind, qint64 themeSize)
{
    const EntryList list = BuildEntryList(MapFilePath(), kind, themeSize);
    FUZZ_CHECK(qsizetype(list.items.size()) + list.notes.size() == qsizetype(entries.size()));
    size_t item = 0;
    qsizetype note = 0;
    for (size_t index = 0; index < entries.size(); ++index) {
        const MapEntry& entry = entries[index];
        const QString address = MapEntryAddress(entry);
        if (FitsTheme(HexToInt(address), MapEntryLength(kind), themeSize)) {
            FUZZ_CHECK(item < list.items.size());
            FUZZ_CHECK(list.items[item].index == MapIndex(index));
            FUZZ_CHECK(list.ItemText(item) == MapItemText(kind, MapIndex(index), entry));
            ++item;
        } else {
            FUZZ_CHECK(note < list.notes.size());
            FUZZ_CHECK(list.notes[note] == MapNoteFormat(kind).arg(address));
            ++note;
        }
    }
}

// The check takes as entries what the reader takes, with the same addresses and the same fit, and
// its text has one line per line it counts.
void CheckMapCheck(const std::vector<MapEntry>& entries, MapKind kind, qint64 themeSize)
{
    MapCheckReport report;
    report.themeSize = themeSize;
    MapKindCheck& checked = report.kinds.emplace_back();
    checked.kind = kind;
    checked.folders = QStringList {QFileInfo(MapFilePath()).path()};
    MapFileCheck& check = checked.files.emplace_back(CheckMapFile(MapFilePath(), kind, themeSize));
    check.folderIndex = 0;
    check.used = true;
    FUZZ_CHECK(check.error.isEmpty());
    FUZZ_CHECK(check.entryCount == qint64(entries.size()));
    MapIndex next = 0;
    for (const MapCheckLine& line : check.lines) {
        if (line.kind != MapCheckLineKind::Entry)
            continue;
        FUZZ_CHECK(line.index == next++);
        const quint64 address = HexToInt(MapEntryAddress(entries[size_t(line.index)]));
        FUZZ_CHECK(line.address == address);
        FUZZ_CHECK(bool(line.findings & MapCheckFinding::OutsideTheme)
                   == !FitsTheme(address, MapEntryLength(kind), themeSize));
    }
    const MapCheckText text(report);
    FUZZ_CHECK(text.Text().count(u'\n') == text.LineCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const auto flags = input.Take<quint8>();
    const auto sizeChoice = quint32(input.Take<quint16>()) | quint32(input.Take<quint8>()) << 16;
    QByteArray file = input.Rest();

    // A quarter of the inputs sit behind a long comment that ends just before the reader's largest
    // chunk does, so that their first lines are cut by a chunk boundary.
    if ((flags & 3) == 3) {
        const qsizetype before = 64 * 1024 - (flags >> 2);
        file.prepend(QByteArray(";") + QByteArray(before - 2, 'x') + '\n');
    }
    const qint64 themeSize = (flags & 0x80)
        ? qint64(sizeChoice) // anything, an empty theme included
        : ThemeLayout::MinThemeSize + qint64(sizeChoice) % (ThemeLayout::MaxThemeSize - ThemeLayout::MinThemeSize + 1);

    WriteMapFile(file);
    const std::vector<QByteArray> plain = PlainEntries(file);

    std::vector<MapEntry> entries;
    ForEachMapEntry(MapFilePath(), [&entries](MapIndex index, const MapEntry& entry) {
        FUZZ_CHECK(index == MapIndex(entries.size()));
        entries.push_back(entry);
        return true;
    });
    FUZZ_CHECK(entries.size() == plain.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        FUZZ_CHECK(entries[i] == PlainDecode(file, plain[i]));
        CheckEntryParts(entries[i]);
    }

    const qint64 count = CountMapEntries(MapFilePath());
    FUZZ_CHECK(count == qint64(entries.size()));
    for (const MapIndex index : {MapIndex(-1), MapIndex(0), count / 2, count - 1, count, count + 1}) {
        const std::optional<MapEntry> entry = ReadMapEntry(MapFilePath(), index);
        FUZZ_CHECK(entry.has_value() == (index >= 0 && index < count));
        if (entry)
            FUZZ_CHECK(*entry == entries[size_t(index)]);
    }

    // A scan stopped at an entry hands over nothing after it.
    if (count > 0) {
        const MapIndex stopAt = MapIndex(sizeChoice % quint32(count));
        MapIndex last = -1;
        ForEachMapEntryBytes(MapFilePath(), [&](MapIndex index, QByteArrayView, MapEncoding) {
            last = index;
            return index < stopAt;
        });
        FUZZ_CHECK(last == stopAt);
    }

    CheckMapCheck(entries, MapKind(flags % 3), themeSize);
    for (const MapKind kind : AllMapKinds) {
        CheckEntryList(entries, kind, themeSize);
        // What an editor fetches when an item is picked: the entry as the file holds it now, when it fits.
        for (const MapIndex index : {MapIndex(-1), MapIndex(0), count - 1, count}) {
            const std::optional<PickedEntry> picked = FetchPickedEntry(MapFilePath(), kind, index, themeSize);
            const bool listed = index >= 0 && index < count
                && FitsTheme(HexToInt(MapEntryAddress(entries[size_t(index)])), MapEntryLength(kind), themeSize);
            FUZZ_CHECK(picked.has_value() == listed);
            if (picked) {
                FUZZ_CHECK(picked->address == HexToInt(MapEntryAddress(entries[size_t(index)])));
                FUZZ_CHECK(picked->description == MapEntryText(entries[size_t(index)]));
            }
        }
    }
    return 0;
}
