#include "MapBinding.h"

#include "HexToInt.h"
#include "PlatformError.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <optional>

static constexpr quint64 PictureBytes = 240 * 320 * 2;

static qsizetype KindSlot(MapKind kind)
{
    return static_cast<qsizetype>(kind);
}

QString MapFileName(MapKind kind)
{
    switch (kind) {
    case MapKind::Colors:
        return QStringLiteral("colors.map");
    case MapKind::FontBold:
        return QStringLiteral("fontbold.map");
    case MapKind::Pictures:
        return QStringLiteral("pictures.map");
    }
    Q_UNREACHABLE();
}

QString MapPath(const QString& folder, MapKind kind)
{
    return QDir(folder).filePath(MapFileName(kind));
}

quint64 MapEntryLength(MapKind kind)
{
    switch (kind) {
    case MapKind::Colors:
        return 4;
    case MapKind::FontBold:
        return 1;
    case MapKind::Pictures:
        return PictureBytes;
    }
    Q_UNREACHABLE();
}

// The item text of a numbered kind before the number; none for pictures, whose items show descriptions.
static QString ItemPrefix(MapKind kind)
{
    switch (kind) {
    case MapKind::Colors:
        return QStringLiteral("Цвет №");
    case MapKind::FontBold:
        return QStringLiteral("Жирность №");
    case MapKind::Pictures:
        break;
    }
    return QString();
}

// prefix followed by number in decimal, built in one allocation: a rebuild makes one per listed entry.
static QString NumberedText(const QString& prefix, qint64 number)
{
    char16_t digits[20];
    qsizetype count = 0;
    quint64 rest = static_cast<quint64>(number);
    do {
        digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    QString text(prefix.size() + count, Qt::Uninitialized);
    const auto* prefixBegin = reinterpret_cast<const char16_t*>(prefix.constData());
    char16_t* out = std::copy(prefixBegin, prefixBegin + prefix.size(), reinterpret_cast<char16_t*>(text.data()));
    while (count > 0)
        *out++ = digits[--count];
    return text;
}

QString MapItemText(MapKind kind, MapIndex index, const MapEntry& entry)
{
    if (kind == MapKind::Pictures)
        return MapEntryText(entry);
    return NumberedText(ItemPrefix(kind), index + 1);
}

QString MapNotePrefix(MapKind kind)
{
    switch (kind) {
    case MapKind::Colors:
        return QStringLiteral("Для данной темы недоступен адрес цвета из карты: 0x");
    case MapKind::FontBold:
        return QStringLiteral("Для данной темы недоступен адрес жирности из карты: 0x");
    case MapKind::Pictures:
        return QStringLiteral("Для данной темы недоступен адрес из карты: 0x");
    }
    Q_UNREACHABLE();
}

QString MissingMapText(MapKind kind)
{
    switch (kind) {
    case MapKind::Colors:
        return QStringLiteral("Карта цветов темы отсутствует!\r\n"
                              "Для редактирования цветов положите файл `colors.map` в папку с программой!");
    case MapKind::FontBold:
        return QStringLiteral("Карта жирности шрифтов темы отсутствует!\r\n"
                              "Для редактирования жирности положите файл `fontbold.map` в папку с программой!");
    case MapKind::Pictures:
        return QStringLiteral("Карта картинок темы отсутствует!\r\n"
                              "Для редактирования картинок положите файл `pictures.map` в папку с программой!");
    }
    Q_UNREACHABLE();
}

bool FitsTheme(quint64 address, quint64 length, qint64 themeSize)
{
    if (themeSize < 0)
        return false;
    const quint64 size = static_cast<quint64>(themeSize);
    return length <= size && address <= size - length;
}

// The usual address text, 1 to 16 hexadecimal digits and nothing else, read without a decoded copy.
// HexToInt reads such a text as plain base 16 (neither a prefix nor a trailing h can be among the
// digits), so the value is the same; every other text goes through HexToInt.
static std::optional<quint64> PlainHexValue(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 16)
        return std::nullopt;
    quint64 value = 0;
    for (const char c : text) {
        quint64 digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value << 4 | digit;
    }
    return value;
}

// Works on the entry's bytes and decodes only the parts that reach the list: each byte of code page
// 1251 is one character, so byte positions are the character positions MapEntryAddress and
// MapEntryText count with, and the results equal those of fetching every entry by number.
EntryList BuildEntryList(const QString& mapPath, MapKind kind, qint64 themeSize)
{
    EntryList list;
    const quint64 length = MapEntryLength(kind);
    const QString itemPrefix = ItemPrefix(kind);
    const QString notePrefix = MapNotePrefix(kind);
    QString address;                                   // reused; decoded only where it is needed
    ForEachMapEntryBytes(mapPath, [&](MapIndex index, QByteArrayView line) {
        const auto* equals = static_cast<const char*>(std::memchr(line.data(), '=', line.size()));
        const qsizetype addressEnd = equals ? equals - line.data() : line.size();
        const QByteArrayView addressBytes = line.sliced(2, addressEnd - 2);
        std::optional<quint64> value = PlainHexValue(addressBytes);
        if (!value) {
            DecodeMapText(addressBytes, address);
            value = HexToInt(address);
        }
        if (!FitsTheme(*value, length, themeSize)) {
            list.notes.append(notePrefix + DecodeMapText(addressBytes));
            return true;
        }
        if (kind == MapKind::Pictures)
            list.items.push_back({ equals ? DecodeMapText(line.sliced(addressEnd + 1)) : QString(), index });
        else
            list.items.push_back({ NumberedText(itemPrefix, index + 1), index });
        return true;
    });
    return list;
}

HeldMapFiles::~HeldMapFiles()
{
    Release();
}

bool HeldMapFiles::Hold(const QString& folder, MapKind kind)
{
    std::unique_ptr<QFile>& held = m_files[KindSlot(kind)];
    if (held)
        return true;
    const QString path = MapPath(folder, kind);
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QString fullPath = info.absoluteFilePath();
    if (info.isDir())
        throw PlatformError::CannotOpen(fullPath, QStringLiteral("Is a directory"));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw PlatformError::CannotOpen(fullPath, file->errorString());
    held = std::move(file);
    return true;
}

QList<MapKind> HeldMapFiles::Hold(const QString& folder)
{
    QList<MapKind> missing;
    for (const MapKind kind : AllMapKinds) {
        if (!Hold(folder, kind))
            missing.append(kind);
    }
    return missing;
}

void HeldMapFiles::Release()
{
    for (std::unique_ptr<QFile>& held : m_files)
        held.reset();
}

bool HeldMapFiles::IsHeld(MapKind kind) const
{
    return m_files[KindSlot(kind)] != nullptr;
}
