/*
 * Gives each map kind its own values and texts, mostly through a switch on the kind: file name,
 * entry length, list text, and the texts for entries that do not fit and for missing files.
 * Numbered item texts take a path of their own: the kind's format is split at its %1, and the
 * number's digits are then joined between the two parts. A separate range test tells whether an
 * entry's bytes lie inside a theme. No function here keeps state between calls.
 */
#include "maps/MapKind.h"

#include "theme/ThemeLayout.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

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
    // Reached only if a kind has no case above, which is undefined behaviour, so a new MapKind
    // needs a case in each switch that ends this way.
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
        return quint64(ThemeLayout::PictureSlotLength);
    }
    Q_UNREACHABLE();
}

SplitText SplitAtArgument(const QString& format)
{
    // Only the first %1 counts: "Цвет №%1" gives "Цвет №" and an empty rest. Without one the whole
    // format becomes the first part, so a number joined later lands at its end.
    const qsizetype at = format.indexOf(QStringLiteral("%1"));
    if (at < 0)
        return {format, QString()};
    return {format.left(at), format.mid(at + 2)};
}

QString MapItemFormat(MapKind kind)
{
    switch (kind) {
    case MapKind::Colors:
        //: A colour list item; %1 is the entry's line number in colors.map.
        return QCoreApplication::translate("MapKind", "Цвет №%1");
    case MapKind::FontBold:
        //: A font-weight list item; %1 is the entry's line number in fontbold.map.
        return QCoreApplication::translate("MapKind", "Жирность №%1");
    case MapKind::Pictures:
        // Pictures leave the switch for the empty string below, so this kind is a valid argument
        // here.
        break;
    }
    return QString();
}

QString NumberedText(const SplitText& format, qint64 number)
{
    // Room for the 20 digits of the largest quint64. The digits are stored lowest first, 120 as 0,
    // 2, 1, and copied out backwards; the do-while still writes one digit for 0. The number is
    // expected not to be negative.
    char16_t digits[20];
    qsizetype count = 0;
    quint64 rest = static_cast<quint64>(number);
    do {
        digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    const QString& before = format.before;
    const QString& after = format.after;
    // The characters start uninitialized, so the three copies below must fill exactly this length.
    QString text(before.size() + count + after.size(), Qt::Uninitialized);
    const auto* beforeBegin = reinterpret_cast<const char16_t*>(before.constData());
    char16_t* out = std::copy(beforeBegin, beforeBegin + before.size(), reinterpret_cast<char16_t*>(text.data()));
    while (count > 0)
        *out++ = digits[--count];
    const auto* afterBegin = reinterpret_cast<const char16_t*>(after.constData());
    std::copy(afterBegin, afterBegin + after.size(), out);
    return text;
}

QString MapItemText(MapKind kind, MapIndex index, const MapEntry& entry)
{
    if (kind == MapKind::Pictures)
        return MapEntryText(entry);
    // The index counts from 0 and the shown number from 1: entry 0 reads "Цвет №1".
    return NumberedText(SplitAtArgument(MapItemFormat(kind)), index + 1);
}

QString MapNoteFormat(MapKind kind)
{
    switch (kind) {
    case MapKind::Colors:
        //: A map entry whose bytes lie past the end of the open theme; %1 is its address as the map writes it.
        return QCoreApplication::translate("MapKind", "Для данной темы недоступен адрес цвета из карты: 0x%1");
    case MapKind::FontBold:
        return QCoreApplication::translate("MapKind", "Для данной темы недоступен адрес жирности из карты: 0x%1");
    case MapKind::Pictures:
        return QCoreApplication::translate("MapKind", "Для данной темы недоступен адрес из карты: 0x%1");
    }
    Q_UNREACHABLE();
}

QString MissingMapText(MapKind kind)
{
    switch (kind) {
    case MapKind::Colors:
        return QCoreApplication::translate(
            "MapKind",
            "Карта цветов темы отсутствует!\r\n"
            "Для редактирования цветов положите файл `colors.map` в папку с программой!");
    case MapKind::FontBold:
        return QCoreApplication::translate(
            "MapKind",
            "Карта жирности шрифтов темы отсутствует!\r\n"
            "Для редактирования жирности положите файл `fontbold.map` в папку с программой!");
    case MapKind::Pictures:
        return QCoreApplication::translate(
            "MapKind",
            "Карта картинок темы отсутствует!\r\n"
            "Для редактирования картинок положите файл `pictures.map` в папку с программой!");
    }
    Q_UNREACHABLE();
}

bool FitsTheme(quint64 address, quint64 length, qint64 themeSize)
{
    // Must come before the cast, which would turn -1 into a huge size that nearly everything fits.
    if (themeSize < 0)
        return false;
    const quint64 size = static_cast<quint64>(themeSize);
    // The length test comes first so that the subtraction cannot wrap, and address + length is
    // never formed because it could overflow. With size 100 and length 4, address 96 fits and 97
    // does not.
    return length <= size && address <= size - length;
}
