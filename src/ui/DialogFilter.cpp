/*
 * Supplies the translated filter texts of the file dialogs and converts such a text into the
 * entries a dialog takes. ToNameFilters relies on the "|" between description and patterns, so a
 * translation has to keep it.
 */
#include "ui/DialogFilter.h"

#include <QCoreApplication>

QStringList ToNameFilters(const QString& filterText)
{
    const QStringList parts = filterText.split(u'|');
    QStringList filters;
    // Takes the parts in pairs: "A|*.jpg;*.jpeg" becomes "A (*.jpg *.jpeg)". A last description
    // without patterns is dropped, and an empty text gives no entries.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // Passing both texts in one arg call fills the markers in a single pass, so a "%2" inside
        // a description stays as written.
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
}

namespace DialogFilter {

//: A file dialog's filter: translate the description before "|"; the patterns after it stay.
QString Themes()
{
    return QCoreApplication::translate("DialogFilter", "STY Theme File (*.sty)|*.sty");
}

QString ClockSupported()
{
    return QCoreApplication::translate("DialogFilter",
                                       "Поддерживаемые форматы (*.swf, *.bmp, *.jpg, *.jpeg, *.gif, *.png)"
                                       "|*.swf;*.bmp;*.jpg;*.jpeg;*.gif;*.png");
}

QString Swf()
{
    return QCoreApplication::translate("DialogFilter", "SWF-анимация/изображение (*.swf)|*.swf");
}

QString Bmp()
{
    return QCoreApplication::translate("DialogFilter", "BMP-изображение (*.bmp)|*.bmp");
}

QString Jpg()
{
    return QCoreApplication::translate("DialogFilter", "JPG-изображение (*.jpg, *jpeg)|*.jpg;*.jpeg");
}

QString Gif()
{
    return QCoreApplication::translate("DialogFilter", "GIF-анимация/изображение (*.gif)|*.gif");
}

QString Png()
{
    return QCoreApplication::translate("DialogFilter", "PNG-изображение (*.png)|*.png");
}

QString Pictures()
{
    return QCoreApplication::translate("DialogFilter", "Изображения (*.bmp, *.jpg, *.jpeg)|*.bmp;*.jpg;*.jpeg");
}

QString SaveThemes()
{
    return QCoreApplication::translate("DialogFilter", "U900 Theme File (*.sty)|*.sty");
}

} // namespace DialogFilter
