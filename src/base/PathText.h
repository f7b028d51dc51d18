#pragma once

#include <QString>

// Texts of paths, as they are written: no file is looked at.

// The file-name part of a path: the text after its last "/".
[[nodiscard]] QString FileNamePart(const QString& path);

// The extension of a path, the dot included: the text from the last "." that stands after
// the last "/"; empty when the file name has no dot.
[[nodiscard]] QString ExtensionOf(const QString& path);
