#pragma once

// Map files are written in code page 1251; tests write theirs from Unicode text.

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>

inline QByteArray Cp1251(QStringView text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}
