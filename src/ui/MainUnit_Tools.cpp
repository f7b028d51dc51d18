// The Service menu: the user's own maps folder, the map check and the map maker.

#include "ui/MainUnit.h"
#include "ui_MainUnit.h"

#include "maps/MapCheck.h"
#include "maps/MapLookup.h"
#include "ui/MainUnit_Bind.h"
#include "ui/MapCheckDialog.h"
#include "ui/MapMaker.h"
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
    InsertMainMenu(menuBar(), menu);
    Bind(openFolder, &QAction::triggered, &TMainForm::MM_Child_OpenMapsFolderClick);
    Bind(check, &QAction::triggered, &TMainForm::MM_Child_CheckMapsClick);
    // The map maker stands last: other items come before it.
    QAction* mapMaker = AddMenuItem(menu, "MM_Child_MapMaker", tr("Создать карты..."),
                                    tr("Найти картинки, цвета и жирность шрифтов модели без карт по нескольким её темам "
                                       "и сохранить карты в вашу папку карт"));
    Bind(mapMaker, &QAction::triggered, &TMainForm::MM_Child_MapMakerClick);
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

void TMainForm::MM_Child_MapMakerClick()
{
    TMapMaker maker(this);
    maker.exec();
}
