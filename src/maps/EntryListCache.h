#pragma once

#include "maps/EntryList.h"
#include "maps/MapKind.h"

#include <QString>

#include <array>
#include <chrono>
#include <optional>

// The entry lists of the map files as BuildEntryList makes them, each kind's last list kept with the
// stamp of the file it came from (its size, modification and status-change times, and where it lies
// on the disk) and the theme size it was built for. Opening theme after theme, a map file whose
// stamp is unchanged gives the kept list again without being read and parsed anew.
//
// File times are coarse, so a file changed shortly before it was read could change again without its
// times showing it. A list is therefore kept only when its file had not changed for StableAge before
// the read began; any later change moves the status-change time past the one kept, and no program can
// set that time back.
class EntryListCache
{
public:
    using Clock = std::chrono::system_clock;
    static constexpr std::chrono::seconds StableAge {2};

    // The list of the file at mapPath, as BuildEntryList gives it; now is the moment the read begins.
    // Throws PlatformError when the file has to be read and cannot be.
    [[nodiscard]] EntryList Build(const QString& mapPath, MapKind kind, qint64 themeSize,
                                  Clock::time_point now = Clock::now());

    // What tells one state of a file from another without reading it.
    struct FileStamp
    {
        qint64 size = 0;
        Clock::time_point modified;
        Clock::time_point changed;
        quint64 file = 0; // the file's number on its disk, where the system gives one

        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };

private:
    struct Kept
    {
        QString path;
        qint64 themeSize = 0;
        FileStamp stamp;
        EntryList list;
    };

    std::array<std::optional<Kept>, AllMapKinds.size()> m_kept;
};
