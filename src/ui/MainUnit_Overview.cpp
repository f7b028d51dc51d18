// The theme overview's road into the window: it edits the open theme through the same history and
// status, and the window's own controls follow its edits.

#include "ui_MainUnit.h"

#include "ui/MainUnit.h"
#include "ui/ThemeOverview.h"

#include <QUndoStack>

QString TMainForm::ThemeFileName() const
{
    return m_ui->ED_FileName->text();
}

void TMainForm::EditTheme(const QString& text, const std::function<void(ThemeStream&)>& write)
{
    if (!m_themeStream)
        return;
    const quint64 writes = m_themeStream->WriteCount();
    // What was written is shown also when the write ends in an error half-way: it is a step.
    const auto showWritten = [&] {
        if (m_themeStream->WriteCount() == writes)
            return false;
        if (const auto* step = dynamic_cast<const ThemeEdit*>(m_history->command(m_history->index() - 1)))
            ShowStep(step->Range());
        return true;
    };
    try {
        WriteStep(text, [&] { write(*m_themeStream); });
    } catch (...) {
        showWritten();
        throw;
    }
    if (showWritten())
        SetStatus(ThemeStatus::Changed);
}

void TMainForm::ShowPictureEntry(MapIndex index)
{
    QComboBox* list = m_ui->CB_EsciZ_Type;
    const int item = list->findData(QVariant::fromValue(index));
    if (!m_themeStream || item < 0)
        return;
    ActivationHook();
    m_ui->PCtrl->setCurrentWidget(m_ui->TSheet_ThemesBG);
    list->setCurrentIndex(item);
    CB_EsciZ_TypeChange();
}

void TMainForm::MM_Child_ThemeOverviewClick()
{
    if (!m_themeStream)
        return;
    if (!m_overview)
        m_overview = new TThemeOverview(this);
    m_overview->show();
    m_overview->raise();
    m_overview->activateWindow();
}
