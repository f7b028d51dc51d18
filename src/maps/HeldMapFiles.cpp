/*
 * Opens each kind's map file for reading and keeps the handle in the slot numbered by the kind's
 * enum value; a filled slot is the sole record that a kind is held. Both Hold forms end in
 * HoldFile, and the destructor closes what is left through Release.
 */
#include "maps/HeldMapFiles.h"

#include "base/FileIo.h"
#include "base/PlatformError.h"

#include <QFileInfo>

HeldMapFiles::~HeldMapFiles()
{
    Release();
}

bool HeldMapFiles::Hold(const QString& folder, MapKind kind)
{
    return HoldFile(MapPath(folder, kind), kind);
}

bool HeldMapFiles::HoldFile(const QString& path, MapKind kind)
{
    std::unique_ptr<QFile>& held = m_files[static_cast<std::size_t>(kind)];
    if (held)
        return true;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QString fullPath = info.absoluteFilePath();
    if (info.isDir())
        throw PlatformError::CannotOpen(fullPath, IsDirectoryReason());
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw PlatformError::CannotOpen(fullPath, file->errorString());
    // Stored only after the open has succeeded: a throw above leaves the slot empty, so the kind
    // can be tried again.
    held = std::move(file);
    return true;
}

QList<MapKind> HeldMapFiles::Hold(const QString& folder)
{
    QList<MapKind> missing;
    for (const MapKind kind : AllMapKinds) {
        if (!Hold(folder, kind))
            missing.append(kind);
    }
    return missing;
}

void HeldMapFiles::Release()
{
    for (std::unique_ptr<QFile>& held : m_files)
        held.reset();
}

bool HeldMapFiles::IsHeld(MapKind kind) const
{
    return m_files[static_cast<std::size_t>(kind)] != nullptr;
}
