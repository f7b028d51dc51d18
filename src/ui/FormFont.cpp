#include "ui/FormFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>

void SubstituteFormFont()
{
    static const bool added = [] {
        const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("wine/fonts/ms_sans_serif.ttf"));
        return !path.isEmpty() && QFontDatabase::addApplicationFont(path) >= 0;
    }();
    if (!added)
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"));
}
