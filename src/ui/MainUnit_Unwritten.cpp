// Edits not yet in the theme: while a text field, the new colour or the font-weight box holds a value
// other than the one the theme's bytes give at its place, that field's own save button says so.

#include "ui_MainUnit.h"

#include "editors/ColorEntry.h"
#include "editors/FontWeight.h"
#include "editors/StreamAddress.h"
#include "ui/MainUnit.h"

#include <QVariant>

namespace {

const char* const PlainToolTip = "koravelPlainToolTip";
const char* const Unwritten = "koravelUnwritten";

// A bold caption and a tooltip that says what pressing does; both go back when it no longer holds.
void MarkUnwritten(QPushButton* button, bool unwritten)
{
    if (button->property(Unwritten).toBool() == unwritten)
        return;
    if (unwritten) {
        button->setProperty(PlainToolTip, button->toolTip());
        QFont bold;
        bold.setBold(true); // only the weight is set: the rest stays the window's
        button->setFont(bold);
        button->setToolTip(QCoreApplication::translate("TMainForm", "Не записано в тему: нажмите, чтобы записать"));
    } else {
        button->setFont(QFont());
        button->setToolTip(button->property(PlainToolTip).toString());
    }
    button->setProperty(Unwritten, unwritten);
}

// The text as the theme's bytes show it in its field, against the text its edit holds.
bool Differs(ThemeStream& theme, TextField field, const QString& text)
{
    return ReadShownField(theme, field) != text;
}

} // namespace

void TMainForm::ShowUnwrittenMarks()
{
    const bool open = m_themeStream.has_value();
    MarkUnwritten(m_ui->Btn_SaveThemeName,
                  open && Differs(*m_themeStream, TextField::ThemeName, m_ui->ED_ThemeName->text()));
    MarkUnwritten(m_ui->Btn_SaveClockName,
                  open && Differs(*m_themeStream, TextField::Clock, m_ui->ED_ClockName->text()));
    MarkUnwritten(m_ui->Btn_SaveDialName, open && Differs(*m_themeStream, TextField::Dial, m_ui->ED_DialPath->text()));

    // The new colour against the colour entry chosen now; with no entry there is nothing to differ from.
    bool colorUnwritten = false;
    const QString newColor = m_ui->ED_NewColor_24BiT->text();
    if (open && m_color.address && !newColor.isEmpty() && OffsetInside(*m_themeStream, *m_color.address, 3))
        colorUnwritten = ReadColorEntry(*m_themeStream, *m_color.address).colorText != newColor;
    MarkUnwritten(m_ui->Btn_SaveColorToFile, colorUnwritten);

    bool boldUnwritten = false;
    if (open && m_fontBold.address && OffsetInside(*m_themeStream, *m_fontBold.address, 1))
        boldUnwritten = ReadFontWeight(*m_themeStream, *m_fontBold.address) != m_ui->CB_FontBold->isChecked();
    MarkUnwritten(m_ui->Btn_SaveFontBoldToFile, boldUnwritten);
}
