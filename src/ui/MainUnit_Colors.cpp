// The colour entries on the tab "Редактор темы": the colour a theme holds at a map address, its
// transparency eight bytes further on, and a new colour chosen in the colour dialog.

#include "ui_MainUnit.h"

#include "editors/ColorEntry.h"
#include "ui/ClearMemo.h"
#include "ui/MainUnit.h"
#include "ui/MainUnit_Bind.h"

#include <QColorDialog>

// Shows the colour stored for a picked map entry and writes a new colour or transparency back to
// the theme. PickEntry fills m_color, and both write handlers return early while it holds no
// address. The new colour waits in the SP_NewColor swatch and the ED_NewColor_24BiT text until it
// is saved. Both writes go through WriteStep, so they join the edit history, and the status turns
// to Changed afterwards.
constexpr ScreenColor White = MakeScreenColor(255, 255, 255);

// The palette's Window role doubles as storage: SwatchColor reads the colour back from it, so both
// must use the same role.
static void SetSwatch(QFrame* swatch, ScreenColor color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    swatch->setPalette(palette);
}

static ScreenColor SwatchColor(const QFrame* swatch)
{
    return FromQColor(swatch->palette().color(QPalette::Window));
}

void TMainForm::BindColors()
{
    // QComboBox::activated fires only on a user's choice, so setCurrentIndex in a reset does not
    // run the handler; the slider's valueChanged also fires for setValue from code.
    Bind(m_ui->CB_ColorInFile, &QComboBox::activated, &TMainForm::CB_ColorInFileChange);
    Bind(m_ui->Btn_ChooseColor, &QPushButton::clicked, &TMainForm::Btn_ChooseColorClick);
    Bind(m_ui->Btn_SaveColorToFile, &QPushButton::clicked, &TMainForm::Btn_SaveColorToFileClick);
    Bind(m_ui->TB_Transp, &QSlider::valueChanged, &TMainForm::TB_TranspChange);
    Bind(m_ui->Btn_SaveTranspToMem, &QPushButton::clicked, &TMainForm::Btn_SaveTranspToMemClick);
}

void TMainForm::ResetColorSelection()
{
    ClearMemo(m_ui->Memo_ColorDesc);
    m_ui->CB_ColorInFile->setCurrentIndex(-1);
    m_color.Reset();
    m_ui->Btn_SaveColorToFile->setEnabled(false);
}

void TMainForm::ResetColorView()
{
    SetSwatch(m_ui->SH_ColorInMem, White);
    SetSwatch(m_ui->SP_NewColor, White);
    m_ui->ED_ColorInFile_24BiT->clear();
    m_ui->ED_NewColor_24BiT->clear();
    m_ui->TB_Transp->setValue(0); // the label follows through TB_TranspChange; enabled stays as it was
    m_ui->Btn_SaveTranspToMem->setEnabled(false);
}

void TMainForm::CB_ColorInFileChange()
{
    if (m_ui->CB_ColorInFile->currentIndex() < 0)
        return;
    const std::optional<PickedEntry> picked = PickEntry(MapKind::Colors, m_color);
    if (!picked)
        return;
    m_ui->Memo_ColorDesc->setPlainText(picked->description);
    // Needs the address that PickEntry has just put into m_color, so it cannot run before the pick
    // succeeds.
    ShowStoredColor();

    // An entry among the theme's last eight bytes has no transparency inside it: the read throws, and
    // its save button stays off so that nothing is written there.
    m_ui->Btn_SaveTranspToMem->setEnabled(false);
    m_ui->TB_Transp->setValue(ReadTransparency(*m_themeStream, *m_color.address));
    m_ui->TB_Transp->setEnabled(true);
    m_ui->Btn_SaveTranspToMem->setEnabled(true);

    // The new colour survives a change of entry, so one chosen colour can be written to several
    // entries in turn.
    if (!m_ui->ED_NewColor_24BiT->text().isEmpty())
        m_ui->Btn_SaveColorToFile->setEnabled(true);
}

void TMainForm::ShowStoredColor()
{
    const ColorEntryView shown = ReadColorEntry(*m_themeStream, *m_color.address);
    m_ui->ED_ColorInFile_24BiT->setText(shown.colorText);
    SetSwatch(m_ui->SH_ColorInMem, shown.swatch);
}

void TMainForm::Btn_ChooseColorClick()
{
    ClrDlg()->setCurrentColor(ToQColor(m_chosenColor));
    if (ClrDlg()->exec() != QDialog::Accepted)
        return;
    m_chosenColor = FromQColor(ClrDlg()->selectedColor());
    SetSwatch(m_ui->SP_NewColor, m_chosenColor);
    m_ui->ED_NewColor_24BiT->setText(ColorTextFromScreenColor(m_chosenColor));
    // Saving needs both an entry and a new colour; whichever comes second enables the button, here
    // or in CB_ColorInFileChange.
    if (m_color.address)
        m_ui->Btn_SaveColorToFile->setEnabled(true);
}

void TMainForm::Btn_SaveColorToFileClick()
{
    const QString colorText = m_ui->ED_NewColor_24BiT->text();
    if (!m_color.address || colorText.isEmpty())
        return;
    // The step is named after the selection's own item, the one whose address is written, not the
    // list's current index.
    WriteStep(tr("цвет (%1)").arg(m_ui->CB_ColorInFile->itemText(m_color.item)),
              [&] { WriteColor(*m_themeStream, *m_color.address, colorText); });
    // Reached only when the write did not throw, so the stored colour's controls keep the old
    // value after a failure.
    SetSwatch(m_ui->SH_ColorInMem, SwatchColor(m_ui->SP_NewColor));
    m_ui->ED_ColorInFile_24BiT->setText(colorText);
    SetStatus(ThemeStatus::Changed);
}

void TMainForm::TB_TranspChange()
{
    m_ui->lbl_Transp->setText(TransparencyLabelText(m_ui->TB_Transp->value()));
    m_ui->lbl_Transp->adjustSize();
}

void TMainForm::Btn_SaveTranspToMemClick()
{
    if (!m_color.address)
        return;
    // Set inside the lambda; when it stays false, the status is left as it was.
    bool written = false;
    WriteStep(tr("прозрачность (%1)").arg(m_ui->CB_ColorInFile->itemText(m_color.item)),
              [&] { written = WriteTransparency(*m_themeStream, *m_color.address, m_ui->TB_Transp->value()); });
    if (!written)
        return;
    SetStatus(ThemeStatus::Changed);
}
