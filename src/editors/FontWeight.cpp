/*
 * Reads and writes a one-byte bold flag in a theme, checking the address before the stream's
 * position moves.
 */
#include "editors/FontWeight.h"

#include "base/PlatformError.h"
#include "editors/StreamAddress.h"

bool ReadFontWeight(ThemeStream& stream, quint64 address)
{
    const std::optional<qint64> offset = OffsetInside(stream, address, 1);
    if (!offset)
        throw PlatformError(StreamReadErrorText());
    stream.SetPosition(*offset);
    // Any byte but 1 reads as not bold, so writing back a flag read from 2 stores 0.
    return ByteToBold(stream.ReadByte());
}

void WriteFontWeight(ThemeStream& stream, quint64 address, bool bold)
{
    const std::optional<qint64> offset = OffsetInside(stream, address, 1);
    if (!offset)
        throw PlatformError(StreamWriteErrorText());
    const char byte = char(BoldToByte(bold));
    stream.SetPosition(*offset);
    stream.Write(QByteArrayView(&byte, 1));
}
