#include "Rgb565.h"

#include "HexToInt.h"

ScreenColor Rgb565HexToColor(const QString& text)
{
    return Rgb565ToColor(quint16(HexToInt(text)));
}
