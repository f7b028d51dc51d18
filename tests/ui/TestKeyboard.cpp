/*
 * Works the main window by keyboard alone and checks the texts that make this possible: Tab order,
 * shortcuts, Alt letters and tooltips. Key events go to a chosen widget or to the one in focus,
 * and results are read from the focus, the current page, open popups and files on disk. Focus and
 * shortcuts need an active window, so tests that press keys activate the form first, and do so
 * again after a dialog has closed. Dialog answers are scripted before the key that opens the
 * dialog, and cleanup checks that none is left over.
 */
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "ui/AboutProgramm_Unit.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// A menu or button text as shown: one & marks the Alt letter and is not shown, && shows one &.
static QString Shown(QString text)
{
    // The doubled mark is parked as a control character first; otherwise removing single marks
    // would take both of its halves. "A&&B &C" becomes "A&B C".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

// Gives the letter in upper case, so that letters differing only in case count as the same, or a
// null QChar if there is none. A doubled mark is skipped as a pair: "&&&File" gives F. A mark at
// the very end has no letter after it and is ignored.
static QChar AltLetter(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&')
                return text[i + 1].toUpper();
            ++i;
        }
    }
    return {};
}

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void tabWalksEachPageInReadingOrderThenTheFrame_data();
    void tabWalksEachPageInReadingOrderThenTheFrame();
    void ctrlOOpensAndCtrlSSavesAsTheMenuDoes(); // Ctrl+S in place, Ctrl+Shift+S with the dialog
    void ctrlQExitsAsTheMenuDoes();
    void ctrlPageKeysTurnThePagesFromAnywhere();
    void f10OpensTheMenu();
    void menusCarryAltLettersThatChangeNoShownText();
    void altLetterOpensItsMenu();
    void everyControlAndMenuItemHasATooltip();

private:
    std::unique_ptr<TMainForm> LoadedForm();
    FormFixture m_fixture;
};

void TestKeyboard::cleanup()
{
    // The result is taken before the reset and verified after it, because a failing QVERIFY
    // returns at once and would leave the old script to the next test.
    const bool done = ModalScriptDone();
    ModalScriptReset();
    QVERIFY(done);
}

// A closed dialog leaves no window active on the offscreen platform; a user's window is active again.
static void Activate(QWidget* form)
{
    QApplication::setActiveWindow(form);
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form))
        qWarning("the window did not become active");
}

// Opens a theme, so the form starts with one loaded, and activates the window, without which the
// application has no focus widget to follow.
std::unique_ptr<TMainForm> TestKeyboard::LoadedForm()
{
    std::unique_ptr<TMainForm> form =
        m_fixture.NewForm({m_fixture.WriteTheme(QStringLiteral("theme.sty"), PatternTheme(SmallestTheme))});
    form->activateWindow();
    // QVERIFY returns without a value and so cannot stand in a function that returns the form; a
    // warning is logged and the test's own checks fail later.
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    return form;
}

static QString FocusName(TMainForm* form)
{
    // This is null when nothing has the focus, which ends up as "(none)" instead of a crash.
    QWidget* focus = QApplication::focusWidget();
    // The tab bar is a child that Qt creates and names itself, so it gets a readable label here.
    if (focus == Find<QTabWidget>(form, "PCtrl")->tabBar())
        return QStringLiteral("tab bar");
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Each row lists where the focus lands after each Tab, starting from the tab bar. The tab bar is
// also the last stop, so the walk closes into a circle.
void TestKeyboard::tabWalksEachPageInReadingOrderThenTheFrame_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    // These stops lie outside the pages and follow the controls of whichever page is current.
    const QStringList frame = {"Btn_OpenTheme", "btn_SaveTheme", "tab bar"};
    QTest::newRow("theme information") << 0
                                       << QStringList {"ED_ThemeName",          "Btn_SaveThemeName",
                                                       "ED_ClockName",          "btn_OpenWallpaperFile",
                                                       "Btn_SaveClockName",     "ED_DialPath",
                                                       "btn_OpenDialFile",      "Btn_SaveDialName",
                                                       "ED_FileName",           "ED_ThemeSize",
                                                       "CBox_IsAddNewDialPath", "btn_ClearDialPath"}
            + frame;
    QTest::newRow("theme editor")
        << 1
        << QStringList {"CB_ColorInFile",      "ED_ColorInFile_24BiT",   "TB_Transp",
                        "Btn_SaveTranspToMem", "Btn_ChooseColor",        "Btn_SaveColorToFile",
                        "ED_NewColor_24BiT",   "Memo_ColorDesc",         "CB_FontBoldInFile",
                        "CB_FontBold",         "Btn_SaveFontBoldToFile", "MEMO_ColorBold_Exceptions",
                        "Memo_FontBoldDesc"}
            + frame;
    QTest::newRow("theme pictures") << 2
                                    << QStringList {"CB_EsciZ_Type", "btn_OpnImg", "btn_SaveImgToMem",
                                                    "MEMO_PicturesMapTest"}
            + frame;
}

