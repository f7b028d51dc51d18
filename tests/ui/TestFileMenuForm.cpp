/*
 * Drives the main window's file actions and checks what they leave behind: bytes on disk, status,
 * title, the recent submenu and the desktop's own list of recent files. A case writes a theme of
 * one repeated byte, opens it in a form, triggers an action by object name and compares. Answers
 * to dialogs are queued before the action that brings the dialog up, since that action returns
 * only after the dialog closes. The recent list is shared by all windows and outlives them, so it
 * is emptied before each case.
 */
#include "desktop/RecentThemes.h"
#include "editors/UnsavedCopy.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// A menu caption as shown: one & marks the Alt letter and is not shown, && shows one &.
QString Shown(QString text)
{
    // The pair && is parked as \x01 first; otherwise the removal of single & would take both its
    // halves. "&1 b && c.sty" becomes "&1 b \x01 c.sty", then "1 b \x01 c.sty", and ends as "1 b &
    // c.sty".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

QMenu* RecentMenu(QWidget* form)
{
    return Find<QMenu>(form, "MM_Main_RecentThemes");
}

// The recent submenu as shown: each item's caption (Alt letters removed) and tooltip, as the next
// showing reads them from the settings.
QStringList RecentItems(QWidget* form)
{
    QMenu* menu = RecentMenu(form);
    // The signal is emitted by hand, so the submenu is refilled without a popup being opened. The
    // actions must be read after it, not before.
    emit menu->aboutToShow();
    QStringList items;
    for (QAction* item : menu->actions()) {
        // Separators are left out, so the size of the result is the number of themes plus one for
        // the item that clears the list.
        if (!item->isSeparator())
            items << Shown(item->text()) + u'|' + item->toolTip();
    }
    return items;
}

// Number is the item's place in the list, counted from 1. The submenu is refilled first, so the
// action found stands for the list as it is now and not as it was at an earlier showing.
QAction* RecentItem(QWidget* form, int number)
{
    emit RecentMenu(form)->aboutToShow();
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() stays valid throughout the call of Find.
    return Find<QAction>(form, QStringLiteral("MM_Child_RecentTheme%1").arg(number).toLatin1().constData());
}

// Runs an action that must not bring up any dialog; one that comes up is closed and reported.
bool RunsWithoutDialog(QAction* action)
{
    bool asked = false;
    // The handler is set before the trigger because a modal dialog would hold the trigger until it
    // is closed.
    WhenModal([&asked](QWidget* modal) {
        asked = true;
        modal->close();
    });
    action->trigger();
    // The handler refers to the local variable asked, so it must be dropped before this function
    // returns. It would otherwise also stay queued for the next dialog of the case.
    ModalScriptReset();
    return !asked;
}

// The hrefs of the desktop's recently used files.
QStringList DesktopRecent(const QString& path)
{
    // A file that cannot be opened gives an empty list, while malformed XML gives the single entry
    // "broken". A damaged file thus cannot pass for a shorter list of hrefs.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList hrefs;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"bookmark")
            hrefs << reader.attributes().value(QStringLiteral("href")).toString();
    }
    return reader.hasError() ? QStringList {QStringLiteral("broken")} : hrefs;
}

} // namespace

// One object runs all the cases, so m_fixture and its folder serve them all. A case that needs a
// fresh state has to get it from init() or from file names of its own.
class TestFileMenuForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { CheckModalScriptUsed(); }
    void focusStartsOnOpenTheme();
    void shortcutsOfTheTwoSaves();
    void saveWritesTheOpenedFileWithoutAsking();
    void saveAfterSaveAsStillWritesTheOpenedFile();
    void saveWithItsFolderGoneAsksAsSaveThemeDoes();
    void saveThatCannotWriteReportsAndKeepsTheStatus();
    void restoredThemeIsSavedToTheFileItCameFrom();
    void recentThemesAcrossTwoWindows();
    void vanishedRecentThemeIsDroppedWithTheMessage();
    void openedAndSavedThemesReachTheDesktopsRecentFiles();

private:
    QString WriteTheme(const QString& name, char fill = 'a') const;
    FormFixture m_fixture;
};

// Runs before each case. Several cases compare the whole recent list, so an entry left by an
// earlier case would make them fail. A desktop file that does not exist yet is no error here: the
// result of the removal is not used.
void TestFileMenuForm::init()
{
    ClearRecentThemes();
    QFile::remove(DesktopRecentPath());
}

