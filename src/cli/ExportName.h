#pragma once

#include <QString>

// The file name a picture of the picture list is exported under: its list number (two digits at
// least), a dash, its description with the characters a file name cannot hold replaced, the suffix.
[[nodiscard]] inline QString ExportFileName(int listNumber, const QString& description, const QString& suffix)
{
    QString name = description;
    for (QChar& c : name) {
        if (c < u' ' || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return QStringLiteral("%1 - %2.%3").arg(listNumber, 2, 10, QLatin1Char('0')).arg(name.trimmed(), suffix);
}