void TestKeyboard::tabWalksEachPageInReadingOrderThenTheFrame()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    const std::unique_ptr<TMainForm> form = LoadedForm();
    for (QWidget* widget : form->findChildren<QWidget*>())
        widget->setEnabled(true); // the order, not the states: every control takes its turn
    auto* tabs = Find<QTabWidget>(form.get(), "PCtrl");
    // The page is chosen before the focus is set, since Tab visits only visible controls and the
    // other pages are hidden.
    tabs->setCurrentIndex(page);
    tabs->tabBar()->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusName(form.get()), QStringLiteral("tab bar"));

    QStringList forward;
    for (qsizetype i = 0; i < order.size(); ++i) {
        // The receiver is looked up on every turn, because each key has to go to the control that
        // the previous one reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << FocusName(form.get());
    }
    QCOMPARE(forward, order);

    QStringList backward;
    QStringList expected = order;
    std::reverse(expected.begin(), expected.end());
    // Reversed, the list begins with the tab bar, which is where this walk starts and not its
    // first stop. It moves to the end: A, B, tab bar gives B, A, tab bar.
    expected = expected.mid(1) << QStringLiteral("tab bar");
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << FocusName(form.get());
    }
    QCOMPARE(backward, expected);
    // Neither walk may turn the page by passing over the tab bar.
    QCOMPARE(tabs->currentIndex(), page);
}

void TestKeyboard::ctrlOOpensAndCtrlSSavesAsTheMenuDoes()
{
    // Starts with no theme, unlike LoadedForm, so that the disabled state of saving can be tried
    // first.
    std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(!form->Theme());

    // Save is disabled with no theme: Ctrl+S opens nothing.
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!QApplication::activeModalWidget());

    QString dialog;
    // The dialog's object name is stored in the last argument; it tells the open dialog, OD, from
    // the save dialog, SD.
    AnswerFileDialog(m_fixture.WriteTheme(QStringLiteral("opened.sty"), PatternTheme(SmallestTheme)), nullptr, &dialog);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialog, QStringLiteral("OD"));
    QVERIFY(form->Theme());
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [opened.sty]"));
    Activate(form.get());

    // Ctrl+Shift+S asks where, as "Сохранить тему" does.
    const QString saved = m_fixture.Path(QStringLiteral("saved.sty"));
    AnswerFileDialog(saved, nullptr, &dialog);
    // The key goes to a button and not to the form, which shows that the shortcut works from a
    // child control too.
    QTest::keyClick(Find<QWidget>(form.get(), "Btn_OpenTheme"), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(dialog, QStringLiteral("SD"));
    QCOMPARE(ReadFile(saved), PatternTheme(SmallestTheme));
    QCOMPARE(form->Status(), ThemeStatus::Saved);
    Activate(form.get());

    // Ctrl+S writes back to the file opened, asking nothing.
    const QString opened = m_fixture.Path(QStringLiteral("opened.sty"));
    // The theme is unchanged and its status is already Saved, so neither would prove a write. Only
    // a file that was deleted and is there again does.
    QVERIFY(QFile::remove(opened));
    QTest::keyClick(Find<QWidget>(form.get(), "Btn_OpenTheme"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(ReadFile(opened), PatternTheme(SmallestTheme));
    QCOMPARE(form->Status(), ThemeStatus::Saved);
}

void TestKeyboard::ctrlQExitsAsTheMenuDoes()
{
    // Ownership is given up because the form deletes itself when it closes; a unique_ptr would
    // delete it a second time.
    TMainForm* form = m_fixture.NewForm().release();
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Becomes null by itself when the form is destroyed, so it can be polled after the plain
    // pointer has gone stale.
    QPointer<TMainForm> alive(form);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_Q, Qt::ControlModifier);
    // Checked right after the key, while the form still exists; its deletion comes later and is
    // waited for below.
    QVERIFY(!form->isEnabled()); // fading out, as after Выход
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000);
}