// The parent folder is made first, so a name may contain one, as "gone/theme.sty" does. Different
// fill bytes let a case tell by content which of its files was read or written.
QString TestFileMenuForm::WriteTheme(const QString& name, char fill) const
{
    QDir().mkpath(QFileInfo(m_fixture.Path(name)).absolutePath());
    return m_fixture.WriteTheme(name, QByteArray(SmallestTheme, fill));
}

void TestFileMenuForm::focusStartsOnOpenTheme()
{
    // The focus must be the same with no theme and with a theme given at the start. The window has
    // to be active first, as QApplication reports a focus widget only within the active window.
    for (const QStringList& arguments : {QStringList(), QStringList {WriteTheme(QStringLiteral("start.sty"))}}) {
        auto form = m_fixture.NewForm(arguments);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>(form.get(), "Btn_OpenTheme"));
    }
}

void TestFileMenuForm::shortcutsOfTheTwoSaves()
{
    auto form = m_fixture.NewForm();
    QCOMPARE(Find<QAction>(form.get(), "MM_Child_Save")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(Find<QAction>(form.get(), "MM_Child_SaveTheme")->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(Find<QPushButton>(form.get(), "btn_SaveTheme")->text(), QStringLiteral("Сохранить тему"));
}

void TestFileMenuForm::saveWritesTheOpenedFileWithoutAsking()
{
    const QString path = WriteTheme(QStringLiteral("in place.sty"));
    auto form = m_fixture.NewForm({path});
    QVERIFY(Find<QAction>(form.get(), "MM_Child_Save")->isEnabled());
    // Editing the name field is not enough: the button beside it puts the name into the theme, and
    // that is what makes the status Changed.
    auto* name = Find<QLineEdit>(form.get(), "ED_ThemeName");
    name->setText(QStringLiteral("Новое"));
    QTest::mouseClick(Find<QPushButton>(form.get(), "Btn_SaveThemeName"), Qt::LeftButton);
    QCOMPARE(form->Status(), ThemeStatus::Changed);

    QVERIFY(RunsWithoutDialog(Find<QAction>(form.get(), "MM_Child_Save")));
    QCOMPARE(ReadFile(path), form->Theme()->Bytes());
    // The name is stored as UTF-8 from byte 8 on. Five Cyrillic letters of two bytes each make the
    // 10 bytes compared.
    QCOMPARE(ReadFile(path).mid(8, 10), QStringLiteral("Новое").toUtf8());
    QCOMPARE(form->Status(), ThemeStatus::Saved);
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [in place.sty]"));
}

// Saving under another name writes a copy and leaves the window bound to the file it opened. The
// next plain save must therefore change opened.sty and leave other.sty alone.
void TestFileMenuForm::saveAfterSaveAsStillWritesTheOpenedFile()
{
    const QString path = WriteTheme(QStringLiteral("opened.sty"));
    auto form = m_fixture.NewForm({path});
    QString dialog;
    const QString other = m_fixture.Path(QStringLiteral("other.sty"));
    AnswerFileDialog(other, nullptr, &dialog);
    Find<QAction>(form.get(), "MM_Child_SaveTheme")->trigger();
    QCOMPARE(dialog, QStringLiteral("SD"));
    // Nothing has been edited yet, so the copy equals the opened file. The edit below is what sets
    // the two apart.
    QCOMPARE(ReadFile(other), ReadFile(path));

    Find<QLineEdit>(form.get(), "ED_ThemeName")->setText(QStringLiteral("second"));
    QTest::mouseClick(Find<QPushButton>(form.get(), "Btn_SaveThemeName"), Qt::LeftButton);
    QVERIFY(RunsWithoutDialog(Find<QAction>(form.get(), "MM_Child_Save")));
    QCOMPARE(ReadFile(path).mid(8, 6), QByteArray("second")); // the file the title names
    // The copy still holds its fill byte where the name lies, so the second save did not reach it.
    QCOMPARE(ReadFile(other).mid(8, 6), QByteArray(6, 'a'));
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_FileName")->text(), QStringLiteral("opened.sty"));
}

// With its folder gone the plain save cannot write in place and falls back to the file dialog, the
// same "SD" that the save under a chosen name brings up.
void TestFileMenuForm::saveWithItsFolderGoneAsksAsSaveThemeDoes()
{
    const QString path = WriteTheme(QStringLiteral("gone/theme.sty"));
    auto form = m_fixture.NewForm({path});
    QVERIFY(QDir(m_fixture.Path(QStringLiteral("gone"))).removeRecursively());
    QString dialog;
    const QString chosen = m_fixture.Path(QStringLiteral("rescued"));
    AnswerFileDialog(chosen, nullptr, &dialog);
    Find<QAction>(form.get(), "MM_Child_Save")->trigger();
    QCOMPARE(dialog, QStringLiteral("SD"));
    // The name was chosen without an extension, so "rescued" is written as "rescued.sty".
    QCOMPARE(ReadFile(chosen + QStringLiteral(".sty")), form->Theme()->Bytes());
    QCOMPARE(form->Status(), ThemeStatus::Saved);
    QVERIFY(!QFileInfo::exists(path));

    // The window still belongs to the vanished path, so the same action asks once more even after
    // the successful rescue.
    AnswerFileDialog(QString()); // cancelled: nothing written, the status stays
    Find<QAction>(form.get(), "MM_Child_Save")->trigger();
}

void TestFileMenuForm::saveThatCannotWriteReportsAndKeepsTheStatus()
{
    const QString path = WriteTheme(QStringLiteral("blocked.sty"));
    auto form = m_fixture.NewForm({path});
    // The file must go first, because mkpath cannot make a folder where a plain file stands. The
    // parent folder still exists, so this save reports an error instead of asking for another
    // name.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path)); // a folder where the theme was
    SeenBox seen;
    AnswerBox(&seen);
    Find<QAction>(form.get(), "MM_Child_Save")->trigger();
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY2(seen.text.startsWith(QStringLiteral("Cannot create file \"%1\"").arg(path)), qPrintable(seen.text));
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
}

void TestFileMenuForm::restoredThemeIsSavedToTheFileItCameFrom()
{
    // The file on disk holds 'o' and the kept copy 'e', so finding the edited bytes in the
    // original path at the end proves that the save wrote there.
    const QString original = WriteTheme(QStringLiteral("origin.sty"), 'o');
    const QByteArray edited(SmallestTheme, 'e');
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The kept copy is written before the window is made, so that its restore submenu has an entry
    // to trigger. The copy carries the path of the original, which the title and the plain save
    // then use.
    WriteKeptCopy(NewKeptCopyPath(original, now), edited, {original, now, 1});
    auto form = m_fixture.NewForm();
    Find<QAction>(form.get(), "MM_Child_RestoreUnsaved")->menu()->actions().constFirst()->trigger();
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [origin.sty]"));
    QCOMPARE(ReadRecentThemes(), QStringList()); // the kept copy is no theme of the user's
    QVERIFY(RunsWithoutDialog(Find<QAction>(form.get(), "MM_Child_Save")));
    QCOMPARE(ReadFile(original), edited);
    QCOMPARE(form->Status(), ThemeStatus::Saved);
    // The removal happens on another thread, so the condition is polled until it holds or the time
    // runs out.
    QTRY_VERIFY(KeptCopies().empty()); // removed by the keeper's own thread
    // Saving, unlike restoring, puts the original file on the recent list.
    QCOMPARE(ReadRecentThemes(), QStringList {original});
}

void TestFileMenuForm::recentThemesAcrossTwoWindows()
{
    const QString a = WriteTheme(QStringLiteral("a.sty"), 'a');
    const QString b = WriteTheme(QStringLiteral("b & c.sty"), 'b');
    const QString saved = m_fixture.Path(QStringLiteral("saved.sty"));
    {
        auto first = m_fixture.NewForm({a});
        // An item reads as its number and file name, with the full path as tooltip. The last entry
        // is the item that clears the list.
        QCOMPARE(RecentItems(first.get()),
                 QStringList({"1 a.sty|" + a,
                              "Очистить список|Убрать все темы из этого "
                              "списка; сами файлы остаются"}));
        first->LoadTheme(b);
        AnswerFileDialog(saved);
        Find<QAction>(first.get(), "MM_Child_SaveTheme")->trigger();
        // The newest comes first: a was opened, then b, then saved.sty was written, which gives
        // saved, b, a. The first three entries are taken to leave out the clearing item.
        QCOMPARE(RecentItems(first.get()).mid(0, 3),
                 QStringList({"1 saved.sty|" + saved, "2 b & c.sty|" + b, "3 a.sty|" + a}));
    }
    QVERIFY(QFileInfo::exists(m_fixture.Path(QStringLiteral("config/koravel/koravel.ini"))));

    // The next start offers the same list; choosing an item opens it and puts it first.
    auto second = m_fixture.NewForm();
    QCOMPARE(RecentItems(second.get()).size(), 4);
    // Item 3 is a.sty. Opening it moves it to the front without a duplicate, and the other two
    // keep their order.
    QVERIFY(RunsWithoutDialog(RecentItem(second.get(), 3)));
    QCOMPARE(second->windowTitle(), QStringLiteral("Koravel [a.sty]"));
    QCOMPARE(second->Theme()->Bytes(), ReadFile(a));
    QCOMPARE(RecentItems(second.get()).mid(0, 3),
             QStringList({"1 a.sty|" + a, "2 saved.sty|" + saved, "3 b & c.sty|" + b}));

    // Two windows at once share the list: each shows the other's additions at its next showing.
    auto third = m_fixture.NewForm({b});
    QCOMPARE(RecentItems(second.get()).first(), "1 b & c.sty|" + b);

    QAction* clear = Find<QAction>(second.get(), "MM_Child_ClearRecentThemes");
    QVERIFY(clear->isEnabled());
    clear->trigger();
    QCOMPARE(RecentItems(third.get()),
             QStringList({"Очистить список|Убрать все темы из этого списка; сами файлы "
                          "остаются"}));
    // The state is read after RecentItems has refreshed the third window's submenu, so it reflects
    // the clearing done in the second.
    QVERIFY(!Find<QAction>(third.get(), "MM_Child_ClearRecentThemes")->isEnabled());
}

void TestFileMenuForm::vanishedRecentThemeIsDroppedWithTheMessage()
{
    const QString kept = WriteTheme(QStringLiteral("kept.sty"));
    const QString gone = WriteTheme(QStringLiteral("gone.sty"));
    auto form = m_fixture.NewForm({gone});
    // Loading kept.sty after gone.sty puts it first, which makes the vanished theme item 2 below.
    form->LoadTheme(kept);
    QVERIFY(QFile::remove(gone));
    SeenBox seen;
    AnswerBox(&seen);
    RecentItem(form.get(), 2)->trigger();
    QCOMPARE(seen.caption, QStringLiteral("Information"));
    QCOMPARE(seen.text, QStringLiteral("Выбранный файл не является файлом тем телефонов SAMSUNG!"));
    // The failed opening leaves the window with the theme it had, and only the vanished path
    // leaves the list.
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [kept.sty]"));
    QCOMPARE(ReadRecentThemes(), QStringList {kept});
}

void TestFileMenuForm::openedAndSavedThemesReachTheDesktopsRecentFiles()
{
    const QString xbel = m_fixture.Path(QStringLiteral("data/recently-used.xbel"));
    // The program must write to the very file that is seeded below, or the final comparison would
    // read a list it never touched.
    QCOMPARE(DesktopRecentPath(), xbel);
    QDir().mkpath(QFileInfo(xbel).absolutePath());
    // An entry of another program is there beforehand. It has to survive both additions and stay
    // first, as new entries are appended.
    WriteFile(xbel,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\">\n"
              "  <bookmark href=\"file:///somewhere/else.txt\" added=\"2026-01-01T00:00:00Z\"/>\n"
              "</xbel>\n");
    const QString opened = WriteTheme(QStringLiteral("desk top.sty"));
    auto form = m_fixture.NewForm({opened});
    const QString saved = m_fixture.Path(QStringLiteral("as.sty"));
    AnswerFileDialog(saved);
    Find<QAction>(form.get(), "MM_Child_SaveTheme")->trigger();
    // The desktop's file is read only after this wait, so that both additions are in it.
    WaitForRecentThemes();
    // The hrefs are compared in encoded form: the space in "desk top.sty" appears as %20.
    QCOMPARE(DesktopRecent(xbel),
             QStringList({QStringLiteral("file:///somewhere/else.txt"),
                          QString::fromLatin1(QUrl::fromLocalFile(opened).toEncoded()),
                          QString::fromLatin1(QUrl::fromLocalFile(saved).toEncoded())}));
}

// The test handles widgets, so the generated main makes a QApplication. The moc include has to
// follow the class, because the class is defined in this source file and not in a header.
QTEST_MAIN(TestFileMenuForm)
#include "TestFileMenuForm.moc"
