#pragma once

// Themes of made-up phone models whose layout is known: pictures anywhere in the file, little- or
// big-endian, colour records of different strides and places, blocks of font-weight flags, fixed
// structure (tables, text, padding) and a few fields that change from theme to theme without being
// colours or flags (a serial number, an identifier). The map maker's finds are compared with the
// layout.

#include "theme/ThemeLayout.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

struct MadeUpPicture
{
    qint64 offset = 0;
    bool bigEndian = false;
};

struct MadeUpColorBlock
{
    qint64 start = 0; // address of the first record's blue byte
    int stride = 16; // bytes from one record to the next (at least 9: colour, 5 bytes, transparency)
    int count = 8;
};

struct MadeUpFlagBlock
{
    qint64 start = 0;
    int count = 6;
};

struct MadeUpModel
{
    QString name;
    qint64 size = ThemeLayout::MaxThemeSize;
    quint32 seed = 1; // the model's fixed bytes
    std::vector<MadeUpPicture> pictures;
    std::vector<MadeUpColorBlock> colorBlocks;
    std::vector<MadeUpFlagBlock> flagBlocks;
    std::vector<qint64> serials; // 4-byte numbers that count up from theme to theme
    std::vector<qint64> identifiers; // 16 random bytes per theme
    double keepDefaultColor = 0.2; // how often a theme leaves a colour as the model's default

    [[nodiscard]] std::vector<qint64> ColorAddresses() const
    {
        std::vector<qint64> addresses;
        for (const MadeUpColorBlock& block : colorBlocks) {
            for (int i = 0; i < block.count; ++i)
                addresses.push_back(block.start + qint64(i) * block.stride);
        }
        std::sort(addresses.begin(), addresses.end());
        return addresses;
    }

    [[nodiscard]] std::vector<qint64> FlagAddresses() const
    {
        std::vector<qint64> addresses;
        for (const MadeUpFlagBlock& block : flagBlocks) {
            for (int i = 0; i < block.count; ++i)
                addresses.push_back(block.start + i);
        }
        std::sort(addresses.begin(), addresses.end());
        return addresses;
    }
};

namespace MadeUpDetail {

inline quint16 Rgb565(double r, double g, double b)
{
    const auto c = [](double v, int bits) {
        const int top = (1 << bits) - 1;
        return std::clamp(int(std::lround(v / 255.0 * top)), 0, top);
    };
    return quint16(c(r, 5) << 11 | c(g, 6) << 5 | c(b, 5));
}

// A wallpaper as phones carry them: a gradient, soft round shapes, gentle waves and a fine grain; each
// theme draws its own from its seed. Some have a band of one flat colour.
inline std::vector<quint16> Wallpaper(quint32 seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double r0 = 255 * unit(random), g0 = 255 * unit(random), b0 = 255 * unit(random);
    const double r1 = 255 * unit(random), g1 = 255 * unit(random), b1 = 255 * unit(random);
    const double angle = unit(random) * 6.283;
    struct Blob
    {
        double x, y, radius, r, g, b;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 4; ++i)
        blobs.push_back({unit(random) * 240, unit(random) * 320, 20 + unit(random) * 60, 255 * unit(random),
                         255 * unit(random), 255 * unit(random)});
    const double wave = 0.02 + unit(random) * 0.05;
    const bool band = unit(random) < 0.5;
    const int bandTop = int(unit(random) * 250);
    std::normal_distribution<double> grain(0.0, 1.5);
    std::vector<quint16> pixels(240 * 320);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            const double t =
                std::clamp(0.5 + ((x - 120) * std::cos(angle) + (y - 160) * std::sin(angle)) / 400, 0.0, 1.0);
            double r = r0 + (r1 - r0) * t, g = g0 + (g1 - g0) * t, b = b0 + (b1 - b0) * t;
            const double w = 12 * std::sin(x * wave) * std::cos(y * wave * 0.7);
            r += w;
            g += w;
            b -= w;
            for (const Blob& blob : blobs) {
                const double d = std::hypot(x - blob.x, y - blob.y) / blob.radius;
                const double a = std::clamp(1.5 - d, 0.0, 1.0) * 0.8;
                r += (blob.r - r) * a;
                g += (blob.g - g) * a;
                b += (blob.b - b) * a;
            }
            if (band && y >= bandTop && y < bandTop + 40) {
                r = r1;
                g = g0;
                b = b1;
            } else {
                r += grain(random);
                g += grain(random);
                b += grain(random);
            }
            pixels[size_t(y * 240 + x)] = Rgb565(r, g, b);
        }
    }
    return pixels;
}

