// The menu "Правка" of the main window: undo and redo of every edit, the status they lead to, and
// the copies of themes that hold changes no file has, kept as the user works and restored.

#include "editors/UnsavedCopy.h"
#include "support/EntryLists.h"
#include "support/FormFixture.h"
#include "support/FullDisk.h"
#include "support/ModalDriver.h"
#include "support/PictureFiles.h"
#include "theme/ThemeLayout.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

class TestEditHistoryForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void editMenuStandsAfterFile();
    void everyEditIsUndoneAndRedone_data();
    void everyEditIsUndoneAndRedone();
    void statusFollowsTheStateOnFile();
    void clearingTheDialIsAStepThatKeepsTheStatus();
    void historyKeepsTheLastHundredSteps();
    void closeKeepsTheUnsavedThemeAndRestoreOpensIt();
    void closeWithoutChangesRemovesTheCopy();
    void closeOnAFullDiskStillCloses();
    void theCopyFollowsTheWork();
    void openingAnotherThemeOverChangesKeepsBoth();
    void restoreListsTheCopiesNewestFirst();

private:
    // Writes the maps and the theme, opens it from the command line and picks the first entry of
    // each list, so that every editor shows its bytes.
    std::unique_ptr<TMainForm> Open(const QByteArray& theme, const QString& name = QStringLiteral("theme.sty"));
    // Closes the window as the user does and waits until it has faded out.
    static void CloseAndWait(std::unique_ptr<TMainForm>& form);

    FormFixture m_fixture;
};

constexpr qint64 ColorAt = 0x2000;
constexpr qint64 FontAt = 0x3000;
constexpr qint64 PictureAt = 2564; // "0xA04"

static QByteArray Field(const QByteArray& text, qint64 length)
{
    return text + QByteArray(length - text.size(), '\0');
}

// A theme of the largest size whose text fields, colour, transparency and font weight are set.
static QByteArray SampleTheme()
{
    using namespace ThemeLayout;
    QByteArray theme = PatternTheme(MaxThemeSize);
    Put(theme, NameOffset, Field("Весна", NameLength));
    Put(theme, ClockOffset, Field("/Media/Other files/old.swf", ClockLength));
    Put(theme, DialOffset, Field("/Media/Images/Wallpaper/old.swf", DialLength));
    Put(theme, ColorAt, QByteArray("\x10\x20\x30", 3));
    Put(theme, ColorAt + 8, QByteArray(1, char(25)));
    Put(theme, FontAt, QByteArray(1, '\0'));
    return theme;
}

void TestEditHistoryForm::cleanup()
{
    CheckModalScriptUsed();
    QDir(StateFolder()).removeRecursively();
}

// The copies in the state folder now.
static std::vector<KeptCopy> Copies()
{
    return KeptCopies();
}

// Renames the theme through its edit and save button: one step.
static void EditName(QWidget* form, const QString& name)
{
    Find<QLineEdit>(form, "ED_ThemeName")->setText(name);
    Find<QPushButton>(form, "Btn_SaveThemeName")->click();
}

std::unique_ptr<TMainForm> TestEditHistoryForm::Open(const QByteArray& theme, const QString& name)
{
    WriteMapFile(m_fixture.MapFile(QStringLiteral("colors.map")), QStringLiteral("0x2000=Фон меню\r\n"));
    WriteMapFile(m_fixture.MapFile(QStringLiteral("fontbold.map")), QStringLiteral("0x3000=Заголовок\r\n"));
    WriteMapFile(m_fixture.MapFile(QStringLiteral("pictures.map")), QStringLiteral("0xA04=Обои меню\r\n"));
    auto form = m_fixture.NewForm({m_fixture.WriteTheme(name, theme)});
    Pick(Find<QComboBox>(form.get(), "CB_ColorInFile"), 0);
    Pick(Find<QComboBox>(form.get(), "CB_FontBoldInFile"), 0);
    Pick(Find<QComboBox>(form.get(), "CB_EsciZ_Type"), 0);
    return form;
}

void TestEditHistoryForm::CloseAndWait(std::unique_ptr<TMainForm>& form)
{
    QPointer<TMainForm> window = form.release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->close();
    QVERIFY(!QApplication::activeModalWidget()); // nothing is asked
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 3000);
}

