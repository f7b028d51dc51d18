/*
 * Drives the colour editor of the main form through its widgets and compares the whole theme, byte
 * for byte, with a copy that the test changes by hand, so a stray write anywhere shows up. Open
 * puts the maps and the theme on disk and returns a form that has loaded them; the tests then pick
 * entries, choose a colour and press the save buttons. Answers to dialogs and message boxes must
 * be prepared before the click or pick that raises them. A colour save needs two things, a chosen
 * colour and a picked entry, and several tests vary the order in which they come.
 */
#include "support/EntryLists.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

class TestColorEditorForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, so prepared modal answers are
    // checked separately for each.
    void cleanup();
    void pickedEntryShowsItsColourAndTransparency_data();
    void pickedEntryShowsItsColourAndTransparency();
    void chosenColourIsWrittenIntoSeveralEntries();
    void cancelledDialogChangesNothing();
    void transparencyIsSavedFromTheTrackBar();
    void entryAmongTheLastEightBytesNeverReachesTheEnd();
    void editorsWriteAtTheirOwnAddresses();
    void loadResetsTheEditor();
    void changedMapKeepsThePreviousSelection_data();
    void changedMapKeepsThePreviousSelection();

private:
    // Writes the map files and the theme, and opens it as the command line does.
    std::unique_ptr<TMainForm> Open(const QByteArray& theme, const QString& colorsMap,
                                    const QString& fontBoldMap = QString());

    // One fixture serves all the tests of the run, which is why Open writes both map files anew
    // each time.
    FormFixture m_fixture;
    QString m_themePath;
};

// Items: Цвет №1 at First, Цвет №3 at Second; entry 2 lies outside every theme.
constexpr qint64 First = 0x1000;
constexpr qint64 Second = 0x2000;
// The comment line takes no number, and the entry outside the theme keeps its own. The list
// therefore has two items, and list index 1 is entry 3, not entry 2.
static const QString ColorsMap = QStringLiteral("; цвета меню\r\n0x1000=Фон меню\r\n0xFFFFFF=Вне темы\r\n"
                                                "0x2000=Текст заголовка\r\n");
// The colour takes A to A + 2 and the transparency is one byte at A + 8: for the entry at 0x1000
// that is 0x1008, for 0x2000 it is 0x2008.
constexpr qint64 Transparency = 8; // from the colour's address

void TestColorEditorForm::cleanup()
{
    CheckModalScriptUsed();
}

// The maps must be on disk before NewForm, which gets the theme path and loads the theme at once,
// filling the lists from them. With the default fontBoldMap the font-weight map is written without
// entries.
std::unique_ptr<TMainForm> TestColorEditorForm::Open(const QByteArray& theme, const QString& colorsMap,
                                                     const QString& fontBoldMap)
{
    WriteMapFile(m_fixture.MapFile(QStringLiteral("colors.map")), colorsMap);
    WriteMapFile(m_fixture.MapFile(QStringLiteral("fontbold.map")), fontBoldMap);
    m_themePath = m_fixture.WriteTheme(QStringLiteral("colours.sty"), theme);
    return m_fixture.NewForm({m_themePath});
}

// The colour is read from the frame's palette, not from pixels on the screen, so neither the style
// nor the display can alter it.
static QColor SwatchOf(QWidget* form, const char* name)
{
    return Find<QFrame>(form, name)->palette().color(QPalette::Window);
}

static QString TextOf(QWidget* form, const char* name)
{
    return Find<QLineEdit>(form, name)->text();
}

// isEnabled gives the effective state: it is also false when a parent widget is disabled.
static bool Enabled(QWidget* form, const char* name)
{
    return Find<QWidget>(form, name)->isEnabled();
}

// The click is delivered as a mouse event, so a disabled button ignores it, as it would for a
// user.
static void Press(QWidget* form, const char* name)
{
    QTest::mouseClick(Find<QPushButton>(form, name), Qt::LeftButton);
}

