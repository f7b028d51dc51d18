/*
 * Gives each theme state its translated caption and its colour. Neither switch has a default, so a
 * compiler can warn when a new state lacks a case.
 */
#include "theme/ThemeStatus.h"

#include <QCoreApplication>

QString StatusCaption(ThemeStatus status)
{
    switch (status) {
    case ThemeStatus::NotLoaded:
        return QCoreApplication::translate("ThemeStatus", "Не загружен");
    case ThemeStatus::Loaded:
        return QCoreApplication::translate("ThemeStatus", "Загружен");
    case ThemeStatus::Changed:
        return QCoreApplication::translate("ThemeStatus", "Изменен");
    case ThemeStatus::Saved:
        return QCoreApplication::translate("ThemeStatus", "Сохранен");
    }
    return {};
}

QColor StatusColor(ThemeStatus status)
{
    switch (status) {
    case ThemeStatus::NotLoaded:
        return QColor(255, 0, 0);
    case ThemeStatus::Loaded:
        return QColor(0, 0, 255);
    case ThemeStatus::Changed:
        return QColor(0, 255, 0);
    case ThemeStatus::Saved:
        return QColor(0, 0, 0);
    }
    // Reached only by a value outside the enumeration; a default QColor is invalid, which is not
    // the same as Saved's black.
    return {};
}
