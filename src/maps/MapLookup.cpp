/*
 * Builds the ordered list of folders that may hold map files and finds the first one in which a
 * kind's file name exists. The order of the list alone decides which file wins, so the searches
 * stop at the first hit and return its absolute path.
 */
#include "maps/MapLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

static const QString MapsSubfolder = QStringLiteral("koravel/maps");

QString UserMapsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(MapsSubfolder);
}

QStringList MapFolders(const QString& programFolder)
{
    QStringList candidates {UserMapsFolder(), programFolder};
    // The writable location comes first in this list (listed once already), then each folder of
    // $XDG_DATA_DIRS in order.
    for (const QString& dataFolder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates.append(QDir(dataFolder).filePath(MapsSubfolder));
    QStringList folders;
    QStringList seen;
    for (const QString& folder : candidates) {
        // Compared as absolute, cleaned text, so "/opt/app/" and "/opt/app/../app" count as one
        // folder. Symbolic links are not resolved: two links to one folder stay two entries.
        const QString same = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        if (seen.contains(same))
            continue;
        seen.append(same);
        // The folder is kept as it was given; the cleaned form serves only the comparison.
        folders.append(folder);
    }
    return folders;
}

std::optional<QString> FindMapFileIn(const QStringList& folders, MapKind kind)
{
    for (const QString& folder : folders) {
        const QString path = MapPath(folder, kind);
        // A symbolic link whose target is gone does not exist for this test, so the search moves
        // on to the next folder.
        if (QFileInfo::exists(path))
            return QFileInfo(path).absoluteFilePath();
    }
    return std::nullopt;
}

std::array<std::optional<QString>, AllMapKinds.size()> FindMapFilesIn(const QStringList& folders)
{
    // A folder that is not there holds none of the three: one look for all of them.
    QStringList present;
    for (const QString& folder : folders) {
        if (QFileInfo(folder).isDir())
            present.append(folder);
    }
    std::array<std::optional<QString>, AllMapKinds.size()> found;
    // The kind's enum value is the array index, which holds while the values run from 0 in the
    // order of AllMapKinds.
    for (const MapKind kind : AllMapKinds)
        found[size_t(kind)] = FindMapFileIn(present, kind);
    return found;
}

std::optional<QString> FindMapFile(const QString& programFolder, MapKind kind)
{
    return FindMapFileIn(MapFolders(programFolder), kind);
}
