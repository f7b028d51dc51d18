/*
 * Checks how the colour, font-weight and picture maps turn into the lists of the main window. Each
 * test arranges map files in a fresh fixture, starts a form, loads themes of the smallest or
 * largest size, and reads back the lists and the notes about addresses that do not fit. Maps are
 * looked for at start, where trouble is reported in message boxes, and read again at every load,
 * so the order of changing files and loading themes is what most tests turn on.
 */
#include "pictures/PictureSlot.h"
#include "support/Cp1251.h"
#include "support/EntryLists.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// Unlike a class with a shared fixture, every test here builds its own, because nearly all of them
// delete, rewrite or replace map files.
class TestMapBindingForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void missingMapsAreReportedInOrderBeforeTheWindow();
    void aMapThatCannotBeOpenedEndsTheCreationSequence();
    void listsHoldTheEntriesThatFitNumberedByEntry();
    void notesOfColoursAccumulateAndPictureNotesAreRenewed();
    void aMapMissingAtLoadLeavesItsListAndANewOneIsUsed();
    void anUnreadableMapAtLoadKeepsTheOpenTheme();
    void mapsAreLookedUpFolderByFolder_data();
    void mapsAreLookedUpFolderByFolder();
    void aPickReadsTheMapItsListCameFrom();
    void theInstalledPicturesMapServesEveryTheme_data();
    void theInstalledPicturesMapServesEveryTheme();

private:
    static QStringList Items(QComboBox* list);
};

void TestMapBindingForm::cleanup()
{
    CheckModalScriptUsed();
}

// Writes each item as its text, a colon and its data number. "Цвет №3:2" is the item with the text
// "Цвет №3" and the data 2, so one comparison covers text, entry index and order.
QStringList TestMapBindingForm::Items(QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << QStringLiteral("%1:%2").arg(list->itemText(i)).arg(list->itemData(i).toLongLong());
    return items;
}

void TestMapBindingForm::missingMapsAreReportedInOrderBeforeTheWindow()
{
    FormFixture fixture;
    for (const char* map : {"colors.map", "fontbold.map", "pictures.map"})
        QFile::remove(fixture.MapFile(QLatin1String(map)));

    SeenBox colours, fontBold, pictures;
    bool windowShownFirst = false;
    // Answers are taken in the order queued, so this sequence itself checks that colours are
    // reported first, font weight second and pictures last.
    AnswerBox(&colours);
    AnswerBox(&fontBold);
    // The last box is handled by hand because the form's visibility has to be read while the box
    // is still open. If the form is not shown even at this third message, it was not shown at the
    // earlier ones either.
    WhenModal([&](QWidget* modal) {
        windowShownFirst = modal->parentWidget() && modal->parentWidget()->isVisible();
        auto* box = qobject_cast<QMessageBox*>(modal);
        pictures = {box->objectName(), box->windowTitle(), box->text(), box->icon()};
        box->button(QMessageBox::Ok)->click();
    });
    auto form = fixture.NewForm();

    QCOMPARE(colours.caption, QStringLiteral("Information"));
    QCOMPARE(colours.text,
             QStringLiteral("Карта цветов темы отсутствует!\r\n"
                            "Для редактирования цветов положите файл `colors.map` в папку с программой!"));
    QCOMPARE(fontBold.text,
             QStringLiteral("Карта жирности шрифтов темы отсутствует!\r\n"
                            "Для редактирования жирности положите файл `fontbold.map` в папку с программой!"));
    QCOMPARE(pictures.text,
             QStringLiteral("Карта картинок темы отсутствует!\r\n"
                            "Для редактирования картинок положите файл `pictures.map` в папку с программой!"));
    QVERIFY(!windowShownFirst);

    const QString theme = fixture.WriteTheme("t.sty", PatternTheme(SmallestTheme));
    form->LoadTheme(theme);
    // Without maps a theme still loads, and its lists simply stay empty.
    QCOMPARE(Find<QComboBox>(form.get(), "CB_ColorInFile")->count(), 0);
    QCOMPARE(Find<QComboBox>(form.get(), "CB_EsciZ_Type")->count(), 0);
}

