#pragma once

#include <QString>
#include <QStringList>

// Filter texts are written as description|patterns pairs joined by "|", patterns separated by ";".
// A file dialog wants "description (patterns)" entries; the dialog hides the added pattern part, so
// the user reads the description exactly as written.
[[nodiscard]] QStringList ToNameFilters(const QString& filterText);

// The filter texts of the main window's file dialogs. A translation changes the descriptions only.
namespace DialogFilter {
[[nodiscard]] QString Themes();
[[nodiscard]] QString ClockSupported();
[[nodiscard]] QString Swf();
[[nodiscard]] QString Bmp();
[[nodiscard]] QString Jpg();
[[nodiscard]] QString Gif();
[[nodiscard]] QString Png();
[[nodiscard]] QString Pictures();
[[nodiscard]] QString SaveThemes();
} // namespace DialogFilter
