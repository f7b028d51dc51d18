/*
 * Places a menu in a menu bar by rank: it looks for the first menu already there that ranks higher
 * and inserts in front of it, or appends when there is none.
 */
#include "ui/MenuOrder.h"

#include <QMenu>
#include <QMenuBar>
#include <QStringList>

static qsizetype MenuRank(const QMenu* menu)
{
    static const QStringList order {
        QStringLiteral("MM_Main_File"),  QStringLiteral("MM_Main_Edit"), QStringLiteral("MM_Main_Pictures"),
        QStringLiteral("MM_Main_Tools"), QStringLiteral("MM_Main_Help"),
    };
    const qsizetype rank = order.indexOf(menu->objectName());
    return rank < 0 ? order.size() : rank; // a menu of no known place goes last
}

void InsertMainMenu(QMenuBar* menuBar, QMenu* menu)
{
    const qsizetype rank = MenuRank(menu);
    for (QAction* action : menuBar->actions()) {
        const QMenu* present = action->menu();
        // Equal ranks do not stop the scan, so a second unlisted menu (rank 5) lands after the
        // first.
        if (present && MenuRank(present) > rank) {
            menuBar->insertMenu(action, menu);
            return;
        }
    }
    menuBar->addMenu(menu);
}
