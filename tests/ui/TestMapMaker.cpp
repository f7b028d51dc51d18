// The map maker's window through its real widgets and dialogs: themes chosen in the file dialog, the
// pictures and proposals shown, a probe theme written, the maps saved into the user's maps folder and
// checked, and the editor using them at the next load.

#include "discover/ProbeTheme.h"
#include "support/Cp1251.h"
#include "support/FormFixture.h"
#include "support/MadeUpModel.h"
#include "support/ModalDriver.h"
#include "ui/MapCheckDialog.h"
#include "ui/MapMaker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

class TestMapMaker : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CheckModalScriptUsed(); }
    void theServiceMenuOpensIt();
    void makesMapsFromThemesChosenInTheDialog();
    void refusesThemesOfDifferentSizes();

private:
    static void AnswerReport(QStringList* lines)
    {
        WhenModal([lines](QWidget* modal) {
            auto* dialog = qobject_cast<TMapCheckDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            const QAbstractItemModel* model = Find<QListView>(dialog, "LB_MapReport")->model();
            for (int row = 0; row < model->rowCount(); ++row)
                lines->append(model->index(row, 0).data().toString());
            dialog->accept();
        });
    }
};

void TestMapMaker::theServiceMenuOpensIt()
{
    FormFixture fixture;
    auto form = fixture.NewForm();
    auto* tools = Find<QMenu>(form.get(), "MM_Main_Tools");
    QAction* item = tools->actions().constLast();
    QCOMPARE(item->objectName(), QStringLiteral("MM_Child_MapMaker"));
    QCOMPARE(QString(item->text()).remove(u'&'), QStringLiteral("Создать карты...")); // & marks its Alt letter
    QString title;
    WhenModal([&title](QWidget* modal) {
        title = modal->objectName() + u'=' + modal->windowTitle();
        modal->close();
    });
    item->trigger();
    QCOMPARE(title, QStringLiteral("TMapMaker=Мастер карт"));
}

