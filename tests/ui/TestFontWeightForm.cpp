/*
 * Drives the form's font weight block: a list filled from a map file, a box showing the theme byte
 * at the picked address, a save button that writes that byte back to the theme in memory, and a
 * description field. Tests go through Open, which writes a map and a pattern theme with chosen
 * bytes at Flags, then act on the widgets and compare the theme's whole contents with Theme.
 * Picking an entry consults the map file again, so the file must stay unchanged while a test
 * picks, unless the change is what it tests.
 */
#include "support/EntryLists.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestFontWeightForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void boxShowsTheStoredFlag_data();
    void boxShowsTheStoredFlag();
    void saveWritesOneByteFromTheBox_data();
    void saveWritesOneByteFromTheBox();
    void saveIsEnabledByAStateChangeOnly();
    void itemsStandForTheirMapEntries();
    void loadResetsTheBlock();
    void changedMapKeepsThePreviousSelection_data();
    void changedMapKeepsThePreviousSelection();

private:
    // Writes the map file and a theme with the flags at Flags onwards, and opens it as the command line does.
    std::unique_ptr<TMainForm> Open(const QByteArray& flags, const QString& fontBoldMap);
    [[nodiscard]] QByteArray Theme(const QByteArray& flags) const;

    // The test object lives through all the tests, so files made here carry over from one to the
    // next; Open writes the map and the theme anew under the same names.
    FormFixture m_fixture;
};

// Offset of the first flag byte. The maps below spell the same address out as text, so the two
// have to change together.
constexpr qint64 Flags = 0x3000;
// The line starting with a semicolon takes no place in the list or in its numbering: the entry on
// the second line is item 0 and is shown as №1.
static const QString OneEntryMap = QStringLiteral("; жирность\r\n0x3000=Заголовок меню\r\n");

// QtTest calls this after each data row too, and after a failed one, so the modal script is
// checked row by row.
void TestFontWeightForm::cleanup()
{
    CheckModalScriptUsed();
}

// Serves as input and as expected value. After a save a test passes the bytes it expects at Flags,
// and comparing the whole array also covers every byte around them.
QByteArray TestFontWeightForm::Theme(const QByteArray& flags) const
{
    QByteArray theme = PatternTheme(SmallestTheme);
    Put(theme, Flags, flags);
    return theme;
}

std::unique_ptr<TMainForm> TestFontWeightForm::Open(const QByteArray& flags, const QString& fontBoldMap)
{
    // Both files are written before the form exists, because the list is already filled when
    // NewForm returns.
    WriteMapFile(m_fixture.MapFile(QStringLiteral("fontbold.map")), fontBoldMap);
    return m_fixture.NewForm({m_fixture.WriteTheme(QStringLiteral("weights.sty"), Theme(flags))});
}

// This name and the next both begin with CB_, but this one is a combo box and the other a check
// box.
static QComboBox* WeightList(QWidget* form)
{
    return Find<QComboBox>(form, "CB_FontBoldInFile");
}

static QCheckBox* Box(QWidget* form)
{
    return Find<QCheckBox>(form, "CB_FontBold");
}

static QPushButton* SaveButton(QWidget* form)
{
    return Find<QPushButton>(form, "Btn_SaveFontBoldToFile");
}

static QString Description(QWidget* form)
{
    return Find<QPlainTextEdit>(form, "Memo_FontBoldDesc")->toPlainText();
}

