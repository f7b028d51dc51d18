/*
 * Parses hexadecimal text in two ways. ReadHex strips the decorations and then accumulates digits,
 * and HexToInt keeps only its value; ReadPlainHex works on raw bytes and rejects whatever ReadHex
 * would have to strip or truncate.
 */
#include "base/HexToInt.h"

static constexpr char16_t CyrillicCapitalHa = u'\u0425';
static constexpr qsizetype MaxDigits = 16; // of a 64-bit value

HexReading ReadHex(const QString& text)
{
    QString digits = text;
    for (QChar& c : digits) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    // The suffix goes before the prefix: "0x1Fh" becomes "0X1FH", "0X1F", then "1F", which reads
    // as 31.
    if (digits.endsWith(u'H'))
        digits.chop(1);
    if (digits.size() >= 2 && (digits[1] == u'X' || digits[1] == CyrillicCapitalHa))
        digits.remove(0, 2);

    HexReading reading;
    for (const QChar c : digits) {
        quint64 digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        else
            return HexReading {};
        // Past 16 digits the shift pushes the oldest ones out of the top.
        reading.value = reading.value << 4 | digit;
    }
    reading.isNumber = !digits.isEmpty();
    // Leading zeros count too, so 17 digits are too long even when the value is intact.
    reading.tooLong = digits.size() > MaxDigits;
    return reading;
}

quint64 HexToInt(const QString& text)
{
    return ReadHex(text).value;
}

std::optional<quint64> ReadPlainHex(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > MaxDigits)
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
