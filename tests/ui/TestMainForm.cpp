/*
 * Drives the real main window through Qt Test, checking its start layout, opening, dropping,
 * saving, exiting, activation by a later start, file association and the About window. A typical
 * test prepares files in the shared fixture folder, builds a form, queues answers for the modal
 * windows to come, triggers a button or action, then compares widgets, status and bytes on disk.
 * The answers must be queued before the trigger, because the dialogs run and close inside that
 * call. Since the fixture outlives each test, files left by one test are still there for the next,
 * which is why the tests use distinct file names.
 */
#include "desktop/FileAssociation.h"
#include "desktop/SingleInstance.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QActionGroup>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// Each private slot is a test that Qt Test finds by its meta-object and runs in the order declared
// here. A slot whose name ends in _data fills the rows for the slot of the same name without that
// ending, and is not run as a test itself.
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void startsWithTheFrameOfTheLayout();
    void menuHoldsItsItemsInOrder();
    void openLoadsTheThemeAndShowsIt_data();
    void openLoadsTheThemeAndShowsIt();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void cancelledOpenChangesNothing();
    void dropOpensTheFirstFileOnly();
    void secondOpenKeepsTheShownTab();
    void commandLineOpensOnlyStyThemes_data();
    void commandLineOpensOnlyStyThemes();
    void unchangedThemeSavesByteIdenticalUnderStyName_data();
    void unchangedThemeSavesByteIdenticalUnderStyName();
    void forcedNameThatExistsIsAskedAbout();
    void failedSaveShowsTheErrorAndKeepsTheStatus();
    void exitFadesOutWithoutAQuestion();
    void activationRestoresAMinimizedWindow_data();
    void activationRestoresAMinimizedWindow();
    void associationItemShowsAndTogglesTheRegistration();
    void aboutOpensBesideTheMainWindow();

private:
    QString ThemePath(const QString& name, qint64 size);
    TMainForm* NewForm(const QStringList& arguments = {});

    // Shared by the tests of this class and destroyed with it, so paths made in a _data slot are
    // still valid when its rows run. A test that damages map files takes a fixture of its own
    // instead.
    FormFixture m_fixture;
};

// Qt Test calls this after every test function and every data row. Checking the modal script here
// makes a test fail when a window it expected never appeared, even if its own comparisons passed.
void TestMainForm::cleanup()
{
    CheckModalScriptUsed();
}

// Writes the file only if it does not exist yet, so the size counts only on the first call for a
// name. Asking for the same name with another size would return the old file; use a new name for
// each size.
QString TestMainForm::ThemePath(const QString& name, qint64 size)
{
    const QString path = m_fixture.Path(name);
    if (!QFileInfo::exists(path))
        WriteFile(path, PatternTheme(size));
    return path;
}

