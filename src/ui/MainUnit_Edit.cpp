// The menu "Правка": undo and redo of every write into the theme, and the theme kept when the window
// closed with changes that no file holds.

#include "ui/MainUnit.h"
#include "ui_MainUnit.h"

#include "base/PathText.h"
#include "base/PlatformError.h"
#include "editors/ColorEntry.h"
#include "editors/FontWeight.h"
#include "editors/StreamAddress.h"
#include "editors/UnsavedCopy.h"
#include "pictures/PictureSlot.h"
#include "theme/ThemeLayout.h"
#include "ui/MainUnit_Bind.h"
#include "ui/MenuOrder.h"

#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include <new>

void TMainForm::SetupEditMenu()
{
    m_history = new QUndoStack(this);
    m_history->setObjectName(QStringLiteral("EditHistory"));
    m_history->setUndoLimit(HistoryLimit);

    auto* menu = new QMenu(tr("П&равка"), this);
    menu->setObjectName(QStringLiteral("MM_Main_Edit"));
    menu->setToolTipsVisible(true);

    m_undoItem = menu->addAction(QString());
    m_undoItem->setObjectName(QStringLiteral("MM_Child_Undo"));
    m_undoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_undoItem->setToolTip(tr("Отменить последнее изменение темы"));

    m_redoItem = menu->addAction(QString());
    m_redoItem->setObjectName(QStringLiteral("MM_Child_Redo"));
    m_redoItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    m_redoItem->setToolTip(tr("Снова внести в тему изменение, отменённое последним"));

    QAction* separator = menu->addSeparator();
    separator->setObjectName(QStringLiteral("MM_Child_SepEdit"));

    m_restoreItem = menu->addAction(tr("&Вернуть несохранённую тему"));
    m_restoreItem->setObjectName(QStringLiteral("MM_Child_RestoreUnsaved"));
    m_restoreItem->setToolTip(tr("Открыть тему, изменения которой не были сохранены при закрытии программы"));
    m_restoreItem->setVisible(HasUnsavedCopy());

    InsertMainMenu(menuBar(), menu);

    Bind(m_undoItem, &QAction::triggered, &TMainForm::MM_Child_UndoClick);
    Bind(m_redoItem, &QAction::triggered, &TMainForm::MM_Child_RedoClick);
    Bind(m_restoreItem, &QAction::triggered, &TMainForm::MM_Child_RestoreUnsavedClick);
    ShowEditMenu();
}

