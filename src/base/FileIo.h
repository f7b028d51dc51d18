#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <limits>

// Whole-file reads and writes with the program's own error texts, for every file the program reads
// or writes whole: themes, pictures, map files, the kept copies, exported pictures, desktop files.

// Reads the whole file. Throws PlatformError naming the file: a missing file, a folder in its place,
// an unreadable file, one larger than maxBytes (checked before anything is read), or no memory for it.
[[nodiscard]] QByteArray ReadWholeFile(const QString& path,
                                       qint64 maxBytes = std::numeric_limits<qint64>::max());

// Writes bytes as the whole new content of path: into a temporary file in the same folder, flushed to
// the disk, then renamed over path, so path holds either its old content or all of the new. Throws
// PlatformError naming the file when any step fails; the old content then stays as it was.
void WriteFileAtomically(const QString& path, QByteArrayView bytes);

// The reason texts of the errors above, for the places that build their own messages.
[[nodiscard]] QString IsDirectoryReason();
[[nodiscard]] QString TooLargeReason();