// The model's fixed bytes: stretches of zero padding, tables of little numbers, records of a fixed
// shape, text and packed data, in an order the seed decides.
inline QByteArray FixedBytes(qint64 size, quint32 seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    static const char* Words[] = {"menu", "idle", "clock",    "Главное меню", "softkey", "Сообщения", "title",
                                  "list", "icon", "Контакты", "background",   "font",    "wallpaper"};
    qint64 i = 0;
    while (i < size) {
        const qint64 length = std::min<qint64>(size - i, 16 + qint64(random() % 600));
        switch (random() % 5) {
        case 0: // padding: stays zero
            break;
        case 1: // a table of small 16- and 32-bit numbers
            for (qint64 k = 0; k + 4 <= length; k += 4) {
                const quint32 value = random() % 5000;
                for (int b = 0; b < 4; ++b)
                    bytes[i + k + b] = char(value >> (8 * b) & 0xFF);
            }
            break;
        case 2: { // records of one shape: an id, a kind, offsets
            const int stride = 8 + int(random() % 3) * 4;
            for (qint64 k = 0; k + stride <= length; k += stride) {
                bytes[i + k] = char(k / stride);
                bytes[i + k + 1] = char(random() % 4);
                bytes[i + k + 4] = char(random() % 256);
                bytes[i + k + 5] = char(random() % 16);
            }
            break;
        }
        case 3: { // text
            QByteArray text;
            while (text.size() < length)
                text += QByteArray(Words[random() % (sizeof Words / sizeof *Words)]) + '\0';
            bytes.replace(i, length, text.left(length));
            break;
        }
        default: // packed data
            for (qint64 k = 0; k < length; ++k)
                bytes[i + k] = char(random() % 256);
            break;
        }
        i += length;
    }
    return bytes;
}

inline void Put(QByteArray& bytes, qint64 offset, const QByteArray& text, qint64 length)
{
    bytes.replace(offset, length, QByteArray(length, '\0'));
    bytes.replace(offset, std::min<qint64>(text.size(), length), text.left(length));
}

} // namespace MadeUpDetail

