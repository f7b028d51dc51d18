#pragma once

#include <QString>

// Facts about theme files on disk, learnt without opening them.

// The size the file system lists for the name (a file or a folder), or -1 when nothing has that name.
[[nodiscard]] qint64 FileSizeOf(const QString& name);

// The acceptance test: a theme is any file whose size lies in the accepted range.
[[nodiscard]] bool IsThemeSize(qint64 size);

// The name a theme is saved under: the extension after the last path delimiter is replaced
// by ".sty", or ".sty" is appended when the file name has no dot.
[[nodiscard]] QString ForceStyExtension(const QString& name);

// Shown when a file is refused by the acceptance test.
[[nodiscard]] QString NotAThemeText();