static QComboBox* ColorList(QWidget* form)
{
    return Find<QComboBox>(form, "CB_ColorInFile");
}

// Answers the next colour dialog: sets the colour and accepts it, or cancels after setting it.
static void AnswerColorDialog(const QColor& colour, bool accept = true, QColor* startedAt = nullptr,
                              QString* objectName = nullptr)
{
    // Everything is captured by value because this function returns before the dialog appears. The
    // two pointers still lead to the caller's variables, which must outlive the dialog.
    WhenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        // Some other window came up instead: close it so the run goes on, and let the test fail on
        // its own comparisons.
        if (!dialog) {
            modal->close();
            return;
        }
        // Must come before setCurrentColor, which would overwrite the colour the dialog opened
        // with.
        if (startedAt)
            *startedAt = dialog->currentColor();
        if (objectName)
            *objectName = dialog->objectName();
        // Set even when the dialog will be cancelled, so that there is a different colour for the
        // form to ignore.
        dialog->setCurrentColor(colour);
        if (accept)
            QMetaObject::invokeMethod(dialog, "accept"); // as the dialog's own button does
        else
            dialog->reject();
    });
}

void TestColorEditorForm::pickedEntryShowsItsColourAndTransparency_data()
{
    QTest::addColumn<QByteArray>("stored"); // blue, green, red
    QTest::addColumn<quint8>("transparency");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("swatch");
    // The value expected on the track bar and in its label; it differs from the stored byte when
    // that is above 100.
    QTest::addColumn<int>("shown");

    // Blue 0A, green 0B and red 0C are stored in that order; the text puts red first and so reads
    // 0C0B0A.
    QTest::newRow("bytes in blue, green, red order")
        << QByteArray("\x0A\x0B\x0C", 3) << quint8(37) << QString("0C0B0A") << QColor(0x0C, 0x0B, 0x0A) << 37;
    // The length is given because a zero byte would otherwise end the string and leave the array
    // empty.
    QTest::newRow("stored 200 shows as 100")
        << QByteArray("\x00\x00\x00", 3) << quint8(200) << QString("000000") << QColor(0, 0, 0) << 100;
    QTest::newRow("leading zeros kept, 100 as it is")
        << QByteArray("\x01\x00\x00", 3) << quint8(100) << QString("000001") << QColor(0, 0, 1) << 100;
    QTest::newRow("upper-case digits, no transparency")
        << QByteArray("\xAB\xCD\xEF", 3) << quint8(0) << QString("EFCDAB") << QColor(0xEF, 0xCD, 0xAB) << 0;
}

void TestColorEditorForm::pickedEntryShowsItsColourAndTransparency()
{
    QFETCH(QByteArray, stored);
    QFETCH(quint8, transparency);
    QFETCH(QString, text);
    QFETCH(QColor, swatch);
    QFETCH(int, shown);

    QByteArray theme = PatternTheme(SmallestTheme);
    Put(theme, Second, stored);
    // The transparency byte of entry 3, at 0x2000 + 8 = 0x2008.
    Put(theme, Second + Transparency, QByteArray(1, char(transparency)));
    auto form = Open(theme, ColorsMap);
    QWidget* w = form.get();
    QCOMPARE(ColorList(w)->count(), 2);

    Pick(ColorList(w), 1); // Цвет №3: the third entry line of the map
    QCOMPARE(ColorList(w)->currentText(), QStringLiteral("Цвет №3"));
    QCOMPARE(Find<QPlainTextEdit>(w, "Memo_ColorDesc")->toPlainText(), QStringLiteral("Текст заголовка"));
    QCOMPARE(TextOf(w, "ED_ColorInFile_24BiT"), text);
    QCOMPARE(SwatchOf(w, "SH_ColorInMem"), swatch);
    QCOMPARE(Find<QSlider>(w, "TB_Transp")->value(), shown);
    QCOMPARE(Find<QLabel>(w, "lbl_Transp")->text(), QStringLiteral("Прозрачность: [%1]").arg(shown));
    QVERIFY(Enabled(w, "TB_Transp"));
    QVERIFY(Enabled(w, "Btn_SaveTranspToMem"));
    QVERIFY(!Enabled(w, "Btn_SaveColorToFile")); // no new colour chosen yet
    QCOMPARE(SwatchOf(w, "SP_NewColor"), QColor(Qt::white));
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    // Picking only reads. In the row with 200 the bar shows 100, yet the byte in the theme must
    // still be 200.
    QCOMPARE(form->Theme()->Bytes(), theme);
}

