/*
 * Checks how the main form treats three text fields of a theme: its name, its screensaver
 * reference and its dial reference. Each test writes a small theme with chosen field bytes, opens
 * it in a real form, works the edits and buttons, and then compares labels, status and the theme's
 * bytes in memory. Where a click opens a box or a file dialog, the answer is set up before the
 * click, because the click does not return until the modal window has closed. Form and theme are
 * made anew for each run, while the fixture is shared.
 */
#include "support/FormFixture.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestTextFieldsForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void loadShowsTheFieldsWithTheirCounters();
    void countersStayEmptyUntilTheirEditChanges();
    void themeNameIsSavedWithinItsLimit();
    void screensaverIsChosenAndSaved();
    void refusedReferencesChangeNothing_data();
    void refusedReferencesChangeNothing();
    void dialBlockFollowsItsEnablingRules();
    void clearingTheDialKeepsTheStatusAndSurvivesTheNextLoad();

private:
    QByteArray ThemeWithFields(const QByteArray& name, const QByteArray& clock, const QByteArray& dial) const;
    // One test object runs all the functions, so the fixture and the files it writes are shared;
    // each function uses file names of its own.
    FormFixture m_fixture;
};

// Qt Test calls this after each test function and each data row, so the check of the modal script
// covers one run at a time. The form of that run is gone by then, being a local of the test.
void TestTextFieldsForm::cleanup()
{
    CheckModalScriptUsed();
}

// Places the values at fixed offsets of a patterned theme: the name in bytes 8 to 107, the clock
// in 775 to 1030, the dial in 1287 to 1542. Each is filled up with zero bytes to the field's full
// length, so no pattern byte follows the text. Sizes count UTF-8 bytes, and a value has to fit its
// field, since nothing here cuts it.
QByteArray TestTextFieldsForm::ThemeWithFields(const QByteArray& name, const QByteArray& clock,
                                               const QByteArray& dial) const
{
    QByteArray theme = PatternTheme(SmallestTheme);
    Put(theme, 8, name + QByteArray(100 - name.size(), '\0'));
    Put(theme, 775, clock + QByteArray(256 - clock.size(), '\0'));
    Put(theme, 1287, dial + QByteArray(256 - dial.size(), '\0'));
    return theme;
}

static QString LabelText(QWidget* form, const char* name)
{
    return Find<QLabel>(form, name)->text();
}

void TestTextFieldsForm::loadShowsTheFieldsWithTheirCounters()
{
    const QString path = m_fixture.WriteTheme(
        "fields.sty", ThemeWithFields("Осень", "/Media/Other files/clock.swf", "/Media/Images/Wallpaper/набор.swf"));
    auto form = m_fixture.NewForm({path});

    QCOMPARE(Find<QLineEdit>(form.get(), "ED_ThemeName")->text(), QStringLiteral("Осень"));
    // The edits leave out the folder: of the 28 bytes stored for the clock only the 9 of clock.swf
    // are shown.
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_ClockName")->text(), QStringLiteral("clock.swf"));
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_DialPath")->text(), QStringLiteral("набор.swf"));
    // The counters count UTF-8 bytes, not letters: Осень is 5 letters of 2 bytes, so 10, and
    // набор.swf is 5 * 2 + 4 = 14.
    QCOMPARE(LabelText(form.get(), "lbl_ThemeName_CharsCounter"), QStringLiteral("Количество символов: 10"));
    QCOMPARE(LabelText(form.get(), "lbl_ClockName_CharsCounter"), QStringLiteral("Количество символов: 9"));
    QCOMPARE(LabelText(form.get(), "lbl_DialNameCharsCounter"), QStringLiteral("Количество символов: 14"));

    // The clear button is on because a dial is stored. The dial's open and save buttons wait for
    // the check box, even though a name is shown.
    for (const char* name : {"Btn_SaveThemeName", "btn_OpenWallpaperFile", "Btn_SaveClockName", "btn_ClearDialPath"})
        QVERIFY2(Find<QWidget>(form.get(), name)->isEnabled(), name);
    for (const char* name : {"btn_OpenDialFile", "Btn_SaveDialName"})
        QVERIFY2(!Find<QWidget>(form.get(), name)->isEnabled(), name);
    auto* box = Find<QCheckBox>(form.get(), "CBox_IsAddNewDialPath");
    QVERIFY(box->isEnabled());
    QVERIFY(!box->isChecked());
}

