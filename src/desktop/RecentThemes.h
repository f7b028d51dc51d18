#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The themes the user opened or saved last: the editor's own list, kept in the user's settings, and
// the desktop's list of recently used files, which file managers show under "Recent".

inline constexpr int RecentThemesLimit = 10;

// The list with path put first (as an absolute path), any earlier mention of it dropped, and cut to
// RecentThemesLimit entries.
[[nodiscard]] QStringList WithRecentTheme(QStringList list, const QString& path);

// The editor's settings file: koravel/koravel.ini in the user's config folder ($XDG_CONFIG_HOME, or
// ~/.config when it is unset).
[[nodiscard]] QString SettingsPath();

// The recent list as the settings hold it now, newest first; every window of the editor shares it.
[[nodiscard]] QStringList ReadRecentThemes();
void AddRecentTheme(const QString& path);
void RemoveRecentTheme(const QString& path);
void ClearRecentThemes();

// The desktop's list: $XDG_DATA_HOME/recently-used.xbel (~/.local/share when unset), in the
// freedesktop bookmark format.
[[nodiscard]] QString DesktopRecentPath();

struct RecentVisit
{
    QString path; // the file, absolute
    QString mimeType; // what the desktop takes it for
    QString application; // the name the desktop shows for the program
    QString exec; // how the desktop starts the program for it, %u standing for the file
    QDateTime at; // when (UTC)
};

// The bookmark file's content with the visit recorded: the file's bookmark gets its times and the
// program's count brought up to date, or is added at the end; every other bookmark, application,
// comment and blank stays as it was. Nothing when the content is not a bookmark file that can be
// read: such a file is left alone rather than rewritten without what it holds. Empty content is a
// new file.
[[nodiscard]] std::optional<QByteArray> WithRecentVisit(const QByteArray& xbel, const RecentVisit& visit);

// Records the visits, in their order, in the desktop's list, through a temporary file that replaces
// the old one only when complete. Throws PlatformError when the file cannot be read or written; a
// file that is no bookmark file is left as it is.
void AddToDesktopRecent(const QList<RecentVisit>& visits);

// Records an open or a save in both lists without holding up the caller: the files are written by
// one thread of their own, in the order of the visits, and visits that arrive while a write is
// waiting go into that same write. A desktop list that cannot be written is logged, not reported.
// Every function above that reads or changes the editor's list first waits for those writes.
void RememberRecentTheme(const RecentVisit& visit);

// Returns once every visit remembered so far is written.
void WaitForRecentThemes();
