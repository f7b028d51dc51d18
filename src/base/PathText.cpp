/*
 * Cuts paths at their last slash or dot.
 */
#include "base/PathText.h"

QString FileNamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString ExtensionOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = path.lastIndexOf(u'/');
    // In "a.b/c" the dot precedes the slash: no extension.
    return dot > slash ? path.mid(dot) : QString();
}
