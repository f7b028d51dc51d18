// The menu "Правка": undo and redo of every write into the theme, and the theme kept when the window
// closed with changes that no file holds.

#include "ui_MainUnit.h"

#include "base/PathText.h"
#include "base/PlatformError.h"
#include "editors/ColorEntry.h"
#include "editors/CopyKeeper.h"
#include "editors/FontWeight.h"
#include "editors/StreamAddress.h"
#include "editors/UnsavedCopy.h"
#include "pictures/PictureSlot.h"
#include "theme/ThemeLayout.h"
#include "ui/MainUnit.h"
#include "ui/MainUnit_Bind.h"
#include "ui/MenuOrder.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include <cstdlib>
#include <new>
#include <utility>

// The title's mark at start, while copies of earlier work wait in the restore submenu.
static const QString WaitingMark = QStringLiteral(" \u25CF");

void TMainForm::SetupEditMenu()
{
    m_history = new QUndoStack(this);
    m_history->setObjectName(QStringLiteral("EditHistory"));
    m_history->setUndoLimit(HistoryLimit);
    m_keeper = new CopyKeeper([this] { return CopySnapshot(); }, CopyKeeper::DefaultDelay, this);
    // Whatever marks the history as written to a file (every save does) leads to the copy's removal.
    connect(m_history, &QUndoStack::cleanChanged, m_keeper, &CopyKeeper::Changed);
    connect(m_keeper, &CopyKeeper::WriteFailed, this, [](const QString& text) {
        qWarning("%s", qUtf8Printable(text)); // the work goes on; the older copy stays as it was
    });

    m_editMenu = new QMenu(tr("П&равка"), this);
    QMenu* menu = m_editMenu;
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

    m_restoreMenu = new QMenu(tr("&Вернуть несохранённую тему"), menu);
    m_restoreMenu->setObjectName(QStringLiteral("MM_Child_RestoreUnsaved_List"));
    m_restoreMenu->setToolTipsVisible(true);
    m_restoreItem = menu->addMenu(m_restoreMenu);
    m_restoreItem->setObjectName(QStringLiteral("MM_Child_RestoreUnsaved"));
    m_restoreItem->setToolTip(tr("Открыть тему, изменения которой не были сохранены при закрытии программы"));

    InsertMainMenu(menuBar(), menu);

    Bind(m_undoItem, &QAction::triggered, &TMainForm::MM_Child_UndoClick);
    Bind(m_redoItem, &QAction::triggered, &TMainForm::MM_Child_RedoClick);
    // The list is read anew each time the menu opens; the mark of waiting copies has then been seen.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        m_editMenu->setTitle(tr("П&равка"));
        ShowKeptCopies();
    });

    PruneKeptCopies(QDateTime::currentDateTimeUtc());
    ShowKeptCopies();
    if (m_restoreItem->isVisible()) // said once, without a question: the title is marked
        menu->setTitle(menu->title() + WaitingMark);
    ShowEditMenu();
}

void TMainForm::ShowKeptCopies()
{
    m_restoreMenu->clear();
    const QString own = m_copyPath.isEmpty() ? QString() : QFileInfo(m_copyPath).absoluteFilePath();
    for (const KeptCopy& copy : KeptCopies()) {
        if (copy.path == own)
            continue; // the open theme's own copy: it holds what the window shows
        const QString when = QLocale().toString(copy.note.keptAt.toLocalTime(), QLocale::ShortFormat);
        QString name = FileNamePart(copy.note.theme);
        QAction* item = m_restoreMenu->addAction(tr("%1 — %2").arg(name.replace(u'&', QStringLiteral("&&")), when));
        item->setToolTip(QDir::toNativeSeparators(copy.note.theme));
        item->setData(copy.path);
        const QString path = copy.path;
        connect(item, &QAction::triggered, this,
                [this, path] { Guard(this, [&] { MM_Child_RestoreUnsavedClick(path); }); });
    }
    m_restoreItem->setVisible(!m_restoreMenu->isEmpty());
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
    m_keeper->Changed(); // the copy follows the history within a second
}

