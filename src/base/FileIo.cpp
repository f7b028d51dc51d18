#include "base/FileIo.h"

#include "base/PlatformError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <new>

QString IsDirectoryReason()
{
    return QCoreApplication::translate("PlatformError", "Is a directory");
}

QString TooLargeReason()
{
    return QCoreApplication::translate("PlatformError", "File too large");
}

static PlatformError OutOfMemory()
{
    return PlatformError(QCoreApplication::translate("PlatformError", "Out of memory while expanding memory stream"));
}

QByteArray ReadWholeFile(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    // Opens first and looks at the path only when that fails: Qt refuses a folder in words of its own.
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError::CannotOpen(path, QFileInfo(path).isDir() ? IsDirectoryReason() : file.errorString());
    if (file.size() > maxBytes)
        throw PlatformError::CannotOpen(path, TooLargeReason());
    QByteArray bytes;
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc&) {
        throw OutOfMemory();
    }
    if (file.error() != QFileDevice::NoError)
        throw PlatformError::CannotOpen(path, file.errorString());
    if (bytes.size() > maxBytes) // a file that grew while it was read, or one whose size the system hides
        throw PlatformError::CannotOpen(path, TooLargeReason());
    return bytes;
}

void WriteFileAtomically(const QString& path, QByteArrayView bytes)
{
    if (QFileInfo(path).isDir())
        throw PlatformError::CannotCreate(path, IsDirectoryReason());
    QSaveFile file(path); // a temporary in the same folder, flushed to the disk and renamed on commit
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError::CannotCreate(path, file.errorString());
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw PlatformError::CannotCreate(path, reason);
    }
    if (!file.commit())
        throw PlatformError::CannotCreate(path, file.errorString());
}
