#include "editors/UnsavedCopy.h"

#include "base/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

QString StateFolder()
{
    // Qt 6.4 offers no state location among its standard paths; the variable is read as the XDG
    // base directory rules give it.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/koravel"));
}

QString UnsavedCopyPath()
{
    return StateFolder() + QStringLiteral("/unsaved.sty");
}

QString UnsavedNotePath()
{
    return StateFolder() + QStringLiteral("/unsaved.json");
}

static void WriteNote(const UnsavedCopyNote& note)
{
    const QJsonObject object{{QStringLiteral("theme"), note.theme},
                             {QStringLiteral("keptAt"), note.keptAt.toUTC().toString(Qt::ISODate)}};
    const QByteArray bytes = QJsonDocument(object).toJson();
    const QString path = UnsavedNotePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError::CannotCreate(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw PlatformError(StreamWriteErrorText);
}

void KeepUnsavedCopy(const ThemeStream& stream, const UnsavedCopyNote& note)
{
    const QString folder = StateFolder();
    if (!QDir().mkpath(folder))
        throw PlatformError::CannotCreate(folder, QStringLiteral("Cannot make the folder"));
    QFile::remove(UnsavedNotePath()); // an older note must not name this copy
    stream.Save(UnsavedCopyPath());
    WriteNote(note);
}

bool HasUnsavedCopy()
{
    return QFileInfo(UnsavedCopyPath()).isFile();
}

std::optional<UnsavedCopyNote> ReadUnsavedNote()
{
    QFile file(UnsavedNotePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    const QString theme = object.value(QStringLiteral("theme")).toString();
    if (theme.isEmpty())
        return std::nullopt;
    const QString keptAt = object.value(QStringLiteral("keptAt")).toString();
    return UnsavedCopyNote{theme, QDateTime::fromString(keptAt, Qt::ISODate)};
}

void RemoveUnsavedCopy()
{
    QFile::remove(UnsavedNotePath());
    QFile::remove(UnsavedCopyPath());
}