void TestColorEditorForm::chosenColourIsWrittenIntoSeveralEntries()
{
    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open(theme, ColorsMap);
    QWidget* w = form.get();

    QColor startedAt;
    QString dialogName;
    AnswerColorDialog(QColor(255, 0, 0), true, &startedAt, &dialogName);
    Press(w, "Btn_ChooseColor");
    QCOMPARE(dialogName, QStringLiteral("ClrDlg"));
    QCOMPARE(startedAt, QColor(Qt::black)); // the first time
    QCOMPARE(SwatchOf(w, "SP_NewColor"), QColor(255, 0, 0));
    QCOMPARE(TextOf(w, "ED_NewColor_24BiT"), QStringLiteral("FF0000"));
    // A chosen colour alone is not enough, as there is no address to write to; the pick below
    // supplies it.
    QVERIFY(!Enabled(w, "Btn_SaveColorToFile")); // no entry picked yet
    QCOMPARE(form->Status(), ThemeStatus::Loaded);

    Pick(ColorList(w), 0);
    QVERIFY(Enabled(w, "Btn_SaveColorToFile"));
    Press(w, "Btn_SaveColorToFile");
    QByteArray expected = theme;
    Put(expected, First, QByteArray("\x00\x00\xFF", 3)); // red lands at A + 2; A + 3 to A + 8 stay
    QCOMPARE(form->Theme()->Bytes(), expected);
    QCOMPARE(form->Status(), ThemeStatus::Changed);
    QCOMPARE(Find<QLabel>(w, "lbl_CurrentThemeStatus")->text(), QStringLiteral("Изменен"));
    QCOMPARE(SwatchOf(w, "SH_ColorInMem"), QColor(255, 0, 0));
    QCOMPARE(TextOf(w, "ED_ColorInFile_24BiT"), QStringLiteral("FF0000"));
    QVERIFY(Enabled(w, "Btn_SaveColorToFile")); // stays enabled after a save

    // The next entry shows its own colour and takes the same new colour without the dialog.
    Pick(ColorList(w), 1);
    const QByteArray second = theme.mid(Second, 3);
    // The bytes lie as blue, green, red, so index 2 is red. The casts matter where char is signed:
    // a byte of 0x80 or more would become negative, which QColor does not accept.
    QCOMPARE(SwatchOf(w, "SH_ColorInMem"), QColor(quint8(second[2]), quint8(second[1]), quint8(second[0])));
    QVERIFY(Enabled(w, "Btn_SaveColorToFile"));
    Press(w, "Btn_SaveColorToFile");
    Put(expected, Second, QByteArray("\x00\x00\xFF", 3));
    QCOMPARE(form->Theme()->Bytes(), expected);
    // The saves overwrite bytes in place and never lengthen the theme.
    QCOMPARE(form->Theme()->Size(), SmallestTheme);

    // This dialog is opened only to see its starting colour, so it is cancelled.
    AnswerColorDialog(QColor(0, 0, 255), false, &startedAt);
    Press(w, "Btn_ChooseColor");
    QCOMPARE(startedAt, QColor(255, 0, 0)); // the colour chosen last
}

