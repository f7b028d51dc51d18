/*
 * Stores copies of unsaved themes as pairs of files in one folder, a .sty with the bytes and a
 * .json note of the same name. The copy's path is the key to everything: the note's path is
 * derived from it, and writing, reading and removing start from it. KeptCopies reads the folder
 * back in the newest-first order that CopiesToDrop relies on, and PruneKeptCopies joins the two.
 */
#include "editors/UnsavedCopy.h"

#include "base/FileIo.h"
#include "base/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

static const QString CopyExtension = QStringLiteral(".sty");
static const QString NoteExtension = QStringLiteral(".json");
constexpr qint64 NoteMaxBytes = 64 * 1024; // a note is a few lines; anything larger is not ours

QString StateFolder()
{
    // Qt 6.4 offers no state location among its standard paths; the variable is read as the XDG
    // base directory rules give it.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or empty variable reads as an empty string, which is not an absolute path, so this
    // one test covers those cases and a relative path.
    const QString base = QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/koravel"));
}

QString NewKeptCopyPath(const QString& themePath, const QDateTime& openedAt)
{
    // Just the last extension is cut: "my.face.bin" gives "my.face". A name such as ".bin" leaves
    // nothing, hence the fallback below.
    QString name = QFileInfo(themePath).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("theme");
    // UTC keeps the moment from repeating when local clocks are set back, and the milliseconds
    // part two openings within one second.
    const QString moment = openedAt.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    return StateFolder() + u'/' + name + u' ' + moment + CopyExtension;
}

QString KeptNotePath(const QString& copyPath)
{
    QString path = copyPath;
    // A path without the extension is kept whole, so "a.sty" and "a" both lead to "a.json".
    if (path.endsWith(CopyExtension))
        path.chop(CopyExtension.size());
    return path + NoteExtension;
}

static QByteArray NoteBytes(const KeptCopyNote& note)
{
    const QJsonObject object {{QStringLiteral("theme"), note.theme},
                              {QStringLiteral("keptAt"), note.keptAt.toUTC().toString(Qt::ISODateWithMs)},
                              {QStringLiteral("steps"), note.steps}};
    return QJsonDocument(object).toJson();
}

void WriteKeptCopy(const QString& copyPath, QByteArrayView bytes, const KeptCopyNote& note)
{
    const QString folder = QFileInfo(copyPath).absolutePath();
    if (!QDir().mkpath(folder))
        throw PlatformError::CannotCreate(folder,
                                          QCoreApplication::translate("PlatformError", "Cannot make the folder"));
    // The copy first: a note is never newer than the bytes it describes.
    WriteFileAtomically(copyPath, bytes);
    // If this write fails, the new bytes stay beside the older note or beside none.
    WriteFileAtomically(KeptNotePath(copyPath), NoteBytes(note));
}

void RemoveKeptCopy(const QString& copyPath)
{
    // The note goes first. Should the removal stop halfway, the copy left behind is still listed;
    // a note left alone would not be, since KeptCopies looks for .sty files.
    QFile::remove(KeptNotePath(copyPath));
    QFile::remove(copyPath);
}

static KeptCopy ReadKeptCopy(const QFileInfo& copy)
{
    KeptCopy kept {copy.absoluteFilePath(), {}};
    try {
        // Text that is not JSON throws nothing here: it gives an empty object, so the fields come
        // out empty, invalid or 0 and the fallbacks below apply to each one separately.
        const QJsonObject object =
            QJsonDocument::fromJson(ReadWholeFile(KeptNotePath(kept.path), NoteMaxBytes)).object();
        kept.note.theme = object.value(QStringLiteral("theme")).toString();
        kept.note.keptAt = QDateTime::fromString(object.value(QStringLiteral("keptAt")).toString(), Qt::ISODateWithMs);
        kept.note.steps = object.value(QStringLiteral("steps")).toInt();
    } catch (const PlatformError&) {
        // No note: the copy is listed by its own name.
    }
    if (kept.note.theme.isEmpty())
        kept.note.theme = kept.path;
    // Sorting and the age test both compare this moment, so it must be valid for every copy.
    if (!kept.note.keptAt.isValid())
        kept.note.keptAt = copy.lastModified().toUTC();
    return kept;
}

KeptCopy KeptCopyAt(const QString& copyPath)
{
    return ReadKeptCopy(QFileInfo(copyPath));
}

std::vector<KeptCopy> KeptCopies()
{
    std::vector<KeptCopy> copies;
    // Hidden files are included because a theme named ".face.bin" gets a copy whose name begins
    // with a dot.
    const QFileInfoList files =
        QDir(StateFolder()).entryInfoList({QLatin1Char('*') + CopyExtension}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files)
        copies.push_back(ReadKeptCopy(file));
    std::stable_sort(copies.begin(), copies.end(),
                     [](const KeptCopy& a, const KeptCopy& b) { return a.note.keptAt > b.note.keptAt; });
    return copies;
}

std::vector<QString> CopiesToDrop(const std::vector<KeptCopy>& newestFirst, const QDateTime& now)
{
    const QDateTime oldest = now.addDays(-KeptCopyDays);
    std::vector<QString> drop;
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
        // Position 20 is the twenty-first copy and the first one over the limit, which holds only
        // if the list is sorted newest first. A copy exactly KeptCopyDays old stays.
        if (i >= std::size_t(KeptCopiesLimit) || newestFirst[i].note.keptAt < oldest)
            drop.push_back(newestFirst[i].path);
    }
    return drop;
}

void PruneKeptCopies(const QDateTime& now)
{
    // The paths to drop are worked out in full before the first file is removed.
    for (const QString& path : CopiesToDrop(KeptCopies(), now))
        RemoveKeptCopy(path);
}
