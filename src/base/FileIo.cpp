#include "base/FileIo.h"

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
        throw PlatformError::OutOfMemory();
    }
    if (file.error() != QFileDevice::NoError)
        throw PlatformError::CannotOpen(path, file.errorString());
    if (bytes.size() > maxBytes) // a file that grew while it was read, or one whose size the system hides
        throw PlatformError::CannotOpen(path, TooLargeReason());
    return bytes;
}

void WriteFileAtomically(const QString& path, QByteArrayView bytes)
{
    // The rename would replace nothing but fail late; say it before anything is written.
    if (QFileInfo(path).isDir())
        throw PlatformError::CannotCreate(path, IsDirectoryReason());
    QSaveFile file(path); // a temporary in the same folder, flushed to the disk and renamed on commit
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError::CannotCreate(path, file.errorString());
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileWriteError(PlatformError::CannotCreate(path, reason).Text());
    }
    if (!file.commit()) {
        // The commit flushes what is buffered, syncs it to the disk, then renames: only the rename
        // fails after every byte was written.
        const PlatformError error = PlatformError::CannotCreate(path, file.errorString());
        if (file.error() == QFileDevice::RenameError)
            throw error;
        throw FileWriteError(error.Text());
    }
}