void TestMapBindingForm::aMapThatCannotBeOpenedEndsTheCreationSequence()
{
    FormFixture fixture;
    QFile::remove(fixture.MapFile("fontbold.map"));
    QDir().mkpath(fixture.MapFile("fontbold.map")); // a folder where the map file should be
    const QString theme = fixture.WriteTheme("t.sty", PatternTheme(SmallestTheme));

    SeenBox seen;
    // One box is enough: the sequence stops at the font-weight map, after the colour map and
    // before the pictures map and the command line.
    AnswerBox(&seen);
    auto form = fixture.NewForm({theme});
    QCOMPARE(seen.objectName, QStringLiteral("ErrorBox"));
    QVERIFY2(seen.text.startsWith(QStringLiteral("Cannot open file \"%1\"").arg(fixture.MapFile("fontbold.map"))),
             qPrintable(seen.text));
    // A theme is given on the command line only to make the stop visible. The window itself must
    // still appear.
    QVERIFY(!form->Theme()); // the command-line step came after the failed one and did not run
    QVERIFY(form->isVisible());
}

void TestMapBindingForm::listsHoldTheEntriesThatFitNumberedByEntry()
{
    FormFixture fixture;
    // A colour takes four bytes, so in a theme of 463436 bytes the last address that fits is
    // 0x71248 (463432 + 4 = 463436), while 0x71249 runs one byte over. The comment line at the top
    // does not count as an entry.
    WriteFile(fixture.MapFile("colors.map"), "; colours\r\n0x10=first\r\n0x71249=does not fit\r\n0x71248=last\r\n");
    // A font weight takes one byte: 0x7124B is 463435, the last byte of the theme, and 0x7124C is
    // already past the end.
    WriteFile(fixture.MapFile("fontbold.map"), "0x7124B=last byte\n0x7124C=one past\n");
    // A picture slot takes 153600 bytes. From 0x4BA4C (309836) it ends exactly at 463436, and one
    // byte later it no longer fits. The trailing h of the second address is accepted and repeated
    // as written in the note.
    WriteFile(
        fixture.MapFile("pictures.map"),
        Cp1251(QStringLiteral("0x0A04=Обои главного экрана\r\n0x4BA4Dh=Не помещается\r\n0x4BA4C=Последний слот\r\n")));
    auto form = fixture.NewForm();
    form->LoadTheme(fixture.WriteTheme("largest.sty", PatternTheme(LargestTheme)));

    // Numbers come from the place in the map, not in the list: the second colour is left out, so
    // the third keeps number 3 and index 2. Closing the gap would tie the items to the wrong
    // entries.
    QCOMPARE(Items(Find<QComboBox>(form.get(), "CB_ColorInFile")), QStringList({"Цвет №1:0", "Цвет №3:2"}));
    QCOMPARE(Items(Find<QComboBox>(form.get(), "CB_FontBoldInFile")), QStringList({"Жирность №1:0"}));
    QCOMPARE(Items(Find<QComboBox>(form.get(), "CB_EsciZ_Type")),
             QStringList({"Обои главного экрана:0", "Последний слот:2"}));
    QCOMPARE(Find<QPlainTextEdit>(form.get(), "MEMO_ColorBold_Exceptions")->toPlainText(),
             QStringLiteral("Для данной темы недоступен адрес цвета из карты: 0x71249\n"
                            "Для данной темы недоступен адрес жирности из карты: 0x7124C"));
    QCOMPARE(Find<QPlainTextEdit>(form.get(), "MEMO_PicturesMapTest")->toPlainText(),
             QStringLiteral("Для данной темы недоступен адрес из карты: 0x4BA4Dh"));
    // Filling a list must not select anything, so no entry is read or shown until the user picks
    // one.
    for (const char* list : {"CB_ColorInFile", "CB_FontBoldInFile", "CB_EsciZ_Type"})
        QCOMPARE(Find<QComboBox>(form.get(), list)->currentIndex(), -1);
}

