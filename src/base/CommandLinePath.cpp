/*
 * Rebuilds a path from split arguments and tests its extension, case-sensitively.
 */
#include "base/CommandLinePath.h"

#include "base/PathText.h"

QString CommandLinePath(const QStringList& arguments)
{
    return arguments.join(u' ');
}

bool NamesTheme(const QString& commandLinePath)
{
    return ExtensionOf(commandLinePath) == QStringLiteral(".sty");
}
