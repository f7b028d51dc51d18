#include "theme/ThemeStatus.h"

QString StatusCaption(ThemeStatus status)
{
    switch (status) {
    case ThemeStatus::NotLoaded: return QStringLiteral("Не загружен");
    case ThemeStatus::Loaded: return QStringLiteral("Загружен");
    case ThemeStatus::Changed: return QStringLiteral("Изменен");
    case ThemeStatus::Saved: return QStringLiteral("Сохранен");
    }
    return {};
}

QColor StatusColor(ThemeStatus status)
{
    switch (status) {
    case ThemeStatus::NotLoaded: return QColor(255, 0, 0);
    case ThemeStatus::Loaded: return QColor(0, 0, 255);
    case ThemeStatus::Changed: return QColor(0, 255, 0);
    case ThemeStatus::Saved: return QColor(0, 0, 0);
    }
    return {};
}
