// The keyboard: Tab walks each page in reading order and then the frame, the menu items have their
// shortcuts, Ctrl+PgDown and Ctrl+PgUp turn the pages from anywhere in the window, F10 opens the menu.

#include "ui_MainUnit.h"

#include "ui/MainUnit.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>
#include <QTabBar>

void TMainForm::SetupKeyboard()
{
    // Each page left column first, top to bottom, then the right column; then the two frame
    // buttons and the tab bar. Pages that are not shown are passed over by Tab.
    // clang-format off
    m_tabOrder = {
        m_ui->PCtrl->tabBar(), // the bar itself: the tab widget's chain would take in its pages
        m_ui->ED_ThemeName, m_ui->Btn_SaveThemeName, m_ui->ED_ClockName, m_ui->btn_OpenWallpaperFile,
        m_ui->Btn_SaveClockName, m_ui->ED_DialPath, m_ui->btn_OpenDialFile, m_ui->Btn_SaveDialName,
        m_ui->ED_FileName, m_ui->ED_ThemeSize, m_ui->CBox_IsAddNewDialPath, m_ui->btn_ClearDialPath,
        m_ui->CB_ColorInFile, m_ui->ED_ColorInFile_24BiT, m_ui->TB_Transp, m_ui->Btn_SaveTranspToMem,
        m_ui->Btn_ChooseColor, m_ui->Btn_SaveColorToFile, m_ui->ED_NewColor_24BiT,
        m_ui->Memo_ColorDesc, m_ui->CB_FontBoldInFile, m_ui->CB_FontBold, m_ui->Btn_SaveFontBoldToFile,
        m_ui->MEMO_ColorBold_Exceptions, m_ui->Memo_FontBoldDesc,
        m_ui->CB_EsciZ_Type, m_ui->btn_OpnImg, m_ui->btn_SaveImgToMem, m_ui->MEMO_PicturesMapTest,
        m_ui->Btn_OpenTheme, m_ui->btn_SaveTheme,
    };
    // clang-format on
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);

    m_ui->MM_Child_OpenTheme->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_ui->MM_Child_SaveTheme->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_ui->MM_Child_Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The tab widget turns its pages only while the key reaches it; a slider takes PgDown for itself.
    auto* nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    nextTab->setObjectName(QStringLiteral("SC_NextTab"));
    connect(nextTab, &QShortcut::activated, this, [this] { ShowNextTab(1); });
    auto* previousTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    previousTab->setObjectName(QStringLiteral("SC_PreviousTab"));
    connect(previousTab, &QShortcut::activated, this, [this] { ShowNextTab(-1); });

    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(QStringLiteral("SC_Menu"));
    connect(menuKey, &QShortcut::activated, this, [this] {
        for (QAction* menu : menuBar()->actions()) {
            if (menu->isVisible() && menu->isEnabled()) {
                menuBar()->setActiveAction(menu);
                return;
            }
        }
    });
}

// Qt's own focus chain also holds the parts inside compound controls (a memo's viewport), which
// Shift+Tab can land on out of order; the window walks its own list instead.
bool TMainForm::focusNextPrevChild(bool next)
{
    QWidget* focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (QWidget* widget = focus; widget && at < 0 && widget != this; widget = widget->parentWidget())
        at = m_tabOrder.indexOf(widget);
    if (at < 0)
        return QMainWindow::focusNextPrevChild(next);
    const qsizetype count = m_tabOrder.size();
    for (qsizetype step = 1; step < count; ++step) {
        QWidget* candidate = m_tabOrder[((next ? at + step : at - step) % count + count) % count];
        if (candidate->isVisible() && candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void TMainForm::ShowNextTab(int step)
{
    QTabWidget* tabs = m_ui->PCtrl;
    if (!tabs->isEnabled() || tabs->count() == 0)
        return;
    tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
}
