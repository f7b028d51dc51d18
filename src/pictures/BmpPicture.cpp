#include "pictures/BmpPicture.h"

#include "base/PlatformError.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Values of the header's compression field.
constexpr quint32 BiRgb = 0;
constexpr quint32 BiRle8 = 1;
constexpr quint32 BiRle4 = 2;
constexpr quint32 BiBitfields = 3;
constexpr quint32 BiAlphaBitfields = 6;

constexpr qint64 FileHeaderSize = 14;
constexpr qint64 CoreHeaderSize = 12; // OS/2 1.x: 16-bit width and height, 3-byte palette entries

class LittleEndian
{
public:
    explicit LittleEndian(const QByteArray& bytes)
        : m_bytes(bytes)
    { }
    [[nodiscard]] bool Has(qint64 offset, qint64 count) const
    {
        return offset >= 0 && count >= 0 && offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    [[nodiscard]] quint32 Byte(qint64 offset) const { return quint8(m_bytes[offset]); }
    [[nodiscard]] quint32 U16(qint64 offset) const { return Byte(offset) | Byte(offset + 1) << 8; }
    [[nodiscard]] quint32 U32(qint64 offset) const { return U16(offset) | U16(offset + 2) << 16; }

private:
    const QByteArray& m_bytes;
};

struct BmpHeader
{
    qint64 dataOffset = 0; // where the pixel data starts: after the headers and palette, or later
    qint64 width = 0;
    qint64 height = 0; // rows, whatever their order
    quint32 planes = 1;
    quint32 bitCount = 0;
    quint32 compression = BiRgb;
};

bool ParseHeader(const LittleEndian& in, BmpHeader& header)
{
    if (!in.Has(0, FileHeaderSize + 4) || in.U16(0) != 0x4D42) // "BM"
        return false;
    const qint64 infoSize = in.U32(FileHeaderSize);
    if (!in.Has(FileHeaderSize, infoSize))
        return false;
    qint64 paletteEntrySize = 4;
    if (infoSize == CoreHeaderSize) {
        header.width = in.U16(18);
        header.height = in.U16(20);
        header.planes = in.U16(22);
        header.bitCount = in.U16(24);
        paletteEntrySize = 3;
    } else if (infoSize >= 16) {
        header.width = qint32(in.U32(18));
        header.height = qint32(in.U32(22));
        header.planes = in.U16(26);
        header.bitCount = in.U16(28);
        header.compression = infoSize >= 20 ? in.U32(30) : BiRgb;
    } else {
        return false;
    }
    header.height = std::llabs(header.height);

    qint64 end = FileHeaderSize + infoSize;
    if (infoSize == 40 && header.compression == BiBitfields)
        end += 12;
    else if (infoSize == 40 && header.compression == BiAlphaBitfields)
        end += 16;
    if (header.bitCount <= 8) {
        const qint64 usedColors = infoSize >= 36 ? in.U32(46) : 0;
        end += paletteEntrySize * (usedColors != 0 ? usedColors : qint64(1) << header.bitCount);
    }
    header.dataOffset = std::max<qint64>(in.U32(10), end);
    return true;
}

// Walks the run-length codes; the encoding is whole when it reaches its end-of-picture code or
// its last row before the file ends.
bool HoldsRleData(const LittleEndian& in, const BmpHeader& header, qint64 size)
{
    const bool fourBit = header.compression == BiRle4;
    qint64 position = header.dataOffset;
    qint64 row = 0;
    while (row < header.height) {
        if (!in.Has(position, 2))
            return false;
        const quint32 count = in.Byte(position);
        const quint32 code = in.Byte(position + 1);
        position += 2;
        if (count != 0)
            continue; // a run of count pixels of one value
        if (code == 0) {
            ++row;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (!in.Has(position, 2))
                return false;
            row += in.Byte(position + 1);
            position += 2;
        } else {
            qint64 literal = fourBit ? (code + 1) / 2 : code;
            literal += literal & 1; // literal runs are padded to 16 bits
            if (literal > size - position)
                return false;
            position += literal;
        }
    }
    return true;
}

// The size that a sound header gives, also where it is too large for Qt's reader to accept.
QSize HeaderSize(const QByteArray& content)
{
    BmpHeader header;
    if (!ParseHeader(LittleEndian(content), header) || header.planes != 1 || header.width <= 0 || header.height <= 0)
        return {};
    switch (header.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return {};
    }
    if (header.width > std::numeric_limits<int>::max() || header.height > std::numeric_limits<int>::max())
        return {};
    return QSize(int(header.width), int(header.height));
}

// Whether the content holds every byte of pixel data that its header promises: for uncompressed
// and bitfield files the whole rows, for RLE files an encoding that ends before the file does.
// Qt's reader fills what is missing with undefined pixels and reports success.
bool HoldsBmpPixelData(const QByteArray& content)
{
    const LittleEndian in(content);
    BmpHeader header;
    if (!ParseHeader(in, header))
        return false;
    switch (header.compression) {
    case BiRgb:
    case BiBitfields:
    case BiAlphaBitfields: {
        if (header.width <= 0 || header.dataOffset > content.size())
            return false;
        const qint64 stride = (header.width * header.bitCount + 31) / 32 * 4; // rows padded to 4 bytes
        return stride == 0 || header.height <= (content.size() - header.dataOffset) / stride;
    }
    case BiRle8:
    case BiRle4:
        return HoldsRleData(in, header, content.size());
    default:
        return true; // other encodings are the reader's to accept or refuse
    }
}

} // namespace

