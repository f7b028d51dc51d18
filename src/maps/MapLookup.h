#pragma once

#include "maps/MapKind.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Where the editor looks for each map file, in this order:
//   1. the user's maps folder, $XDG_DATA_HOME/koravel/maps (~/.local/share/koravel/maps by default),
//      so that a map of the user's own wins over the ones installed with the editor;
//   2. the program folder (the folder of the running program);
//   3. koravel/maps under each folder of $XDG_DATA_DIRS, in their order (/usr/local/share and
//      /usr/share by default).
// A folder that comes up twice (the program folder is also one of the others) is listed once, at its
// first place.
// Each of the three files is looked up on its own: the first folder in which its name exists holds it,
// whatever the other two are found in. Something else than a file under that name (a folder) still
// holds it there, so the reading reports it rather than a file further down being used unseen.
[[nodiscard]] QStringList MapFolders(const QString& programFolder);

// The full path of the kind's map file in the first of MapFolders(programFolder) that holds it; none
// when no folder does. Looks at the folders as they are at the moment of the call.
[[nodiscard]] std::optional<QString> FindMapFile(const QString& programFolder, MapKind kind);

// The same over a list of folders of the caller's choice.
[[nodiscard]] std::optional<QString> FindMapFileIn(const QStringList& folders, MapKind kind);

// The three at once, in the order of AllMapKinds: each as FindMapFileIn gives it.
[[nodiscard]] std::array<std::optional<QString>, AllMapKinds.size()> FindMapFilesIn(const QStringList& folders);

// $XDG_DATA_HOME/koravel/maps: where a user puts map files of their own.
[[nodiscard]] QString UserMapsFolder();