// Gives up the fixture's ownership and lets closing delete the form. A caller must choose one
// owner: either wrap the pointer in a unique_ptr and never close the form, or hold it in a
// QPointer and close it. Doing both would delete it twice.
TMainForm* TestMainForm::NewForm(const QStringList& arguments)
{
    TMainForm* form = m_fixture.NewForm(arguments).release();
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

void TestMainForm::startsWithTheFrameOfTheLayout()
{
    std::unique_ptr<TMainForm> form(NewForm());
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel"));
    QCOMPARE(form->centralWidget()->size(), QSize(611, 413));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, which is what
    // lets the fixed geometries below hold.
    QCOMPARE(form->minimumSize(), form->maximumSize());

    auto* tabs = Find<QTabWidget>(form.get(), "PCtrl");
    QVERIFY(!tabs->isEnabled());
    QCOMPARE(tabs->geometry(), QRect(9, 8, 595, 361));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Информация темы"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Редактор темы"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Картинки темы"));

    auto* open = Find<QPushButton>(form.get(), "Btn_OpenTheme");
    QVERIFY(open->isEnabled());
    QCOMPARE(open->text(), QStringLiteral("Открыть тему"));
    QCOMPARE(open->geometry(), QRect(152, 376, 145, 25));
    auto* save = Find<QPushButton>(form.get(), "btn_SaveTheme");
    QVERIFY(!save->isEnabled());
    QCOMPARE(save->text(), QStringLiteral("Сохранить тему"));
    QCOMPARE(save->geometry(), QRect(352, 376, 137, 25));

    QCOMPARE(Find<QGroupBox>(form.get(), "GB_FileInfo")->title(), QStringLiteral("О файле:"));
    auto* status = Find<QLabel>(form.get(), "lbl_CurrentThemeStatus");
    QCOMPARE(status->text(), QStringLiteral("Не загружен"));
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(status->font().bold());
    QVERIFY(status->font().underline());
    QVERIFY(Find<QLineEdit>(form.get(), "ED_FileName")->isReadOnly());
    QVERIFY(Find<QLineEdit>(form.get(), "ED_FileName")->text().isEmpty());
    QVERIFY(Find<QLineEdit>(form.get(), "ED_ThemeSize")->isReadOnly());

    auto* logoView = Find<QLabel>(form.get(), "IM_ProgLoGo");
    logoView->repaint();
    QTRY_VERIFY(!logoView->pixmap().isNull()); // read after the first paint
    const QImage logo = logoView->pixmap().toImage();
    QCOMPARE(logo.size(), QSize(550, 150));
    const QImage shown = logoView->grab().toImage(); // drawn in colour while the tabs are disabled
    // Samples every fourth pixel in both directions and counts those with more than half of the
    // full HSV saturation of 255. A greyed-out picture has saturation near 0 and would count
    // almost nothing, so passing 100 shows that the logo kept its colours inside a disabled tab.
    int coloured = 0;
    for (int y = 0; y < shown.height(); y += 4)
        for (int x = 0; x < shown.width(); x += 4)
            coloured += QColor(shown.pixel(x, y)).hsvSaturation() > 128;
    QVERIFY2(coloured > 100, qPrintable(QString::number(coloured)));
}

// Compares object names rather than captions for the order, so separators and submenus take part
// in the check as well. Adding, removing or moving an item of the File menu has to be matched in
// this list.
void TestMainForm::menuHoldsItsItemsInOrder()
{
    std::unique_ptr<TMainForm> form(NewForm());
    auto* file = Find<QMenu>(form.get(), "MM_Main_File");
    QCOMPARE(file->title().remove(u'&'), QStringLiteral("Файл")); // & marks the Alt letter only
    QStringList names;
    for (QAction* action : file->actions())
        names << action->objectName();
    QCOMPARE(names,
             QStringList({"MM_Child_OpenTheme", "MM_Main_RecentThemes", "MM_Child_Save", "MM_Child_SaveTheme",
                          "MM_Child_Sep", "MM_Main_File_FormatAss", "MM_Child_Sep2", "MM_Child_Exit"}));
    QVERIFY(!Find<QAction>(form.get(), "MM_Child_SaveTheme")->isEnabled());
    QVERIFY(!Find<QAction>(form.get(), "MM_Child_Save")->isEnabled());
    QCOMPARE(Find<QAction>(form.get(), "MM_Child_Save")->text().remove(u'&'), QStringLiteral("Сохранить"));
    QCOMPARE(Find<QMenu>(form.get(), "MM_Main_RecentThemes")->title().remove(u'&'), QStringLiteral("Недавние темы"));
    QVERIFY(!Find<QAction>(form.get(), "MM_Child_Sep")->isEnabled());
    QVERIFY(Find<QAction>(form.get(), "MM_Main_File_FormatAss")->isCheckable());
    QCOMPARE(Find<QAction>(form.get(), "MM_Child_Exit")->text().remove(u'&'), QStringLiteral("Выход"));

    auto* help = Find<QMenu>(form.get(), "MM_Main_Help");
    QCOMPARE(help->title().remove(u'&'), QStringLiteral("Помощь"));
    auto* about = Find<QAction>(form.get(), "MM_Child_AboutProg");
    QCOMPARE(about->text().remove(u'&'), QStringLiteral("О программе"));
    QVERIFY(about->isChecked());
    // In an exclusive group, triggering the checked action leaves it checked. The About item is
    // therefore still ticked after use, as the last test of this class confirms.
    QVERIFY(about->actionGroup() && about->actionGroup()->isExclusive());
}

void TestMainForm::openLoadsTheThemeAndShowsIt_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("sizeText");
    // The size in kilobytes is cut, not rounded: 309800 / 1024 is 302.5 and 463436 / 1024 is
    // 452.6, yet the texts say 302 and 452. Both rows sit exactly on the accepted limits.
    QTest::newRow("smallest") << SmallestTheme << QStringLiteral("309800 б = 302 Кб");
    QTest::newRow("largest") << LargestTheme << QStringLiteral("463436 б = 452 Кб");
}