void TestKeyboard::ctrlPageKeysTurnThePagesFromAnywhere()
{
    std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* tabs = Find<QTabWidget>(form.get(), "PCtrl");
    // This button lies outside the pages, so the keys cannot depend on the focus being within the
    // tab widget.
    auto* open = Find<QWidget>(form.get(), "Btn_OpenTheme");
    open->setFocus();
    QTest::keyClick(open, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0); // no theme yet: the pages are disabled

    AnswerFileDialog(m_fixture.WriteTheme(QStringLiteral("theme.sty"), PatternTheme(SmallestTheme)));
    QTest::keyClick(open, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(form->Theme());
    // The file dialog took the activation with it, and without an active window the next shortcut
    // would not be delivered.
    Activate(form.get());
    open->setFocus();
    QTest::keyClick(open, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    auto* slider = Find<QAbstractSlider>(form.get(), "TB_Transp");
    // The slider is enabled by hand, since a disabled control cannot take the focus.
    slider->setEnabled(true);
    slider->setFocus();
    // A slider has its own use for Page Down, a move by one page step, so its value shows whether
    // it got the key as well.
    const int value = slider->value();
    QTest::keyClick(slider, Qt::Key_PageDown, Qt::ControlModifier); // the page turns, the slider stays
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(slider->value(), value);
    // The slider's page is hidden now, so the keys go to whatever holds the focus. The pages run
    // in a ring: forward from 2 to 0, then back from 0 to 2 and on to 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
}

void TestKeyboard::f10OpensTheMenu()
{
    std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(Find<QWidget>(form.get(), "Btn_OpenTheme"), Qt::Key_F10);
    // The menu may open only after the key event has been handled, so the test waits for it. It is
    // closed at the end because an open popup keeps taking the keyboard input.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("MM_Main_File"));
    QApplication::activePopupWidget()->close();
}

void TestKeyboard::menusCarryAltLettersThatChangeNoShownText()
{
    std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    // Texts as the user sees them, without marks, by object name. An entry whose name is not
    // listed still needs an Alt letter, but its text is not compared.
    const QHash<QString, QString> designed = {
        {"MM_Main_File", "Файл"},
        {"MM_Child_OpenTheme", "Открыть тему"},
        {"MM_Main_RecentThemes", "Недавние темы"},
        {"MM_Child_Save", "Сохранить"},
        {"MM_Child_SaveTheme", "Сохранить тему"},
        {"MM_Main_File_FormatAss", "Ассоциировать программу с темами"},
        {"MM_Child_Exit", "Выход"},
        {"MM_Main_Help", "Помощь"},
        {"MM_Child_AboutProg", "О программе"},
    };
    QSet<QChar> titleLetters;
    for (QAction* title : form->menuBar()->actions()) {
        QMenu* menu = title->menu();
        QVERIFY(menu);
        const QChar letter = AltLetter(menu->title());
        QVERIFY2(!letter.isNull(), qPrintable(menu->objectName()));
        // With the same letter on two titles, Alt would no longer lead straight to one menu.
        QVERIFY2(!titleLetters.contains(letter), qPrintable(menu->title()));
        titleLetters << letter;
        if (designed.contains(menu->objectName()))
            QCOMPARE(Shown(menu->title()), designed.value(menu->objectName()));
        // Started anew for each menu, since only letters within one menu compete; two menus may
        // share a letter.
        QSet<QChar> itemLetters;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            const QChar itemLetter = AltLetter(item->text());
            QVERIFY2(!itemLetter.isNull(), qPrintable(item->objectName()));
            QVERIFY2(!itemLetters.contains(itemLetter), qPrintable(item->text()));
            itemLetters << itemLetter;
            if (designed.contains(item->objectName()))
                QCOMPARE(Shown(item->text()), designed.value(item->objectName()));
        }
    }
    // Keeps the test from passing on an empty menu bar, where the loop would check nothing.
    QVERIFY(titleLetters.size() >= 2);
}

void TestKeyboard::altLetterOpensItsMenu()
{
    std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // A key beyond Latin letters is sent with its text. Qt numbers such keys by the Unicode value
    // of the capital letter, while the text is the small one, as typed without Shift.
    QTest::sendKeyEvent(QTest::Click, Find<QWidget>(form.get(), "Btn_OpenTheme"), Qt::Key(QChar(u'П').unicode()),
                        QStringLiteral("п"), Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("MM_Main_Help"));
    QApplication::activePopupWidget()->close();
}

void TestKeyboard::everyControlAndMenuItemHasATooltip()
{
    std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    // Its controls are examined without showing the window; they exist once it is constructed.
    TChildForm_AboutProgramm about;
    QStringList missing;
    for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&about)}) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))
                || qobject_cast<QTabBar*>(widget->parentWidget()))
                continue; // the parts Qt makes inside its own controls
            // Controls are recognised by class, and some further widgets by the start of their
            // names. A control of a kind not listed here would go unchecked.
            const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
                || qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSlider*>(widget)
                || qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QProgressBar*>(widget)
                || widget->objectName().startsWith(QLatin1String("SH_"))
                || widget->objectName().startsWith(QLatin1String("SP_"))
                || widget->objectName().startsWith(QLatin1String("PnI"));
            if (control && widget->toolTip().isEmpty())
                missing << widget->objectName();
        }
    }
    auto* tabs = Find<QTabWidget>(form.get(), "PCtrl");
    for (int page = 0; page < tabs->count(); ++page) {
        // A tab's tooltip is kept by the tab widget under the page's index and not on the page
        // itself, so the loop above does not see it.
        if (tabs->tabToolTip(page).isEmpty())
            missing << tabs->widget(page)->objectName();
    }
    for (QAction* title : form->menuBar()->actions()) {
        // A QMenu does not show its items' tooltips unless told to, so having the texts alone
        // would not be enough.
        QVERIFY(title->menu()->toolTipsVisible());
        for (QAction* item : title->menu()->actions()) {
            // An action without a tooltip of its own returns its text with the marks removed, so a
            // test for an empty string would find nothing.
            if (!item->isSeparator() && item->toolTip() == Shown(item->text())) // Qt's default is the text
                missing << item->objectName();
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));

    // The per-field save buttons write into the theme in memory; the file is written by "Сохранить тему".
    for (const char* name : {"Btn_SaveThemeName", "Btn_SaveClockName", "Btn_SaveDialName", "Btn_SaveTranspToMem",
                             "Btn_SaveColorToFile", "Btn_SaveFontBoldToFile", "btn_SaveImgToMem"}) {
        // Both phrases are required, one for where the value goes and one for the command that
        // writes the file. A failure is reported with the button's name.
        const QString tip = Find<QWidget>(form.get(), name)->toolTip();
        QVERIFY2(tip.contains(QStringLiteral("в памяти")) && tip.contains(QStringLiteral("«Сохранить тему»")), name);
    }
}

QTEST_MAIN(TestKeyboard)
#include "TestKeyboard.moc"