void TestMapBindingForm::notesOfColoursAccumulateAndPictureNotesAreRenewed()
{
    FormFixture fixture;
    // 0x4BA49 is 309833, beyond the smallest theme of 309800 bytes but well within the largest.
    // Each small load adds a colour note and the large load adds none.
    WriteFile(fixture.MapFile("colors.map"), "0x4BA49=far\n");
    // This slot starts at 156200 and ends at 156200 + 153600 = 309800, the very end of the
    // smallest theme, so the first load leaves no picture note.
    WriteFile(fixture.MapFile("pictures.map"), "0x26228=second slot\n");
    auto form = fixture.NewForm();
    const QString large = fixture.WriteTheme("large.sty", PatternTheme(LargestTheme));
    const QString small = fixture.WriteTheme("small.sty", PatternTheme(SmallestTheme));
    form->LoadTheme(small);
    QCOMPARE(Find<QPlainTextEdit>(form.get(), "MEMO_PicturesMapTest")->toPlainText(), QString());

    WriteFile(fixture.MapFile("pictures.map"), "0x4BA4C=third slot\n");
    form->LoadTheme(small);
    form->LoadTheme(large);
    form->LoadTheme(small);

    // Four loads, three of them small, give three equal colour notes. The picture notes are
    // cleared at each load, so only the one from the last load is left.
    QCOMPARE(Find<QPlainTextEdit>(form.get(), "MEMO_ColorBold_Exceptions")->toPlainText(),
             QStringLiteral("Для данной темы недоступен адрес цвета из карты: 0x4BA49\n"
                            "Для данной темы недоступен адрес цвета из карты: 0x4BA49\n"
                            "Для данной темы недоступен адрес цвета из карты: 0x4BA49"));
    QCOMPARE(Find<QPlainTextEdit>(form.get(), "MEMO_PicturesMapTest")->toPlainText(),
             QStringLiteral("Для данной темы недоступен адрес из карты: 0x4BA4C"));
}

void TestMapBindingForm::aMapMissingAtLoadLeavesItsListAndANewOneIsUsed()
{
    FormFixture fixture;
    WriteFile(fixture.MapFile("colors.map"), "0x10=a\n0x20=b\n");
    QFile::remove(fixture.MapFile("pictures.map"));
    AnswerBox(nullptr); // the pictures map is missing at start
    QPointer<TMainForm> form = fixture.NewForm().release();
    form->setAttribute(Qt::WA_DeleteOnClose);
    const QString theme = fixture.WriteTheme("t.sty", PatternTheme(SmallestTheme));
    form->LoadTheme(theme);

    // The two maps change places: colours are now missing and pictures present. The colour list
    // keeps its two items from the earlier load, while the picture list is filled from the new
    // file although it was absent at start.
    QFile::remove(fixture.MapFile("colors.map"));
    WriteFile(fixture.MapFile("pictures.map"), "0x0A04=first slot\n");
    form->LoadTheme(theme);

    QCOMPARE(Items(Find<QComboBox>(form.data(), "CB_ColorInFile")), QStringList({"Цвет №1:0", "Цвет №2:1"}));
    QCOMPARE(Items(Find<QComboBox>(form.data(), "CB_EsciZ_Type")), QStringList({"first slot:0"}));

    form->close(); // releases only what was held since start; nothing to ask
    QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 3000);
}