void TestMainForm::openLoadsTheThemeAndShowsIt()
{
    QFETCH(qint64, size);
    QFETCH(QString, sizeText);
    const QString path = ThemePath(QStringLiteral("open-%1.sty").arg(size), size);
    std::unique_ptr<TMainForm> form(NewForm());

    QString filter, dialogName;
    // Queued before the click, since click() runs the dialog and returns only once it is closed.
    // The two pointers receive the dialog's filter and object name, which must stay in scope until
    // then.
    AnswerFileDialog(path, &filter, &dialogName);
    Find<QPushButton>(form.get(), "Btn_OpenTheme")->click();

    QCOMPARE(dialogName, QStringLiteral("OD"));
    QCOMPARE(filter, QStringLiteral("STY Theme File (*.sty) (*.sty)"));
    QVERIFY(form->Theme());
    // Compares the whole content, so a load that altered or dropped a single byte would fail here
    // even if all the labels were right.
    QCOMPARE(form->Theme()->Bytes(), ReadFile(path));
    auto* status = Find<QLabel>(form.get(), "lbl_CurrentThemeStatus");
    QCOMPARE(status->text(), QStringLiteral("Загружен"));
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_FileName")->text(), QFileInfo(path).fileName());
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_ThemeSize")->text(), sizeText);
    QVERIFY(Find<QPushButton>(form.get(), "btn_SaveTheme")->isEnabled());
    QVERIFY(Find<QAction>(form.get(), "MM_Child_SaveTheme")->isEnabled());
    QVERIFY(Find<QTabWidget>(form.get(), "PCtrl")->isEnabled());
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [%1]").arg(QFileInfo(path).fileName()));
}

// The first two rows lie just outside the limits that the previous test accepts: 309799 bytes is
// one too few and 463437 one too many. Together the two tests fix both limits as inclusive.
void TestMainForm::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size"); // -1: no such file; -2: a folder
    QTest::newRow("one byte short") << QStringLiteral("short.sty") << qint64(SmallestTheme - 1);
    QTest::newRow("one byte long") << QStringLiteral("long.sty") << qint64(LargestTheme + 1);
    QTest::newRow("missing") << QStringLiteral("missing.sty") << qint64(-1);
    QTest::newRow("a folder") << QStringLiteral("folder.sty") << qint64(-2);
}

void TestMainForm::refusedFilesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    // A theme is opened first so that there is something to lose. On an empty form a refusal that
    // wrongly cleared the state would go unnoticed.
    const QString opened = ThemePath(QStringLiteral("first.sty"), SmallestTheme);
    QString refused = m_fixture.Path(name);
    // For -1 neither branch runs, so the path stays without a file. The folder of the -2 row bears
    // a .sty name, so its name alone cannot be the reason for refusing it.
    if (size >= 0)
        WriteFile(refused, QByteArray(size, 'x'));
    if (size == -2)
        QDir().mkpath(refused);

    std::unique_ptr<TMainForm> form(NewForm({opened}));
    const QByteArray before = form->Theme()->Bytes();

    SeenBox seen;
    if (size == -2) {
        AnswerBox(&seen);
        form->LoadTheme(refused); // the dialog would step into a folder rather than choose it
    } else {
        // Modal answers are used up in the order they are queued, so the file dialog comes first
        // and the message about the refused file second. The folder case above has no dialog and
        // queues only the box.
        AnswerFileDialog(refused);
        AnswerBox(&seen);
        Find<QPushButton>(form.get(), "Btn_OpenTheme")->click();
    }

    QCOMPARE(seen.objectName, QStringLiteral("InfoBox"));
    QCOMPARE(seen.caption, QStringLiteral("Information"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.text, QStringLiteral("Выбранный файл не является файлом тем телефонов SAMSUNG!"));
    // The message alone is not enough: the bytes, title, file name and status must all still
    // belong to first.sty, which rules out a load that replaces part of the state before it
    // refuses.
    QCOMPARE(form->Theme()->Bytes(), before);
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [first.sty]"));
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_FileName")->text(), QStringLiteral("first.sty"));
    QCOMPARE(Find<QLabel>(form.get(), "lbl_CurrentThemeStatus")->text(), QStringLiteral("Загружен"));
}

