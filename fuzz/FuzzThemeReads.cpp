// The editors' reads and writes on themes of every accepted size at arbitrary map addresses: once
// behind the fit tests the entry lists apply, as the window uses them, and once with no test at all,
// where an address outside the theme must give PlatformError and nothing else. A model of the bytes
// is kept beside the stream, so a write that lands anywhere but where it should is a finding.
//
// Input: three bytes that choose the theme size, then operations of nine bytes each (what to do
// and how to read the address, then eight bytes of address). The theme's bytes repeat the input.

#include "FuzzCheck.h"
#include "base/PlatformError.h"
#include "editors/ColorEntry.h"
#include "editors/FontWeight.h"
#include "maps/EntryList.h"
#include "maps/HeldMapFiles.h"
#include "maps/MapKind.h"
#include "pictures/PictureSlot.h"
#include "pictures/Rgb565.h"
#include "theme/TextFields.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr quint64 ColorLength = 3;
constexpr int MaxOperations = 64;
constexpr int MaxSlotDecodes = 1; // a decode is 76800 pixels
constexpr qint64 MaxGrowth = 64 * 1024;

// The theme's bytes and the model of them live in two buffers made once, large enough for the
// largest theme grown by every write an input can make, so that a run allocates no theme of its own.
constexpr qint64 BufferSize = ThemeLayout::MaxThemeSize + MaxOperations * (MaxGrowth + 4096);

char* ThemeBuffer()
{
    static const std::unique_ptr<char[]> buffer(new char[BufferSize]);
    return buffer.get();
}

char* ModelBuffer()
{
    static const std::unique_ptr<char[]> buffer(new char[BufferSize]);
    return buffer.get();
}

void FillWithInput(char* bytes, const uint8_t* data, size_t size, qint64 length)
{
    if (size == 0) {
        std::memset(bytes, 0, size_t(length));
        return;
    }
    const qint64 first = std::min<qint64>(qint64(size), length);
    std::memcpy(bytes, data, size_t(first));
    for (qint64 filled = first; filled < length;) {
        const qint64 count = std::min(filled, length - filled);
        std::memcpy(bytes + filled, bytes, size_t(count));
        filled += count;
    }
}

// How the eight address bytes are read: as they are, or as a distance from a place where the
// interesting edges lie (the theme's end, a picture slot, the top of the range).
quint64 Address(quint8 how, quint64 raw, qint64 streamSize)
{
    const auto size = quint64(streamSize);
    const auto small = quint64(raw & 0xFFFF);
    switch (how & 7) {
    case 0:
        return raw;
    case 1:
        return size - small;
    case 2:
        return size + small;
    case 3:
        return raw & 0xFFFFFFFF;
    case 4:
        return std::numeric_limits<quint64>::max() - small;
    case 5:
        return quint64(ThemeLayout::PictureSlotOffsets[small % 3]) + quint64(qint8(raw >> 16));
    default:
        return small;
    }
}

template <typename Call> bool Throws(Call&& call)
{
    try {
        call();
        return false;
    } catch (const PlatformError&) {
        return true;
    }
}

struct Run
{
    ThemeStream stream;
    char* model; // what the stream must hold
    qint64 modelSize;
    int slotDecodes = 0;

    [[nodiscard]] quint8 ModelByte(quint64 address) const { return quint8(model[address]); }

    void ColorAsTheListOffersIt(quint64 address)
    {
        if (!FitsTheme(address, MapEntryLength(MapKind::Colors), stream.Size()))
            return;
        const ColorEntryView view = ReadColorEntry(stream, address);
        FUZZ_CHECK(view.colorText
                   == ColorTextFromBytes(ModelByte(address), ModelByte(address + 1), ModelByte(address + 2)));
        FUZZ_CHECK(view.swatch == ScreenColorFromText(view.colorText));
        const bool transparencyInside = FitsTheme(address, TransparencyDistance + 1, stream.Size());
        int transparency = -1;
        FUZZ_CHECK(Throws([&] { transparency = ReadTransparency(stream, address); }) == !transparencyInside);
        if (transparencyInside)
            FUZZ_CHECK(transparency == std::min<int>(ModelByte(address + TransparencyDistance), 100));
    }

