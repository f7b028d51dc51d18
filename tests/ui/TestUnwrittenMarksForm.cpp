/*
 * Checks that a save button is marked exactly while its field, colour or check box differs from
 * what the loaded theme holds. Each test opens a new form on a small theme with known bytes, makes
 * a value differ, then brings the two sides together again by retyping, saving, undoing, redoing
 * or loading. The marks are read through one helper that wants both the bold caption and the
 * tooltip. Colour tests must script the modal dialog's answer before the click that opens it.
 */
#include "support/EntryLists.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Compared letter for letter with the button's tooltip, so it has to change together with the
// form's text.
const QString UnwrittenTip = QStringLiteral("Не записано в тему: нажмите, чтобы записать");
// These two addresses are repeated as text in the map lines that Open() writes; change both
// together.
constexpr qint64 ColorAt = 0x1000;
constexpr qint64 BoldAt = 0x3000;

QPushButton* Button(QWidget* form, const QString& name)
{
    // The temporary Latin-1 array lives until the end of this full expression, so the pointer
    // stays valid during the call.
    return Find<QPushButton>(form, name.toLatin1().constData());
}

// What a save button shows: whether its caption is bold, and whether its tooltip says it is unwritten.
bool Marked(QPushButton* button)
{
    const bool bold = button->font().bold();
    const bool said = button->toolTip() == UnwrittenTip;
    // A button with only one of the two signs counts as unmarked; the warning tells which sign it
    // had.
    if (bold != said)
        qWarning("%s: bold %d, tooltip %s", qPrintable(button->objectName()), bold, qPrintable(button->toolTip()));
    return bold && said;
}

void AnswerColorDialog(const QColor& colour)
{
    // The colour is captured by value because the handler may run after this function has
    // returned.
    WhenModal([colour](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog) {
            // Closing an unexpected window lets the click that opened it return, so the test goes
            // on to its checks instead of hanging.
            modal->close();
            return;
        }
        dialog->setCurrentColor(colour);
        dialog->accept();
    });
}

} // namespace

class TestUnwrittenMarksForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CheckModalScriptUsed(); }
    void textFieldsShowWhatIsNotWritten_data();
    void textFieldsShowWhatIsNotWritten();
    void newColourIsMarkedAgainstTheChosenEntry();
    void fontWeightBoxIsMarkedAgainstItsByte();
    void loadClearsEveryMark();

private:
    std::unique_ptr<TMainForm> Open();
    // Qt Test runs all the tests on one object, so they share this fixture, while each form is
    // local to its test.
    FormFixture m_fixture;
};

std::unique_ptr<TMainForm> TestUnwrittenMarksForm::Open()
{
    WriteMapFile(m_fixture.MapFile(QStringLiteral("colors.map")), QStringLiteral("0x1000=Фон меню\r\n"));
    WriteMapFile(m_fixture.MapFile(QStringLiteral("fontbold.map")), QStringLiteral("0x3000=Пункты меню\r\n"));
    QByteArray theme = PatternTheme(SmallestTheme);
    // Zero padding fills the whole field, so no pattern bytes follow the text: 8 letters and 92
    // zeros here.
    Put(theme, 8, QByteArray("Old name").leftJustified(100, '\0'));
    Put(theme, 775, QByteArray("/Media/Other files/clock.swf").leftJustified(256, '\0'));
    Put(theme, 1287, QByteArray("/Media/Images/Wallpaper/dial.swf").leftJustified(256, '\0'));
    Put(theme, ColorAt, QByteArray::fromHex("0A0B0C"));
    Put(theme, BoldAt, QByteArray(1, '\0'));
    return m_fixture.NewForm({m_fixture.WriteTheme(QStringLiteral("marks.sty"), theme)});
}

void TestUnwrittenMarksForm::textFieldsShowWhatIsNotWritten_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("button");
    // The text the edit shows at first, which for the two paths is the file name alone:
    // "/Media/Other files/clock.swf" appears as "clock.swf".
    QTest::addColumn<QString>("stored");
    QTest::newRow("theme name") << "ED_ThemeName"
                                << "Btn_SaveThemeName"
                                << "Old name";
    QTest::newRow("screensaver") << "ED_ClockName"
                                 << "Btn_SaveClockName"
                                 << "clock.swf";
    QTest::newRow("dial screen") << "ED_DialPath"
                                 << "Btn_SaveDialName"
                                 << "dial.swf";
}

