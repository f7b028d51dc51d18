#pragma once

#include <QString>

// Reads a hexadecimal text as map addresses and colour texts are written: an optional prefix whose
// second character is X (0x, 0X, or the Cyrillic Х), an optional trailing h, digits in either case.
// Anything else, an empty text included, gives 0. More than 16 digits keep the low 64 bits.
[[nodiscard]] quint64 HexToInt(const QString& text);