void TestMainForm::cancelledOpenChangesNothing()
{
    std::unique_ptr<TMainForm> form(NewForm());
    AnswerFileDialog(QString());
    Find<QPushButton>(form.get(), "Btn_OpenTheme")->click();
    QVERIFY(!form->Theme());
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel"));
}

// The first file has the smallest size and the others the largest, so the size of the opened theme
// tells which one was taken.
void TestMainForm::dropOpensTheFirstFileOnly()
{
    const QString first = ThemePath(QStringLiteral("dropped first.bin"), SmallestTheme);
    const QString second = ThemePath(QStringLiteral("dropped-second.sty"), LargestTheme);
    std::unique_ptr<TMainForm> form(NewForm());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second), QUrl::fromLocalFile(second)});
    // Events sent straight to the form skip the platform's drag handling, so the drop below would
    // arrive even after a refused drag. That is why acceptance is checked on its own. Both sends
    // are synchronous, and their effect can be read at once.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &drop);

    QVERIFY(form->Theme());
    QCOMPARE(form->Theme()->Size(), SmallestTheme); // any extension: judged by size alone
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [dropped first.bin]"));
}

void TestMainForm::secondOpenKeepsTheShownTab()
{
    const QString first = ThemePath(QStringLiteral("tab-first.sty"), SmallestTheme);
    const QString second = ThemePath(QStringLiteral("tab-second.sty"), LargestTheme);
    std::unique_ptr<TMainForm> form(NewForm({first}));
    auto* tabs = Find<QTabWidget>(form.get(), "PCtrl");
    // The second tab is chosen because a load that reset the widget would go back to index 0, the
    // tab shown at start. The themes differ in size so that the new load is visible too.
    tabs->setCurrentIndex(1);

    form->LoadTheme(second);

    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(form->Theme()->Size(), LargestTheme);
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [tab-second.sty]"));
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_ThemeSize")->text(), QStringLiteral("463436 б = 452 Кб"));
}

void TestMainForm::commandLineOpensOnlyStyThemes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("opened");
    const QString spaced = ThemePath(QStringLiteral("my theme.sty"), SmallestTheme);
    const QString capital = ThemePath(QStringLiteral("CAPS.STY"), SmallestTheme);
    QTest::newRow("one argument") << QStringList {spaced} << true;
    // Splitting at the space gives a piece ending in "my" and a piece "theme.sty". Neither names
    // the file alone, so the row passes only if the form joins the arguments with spaces again.
    QTest::newRow("pieces of an unquoted path") << spaced.split(u' ') << true;
    // This file exists and has an accepted size, so only its capital extension can be what keeps
    // it closed. The command line is stricter here than a drop, which takes any extension.
    QTest::newRow("capital extension") << QStringList {capital} << false;
    QTest::newRow("no arguments") << QStringList {} << false;
    QTest::newRow("dot only in a folder") << QStringList {m_fixture.Path(QStringLiteral("program"))} << false;
}

void TestMainForm::commandLineOpensOnlyStyThemes()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, opened);
    std::unique_ptr<TMainForm> form(NewForm(arguments));
    QCOMPARE(form->Theme() != nullptr, opened);
}

void TestMainForm::unchangedThemeSavesByteIdenticalUnderStyName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << QStringLiteral("saved-a") << QStringLiteral("saved-a.sty");
    QTest::newRow("other extension") << QStringLiteral("saved-b.bin") << QStringLiteral("saved-b.sty");
    // Guards against looking for the last dot in the whole path: that would turn dir.d/saved-c
    // into dir.sty. Only a dot in the file name itself may count as the start of an extension.
    QTest::newRow("dot in a folder name") << QStringLiteral("dir.d/saved-c") << QStringLiteral("dir.d/saved-c.sty");
}