    void ColorWithoutTest(quint64 address)
    {
        const bool inside = FitsTheme(address, ColorLength, stream.Size());
        FUZZ_CHECK(Throws([&] { (void)ReadColorEntry(stream, address); }) == !inside);
        const bool transparencyInside = FitsTheme(address, TransparencyDistance + 1, stream.Size());
        int transparency = -1;
        FUZZ_CHECK(Throws([&] { transparency = ReadTransparency(stream, address); }) == !transparencyInside);
        FUZZ_CHECK(transparency <= 100);
    }

    void WeightWithoutTest(quint64 address)
    {
        const bool inside = FitsTheme(address, MapEntryLength(MapKind::FontBold), stream.Size());
        bool bold = false;
        FUZZ_CHECK(Throws([&] { bold = ReadFontWeight(stream, address); }) == !inside);
        if (inside)
            FUZZ_CHECK(bold == (ModelByte(address) == 1));
    }

    void Slot(quint64 address)
    {
        const bool listed = FitsTheme(address, MapEntryLength(MapKind::Pictures), stream.Size());
        FUZZ_CHECK(SlotFits(address, stream.Size()) == listed);
        const auto signedAddress = qint64(address);
        if (!listed || signedAddress < 0) {
            FUZZ_CHECK(Throws([&] { (void)DecodePictureSlot(stream, signedAddress); }));
            return;
        }
        if (slotDecodes++ >= MaxSlotDecodes)
            return;
        const QImage picture = DecodePictureSlot(stream, signedAddress);
        FUZZ_CHECK(picture.size() == QSize(ThemeLayout::PictureWidth, ThemeLayout::PictureHeight));
        FUZZ_CHECK(stream.Position() == signedAddress + ThemeLayout::PictureSlotLength);
        for (const qint64 pixel : {qint64(0), qint64(ThemeLayout::PictureWidth) * ThemeLayout::PictureHeight - 1}) {
            const quint64 at = address + quint64(pixel) * 2;
            const auto value = quint16(ModelByte(at) | ModelByte(at + 1) << 8);
            const QRgb shown =
                picture.pixel(int(pixel % ThemeLayout::PictureWidth), int(pixel / ThemeLayout::PictureWidth));
            FUZZ_CHECK(ToQColor(Rgb565ToColor(value)).rgb() == shown);
        }
    }

    void WriteColorAt(quint64 address, quint64 raw)
    {
        const QString colorText = ColorTextFromScreenColor(ScreenColor(raw & 0xFFFFFF));
        const bool inside = FitsTheme(address, ColorLength, stream.Size());
        FUZZ_CHECK(Throws([&] { WriteColor(stream, address, colorText); }) == !inside);
        if (inside) {
            const std::array<quint8, 3> bytes = ColorTextToBytes(colorText);
            for (int i = 0; i < 3; ++i)
                model[address + i] = char(bytes[i]);
        }
    }

    void WriteTransparencyAt(quint64 address, quint64 raw)
    {
        const int value = int(qint16(raw >> 48));
        const bool inside = FitsTheme(address, TransparencyDistance + 1, stream.Size());
        FUZZ_CHECK(WriteTransparency(stream, address, value) == inside);
        if (inside)
            model[address + TransparencyDistance] = char(qBound(0, value, 100));
    }

    void WriteWeightAt(quint64 address, bool bold)
    {
        const bool inside = FitsTheme(address, 1, stream.Size());
        FUZZ_CHECK(Throws([&] { WriteFontWeight(stream, address, bold); }) == !inside);
        if (inside)
            model[address] = char(bold ? 1 : 0);
    }

