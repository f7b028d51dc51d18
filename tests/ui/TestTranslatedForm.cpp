/*
 * Drives the main window once for each list of interface languages and compares the texts it shows
 * with a table of expected ones. ShownTexts installs the catalogues, takes a form through refused
 * input, a load, a save and a picture import, and returns each text under a short key; the test
 * slot looks up the rows of ExpectedTexts by the same keys. Dialogs are modal, so their answers
 * are queued before the step that opens them. Catalogues are installed on the application object,
 * which outlives a data row, so cleanup puts Russian back.
 */
#include "base/Translations.h"
#include "maps/MapCheck.h"
#include "support/EntryLists.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The window as a user of each interface language sees it: the texts of every area in English
// under English, and exactly as written under Russian and under a language without a catalogue.
class TestTranslatedForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void showsTheTextsOfTheLanguage_data();
    void showsTheTextsOfTheLanguage();
};

namespace {

// The texts are compared whole, so punctuation and the CR LF breaks inside a message count too.
struct Expected
{
    // Must be spelled exactly as the key in ShownTexts; it is also the message printed when that
    // key is absent. It is read as Latin-1, so Cyrillic cannot be used here.
    const char* what;
    QString english;
    QString russian;
};

// A new row needs a matching entry in ShownTexts and the other way round, because the test
// compares the counts as well. The list is built on the first call and kept, so the returned
// reference stays valid.
const QList<Expected>& ExpectedTexts()
{
    // The numbers follow from the input ShownTexts gives the form. The theme size, for example, is
    // 309800 / 1024 = 302.5, shown as 302 without its fraction.
    static const QList<Expected> texts {
        {"status at start", "Not loaded", "Не загружен"},
        {"status after a load", "Loaded", "Загружен"},
        {"status after a save into the theme", "Modified", "Изменен"},
        {"first tab", "Theme info", "Информация темы"},
        {"second tab", "Theme editor", "Редактор темы"},
        {"third tab", "Theme pictures", "Картинки темы"},
        {"open button", "Open theme", "Открыть тему"},
        {"file status label", "File status:", "Статус файла:"},
        {"File menu", "File", "Файл"},
        {"association item", "Associate with theme files", "Ассоциировать программу с темами"},
        {"Help menu", "Help", "Помощь"},
        {"About item", "About Koravel", "О программе"},
        {"Pictures menu", "Pictures", "Картинки"},
        {"fitted import item", "Insert and fit picture...", "Вставить картинку с подгонкой..."},
        {"Tools menu", "Tools", "Сервис"},
        {"map check item", "Check maps...", "Проверить карты..."},
        {"map check report without a theme", "No theme is open: entries are not checked against a theme's size.",
         "Тема не открыта: записи не проверяются на размер темы."},
        {"theme size", "309800 B = 302 KB", "309800 б = 302 Кб"},
        {"name counter, in UTF-8 bytes", "Characters: 10", "Количество символов: 10"},
        {"colour item, numbered by entry", "Color #3", "Цвет №3"},
        {"picture item, a map description", "Обои", "Обои"},
        {"transparency label", "Transparency: [0]", "Прозрачность: [0]"},
        {"map note", "This theme has no room for the color at map address 0x7FFFF",
         "Для данной темы недоступен адрес цвета из карты: 0x7FFFF"},
        {"missing map message",
         "The font weight map is missing.\r\nTo edit font weights, put the file \"fontbold.map\" into the program "
         "folder.",
         "Карта жирности шрифтов темы отсутствует!\r\n"
         "Для редактирования жирности положите файл `fontbold.map` в папку с программой!"},
        {"not a theme", "The chosen file is not a SAMSUNG phone theme.",
         "Выбранный файл не является файлом тем телефонов SAMSUNG!"},
        {"theme name too long", "The theme name is too long.\r\nIt can be at most 99 characters long.",
         "Превышена допустимая длина названия темы!\r\nМаксимальная длина составляет: 99 символов."},
        {"picture of the wrong size",
         "This picture has the wrong size for a theme.\r\nRequired: 240x320; this picture: 2x1",
         "Размеры открываемой картинки недопустимы для загрузки в тему.\r\n"
         "Необходимо: 240x320, размеры открываемой картинки: 2x1"},
        {"message caption", "Information", "Information"},
        {"open dialog filter", "Theme files (*.sty) (*.sty)", "STY Theme File (*.sty) (*.sty)"},
        {"Qt's colour dialog", "Select Color", "Выбор цвета"},
    };
    return texts;
}

// Goes through the window as a user does and collects what it shows, under the given interface languages.
QMap<QString, QString> ShownTexts(const QStringList& uiLanguages)
{
    // Declared before the form, so it is destroyed after it and the fixture outlasts the window
    // that uses its files.
    FormFixture fixture;
    // Has to come before NewForm, which already brings up a translated message.
    InstallTranslations(*qApp, uiLanguages);
    QMap<QString, QString> shown;

    // Without this file the form reports the missing map while it is being created, which is the
    // message collected below.
    QFile::remove(fixture.MapFile(QStringLiteral("fontbold.map")));
    // The middle address, 0x7FFFF = 524287, lies beyond the 309800 bytes of the theme loaded
    // later. That one entry produces the map note, while its neighbours fit.
    WriteMapFile(fixture.MapFile(QStringLiteral("colors.map")), QStringLiteral("0x10=a\n0x7FFFF=far\n0x20=b\n"));
    WriteMapFile(fixture.MapFile(QStringLiteral("pictures.map")), QStringLiteral("0x0A04=Обои\n"));
    SeenBox missingMap;
    // Queued before NewForm, since the box opens inside that call and would otherwise block it.
    AnswerBox(&missingMap);
    auto form = fixture.NewForm();
    shown["missing map message"] = missingMap.text;
    shown["message caption"] = missingMap.caption;

    // Reads the property by name, so one helper serves labels, buttons and line edits. A widget
    // without such a property would give an empty string and fail the comparison.
    auto text = [&](const char* name) { return Find<QWidget>(form.get(), name)->property("text").toString(); };
    auto* tabs = Find<QTabWidget>(form.get(), "PCtrl");
    shown["status at start"] = text("lbl_CurrentThemeStatus");
    shown["first tab"] = tabs->tabText(0);
    shown["second tab"] = tabs->tabText(1);
    shown["third tab"] = tabs->tabText(2);
    shown["open button"] = text("Btn_OpenTheme");
    shown["file status label"] = text("lbl_FileStatus");
    // A menu's letter for Alt is marked with "&", which is not shown.
    auto menuText = [](QString text) { return text.remove(u'&'); };
    shown["File menu"] = menuText(Find<QMenu>(form.get(), "MM_Main_File")->title());
    shown["association item"] = menuText(Find<QAction>(form.get(), "MM_Main_File_FormatAss")->text());
    shown["Help menu"] = menuText(Find<QMenu>(form.get(), "MM_Main_Help")->title());
    shown["About item"] = menuText(Find<QAction>(form.get(), "MM_Child_AboutProg")->text());
    shown["Pictures menu"] = menuText(Find<QMenu>(form.get(), "MM_Main_Pictures")->title());
    shown["fitted import item"] = menuText(Find<QAction>(form.get(), "MM_Child_ImportFitted")->text());
    shown["Tools menu"] = menuText(Find<QMenu>(form.get(), "MM_Main_Tools")->title());
    shown["map check item"] = menuText(Find<QAction>(form.get(), "MM_Child_CheckMaps")->text());
    // An empty report is turned into text directly, without the menu item, so no dialog has to be
    // answered here.
    shown["map check report without a theme"] = MapCheckText(MapCheckReport {}).Line(0);

    SeenBox notATheme;
    // A hundred zero bytes are enough to be refused as a theme. Indexing the map creates the
    // filter's entry at once, and its address is passed on to be filled when the dialog opens.
    AnswerFileDialog(fixture.WriteTheme(QStringLiteral("small.sty"), QByteArray(100, '\0')),
                     &shown["open dialog filter"]);
    AnswerBox(&notATheme);
    Find<QPushButton>(form.get(), "Btn_OpenTheme")->click();
    shown["not a theme"] = notATheme.text;

    // Loads by path instead of through the button, so no file dialog is queued. The texts read
    // next depend on a loaded theme.
    form->LoadTheme(fixture.WriteTheme(QStringLiteral("theme.sty"), PatternTheme(SmallestTheme)));
    shown["status after a load"] = text("lbl_CurrentThemeStatus");
    shown["theme size"] = text("ED_ThemeSize");
    // The second item is the third entry of colors.map, because 0x7FFFF has no place in this
    // theme. It is still called number 3, so numbers follow the entries of the map and not the
    // positions in the list.
    shown["colour item, numbered by entry"] = Find<QComboBox>(form.get(), "CB_ColorInFile")->itemText(1);
    shown["picture item, a map description"] = Find<QComboBox>(form.get(), "CB_EsciZ_Type")->itemText(0);
    shown["transparency label"] = text("lbl_Transp");
    shown["map note"] = Find<QPlainTextEdit>(form.get(), "MEMO_ColorBold_Exceptions")->toPlainText();

    // Five Cyrillic letters take two bytes each in UTF-8, which gives the expected count of 10.
    Find<QLineEdit>(form.get(), "ED_ThemeName")->setText(QStringLiteral("Осень"));
    shown["name counter, in UTF-8 bytes"] = text("lbl_ThemeName_CharsCounter");
    SeenBox tooLong;
    AnswerBox(&tooLong);
    // One character over the limit of 99, so the save brings up the message and not a changed
    // theme.
    Find<QLineEdit>(form.get(), "ED_ThemeName")->setText(QString(100, u'x'));
    Find<QPushButton>(form.get(), "Btn_SaveThemeName")->click();
    shown["theme name too long"] = tooLong.text;
    // The long name was refused, so a short one is saved to bring the status from loaded to
    // modified.
    Find<QLineEdit>(form.get(), "ED_ThemeName")->setText(QStringLiteral("x"));
    Find<QPushButton>(form.get(), "Btn_SaveThemeName")->click();
    shown["status after a save into the theme"] = text("lbl_CurrentThemeStatus");

    const QString picture = fixture.Path(QStringLiteral("wide.bmp"));
    // Two by one pixels, far from the required 240x320, and unequal sides show that width is named
    // before height.
    QImage wide(2, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    wide.save(picture, "BMP");
    auto* pictures = Find<QComboBox>(form.get(), "CB_EsciZ_Type");
    pictures->setCurrentIndex(0);
    // Setting the index in code does not send activated, which Qt keeps for a choice by the user,
    // so it is sent by hand.
    emit pictures->activated(0);
    SeenBox wrongSize;
    // The answers are queued in the order the dialogs appear: first the file choice, then the
    // complaint about its size.
    AnswerFileDialog(picture);
    AnswerBox(&wrongSize);
    Find<QPushButton>(form.get(), "btn_OpnImg")->click();
    shown["picture of the wrong size"] = wrongSize.text;

    // Created only now, after the catalogues were installed, because the dialog takes its title
    // during construction.
    shown["Qt's colour dialog"] = QColorDialog().windowTitle();
    return shown;
}

} // namespace

void TestTranslatedForm::cleanup()
{
    // Runs after each data row, also after one that failed.
    CheckModalScriptUsed();
    InstallTranslations(*qApp, {QStringLiteral("ru")});
}

// Only the first row expects English. The C locale and German expect the same texts as Russian,
// which covers the fallback.
void TestTranslatedForm::showsTheTextsOfTheLanguage_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << QStringList {"en", "en-Latn-US", "en-US"} << true;
    QTest::newRow("Russian") << QStringList {"ru", "ru-Cyrl-RU", "ru-RU"} << false;
    QTest::newRow("the C locale, as LANG=C.UTF-8 gives") << QStringList {"C"} << false;
    QTest::newRow("German, which has no catalogue") << QStringList {"de-DE", "de"} << false;
}

void TestTranslatedForm::showsTheTextsOfTheLanguage()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(bool, english);
    const QMap<QString, QString> shown = ShownTexts(uiLanguages);
    // Checked before the texts, since a dialog that never appeared would leave its text empty and
    // give a less direct failure.
    QVERIFY(ModalScriptDone());
    for (const Expected& expected : ExpectedTexts()) {
        const QString what = QString::fromLatin1(expected.what);
        QVERIFY2(shown.contains(what), expected.what);
        QCOMPARE(shown[what], english ? expected.english : expected.russian);
    }
    // Every expected key was found above, so equal counts also prove that ShownTexts collected
    // nothing without an expectation.
    QCOMPARE(shown.size(), ExpectedTexts().size());
}

QTEST_MAIN(TestTranslatedForm)
#include "TestTranslatedForm.moc"