void TestMainForm::unchangedThemeSavesByteIdenticalUnderStyName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    // The save does not have to create folders, so the one used by the last row is made
    // beforehand. mkpath also succeeds when the folder already exists, as it does from the second
    // row on.
    QDir().mkpath(m_fixture.Path(QStringLiteral("dir.d")));
    const QString opened = ThemePath(QStringLiteral("original.sty"), LargestTheme);
    std::unique_ptr<TMainForm> form(NewForm({opened}));

    QString dialogName;
    AnswerFileDialog(m_fixture.Path(chosen), nullptr, &dialogName);
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();

    QCOMPARE(dialogName, QStringLiteral("SD"));
    QCOMPARE(ReadFile(m_fixture.Path(saved)), ReadFile(opened));
    // In the present rows the chosen and saved names differ, so this demands that nothing was
    // written under the chosen name.
    QVERIFY(!QFileInfo::exists(m_fixture.Path(chosen)) || chosen == saved);
    auto* status = Find<QLabel>(form.get(), "lbl_CurrentThemeStatus");
    QCOMPARE(status->text(), QStringLiteral("Сохранен"));
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // Saving under another name writes a copy: the title and the name field go on showing the file
    // that was opened.
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [original.sty]"));
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_FileName")->text(), QStringLiteral("original.sty"));
}

void TestMainForm::forcedNameThatExistsIsAskedAbout()
{
    const QString opened = ThemePath(QStringLiteral("ask-original.sty"), LargestTheme);
    const QString existing = m_fixture.Path(QStringLiteral("ask-target.sty"));
    WriteFile(existing, "keep me");
    std::unique_ptr<TMainForm> form(NewForm({opened}));

    SeenBox seen;
    // The chosen ask-target.txt does not exist, but the forced name ask-target.sty does. The
    // overwrite question therefore has to be about the name really written, which is why the box
    // text is checked for it.
    AnswerFileDialog(m_fixture.Path(QStringLiteral("ask-target.txt")));
    AnswerBox(&seen, QMessageBox::No);
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();
    QCOMPARE(seen.objectName, QStringLiteral("OverwriteBox"));
    QVERIFY(seen.text.contains(QStringLiteral("ask-target.sty")));
    QCOMPARE(ReadFile(existing), QByteArray("keep me"));
    // Declining counts as no save at all: the old content stays and the status does not move to
    // Saved.
    QCOMPARE(form->Status(), ThemeStatus::Loaded);

    AnswerFileDialog(m_fixture.Path(QStringLiteral("ask-target.txt")));
    AnswerBox(nullptr, QMessageBox::Yes);
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();
    QCOMPARE(ReadFile(existing), ReadFile(opened));
    QCOMPARE(form->Status(), ThemeStatus::Saved);
}

