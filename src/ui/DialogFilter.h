#pragma once

#include <QString>
#include <QStringList>

// Filter texts are written as description|patterns pairs joined by "|", patterns separated by ";".
// A file dialog wants "description (patterns)" entries; the dialog hides the added pattern part, so
// the user reads the description exactly as written.
[[nodiscard]] QStringList ToNameFilters(const QString& filterText);

// The filter texts the main window sets when it is created.
namespace DialogFilter {
inline const QString Themes = QStringLiteral("STY Theme File (*.sty)|*.sty");
inline const QString ClockSupported = QStringLiteral(
    "Поддерживаемые форматы (*.swf, *.bmp, *.jpg, *.jpeg, *.gif, *.png)|*.swf;*.bmp;*.jpg;*.jpeg;*.gif;*.png");
inline const QString Swf = QStringLiteral("SWF-анимация/изображение (*.swf)|*.swf");
inline const QString Bmp = QStringLiteral("BMP-изображение (*.bmp)|*.bmp");
inline const QString Jpg = QStringLiteral("JPG-изображение (*.jpg, *jpeg)|*.jpg;*.jpeg");
inline const QString Gif = QStringLiteral("GIF-анимация/изображение (*.gif)|*.gif");
inline const QString Png = QStringLiteral("PNG-изображение (*.png)|*.png");
inline const QString Pictures = QStringLiteral("Изображения (*.bmp, *.jpg, *.jpeg)|*.bmp;*.jpg;*.jpeg");
inline const QString SaveThemes = QStringLiteral("U900 Theme File (*.sty)|*.sty");
} // namespace DialogFilter