static void ClickBox(QWidget* form)
{
    QCheckBox* box = Box(form);
    // A check box answers clicks only on its indicator and label. The default click at the centre
    // of a wide box could miss both, so this one lands on the indicator at the left.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

// Only the value 1 counts as bold. 2 and 255 show that the box tests for equality with 1, not for
// a nonzero byte.
void TestFontWeightForm::boxShowsTheStoredFlag_data()
{
    QTest::addColumn<quint8>("flag");
    QTest::addColumn<bool>("bold");
    QTest::newRow("0") << quint8(0) << false;
    QTest::newRow("1") << quint8(1) << true;
    QTest::newRow("2") << quint8(2) << false;
    QTest::newRow("255") << quint8(255) << false;
}

void TestFontWeightForm::boxShowsTheStoredFlag()
{
    QFETCH(quint8, flag);
    QFETCH(bool, bold);
    auto form = Open(QByteArray(1, char(flag)), OneEntryMap);
    QWidget* w = form.get();
    QVERIFY(!Box(w)->isEnabled());

    Pick(WeightList(w), 0);
    QCOMPARE(WeightList(w)->currentText(), QStringLiteral("Жирность №1"));
    QCOMPARE(Description(w), QStringLiteral("Заголовок меню"));
    QVERIFY(Box(w)->isEnabled());
    QCOMPARE(Box(w)->isChecked(), bold);
    QCOMPARE(SaveButton(w)->isEnabled(), bold); // only a change of the box's state enables it
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    // Looking at an entry must not change it: a stored 2 shows as unticked but stays 2 until it is
    // saved.
    QCOMPARE(form->Theme()->Bytes(), Theme(QByteArray(1, char(flag))));
}

void TestFontWeightForm::saveWritesOneByteFromTheBox_data()
{
    QTest::addColumn<quint8>("flag");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<quint8>("written");
    // Two clicks tick the box and untick it again. That enables the button while the box ends as
    // it began, so the save turns the stored 2 into 0.
    QTest::newRow("2 left unticked") << quint8(2) << 2 << quint8(0);
    QTest::newRow("2 ticked") << quint8(2) << 1 << quint8(1);
    QTest::newRow("255 ticked") << quint8(255) << 1 << quint8(1);
    QTest::newRow("0 ticked") << quint8(0) << 1 << quint8(1);
    QTest::newRow("1 unticked") << quint8(1) << 1 << quint8(0);
    // No click is needed here: picking an entry that holds 1 ticks the box, and that change alone
    // enables the button.
    QTest::newRow("1 saved unchanged") << quint8(1) << 0 << quint8(1);
}

void TestFontWeightForm::saveWritesOneByteFromTheBox()
{
    QFETCH(quint8, flag);
    QFETCH(int, clicks);
    QFETCH(quint8, written);
    // Neighbours that a wider write would show in.
    const QByteArray flags = QByteArray(1, char(7)) + char(flag) + char(9);
    // The entry points at the middle byte. In the row "2 ticked" the bytes 7, 2, 9 from 0x3000 on
    // must become 7, 1, 9.
    auto form = Open(flags, QStringLiteral("0x3001=Заголовок меню\r\n"));
    QWidget* w = form.get();
    Pick(WeightList(w), 0);
    for (int i = 0; i < clicks; ++i)
        ClickBox(w);

    QVERIFY(SaveButton(w)->isEnabled());
    QTest::mouseClick(SaveButton(w), Qt::LeftButton);
    QCOMPARE(form->Theme()->Bytes(), Theme(QByteArray(1, char(7)) + char(written) + char(9)));
    QCOMPARE(form->Status(), ThemeStatus::Changed);
    QCOMPARE(Find<QLabel>(w, "lbl_CurrentThemeStatus")->text(), QStringLiteral("Изменен"));
    // Saving does not disable the button, so the same entry can be saved again.
    QVERIFY(SaveButton(w)->isEnabled());
    QCOMPARE(Box(w)->isChecked(), written == 1);
}

void TestFontWeightForm::saveIsEnabledByAStateChangeOnly()
{
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty.
    auto form = Open(QByteArray("\x00\x02\x01\x01", 4),
                     QStringLiteral("0x3000=ноль\r\n0x3001=два\r\n0x3002=один\r\n0x3003=тоже один\r\n"));
    QWidget* w = form.get();

    Pick(WeightList(w), 0);
    Pick(WeightList(w), 1); // 0 then 2: the box stays unticked
    QVERIFY(!Box(w)->isChecked());
    QVERIFY(!SaveButton(w)->isEnabled());
    Pick(WeightList(w), 2); // 1: ticked, a change
    QVERIFY(Box(w)->isChecked());
    QVERIFY(SaveButton(w)->isEnabled());
    Pick(WeightList(w), 0); // no entry disables it again
    QVERIFY(!Box(w)->isChecked());
    QVERIFY(SaveButton(w)->isEnabled());

    // Loading again disables the button, which gives the second half a fresh start. Entry 1 holds
    // 2, so picking it leaves the box unticked and the button disabled.
    form->LoadTheme(m_fixture.Path(QStringLiteral("weights.sty")));
    QVERIFY(!SaveButton(w)->isEnabled());
    Pick(WeightList(w), 1);
    QVERIFY(!SaveButton(w)->isEnabled());
    ClickBox(w); // the user's click is a change as well
    QVERIFY(SaveButton(w)->isEnabled());
}

void TestFontWeightForm::itemsStandForTheirMapEntries()
{
    // The third address lies beyond the theme's end, so its entry is left out of the list while
    // the fourth keeps its number: №4 stands at index 2. Picking index 2 must therefore reach
    // 0x3003, not the third line of the map.
    auto form = Open(QByteArray("\x00\x00\x00\x01", 4),
                     QStringLiteral("0x3000=один\r\n0x3001=два\r\n0xFFFFFF=три\r\n0x3003=четыре\r\n"));
    QWidget* w = form.get();
    QCOMPARE(WeightList(w)->count(), 3);
    QCOMPARE(WeightList(w)->itemText(2), QStringLiteral("Жирность №4"));

    Pick(WeightList(w), 2);
    QCOMPARE(Description(w), QStringLiteral("четыре"));
    QVERIFY(Box(w)->isChecked());
    ClickBox(w);
    QTest::mouseClick(SaveButton(w), Qt::LeftButton);
    QCOMPARE(form->Theme()->Bytes(), Theme(QByteArray(4, '\0')));
}

void TestFontWeightForm::loadResetsTheBlock()
{
    auto form = Open(QByteArray(1, '\1'), OneEntryMap);
    QWidget* w = form.get();
    Pick(WeightList(w), 0);
    QVERIFY(Box(w)->isChecked());

    // Starts from a ticked box and a picked entry, so each value checked below has something to be
    // reset from. The list keeps its item but loses its selection.
    form->LoadTheme(m_fixture.Path(QStringLiteral("weights.sty")));
    QCOMPARE(WeightList(w)->count(), 1);
    QCOMPARE(WeightList(w)->currentIndex(), -1);
    QVERIFY(WeightList(w)->currentText().isEmpty());
    QVERIFY(!Box(w)->isChecked());
    QVERIFY(!Box(w)->isEnabled());
    QVERIFY(!SaveButton(w)->isEnabled());
    QVERIFY(Description(w).isEmpty());
    QVERIFY(WeightList(w)->isEnabled());
}

void TestFontWeightForm::changedMapKeepsThePreviousSelection_data()
{
    QTest::addColumn<QString>("changedMap"); // empty: the file is removed
    QTest::addColumn<QString>("message");
    QTest::addColumn<QMessageBox::Icon>("icon");

    const QString changed = QStringLiteral("Файл fontbold.map изменился после открытия темы. Откройте тему заново.");
    QTest::newRow("entry gone") << QStringLiteral("0x3000=первая\r\n") << changed << QMessageBox::Information;
    // Offsets run from 0, so an address equal to the size is one past the last byte. The map still
    // has two entries here, so comparing their number would not notice the change.
    QTest::newRow("address moved to the theme's size")
        << QStringLiteral("0x3000=первая\r\n0x4BA28=за краем\r\n") << changed << QMessageBox::Information;
    QTest::newRow("file removed") << QString() << QStringLiteral("File not found") << QMessageBox::Critical;
}

void TestFontWeightForm::changedMapKeepsThePreviousSelection()
{
    QFETCH(QString, changedMap);
    QFETCH(QString, message);
    QFETCH(QMessageBox::Icon, icon);

    const QString map = QStringLiteral("0x3000=первая\r\n0x3001=вторая\r\n");
    const QString mapPath = m_fixture.MapFile(QStringLiteral("fontbold.map"));
    // Applied twice: before anything was picked, and after a good pick that the form can return
    // to.
    const auto change = [&] {
        if (changedMap.isEmpty())
            QFile::remove(mapPath);
        else
            WriteMapFile(mapPath, changedMap);
    };
    const QByteArray flags("\x01\x00", 2);
    auto form = Open(flags, map);
    QWidget* w = form.get();

    // Before any entry is picked: nothing to go back to, and nothing enabled.
    change();
    SeenBox seen;
    // The answer is set up before the pick, because the message box is modal and holds Pick until
    // it is closed.
    AnswerBox(&seen);
    Pick(WeightList(w), 1);
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.icon, icon);
    QCOMPARE(WeightList(w)->currentIndex(), -1);
    QVERIFY(!Box(w)->isEnabled());
    QVERIFY(!SaveButton(w)->isEnabled());
    QVERIFY(Description(w).isEmpty());

    // With the original map back, the pick succeeds without loading the theme again.
    WriteMapFile(mapPath, map);
    Pick(WeightList(w), 0);
    QVERIFY(Box(w)->isChecked());
    change();
    AnswerBox(&seen);
    Pick(WeightList(w), 1);
    QCOMPARE(seen.text, message);
    QCOMPARE(WeightList(w)->currentIndex(), 0);
    QCOMPARE(Description(w), QStringLiteral("первая"));
    QVERIFY(Box(w)->isChecked());

    // The map is still changed or gone here, so the save has to work from the selection that was
    // kept. A write to the second byte would leave 1, 0 instead of 0, 0.
    ClickBox(w);
    QTest::mouseClick(SaveButton(w), Qt::LeftButton);
    QCOMPARE(form->Theme()->Bytes(), Theme(QByteArray(2, '\0'))); // written at the first entry only
    // One row has removed the file, so a map is put back in the shared fixture.
    WriteMapFile(mapPath, OneEntryMap);
}

QTEST_MAIN(TestFontWeightForm)
#include "TestFontWeightForm.moc"
