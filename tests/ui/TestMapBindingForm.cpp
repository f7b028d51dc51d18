#include "support/Cp1251.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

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

private:
    static QStringList Items(QComboBox* list);
};

void TestMapBindingForm::cleanup()
{
    CheckModalScriptUsed();
}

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
    AnswerBox(&colours);
    AnswerBox(&fontBold);
    WhenModal([&](QWidget* modal) {
        windowShownFirst = modal->parentWidget() && modal->parentWidget()->isVisible();
        auto* box = qobject_cast<QMessageBox*>(modal);
        pictures = {box->objectName(), box->windowTitle(), box->text(), box->icon()};
        box->button(QMessageBox::Ok)->click();
    });
    auto form = fixture.NewForm();

    QCOMPARE(colours.caption, QStringLiteral("Information"));
    QCOMPARE(colours.text, QStringLiteral("Карта цветов темы отсутствует!\r\n"
                                          "Для редактирования цветов положите файл `colors.map` в папку с программой!"));
    QCOMPARE(fontBold.text, QStringLiteral("Карта жирности шрифтов темы отсутствует!\r\n"
                                           "Для редактирования жирности положите файл `fontbold.map` в папку с программой!"));
    QCOMPARE(pictures.text, QStringLiteral("Карта картинок темы отсутствует!\r\n"
                                           "Для редактирования картинок положите файл `pictures.map` в папку с программой!"));
    QVERIFY(!windowShownFirst);

    const QString theme = fixture.WriteTheme("t.sty", PatternTheme(SmallestTheme));
    form->LoadTheme(theme);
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
    AnswerBox(&seen);
    auto form = fixture.NewForm({theme});
    QCOMPARE(seen.objectName, QStringLiteral("ErrorBox"));
    QVERIFY2(seen.text.startsWith(QStringLiteral("Cannot open file \"%1\"").arg(fixture.MapFile("fontbold.map"))),
             qPrintable(seen.text));
    QVERIFY(!form->Theme()); // the command-line step came after the failed one and did not run
    QVERIFY(form->isVisible());
}

void TestMapBindingForm::listsHoldTheEntriesThatFitNumberedByEntry()
{
    FormFixture fixture;
    WriteFile(fixture.MapFile("colors.map"), "; colours\r\n0x10=first\r\n0x71249=does not fit\r\n0x71248=last\r\n");
    WriteFile(fixture.MapFile("fontbold.map"), "0x7124B=last byte\n0x7124C=one past\n");
    WriteFile(fixture.MapFile("pictures.map"),
              Cp1251(QStringLiteral("0x0A04=Обои главного экрана\r\n0x4BA4Dh=Не помещается\r\n0x4BA4C=Последний слот\r\n")));
    auto form = fixture.NewForm();
    form->LoadTheme(fixture.WriteTheme("largest.sty", PatternTheme(LargestTheme)));

    QCOMPARE(Items(Find<QComboBox>(form.get(), "CB_ColorInFile")), QStringList({"Цвет №1:0", "Цвет №3:2"}));
    QCOMPARE(Items(Find<QComboBox>(form.get(), "CB_FontBoldInFile")), QStringList({"Жирность №1:0"}));
    QCOMPARE(Items(Find<QComboBox>(form.get(), "CB_EsciZ_Type")),
             QStringList({"Обои главного экрана:0", "Последний слот:2"}));
    QCOMPARE(Find<QPlainTextEdit>(form.get(), "MEMO_ColorBold_Exceptions")->toPlainText(),
             QStringLiteral("Для данной темы недоступен адрес цвета из карты: 0x71249\n"
                            "Для данной темы недоступен адрес жирности из карты: 0x7124C"));
    QCOMPARE(Find<QPlainTextEdit>(form.get(), "MEMO_PicturesMapTest")->toPlainText(),
             QStringLiteral("Для данной темы недоступен адрес из карты: 0x4BA4Dh"));
    for (const char* list : {"CB_ColorInFile", "CB_FontBoldInFile", "CB_EsciZ_Type"})
        QCOMPARE(Find<QComboBox>(form.get(), list)->currentIndex(), -1);
}

void TestMapBindingForm::notesOfColoursAccumulateAndPictureNotesAreRenewed()
{
    FormFixture fixture;
    WriteFile(fixture.MapFile("colors.map"), "0x4BA49=far\n");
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

QTEST_MAIN(TestMapBindingForm)
#include "TestMapBindingForm.moc"
