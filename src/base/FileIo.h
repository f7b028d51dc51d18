#pragma once

#include "base/PlatformError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <limits>

// Whole-file reads and writes with the program's own error texts, for every file the program reads
// or writes whole: themes, pictures, the kept copies, exported pictures, desktop files.

// Reads the whole file. Throws PlatformError naming the file: a missing file, a folder in its place,
// an unreadable file, one larger than maxBytes (checked before anything is read), or no memory for it.
[[nodiscard]] QByteArray ReadWholeFile(const QString& path, qint64 maxBytes = std::numeric_limits<qint64>::max());

// Thrown by WriteFileAtomically when the file was opened but its bytes did not all reach the disk
// (a full disk, a file-size limit): a caller that words that case its own way catches this one.
class FileWriteError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

// Writes bytes as the whole new content of path: into a temporary file in the same folder, flushed to
// the disk, then renamed over path, so path holds either its old content or all of the new. Throws
// PlatformError naming the file when any step fails (FileWriteError while the bytes are written);
// the old content then stays as it was and no temporary is left. The folder must exist.
void WriteFileAtomically(const QString& path, QByteArrayView bytes);

// The reason texts of the errors above, for the places that build their own messages.
[[nodiscard]] QString IsDirectoryReason();
[[nodiscard]] QString TooLargeReason();
