// The menu "Файл" beyond its first items: the theme saved back to the file it came from, and the
// themes opened or saved last, shared by every window of the editor and with the desktop.

#include "ui_MainUnit.h"

#include "base/PathText.h"
#include "desktop/RecentThemes.h"
#include "editors/UnsavedCopy.h"
#include "theme/ThemeFile.h"
#include "ui/MainUnit.h"
#include "ui/MainUnit_Bind.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// A file name inside a menu caption: an "&" of the name is shown, not taken as an Alt letter.
QString MenuShown(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

// "1 name" to "10 name"; the number's last digit is the item's Alt letter.
QString RecentItemText(int number, const QString& path)
{
    const QString digits = QString::number(number);
    return digits.chopped(1) + u'&' + digits.right(1) + u' ' + MenuShown(FileNamePart(path));
}

// The copies kept at close live in the state folder: restoring one opens no theme of the user's.
bool IsKeptCopy(const QString& path)
{
    const QString folder = QFileInfo(StateFolder()).absoluteFilePath() + u'/';
    return QFileInfo(path).absoluteFilePath().startsWith(folder);
}

} // namespace

void TMainForm::SetupFileMenu()
{
    QMenu* file = m_ui->MM_Main_File;

    m_saveItem = new QAction(tr("Со&хранить"), this);
    m_saveItem->setObjectName(QStringLiteral("MM_Child_Save"));
    m_saveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_saveItem->setToolTip(tr("Записать тему со всеми изменениями в открытый файл, без диалога"));
    m_saveItem->setEnabled(false);
    file->insertAction(m_ui->MM_Child_SaveTheme, m_saveItem);

    m_recentMenu = new QMenu(tr("&Недавние темы"), this);
    m_recentMenu->setObjectName(QStringLiteral("MM_Main_RecentThemes"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("MM_Main_RecentThemes"));
    m_recentMenu->menuAction()->setToolTip(tr("Темы, открытые или сохранённые последними"));
    m_recentMenu->setToolTipsVisible(true);
    file->insertMenu(m_saveItem, m_recentMenu);
    // Read again before every showing: another window of the editor may have changed the list.
    connect(m_recentMenu, &QMenu::aboutToShow, this, [this] { ShowRecentThemes(); });
    ShowRecentThemes();

    Bind(m_saveItem, &QAction::triggered, &TMainForm::MM_Child_SaveClick);
}

void TMainForm::ShowRecentThemes()
{
    m_recentMenu->clear();
    const QStringList themes = ReadRecentThemes();
    for (qsizetype i = 0; i < themes.size(); ++i) {
        const QString path = themes[i];
        QAction* item = m_recentMenu->addAction(RecentItemText(int(i + 1), path));
        item->setObjectName(QStringLiteral("MM_Child_RecentTheme%1").arg(i + 1));
        item->setToolTip(QDir::toNativeSeparators(path));
        connect(item, &QAction::triggered, this, [this, path] {
            Guard(this, [&] { OpenRecentTheme(path); });
            Guard(this, [this] { ShowUnwrittenMarks(); });
        });
    }
    m_recentMenu->addSeparator();
    QAction* clear = m_recentMenu->addAction(tr("&Очистить список"));
    clear->setObjectName(QStringLiteral("MM_Child_ClearRecentThemes"));
    clear->setToolTip(tr("Убрать все темы из этого списка; сами файлы остаются"));
    clear->setEnabled(!themes.isEmpty());
    Bind(clear, &QAction::triggered, &TMainForm::MM_Child_ClearRecentThemesClick);
}

void TMainForm::OpenRecentTheme(const QString& path)
{
    // A file gone since, or no theme any more, leaves the list; the load says why.
    if (!IsThemeSize(FileSizeOf(path))) {
        RemoveRecentTheme(path);
        ShowRecentThemes();
    }
    LoadTheme(path);
}

void TMainForm::MM_Child_ClearRecentThemesClick()
{
    ClearRecentThemes();
    ShowRecentThemes();
}

void TMainForm::RememberTheme(const QString& path)
{
    if (IsKeptCopy(path))
        return;
    // Written in the background; the submenu reads the list again, once written, when it is next shown.
    RememberRecentTheme({QFileInfo(path).absoluteFilePath(), QStringLiteral("application/x-koravel-sty"),
                         QStringLiteral("Koravel"), QStringLiteral("'koravel %u'"), QDateTime::currentDateTimeUtc()});
}

void TMainForm::SaveThemeTo(const QString& path)
{
    m_themeStream->Save(path);
    SetStatus(ThemeStatus::Saved);
    MarkSaved();
    RememberTheme(path);
}

void TMainForm::MM_Child_SaveClick()
{
    if (!m_themeStream)
        return;
    // The file the title names; with its folder gone there is nowhere to put it back, so the user chooses.
    const QString path = m_themePath;
    if (path.isEmpty() || IsKeptCopy(path) || !QFileInfo(path).absoluteDir().exists()) {
        btn_SaveThemeClick();
        return;
    }
    SaveThemeTo(path);
}
