/*
 * Decides by size alone whether a file counts as a theme, loads it, and forms the name it is saved
 * under. FileSizeOf reports a missing file as -1, which lies below the range, so loading needs no
 * separate test for existence.
 */
#include "theme/ThemeFile.h"

#include "base/PathText.h"
#include "theme/ThemeLayout.h"

#include <QCoreApplication>
#include <QFileInfo>

qint64 FileSizeOf(const QString& name)
{
    if (name.isEmpty())
        return -1;
    const QFileInfo info(name);
    return info.exists() ? info.size() : -1;
}

bool IsThemeSize(qint64 size)
{
    // Both ends are accepted: 309800 and 463436 pass, 309799 does not.
    return size >= ThemeLayout::MinThemeSize && size <= ThemeLayout::MaxThemeSize;
}

std::optional<ThemeStream> LoadAcceptedTheme(const QString& path)
{
    if (!IsThemeSize(FileSizeOf(path)))
        return std::nullopt;
    ThemeStream loaded = ThemeStream::Load(path);
    if (!IsThemeSize(loaded.Size()))
        return std::nullopt;
    return loaded;
}

QString ForceStyExtension(const QString& name)
{
    return name.chopped(ExtensionOf(name).size()) + QStringLiteral(".sty");
}

QString NotAThemeText()
{
    return QCoreApplication::translate("ThemeFile", "Выбранный файл не является файлом тем телефонов SAMSUNG!");
}
