#pragma once

#include "theme/ThemeStream.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A theme closed with changes that were never saved is kept in the user's state folder, with a note
// of the file it was opened from and when it was kept, until the user restores and saves it.

// $XDG_STATE_HOME/koravel, or ~/.local/state/koravel when the variable is unset, empty or relative.
[[nodiscard]] QString StateFolder();
[[nodiscard]] QString UnsavedCopyPath(); // the theme's bytes: unsaved.sty
[[nodiscard]] QString UnsavedNotePath(); // the note: unsaved.json

struct UnsavedCopyNote
{
    QString theme;      // the file the theme was opened from
    QDateTime keptAt;   // when it was kept
};

// Writes the copy and then its note, each through a temporary file that replaces the old one only
// when complete. Throws PlatformError; a copy that cannot be written leaves no note naming it.
void KeepUnsavedCopy(const ThemeStream& stream, const UnsavedCopyNote& note);

[[nodiscard]] bool HasUnsavedCopy();
// The note beside the copy; nothing when it is missing or unreadable.
[[nodiscard]] std::optional<UnsavedCopyNote> ReadUnsavedNote();
// Removes the copy and its note, as far as they exist.
void RemoveUnsavedCopy();