void TestColorEditorForm::cancelledDialogChangesNothing()
{
    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open(theme, ColorsMap);
    QWidget* w = form.get();

    AnswerColorDialog(QColor(0, 0, 255), false);
    Press(w, "Btn_ChooseColor");
    // With nothing accepted yet, the swatch stays white and the text empty, as they were before
    // the dialog.
    QCOMPARE(SwatchOf(w, "SP_NewColor"), QColor(Qt::white));
    QVERIFY(TextOf(w, "ED_NewColor_24BiT").isEmpty());

    AnswerColorDialog(QColor(0, 255, 0));
    Press(w, "Btn_ChooseColor");
    Pick(ColorList(w), 0);
    // Kept to show that a later cancel does not touch the swatch of the picked entry either.
    const QColor shown = SwatchOf(w, "SH_ColorInMem");
    QVERIFY(Enabled(w, "Btn_SaveColorToFile"));

    QColor startedAt;
    // Blue is set in this dialog and then dropped. The next dialog must open with green again,
    // which shows that the form remembers a colour only when it is accepted.
    AnswerColorDialog(QColor(0, 0, 255), false, &startedAt);
    Press(w, "Btn_ChooseColor");
    QCOMPARE(startedAt, QColor(0, 255, 0));
    QCOMPARE(SwatchOf(w, "SP_NewColor"), QColor(0, 255, 0));
    QCOMPARE(TextOf(w, "ED_NewColor_24BiT"), QStringLiteral("00FF00"));
    QCOMPARE(SwatchOf(w, "SH_ColorInMem"), shown);
    QVERIFY(Enabled(w, "Btn_SaveColorToFile"));
    QCOMPARE(form->Theme()->Bytes(), theme);

    AnswerColorDialog(QColor(0, 0, 255), false, &startedAt);
    Press(w, "Btn_ChooseColor");
    QCOMPARE(startedAt, QColor(0, 255, 0)); // a cancelled colour is not the one chosen last
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
}

void TestColorEditorForm::transparencyIsSavedFromTheTrackBar()
{
    QByteArray theme = PatternTheme(SmallestTheme);
    // Above the bar's limit of 100, so the byte shown and the byte stored differ from the start.
    Put(theme, First + Transparency, QByteArray(1, char(200)));
    auto form = Open(theme, ColorsMap);
    QWidget* w = form.get();
    Pick(ColorList(w), 0);

    // The save takes the bar's value, not the stored byte: without the bar being moved, 200
    // becomes 100 and the theme counts as changed.
    Press(w, "Btn_SaveTranspToMem");
    QByteArray expected = theme;
    Put(expected, First + Transparency, QByteArray(1, char(100)));
    QCOMPARE(form->Theme()->Bytes(), expected);
    QCOMPARE(form->Status(), ThemeStatus::Changed);

    auto* bar = Find<QSlider>(w, "TB_Transp");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_PageDown); // one page of 10 down, as the user moves it
    QCOMPARE(bar->value(), 90);
    QCOMPARE(Find<QLabel>(w, "lbl_Transp")->text(), QStringLiteral("Прозрачность: [90]"));
    QCOMPARE(form->Theme()->Bytes(), expected); // moving writes nothing
    Press(w, "Btn_SaveTranspToMem");
    Put(expected, First + Transparency, QByteArray(1, char(90)));
    QCOMPARE(form->Theme()->Bytes(), expected);
}

