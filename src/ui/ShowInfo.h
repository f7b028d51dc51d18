#pragma once

#include <QString>

class QWidget;

// Every message the program itself raises: information icon, caption "Information", one OK button.
void ShowInfo(QWidget* parent, const QString& text);

// The default error box for a failed platform operation: error icon, the program's title, one OK.
void ShowError(QWidget* parent, const QString& text);
