/*
 * Parses hexadecimal text and keeps its low 16 bits as a pixel.
 */
#include "pictures/Rgb565.h"

#include "base/HexToInt.h"

ScreenColor Rgb565HexToColor(const QString& text)
{
    return Rgb565ToColor(quint16(HexToInt(text)));
}
