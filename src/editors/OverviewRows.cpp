/*
 * Turns a map file into table rows and handles the theme bytes those rows point at.
 * ReadOverviewRows keeps the address and texts of each entry, and the readers later take such an
 * address, test it with OffsetInside and fetch the bytes on demand. The two input parsers return
 * either a value or a refusal text. The two bulk writers treat a bad address differently:
 * WriteColors gives up before writing, WriteTransparencies goes on with the next one.
 */
#include "editors/OverviewRows.h"

#include "base/PlatformError.h"
#include "editors/ColorEntry.h"
#include "editors/FontWeight.h"
#include "editors/StreamAddress.h"
#include "maps/BoundEntry.h"

#include <QCoreApplication>

namespace {

constexpr quint64 ColorLength = 3;
constexpr int MaxTransparency = 100;

} // namespace

QString OverviewRows::ItemText(std::size_t row) const
{
    const OverviewRow& entry = rows[row];
    if (kind == MapKind::Pictures)
        return entry.description;
    // The index counts from zero while people count from one, so index 0 is shown as number 1. The
    // format was split once in ReadOverviewRows, so showing a row does not parse it again.
    return NumberedText(itemFormat, entry.index + 1);
}

bool OverviewRows::Matches(std::size_t row, const QString& filter) const
{
    if (filter.isEmpty())
        return true;
    // A picture's item text is its description, so testing it again would add nothing. For the
    // numbered kinds the filter "12" finds index 11, shown as 12, but also 112 and 120, since the
    // text may hold it anywhere.
    return rows[row].description.contains(filter, Qt::CaseInsensitive)
        || (kind != MapKind::Pictures && ItemText(row).contains(filter, Qt::CaseInsensitive));
}

OverviewRows ReadOverviewRows(const QString& mapPath, MapKind kind, qint64 themeSize)
{
    OverviewRows result;
    result.kind = kind;
    result.itemFormat = SplitAtArgument(MapItemFormat(kind));
    std::vector<BoundEntry> entries = BindMapEntries(mapPath, kind, themeSize);
    result.rows.reserve(entries.size());
    for (BoundEntry& entry : entries) {
        OverviewRow row;
        row.index = entry.index;
        row.address = entry.address;
        // The note is set just for entries that do not fit, because OverviewRow::Fits reads an
        // empty note as "lies inside the theme".
        if (!entry.fits)
            row.note = entry.NoteText(kind);
        row.description = std::move(entry.description);
        result.rows.push_back(std::move(row));
    }
    return result;
}

std::optional<QString> ColorTextAt(const ThemeStream& theme, quint64 address)
{
    const std::optional<qint64> offset = OffsetInside(theme, address, ColorLength);
    if (!offset)
        return std::nullopt;
    // The test above has proved that all three bytes exist. They pass through quint8 because char
    // may be signed, and a stored 0xFF would otherwise become -1.
    const char* bytes = theme.Bytes().constData() + *offset;
    return ColorTextFromBytes(quint8(bytes[0]), quint8(bytes[1]), quint8(bytes[2]));
}

std::optional<int> TransparencyAt(const ThemeStream& theme, quint64 address)
{
    // The count runs from the entry's address up to and including the transparency byte, nine
    // bytes for a distance of 8. In a theme of 100 bytes address 91 still passes, while 92 gives
    // nothing although its colour can be read.
    const std::optional<qint64> offset = OffsetInside(theme, address, quint64(TransparencyDistance) + 1);
    if (!offset)
        return std::nullopt;
    // A stored byte can be as high as 255; anything above 100 is given as 100, and the theme
    // itself keeps its byte.
    return qMin(int(quint8(theme.Bytes().at(*offset + TransparencyDistance))), MaxTransparency);
}

std::optional<bool> FontWeightAt(const ThemeStream& theme, quint64 address)
{
    const std::optional<qint64> offset = OffsetInside(theme, address, 1);
    if (!offset)
        return std::nullopt;
    return ByteToBold(quint8(theme.Bytes().at(*offset)));
}

static bool IsHexDigit(QChar c)
{
    // Plain ASCII ranges are compared on purpose: QChar::isDigit would also accept the digits of
    // other scripts.
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

ColorInput ReadColorInput(const QString& typed)
{
    // Blanks go before the "#" is looked for, so " #ff8000 " becomes "FF8000". A blank after the
    // "#" or a second "#" stays in the text and is refused by the digit test.
    QString text = typed.trimmed();
    if (text.startsWith(u'#'))
        text.remove(0, 1);
    // Characters are tested before the length, so "12G" is refused for its G and not for being
    // short. Empty input passes this loop and is refused by the length test with a count of 0.
    for (const QChar c : text) {
        if (!IsHexDigit(c)) {
            return {QString(),
                    QCoreApplication::translate("OverviewRows",
                                                "«%1» — не шестнадцатеричная цифра: цвет записывается шестью "
                                                "цифрами 0-9 и буквами A-F, RRGGBB.")
                        .arg(c)};
        }
    }
    if (text.size() != 6) {
        return {QString(),
                QCoreApplication::translate(
                    "OverviewRows", "Цвет записывается ровно шестью шестнадцатеричными цифрами RRGGBB, а введено: %1.")
                    .arg(text.size())};
    }
    return {text.toUpper(), QString()};
}

TransparencyInput ReadTransparencyInput(const QString& typed)
{
    const QString text = typed.trimmed();
    // Starting from false for empty text makes the loop's result a refusal there too. A sign is no
    // digit, so "-5" and "+5" stop here, while "007" goes on and reads as 7.
    bool digitsOnly = !text.isEmpty();
    for (const QChar c : text)
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    if (!digitsOnly) {
        return {0,
                QCoreApplication::translate("OverviewRows",
                                            "Прозрачность записывается целым числом от 0 до 100, а введено: «%1».")
                    .arg(text)};
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok); // too many digits for a number is past 100 as well
    if (!ok || value > MaxTransparency) {
        return {0,
                QCoreApplication::translate("OverviewRows", "Прозрачность %1 вне допустимых пределов: от 0 до 100.")
                    .arg(text)};
    }
    return {int(value), QString()};
}

void WriteColors(ThemeStream& theme, const std::vector<quint64>& addresses, const QString& colorText)
{
    // Joining this loop with the next one would leave the first entries recoloured when a later
    // address is refused.
    for (const quint64 address : addresses) {
        if (!OffsetInside(theme, address, ColorLength))
            throw PlatformError(StreamWriteErrorText());
    }
    for (const quint64 address : addresses)
        WriteColor(theme, address, colorText);
}

int WriteTransparencies(ThemeStream& theme, const std::vector<quint64>& addresses, int value)
{
    int written = 0;
    // An entry that WriteTransparency reports as not written is left out of the count and does not
    // stop the loop.
    for (const quint64 address : addresses)
        written += WriteTransparency(theme, address, value) ? 1 : 0;
    return written;
}

QString StepName(const QString& format, const QStringList& items)
{
    QString named = items.mid(0, NamedStepItems).join(QStringLiteral(", "));
    // With 17 items five are named and 12 counted. The number is filled into the suffix before it
    // is appended, so a "%1" inside an item's own text is not taken for the placeholder.
    if (items.size() > NamedStepItems)
        named += QCoreApplication::translate("OverviewRows", " и ещё %1").arg(items.size() - NamedStepItems);
    return format.arg(named);
}
