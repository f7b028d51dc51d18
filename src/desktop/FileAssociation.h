#pragma once

#include <QByteArray>
#include <QString>

// The registration of this program as the opener of one file extension, kept in the user's
// own XDG folders and never in the system ones. It has three parts, named after the extension
// ("sty" gives koravel-sty):
// - the MIME package $XDG_DATA_HOME/mime/packages/koravel-sty.xml, mapping the case-sensitive
//   glob "*.sty" to application/x-koravel-sty; while it exists the extension counts as associated;
// - the desktop entry $XDG_DATA_HOME/applications/koravel-sty.desktop with the icon and the
//   command that starts the program with the file's path as its one argument;
// - the default-application line for that MIME type in $XDG_CONFIG_HOME/mimeapps.list.
// The extension is given without its dot.

[[nodiscard]] QString AssociationMimeType(const QString& ext);
[[nodiscard]] QString AssociationDesktopId(const QString& ext);
[[nodiscard]] QString AssociationMimePackagePath(const QString& ext);
[[nodiscard]] QString AssociationDesktopEntryPath(const QString& ext);
[[nodiscard]] QString MimeAppsListPath();

// True while our MIME package for ext exists, whatever it holds.
[[nodiscard]] bool IsAssociated(const QString& ext);

// Registers ext for programPath, or removes the registration if IsAssociated(ext) holds at this
// moment. Returns the new state: true after registering, false after removing.
// Registering throws PlatformError at the first file that cannot be written; what was written
// before stays. Removing reports nothing: whatever cannot be deleted stays.
bool ToggleAssociation(const QString& ext, const QString& programPath);

// One argument of a desktop entry's Exec value: in double quotes, with '"', '`', '$' and '\'
// escaped by a backslash and '%' doubled, so that it expands to exactly this argument.
[[nodiscard]] QString DesktopExecQuote(const QString& argument);

// A desktop entry string value as it is written into the file: '\' doubled and line breaks,
// tabs and a leading blank written as escapes.
[[nodiscard]] QString DesktopEntryEscape(const QString& value);

// The full desktop entry written for the association of ext with programPath.
[[nodiscard]] QByteArray AssociationDesktopEntry(const QString& ext, const QString& programPath);

// mimeapps.list with desktopId made the first default application of mimeType, in the group
// [Default Applications]; every other line and group is kept byte for byte.
[[nodiscard]] QByteArray WithDefaultApplication(const QByteArray& mimeAppsList, const QByteArray& mimeType,
                                                const QByteArray& desktopId);

// mimeapps.list without desktopId among the default applications of mimeType; a line left
// without applications goes, and so does a [Default Applications] group left empty.
[[nodiscard]] QByteArray WithoutDefaultApplication(const QByteArray& mimeAppsList, const QByteArray& mimeType,
                                                   const QByteArray& desktopId);