// A step's name inside a menu caption: an "&" of a map's description is shown, not taken as a mnemonic.
static QString Shown(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

void TMainForm::ShowEditMenu()
{
    // Called after every change of the history rather than on its signals: a push that drops the
    // oldest step leaves the index where it was, and the stack then signals nothing.
    const bool canUndo = m_history->canUndo();
    m_undoItem->setEnabled(canUndo);
    m_undoItem->setText(canUndo ? tr("&Отменить: %1").arg(Shown(m_history->undoText())) : tr("&Отменить"));
    const bool canRedo = m_history->canRedo();
    m_redoItem->setEnabled(canRedo);
    m_redoItem->setText(canRedo ? tr("&Повторить: %1").arg(Shown(m_history->redoText())) : tr("&Повторить"));
}

void TMainForm::StartHistory(const QString& path)
{
    m_history->clear();
    m_cleanStatus = ThemeStatus::Loaded;
    m_themePath = path;
    m_restored = false;
    ++m_loads;
    ShowEditMenu();
}

void TMainForm::MarkSaved()
{
    m_history->setClean();
    m_cleanStatus = ThemeStatus::Saved;
    if (m_restored) { // the kept copy is now a file of the user's choice
        m_restored = false;
        RemoveUnsavedCopy();
        m_restoreItem->setVisible(HasUnsavedCopy());
    }
}

void TMainForm::WriteStep(const QString& text, const std::function<void()>& write)
{
    try {
        RecordWrite(*m_themeStream, m_history, text, write);
    } catch (...) {
        ShowEditMenu(); // a write that failed half-way is a step all the same
        throw;
    }
    ShowEditMenu();
}

void TMainForm::MM_Child_UndoClick()
{
    if (!m_themeStream)
        return;
    const std::optional<EditRange> range = UndoStep(*m_history);
    ShowEditMenu();
    if (range)
        ShowStep(*range);
}

void TMainForm::MM_Child_RedoClick()
{
    if (!m_themeStream)
        return;
    const std::optional<EditRange> range = RedoStep(*m_history);
    ShowEditMenu();
    if (range)
        ShowStep(*range);
}

void TMainForm::ShowStep(const EditRange& range)
{
    // A step taken or taken back writes: the theme is changed, unless it is back where the file is.
    SetStatus(m_history->isClean() ? m_cleanStatus : ThemeStatus::Changed);

    using namespace ThemeLayout;
    ThemeStream& theme = *m_themeStream;
    if (range.Touches(NameOffset, NameLength))
        m_ui->ED_ThemeName->setText(ReadShownField(theme, TextField::ThemeName));
    if (range.Touches(ClockOffset, ClockLength))
        m_ui->ED_ClockName->setText(ReadShownField(theme, TextField::Clock));
    if (range.Touches(DialOffset, DialLength)) {
        m_ui->ED_DialPath->setText(ReadShownField(theme, TextField::Dial));
        const bool named = !m_ui->ED_DialPath->text().isEmpty();
        m_ui->btn_ClearDialPath->setEnabled(named);
        m_ui->Btn_SaveDialName->setEnabled(named && m_ui->CBox_IsAddNewDialPath->isChecked());
    }

    if (const std::optional<quint64> address = m_color.address) {
        if (range.Touches(qint64(*address), 3) && OffsetInside(theme, *address, 3))
            ShowStoredColor();
        if (range.Touches(qint64(*address) + TransparencyDistance, 1) && OffsetInside(theme, *address, TransparencyDistance + 1))
            m_ui->TB_Transp->setValue(ReadTransparency(theme, *address));
    }
    if (const std::optional<quint64> address = m_fontBold.address) {
        if (range.Touches(qint64(*address), 1) && OffsetInside(theme, *address, 1))
            m_ui->CB_FontBold->setChecked(ReadFontWeight(theme, *address));
    }
    if (m_pictureTarget && m_viewShowsSlot && range.Touches(qint64(m_pictureTarget->address), PictureSlotLength)) {
        if (m_pictureTarget->FitsTheme(theme.Size())) {
            ShowPicture(DecodePictureSlot(theme, qint64(m_pictureTarget->address)));
            m_viewShowsSlot = true;
        } else {
            ShowPicture(QImage());
        }
    }
}

void TMainForm::KeepUnsavedWork()
{
    if (!m_themeStream)
        return; // nothing was opened: a copy kept by an earlier run stays for the next one
    try {
        if (!m_history->isClean() || m_restored)
            KeepUnsavedCopy(*m_themeStream, {m_themePath, QDateTime::currentDateTimeUtc()});
        else
            RemoveUnsavedCopy();
    } catch (const PlatformError&) {
        // A copy that cannot be written never keeps the window from closing.
    } catch (const std::bad_alloc&) {
    }
}

void TMainForm::MM_Child_RestoreUnsavedClick()
{
    const std::optional<UnsavedCopyNote> note = ReadUnsavedNote();
    const quint64 loads = m_loads;
    LoadTheme(UnsavedCopyPath());
    m_restoreItem->setVisible(HasUnsavedCopy());
    if (m_loads == loads)
        return;
    m_restored = true;
    m_themePath = note ? note->theme : QString();
    if (note) {
        const QString fileName = FileNamePart(note->theme);
        m_ui->ED_FileName->setText(fileName);
        setWindowTitle(QStringLiteral("Koravel [%1]").arg(fileName));
    }
}
