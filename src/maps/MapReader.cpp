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
static constexpr char EndOfText = '\x1A';             // Ctrl+Z
static constexpr qint64 MinChunkSize = 4 * 1024;
static constexpr qint64 MaxChunkSize = 64 * 1024;     // below the allocator's mmap threshold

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

// Splits the file into its physical lines (the bytes between LFs, nothing removed) and hands each to
// onLine until it returns false. A line end at the very end of the file starts no further line.
// Reads in fixed chunks, so memory grows only with the longest line, and an early stop reads no more.
template <typename OnLine>
static void ForEachPhysicalLine(const QString& path, OnLine&& onLine)
{
    QFile file(path);
    OpenMapFile(file);
    // A small file gets a small buffer: the editors fetch single entries from short files often.
    const qint64 chunkSize = std::clamp<qint64>(file.size() + 1, MinChunkSize, MaxChunkSize);
    const std::unique_ptr<char[]> chunk(new char[chunkSize]);
    QByteArray carried;                                // a line that began in an earlier chunk
    for (;;) {
        const qint64 got = file.read(chunk.get(), chunkSize);
        if (got < 0)
            throw PlatformError(QCoreApplication::translate("PlatformError", "Cannot read file \"%1\". %2")
                                    .arg(FullPath(path), file.errorString()));
        if (got == 0)
            break;
        const char* begin = chunk.get();
        const char* const end = begin + got;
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
template <typename OnLine>
class LineScanner
{
public:
    explicit LineScanner(OnLine& onLine)
        : m_onLine(onLine)
    {
    }

    bool operator()(QByteArrayView bytes)
    {
        MapLine line;
        line.number = ++m_number;
        if (!bytes.isEmpty() && bytes.front() == EndOfText) {
            line.endsText = true;
            m_onLine(line);
            return false;
        }
        if (const void* cut = std::memchr(bytes.data(), EndOfText, bytes.size())) {
            bytes.truncate(static_cast<const char*>(cut) - bytes.data());
            line.cutAtCtrlZ = true;
        }
        if (bytes.endsWith(CarriageReturn))             // the CR of a CR LF line end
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
    qint64 m_number = 0;
    QByteArray m_scratch;
};

template <typename OnLine>
void ScanMapLines(const QString& path, OnLine&& onLine)
{
    ForEachPhysicalLine(path, LineScanner<std::remove_reference_t<OnLine>>(onLine));
}

} // namespace

void ForEachMapLine(const QString& path, const MapLineVisitor& visitor)
{
    ScanMapLines(path, visitor);
}

void ForEachMapEntryBytes(const QString& path, const MapEntryBytesVisitor& visitor)
{
    MapIndex nextIndex = 0;
    ScanMapLines(path, [&](const MapLine& line) {
        if (line.endsText || ClassifyMapLine(line.text) != MapLineKind::Entry) // comments and every other line alike
            return true;
        return visitor(nextIndex++, line.text);
    });
}

void ForEachMapEntry(const QString& path, const MapEntryVisitor& visitor)
{
    ForEachMapEntryBytes(path, [&visitor](MapIndex index, QByteArrayView line) {
        return visitor(index, DecodeMapText(line));
    });
}

qint64 CountMapEntries(const QString& path)
{
    qint64 count = 0;
    ForEachMapEntryBytes(path, [&count](MapIndex, QByteArrayView) {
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
    ForEachMapEntryBytes(path, [&](MapIndex current, QByteArrayView line) {
        if (current != index)
            return true;
        found = DecodeMapText(line);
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

void DecodeMapText(QByteArrayView bytes, QString& text)
{
    text.resize(bytes.size());
    DecodeInto(bytes, reinterpret_cast<char16_t*>(text.data()));
}

void AppendMapText(QByteArrayView bytes, QString& text)
{
    const qsizetype start = text.size();
    text.resize(start + bytes.size());
    DecodeInto(bytes, reinterpret_cast<char16_t*>(text.data()) + start);
}

QString DecodeMapText(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);     // allocated to fit: list items keep it
    DecodeInto(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}
