#include "ui/FormFont.h"

#include <QFont>

void SubstituteFormFont()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"));
}
