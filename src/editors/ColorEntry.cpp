/*
 * Reads and writes a theme's colour and transparency bytes, and converts colours between those
 * bytes, RRGGBB text and ScreenColor. The text is the hub: bytes read from the stream become text
 * first, and the swatch colour is derived from that text. Each stream method checks the whole span
 * it needs through OffsetInside, then moves the stream's position and does not restore it.
 */
#include "editors/ColorEntry.h"

#include "base/HexToInt.h"
#include "base/PlatformError.h"
#include "editors/StreamAddress.h"

#include <QCoreApplication>

namespace {

constexpr quint64 ColorLength = 3;
constexpr int MaxTransparency = 100;

} // namespace

QString SwapHexTriplet(const QString& text)
{
    return text.mid(4, 2) + text.mid(2, 2) + text.mid(0, 2);
}

QString ColorTextFromBytes(quint8 blue, quint8 green, quint8 red)
{
    // Zero padding keeps six digits, which the fixed positions in SwapHexTriplet need: blue 0x00,
    // green 0x80, red 0x0A gives 0A8000.
    const uint value = uint(red) << 16 | uint(green) << 8 | blue;
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
}

std::array<quint8, 3> ColorTextToBytes(const QString& colorText)
{
    const quint64 value = HexToInt(colorText);
    return {quint8(value & 0xFF), quint8(value >> 8 & 0xFF), quint8(value >> 16 & 0xFF)};
}

ScreenColor ScreenColorFromText(const QString& colorText)
{
    // ScreenColor holds red in its low byte, so the pairs are swapped before parsing: FF8000
    // becomes 0080FF, the number 0x0080FF.
    return ScreenColor(HexToInt(SwapHexTriplet(colorText)) & 0xFFFFFF);
}

QString ColorTextFromScreenColor(ScreenColor color)
{
    return ColorTextFromBytes(quint8(color >> 16 & 0xFF), quint8(color >> 8 & 0xFF), quint8(color & 0xFF));
}

ColorEntryView ReadColorEntry(ThemeStream& stream, quint64 address)
{
    const std::optional<qint64> offset = OffsetInside(stream, address, ColorLength);
    if (!offset)
        throw PlatformError(StreamReadErrorText());
    stream.SetPosition(*offset);
    const QByteArray bytes = stream.Read(ColorLength);
    const QString text = ColorTextFromBytes(quint8(bytes[0]), quint8(bytes[1]), quint8(bytes[2]));
    return {text, ScreenColorFromText(text)};
}

int ReadTransparency(ThemeStream& stream, quint64 address)
{
    // The span runs from the colour's first byte through the transparency byte, 9 bytes: in a
    // 100-byte stream, address 91 is the last that fits.
    const std::optional<qint64> offset = OffsetInside(stream, address, quint64(TransparencyDistance) + 1);
    if (!offset)
        throw PlatformError(StreamReadErrorText());
    stream.SetPosition(*offset + qint64(TransparencyDistance));
    return qMin(int(stream.ReadByte()), MaxTransparency);
}

void WriteColor(ThemeStream& stream, quint64 address, const QString& colorText)
{
    const std::optional<qint64> offset = OffsetInside(stream, address, ColorLength);
    if (!offset)
        throw PlatformError(StreamWriteErrorText());
    const std::array<quint8, 3> bytes = ColorTextToBytes(colorText);
    stream.SetPosition(*offset);
    stream.Write(QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

// Reports a span that does not fit by returning false, where ReadTransparency throws. A value of
// 150 is stored as 100, and -5 as 0.
bool WriteTransparency(ThemeStream& stream, quint64 address, int value)
{
    const std::optional<qint64> offset = OffsetInside(stream, address, quint64(TransparencyDistance) + 1);
    if (!offset)
        return false;
    const char byte = char(qBound(0, value, MaxTransparency));
    stream.SetPosition(*offset + qint64(TransparencyDistance));
    stream.Write(QByteArrayView(&byte, 1));
    return true;
}

QString TransparencyLabelText(int value)
{
    return QCoreApplication::translate("ColorEntry", "Прозрачность: [%1]").arg(value);
}
