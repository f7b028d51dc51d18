#pragma once

// Map files written for a main window under test, and entry lists picked from as a user does.

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

// Writes a map file as the editor expects it: code page 1251.
inline bool WriteMapFile(const QString& path, const QString& text)
{
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Opens the list, moves to the item and presses Enter, so the list reports the user's choice.
inline void Pick(QComboBox* list, int item)
{
    list->showPopup();
    QAbstractItemView* view = list->view();
    view->setCurrentIndex(list->model()->index(item, list->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
}
