#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The open theme's bytes, held whole, with a read/write position.
// Bytes that no edit touches are saved exactly as they were loaded.
class ThemeStream
{
public:
    ThemeStream() = default;
    explicit ThemeStream(QByteArray bytes)
        : m_bytes(std::move(bytes))
    { }

    // Reads the whole file. Throws PlatformError; the caller replaces its stream only after this returns.
    [[nodiscard]] static ThemeStream Load(const QString& path);

    [[nodiscard]] qint64 Size() const { return m_bytes.size(); }
    [[nodiscard]] qint64 Position() const { return m_position; }
    void SetPosition(qint64 offset) { m_position = offset; } // past the end is allowed

    // Exactly count bytes from the position; throws PlatformError("Stream read error") when fewer lie
    // before the end, and then neither the bytes nor the position change.
    [[nodiscard]] QByteArray Read(qint64 count);
    // The byte at the position, as Read(1) does.
    [[nodiscard]] quint8 ReadByte();

    // Writes at the position and moves past the bytes. A write that ends past the end grows the
    // buffer; a gap between the old end and the position becomes zeros. A position before the start
    // throws PlatformError("Stream write error") and changes nothing.
    void Write(QByteArrayView bytes);
    void WriteZeros(qint64 count); // nothing for a count of 0 or less
    // Drops the bytes from size on; a size at or past the end changes nothing.
    void Truncate(qint64 size);
    // How many writes the stream has taken, so a caller can tell whether an operation wrote at all,
    // even bytes equal to those it replaced.
    [[nodiscard]] quint64 WriteCount() const { return m_writes; }

    // Writes the buffer whole through WriteFileAtomically, so a failed save leaves the previous file as
    // it was. Throws PlatformError; bytes that did not all reach the disk say "Stream write error".
    void Save(const QString& path) const;

    [[nodiscard]] const QByteArray& Bytes() const { return m_bytes; }

private:
    void Reserve(qint64 end);

    QByteArray m_bytes;
    qint64 m_position = 0;
    quint64 m_writes = 0;
};

[[nodiscard]] QString StreamReadErrorText();
[[nodiscard]] QString StreamWriteErrorText();
