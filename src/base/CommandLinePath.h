#pragma once

#include <QString>
#include <QStringList>

// The arguments after the program name joined by single blanks, so that a path with blanks that
// reached us in pieces is put back together.
[[nodiscard]] QString CommandLinePath(const QStringList& arguments);

// Whether the command line names a theme to open: its extension is exactly ".sty".
[[nodiscard]] bool NamesTheme(const QString& commandLinePath);