// Theme number index (from 0) of the model.
inline QByteArray MadeUpTheme(const MadeUpModel& model, int index)
{
    using namespace MadeUpDetail;
    QByteArray bytes = FixedBytes(model.size, model.seed);
    std::mt19937 random(model.seed * 7919u + quint32(index) * 104729u + 17u);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    Put(bytes, ThemeLayout::NameOffset, QStringLiteral("Тема %1 %2").arg(model.name).arg(index + 1).toUtf8(),
        ThemeLayout::NameLength);
    Put(bytes, ThemeLayout::ClockOffset, QByteArray("/Media/Other files/clock") + QByteArray::number(index) + ".swf",
        ThemeLayout::ClockLength);
    Put(bytes, ThemeLayout::DialOffset, QByteArray("/Media/Images/Wallpaper/dial") + QByteArray::number(index) + ".swf",
        ThemeLayout::DialLength);

    std::mt19937 defaults(model.seed + 5u);
    for (const MadeUpColorBlock& block : model.colorBlocks) {
        for (int c = 0; c < block.count; ++c) {
            const qint64 a = block.start + qint64(c) * block.stride;
            const quint32 fallback = defaults() & 0xFFFFFF;
            const quint32 color = unit(random) < model.keepDefaultColor ? fallback : quint32(random() & 0xFFFFFF);
            bytes[a] = char(color & 0xFF);
            bytes[a + 1] = char(color >> 8 & 0xFF);
            bytes[a + 2] = char(color >> 16 & 0xFF);
            for (int k = 3; k < 8; ++k) // the record's other bytes: fixed
                bytes[a + k] = char(k == 3 ? 0xFF : k == 4 ? c : 0);
            bytes[a + 8] = char(unit(random) < 0.5 ? 0 : int(unit(random) * 100.999));
            for (int k = 9; k < block.stride; ++k)
                bytes[a + k] = 0;
        }
    }
    for (const MadeUpFlagBlock& block : model.flagBlocks) {
        for (int f = 0; f < block.count; ++f)
            bytes[block.start + f] = char(random() % 2);
    }
    for (const qint64 serial : model.serials) {
        const quint32 value = 20260000u + quint32(index) * 37u;
        for (int b = 0; b < 4; ++b)
            bytes[serial + b] = char(value >> (8 * b) & 0xFF);
    }
    for (const qint64 identifier : model.identifiers) {
        for (int b = 0; b < 16; ++b)
            bytes[identifier + b] = char(random() % 256);
    }
    for (size_t p = 0; p < model.pictures.size(); ++p) {
        const MadeUpPicture& picture = model.pictures[p];
        const std::vector<quint16> pixels = Wallpaper(model.seed * 31u + quint32(index) * 1009u + quint32(p));
        for (size_t k = 0; k < pixels.size(); ++k) {
            const char low = char(pixels[k] & 0xFF);
            const char high = char(pixels[k] >> 8);
            bytes[picture.offset + qint64(2 * k)] = picture.bigEndian ? high : low;
            bytes[picture.offset + qint64(2 * k) + 1] = picture.bigEndian ? low : high;
        }
    }
    return bytes;
}

inline std::vector<QByteArray> MadeUpThemes(const MadeUpModel& model, int count)
{
    std::vector<QByteArray> themes;
    for (int i = 0; i < count; ++i)
        themes.push_back(MadeUpTheme(model, i));
    return themes;
}

// The models the tests and benchmarks use.
inline std::vector<MadeUpModel> MadeUpModels()
{
    std::vector<MadeUpModel> models;
    {
        // Like the models the editor knows: pictures in the three fixed slots, colours 16 bytes apart.
        MadeUpModel m;
        m.name = QStringLiteral("slots");
        m.seed = 11;
        m.pictures = {{2564, false}, {156200, false}, {309836, false}};
        m.colorBlocks = {{0x610, 16, 8}, {0x7F0, 16, 12}};
        m.flagBlocks = {{0x258, 6}, {0x9C0, 4}};
        m.serials = {0x200};
        m.identifiers = {0x8E0};
        models.push_back(m);
    }
    {
        // Big-endian pictures at odd places, records of 12 and 9 bytes at odd addresses.
        MadeUpModel m;
        m.name = QStringLiteral("odd");
        m.seed = 23;
        m.pictures = {{40001, true}, {250003, true}};
        m.colorBlocks = {{0x1235, 12, 10}, {0x30D51, 9, 7}, {0x62D01, 20, 5}};
        m.flagBlocks = {{0x1401, 8}, {0x31000, 3}, {0x62C00, 5}};
        m.serials = {0x1100, 0x62B00};
        m.identifiers = {0x31200};
        models.push_back(m);
    }
    {
        // The smallest size: two pictures back to back, little- and big-endian, colours before and after them.
        MadeUpModel m;
        m.name = QStringLiteral("packed");
        m.size = ThemeLayout::MinThemeSize;
        m.seed = 37;
        m.pictures = {{2000, false}, {155600, true}};
        m.colorBlocks = {{0x100, 24, 6}, {309300, 16, 9}};
        m.flagBlocks = {{0x1B0, 10}, {309500, 2}};
        m.serials = {309600};
        m.identifiers = {1100};
        models.push_back(m);
    }
    return models;
}
