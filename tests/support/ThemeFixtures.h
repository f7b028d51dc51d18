#pragma once

// Themes and program folders built in code for the tests.

#include "support/Files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <utility>
#include <vector>

constexpr qint64 SmallestTheme = 309800;
constexpr qint64 LargestTheme = 463436;

// A theme of the given size: a byte pattern that differs from offset to offset, so a byte that
// moves or changes shows in a comparison.
inline QByteArray PatternTheme(qint64 size)
{
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + i / 251) & 0xFF);
    return bytes;
}

// A small theme whose byte at each offset is the offset's low byte, so every moved or changed
// byte shows.
inline QByteArray CountingTheme(qsizetype size = 64)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i);
    return bytes;
}
