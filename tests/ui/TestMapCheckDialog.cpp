/*
 * Qt Test cases that drive the main form's service menu and the map check window through their
 * real widgets. A test sets up map folders in a FormFixture, queues answers for the modal windows
 * it expects, and then triggers a menu action. The queued callback runs while the window is up and
 * copies what it shows into a struct, which the test compares once the action has returned.
 * Answers therefore have to be queued before the trigger, since a modal call comes back only when
 * its window is closed. URLs of local files go to a catcher that init registers and cleanup takes
 * off again.
 */
#include "maps/MapCheck.h"
#include "maps/MapLookup.h"
#include "support/EntryLists.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "ui/MapCheckDialog.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Takes the URLs that the window hands to the desktop, so that no file manager starts in a test.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // In the order of the calls, repeats included.
    QList<QUrl> urls;

public slots:
    // QDesktopServices looks this slot up by the name given in init, so a rename has to be made in
    // both places, and it has to keep its single QUrl parameter.
    void Open(const QUrl& url) { urls.append(url); }
};

class TestMapCheckDialog : public QObject
{
    Q_OBJECT

private slots:
    // QTest knows init and cleanup by name and calls them around each test function; the other
    // private slots are run as tests.
    void init();
    void cleanup();
    void theServiceMenuStandsBeforeHelp();
    void openingTheMapsFolderMakesIt();
    void aMapsFolderThatCannotBeMadeIsNamed();
    void withoutAFileManagerThePathCanBeCopied();
    void theCheckShowsEachFileWhereItWasFound();
    void aFolderInPlaceOfAMapIsReportedThere();
    void longLinesWrapInTheWindow();

private:
    // QDesktopServices is handed the address of this object, so it has to live longer than the
    // registration; as a member it is still there at the last cleanup.
    UrlCatcher m_catcher;
};

// Drops the ampersands that mark Alt letters, so "&Сервис" gives "Сервис". The text is taken by
// value because QString::remove edits the string it is called on.
static QString Plain(QString text)
{
    return text.remove(u'&');
}

// What the check window shows, line by line, and what its copy button puts on the clipboard.
struct SeenReport
{
    QString objectName;
    QString title;
    // One string for each row of the list's model, without line ends.
    QStringList lines;
    QString summary;
    QString copyButton;
    QString copied;
};

// Returns at once and fills seen later, when the window comes up, so seen has to outlive the
// trigger that opens it.
static void AnswerCheckWindow(SeenReport* seen)
{
    WhenModal([seen](QWidget* modal) {
        auto* dialog = qobject_cast<TMapCheckDialog*>(modal);
        // A window of another kind is closed, since its modal loop would otherwise hold the test;
        // seen then stays empty and the comparisons fail.
        if (!dialog) {
            modal->close();
            return;
        }
        seen->objectName = dialog->objectName();
        seen->title = dialog->windowTitle();
        // Reads the model and not the painted list, so rows scrolled out of sight are recorded
        // too.
        const QAbstractItemModel* model = Find<QListView>(dialog, "LB_MapReport")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            seen->lines.append(model->index(row, 0).data().toString());
        seen->summary = Find<QLabel>(dialog, "lbl_MapCheckSummary")->text();
        // Emptied first, so that text left from before the click cannot pass for the copied
        // report.
        QGuiApplication::clipboard()->clear();
        auto* copy = Find<QPushButton>(dialog, "btn_CopyReport");
        seen->copyButton = Plain(copy->text());
        copy->click();
        seen->copied = QGuiApplication::clipboard()->text();
        // Ends the modal loop, so that the trigger in the test returns.
        Find<QPushButton>(dialog, "btn_CloseReport")->click();
    });
}

void TestMapCheckDialog::init()
{
    // Only the "file" scheme is diverted to the catcher's Open slot.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "Open");
    // The catcher is shared by the tests of this class, so what an earlier one caught has to go.
    m_catcher.urls.clear();
}

