#include "maps/MapReader.h"

#include "base/FileIo.h"
#include "base/PlatformError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

static constexpr char LineFeed = '\n';
static constexpr char CarriageReturn = '\r';
static constexpr char EndOfText = '\x1A'; // Ctrl+Z
static constexpr qint64 MinChunkSize = 4 * 1024;
static constexpr qint64 MaxChunkSize = 64 * 1024; // below the allocator's mmap threshold

static QString FullPath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// Opens first and looks at the path only when that fails: a map file is read at every load and every
// pick, and the usual case needs no look-up of its own (Qt refuses to open a folder as a file).
static void OpenMapFile(QFile& file)
{
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    const QString path = file.fileName();
    const QFileInfo info(path);
    if (!info.exists())
        throw PlatformError(QCoreApplication::translate("PlatformError", "File not found"));
    if (info.isDir())
        throw PlatformError::CannotOpen(path, IsDirectoryReason());
    throw PlatformError::CannotOpen(path, file.errorString());
}

namespace {

// Tells whether bytes, handed over in pieces of any size, are UTF-8 (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF) and whether a character of several bytes is among them.
class Utf8Scan
{
public:
    // False from the first byte on that cannot be UTF-8; nothing after it is looked at.
    bool Feed(const char* begin, const char* end)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(begin);
        const auto* const stop = reinterpret_cast<const unsigned char*>(end);
        while (m_valid && p < stop) {
            if (m_need == 0) {
                while (stop - p >= 8) { // ASCII, eight bytes at a time
                    quint64 word;
                    std::memcpy(&word, p, sizeof word);
                    if (word & 0x8080808080808080ull)
                        break;
                    p += 8;
                }
                if (p == stop)
                    break;
                Lead(*p++);
            } else {
                const unsigned char c = *p++;
                if (c < m_low || c > m_high) {
                    m_valid = false;
                } else {
                    --m_need;
                    m_low = 0x80;
                    m_high = 0xBF;
                }
            }
        }
        return m_valid;
    }

    [[nodiscard]] bool IsUtf8WithMultiByte() const { return m_valid && m_need == 0 && m_multiByte; }

private:
    void Lead(unsigned char c)
    {
        if (c < 0x80)
            return;
        m_multiByte = true;
        m_low = 0x80;
        m_high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            m_need = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            m_need = 2;
            if (c == 0xE0)
                m_low = 0xA0; // no overlong forms
            else if (c == 0xED)
                m_high = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            m_need = 3;
            if (c == 0xF0)
                m_low = 0x90;
            else if (c == 0xF4)
                m_high = 0x8F; // nothing above U+10FFFF
        } else {
            m_valid = false;
        }
    }

    int m_need = 0; // continuation bytes still to come
    unsigned char m_low = 0x80; // the range of the next continuation byte
    unsigned char m_high = 0xBF;
    bool m_valid = true;
    bool m_multiByte = false;
};

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
constexpr qsizetype ByteOrderMarkSize = 3;

bool StartsWithByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView(ByteOrderMark, ByteOrderMarkSize));
}

} // namespace

MapEncoding MapEncodingOf(QByteArrayView wholeFile)
{
    if (StartsWithByteOrderMark(wholeFile))
        return MapEncoding::Utf8WithBom;
    Utf8Scan scan;
    scan.Feed(wholeFile.data(), wholeFile.data() + wholeFile.size());
    return scan.IsUtf8WithMultiByte() ? MapEncoding::Utf8 : MapEncoding::Cp1251;
}

static qint64 ReadChunk(QFile& file, char* chunk, qint64 chunkSize)
{
    const qint64 got = file.read(chunk, chunkSize);
    if (got < 0)
        throw PlatformError(QCoreApplication::translate("PlatformError", "Cannot read file \"%1\". %2")
                                .arg(FullPath(file.fileName()), file.errorString()));
    return got;
}

