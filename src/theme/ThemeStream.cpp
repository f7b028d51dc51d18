/*
 * Holds a theme in memory and edits it through one position, which reads and writes move forward.
 * Requests are checked before bytes or position change, and a write grows the buffer through
 * Reserve before it copies.
 */
#include "theme/ThemeStream.h"

#include "base/FileIo.h"
#include "base/PlatformError.h"

#include <QCoreApplication>

#include <limits>
#include <new>

ThemeStream ThemeStream::Load(const QString& path)
{
    return ThemeStream(ReadWholeFile(path));
}

QByteArray ThemeStream::Read(qint64 count)
{
    // Compares with what is left instead of adding, which could overflow: at position 90 of 100, a
    // count of 11 exceeds the 10 left and throws.
    if (count < 0 || m_position < 0 || m_position > Size() || count > Size() - m_position)
        throw PlatformError(StreamReadErrorText());
    QByteArray bytes = m_bytes.mid(m_position, count);
    m_position += count;
    return bytes;
}

quint8 ThemeStream::ReadByte()
{
    return static_cast<quint8>(Read(1).at(0));
}

void ThemeStream::Reserve(qint64 end)
{
    if (end <= Size())
        return;
    try {
        m_bytes.append(QByteArray(end - Size(), '\0'));
    } catch (const std::bad_alloc&) {
        throw PlatformError::OutOfMemory();
    }
}

void ThemeStream::Write(QByteArrayView bytes)
{
    // A position before the start names no byte of the buffer, and one whose end cannot be counted
    // names none that it could grow to.
    if (m_position < 0 || m_position > std::numeric_limits<qint64>::max() - bytes.size())
        throw PlatformError(StreamWriteErrorText());
    Reserve(m_position + bytes.size());
    // With 10 bytes held and the position at 12, writing 3 has made Reserve append five zeros; the
    // copy fills 12 to 14, and 10 and 11 stay zero.
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + m_position);
    m_position += bytes.size();
    ++m_writes;
}

void ThemeStream::Truncate(qint64 size)
{
    if (size < 0 || size >= Size())
        return;
    m_bytes.truncate(size);
    ++m_writes;
}

void ThemeStream::WriteZeros(qint64 count)
{
    // Returning here also leaves the write count alone, whereas Write counts even an empty array.
    if (count <= 0)
        return;
    Write(QByteArray(count, '\0'));
}

void ThemeStream::Save(const QString& path) const
{
    try {
        WriteFileAtomically(path, m_bytes);
    } catch (const FileWriteError&) {
        throw PlatformError(StreamWriteErrorText()); // the theme's save has always said this of a full disk
    }
}

QString StreamReadErrorText()
{
    return QCoreApplication::translate("PlatformError", "Stream read error");
}

QString StreamWriteErrorText()
{
    return QCoreApplication::translate("PlatformError", "Stream write error");
}