void TestMapCheckDialog::cleanup()
{
    // Handlers are global to the application; cleanup also runs after a failed test, so the
    // handler never stays behind.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    CheckModalScriptUsed();
}

void TestMapCheckDialog::theServiceMenuStandsBeforeHelp()
{
    FormFixture fixture;
    auto form = fixture.NewForm();
    QStringList menus;
    for (QAction* action : form->menuBar()->actions()) {
        // Entries without a submenu are left out, so the indexes below count menus only.
        if (action->menu())
            menus.append(action->menu()->objectName());
    }
    // indexOf gives -1 for a missing menu. With Tools missing and Help first, -1 == 0 - 1 would
    // hold here, but then the next check fails, since no index is below -1.
    QVERIFY2(menus.indexOf("MM_Main_Tools") == menus.indexOf("MM_Main_Help") - 1, qPrintable(menus.join(u' ')));
    QVERIFY(menus.indexOf("MM_Main_File") < menus.indexOf("MM_Main_Tools"));

    auto* tools = Find<QMenu>(form.get(), "MM_Main_Tools");
    QCOMPARE(tools->title(), QStringLiteral("&Сервис"));
    QStringList items;
    for (QAction* item : tools->actions()) {
        items.append(item->objectName() + u'=' + item->text());
        QVERIFY(!item->toolTip().isEmpty() && item->toolTip() != Plain(item->text()));
        // The overview needs an open theme; every other item works without one.
        QCOMPARE(item->isEnabled(), item->objectName() != u"MM_Child_ThemeOverview");
    }
    // The whole list is compared, so an added, moved or renamed item fails here too.
    QCOMPARE(items,
             QStringList({"MM_Child_OpenMapsFolder=&Открыть папку карт", "MM_Child_CheckMaps=&Проверить карты...",
                          "MM_Child_ThemeOverview=Обзор &темы", "MM_Child_MapMaker=&Создать карты..."}));
}

void TestMapCheckDialog::openingTheMapsFolderMakesIt()
{
    FormFixture fixture;
    auto form = fixture.NewForm();
    // Making the form must not make the folder; otherwise the check after the trigger would prove
    // nothing about the menu item.
    QVERIFY(!QFileInfo::exists(fixture.UserMapsFolder()));
    Find<QAction>(form.get(), "MM_Child_OpenMapsFolder")->trigger();
    QVERIFY(QFileInfo(fixture.UserMapsFolder()).isDir());
    QCOMPARE(m_catcher.urls, QList<QUrl>({QUrl::fromLocalFile(fixture.UserMapsFolder())}));

    Find<QAction>(form.get(), "MM_Child_OpenMapsFolder")->trigger(); // a second time: it is there already
    QCOMPARE(m_catcher.urls.size(), 2);
}

void TestMapCheckDialog::aMapsFolderThatCannotBeMadeIsNamed()
{
    FormFixture fixture;
    auto form = fixture.NewForm();
    // A plain file can have no children, so no maps folder can be made below this path.
    QVERIFY(WriteFile(fixture.Path("data"), "a file where the data folder should be"));
    SeenBox seen;
    AnswerBox(&seen);
    Find<QAction>(form.get(), "MM_Child_OpenMapsFolder")->trigger();
    QCOMPARE(seen.objectName, QStringLiteral("MapsFolderBox"));
    QCOMPARE(seen.caption, QStringLiteral("Information"));
    // withoutAFileManagerThePathCanBeCopied expects the same text, though there the folder exists
    // and only the opener refuses it.
    QCOMPARE(seen.text,
             QStringLiteral("Не удалось открыть папку карт в файловом менеджере.\r\nПапка карт: %1")
                 .arg(fixture.UserMapsFolder()));
    // A folder that could not be made must not be handed to the desktop either.
    QVERIFY(m_catcher.urls.isEmpty());
}