void TestUnwrittenMarksForm::textFieldsShowWhatIsNotWritten()
{
    QFETCH(QString, edit);
    QFETCH(QString, button);
    QFETCH(QString, stored);
    auto form = Open();
    Find<QCheckBox>(form.get(), "CBox_IsAddNewDialPath")->setChecked(true); // the dial's button is usable
    auto* field = Find<QLineEdit>(form.get(), edit.toLatin1().constData());
    QPushButton* save = Button(form.get(), button);
    // Taken while the button is unmarked, to prove later that clearing the mark brings this
    // tooltip back.
    const QString plainTip = save->toolTip();
    QCOMPARE(field->text(), stored);
    QVERIFY(!Marked(save));

    // Typed (or chosen) but not pressed in: marked; the same text again: not.
    if (field->isReadOnly())
        field->setText(QStringLiteral("new.swf"));
    else
        QTest::keyClicks(field, QStringLiteral("X"));
    QVERIFY(Marked(save));
    QCOMPARE(save->text(), QStringLiteral("Сохранить в тему"));
    // Text that is only in the field is not yet a change to the theme, so status and title stay as
    // after loading.
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [marks.sty]"));
    // setText() emits textChanged but not textEdited, so the mark has to follow the text however
    // it was set.
    field->setText(stored);
    QVERIFY(!Marked(save));
    QCOMPARE(save->toolTip(), plainTip);

    // Written: the mark goes; undone: the theme differs from the field again.
    field->setText(QStringLiteral("new.swf"));
    QVERIFY(Marked(save));
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(!Marked(save));
    QCOMPARE(form->Status(), ThemeStatus::Changed);
    Find<QAction>(form.get(), "MM_Child_Undo")->trigger(); // the field shows the theme's text again
    QCOMPARE(field->text(), stored);
    QVERIFY(!Marked(save));
}

void TestUnwrittenMarksForm::newColourIsMarkedAgainstTheChosenEntry()
{
    auto form = Open();
    QPushButton* save = Button(form.get(), QStringLiteral("Btn_SaveColorToFile"));
    AnswerColorDialog(QColor(255, 0, 0));
    QTest::mouseClick(Find<QPushButton>(form.get(), "Btn_ChooseColor"), Qt::LeftButton);
    QVERIFY(!Marked(save)); // no entry chosen: nothing to differ from
    Pick(Find<QComboBox>(form.get(), "CB_ColorInFile"), 0);
    QVERIFY(Marked(save));
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(!Marked(save));
    // The entry is stored blue, green, red: QColor(255, 0, 0) becomes 00 00 FF.
    QCOMPARE(form->Theme()->Bytes().mid(ColorAt, 3), QByteArray::fromHex("0000FF"));

    Find<QAction>(form.get(), "MM_Child_Undo")->trigger(); // the theme holds the old colour again
    // Undo changes the theme but leaves the chosen colour red, so the two differ; the text fields,
    // in contrast, are refilled on undo.
    QVERIFY(Marked(save));
    Find<QAction>(form.get(), "MM_Child_Redo")->trigger();
    QVERIFY(!Marked(save));

    // The stored bytes 0A 0B 0C read as red 0C, green 0B, blue 0A. The theme holds red after the
    // redo, so this choice differs until the undo.
    AnswerColorDialog(QColor(0x0C, 0x0B, 0x0A)); // the colour the entry held at first
    QTest::mouseClick(Find<QPushButton>(form.get(), "Btn_ChooseColor"), Qt::LeftButton);
    QVERIFY(Marked(save));
    Find<QAction>(form.get(), "MM_Child_Undo")->trigger(); // now the theme holds it: equal
    QVERIFY(!Marked(save));
}

void TestUnwrittenMarksForm::fontWeightBoxIsMarkedAgainstItsByte()
{
    auto form = Open();
    QPushButton* save = Button(form.get(), QStringLiteral("Btn_SaveFontBoldToFile"));
    auto* box = Find<QCheckBox>(form.get(), "CB_FontBold");
    Pick(Find<QComboBox>(form.get(), "CB_FontBoldInFile"), 0);
    QVERIFY(!box->isChecked());
    QVERIFY(!Marked(save));
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    QVERIFY(Marked(save));
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!Marked(save));
    // The third click leaves the box checked (0, 1, 0, 1), so saving has to write 1 over the 0
    // from Open().
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(!Marked(save));
    QCOMPARE(form->Theme()->Bytes().at(BoldAt), char(1));
    QCOMPARE(save->text(), QStringLiteral("Сохранить жирность"));
}

void TestUnwrittenMarksForm::loadClearsEveryMark()
{
    auto form = Open();
    QTest::keyClicks(Find<QLineEdit>(form.get(), "ED_ThemeName"), QStringLiteral("X"));
    Pick(Find<QComboBox>(form.get(), "CB_FontBoldInFile"), 0);
    QTest::mouseClick(Find<QCheckBox>(form.get(), "CB_FontBold"), Qt::LeftButton);
    // Makes sure there are marks to clear; without this the loop below could pass on a form that
    // never marked anything.
    QVERIFY(Marked(Button(form.get(), QStringLiteral("Btn_SaveThemeName"))));
    QVERIFY(Marked(Button(form.get(), QStringLiteral("Btn_SaveFontBoldToFile"))));
    // Nothing was saved to disk, so the file still has the values from Open().
    form->LoadTheme(m_fixture.Path(QStringLiteral("marks.sty")));
    // The clock, dial and colour buttons were not touched; they show that loading sets no new mark
    // either.
    for (const char* name : {"Btn_SaveThemeName", "Btn_SaveClockName", "Btn_SaveDialName", "Btn_SaveColorToFile",
                             "Btn_SaveFontBoldToFile"})
        QVERIFY2(!Marked(Button(form.get(), QLatin1String(name))), name);
}

// The .moc include below is needed because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestUnwrittenMarksForm)
#include "TestUnwrittenMarksForm.moc"
