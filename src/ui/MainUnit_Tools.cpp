// The Service menu: the user's own maps folder, the map check, the theme overview and the map maker.

#include "ui_MainUnit.h"

#include "maps/MapCheck.h"
#include "maps/MapLookup.h"
#include "ui/MainUnit.h"
#include "ui/MainUnit_Bind.h"
#include "ui/MapCheckDialog.h"
#include "ui/MapMaker.h"
#include "ui/MenuOrder.h"
#include "ui/ShowInfo.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

// Builds the Service menu and answers its items. SetupToolsMenu creates each item through
// AddMenuItem and binds it to a handler. The folder handler creates and opens the user's maps
// folder, falling back to a message with the path; the check and the map maker each run in a modal
// window that lives only for the call. An open theme matters only to the check, which takes its
// size, and to the overview item, which starts disabled.
static QAction* AddMenuItem(QMenu* menu, const char* name, const QString& text, const QString& toolTip)
{
    // The menu owns the action it creates, so callers must not delete the returned pointer.
    QAction* item = menu->addAction(text);
    item->setObjectName(QLatin1String(name));
    item->setToolTip(toolTip);
    return item;
}

void TMainForm::SetupToolsMenu()
{
    auto* menu = new QMenu(tr("&Сервис"), this);
    menu->setObjectName(QStringLiteral("MM_Main_Tools"));
    // Without this QMenu would not show the tooltips given to the items.
    menu->setToolTipsVisible(true);
    // The folder path is put into the tooltip once, when the menu is built.
    QAction* openFolder =
        AddMenuItem(menu, "MM_Child_OpenMapsFolder", tr("&Открыть папку карт"),
                    tr("Открыть в файловом менеджере вашу папку карт (%1): файлы карт берутся оттуда прежде папки "
                       "программы")
                        .arg(QDir::toNativeSeparators(UserMapsFolder())));
    QAction* check = AddMenuItem(menu, "MM_Child_CheckMaps", tr("&Проверить карты..."),
                                 tr("Показать, где найдены файлы карт и что программа видит в каждой их строке"));
    // Kept in a member, unlike the other items, because its enabled state changes after setup.
    m_themeOverviewItem =
        AddMenuItem(menu, "MM_Child_ThemeOverview", tr("Обзор &темы"),
                    tr("Все цвета, жирность шрифтов и картинки темы в одном окне, с правкой на месте"));
    m_themeOverviewItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_themeOverviewItem->setEnabled(false); // until a theme is open
    InsertMainMenu(menuBar(), menu);
    Bind(openFolder, &QAction::triggered, &TMainForm::MM_Child_OpenMapsFolderClick);
    Bind(check, &QAction::triggered, &TMainForm::MM_Child_CheckMapsClick);
    Bind(m_themeOverviewItem, &QAction::triggered, &TMainForm::MM_Child_ThemeOverviewClick);
    // The map maker stands last: other items come before it.
    QAction* mapMaker =
        AddMenuItem(menu, "MM_Child_MapMaker", tr("&Создать карты..."),
                    tr("Найти картинки, цвета и жирность шрифтов модели без карт по нескольким её темам "
                       "и сохранить карты в вашу папку карт"));
    Bind(mapMaker, &QAction::triggered, &TMainForm::MM_Child_MapMakerClick);
}

// Where no file manager opens the folder, the user still learns where it is, and can take its path
// along: the message of ShowInfo with a button that puts the path on the clipboard.
static void ShowMapsFolderPath(QWidget* parent, const QString& folder)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"),
                    TMainForm::tr("Не удалось открыть папку карт в файловом менеджере.\r\nПапка карт: %1").arg(folder),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MapsFolderBox"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A message box closes on any of its buttons, so one press both copies the path and dismisses
    // the box.
    QPushButton* copy = box.addButton(TMainForm::tr("Копировать путь"), QMessageBox::ActionRole);
    copy->setObjectName(QStringLiteral("btn_CopyMapsFolderPath"));
    copy->setToolTip(TMainForm::tr("Положить путь папки карт в буфер обмена"));
    // The path is captured by value, so the handler does not depend on the caller's string.
    QObject::connect(copy, &QPushButton::clicked, &box, [folder] { QGuiApplication::clipboard()->setText(folder); });
    box.setDefaultButton(QMessageBox::Ok);
    // With no button in a reject or no role, QMessageBox finds no escape button by itself, and Esc
    // would do nothing.
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void TMainForm::MM_Child_OpenMapsFolderClick()
{
    const QString folder = UserMapsFolder();
    // An opener set in m_openFolder replaces the desktop's. The conditional yields a temporary,
    // which the const reference keeps alive to the end of the method.
    const FolderOpener& open = m_openFolder ? m_openFolder : FolderOpener(&QDesktopServices::openUrl);
    // mkpath also succeeds for a folder that already exists. If it fails, the opener isn't called,
    // and both failures lead to the message below.
    if (QDir().mkpath(folder) && open(QUrl::fromLocalFile(folder)))
        return;
    ShowMapsFolderPath(this, QDir::toNativeSeparators(folder));
}

void TMainForm::MM_Child_CheckMapsClick()
{
    // With no theme open the size is nullopt rather than zero, so the check can tell the two
    // apart.
    const std::optional<qint64> themeSize = m_themeStream ? std::optional(m_themeStream->Size()) : std::nullopt;
    TMapCheckDialog dialog(CheckMaps(MapFolders(m_programFolder), themeSize), this);
    dialog.exec();
}

void TMainForm::MM_Child_MapMakerClick()
{
    // A new window each time: themes and edits from an earlier run are not carried over.
    TMapMaker maker(this);
    maker.exec();
}