void TestTextFieldsForm::countersStayEmptyUntilTheirEditChanges()
{
    const QString path = m_fixture.WriteTheme("empty-fields.sty", ThemeWithFields("", "", ""));
    auto form = m_fixture.NewForm({path});
    // Loading an empty name into an empty edit changes nothing, so the counter stays blank instead
    // of showing 0.
    QVERIFY(LabelText(form.get(), "lbl_ThemeName_CharsCounter").isEmpty());
    QVERIFY(!Find<QWidget>(form.get(), "btn_ClearDialPath")->isEnabled());

    auto* name = Find<QLineEdit>(form.get(), "ED_ThemeName");
    for (const QChar c : QStringLiteral("Лес5")) { // typed as a user types, key by key
        // The line edit inserts the event's text, so key code 0 is enough for a Cyrillic letter.
        // sendEvent delivers at once, which lets the event live on the stack.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(name, &press);
    }
    // Three letters of 2 bytes and a digit of 1.
    QCOMPARE(LabelText(form.get(), "lbl_ThemeName_CharsCounter"), QStringLiteral("Количество символов: 7"));

    // An empty screensaver edit writes nothing and leaves the status as it was.
    Find<QPushButton>(form.get(), "Btn_SaveClockName")->click();
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
}

void TestTextFieldsForm::themeNameIsSavedWithinItsLimit()
{
    const QString path = m_fixture.WriteTheme("name.sty", ThemeWithFields(QByteArray(99, 'x'), "", ""));
    auto form = m_fixture.NewForm({path});
    auto* name = Find<QLineEdit>(form.get(), "ED_ThemeName");
    auto* save = Find<QPushButton>(form.get(), "Btn_SaveThemeName");

    name->setText(QString(50, QChar(u'Ж'))); // 100 bytes
    SeenBox seen;
    AnswerBox(&seen);
    save->click();
    QCOMPARE(
        seen.text,
        QStringLiteral("Превышена допустимая длина названия темы!\r\nМаксимальная длина составляет: 99 символов."));
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    // The theme in memory still equals the file it was loaded from, so the refused name left no
    // trace.
    QCOMPARE(form->Theme()->Bytes(), ReadFile(path));

    name->setText(QString(49, QChar(u'Ж')) + u'1'); // 99 bytes
    save->click();
    QCOMPARE(form->Status(), ThemeStatus::Changed);
    // The whole field is compared: 99 bytes of text and the closing zero, for which the limit
    // leaves room.
    const QByteArray field = form->Theme()->Bytes().mid(8, 100);
    QCOMPARE(field, (QString(49, QChar(u'Ж')) + u'1').toUtf8() + QByteArray(1, '\0'));
    QCOMPARE(name->text(), QString(49, QChar(u'Ж')) + u'1');
}

void TestTextFieldsForm::screensaverIsChosenAndSaved()
{
    // The old file name is longer than the new one, 16 bytes against 13, so comparing the whole
    // field at the end shows that no tail of the old reference remains.
    const QString path =
        m_fixture.WriteTheme("clock.sty", ThemeWithFields("", "/Media/Other files/old-and-long.swf", ""));
    auto form = m_fixture.NewForm({path});

    QString filter;
    AnswerFileDialog(m_fixture.Path("folder/new clock.gif"), &filter);
    Find<QPushButton>(form.get(), "btn_OpenWallpaperFile")->click();
    QCOMPARE(filter,
             QStringLiteral("Поддерживаемые форматы (*.swf, *.bmp, *.jpg, *.jpeg, *.gif, *.png) "
                            "(*.swf *.bmp *.jpg *.jpeg *.gif *.png);;"
                            "SWF-анимация/изображение (*.swf) (*.swf);;BMP-изображение (*.bmp) (*.bmp);;"
                            "JPG-изображение (*.jpg, *jpeg) (*.jpg *.jpeg);;GIF-анимация/изображение (*.gif) (*.gif);;"
                            "PNG-изображение (*.png) (*.png)"));
    // Only the file name is taken from the chosen path; the theme's own folder is put in front of
    // it on saving.
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_ClockName")->text(), QStringLiteral("new clock.gif"));
    QCOMPARE(form->Status(), ThemeStatus::Loaded); // choosing writes nothing yet

    Find<QPushButton>(form.get(), "Btn_SaveClockName")->click();
    QCOMPARE(form->Status(), ThemeStatus::Changed);
    const QByteArray written = "/Media/Other files/new clock.gif";
    QCOMPARE(form->Theme()->Bytes().mid(775, 256), written + QByteArray(256 - written.size(), '\0'));
}

