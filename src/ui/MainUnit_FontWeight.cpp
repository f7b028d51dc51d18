// The font-weight flags on the tab "Редактор темы": one byte at a map address, 1 for bold.

#include "ui_MainUnit.h"

#include "editors/FontWeight.h"
#include "ui/ClearMemo.h"
#include "ui/MainUnit.h"
#include "ui/MainUnit_Bind.h"

void TMainForm::BindFontWeight()
{
    Bind(m_ui->CB_FontBoldInFile, &QComboBox::activated, &TMainForm::CB_FontBoldInFileChange);
    Bind(m_ui->CB_FontBold, &QCheckBox::toggled, &TMainForm::CB_FontBoldClick);
    Bind(m_ui->Btn_SaveFontBoldToFile, &QPushButton::clicked, &TMainForm::Btn_SaveFontBoldToFileClick);
}

void TMainForm::ResetFontWeight()
{
    m_ui->CB_FontBoldInFile->setCurrentIndex(-1);
    m_fontBold.Reset();
    m_ui->CB_FontBold->setChecked(false); // may enable the save button through CB_FontBoldClick
    m_ui->CB_FontBold->setEnabled(false);
    m_ui->Btn_SaveFontBoldToFile->setEnabled(false);
    ClearMemo(m_ui->Memo_FontBoldDesc);
}

void TMainForm::CB_FontBoldInFileChange()
{
    if (m_ui->CB_FontBoldInFile->currentIndex() < 0)
        return;
    const std::optional<PickedEntry> picked = PickEntry(MapKind::FontBold, m_fontBold);
    if (!picked)
        return;
    m_ui->CB_FontBold->setEnabled(true);
    m_ui->Memo_FontBoldDesc->setPlainText(picked->description);
    // A change of the box's state enables the save button, as a click does; the same state does not.
    m_ui->CB_FontBold->setChecked(ReadFontWeight(*m_themeStream, *m_fontBold.address));
}

void TMainForm::CB_FontBoldClick()
{
    m_ui->Btn_SaveFontBoldToFile->setEnabled(true);
}

void TMainForm::Btn_SaveFontBoldToFileClick()
{
    if (!m_fontBold.address)
        return;
    WriteStep(tr("жирность (%1)").arg(m_ui->CB_FontBoldInFile->itemText(m_fontBold.item)),
              [&] { WriteFontWeight(*m_themeStream, *m_fontBold.address, m_ui->CB_FontBold->isChecked()); });
    SetStatus(ThemeStatus::Changed);
}