static QAction* Item(QWidget* form, const char* name)
{
    return Find<QAction>(form, name);
}

// A menu caption as the user reads it: the mnemonic marks gone.
static QString Caption(const QAction* item)
{
    QString text = item->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

static void Undo(QWidget* form)
{
    Item(form, "MM_Child_Undo")->trigger();
}

static void Redo(QWidget* form)
{
    Item(form, "MM_Child_Redo")->trigger();
}

static QString StatusText(QWidget* form)
{
    return Find<QLabel>(form, "lbl_CurrentThemeStatus")->text();
}

// Everything the window shows of the theme's bytes.
static QStringList ShownBytes(QWidget* form)
{
    QStringList shown;
    for (const char* name : {"ED_ThemeName", "ED_ClockName", "ED_DialPath", "ED_ColorInFile_24BiT"})
        shown << QStringLiteral("%1=%2").arg(QLatin1String(name), Find<QLineEdit>(form, name)->text());
    for (const char* name :
         {"lbl_ThemeName_CharsCounter", "lbl_ClockName_CharsCounter", "lbl_DialNameCharsCounter", "lbl_Transp"}) {
        // A counter is written when its edit's text changes: a window that read an empty field into an
        // empty edit shows none, one whose edit was emptied shows 0. Both say the field holds no text.
        QString text = Find<QLabel>(form, name)->text();
        if (text == QStringLiteral("Количество символов: 0"))
            text.clear();
        shown << QStringLiteral("%1=%2").arg(QLatin1String(name), text);
    }
    shown << QStringLiteral("btn_ClearDialPath=%1").arg(Find<QPushButton>(form, "btn_ClearDialPath")->isEnabled());
    shown << QStringLiteral("SH_ColorInMem=%1")
                 .arg(Find<QFrame>(form, "SH_ColorInMem")->palette().color(QPalette::Window).name());
    shown << QStringLiteral("TB_Transp=%1").arg(Find<QSlider>(form, "TB_Transp")->value());
    shown << QStringLiteral("CB_FontBold=%1").arg(Find<QCheckBox>(form, "CB_FontBold")->isChecked());
    return shown;
}

static QImage ShownPicture(QWidget* form)
{
    const QPixmap pixmap = Find<QLabel>(form, "Img_RAW")->pixmap();
    return pixmap.isNull() ? QImage() : pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

enum class Edit { ThemeName, Clock, Dial, ClearDial, Color, Transparency, FontWeight, Picture };

void TestEditHistoryForm::editMenuStandsAfterFile()
{
    auto form = m_fixture.NewForm();
    QStringList menus;
    for (QAction* action : form->menuBar()->actions())
        menus << action->menu()->objectName();
    QCOMPARE(menus.mid(0, 2), (QStringList {"MM_Main_File", "MM_Main_Edit"}));
    QCOMPARE(menus.last(), QStringLiteral("MM_Main_Help"));

    auto* menu = Find<QMenu>(form.get(), "MM_Main_Edit");
    QCOMPARE(menu->title(), QStringLiteral("П&равка"));
    QVERIFY(menu->toolTipsVisible());
    QAction* undo = Item(form.get(), "MM_Child_Undo");
    QAction* redo = Item(form.get(), "MM_Child_Redo");
    QAction* restore = Item(form.get(), "MM_Child_RestoreUnsaved");
    QCOMPARE(menu->actions().indexOf(undo), 0);
    QCOMPARE(menu->actions().indexOf(redo), 1);
    QVERIFY(menu->actions().contains(restore));
    QCOMPARE(undo->shortcuts(), (QList<QKeySequence> {QKeySequence(QStringLiteral("Ctrl+Z"))}));
    QCOMPARE(
        redo->shortcuts(),
        (QList<QKeySequence> {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
    for (QAction* item : {undo, redo, restore}) {
        QVERIFY(!item->toolTip().isEmpty());
        QVERIFY(item->text().contains(u'&'));
    }
    // Nothing to take: disabled and the bare caption.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QCOMPARE(Caption(undo), QStringLiteral("Отменить"));
    QCOMPARE(Caption(redo), QStringLiteral("Повторить"));
    QVERIFY(!restore->isVisible()); // no theme is kept
    QCOMPARE(menu->title(), QStringLiteral("П&равка")); // and nothing is said of one
}

void TestEditHistoryForm::everyEditIsUndoneAndRedone_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("step");

    QTest::newRow("theme name") << Edit::ThemeName << QStringLiteral("название темы");
    QTest::newRow("screensaver reference") << Edit::Clock << QStringLiteral("файл заставки");
    QTest::newRow("dial reference") << Edit::Dial << QStringLiteral("файл набора номера");
    QTest::newRow("dial reference removed") << Edit::ClearDial << QStringLiteral("удаление набора номера");
    QTest::newRow("colour") << Edit::Color << QStringLiteral("цвет (Цвет №1)");
    QTest::newRow("transparency") << Edit::Transparency << QStringLiteral("прозрачность (Цвет №1)");
    QTest::newRow("font weight") << Edit::FontWeight << QStringLiteral("жирность (Жирность №1)");
    QTest::newRow("picture") << Edit::Picture << QStringLiteral("картинка (Обои меню)");
}

static void Make(Edit edit, QWidget* form, const QString& picturePath)
{
    switch (edit) {
    case Edit::ThemeName:
        Find<QLineEdit>(form, "ED_ThemeName")->setText(QStringLiteral("Лето"));
        Find<QPushButton>(form, "Btn_SaveThemeName")->click();
        break;
    case Edit::Clock:
        Find<QLineEdit>(form, "ED_ClockName")->setText(QStringLiteral("new-clock.swf")); // as a file choice does
        Find<QPushButton>(form, "Btn_SaveClockName")->click();
        break;
    case Edit::Dial:
        Find<QCheckBox>(form, "CBox_IsAddNewDialPath")->setChecked(true);
        Find<QLineEdit>(form, "ED_DialPath")->setText(QStringLiteral("new-dial.swf"));
        Find<QPushButton>(form, "Btn_SaveDialName")->click();
        break;
    case Edit::ClearDial:
        Find<QPushButton>(form, "btn_ClearDialPath")->click();
        break;
    case Edit::Color:
        WhenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            dialog->setCurrentColor(QColor(0xAB, 0xCD, 0xEF));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Find<QPushButton>(form, "Btn_ChooseColor")->click();
        Find<QPushButton>(form, "Btn_SaveColorToFile")->click();
        break;
    case Edit::Transparency:
        Find<QSlider>(form, "TB_Transp")->setValue(77);
        Find<QPushButton>(form, "Btn_SaveTranspToMem")->click();
        break;
    case Edit::FontWeight:
        Find<QCheckBox>(form, "CB_FontBold")->click();
        Find<QPushButton>(form, "Btn_SaveFontBoldToFile")->click();
        break;
    case Edit::Picture:
        ImportByButton(form, picturePath);
        Find<QPushButton>(form, "btn_SaveImgToMem")->click();
        break;
    }
}

void TestEditHistoryForm::everyEditIsUndoneAndRedone()
{
    QFETCH(Edit, edit);
    QFETCH(QString, step);
    // Colours a slot cannot hold exactly: what it shows after a redo is the slot read back, not the file.
    QImage picture(ThemeLayout::PictureWidth, ThemeLayout::PictureHeight, QImage::Format_RGB32);
    picture.fill(qRgb(0x13, 0x57, 0x9B));
    const QString picturePath = m_fixture.Path(QStringLiteral("picture.bmp"));
    QVERIFY(WriteFile(picturePath, PictureFileBytes(picture, "BMP")));

    const QByteArray before = SampleTheme();
    auto form = Open(before);
    // The same bytes opened in a window of their own: what every control must show again.
    auto freshlyRead = [this](const QByteArray& bytes) {
        auto fresh = Open(bytes, QStringLiteral("fresh.sty"));
        return std::make_pair(ShownBytes(fresh.get()), ShownPicture(fresh.get()));
    };
    const auto shownBefore = freshlyRead(before);
    QCOMPARE(ShownBytes(form.get()), shownBefore.first);

    Make(edit, form.get(), picturePath);
    const QByteArray after = form->Theme()->Bytes();
    QVERIFY(after != before);
    QAction* undo = Item(form.get(), "MM_Child_Undo");
    QAction* redo = Item(form.get(), "MM_Child_Redo");
    QVERIFY(undo->isEnabled());
    QCOMPARE(Caption(undo), QStringLiteral("Отменить: ") + step);
    QCOMPARE(Caption(redo), QStringLiteral("Повторить"));
    const QString newColor = Find<QLineEdit>(form.get(), "ED_NewColor_24BiT")->text();

    Undo(form.get());
    QCOMPARE(form->Theme()->Bytes(), before);
    QCOMPARE(ShownBytes(form.get()), shownBefore.first);
    QCOMPARE(ShownPicture(form.get()), shownBefore.second);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(Caption(undo), QStringLiteral("Отменить"));
    QVERIFY(redo->isEnabled());
    QCOMPARE(Caption(redo), QStringLiteral("Повторить: ") + step);

    Redo(form.get());
    QCOMPARE(form->Theme()->Bytes(), after);
    const auto shownAfter = freshlyRead(after);
    QCOMPARE(ShownBytes(form.get()), shownAfter.first);
    QCOMPARE(ShownPicture(form.get()), shownAfter.second);
    QCOMPARE(Caption(undo), QStringLiteral("Отменить: ") + step);
    QCOMPARE(Caption(redo), QStringLiteral("Повторить"));

    // What shows no byte of the theme stays: the selections and the colour chosen in the dialog.
    QCOMPARE(Find<QComboBox>(form.get(), "CB_ColorInFile")->currentIndex(), 0);
    QCOMPARE(Find<QComboBox>(form.get(), "CB_FontBoldInFile")->currentIndex(), 0);
    QCOMPARE(Find<QComboBox>(form.get(), "CB_EsciZ_Type")->currentIndex(), 0);
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_NewColor_24BiT")->text(), newColor);
}

void TestEditHistoryForm::statusFollowsTheStateOnFile()
{
    auto form = Open(SampleTheme());
    auto writeFontWeight = [&] {
        Find<QCheckBox>(form.get(), "CB_FontBold")->click();
        Find<QPushButton>(form.get(), "Btn_SaveFontBoldToFile")->click();
    };
    QCOMPARE(StatusText(form.get()), QStringLiteral("Загружен"));
    writeFontWeight();
    QCOMPARE(StatusText(form.get()), QStringLiteral("Изменен"));
    Undo(form.get());
    QCOMPARE(StatusText(form.get()), QStringLiteral("Загружен")); // back at the state loaded
    Redo(form.get());
    QCOMPARE(StatusText(form.get()), QStringLiteral("Изменен"));

    AnswerFileDialog(m_fixture.Path(QStringLiteral("saved.sty")));
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();
    QCOMPARE(StatusText(form.get()), QStringLiteral("Сохранен"));
    QVERIFY(Item(form.get(), "MM_Child_Undo")->isEnabled()); // a save keeps the history
    writeFontWeight();
    QCOMPARE(StatusText(form.get()), QStringLiteral("Изменен"));
    Undo(form.get());
    QCOMPARE(StatusText(form.get()), QStringLiteral("Сохранен"));
    Undo(form.get()); // past the saved state, to the one loaded
    QCOMPARE(StatusText(form.get()), QStringLiteral("Изменен"));
    Redo(form.get());
    QCOMPARE(StatusText(form.get()), QStringLiteral("Сохранен"));
    QCOMPARE(form->Theme()->Bytes(), ReadFile(m_fixture.Path(QStringLiteral("saved.sty"))));

    // Another theme empties the history.
    form->LoadTheme(m_fixture.WriteTheme(QStringLiteral("other.sty"), PatternTheme(SmallestTheme)));
    QVERIFY(!Item(form.get(), "MM_Child_Undo")->isEnabled());
    QVERIFY(!Item(form.get(), "MM_Child_Redo")->isEnabled());
    QCOMPARE(StatusText(form.get()), QStringLiteral("Загружен"));
}

void TestEditHistoryForm::clearingTheDialIsAStepThatKeepsTheStatus()
{
    auto form = Open(SampleTheme());
    Find<QPushButton>(form.get(), "btn_ClearDialPath")->click();
    QCOMPARE(StatusText(form.get()), QStringLiteral("Загружен"));
    QCOMPARE(Caption(Item(form.get(), "MM_Child_Undo")), QStringLiteral("Отменить: удаление набора номера"));
    Undo(form.get());
    QCOMPARE(StatusText(form.get()), QStringLiteral("Загружен"));
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_DialPath")->text(), QStringLiteral("old.swf"));
    QVERIFY(Find<QPushButton>(form.get(), "btn_ClearDialPath")->isEnabled());
    Redo(form.get()); // a redo writes
    QCOMPARE(StatusText(form.get()), QStringLiteral("Изменен"));
    QVERIFY(!Find<QPushButton>(form.get(), "btn_ClearDialPath")->isEnabled());
}

void TestEditHistoryForm::historyKeepsTheLastHundredSteps()
{
    auto form = Open(SampleTheme());
    auto* name = Find<QLineEdit>(form.get(), "ED_ThemeName");
    QAction* undo = Item(form.get(), "MM_Child_Undo");
    // Two kinds of step in turn, so that the caption shows which came last.
    for (int i = 0; i <= 100; ++i) {
        if (i % 2 == 0) {
            name->setText(QStringLiteral("n%1").arg(i));
            Find<QPushButton>(form.get(), "Btn_SaveThemeName")->click();
        } else {
            Find<QCheckBox>(form.get(), "CB_FontBold")->click();
            Find<QPushButton>(form.get(), "Btn_SaveFontBoldToFile")->click();
        }
    }
    QCOMPARE(Caption(undo), QStringLiteral("Отменить: название темы")); // the 101st step, past the limit
    int undone = 0;
    while (undo->isEnabled() && undone <= 100) {
        Undo(form.get());
        ++undone;
    }
    QCOMPARE(undone, 100);
    QCOMPARE(name->text(), QStringLiteral("n0")); // the first step was dropped and stays written
}

void TestEditHistoryForm::closeKeepsTheUnsavedThemeAndRestoreOpensIt()
{
    const QString original = m_fixture.WriteTheme(QStringLiteral("autumn.sty"), SampleTheme());
    auto form = Open(SampleTheme(), QStringLiteral("autumn.sty"));
    EditName(form.get(), QStringLiteral("Осень"));
    const QByteArray edited = form->Theme()->Bytes();
    CloseAndWait(form); // at once: the timer's copy is not due yet, the close keeps it

    std::vector<KeptCopy> copies = Copies();
    QCOMPARE(copies.size(), std::size_t(1));
    const QString copy = copies[0].path;
    QCOMPARE(ReadFile(copy), edited);
    QVERIFY(copy.startsWith(m_fixture.Path(QStringLiteral("state/koravel/autumn "))));
    QCOMPARE(copies[0].note.theme, original);
    QCOMPARE(copies[0].note.steps, 1);
    QVERIFY(copies[0].note.keptAt.secsTo(QDateTime::currentDateTimeUtc()) < 60);

    // The next run offers it; restored, it shows the name of the file it came from and differs from it.
    form = m_fixture.NewForm();
    QAction* restore = Item(form.get(), "MM_Child_RestoreUnsaved");
    QVERIFY(restore->isVisible());
    QCOMPARE(restore->menu()->actions().size(), 1);
    restore->menu()->actions().constFirst()->trigger();
    QCOMPARE(form->Theme()->Bytes(), edited);
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_FileName")->text(), QStringLiteral("autumn.sty"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [autumn.sty]"));
    QCOMPARE(StatusText(form.get()), QStringLiteral("Изменен"));
    QCOMPARE(form->Status(), ThemeStatus::Changed);
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_ThemeName")->text(), QStringLiteral("Осень"));
    QCOMPARE(ReadFile(original), SampleTheme()); // the original file is untouched
    QVERIFY(!restore->isVisible()); // the copy open is not offered again

    // Edited on and undone to where it was restored, it still differs from its file.
    EditName(form.get(), QStringLiteral("Осень 2"));
    Undo(form.get());
    QCOMPARE(StatusText(form.get()), QStringLiteral("Изменен"));

    // Closed again before it was saved anywhere, the copy is its only home: it stays, under its name.
    CloseAndWait(form);
    copies = Copies();
    QCOMPARE(copies.size(), std::size_t(1));
    QCOMPARE(copies[0].path, copy);
    QCOMPARE(ReadFile(copy), edited);
    QCOMPARE(copies[0].note.theme, original);

    // Saved where the user likes, the copy has done its work.
    form = m_fixture.NewForm();
    Item(form.get(), "MM_Child_RestoreUnsaved")->menu()->actions().constFirst()->trigger();
    AnswerFileDialog(m_fixture.Path(QStringLiteral("kept.sty")));
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();
    QCOMPARE(ReadFile(m_fixture.Path(QStringLiteral("kept.sty"))), edited);
    QTRY_VERIFY(Copies().empty());
    QVERIFY(!Item(form.get(), "MM_Child_RestoreUnsaved")->isVisible());
    CloseAndWait(form);
    QVERIFY(Copies().empty());
}

void TestEditHistoryForm::closeWithoutChangesRemovesTheCopy()
{
    const QString earlier = NewKeptCopyPath(m_fixture.Path(QStringLiteral("old.sty")), QDateTime::currentDateTimeUtc());
    WriteKeptCopy(earlier, PatternTheme(SmallestTheme),
                  {m_fixture.Path(QStringLiteral("old.sty")), QDateTime::currentDateTimeUtc(), 2});
    // A run that opens nothing leaves it for the next.
    auto form = m_fixture.NewForm();
    QVERIFY(Item(form.get(), "MM_Child_RestoreUnsaved")->isVisible());
    CloseAndWait(form);
    QCOMPARE(Copies().size(), std::size_t(1));

    // A theme written and taken back again holds no change: it keeps nothing, and the earlier copy stays.
    form = Open(SampleTheme());
    Find<QCheckBox>(form.get(), "CB_FontBold")->click();
    Find<QPushButton>(form.get(), "Btn_SaveFontBoldToFile")->click();
    Undo(form.get());
    CloseAndWait(form);
    const std::vector<KeptCopy> copies = Copies();
    QCOMPARE(copies.size(), std::size_t(1));
    QCOMPARE(copies[0].path, earlier);
}

void TestEditHistoryForm::closeOnAFullDiskStillCloses()
{
    auto form = Open(SampleTheme());
    Find<QCheckBox>(form.get(), "CB_FontBold")->click();
    Find<QPushButton>(form.get(), "Btn_SaveFontBoldToFile")->click();
    {
        FullDisk fullDisk;
        QVERIFY(fullDisk.Applied());
        CloseAndWait(form);
    }
    QVERIFY(Copies().empty()); // nothing half-written is left to be restored
    QVERIFY(QDir(StateFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestEditHistoryForm::theCopyFollowsTheWork()
{
    const QString original = m_fixture.WriteTheme(QStringLiteral("spring.sty"), SampleTheme());
    auto form = Open(SampleTheme(), QStringLiteral("spring.sty"));
    EditName(form.get(), QStringLiteral("Весна 1"));
    EditName(form.get(), QStringLiteral("Весна 2"));
    // Kept within about a second of the burst, with no close: what a kill would leave.
    QTRY_COMPARE_WITH_TIMEOUT(Copies().size(), std::size_t(1), 5000);
    const QString copy = Copies()[0].path;
    QTRY_COMPARE_WITH_TIMEOUT(ReadFile(copy), form->Theme()->Bytes(), 5000);
    QCOMPARE(KeptCopyAt(copy).note.steps, 2);
    QCOMPARE(KeptCopyAt(copy).note.theme, original);

    // Taken back to the state on file, the copy goes; done again, it comes back.
    Undo(form.get());
    Undo(form.get());
    QTRY_VERIFY_WITH_TIMEOUT(Copies().empty(), 5000);
    Redo(form.get());
    QTRY_COMPARE_WITH_TIMEOUT(Copies().size(), std::size_t(1), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadFile(copy), form->Theme()->Bytes(), 5000);

    // Saved, the theme is the state on file again: the copy goes at once.
    AnswerFileDialog(m_fixture.Path(QStringLiteral("spring-saved.sty")));
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();
    QTRY_VERIFY_WITH_TIMEOUT(Copies().empty(), 2000);
    QTest::qWait(1500); // nothing comes back once the timer has run
    QVERIFY(Copies().empty());
    CloseAndWait(form);
    QVERIFY(Copies().empty());
}

void TestEditHistoryForm::openingAnotherThemeOverChangesKeepsBoth()
{
    const QString autumn = m_fixture.WriteTheme(QStringLiteral("autumn.sty"), SampleTheme());
    const QString winter = m_fixture.WriteTheme(QStringLiteral("winter.sty"), PatternTheme(SmallestTheme));
    auto form = Open(SampleTheme(), QStringLiteral("autumn.sty"));
    EditName(form.get(), QStringLiteral("Осень"));
    const QByteArray autumnEdited = form->Theme()->Bytes();
    // Dropped over the window, as the user does; Open and a second start's handover take the same road.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(winter)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &drop);
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [winter.sty]"));
    EditName(form.get(), QStringLiteral("Зима"));
    const QByteArray winterEdited = form->Theme()->Bytes();
    // Autumn's copy is offered while winter is open, once its write has landed.
    const auto offered = [&form] {
        emit Find<QMenu>(form.get(), "MM_Main_Edit")->aboutToShow();
        return Item(form.get(), "MM_Child_RestoreUnsaved")->isVisible();
    };
    QTRY_VERIFY(offered());
    CloseAndWait(form);

    std::vector<KeptCopy> copies = Copies();
    QCOMPARE(copies.size(), std::size_t(2));
    QCOMPARE(copies[0].note.theme, winter); // newest first
    QCOMPARE(ReadFile(copies[0].path), winterEdited);
    QCOMPARE(copies[1].note.theme, autumn);
    QCOMPARE(ReadFile(copies[1].path), autumnEdited);
    QCOMPARE(ReadFile(autumn), SampleTheme());
}

void TestEditHistoryForm::restoreListsTheCopiesNewestFirst()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString older = m_fixture.Path(QStringLiteral("Темы/лето & море.sty"));
    const QString newer = m_fixture.Path(QStringLiteral("зима.sty"));
    const QByteArray olderBytes = PatternTheme(SmallestTheme);
    const QByteArray newerBytes = SampleTheme();
    const QDateTime olderAt = now.addSecs(-7200);
    const QDateTime newerAt = now.addSecs(-60);
    WriteKeptCopy(NewKeptCopyPath(older, olderAt), olderBytes, {older, olderAt, 4});
    WriteKeptCopy(NewKeptCopyPath(newer, newerAt), newerBytes, {newer, newerAt, 1});
    WriteKeptCopy(NewKeptCopyPath(newer, now.addDays(-40)), newerBytes,
                  {newer, now.addDays(-40), 1}); // dropped at start

    auto form = m_fixture.NewForm();
    // Said at start without a question: the menu's title is marked until the menu is opened.
    auto* menu = Find<QMenu>(form.get(), "MM_Main_Edit");
    QCOMPARE(menu->title(), QStringLiteral("П&равка ●"));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Copies().size(), std::size_t(2));

    QAction* restore = Item(form.get(), "MM_Child_RestoreUnsaved");
    QVERIFY(restore->isVisible());
    QCOMPARE(Caption(restore), QStringLiteral("Вернуть несохранённую тему"));
    const QList<QAction*> items = restore->menu()->actions();
    QCOMPARE(items.size(), 2);
    const auto shown = [](const QDateTime& at) { return QLocale().toString(at.toLocalTime(), QLocale::ShortFormat); };
    QCOMPARE(Caption(items[0]), QStringLiteral("зима.sty — %1").arg(shown(newerAt)));
    QCOMPARE(Caption(items[1]), QStringLiteral("лето & море.sty — %1").arg(shown(olderAt)));
    QCOMPARE(items[0]->toolTip(), newer);
    QCOMPARE(items[1]->toolTip(), older);

    emit menu->aboutToShow(); // the list is read again: the same two
    QCOMPARE(menu->title(), QStringLiteral("П&равка"));
    QCOMPARE(restore->menu()->actions().size(), 2);

    restore->menu()->actions().at(1)->trigger();
    QCOMPARE(form->Theme()->Bytes(), olderBytes);
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_FileName")->text(), QStringLiteral("лето & море.sty"));
    QCOMPARE(StatusText(form.get()), QStringLiteral("Изменен"));
    QCOMPARE(Caption(restore->menu()->actions().constFirst()), QStringLiteral("зима.sty — %1").arg(shown(newerAt)));
    QCOMPARE(restore->menu()->actions().size(), 1);
    CloseAndWait(form);
}

QTEST_MAIN(TestEditHistoryForm)
#include "TestEditHistoryForm.moc"