void TestMapMaker::makesMapsFromThemesChosenInTheDialog()
{
    FormFixture fixture;
    const MadeUpModel model = MadeUpModels().front(); // pictures in the fixed slots, colours 16 bytes apart
    QStringList quoted;
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        paths << fixture.WriteTheme(QStringLiteral("theme%1.sty").arg(i + 1), MadeUpTheme(model, i));
        quoted << u'"' + paths.constLast() + u'"';
    }

    TMapMaker maker;
    maker.show();
    auto* save = Find<QPushButton>(&maker, "btn_SaveMaps");
    QVERIFY(!save->isEnabled());
    QString dialogName;
    AnswerFileDialog(quoted.join(u' '), nullptr, &dialogName);
    Find<QPushButton>(&maker, "btn_ChooseThemes")->click();
    QCOMPARE(dialogName, QStringLiteral("OD_MapMakerThemes"));
    QVERIFY(save->isEnabled());

    // The pictures as thumbnails, and every picture and proposal as a row of the table.
    auto* pictures = Find<QListWidget>(&maker, "LV_FoundPictures");
    QCOMPARE(pictures->count(), 3);
    QCOMPARE(pictures->item(0)->text(), QStringLiteral("0xA04"));
    auto* table = Find<QTableView>(&maker, "TV_Proposals");
    auto* rows = qobject_cast<QStandardItemModel*>(table->model());
    QVERIFY(rows);
    const auto rowOf = [&](const QString& kind, const QString& address) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            if (rows->item(r, TMapMaker::KindColumn)->text() == kind
                && rows->item(r, TMapMaker::AddressColumn)->text() == address)
                return r;
        }
        return -1;
    };
    int colours = 0;
    for (int r = 0; r < rows->rowCount(); ++r)
        colours += rows->item(r, TMapMaker::KindColumn)->text() == QStringLiteral("Цвет") ? 1 : 0;
    QCOMPARE(colours, int(model.ColorAddresses().size()));
    const int first = rowOf(QStringLiteral("Цвет"), QStringLiteral("0x610"));
    QVERIFY(first >= 0);
    // The swatches are each theme's colour at the entry.
    const QVariantList swatches = rows->item(first, TMapMaker::ValuesColumn)->data(TMapMaker::ValuesRole).toList();
    QCOMPARE(swatches.size(), 4);
    for (int t = 0; t < 4; ++t) {
        const QByteArray theme = MadeUpTheme(model, t);
        QCOMPARE(swatches[t].value<QColor>(), QColor(quint8(theme[0x612]), quint8(theme[0x611]), quint8(theme[0x610])));
    }
    QVERIFY(rows->item(first, TMapMaker::ScoreColumn)->text().toDouble() > 0.5);
    QVERIFY(Find<QLabel>(&maker, "lbl_MapMakerSummary")->text().contains(QStringLiteral("цветов: 20")));

    // A description typed into the table, and one flag not kept.
    const QModelIndex description = rows->index(first, TMapMaker::DescriptionColumn);
    table->setCurrentIndex(description);
    table->edit(description);
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->insert(QStringLiteral("Фон меню")); // typed: QTest types Latin-1 only
    // As the delegate does when the editor loses the focus, which it never has offscreen.
    QMetaObject::invokeMethod(table, "commitData", Q_ARG(QWidget*, editor));
    QCOMPARE(rows->item(first, TMapMaker::DescriptionColumn)->text(), QStringLiteral("Фон меню"));
    const int flag = rowOf(QStringLiteral("Жирность"), QStringLiteral("0x258"));
    QVERIFY(flag >= 0);
    rows->item(flag, TMapMaker::KeepColumn)->setCheckState(Qt::Unchecked);

    // The probe theme.
    const QString probePath = fixture.Path(QStringLiteral("probe.sty"));
    SeenBox written;
    AnswerFileDialog(probePath);
    AnswerBox(&written);
    Find<QPushButton>(&maker, "btn_WriteProbe")->click();
    QVERIFY(written.text.contains(QDir::toNativeSeparators(probePath)));
    const QByteArray probe = ReadFile(probePath);
    QCOMPARE(probe.size(), model.size);
    QCOMPARE(QByteArrayView(probe).sliced(0x610, 3), QByteArrayView("\x00\x00\xF8", 3)); // colour 1: red

    // The maps, saved into the user's maps folder and checked.
    QStringList report;
    AnswerReport(&report);
    save->click();
    const QString folder = fixture.UserMapsFolder();
    QVERIFY(report.join(u'\n').contains(QDir::toNativeSeparators(folder + QStringLiteral("/colors.map")))
            || report.join(u'\n').contains(folder));
    const QByteArray colors = ReadFile(folder + QStringLiteral("/colors.map"));
    QVERIFY(colors.contains(Cp1251(u"\r\n0x610=Фон меню\r\n0x620=?\r\n")));
    const QByteArray flags = ReadFile(folder + QStringLiteral("/fontbold.map"));
    QVERIFY(!flags.contains("0x258="));
    QVERIFY(flags.contains("0x259=?"));
    QVERIFY(ReadFile(folder + QStringLiteral("/pictures.map")).contains("\r\n0xA04=?\r\n0x26228=?\r\n0x4BA4C=?\r\n"));

    // Saving again asks before replacing; "No" leaves the maps as they are.
    SeenBox question;
    AnswerBox(&question, QMessageBox::No);
    save->click();
    QCOMPARE(question.objectName, QStringLiteral("ReplaceMapsBox"));
    QVERIFY(question.text.contains(QStringLiteral("colors.map, fontbold.map, pictures.map")));
    QCOMPARE(ReadFile(folder + QStringLiteral("/colors.map")), colors);
    report.clear();
    AnswerBox(nullptr, QMessageBox::Yes);
    AnswerReport(&report);
    save->click();
    QVERIFY(!report.isEmpty());

    // The editor takes them at the next load when the program folder holds none of its own.
    for (const char* map : {"colors.map", "fontbold.map", "pictures.map"})
        QVERIFY(QFile::remove(fixture.MapFile(QLatin1String(map))));
    auto form = fixture.NewForm();
    form->LoadTheme(paths.constFirst());
    QCOMPARE(Find<QComboBox>(form.get(), "CB_ColorInFile")->count(), colours);
    QCOMPARE(Find<QComboBox>(form.get(), "CB_EsciZ_Type")->count(), 3);
}

void TestMapMaker::refusesThemesOfDifferentSizes()
{
    FormFixture fixture;
    const QString folder = fixture.Path(QStringLiteral("themes"));
    QDir().mkpath(folder);
    WriteFile(folder + QStringLiteral("/a.sty"), PatternTheme(SmallestTheme));
    WriteFile(folder + QStringLiteral("/b.sty"), PatternTheme(LargestTheme));
    TMapMaker maker;
    maker.show();
    SeenBox seen;
    QString dialogName;
    AnswerFileDialog(folder, nullptr, &dialogName);
    AnswerBox(&seen);
    Find<QPushButton>(&maker, "btn_ChooseThemeFolder")->click();
    QCOMPARE(dialogName, QStringLiteral("OD_MapMakerFolder"));
    QVERIFY2(seen.text.startsWith(QStringLiteral("Темы разного размера")), qPrintable(seen.text));
    QVERIFY(seen.text.contains(QStringLiteral("a.sty: 309800")));
    QVERIFY(!Find<QPushButton>(&maker, "btn_SaveMaps")->isEnabled());
}

QTEST_MAIN(TestMapMaker)
#include "TestMapMaker.moc"
