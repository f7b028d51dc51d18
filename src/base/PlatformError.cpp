/*
 * Builds the error texts, translating them when the error is created, so a later language change
 * leaves them as they are.
 */
#include "base/PlatformError.h"

#include <QCoreApplication>
#include <QFileInfo>

PlatformError PlatformError::CannotOpen(const QString& path, const QString& reason)
{
    // Both markers are filled in one call, so a "%2" inside the path is not replaced by the
    // reason.
    return PlatformError(QCoreApplication::translate("PlatformError", "Cannot open file \"%1\". %2")
                             .arg(QFileInfo(path).absoluteFilePath(), reason));
}

PlatformError PlatformError::CannotCreate(const QString& path, const QString& reason)
{
    return PlatformError(QCoreApplication::translate("PlatformError", "Cannot create file \"%1\". %2")
                             .arg(QFileInfo(path).absoluteFilePath(), reason));
}

PlatformError PlatformError::OutOfMemory()
{
    return PlatformError(QCoreApplication::translate("PlatformError", "Out of memory while expanding memory stream"));
}
