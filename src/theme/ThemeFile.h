#pragma once

#include "theme/ThemeStream.h"

#include <QString>

#include <optional>

// Facts about theme files on disk, learnt without opening them, and the one way a theme is opened.

// The size the file system lists for the name (a file or a folder), or -1 when nothing has that name.
[[nodiscard]] qint64 FileSizeOf(const QString& name);

// The acceptance test: a theme is any file whose size lies in the accepted range.
[[nodiscard]] bool IsThemeSize(qint64 size);

// Opens a theme: a file whose size fails the acceptance test is no theme and is not read (nothing is
// returned); neither is one whose bytes, once read, fail it (the file changed in between). Throws
// PlatformError when the file cannot be read.
[[nodiscard]] std::optional<ThemeStream> LoadAcceptedTheme(const QString& path);

// The name a theme is saved under: the extension after the last path delimiter is replaced
// by ".sty", or ".sty" is appended when the file name has no dot.
[[nodiscard]] QString ForceStyExtension(const QString& name);

// Shown when a file is refused by the acceptance test.
[[nodiscard]] QString NotAThemeText();