// Splits the file into its physical lines (the bytes between LFs, nothing removed but a byte order
// mark) and hands each to onLine until it returns false. A line end at the very end of the file starts
// no further line. Sets encoding before the first line is handed over.
// Reads in fixed chunks, so memory grows only with the longest line, and an early stop reads no more.
// The encoding is told from the first chunk when the file is one chunk long, begins with a byte order
// mark or holds a byte that is no UTF-8 there (a code page 1251 map with Cyrillic text near its start);
// only otherwise is the rest of the file read once before the lines.
template <typename OnLine> static void ForEachPhysicalLine(const QString& path, MapEncoding& encoding, OnLine&& onLine)
{
    QFile file(path);
    OpenMapFile(file);
    // A small file gets a small buffer: the editors fetch single entries from short files often.
    const qint64 chunkSize = std::clamp<qint64>(file.size() + 1, MinChunkSize, MaxChunkSize);
    const std::unique_ptr<char[]> chunk(new char[chunkSize]);
    qint64 got = ReadChunk(file, chunk.get(), chunkSize);
    const char* begin = chunk.get();
    if (StartsWithByteOrderMark(QByteArrayView(chunk.get(), got))) {
        encoding = MapEncoding::Utf8WithBom;
        begin += ByteOrderMarkSize;
    } else {
        Utf8Scan scan;
        bool readOn = false;
        if (scan.Feed(chunk.get(), chunk.get() + got) && got == chunkSize) {
            const std::unique_ptr<char[]> ahead(new char[chunkSize]);
            while (const qint64 more = ReadChunk(file, ahead.get(), chunkSize)) {
                readOn = true;
                if (!scan.Feed(ahead.get(), ahead.get() + more))
                    break;
            }
        }
        encoding = scan.IsUtf8WithMultiByte() ? MapEncoding::Utf8 : MapEncoding::Cp1251;
        if (readOn && !file.seek(chunkSize)) // the first chunk is still at hand
            throw PlatformError(QCoreApplication::translate("PlatformError", "Cannot read file \"%1\". %2")
                                    .arg(FullPath(path), file.errorString()));
    }
    QByteArray carried; // a line that began in an earlier chunk
    while (got > 0) {
        const char* const end = chunk.get() + got;
        while (begin < end) {
            const auto* lineEnd = static_cast<const char*>(std::memchr(begin, LineFeed, end - begin));
            if (!lineEnd) {
                carried.append(begin, end - begin);
                break;
            }
            bool goOn;
            if (carried.isEmpty()) {
                goOn = onLine(QByteArrayView(begin, lineEnd - begin));
            } else {
                carried.append(begin, lineEnd - begin);
                goOn = onLine(QByteArrayView(carried));
                carried.resize(0);
            }
            if (!goOn)
                return;
            begin = lineEnd + 1;
        }
        got = ReadChunk(file, chunk.get(), chunkSize);
        begin = chunk.get();
    }
    if (!carried.isEmpty())
        onLine(QByteArrayView(carried));
}

MapLineKind ClassifyMapLine(QByteArrayView text)
{
    if (text.startsWith(';'))
        return MapLineKind::Comment;
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x')
        return MapLineKind::Entry;
    return MapLineKind::Other;
}

namespace {

// Applies the line rules to physical lines: a Ctrl+Z at a line's start ends the text, one inside a line
// cuts it, the CR of a CR LF end and every other CR are dropped. Hands each line to onLine until it
// returns false.
template <typename OnLine> class LineScanner
{
public:
    LineScanner(OnLine& onLine, const MapEncoding& encoding)
        : m_onLine(onLine)
        , m_encoding(encoding)
    { }

    bool operator()(QByteArrayView bytes)
    {
        MapLine line;
        line.number = ++m_number;
        line.encoding = m_encoding;
        if (!bytes.isEmpty() && bytes.front() == EndOfText) {
            line.endsText = true;
            m_onLine(line);
            return false;
        }
        if (const void* cut = std::memchr(bytes.data(), EndOfText, bytes.size())) {
            bytes.truncate(static_cast<const char*>(cut) - bytes.data());
            line.cutAtCtrlZ = true;
        }
        if (bytes.endsWith(CarriageReturn)) // the CR of a CR LF line end
            bytes.chop(1);
        if (std::memchr(bytes.data(), CarriageReturn, bytes.size())) {
            bytes = WithoutCarriageReturns(bytes);
            line.droppedCarriageReturn = true;
        }
        line.text = bytes;
        return m_onLine(line);
    }

private:
    QByteArrayView WithoutCarriageReturns(QByteArrayView bytes)
    {
        m_scratch.resize(0);
        for (const char c : bytes) {
            if (c != CarriageReturn)
                m_scratch.append(c);
        }
        return m_scratch;
    }

    OnLine& m_onLine;
    const MapEncoding& m_encoding; // set before the first line comes
    qint64 m_number = 0;
    QByteArray m_scratch;
};

template <typename OnLine> MapEncoding ScanMapLines(const QString& path, OnLine&& onLine)
{
    MapEncoding encoding = MapEncoding::Cp1251;
    ForEachPhysicalLine(path, encoding, LineScanner<std::remove_reference_t<OnLine>>(onLine, encoding));
    return encoding;
}

} // namespace

