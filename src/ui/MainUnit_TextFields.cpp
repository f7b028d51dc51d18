// The theme name and the screensaver and dial-screen references on the first tab.

#include "ui_MainUnit.h"

#include "base/PathText.h"
#include "theme/ThemeFile.h"
#include "ui/DialogFilter.h"
#include "ui/MainUnit.h"
#include "ui/MainUnit_Bind.h"
#include "ui/ShowInfo.h"

// Joins three text fields of the form, the theme name and the screensaver and dial file names, to
// the theme held in memory. ShowTextFields reads them from m_themeStream; typing or choosing a
// file changes only the edits and their counters. A save button passes the edit's text to a writer
// inside WriteStep, and ShowSaveOutcome turns the result into a status or a message. Showing,
// saving and clearing dereference m_themeStream, so they need an open theme.
void TMainForm::BindTextFields()
{
    Bind(m_ui->ED_ThemeName, &QLineEdit::textChanged, &TMainForm::ED_ThemeNameChange);
    Bind(m_ui->ED_ClockName, &QLineEdit::textChanged, &TMainForm::ED_ClockNameChange);
    Bind(m_ui->ED_DialPath, &QLineEdit::textChanged, &TMainForm::ED_DialPathChange);
    Bind(m_ui->Btn_SaveThemeName, &QPushButton::clicked, &TMainForm::Btn_SaveThemeNameClick);
    Bind(m_ui->btn_OpenWallpaperFile, &QPushButton::clicked, &TMainForm::btn_OpenWallpaperFileClick);
    Bind(m_ui->Btn_SaveClockName, &QPushButton::clicked, &TMainForm::Btn_SaveClockNameClick);
    Bind(m_ui->btn_OpenDialFile, &QPushButton::clicked, &TMainForm::btn_OpenDialFileClick);
    Bind(m_ui->CBox_IsAddNewDialPath, &QCheckBox::toggled, &TMainForm::CBox_IsAddNewDialPathClick);
    Bind(m_ui->Btn_SaveDialName, &QPushButton::clicked, &TMainForm::Btn_SaveDialNameClick);
    Bind(m_ui->btn_ClearDialPath, &QPushButton::clicked, &TMainForm::btn_ClearDialPathClick);
}

void TMainForm::EnableTextBlock()
{
    // The two dial buttons, choose and save, are left out because they follow the check box, not
    // the mere presence of a theme.
    m_ui->Btn_SaveThemeName->setEnabled(true);
    m_ui->btn_OpenWallpaperFile->setEnabled(true);
    m_ui->Btn_SaveClockName->setEnabled(true);
    m_ui->CBox_IsAddNewDialPath->setEnabled(true);
    // Unticking emits toggled only if the box was ticked; CBox_IsAddNewDialPathClick then turns
    // both dial buttons off.
    m_ui->CBox_IsAddNewDialPath->setChecked(false);
}

void TMainForm::ShowTextFields()
{
    // setText emits textChanged when the text differs, so the counters follow without a call from
    // here.
    m_ui->ED_ThemeName->setText(ReadShownField(*m_themeStream, TextField::ThemeName));
    m_ui->ED_ClockName->setText(ReadShownField(*m_themeStream, TextField::Clock));
    m_ui->ED_DialPath->setText(ReadShownField(*m_themeStream, TextField::Dial));
    if (!m_ui->ED_DialPath->text().isEmpty())
        m_ui->btn_ClearDialPath->setEnabled(true);
}

void TMainForm::ED_ThemeNameChange()
{
    m_ui->lbl_ThemeName_CharsCounter->setText(CounterText(m_ui->ED_ThemeName->text()));
    // Outside a layout a label keeps its old size when its text changes, so it is fitted to the
    // new count here.
    m_ui->lbl_ThemeName_CharsCounter->adjustSize();
}

void TMainForm::ED_ClockNameChange()
{
    m_ui->lbl_ClockName_CharsCounter->setText(CounterText(m_ui->ED_ClockName->text()));
    m_ui->lbl_ClockName_CharsCounter->adjustSize();
}