// The bad references are already in the theme, so they reach the edit by loading and are refused
// only on saving. The length limit is for the file name without its folder: 52 bytes are one over
// 51, while the whole reference has 71.
void TestTextFieldsForm::refusedReferencesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("a colon loaded from the theme")
        << QByteArray("/Media/Other files/c:lock.swf")
        << QStringLiteral("Символы */>|<?\\:\" недопустимы в названии файла!");
    QTest::newRow("52 bytes") << QByteArray("/Media/Other files/") + QByteArray(52, 'n')
                              << QStringLiteral("Превышена допустимая длина названия файла часов!\r\n"
                                                "Максимальная длина составляет: 51 символ.");
}

void TestTextFieldsForm::refusedReferencesChangeNothing()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, message);
    const QString path = m_fixture.WriteTheme("refused.sty", ThemeWithFields("", stored, ""));
    auto form = m_fixture.NewForm({path});
    // The answer is set up only after loading, so it belongs to the save click and not to the
    // load.
    SeenBox seen;
    AnswerBox(&seen);
    Find<QPushButton>(form.get(), "Btn_SaveClockName")->click();
    QCOMPARE(seen.objectName, QStringLiteral("InfoBox"));
    QCOMPARE(seen.text, message);
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    QCOMPARE(form->Theme()->Bytes(), ReadFile(path));
}

void TestTextFieldsForm::dialBlockFollowsItsEnablingRules()
{
    const QString path = m_fixture.WriteTheme("dial.sty", ThemeWithFields("", "", "/Media/Images/Wallpaper/a.swf"));
    auto form = m_fixture.NewForm({path});
    auto* box = Find<QCheckBox>(form.get(), "CBox_IsAddNewDialPath");
    auto* open = Find<QPushButton>(form.get(), "btn_OpenDialFile");
    auto* save = Find<QPushButton>(form.get(), "Btn_SaveDialName");

    box->click();
    QVERIFY(open->isEnabled());
    QVERIFY(save->isEnabled()); // a name is shown
    box->click();
    QVERIFY(!open->isEnabled());
    QVERIFY(!save->isEnabled());
    // Ticked once more, because the open and save buttons are used next.
    box->click();

    QString filter;
    AnswerFileDialog(m_fixture.Path("b.swf"), &filter);
    open->click();
    QCOMPARE(filter, QStringLiteral("SWF-анимация/изображение (*.swf) (*.swf)"));
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_DialPath")->text(), QStringLiteral("b.swf"));
    save->click();
    const QByteArray written = "/Media/Images/Wallpaper/b.swf";
    // 24 bytes of folder and 5 of name, then 227 zero bytes.
    QCOMPARE(form->Theme()->Bytes().mid(1287, 256), written + QByteArray(256 - written.size(), '\0'));
    QCOMPARE(form->Status(), ThemeStatus::Changed);

    form->LoadTheme(path); // unticks the box, which locks the dial controls again
    QVERIFY(!box->isChecked());
    QVERIFY(!open->isEnabled());
    // A name is shown after the load, so it is the unticked box that locks saving, not an empty
    // edit.
    QVERIFY(!save->isEnabled());
}

void TestTextFieldsForm::clearingTheDialKeepsTheStatusAndSurvivesTheNextLoad()
{
    const QString withDial =
        m_fixture.WriteTheme("with-dial.sty", ThemeWithFields("", "", "/Media/Images/Wallpaper/a.swf"));
    const QString withoutDial = m_fixture.WriteTheme("without-dial.sty", ThemeWithFields("", "", ""));
    auto form = m_fixture.NewForm({withDial});
    auto* clear = Find<QPushButton>(form.get(), "btn_ClearDialPath");

    form->LoadTheme(withoutDial); // an empty dial name leaves the button as it was
    QVERIFY(clear->isEnabled());
    // Expected bytes of the theme without a dial; the match shows that nothing of the first theme
    // was carried over.
    QByteArray dirty = ThemeWithFields("", "", "");
    QCOMPARE(form->Theme()->Bytes(), dirty);

    form->LoadTheme(withDial);
    clear->click();
    // Clearing zeroes all 256 bytes in memory without a save click, and the status stays Loaded,
    // whereas the save buttons set it to Changed.
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    QCOMPARE(form->Theme()->Bytes().mid(1287, 256), QByteArray(256, '\0'));
    QVERIFY(!clear->isEnabled());
    QVERIFY(!Find<QWidget>(form.get(), "Btn_SaveDialName")->isEnabled());
    QVERIFY(Find<QLineEdit>(form.get(), "ED_DialPath")->text().isEmpty());
    // 0 and not blank: the edit went from a.swf to empty, which is a change, so the counter is
    // written.
    QCOMPARE(LabelText(form.get(), "lbl_DialNameCharsCounter"), QStringLiteral("Количество символов: 0"));
}

QTEST_MAIN(TestTextFieldsForm)
#include "TestTextFieldsForm.moc"
