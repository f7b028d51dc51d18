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
    QStringList folders { programFolder };
    // The writable location comes first in the list, then each folder of $XDG_DATA_DIRS in order.
    for (const QString& dataFolder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(QDir(dataFolder).filePath(MapsSubfolder));
    return folders;
}

std::optional<QString> FindMapFileIn(const QStringList& folders, MapKind kind)
{
    for (const QString& folder : folders) {
        const QString path = MapPath(folder, kind);
        if (QFileInfo::exists(path))
            return QFileInfo(path).absoluteFilePath();
    }
    return std::nullopt;
}

std::optional<QString> FindMapFile(const QString& programFolder, MapKind kind)
{
    return FindMapFileIn(MapFolders(programFolder), kind);
}