// A desktop without a file manager: the folder is made, and its path is shown with a button that puts
// it on the clipboard; the box looks as every message of the program does.
void TestMapCheckDialog::withoutAFileManagerThePathCanBeCopied()
{
    FormFixture fixture;
    auto form = fixture.NewForm();
    QList<QUrl> offered;
    // Returning false plays a desktop that could not open the folder. This opener takes the place
    // of QDesktopServices, which is why the catcher stays empty below.
    form->SetFolderOpener([&offered](const QUrl& folder) {
        offered.append(folder);
        return false;
    });
    QGuiApplication::clipboard()->clear();
    struct Seen
    {
        SeenBox box;
        QStringList buttons;
        QString copyToolTip;
        QString clipboardBeforeClick;
    } seen;
    WhenModal([&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        // Filled by position, so the four values have to follow the order of the fields in
        // SeenBox.
        seen.box = {box->objectName(), box->windowTitle(), box->text(), box->icon()};
        for (QAbstractButton* button : box->buttons())
            seen.buttons.append(button->objectName() + u'=' + Plain(button->text()));
        // Sorted, so that nothing hangs on the order in which the box returns its buttons.
        seen.buttons.sort();
        auto* copy = Find<QPushButton>(box, "btn_CopyMapsFolderPath");
        seen.copyToolTip = copy->toolTip();
        // Read before the click: the path has to reach the clipboard through the button, not by
        // the mere showing of the box.
        seen.clipboardBeforeClick = QGuiApplication::clipboard()->text();
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        // A click on a button of a QMessageBox also closes it, so this both copies the path and
        // lets the trigger return.
        copy->click();
    });
    Find<QAction>(form.get(), "MM_Child_OpenMapsFolder")->trigger();
    QVERIFY(QFileInfo(fixture.UserMapsFolder()).isDir());
    QCOMPARE(offered, QList<QUrl>({QUrl::fromLocalFile(fixture.UserMapsFolder())}));
    QVERIFY(m_catcher.urls.isEmpty());
    QCOMPARE(seen.box.objectName, QStringLiteral("MapsFolderBox"));
    QCOMPARE(seen.box.caption, QStringLiteral("Information"));
    QCOMPARE(seen.box.icon, QMessageBox::Information);
    QCOMPARE(seen.box.text,
             QStringLiteral("Не удалось открыть папку карт в файловом менеджере.\r\nПапка карт: %1")
                 .arg(fixture.UserMapsFolder()));
    QCOMPARE(seen.buttons.size(), 2); // OK and the copy button
    QVERIFY(seen.buttons.contains(QStringLiteral("btn_CopyMapsFolderPath=Копировать путь")));
    QVERIFY(!seen.copyToolTip.isEmpty());
    QCOMPARE(seen.clipboardBeforeClick, QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), fixture.UserMapsFolder());
}