namespace {

// A reader of the content as a BMP file and nothing else.
class BmpReader
{
public:
    explicit BmpReader(const QByteArray& content)
        : m_bytes(content) // shares the data; QBuffer wants a non-const array
        , m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setFormat("bmp");
        m_reader.setAutoDetectImageFormat(false); // a PNG or JPEG named .bmp is not a bitmap
    }

    [[nodiscard]] QSize Size()
    {
        QSize size = m_reader.size();
        if (size.width() >= 0 && size.height() > std::numeric_limits<int>::min())
            size.setHeight(qAbs(size.height())); // top-down files give a negative height
        else
            size = HeaderSize(m_bytes); // Qt refuses a header of more than 16384x16384 pixels
        if (!size.isValid())
            throw PictureDecodeError(BadBitmapHeaderText());
        return size;
    }

    // Palette entries resolve to their colours; an alpha channel stays as the file has it.
    [[nodiscard]] QImage Pixels(QSize size)
    {
        if (!HoldsBmpPixelData(m_bytes))
            throw PictureDecodeError(ShortBitmapDataText());
        const QImage image = m_reader.read();
        if (image.isNull() || image.size() != size)
            throw PictureDecodeError(UnreadableBitmapDataText());
        return image;
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QImageReader m_reader;
};

} // namespace

ImportedPicture ReadBmpPicture(const QByteArray& content)
{
    BmpReader reader(content);
    const QSize size = reader.Size();
    if (!IsPictureSize(size))
        return {size, QImage()};
    // An alpha channel is dropped, not blended.
    return {size, reader.Pixels(size).convertToFormat(QImage::Format_RGB32)};
}

QSize BmpSize(const QByteArray& content)
{
    return BmpReader(content).Size();
}

QImage ReadBmpPixels(const QByteArray& content)
{
    BmpReader reader(content);
    return reader.Pixels(reader.Size());
}

QString BadBitmapHeaderText()
{
    return QCoreApplication::translate("PictureImport", "Это не картинка BMP, или её заголовок повреждён.");
}

QString ShortBitmapDataText()
{
    return QCoreApplication::translate("PictureImport", "В файле меньше данных о точках, чем обещает его заголовок.");
}

QString UnreadableBitmapDataText()
{
    return QCoreApplication::translate("PictureImport",
                                       "Такая картинка BMP не поддерживается, или её данные повреждены.");
}
