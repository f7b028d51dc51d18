// The Service menu: the user's own maps folder, the map check and the theme overview.

#include "ui/MainUnit.h"
#include "ui_MainUnit.h"

#include "maps/MapCheck.h"
#include "maps/MapLookup.h"
#include "ui/MainUnit_Bind.h"
#include "ui/MapCheckDialog.h"
#include "ui/MenuOrder.h"
#include "ui/ShowInfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QUrl>

static QAction* AddMenuItem(QMenu* menu, const char* name, const QString& text, const QString& toolTip)
{
    QAction* item = menu->addAction(text);
    item->setObjectName(QLatin1String(name));
    item->setToolTip(toolTip);
    return item;
}

void TMainForm::SetupToolsMenu()
{
    auto* menu = new QMenu(tr("&Сервис"), this);
    menu->setObjectName(QStringLiteral("MM_Main_Tools"));
    menu->setToolTipsVisible(true);
    QAction* openFolder = AddMenuItem(
        menu, "MM_Child_OpenMapsFolder", tr("&Открыть папку карт"),
        tr("Открыть в файловом менеджере вашу папку карт (%1): файлы карт, которых нет в папке программы, "
           "берутся оттуда")
            .arg(QDir::toNativeSeparators(UserMapsFolder())));
    QAction* check = AddMenuItem(menu, "MM_Child_CheckMaps", tr("&Проверить карты..."),
                                 tr("Показать, где найдены файлы карт и что программа видит в каждой их строке"));
    m_themeOverviewItem = AddMenuItem(menu, "MM_Child_ThemeOverview", tr("Обзор &темы"),
                                      tr("Все цвета, жирность шрифтов и картинки темы в одном окне, с правкой на месте"));
    m_themeOverviewItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_themeOverviewItem->setEnabled(false); // until a theme is open
    InsertMainMenu(menuBar(), menu);
    Bind(openFolder, &QAction::triggered, &TMainForm::MM_Child_OpenMapsFolderClick);
    Bind(check, &QAction::triggered, &TMainForm::MM_Child_CheckMapsClick);
    Bind(m_themeOverviewItem, &QAction::triggered, &TMainForm::MM_Child_ThemeOverviewClick);
}

void TMainForm::MM_Child_OpenMapsFolderClick()
{
    const QString folder = UserMapsFolder();
    if (QDir().mkpath(folder) && QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    ShowInfo(this, tr("Не удалось открыть папку карт в файловом менеджере.\r\nПапка карт: %1")
                       .arg(QDir::toNativeSeparators(folder)));
}

void TMainForm::MM_Child_CheckMapsClick()
{
    const std::optional<qint64> themeSize = m_themeStream ? std::optional(m_themeStream->Size()) : std::nullopt;
    TMapCheckDialog dialog(CheckMaps(MapFolders(m_programFolder), themeSize), this);
    dialog.exec();
}