void TestColorEditorForm::entryAmongTheLastEightBytesNeverReachesTheEnd()
{
    constexpr qint64 Last = SmallestTheme - 4; // its four bytes end the theme; A + 8 lies past it
    QByteArray theme = PatternTheme(SmallestTheme);
    Put(theme, Last, QByteArray("\x0A\x0B\x0C\x0D", 4));
    // Last is written in base 16 to match the 0x prefix of the map line.
    auto form = Open(theme, QStringLiteral("0x1000=Фон меню\r\n0x%1=Край темы\r\n").arg(Last, 0, 16));
    QWidget* w = form.get();
    // The entry is listed although its transparency lies past the end: its address is inside the
    // theme, and its colour can be read.
    QCOMPARE(ColorList(w)->count(), 2);

    // The colour is chosen first, so that only the pick is lacking. If the save button is still
    // disabled afterwards, the broken-off pick is the reason.
    AnswerColorDialog(QColor(255, 0, 0));
    Press(w, "Btn_ChooseColor");
    SeenBox seen;
    AnswerBox(&seen);
    // The description and the colour appear before the transparency is read. A + 8 is
    // SmallestTheme + 4 here, so that read fails and the steps after it do not run.
    Pick(ColorList(w), 1);
    QCOMPARE(seen.text, QStringLiteral("Stream read error"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.caption, QStringLiteral("Koravel"));
    QCOMPARE(Find<QPlainTextEdit>(w, "Memo_ColorDesc")->toPlainText(), QStringLiteral("Край темы"));
    QCOMPARE(TextOf(w, "ED_ColorInFile_24BiT"), QStringLiteral("0C0B0A"));
    QCOMPARE(SwatchOf(w, "SH_ColorInMem"), QColor(0x0C, 0x0B, 0x0A));
    QVERIFY(!Enabled(w, "Btn_SaveTranspToMem"));
    QVERIFY(!Enabled(w, "Btn_SaveColorToFile")); // the selection ended before it could enable the save
    QCOMPARE(Find<QSlider>(w, "TB_Transp")->value(), 0);

    // After an ordinary entry, the transparency save is taken away again; the colour save stays.
    Pick(ColorList(w), 0);
    // An ordinary pick enables both saves, so the next failing pick has something to take away.
    QVERIFY(Enabled(w, "Btn_SaveTranspToMem"));
    QVERIFY(Enabled(w, "Btn_SaveColorToFile"));
    AnswerBox(&seen);
    Pick(ColorList(w), 1);
    QCOMPARE(seen.text, QStringLiteral("Stream read error"));
    QVERIFY(!Enabled(w, "Btn_SaveTranspToMem"));
    QCOMPARE(form->Theme()->Bytes(), theme);

    // The colour save goes to the entry whose pick broke off, so its address was already in use
    // when the read failed. The three bytes written end at SmallestTheme - 2, inside the theme.
    Press(w, "Btn_SaveColorToFile");
    QByteArray expected = theme;
    Put(expected, Last, QByteArray("\x00\x00\xFF", 3));
    QCOMPARE(form->Theme()->Bytes(), expected); // the fourth byte of the entry stays 0D
    QCOMPARE(form->Theme()->Size(), SmallestTheme);
}

// The colour, transparency and font-weight editors work on one theme at once; each save may change
// only the bytes of its own entry.
void TestColorEditorForm::editorsWriteAtTheirOwnAddresses()
{
    constexpr qint64 Flag = 0x3000;
    QByteArray theme = PatternTheme(SmallestTheme);
    // 5 lies within the bar's range, so saving it unmoved writes the same byte back; a value above
    // 100 would come back as 100.
    Put(theme, First + Transparency, QByteArray(1, char(5)));
    Put(theme, Flag, QByteArray(1, '\0'));
    auto form = Open(theme, ColorsMap, QStringLiteral("0x3000=Жирность меню\r\n"));
    QWidget* w = form.get();

    AnswerColorDialog(QColor(255, 0, 0));
    Press(w, "Btn_ChooseColor");
    Pick(ColorList(w), 0);
    Pick(Find<QComboBox>(w, "CB_FontBoldInFile"), 0);
    auto* bold = Find<QCheckBox>(w, "CB_FontBold");
    // Clicked near the left edge, on the box itself, because the widget may be wider than the part
    // that reacts to the mouse.
    QTest::mouseClick(bold, Qt::LeftButton, {}, QPoint(4, bold->height() / 2));
    QVERIFY(bold->isChecked());

    Press(w, "Btn_SaveColorToFile");
    Press(w, "Btn_SaveTranspToMem");
    QByteArray expected = theme;
    Put(expected, First, QByteArray("\x00\x00\xFF", 3));
    // The check box is already ticked here, but the flag must stay 0 until its own save button is
    // pressed.
    QCOMPARE(form->Theme()->Bytes(), expected); // the transparency 5 written back as it was, the flag untouched

    Press(w, "Btn_SaveFontBoldToFile");
    Put(expected, Flag, QByteArray(1, '\1'));
    QCOMPARE(form->Theme()->Bytes(), expected);

    // A colour entry picked after the font-weight entry leaves the flag's address alone.
    Pick(ColorList(w), 1);
    // The second click clears the box, so the save must write 0 at 0x3000. Had the colour pick
    // replaced the address, the byte would land at 0x2000 instead.
    QTest::mouseClick(bold, Qt::LeftButton, {}, QPoint(4, bold->height() / 2));
    Press(w, "Btn_SaveFontBoldToFile");
    Put(expected, Flag, QByteArray(1, '\0'));
    QCOMPARE(form->Theme()->Bytes(), expected);
}

void TestColorEditorForm::loadResetsTheEditor()
{
    QByteArray theme = PatternTheme(SmallestTheme);
    Put(theme, First + Transparency, QByteArray(1, char(60)));
    auto form = Open(theme, ColorsMap);
    QWidget* w = form.get();
    AnswerColorDialog(QColor(255, 0, 0));
    Press(w, "Btn_ChooseColor");
    Pick(ColorList(w), 0);
    Press(w, "Btn_SaveColorToFile");
    QCOMPARE(form->Status(), ThemeStatus::Changed);

    // One byte longer than the first theme, so the two cannot be mistaken for each other in the
    // comparison below.
    const QString other = m_fixture.WriteTheme(QStringLiteral("other.sty"), PatternTheme(SmallestTheme + 1));
    form->LoadTheme(other);
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    QCOMPARE(ColorList(w)->count(), 2);
    // The list is filled again from the map, but the earlier pick is gone, so there is no entry to
    // save to.
    QCOMPARE(ColorList(w)->currentIndex(), -1);
    QVERIFY(ColorList(w)->currentText().isEmpty());
    QVERIFY(Find<QPlainTextEdit>(w, "Memo_ColorDesc")->toPlainText().isEmpty());
    QCOMPARE(SwatchOf(w, "SH_ColorInMem"), QColor(Qt::white));
    QCOMPARE(SwatchOf(w, "SP_NewColor"), QColor(Qt::white));
    QVERIFY(TextOf(w, "ED_ColorInFile_24BiT").isEmpty());
    QVERIFY(TextOf(w, "ED_NewColor_24BiT").isEmpty());
    auto* bar = Find<QSlider>(w, "TB_Transp");
    QCOMPARE(bar->value(), 0);
    QCOMPARE(Find<QLabel>(w, "lbl_Transp")->text(), QStringLiteral("Прозрачность: [0]"));
    QVERIFY(bar->isEnabled()); // once enabled, it stays so
    QVERIFY(!Enabled(w, "Btn_SaveTranspToMem"));
    QVERIFY(!Enabled(w, "Btn_SaveColorToFile"));
    QVERIFY(Enabled(w, "Btn_ChooseColor"));

    // Moving the bar before a pick only shows the position; a colour chosen now waits for a pick.
    bar->setFocus();
    // End takes the bar to its maximum, 100.
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(Find<QLabel>(w, "lbl_Transp")->text(), QStringLiteral("Прозрачность: [100]"));
    QColor startedAt;
    AnswerColorDialog(QColor(0, 128, 255), true, &startedAt);
    Press(w, "Btn_ChooseColor");
    QCOMPARE(startedAt, QColor(255, 0, 0)); // the dialog keeps the colour chosen before the load
    // The load dropped the selection, so choosing a colour is again only half of what a save
    // needs.
    QVERIFY(!Enabled(w, "Btn_SaveColorToFile"));
    // Neither moving the bar nor choosing a colour has written to the new theme.
    QCOMPARE(form->Theme()->Bytes(), PatternTheme(SmallestTheme + 1));
    Pick(ColorList(w), 0);
    QVERIFY(Enabled(w, "Btn_SaveColorToFile"));
}

void TestColorEditorForm::changedMapKeepsThePreviousSelection_data()
{
    // The map that replaces the one the list was built from; the rows differ in what becomes of
    // entry 3.
    QTest::addColumn<QString>("changedMap"); // empty: the file is removed
    QTest::addColumn<QString>("message");
    QTest::addColumn<QMessageBox::Icon>("icon");

    const QString changed = QStringLiteral("Файл colors.map изменился после открытия темы. Откройте тему заново.");
    // Only entry 1 is left, while the open list still offers entry 3.
    QTest::newRow("entry gone") << QStringLiteral("0x1000=Фон меню\r\n") << changed << QMessageBox::Information;
    // Entry 3 is still there, but its address went from 0x2000 to 0x4BA25, which no longer fits
    // the theme.
    QTest::newRow("address moved past the theme")
        << QStringLiteral("0x1000=Фон меню\r\n0xFFFFFF=Вне темы\r\n0x4BA25=Почти на краю\r\n") << changed
        << QMessageBox::Information;
    // The null string selects the removal branch in the test. A missing file is reported as an
    // error, whereas a changed map only gives a notice.
    QTest::newRow("file removed") << QString() << QStringLiteral("File not found") << QMessageBox::Critical;
}

// The list is built when the theme is opened, but a pick reads the map file again, so the two can
// disagree. A pick that fails for this reason must leave the earlier entry selected, shown and
// ready to be saved.
void TestColorEditorForm::changedMapKeepsThePreviousSelection()
{
    QFETCH(QString, changedMap);
    QFETCH(QString, message);
    QFETCH(QMessageBox::Icon, icon);

    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open(theme, ColorsMap);
    QWidget* w = form.get();
    AnswerColorDialog(QColor(255, 0, 0));
    Press(w, "Btn_ChooseColor");
    Pick(ColorList(w), 0);
    const QString shownText = TextOf(w, "ED_ColorInFile_24BiT");

    // The map is changed only after a good pick of entry 1, so there is a selection to fall back
    // on.
    const QString mapPath = m_fixture.MapFile(QStringLiteral("colors.map"));
    if (changedMap.isEmpty())
        QVERIFY(QFile::remove(mapPath));
    else
        QVERIFY(WriteMapFile(mapPath, changedMap));
    SeenBox seen;
    AnswerBox(&seen);
    Pick(ColorList(w), 1);
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.icon, icon);

    // The list had already moved to index 1 when the pick was refused, so it has to be set back to
    // 0.
    QCOMPARE(ColorList(w)->currentIndex(), 0);
    QCOMPARE(Find<QPlainTextEdit>(w, "Memo_ColorDesc")->toPlainText(), QStringLiteral("Фон меню"));
    QCOMPARE(TextOf(w, "ED_ColorInFile_24BiT"), shownText);
    QCOMPARE(form->Theme()->Bytes(), theme); // nothing read into view or written at the other address

    // The save shows which address is really in use: it must write red at 0x1000, the entry still
    // on show, and leave 0x2000 alone.
    Press(w, "Btn_SaveColorToFile");
    QByteArray expected = theme;
    Put(expected, First, QByteArray("\x00\x00\xFF", 3));
    QCOMPARE(form->Theme()->Bytes(), expected);
    // Puts the usual map back, since the fixture lives on for the rows and tests that follow.
    WriteMapFile(mapPath, ColorsMap);
}

QTEST_MAIN(TestColorEditorForm)
#include "TestColorEditorForm.moc"
