#pragma once

#include <QColor>
#include <QString>

// The state of the open theme as the main window shows it.
enum class ThemeStatus { NotLoaded, Loaded, Changed, Saved };

[[nodiscard]] QString StatusCaption(ThemeStatus status);
[[nodiscard]] QColor StatusColor(ThemeStatus status);
