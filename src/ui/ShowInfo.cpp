/*
 * Shows modal message boxes and returns once the user has closed them; the two kinds differ in
 * icon, caption and object name.
 */
#include "ui/ShowInfo.h"

#include <QMessageBox>

static void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
                        const QString& objectName)
{
    // The box can live on the stack because exec() blocks.
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(objectName);
    box.exec();
}

void ShowInfo(QWidget* parent, const QString& text)
{
    ShowMessage(parent, QMessageBox::Information, QStringLiteral("Information"), text, QStringLiteral("InfoBox"));
}

void ShowError(QWidget* parent, const QString& text)
{
    ShowMessage(parent, QMessageBox::Critical, QStringLiteral("Koravel"), text, QStringLiteral("ErrorBox"));
}
