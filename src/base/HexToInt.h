#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Reads a hexadecimal text as map addresses and colour texts are written: an optional prefix whose
// second character is X (0x, 0X, or the Cyrillic Х), an optional trailing h, digits in either case.
// Anything else, an empty text included, gives 0. More than 16 digits keep the low 64 bits.
[[nodiscard]] quint64 HexToInt(const QString& text);

// What HexToInt makes of a text, and whether the text was a number at all: a text with no digits
// left, or with any character that is no digit, reads as 0 without being one. A number of more than
// 16 digits has lost its high digits.
struct HexReading
{
    quint64 value = 0;
    bool isNumber = false;
    bool tooLong = false;
};
[[nodiscard]] HexReading ReadHex(const QString& text);

// The usual address text of a map file, 1 to 16 hexadecimal digits in either case and nothing else,
// read from its bytes without a decoded copy; nothing for any other text. HexToInt and ReadHex read
// such a text as plain base 16 (neither a prefix nor a trailing h can be among the digits), so the
// value is theirs; a caller hands every other text to them.
[[nodiscard]] std::optional<quint64> ReadPlainHex(QByteArrayView text);