void TMainForm::ED_DialPathChange()
{
    m_ui->lbl_DialNameCharsCounter->setText(CounterText(m_ui->ED_DialPath->text()));
    m_ui->lbl_DialNameCharsCounter->adjustSize();
}

void TMainForm::Btn_SaveThemeNameClick()
{
    // Starting from NothingToWrite keeps ShowSaveOutcome silent if the step ends without assigning
    // an outcome.
    SaveOutcome outcome {SaveOutcome::Result::NothingToWrite, {}};
    WriteStep(tr("название темы"), [&] { outcome = SaveThemeName(*m_themeStream, m_ui->ED_ThemeName->text()); });
    ShowSaveOutcome(outcome);
}

void TMainForm::SaveFileReference(TextField field, const QString& name)
{
    // Any field but Dial is described as the screensaver file, so only Clock and Dial belong here.
    const QString text = field == TextField::Dial ? tr("файл набора номера") : tr("файл заставки");
    SaveOutcome outcome {SaveOutcome::Result::NothingToWrite, {}};
    // The leading :: is needed: inside this method the plain name finds the member, not the free
    // function that writes.
    WriteStep(text, [&] { outcome = ::SaveFileReference(*m_themeStream, field, name); });
    ShowSaveOutcome(outcome);
}

void TMainForm::ShowSaveOutcome(const SaveOutcome& outcome)
{
    switch (outcome.result) {
    case SaveOutcome::Result::Written:
        SetStatus(ThemeStatus::Changed);
        break;
    case SaveOutcome::Result::Refused:
        ShowInfo(this, outcome.refusal);
        break;
    case SaveOutcome::Result::NothingToWrite:
        break;
    }
}

void TMainForm::btn_OpenWallpaperFileClick()
{
    const QString filter = QStringList {DialogFilter::ClockSupported(),
                                        DialogFilter::Swf(),
                                        DialogFilter::Bmp(),
                                        DialogFilter::Jpg(),
                                        DialogFilter::Gif(),
                                        DialogFilter::Png()}
                               .join(u'|');
    // Only the name without its folder goes into the edit, and the theme stays as it was until the
    // save button is pressed.
    if (const auto path = ChooseFile(OD(), filter))
        m_ui->ED_ClockName->setText(FileNamePart(*path));
}

void TMainForm::Btn_SaveClockNameClick()
{
    SaveFileReference(TextField::Clock, m_ui->ED_ClockName->text());
}

void TMainForm::btn_OpenDialFileClick()
{
    if (const auto path = ChooseFile(OD(), DialogFilter::Swf())) {
        m_ui->ED_DialPath->setText(FileNamePart(*path));
        // ED_DialPathChange updates only the counter, so the save button has to be enabled here.
        m_ui->Btn_SaveDialName->setEnabled(true);
    }
}

void TMainForm::CBox_IsAddNewDialPathClick()
{
    const bool ticked = m_ui->CBox_IsAddNewDialPath->isChecked();
    m_ui->btn_OpenDialFile->setEnabled(ticked);
    // Ticked with an empty field, the box enables choosing but not saving; picking a file then
    // enables saving.
    m_ui->Btn_SaveDialName->setEnabled(ticked && !m_ui->ED_DialPath->text().isEmpty());
}

void TMainForm::Btn_SaveDialNameClick()
{
    SaveFileReference(TextField::Dial, m_ui->ED_DialPath->text());
}

void TMainForm::btn_ClearDialPathClick()
{
    // The controls change only after the step returns, so an exception leaving it would keep the
    // field and buttons as they were.
    WriteStep(tr("удаление набора номера"), [this] { ClearDialReference(*m_themeStream); });
    m_ui->btn_ClearDialPath->setEnabled(false);
    m_ui->Btn_SaveDialName->setEnabled(false);
    m_ui->ED_DialPath->clear();
}