    // Reads at any position and of any length, negative ones included.
    void RawRead(quint64 address, quint64 raw)
    {
        const auto position = qint64(address);
        const auto count = qint64(qint16(raw >> 48));
        stream.SetPosition(position);
        const bool inside =
            position >= 0 && count >= 0 && position <= stream.Size() && count <= stream.Size() - position;
        QByteArray bytes;
        FUZZ_CHECK(Throws([&] { bytes = stream.Read(count); }) == !inside);
        if (inside) {
            FUZZ_CHECK(bytes == QByteArrayView(model + position, count));
            FUZZ_CHECK(stream.Position() == position + count);
        } else {
            FUZZ_CHECK(stream.Position() == position);
        }
    }

    // Writes at any position that would not grow the theme by more than a little.
    void RawWrite(quint64 address, quint64 raw, bool zeros)
    {
        const auto position = qint64(address);
        const qint64 count = qint64(raw >> 52); // up to 4095 bytes
        if (position > stream.Size() + MaxGrowth)
            return;
        stream.SetPosition(position);
        const QByteArray bytes(count, zeros ? '\0' : char(raw));
        const bool writes = position >= 0 || (zeros && count == 0); // zero zeros are no write at all
        FUZZ_CHECK(Throws([&] {
                       if (zeros)
                           stream.WriteZeros(count);
                       else
                           stream.Write(bytes);
                   })
                   == !writes);
        if (!writes || (zeros && count == 0)) {
            FUZZ_CHECK(stream.Position() == position);
            return;
        }
        if (position > modelSize)
            std::memset(model + modelSize, 0, size_t(position - modelSize)); // the gap becomes zeros
        std::memcpy(model + position, bytes.constData(), size_t(count));
        modelSize = std::max(modelSize, position + count);
        FUZZ_CHECK(stream.Position() == position + count);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const auto sizeChoice = quint32(input.Take<quint16>()) | quint32(input.Take<quint8>()) << 16;
    const qint64 themeSize =
        ThemeLayout::MinThemeSize + qint64(sizeChoice) % (ThemeLayout::MaxThemeSize - ThemeLayout::MinThemeSize + 1);
    FillWithInput(ThemeBuffer(), data, size, themeSize);
    std::memcpy(ModelBuffer(), ThemeBuffer(), size_t(themeSize));
    // The stream reads the buffer in place and copies it at its first write.
    Run run {ThemeStream(QByteArray::fromRawData(ThemeBuffer(), themeSize)), ModelBuffer(), themeSize};

    for (const TextField field : {TextField::ThemeName, TextField::Clock, TextField::Dial})
        (void)ReadShownField(run.stream, field);

    for (int operation = 0; operation < MaxOperations && !input.Empty(); ++operation) {
        const auto what = input.Take<quint8>();
        const auto raw = input.Take<quint64>();
        const quint64 address = Address(what >> 5, raw, run.stream.Size());
        switch (what & 0x0F) {
        case 0:
            run.ColorAsTheListOffersIt(address);
            break;
        case 1:
            run.ColorWithoutTest(address);
            break;
        case 2:
            run.WeightWithoutTest(address);
            break;
        case 3:
            run.Slot(address);
            break;
        case 4:
            run.WriteColorAt(address, raw);
            break;
        case 5:
            run.WriteTransparencyAt(address, raw);
            break;
        case 6:
            run.WriteWeightAt(address, raw & 1);
            break;
        case 7:
            run.RawRead(address, raw);
            break;
        case 8:
            run.RawWrite(address, raw, false);
            break;
        case 9:
            run.RawWrite(address, raw, true);
            break;
        default: // a weight as the list offers it
            if (FitsTheme(address, 1, run.stream.Size()))
                FUZZ_CHECK(ReadFontWeight(run.stream, address) == (run.ModelByte(address) == 1));
            break;
        }
        FUZZ_CHECK(run.stream.Size() == run.modelSize);
    }
    FUZZ_CHECK(run.stream.Bytes() == QByteArrayView(run.model, run.modelSize));
    return 0;
}