MapEncoding ForEachMapLine(const QString& path, const MapLineVisitor& visitor)
{
    return ScanMapLines(path, visitor);
}

void ForEachMapEntryBytes(const QString& path, const MapEntryBytesVisitor& visitor)
{
    MapIndex nextIndex = 0;
    ScanMapLines(path, [&](const MapLine& line) {
        if (line.endsText || ClassifyMapLine(line.text) != MapLineKind::Entry) // comments and every other line alike
            return true;
        return visitor(nextIndex++, line.text, line.encoding);
    });
}

void ForEachMapEntry(const QString& path, const MapEntryVisitor& visitor)
{
    ForEachMapEntryBytes(path, [&visitor](MapIndex index, QByteArrayView line, MapEncoding encoding) {
        return visitor(index, DecodeMapText(line, encoding));
    });
}

qint64 CountMapEntries(const QString& path)
{
    qint64 count = 0;
    ForEachMapEntryBytes(path, [&count](MapIndex, QByteArrayView, MapEncoding) {
        ++count;
        return true;
    });
    return count;
}

std::optional<MapEntry> ReadMapEntry(const QString& path, MapIndex index)
{
    if (index < 0)
        return std::nullopt;
    std::optional<MapEntry> found;
    ForEachMapEntryBytes(path, [&](MapIndex current, QByteArrayView line, MapEncoding encoding) {
        if (current != index)
            return true;
        found = DecodeMapText(line, encoding);
        return false;
    });
    return found;
}

std::optional<qsizetype> EqualsPos(const MapEntry& entry)
{
    const qsizetype zeroBased = entry.indexOf(u'=');
    if (zeroBased < 0)
        return std::nullopt;
    return zeroBased + 1;
}

QString MapEntryAddress(const MapEntry& entry)
{
    const std::optional<qsizetype> equals = EqualsPos(entry);
    const qsizetype end = equals ? *equals - 1 : entry.size();
    return end > 2 ? entry.mid(2, end - 2) : QString();
}

QString MapEntryText(const MapEntry& entry)
{
    const std::optional<qsizetype> equals = EqualsPos(entry);
    return equals ? entry.mid(*equals) : QString();
}

QString LeftChars(const QString& text, qsizetype n)
{
    return n > 0 ? text.left(n) : QString();
}

// Code page 1251 is a single-byte code page in which every byte stands for one character of the
// Basic Multilingual Plane, so decoding byte by byte gives what decoding the whole text gives.
// The table is filled once from the platform's decoder.
static const std::array<char16_t, 256>& Cp1251Table()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> built {};
        QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            throw PlatformError(QCoreApplication::translate("PlatformError", "Code page 1251 is not available"));
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const QString decoded = decoder.decode(QByteArrayView(&c, 1));
            built[byte] = decoded.size() == 1 ? decoded.front().unicode() : char16_t(QChar::ReplacementCharacter);
        }
        return built;
    }();
    return table;
}

static void DecodeInto(QByteArrayView bytes, char16_t* out)
{
    const std::array<char16_t, 256>& table = Cp1251Table();
    for (const char c : bytes)
        *out++ = table[static_cast<unsigned char>(c)];
}

void DecodeMapText(QByteArrayView bytes, QString& text, MapEncoding encoding)
{
    if (encoding != MapEncoding::Cp1251) {
        text = QString::fromUtf8(bytes);
        return;
    }
    text.resize(bytes.size());
    DecodeInto(bytes, reinterpret_cast<char16_t*>(text.data()));
}

void AppendMapText(QByteArrayView bytes, QString& text, MapEncoding encoding)
{
    if (encoding != MapEncoding::Cp1251) {
        text += QString::fromUtf8(bytes);
        return;
    }
    const qsizetype start = text.size();
    text.resize(start + bytes.size());
    DecodeInto(bytes, reinterpret_cast<char16_t*>(text.data()) + start);
}

QString DecodeMapText(QByteArrayView bytes, MapEncoding encoding)
{
    if (encoding != MapEncoding::Cp1251)
        return QString::fromUtf8(bytes);
    QString text(bytes.size(), Qt::Uninitialized); // allocated to fit: list items keep it
    DecodeInto(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}
