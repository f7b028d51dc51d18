#include "ThemeFile.h"

#include "ThemeLayout.h"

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
    return size >= ThemeLayout::MinThemeSize && size <= ThemeLayout::MaxThemeSize;
}

static qsizetype ExtensionDot(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = path.lastIndexOf(u'/');
    return dot > slash ? dot : -1;
}

QString ForceStyExtension(const QString& name)
{
    const qsizetype dot = ExtensionDot(name);
    return (dot < 0 ? name : name.left(dot)) + QStringLiteral(".sty");
}

QString FileNamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString ExtensionOf(const QString& path)
{
    const qsizetype dot = ExtensionDot(path);
    return dot < 0 ? QString() : path.mid(dot);
}