void TestMainForm::failedSaveShowsTheErrorAndKeepsTheStatus()
{
    const QString opened = ThemePath(QStringLiteral("fail-original.sty"), SmallestTheme);
    std::unique_ptr<TMainForm> form(NewForm({opened}));
    QVERIFY(PutFolderInPlaceOf(m_fixture.Path(QStringLiteral("taken.sty")))); // where the file must go

    SeenBox seen;
    AnswerFileDialog(m_fixture.Path(QStringLiteral("taken")));
    // Three windows come in turn: the file dialog, the overwrite question and the error. Leaving
    // out the middle answer would hand the question to the entry meant for the error box.
    AnswerBox(nullptr, QMessageBox::Yes); // the forced name exists: answer the overwrite question
    AnswerBox(&seen);
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();

    QCOMPARE(seen.objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(seen.caption, QStringLiteral("Koravel"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    // Only the start of the message is compared; whatever follows the quoted path is left open.
    QVERIFY2(seen.text.startsWith(QStringLiteral("Cannot create file \"%1\".").arg(m_fixture.Path("taken.sty"))),
             qPrintable(seen.text));
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    QVERIFY(form->isEnabled());
    QCOMPARE(form->Theme()->Bytes(), ReadFile(opened));
}

void TestMainForm::exitFadesOutWithoutAQuestion()
{
    const QString opened = ThemePath(QStringLiteral("exit.sty"), SmallestTheme);
    // A QPointer becomes null when its object is destroyed, which is how the end of the fade is
    // seen. The form deletes itself on close, so no owning pointer may hold it here.
    QPointer<TMainForm> form = NewForm({opened});
    Find<QAction>(form.data(), "MM_Child_Exit")->trigger();
    // These three checks must come before the event loop runs again, while the fade is still in
    // progress. The theme is already released at this point although the window is still visible.
    QVERIFY(form->isVisible()); // still fading
    QVERIFY(!form->Theme());
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 3000);
}

void TestMainForm::activationRestoresAMinimizedWindow_data()
{
    QTest::addColumn<QString>("folderInPlaceOf");
    QTest::newRow("every map file present") << QString();
    // The creation sequence ends at the map that cannot be opened; a later start still reaches the window.
    QTest::newRow("a folder in place of a map") << QStringLiteral("colors.map");
}

void TestMainForm::activationRestoresAMinimizedWindow()
{
    QFETCH(QString, folderInPlaceOf);
    // A fixture of its own, because this test may replace a map file with a folder, which would
    // disturb the other forms built on the shared one.
    FormFixture fixture;
    SeenBox seen;
    if (!folderInPlaceOf.isEmpty()) {
        // The file has to go first: mkpath cannot make a folder where a file of that name exists.
        QFile::remove(fixture.MapFile(folderInPlaceOf));
        QDir().mkpath(fixture.MapFile(folderInPlaceOf));
        AnswerBox(&seen);
    }
    std::unique_ptr<TMainForm> form(fixture.NewForm());
    QCOMPARE(seen.objectName, folderInPlaceOf.isEmpty() ? QString() : QStringLiteral("ErrorBox"));
    form->showMinimized();
    // Window states may change only after events from the window system are handled, so both this
    // check and the one after the notification wait instead of reading the state once.
    QTRY_VERIFY(form->isMinimized());
    NotifyRunningInstance();
    QTRY_VERIFY(!form->isMinimized());
    QVERIFY(form->isVisible());
    // The window may come to the front but must not be left pinned above all others.
    QVERIFY(!(form->windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestMainForm::associationItemShowsAndTogglesTheRegistration()
{
    std::unique_ptr<TMainForm> form(NewForm());
    auto* item = Find<QAction>(form.get(), "MM_Main_File_FormatAss");
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(IsAssociated(QStringLiteral("sty")));

    // The first window stays open while the second starts, so the registration is shared between
    // them but each tick is not. The second toggle also takes the registration away again at the
    // end of the test.
    std::unique_ptr<TMainForm> next(NewForm()); // the tick is read from the registration at start
    auto* nextItem = Find<QAction>(next.get(), "MM_Main_File_FormatAss");
    QVERIFY(nextItem->isChecked());
    nextItem->trigger();
    QVERIFY(!nextItem->isChecked());
    QVERIFY(!IsAssociated(QStringLiteral("sty")));
    QVERIFY(item->isChecked()); // refreshed only by its own window's start and toggles
}

void TestMainForm::aboutOpensBesideTheMainWindow()
{
    std::unique_ptr<TMainForm> form(NewForm());
    form->move(100, 50);
    QPoint shownAt;
    QString name;
    // The lambda runs inside trigger(), while the window it closes is modal, so capturing the
    // locals by reference is valid. The position must be read before close().
    WhenModal([&](QWidget* modal) {
        name = modal->objectName();
        shownAt = modal->frameGeometry().topLeft();
        modal->close();
    });
    Find<QAction>(form.get(), "MM_Child_AboutProg")->trigger();
    QCOMPARE(name, QStringLiteral("ChildForm_AboutProgramm"));
    // QRect::right() is the last column inside the frame, hence the + 1. With a frame 620 wide at
    // x = 100, right() is 719 and the About window must start at 730, leaving a gap of 10 pixels.
    QCOMPARE(shownAt, QPoint(form->frameGeometry().right() + 1 + 10, form->frameGeometry().top()));
    QVERIFY(Find<QAction>(form.get(), "MM_Child_AboutProg")->isChecked());
}

// Defines main() with a QApplication, so this source builds into a test program of its own. The
// .moc include below is needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestMainForm)
#include "TestMainForm.moc"
