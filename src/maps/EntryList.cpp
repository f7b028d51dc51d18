#include "maps/EntryList.h"

#include "base/HexToInt.h"

#include <cstring>
#include <optional>

QString EntryList::ItemText(std::size_t item) const
{
    const EntryListItem& listed = items[item];
    if (kind == MapKind::Pictures)
        return descriptions.mid(listed.descriptionStart, listed.descriptionLength);
    return NumberedText(itemFormat, listed.index + 1);
}

// Works on the entry's bytes and decodes only the parts that reach the list. The "=" is one byte in
// either encoding and never part of a longer character, so the parts split at it decode to the texts
// MapEntryAddress and MapEntryText give, and the results equal those of fetching every entry by number.
EntryList BuildEntryList(const QString& mapPath, MapKind kind, qint64 themeSize)
{
    EntryList list;
    list.kind = kind;
    const quint64 length = MapEntryLength(kind);
    list.itemFormat = SplitAtArgument(MapItemFormat(kind));
    const SplitText noteFormat = SplitAtArgument(MapNoteFormat(kind));
    QString address; // reused; decoded only where it is needed
    ForEachMapEntryBytes(mapPath, [&](MapIndex index, QByteArrayView line, MapEncoding encoding) {
        const auto* equals = static_cast<const char*>(std::memchr(line.data(), '=', line.size()));
        const qsizetype addressEnd = equals ? equals - line.data() : line.size();
        const QByteArrayView addressBytes = line.sliced(2, addressEnd - 2);
        std::optional<quint64> value = ReadPlainHex(addressBytes);
        if (!value) {
            DecodeMapText(addressBytes, address, encoding);
            value = HexToInt(address);
        }
        if (!FitsTheme(*value, length, themeSize)) {
            list.notes.append(noteFormat.before + DecodeMapText(addressBytes, encoding) + noteFormat.after);
            return true;
        }
        if (kind == MapKind::Pictures && equals) {
            const qsizetype start = list.descriptions.size();
            AppendMapText(line.sliced(addressEnd + 1), list.descriptions, encoding);
            list.items.push_back({index, start, list.descriptions.size() - start});
        } else {
            list.items.push_back({index});
        }
        return true;
    });
    return list;
}
