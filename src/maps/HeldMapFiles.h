#pragma once

#include "maps/MapKind.h"

#include <QFile>
#include <QList>
#include <QString>

#include <array>
#include <memory>

// Read handles kept open on the map files present at start, so that the files stay in place while the
// editor runs. Nothing is read through them.
class HeldMapFiles
{
public:
    HeldMapFiles() = default;
    HeldMapFiles(const HeldMapFiles&) = delete;
    HeldMapFiles& operator=(const HeldMapFiles&) = delete;
    ~HeldMapFiles();

    // Holds the kind's file if it exists; false when it is missing. A kind already held stays as it is.
    // Throws PlatformError when the file is there but cannot be opened.
    bool Hold(const QString& folder, MapKind kind);

    // The same for the kind's file at path, wherever it was found.
    bool HoldFile(const QString& path, MapKind kind);

    // Holds all three in order and gives the kinds that were missing, in that order. A throw leaves
    // the files opened before it held. Callers that must report a missing file before a later one
    // fails hold kind by kind.
    QList<MapKind> Hold(const QString& folder);

    // Closes exactly the held files.
    void Release();

    [[nodiscard]] bool IsHeld(MapKind kind) const;

private:
    std::array<std::unique_ptr<QFile>, AllMapKinds.size()> m_files;
};