void TestMapBindingForm::anUnreadableMapAtLoadKeepsTheOpenTheme()
{
    FormFixture fixture;
    WriteFile(fixture.MapFile("colors.map"), "0x10=a\n");
    // The two themes differ in size, so the bytes compared at the end cannot match if the second
    // theme was taken over before its map failed to open.
    const QString first = fixture.WriteTheme("first.sty", PatternTheme(SmallestTheme));
    const QString second = fixture.WriteTheme("second.sty", PatternTheme(LargestTheme));
    auto form = fixture.NewForm({first});

    QFile::remove(fixture.MapFile("colors.map"));
    QDir().mkpath(fixture.MapFile("colors.map")); // the map turns into a folder before the next load
    SeenBox seen;
    AnswerBox(&seen);
    Guard(form.get(), [&] { form->LoadTheme(second); }); // as the Open command and a drop run it

    QCOMPARE(seen.objectName, QStringLiteral("ErrorBox"));
    QVERIFY2(seen.text.startsWith(QStringLiteral("Cannot open file \"%1\"").arg(fixture.MapFile("colors.map"))),
             qPrintable(seen.text));
    // What is saved is what the window shows: the first theme, whole.
    QCOMPARE(form->Theme()->Bytes(), PatternTheme(SmallestTheme));
    QCOMPARE(form->windowTitle(), QStringLiteral("Koravel [first.sty]"));
    QCOMPARE(Items(Find<QComboBox>(form.get(), "CB_ColorInFile")), QStringList({"Цвет №1:0"}));
}

// Each map file's folder, in lookup order, with a map of its own: 1 entry in the user's maps folder, 2
// in the program folder, 3 and 4 in the two system folders, so the list shows which file was used.
void TestMapBindingForm::mapsAreLookedUpFolderByFolder_data()
{
    QTest::addColumn<QStringList>("holding");
    QTest::addColumn<int>("entries");
    QTest::newRow("the user's folder wins") << QStringList {"user", "program", "system1", "system2"} << 1;
    QTest::newRow("the program folder next") << QStringList {"program", "system1", "system2"} << 2;
    QTest::newRow("the first system folder") << QStringList {"system1", "system2"} << 3;
    QTest::newRow("the last system folder") << QStringList {"system2"} << 4;
    QTest::newRow("the user's folder before the system's") << QStringList {"user", "system2"} << 1;
}

void TestMapBindingForm::mapsAreLookedUpFolderByFolder()
{
    QFETCH(QStringList, holding);
    QFETCH(int, entries);
    FormFixture fixture;
    const QMap<QString, QString> folders {
        {"program", fixture.ProgramFolder()},
        {"user", fixture.UserMapsFolder()},
        {"system1", fixture.SystemMapsFolder(1)},
        {"system2", fixture.SystemMapsFolder(2)},
    };
    const QStringList order {"user", "program", "system1", "system2"};
    // Removes the fixture's own maps, so that only the folders named by the row hold any.
    for (const char* map : {"colors.map", "fontbold.map", "pictures.map"})
        QFile::remove(fixture.MapFile(QLatin1String(map)));
    for (const QString& name : holding) {
        QString text;
        // The number of lines is the folder's place in the order plus one: "program" has index 1
        // and gets 0xa04 and 0xa05. The highest address, 0xa07, still leaves room for a whole
        // picture slot in the smallest theme, so no entry is dropped and the counts stay exact.
        for (int entry = 0; entry <= order.indexOf(name); ++entry)
            text += QStringLiteral("0x%1=%2 %3\r\n").arg(0xA04 + entry, 0, 16).arg(name).arg(entry + 1);
        QDir().mkpath(folders[name]);
        for (const char* map : {"colors.map", "fontbold.map", "pictures.map"})
            QVERIFY(WriteMapFile(folders[name] + u'/' + QLatin1String(map), text));
    }

    auto form = fixture.NewForm(); // no message: every file was found somewhere
    form->LoadTheme(fixture.WriteTheme("t.sty", PatternTheme(SmallestTheme)));

    QCOMPARE(Find<QComboBox>(form.get(), "CB_ColorInFile")->count(), entries);
    QCOMPARE(Find<QComboBox>(form.get(), "CB_FontBoldInFile")->count(), entries);
    QStringList pictures;
    // Rows name their folders in lookup order, so the first one must win. For "system1" this gives
    // "system1 1:0", "system1 2:1" and "system1 3:2", proving the source by name as well as by
    // count.
    for (int entry = 1; entry <= entries; ++entry)
        pictures << QStringLiteral("%1 %2:%3").arg(holding.constFirst()).arg(entry).arg(entry - 1);
    QCOMPARE(Items(Find<QComboBox>(form.get(), "CB_EsciZ_Type")), pictures);
}