// Sets up three outcomes of the search at once: colors.map lies in two folders, pictures.map in a
// system folder alone, and fontbold.map in none. The check then runs twice, without a theme and
// with one.
void TestMapCheckDialog::theCheckShowsEachFileWhereItWasFound()
{
    FormFixture fixture;
    QFile::remove(fixture.MapFile("pictures.map"));
    QFile::remove(fixture.MapFile("fontbold.map"));
    QVERIFY(WriteMapFile(fixture.MapFile("colors.map"), QStringLiteral("; Цвета\r\n0x10=Фон\r\n0X14=Текст\r\n")));
    // The user's own colours, saved as UTF-8, hide the program's, whose fault is reported all the same.
    QDir().mkpath(fixture.UserMapsFolder());
    QVERIFY(WriteFile(fixture.UserMapsFolder() + "/colors.map", QStringLiteral("0x10=Фон меню\r\n").toUtf8()));
    QDir().mkpath(fixture.SystemMapsFolder(2));
    QVERIFY(
        WriteMapFile(fixture.SystemMapsFolder(2) + "/pictures.map", QStringLiteral("0x4BA4C=Картинка в слоте 3\r\n")));
    AnswerBox(nullptr); // fontbold.map is found nowhere
    // Making the form looks for the maps, so the files have to lie in place and the answer to the
    // box has to be queued by now.
    auto form = fixture.NewForm();

    SeenReport before;
    AnswerCheckWindow(&before);
    Find<QAction>(form.get(), "MM_Child_CheckMaps")->trigger();
    QCOMPARE(before.objectName, QStringLiteral("TMapCheckDialog"));
    QCOMPARE(before.title, QStringLiteral("Проверка карт"));
    QCOMPARE(before.copyButton, QStringLiteral("Копировать"));
    // The expected text is worked out afresh from the same folders. It shows that window and
    // clipboard carry the report unchanged, while the literal lines below pin what the report
    // says.
    const QStringList folders = MapFolders(fixture.ProgramFolder());
    const QString expected = MapCheckText(CheckMaps(folders, std::nullopt)).Text();
    QCOMPARE(before.lines.join(u'\n') + u'\n', expected);
    QCOMPARE(before.copied, expected);
    QCOMPARE(before.lines.constFirst(), QStringLiteral("Тема не открыта: записи не проверяются на размер темы."));
    const QString userColours = fixture.UserMapsFolder() + "/colors.map";
    QVERIFY(before.lines.contains("colors.map: " + userColours));
    QVERIFY(before.lines.contains("    " + fixture.UserMapsFolder() + ": используется"));
    QVERIFY(
        before.lines.contains("    " + fixture.ProgramFolder() + ": не используется, перекрыт файлом " + userColours));
    QVERIFY(before.lines.contains("  файл " + userColours + ": используется; кодировка: UTF-8"));
    QVERIFY(before.lines.contains("  строка 1: запись №1, адрес «10» = 0x10, описание «Фон меню»"));
    QVERIFY(before.lines.contains("  файл " + fixture.MapFile("colors.map") + ": не используется, перекрыт файлом "
                                  + userColours + "; кодировка: Windows-1251"));
    QVERIFY(before.lines.contains("  строка 3: не запись, пропущена: «0X14=Текст»; ошибка: «0X» с заглавной X не "
                                  "начинает запись, нужно «0x»"));
    QVERIFY(before.lines.contains("fontbold.map: не найден. Искали в папках:"));
    QVERIFY(before.lines.contains("    " + fixture.UserMapsFolder()));
    QVERIFY(before.lines.contains("pictures.map: " + fixture.SystemMapsFolder(2) + "/pictures.map"));
    // The one file with an error is the program's colors.map, which is not in use. The missing
    // fontbold.map does not count as unreadable.
    QCOMPARE(before.summary,
             QStringLiteral("Файлов с ошибками: используемых — 0, неиспользуемых — 1. Строк с ошибками: 1, "
                            "нечитаемых файлов: 0."));
    QCOMPARE(before.lines.constLast(), before.summary);

    form->LoadTheme(fixture.WriteTheme("t.sty", PatternTheme(SmallestTheme)));
    // A new struct, because AnswerCheckWindow appends to lines and a reused one would hold both
    // reports.
    SeenReport during;
    AnswerCheckWindow(&during);
    Find<QAction>(form.get(), "MM_Child_CheckMaps")->trigger();
    QCOMPARE(during.lines.constFirst(), QStringLiteral("Открытая тема: 309800 байт."));
    // 0x4BA4C is 309836, past the end of a theme of 309800 bytes, so the entry that passed without
    // a theme now gets a remark.
    QVERIFY(during.lines.contains(
        "  строка 1: запись №1, адрес «4BA4C» = 0x4BA4C, описание «Картинка в слоте 3»; замечание: не помещается "
        "в открытую тему: в список не попадает, о ней пишется замечание по карте"));
    QCOMPARE(during.copied, MapCheckText(CheckMaps(folders, SmallestTheme)).Text());
}

