#pragma once

// Files for the tests: written and read whole, a folder put where a file is expected (the fault a
// test can make when it runs as root, whom permission bits do not stop), and the text of an error.

#include "base/PlatformError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <exception>

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a fixture file into the test's temporary folder and gives its path; a fixture that cannot be
// written ends the test program, since every check after it would be meaningless.
inline QString WriteTempFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    if (!WriteFile(path, bytes))
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// Makes a folder (and any missing folder above it) at path, where the code under test expects a file:
// the fault a test can make when it runs as root, whom permission bits do not stop. False when
// something is there already or the folder cannot be made.
inline bool PutFolderInPlaceOf(const QString& path)
{
    return !QFileInfo::exists(path) && QDir().mkpath(path);
}

// The text of the error an operation throws: a PlatformError's text, or what() of any other standard
// exception; empty when it throws none.
template <typename Operation> QString ErrorTextOf(Operation&& operation)
{
    try {
        operation();
    } catch (const PlatformError& error) {
        return error.Text();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return QString();
}