// A list stands for the map file it was built from, even when a file of that name turns up earlier in
// the lookup before the pick.
void TestMapBindingForm::aPickReadsTheMapItsListCameFrom()
{
    FormFixture fixture;
    QVERIFY(WriteMapFile(fixture.MapFile("colors.map"), QStringLiteral("0x10=Фон меню\r\n0x20=Текст\r\n")));
    auto form = fixture.NewForm();
    form->LoadTheme(fixture.WriteTheme("t.sty", PatternTheme(SmallestTheme)));
    // The new file appears after the list was filled and lies in a folder searched earlier. Its
    // second entry has another text, so a pick that looked the map up again would show "Другой"
    // here.
    QDir().mkpath(fixture.UserMapsFolder());
    QVERIFY(WriteMapFile(fixture.UserMapsFolder() + "/colors.map",
                         QStringLiteral("0x30=Из вашей папки\r\n0x40=Другой\r\n")));

    Pick(Find<QComboBox>(form.get(), "CB_ColorInFile"), 1);
    QCOMPARE(Find<QPlainTextEdit>(form.get(), "Memo_ColorDesc")->toPlainText(), QStringLiteral("Текст"));

    form->LoadTheme(fixture.Path("t.sty")); // the next load takes the user's file
    Pick(Find<QComboBox>(form.get(), "CB_ColorInFile"), 1);
    QCOMPARE(Find<QPlainTextEdit>(form.get(), "Memo_ColorDesc")->toPlainText(), QStringLiteral("Другой"));
}

// The pictures map that the install puts beside the editor: the three fixed picture slots, the third
// only in a theme long enough to hold it.
void TestMapBindingForm::theInstalledPicturesMapServesEveryTheme_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("notes");
    QTest::newRow("the shortest theme") << SmallestTheme << QStringList {"Картинка в слоте 1:0", "Картинка в слоте 2:1"}
                                        << QStringLiteral("Для данной темы недоступен адрес из карты: 0x4BA4C");
    QTest::newRow("the longest theme") << LargestTheme
                                       << QStringList {"Картинка в слоте 1:0", "Картинка в слоте 2:1",
                                                       "Картинка в слоте 3:2"}
                                       << QString();
}

void TestMapBindingForm::theInstalledPicturesMapServesEveryTheme()
{
    QFETCH(qint64, size);
    QFETCH(QStringList, items);
    QFETCH(QString, notes);
    FormFixture fixture;
    QFile::remove(fixture.MapFile("pictures.map"));
    // QFile::copy does not overwrite, so the fixture's own map has to be removed first or the copy
    // would fail.
    QVERIFY(QFile::copy(QStringLiteral(KORAVEL_PICTURES_MAP), fixture.MapFile("pictures.map")));
    auto form = fixture.NewForm();
    QByteArray theme = PatternTheme(size);
    form->LoadTheme(fixture.WriteTheme("t.sty", theme));

    QComboBox* list = Find<QComboBox>(form.get(), "CB_EsciZ_Type");
    QCOMPARE(Items(list), items);
    QCOMPARE(Find<QPlainTextEdit>(form.get(), "MEMO_PicturesMapTest")->toPlainText(), notes);
    // The same addresses as 0x0A04, 0x26228 and 0x4BA4C in decimal, in the order of the list. The
    // loop follows the list's length, so the third is used only with the longest theme.
    const qint64 slotOffsets[] = {2564, 156200, 309836};
    for (int item = 0; item < list->count(); ++item) {
        Pick(list, item);
        // Decodes the slot from the file on disk rather than from the form's theme, so the
        // expected picture does not depend on the form's state.
        ThemeStream stream = ThemeStream::Load(fixture.Path("t.sty"));
        const QImage expected = DecodePictureSlot(stream, slotOffsets[item]);
        // QImage equality also compares the pixel format, and a pixmap may come back in another
        // one, so it is converted before the comparison.
        QCOMPARE(Find<QLabel>(form.get(), "Img_RAW")->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 expected);
    }
}

QTEST_MAIN(TestMapBindingForm)
#include "TestMapBindingForm.moc"
