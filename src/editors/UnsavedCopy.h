#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <vector>

// Every theme that holds changes no file has is kept in the user's state folder while the user works:
// one copy per theme taken in, side by side, each with a note of the file it came from, when it was
// kept and how many steps it lies away from that file. A copy stays until its theme is saved or taken
// back to the state on file, or until it grows too old or too many newer ones exist.

// $XDG_STATE_HOME/koravel, or ~/.local/state/koravel when the variable is unset, empty or relative.
[[nodiscard]] QString StateFolder();

// Copies older than this many days, and those beyond the newest KeptCopiesLimit, are dropped at start.
constexpr int KeptCopyDays = 30;
constexpr int KeptCopiesLimit = 20;

struct KeptCopyNote
{
    QString theme; // the file the theme was opened from
    QDateTime keptAt; // when it was kept
    int steps = 0; // how many steps it lies away from that file
};

struct KeptCopy
{
    QString path; // the copy's bytes
    KeptCopyNote note;
};

// A new copy's path for a theme opened from themePath at the moment given: the file's own name, then
// the moment, so that every theme taken in gets a copy of its own and the folder sorts by theme.
[[nodiscard]] QString NewKeptCopyPath(const QString& themePath, const QDateTime& openedAt);
// The note beside a copy: its name with .json in place of .sty.
[[nodiscard]] QString KeptNotePath(const QString& copyPath);

// Writes the copy and then its note, each through the atomic writer. Throws PlatformError naming the
// file; whatever failed keeps its older content, so an older copy is never lost to a failed write.
void WriteKeptCopy(const QString& copyPath, QByteArrayView bytes, const KeptCopyNote& note);
// Removes a copy and its note, as far as they exist.
void RemoveKeptCopy(const QString& copyPath);

// The copy at copyPath with its note, read as KeptCopies reads each.
[[nodiscard]] KeptCopy KeptCopyAt(const QString& copyPath);
// The copies in the state folder, newest first. A copy whose note is missing or unreadable is listed
// all the same, named after itself and dated by its file.
[[nodiscard]] std::vector<KeptCopy> KeptCopies();

// Which of the copies (newest first) are to be dropped at the moment given: those kept more than
// KeptCopyDays ago, and every one after the newest KeptCopiesLimit.
[[nodiscard]] std::vector<QString> CopiesToDrop(const std::vector<KeptCopy>& newestFirst, const QDateTime& now);
// Drops them from the folder.
void PruneKeptCopies(const QDateTime& now);
