/*
 * Reads and writes the text fields that lie at fixed places in a theme. Reading takes the whole
 * field, cuts a reference down to its tail, decodes it strictly and ends it at the first zero
 * character. Saving checks the text before it touches the stream, then zero-fills the field and
 * writes over the zeros, so nothing of a longer old text survives. Both directions take offset and
 * length from PlaceOf.
 */
#include "theme/TextFields.h"

#include "base/Expects.h"
#include "theme/ThemeLayout.h"

#include <QCoreApplication>

namespace {

// One less than the 100-byte field, so a terminating zero always remains.
constexpr qint64 MaxThemeNameBytes = 99;
// Counts the name without its folder. The longer prefix takes 24 bytes, so at most 75 of the
// field's 256 are used.
constexpr qint64 MaxFileNameBytes = 51;

bool IsContinuation(quint8 byte)
{
    // The top two bits of a continuation byte are 10, which is the range 0x80 to 0xBF.
    return (byte & 0xC0) == 0x80;
}

} // namespace

TextFieldPlace PlaceOf(TextField field)
{
    switch (field) {
    case TextField::ThemeName:
        return {ThemeLayout::NameOffset, ThemeLayout::NameLength, {}};
    case TextField::Clock:
        return {ThemeLayout::ClockOffset, ThemeLayout::ClockLength, "/Media/Other files/"};
    case TextField::Dial:
        return {ThemeLayout::DialOffset, ThemeLayout::DialLength, "/Media/Images/Wallpaper/"};
    }
    Q_UNREACHABLE();
}

QByteArray PathTail(const QByteArray& bytes)
{
    // Without a "/" lastIndexOf gives -1, so the cut starts at 0 and keeps everything.
    return bytes.mid(bytes.lastIndexOf('/') + 1);
}

bool HasBadFileNameChars(const QString& text)
{
    for (QChar c : text) {
        if (BadFileNameChars.contains(c))
            return true;
    }
    return false;
}

std::optional<QString> DecodeUtf8Strict(const QByteArray& bytes)
{
    // No sequence gives more UTF-16 units than it has bytes, so the text fits in as many units.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin;
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const auto lead = static_cast<quint8>(bytes[i]);
        int length;
        char32_t codePoint;
        // The least code point that needs this many bytes; a smaller result means an overlong
        // form.
        char32_t smallest;
        if (lead < 0x80) {
            *out++ = char16_t(lead);
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            return std::nullopt; // a stray continuation byte, C0/C1, or a lead byte beyond U+10FFFF
        }
        // Must come before the loop below, which reads up to bytes[i + length - 1].
        if (size - i < length)
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<quint8>(bytes[i + k]);
            if (!IsContinuation(next))
                return std::nullopt;
            // Each continuation byte adds six bits: D0 9A starts as 0x10 and becomes 0x10 << 6 |
            // 0x1A = 0x41A, the letter "К".
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 80 AF decodes to 0x2F, below the 0x800
        // that three bytes must reach.
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return std::nullopt;
        if (QChar::requiresSurrogates(codePoint)) {
            *out++ = QChar::highSurrogate(codePoint);
            *out++ = QChar::lowSurrogate(codePoint);
        } else {
            *out++ = char16_t(codePoint);
        }
        i += length;
    }
    // Drops the units that were never written: five Cyrillic letters take ten bytes but only five
    // units.
    text.truncate(out - begin);
    return text;
}

QString ShownFieldText(const QByteArray& fieldBytes, bool isReference)
{
    // The tail is cut from the bytes before decoding. In UTF-8 the "/" byte never occurs inside a
    // longer sequence, so the cut cannot split a character.
    const std::optional<QString> decoded = DecodeUtf8Strict(isReference ? PathTail(fieldBytes) : fieldBytes);
    if (!decoded)
        return QString();
    const qsizetype zero = decoded->indexOf(QChar(u'\0'));
    return zero < 0 ? *decoded : decoded->left(zero);
}

QString ReadShownField(ThemeStream& stream, TextField field)
{
    const TextFieldPlace place = PlaceOf(field);
    stream.SetPosition(place.offset);
    return ShownFieldText(stream.Read(place.length), field != TextField::ThemeName);
}

QString CounterText(const QString& text)
{
    //: %1 counts the UTF-8 bytes the text takes in the theme.
    return QCoreApplication::translate("TextFields", "Количество символов: %1").arg(text.toUtf8().size());
}

QString ThemeNameTooLongText()
{
    return QCoreApplication::translate(
        "TextFields", "Превышена допустимая длина названия темы!\r\nМаксимальная длина составляет: 99 символов.");
}

QString ClockNameTooLongText()
{
    return QCoreApplication::translate(
        "TextFields", "Превышена допустимая длина названия файла часов!\r\nМаксимальная длина составляет: 51 символ.");
}

QString DialNameTooLongText()
{
    return QCoreApplication::translate(
        "TextFields",
        "Превышена допустимая длина названия файла набора номера!\r\nМаксимальная длина составляет: 51 символ.");
}

QString BadFileNameCharsText()
{
    return QCoreApplication::translate("TextFields", "Символы %1 недопустимы в названии файла!").arg(BadFileNameChars);
}

SaveOutcome SaveThemeName(ThemeStream& stream, const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    if (bytes.size() > MaxThemeNameBytes)
        return {SaveOutcome::Result::Refused, ThemeNameTooLongText()};
    const TextFieldPlace place = PlaceOf(TextField::ThemeName);
    stream.SetPosition(place.offset);
    stream.WriteZeros(place.length);
    // WriteZeros has moved the position to the field's end; without this step the name would land
    // behind the field. An empty name is accepted here and leaves the field all zeros.
    stream.SetPosition(place.offset);
    stream.Write(bytes);
    return {SaveOutcome::Result::Written, {}};
}

SaveOutcome SaveFileReference(ThemeStream& stream, TextField field, const QString& name)
{
    KORAVEL_EXPECTS(field == TextField::Clock || field == TextField::Dial);
    // Unlike an empty theme name, an empty file name leaves the stored reference as it is;
    // ClearDialReference is the way to erase the dial one.
    if (name.isEmpty())
        return {SaveOutcome::Result::NothingToWrite, {}};
    if (HasBadFileNameChars(name))
        return {SaveOutcome::Result::Refused, BadFileNameCharsText()};
    const QByteArray bytes = name.toUtf8();
    if (bytes.size() > MaxFileNameBytes)
        return {SaveOutcome::Result::Refused,
                field == TextField::Dial ? DialNameTooLongText() : ClockNameTooLongText()};
    const TextFieldPlace place = PlaceOf(field);
    stream.SetPosition(place.offset);
    stream.WriteZeros(place.length);
    stream.SetPosition(place.offset);
    // The name holds no "/", since HasBadFileNameChars refuses it. The last "/" in the field is
    // therefore the prefix's, and PathTail finds the name again when the field is read.
    stream.Write(place.prefix.toByteArray() + bytes);
    return {SaveOutcome::Result::Written, {}};
}

void ClearDialReference(ThemeStream& stream)
{
    const TextFieldPlace place = PlaceOf(TextField::Dial);
    stream.SetPosition(place.offset);
    stream.WriteZeros(place.length);
}
