#include "ui/FormFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>

void SubstituteFormFont()
{
    // Wine's Tahoma, regular and bold, scales to any screen density; its MS Sans Serif holds bitmaps
    // of three sizes only and cannot.
    static const bool added = [] {
        bool any = false;
        for (const char* file : {"wine/fonts/tahoma.ttf", "wine/fonts/tahomabd.ttf"}) {
            const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QLatin1String(file));
            any = (!path.isEmpty() && QFontDatabase::addApplicationFont(path) >= 0) || any;
        }
        return any;
    }();
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              added ? QStringLiteral("Tahoma") : QStringLiteral("DejaVu Sans Condensed"));
}
