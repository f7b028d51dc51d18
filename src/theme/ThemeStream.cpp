#include "theme/ThemeStream.h"

#include "base/PlatformError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>
#include <new>

ThemeStream ThemeStream::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) { // Qt refuses a folder; say so as the other errors are said
        if (QFileInfo(path).isDir())
            throw PlatformError::CannotOpen(path, QStringLiteral("Is a directory"));
        throw PlatformError::CannotOpen(path, file.errorString());
    }
    QByteArray bytes;
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc&) {
        throw PlatformError(QStringLiteral("Out of memory while expanding memory stream"));
    }
    if (file.error() != QFileDevice::NoError)
        throw PlatformError::CannotOpen(path, file.errorString());
    return ThemeStream(std::move(bytes));
}

QByteArray ThemeStream::Read(qint64 count)
{
    if (count < 0 || m_position < 0 || m_position > Size() || count > Size() - m_position)
        throw PlatformError(StreamReadErrorText);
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
        throw PlatformError(QStringLiteral("Out of memory while expanding memory stream"));
    }
}

void ThemeStream::Write(QByteArrayView bytes)
{
    // A position before the start names no byte of the buffer, and one whose end cannot be counted
    // names none that it could grow to.
    if (m_position < 0 || m_position > std::numeric_limits<qint64>::max() - bytes.size())
        throw PlatformError(StreamWriteErrorText);
    Reserve(m_position + bytes.size());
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
    if (count <= 0)
        return;
    Write(QByteArray(count, '\0'));
}

void ThemeStream::Save(const QString& path) const
{
    if (QFileInfo(path).isDir())
        throw PlatformError::CannotCreate(path, QStringLiteral("Is a directory"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError::CannotCreate(path, file.errorString());
    if (file.write(m_bytes) != m_bytes.size()) {
        file.cancelWriting();
        throw PlatformError(StreamWriteErrorText);
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::RenameError)
            throw PlatformError::CannotCreate(path, file.errorString());
        throw PlatformError(StreamWriteErrorText);
    }
}