void TMainForm::StartHistory(const QString& path)
{
    m_history->clear();
    m_cleanStatus = ThemeStatus::Loaded;
    m_themePath = path;
    m_restored = false;
    m_restoredSteps = 0;
    // A copy of its own for every theme taken in, even for the same file taken in again.
    QDateTime moment = QDateTime::currentDateTimeUtc();
    if (m_lastCopyMoment.isValid() && moment <= m_lastCopyMoment)
        moment = m_lastCopyMoment.addMSecs(1);
    m_lastCopyMoment = moment;
    m_copyPath = NewKeptCopyPath(path, moment);
    m_copyMayExist = false;
    ++m_loads;
    ShowEditMenu();
}

void TMainForm::MarkSaved()
{
    m_history->setClean();
    m_cleanStatus = ThemeStatus::Saved;
    m_restored = false; // a restored copy is now a file of the user's choice
    m_restoredSteps = 0;
    m_keeper->KeepNow(); // the theme is the state on file: its copy goes at once
    ShowKeptCopies();
}

void TMainForm::WriteStep(const QString& text, const std::function<void()>& write)
{
    try {
        RecordWrite(*m_themeStream, m_history, text, write);
    } catch (...) {
        ShowEditMenu(); // a write that failed half-way is a step all the same
        emit ThemeChanged();
        throw;
    }
    ShowEditMenu();
    emit ThemeChanged();
}

void TMainForm::MM_Child_UndoClick()
{
    if (!m_themeStream)
        return;
    const std::optional<EditRange> range = UndoStep(*m_history);
    ShowEditMenu();
    if (range)
        ShowStep(*range);
    emit ThemeChanged();
}

void TMainForm::MM_Child_RedoClick()
{
    if (!m_themeStream)
        return;
    const std::optional<EditRange> range = RedoStep(*m_history);
    ShowEditMenu();
    if (range)
        ShowStep(*range);
    emit ThemeChanged();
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
        if (range.Touches(qint64(*address) + TransparencyDistance, 1)
            && OffsetInside(theme, *address, TransparencyDistance + 1))
            m_ui->TB_Transp->setValue(ReadTransparency(theme, *address));
    }
    if (const std::optional<quint64> address = m_fontBold.address) {
        if (range.Touches(qint64(*address), 1) && OffsetInside(theme, *address, 1))
            m_ui->CB_FontBold->setChecked(ReadFontWeight(theme, *address));
    }
    if (m_pictureTarget && m_viewShowsSlot && range.Touches(qint64(m_pictureTarget->address), PictureSlotLength)) {
        if (m_pictureTarget->Refusal(theme.Size()).isEmpty()) {
            ShowPicture(DecodePictureSlot(theme, qint64(m_pictureTarget->address)));
            m_viewShowsSlot = true;
        } else {
            ShowPicture(QImage());
        }
    }
}

std::optional<CopyJob> TMainForm::CopySnapshot()
{
    if (!m_themeStream || m_copyPath.isEmpty())
        return std::nullopt;
    if (m_history->isClean() && !m_restored) {
        // Back at the state on file: the copy goes, if there is one to go.
        if (!std::exchange(m_copyMayExist, false))
            return std::nullopt;
        return CopyJob {m_copyPath, {}, {}, false};
    }
    m_copyMayExist = true;
    const int clean = m_history->cleanIndex();
    const int steps = clean >= 0 ? std::abs(m_history->index() - clean) : m_history->index();
    return CopyJob {m_copyPath,
                    m_themeStream->Bytes(),
                    {m_themePath, QDateTime::currentDateTimeUtc(), m_restoredSteps + steps},
                    true};
}

void TMainForm::KeepUnsavedWork()
{
    m_keeper->KeepNow();
    m_keeper->Wait();
}

void TMainForm::MM_Child_RestoreUnsavedClick(const QString& copyPath)
{
    const KeptCopy kept = KeptCopyAt(copyPath);
    const quint64 loads = m_loads;
    LoadTheme(copyPath);
    if (m_loads != loads) {
        // The copy is kept on under its own name as it is edited further; it differs from its file.
        m_restored = true;
        m_themePath = kept.note.theme;
        m_copyPath = copyPath;
        m_copyMayExist = true;
        m_restoredSteps = kept.note.steps;
        m_cleanStatus = ThemeStatus::Changed;
        SetStatus(ThemeStatus::Changed);
        const QString fileName = FileNamePart(kept.note.theme);
        m_ui->ED_FileName->setText(fileName);
        setWindowTitle(QStringLiteral("Koravel [%1]").arg(fileName));
    }
    ShowKeptCopies();
}
