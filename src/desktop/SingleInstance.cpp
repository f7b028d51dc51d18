/*
 * Builds the lock file's path and the server's name on one runtime folder, so that a first and a
 * second start arrive at the same two places, and checks what a peer sent before it counts as a
 * path.
 */
#include "desktop/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

static const QString InstanceMutexName = QStringLiteral("{C68C1DD9-2CB0-4B2F-9A6A-29F4ADE5707D}");
static const QString ActivationMessageName = QStringLiteral("{FC9D27F6-D173-4CF6-8A9A-3A2197C72390}");

static QString RuntimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

QString InstanceLockPath()
{
    return RuntimeFolder() + u'/' + InstanceMutexName + QStringLiteral(".lock");
}

QString ActivationServerName()
{
    return RuntimeFolder() + u'/' + ActivationMessageName;
}

std::optional<QString> HandedOverPath(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > MaxHandedOverPathBytes || data.contains('\0'))
        return std::nullopt;
    // Stateless makes a character cut off at the end of the data an error, instead of a state kept
    // for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = decoder.decode(data);
    if (decoder.hasError() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    const QFileInfo file(path);
    if (!file.exists() || file.isDir())
        return std::nullopt;
    return path;
}