void TestMapCheckDialog::aFolderInPlaceOfAMapIsReportedThere()
{
    FormFixture fixture;
    QFile::remove(fixture.MapFile("colors.map"));
    QDir().mkpath(fixture.UserMapsFolder() + "/colors.map");
    SeenBox error;
    AnswerBox(&error); // as a folder in the program folder does: the creation sequence ends there
    auto form = fixture.NewForm();
    QCOMPARE(error.objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(error.text,
             QStringLiteral("Cannot open file \"%1/colors.map\". Is a directory").arg(fixture.UserMapsFolder()));

    SeenReport seen;
    AnswerCheckWindow(&seen);
    Find<QAction>(form.get(), "MM_Child_CheckMaps")->trigger();
    // Comparing positions makes the error stand below the heading of its own file. A missing line
    // gives -1, which fails either check.
    const int heading = int(seen.lines.indexOf("colors.map: " + fixture.UserMapsFolder() + "/colors.map"));
    QVERIFY(heading > 0);
    QVERIFY(seen.lines.indexOf(
                QStringLiteral("  ошибка: файл не читается: Cannot open file \"%1/colors.map\". Is a directory")
                    .arg(fixture.UserMapsFolder()))
            > heading);
    // The folder counts both as a used file with an error and as an unreadable one; no line was
    // read, so the line errors stay at 0.
    QCOMPARE(seen.summary,
             QStringLiteral("Файлов с ошибками: используемых — 1, неиспользуемых — 0. Строк с ошибками: 0, "
                            "нечитаемых файлов: 1."));
}

// A line longer than the window is wide goes on below itself: nothing is scrolled sideways.
void TestMapCheckDialog::longLinesWrapInTheWindow()
{
    QTemporaryDir folder;
    // 36 characters taken 12 times make 432, far too many for one row of text in a window 500
    // pixels wide.
    const QString words = QStringLiteral("Очень длинное описание записи карты ").repeated(12);
    QVERIFY(WriteMapFile(folder.filePath("colors.map"), "0x10=" + words + "\r\n0x14=Коротко\r\n"));
    // Built straight from a report and shown without a modal loop, so no answer has to be queued.
    TMapCheckDialog dialog(CheckMaps({folder.path()}, std::nullopt));
    dialog.resize(500, 400);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* view = Find<QListView>(&dialog, "LB_MapReport");
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(view->wordWrap());
    const QAbstractItemModel* model = view->model();
    int longRow = -1;
    int shortRow = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString line = model->index(row, 0).data().toString();
        if (line.contains(words))
            longRow = row;
        if (line.contains(QStringLiteral("«Коротко»")))
            shortRow = row;
    }
    // Both start at -1, so a row that was not found fails here, before its rectangle is measured.
    QVERIFY(longRow >= 0 && shortRow >= 0);
    // Heights are measured in units of the font, so the limits do not depend on which font is
    // installed: under 2 for a single row of text, at least 4 for the wrapped one.
    const int lineHeight = view->fontMetrics().height();
    const QRect longRect = view->visualRect(model->index(longRow, 0));
    const QRect shortRect = view->visualRect(model->index(shortRow, 0));
    QVERIFY2(shortRect.height() < 2 * lineHeight, qPrintable(QString::number(shortRect.height())));
    QVERIFY2(longRect.height() >= 4 * lineHeight, qPrintable(QString::number(longRect.height())));
    QVERIFY(longRect.width() <= view->viewport()->width());
    // The policy above merely hides the bar; a maximum of 0 shows that there is nothing to scroll
    // to.
    QVERIFY(view->horizontalScrollBar()->maximum() == 0);

    // Wider, the same line takes fewer rows of text.
    dialog.resize(1000, 400);
    // The new layout may come after resize has returned, so the check is repeated until it holds
    // or the time runs out. longRect still has the height from the narrow window.
    QTRY_VERIFY(view->visualRect(model->index(longRow, 0)).height() < longRect.height());
    QVERIFY(view->visualRect(model->index(longRow, 0)).width() <= view->viewport()->width());
}

// QTEST_MAIN supplies main with a QApplication. The .moc include is needed because the Q_OBJECT
// classes are defined in this .cpp and not in a header.
QTEST_MAIN(TestMapCheckDialog)
#include "TestMapCheckDialog.moc"
