/*
 * Keeps the last suitable list for each map kind and returns it while the path, the theme size and
 * the file's stamp all match. The stamp is taken before the file is read, so a change made during
 * the reading does not pass for the kept state on the next call.
 */
#include "maps/EntryListCache.h"

#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <QFile>

#include <sys/stat.h>
#endif

namespace {

using Clock = EntryListCache::Clock;

// The stamp of a plain file; none for anything else, or when the system cannot tell.
std::optional<EntryListCache::FileStamp> StampOf(const QString& path)
{
#ifdef Q_OS_LINUX
    // One call, to the nanosecond, with no conversion to local time.
    struct stat info
    { };
    // Without a stamp, Build neither uses a kept list nor keeps a new one.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const auto at = [](const timespec& time) {
        return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(time.tv_sec)
                                                                             + std::chrono::nanoseconds(time.tv_nsec)));
    };
    return EntryListCache::FileStamp {info.st_size, at(info.st_mtim), at(info.st_ctim), quint64(info.st_ino)};
#else
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    const auto at = [](const QDateTime& time) {
        return Clock::time_point(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
    };
    // No inode number is read here, so the constant 0 makes that part of the comparison always
    // equal.
    return EntryListCache::FileStamp {file.size(), at(file.lastModified()), at(file.metadataChangeTime()), 0};
#endif
}

} // namespace

EntryList EntryListCache::Build(const QString& mapPath, MapKind kind, qint64 themeSize, Clock::time_point now)
{
    const std::optional<FileStamp> stamp = StampOf(mapPath);
    std::optional<Kept>& kept = m_kept[size_t(kind)];
    if (kept && stamp && kept->path == mapPath && kept->themeSize == themeSize && kept->stamp == *stamp)
        return kept->list;

    // If this throws, the list kept earlier stays in its slot.
    EntryList list = BuildEntryList(mapPath, kind, themeSize);
    // A file changed a moment ago could change again without its stamp moving, so its list is
    // returned but not kept.
    if (stamp && now - stamp->changed >= StableAge)
        kept = Kept {mapPath, themeSize, *stamp, list};
    else
        kept.reset();
    return list;
}
