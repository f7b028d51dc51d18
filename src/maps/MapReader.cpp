#include "maps/MapReader.h"

#include "base/PlatformError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

static constexpr char LineFeed = '\n';
static constexpr char CarriageReturn = '\r';
static constexpr char EndOfText = '\x1A';             // Ctrl+Z
static constexpr qint64 MinChunkSize = 4 * 1024;
static constexpr qint64 MaxChunkSize = 64 * 1024;     // below the allocator's mmap threshold

static QString FullPath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

static void OpenMapFile(QFile& file)
{
    const QString path = file.fileName();
    const QFileInfo info(path);
    if (!info.exists())
        throw PlatformError(QCoreApplication::translate("PlatformError", "File not found"));
    if (info.isDir())
        throw PlatformError::CannotOpen(path, QCoreApplication::translate("PlatformError", "Is a directory"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // It may have gone between the test and the open.
        if (!QFileInfo::exists(path))
            throw PlatformError(QCoreApplication::translate("PlatformError", "File not found"));
        throw PlatformError::CannotOpen(path, file.errorString());
    }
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

namespace {

// Turns physical lines into entry lines by the line rules and numbers them.
class EntryScanner
{
public:
    explicit EntryScanner(const MapEntryBytesVisitor& visitor)
        : m_visitor(visitor)
    {
    }

    bool operator()(QByteArrayView line)
    {
        if (!line.isEmpty() && line.front() == EndOfText)
            return false;
        if (const void* cut = std::memchr(line.data(), EndOfText, line.size()))
            line.truncate(static_cast<const char*>(cut) - line.data());
        if (line.endsWith(CarriageReturn))             // the CR of a CR LF line end
            line.chop(1);
        if (std::memchr(line.data(), CarriageReturn, line.size()))
            line = WithoutCarriageReturns(line);

        if (line.size() < 2 || line[0] != '0' || line[1] != 'x') // comments (";") and every other line alike
            return true;
        return m_visitor(m_nextIndex++, line);
    }

private:
    QByteArrayView WithoutCarriageReturns(QByteArrayView line)
    {
        m_scratch.resize(0);
        for (const char c : line) {
            if (c != CarriageReturn)
                m_scratch.append(c);
        }
        return m_scratch;
    }

    const MapEntryBytesVisitor& m_visitor;
    MapIndex m_nextIndex = 0;
    QByteArray m_scratch;
};

} // namespace

void ForEachMapEntryBytes(const QString& path, const MapEntryBytesVisitor& visitor)
{
    ForEachPhysicalLine(path, EntryScanner(visitor));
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

QString DecodeMapText(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);     // allocated to fit: list items keep it
    DecodeInto(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}
