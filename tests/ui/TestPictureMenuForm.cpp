/*
 * Qt Test cases for the main form's pictures menu: importing a picture with fitting, saving one
 * picture or all of them, and dropping files on the form. Open writes a picture map and a theme
 * and starts the form on the pictures tab; a test then queues answers for the modal windows in the
 * order they will appear, and triggers the action. An accepted picture first stands in the view
 * alone and reaches the theme by the save button, or at once by the fit dialog's insert button.
 * The tests therefore watch the view and the theme's bytes separately.
 */
#include "pictures/PictureFit.h"
#include "support/Cp1251.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "support/PictureFiles.h"
#include "support/TestJpegFile.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(QImage)

namespace {

// The entries are at 2564, 156200 and 309836. A picture of 240x320 RGB565 pixels takes 153600
// bytes, so the second ends at 309800, exactly the size of the smallest theme, and the third fits
// a larger theme only. The slash in the second name is there for the tests of file names.
const QByteArray StandardMap = Cp1251(u"0xA04=Обои меню\r\n0x26228=Idle/screen\r\n0x4BA4C=Calls\r\n");

QComboBox* List(QWidget* form)
{
    return Find<QComboBox>(form, "CB_EsciZ_Type");
}
QProgressBar* Bar(QWidget* form)
{
    return Find<QProgressBar>(form, "PBar");
}
QPushButton* SaveButton(QWidget* form)
{
    return Find<QPushButton>(form, "btn_SaveImgToMem");
}
QAction* Item(QWidget* form, const char* name)
{
    return Find<QAction>(form, name);
}

// Gives the view's picture as RGB32, because QImage's comparison also looks at the format; an
// empty view gives a null image.
QImage Shown(QWidget* form)
{
    const QPixmap pixmap = Find<QLabel>(form, "Img_RAW")->pixmap();
    return pixmap.isNull() ? QImage() : pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

void Choose(QWidget* form, int index)
{
    QComboBox* list = List(form);
    list->setCurrentIndex(index);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so it
    // is sent by hand. It goes out even when the index stays the same, and that lets a test load
    // an entry's picture from the theme again.
    emit list->activated(index);
}

// Red grows with x, green with y, and blue mixes both, so a shifted, mirrored or wrongly scaled
// picture differs from the right one. In 240x320 the pixel at x = 10, y = 20 is red 2550 / 240 =
// 10, green 5100 / 320 = 15 and blue 70 + 60 = 130.
QImage Pattern(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, (x * 7 + y * 3) & 0xFF));
    return picture;
}

// A file that cannot be read gives a null image, so the comparison with the expected picture
// fails.
QImage FileImage(const QString& path)
{
    return QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
}

// Accepts the next fit dialog as it stands and records what its preview showed and what it offered.
struct SeenFit
{
    QString title;
    QImage preview;
    // Both flags start as the opposite of what otherSizesAreFittedInTheDialog expects, so a dialog
    // that never came up cannot pass.
    bool fillChosen = false;
    bool ditherOff = false;
};

// Only queues the answer: seen is filled when the dialog opens and has to live until then. A null
// seen records nothing, and accept = false cancels the dialog.
void AcceptFitDialog(SeenFit* seen, bool accept = true)
{
    WhenModal([seen, accept](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        // Any other window is closed, so that the test goes on to its comparisons instead of
        // waiting in a modal loop.
        if (!dialog || dialog->objectName() != u"TFitPictureDialog") {
            modal->close();
            return;
        }
        if (seen) {
            seen->title = dialog->windowTitle();
            seen->preview =
                Find<QLabel>(dialog, "Img_FitPreview")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
            seen->fillChosen = Find<QRadioButton>(dialog, "RB_FitFill")->isChecked();
            seen->ditherOff = !Find<QCheckBox>(dialog, "CBox_FitDither")->isChecked();
        }
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

// Answers the next fit dialog with an entry chosen in its target list (-1: as offered), by OK or by
// "Вставить в тему"; records what the list offered.
struct SeenTarget
{
    QStringList entries;
    // Neither an index nor the -1 of a list without a choice, so a dialog that was never answered
    // shows up as such.
    int offered = -2;
    QString label;
    QImage preview;
};

// Like AcceptFitDialog it returns at once, but seen must not be null here.
void AnswerFitTarget(SeenTarget* seen, int choose, bool insert)
{
    WhenModal([seen, choose, insert](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || dialog->objectName() != u"TFitPictureDialog") {
            modal->close();
            return;
        }
        auto* targets = Find<QComboBox>(dialog, "CB_FitTarget");
        for (int item = 0; item < targets->count(); ++item)
            seen->entries << targets->itemText(item);
        seen->offered = targets->currentIndex();
        // The label is found through its buddy and not by name; without that link seen->label
        // stays empty and the comparison fails.
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->buddy() == targets)
                seen->label = label->text();
        }
        if (choose >= 0)
            targets->setCurrentIndex(choose);
        // Read after the choice above, so the preview belongs to the entry the picture goes to.
        seen->preview =
            Find<QLabel>(dialog, "Img_FitPreview")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // The two ways to finish differ: the insert button also writes the picture into the theme,
        // while accepting leaves it in the view for the save button.
        if (insert)
            QTest::mouseClick(Find<QPushButton>(dialog, "btn_FitInsert"), Qt::LeftButton);
        else
            dialog->accept();
    });
}

// Types a name into the next file dialog with one of its filters chosen, and accepts it.
void AnswerSaveDialog(const QString& path, int filter)
{
    WhenModal([path, filter](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        // filter counts from 0 in the order the dialog lists its filters.
        dialog->selectNameFilter(dialog->nameFilters().value(filter));
        // The line edit of this name belongs to Qt's own file dialog, so the dialog must not be a
        // native one.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

class TestPictureMenuForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void menuStandsBeforeHelpWithItsItems();
    void itemsAreEnabledByWhatIsOpenAndShown();
    void importOffersEveryPictureFormat();
    // A slot ending in _data is not a test of its own: QTest calls it first to get the rows for
    // the function it is named after.
    void exactSizeIsTakenAsTheButtonTakesIt_data();
    void exactSizeIsTakenAsTheButtonTakesIt();
    void otherSizesAreFittedInTheDialog();
    void cancelledFitChangesNothing();
    void refusalsLeaveEverythingAsItWas_data();
    void refusalsLeaveEverythingAsItWas();
    void shownPictureIsSavedExactly_data();
    void shownPictureIsSavedExactly();
    void savingOverAFileAsksFirst();
    void allPicturesAreSavedNumbered();
    void savingAllAsksOnceBeforeReplacing();
    void aFileThatCannotBeWrittenEndsTheRun();
    void pictureDroppedOnTheViewIsImported();
    void otherDropsOpenATheme_data();
    void otherDropsOpenATheme();
    void fitTargetIsTheChosenEntryOrTheFirst_data();
    void fitTargetIsTheChosenEntryOrTheFirst();
    void insertWritesAtOnceIntoTheEntryChosenInTheDialog();
    void dropWithNoEntryChosenHasATarget();

private:
    std::unique_ptr<TMainForm> Open(const QByteArray& map, const QByteArray& theme);
    QString WritePicture(const QString& name, const QByteArray& content) const;
    // Answers the import's file dialog with the path, then the fit dialog if one is given.
    void ImportFitted(QWidget* form, const QString& path, const std::function<void()>& answerFit = {});
    void Drop(QWidget* form, const QString& path, QWidget* onto);

    // Shared by the tests of this class, so files of one test are still there in the next. Open
    // writes map and theme anew, and each test that saves all pictures uses a folder of its own.
    FormFixture m_fixture;
};

// The map has to be on disk before the form is made. The theme's path is passed to NewForm, so the
// form comes up with the theme loaded.
std::unique_ptr<TMainForm> TestPictureMenuForm::Open(const QByteArray& map, const QByteArray& theme)
{
    WriteFile(m_fixture.MapFile(QStringLiteral("pictures.map")), map);
    auto form = m_fixture.NewForm({m_fixture.WriteTheme(QStringLiteral("theme.sty"), theme)});
    // No entry is chosen yet: the list stands at -1 until a test calls Choose.
    Find<QTabWidget>(form.get(), "PCtrl")->setCurrentWidget(Find<QWidget>(form.get(), "TSheet_ThemesBG"));
    return form;
}

QString TestPictureMenuForm::WritePicture(const QString& name, const QByteArray& content) const
{
    return m_fixture.Write(name, content);
}

void TestPictureMenuForm::ImportFitted(QWidget* form, const QString& path, const std::function<void()>& answerFit)
{
    // The file dialog comes up before the fit dialog, and the answers have to be queued in that
    // order.
    AnswerFileDialog(path);
    // Without answerFit the picture is expected to go in with no fit dialog, so none is queued.
    if (answerFit)
        answerFit();
    Item(form, "MM_Child_ImportFitted")->trigger();
}

// Sends both events to the form itself, at the centre of onto in the form's coordinates, so the
// form has to work out from the position which widget was meant.
void TestPictureMenuForm::Drop(QWidget* form, const QString& path, QWidget* onto)
{
    // The events merely point to data, which is gone when Drop returns, so an import that runs
    // later has to have taken the path out of it by then.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPointF at = onto->mapTo(form, onto->rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &enter);
    // A target that refuses the drag would get no drop from the desktop, so the drop is not sent
    // without this.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &drop);
}

void TestPictureMenuForm::cleanup()
{
    CheckModalScriptUsed();
}

void TestPictureMenuForm::menuStandsBeforeHelpWithItsItems()
{
    auto form = m_fixture.NewForm();
    QStringList menus;
    // An entry without a submenu adds an empty string, so the indexes remain those of the menu
    // bar.
    for (QAction* action : form->menuBar()->actions())
        menus << (action->menu() ? action->menu()->objectName() : QString());
    const qsizetype pictures = menus.indexOf(QStringLiteral("MM_Main_Pictures"));
    QVERIFY(pictures > menus.indexOf(QStringLiteral("MM_Main_File")));
    QVERIFY(pictures < menus.indexOf(QStringLiteral("MM_Main_Help")));
    // The edit menu is optional here; its place is checked only if the form has one.
    if (menus.contains(QStringLiteral("MM_Main_Edit")))
        QVERIFY(pictures > menus.indexOf(QStringLiteral("MM_Main_Edit")));

    auto* menu = Find<QMenu>(form.get(), "MM_Main_Pictures");
    QCOMPARE(menu->title(), QStringLiteral("&Картинки")); // Alt+К; the & is not shown
    QStringList items;
    for (QAction* action : menu->actions()) {
        // Name, text and shortcut are joined into one string; the last item has no shortcut, so
        // its string ends in a space.
        items << action->objectName() + u' ' + action->text() + u' ' + action->shortcut().toString();
        QVERIFY(!action->toolTip().isEmpty() && action->toolTip() != QString(action->text()).remove(u'&'));
    }
    QCOMPARE(items,
             QStringList({QStringLiteral("MM_Child_ImportFitted &Вставить картинку с подгонкой... Ctrl+I"),
                          QStringLiteral("MM_Child_ExportPicture &Сохранить картинку как... Ctrl+E"),
                          QStringLiteral("MM_Child_ExportAllPictures Сохранить все картинки &темы... ")}));
}

void TestPictureMenuForm::itemsAreEnabledByWhatIsOpenAndShown()
{
    auto empty = m_fixture.NewForm();
    for (const char* name : {"MM_Child_ImportFitted", "MM_Child_ExportPicture", "MM_Child_ExportAllPictures"})
        QVERIFY2(!Item(empty.get(), name)->isEnabled(), name);

    // A theme the picture map has no entry for takes no picture: the item is off and says why.
    auto noPictures = Open(QByteArray(), PatternTheme(SmallestTheme));
    QVERIFY(!Item(noPictures.get(), "MM_Child_ImportFitted")->isEnabled());
    QCOMPARE(Item(noPictures.get(), "MM_Child_ImportFitted")->toolTip(),
             QStringLiteral("Вставлять некуда: ни одна картинка из карты pictures.map не помещается в эту тему"));
    QVERIFY(!Item(noPictures.get(), "MM_Child_ExportAllPictures")->isEnabled());

    auto form = Open(StandardMap, PatternTheme(SmallestTheme));
    QVERIFY(Item(form.get(), "MM_Child_ImportFitted")->isEnabled());
    QCOMPARE(Item(form.get(), "MM_Child_ImportFitted")->toolTip(),
             QStringLiteral("Открыть картинку любого формата и размера и подогнать её под экран 240x320"));
    QVERIFY(Item(form.get(), "MM_Child_ExportAllPictures")->isEnabled());
    // Saving one picture needs a picture in the view, and so a chosen entry; the other two items
    // only need entries that fit the theme.
    QVERIFY(!Item(form.get(), "MM_Child_ExportPicture")->isEnabled());
    Choose(form.get(), 0);
    QVERIFY(Item(form.get(), "MM_Child_ExportPicture")->isEnabled());
    // Shortcuts work only in the active window, so the key clicks below have to wait for it.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Switched off by hand, so that Ctrl+E meets a disabled item. No answer is queued yet for a
    // dialog that it might open.
    Item(form.get(), "MM_Child_ExportPicture")->setEnabled(false);
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier); // a disabled item's shortcut does nothing
    AnswerFileDialog(QString()); // the shortcut opens the import
    QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
}

void TestPictureMenuForm::importOffersEveryPictureFormat()
{
    auto form = Open(StandardMap, PatternTheme(SmallestTheme));
    QString filter;
    QString dialog;
    AnswerFileDialog(QString(), &filter, &dialog);
    Item(form.get(), "MM_Child_ImportFitted")->trigger();
    QCOMPARE(dialog, QStringLiteral("OD"));
    // Qt separates the filters of a file dialog by two semicolons.
    const QStringList filters = filter.split(QStringLiteral(";;"));
    QCOMPARE(filters.size(), 2);
    QVERIFY(filters[0].startsWith(QStringLiteral("Картинки (BMP, ")));
    // A pattern has to be followed by a space or the closing bracket, because "*.tif" would
    // otherwise also be found inside "*.tiff". The capital forms matter where the file system
    // tells case apart.
    for (const char* pattern :
         {"*.png", "*.PNG", "*.jpg", "*.JPG", "*.jpeg", "*.bmp", "*.gif", "*.webp", "*.tif", "*.tiff"})
        QVERIFY2(filters[0].contains(QLatin1String(pattern) + u' ')
                     || filters[0].contains(QLatin1String(pattern) + u')'),
                 pattern);
    QCOMPARE(filters[1], QStringLiteral("Все файлы (*) (*)"));
}

void TestPictureMenuForm::exactSizeIsTakenAsTheButtonTakesIt_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("menuName"); // another name: the content decides
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("BMP") << "p.bmp"
                         << "p.picture" << PictureFileBytes(Pattern(240, 320), "BMP");
    QTest::newRow("JPEG") << "p.jpg"
                          << "p.png" << WriteTestJpeg(240, 320, JpegLayout::Rgb, [](int x, int y) {
                                 // The components are x, y and x ^ y cut to eight bits, so y = 300
                                 // gives 300 - 256 = 44.
                                 return std::array<unsigned char, 4> {static_cast<unsigned char>(x),
                                                                      static_cast<unsigned char>(y),
                                                                      static_cast<unsigned char>(x ^ y), 0};
                             });
}

// Imports the same bytes by the button and by the menu and expects the same picture in the view
// both times.
void TestPictureMenuForm::exactSizeIsTakenAsTheButtonTakesIt()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, menuName);
    QFETCH(QByteArray, content);
    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open(StandardMap, theme);
    Choose(form.get(), 1);
    ImportByButton(form.get(), WritePicture(buttonName, content));
    const QImage byButton = Shown(form.get());
    QVERIFY(!byButton.isNull());

    // Loads the entry from the theme again, so that the button's picture cannot pass for the
    // menu's.
    Choose(form.get(), 1);
    // Plays a bar left full by earlier work; the import has to set it back to 0.
    Bar(form.get())->setValue(100);
    ImportFitted(form.get(), WritePicture(menuName, content)); // no dialog comes up
    QCOMPARE(Shown(form.get()), byButton);
    QCOMPARE(Bar(form.get())->value(), 0);
    QVERIFY(SaveButton(form.get())->isEnabled());
    QCOMPARE(form->Theme()->Bytes(), theme);
    QVERIFY(Item(form.get(), "MM_Child_ExportPicture")->isEnabled());
}

void TestPictureMenuForm::otherSizesAreFittedInTheDialog()
{
    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open(StandardMap, theme);
    Choose(form.get(), 0);
    SeenFit seen;
    // 600x400 is wider than 3:4, so the frame is 300x400 with 150 pixels cut off at either side,
    // scaled by 0.8 to 240x320.
    ImportFitted(form.get(), WritePicture(QStringLiteral("photo.png"), PictureFileBytes(Pattern(600, 400), "PNG")),
                 [&] { AcceptFitDialog(&seen); });
    QCOMPARE(seen.title, QStringLiteral("Подгонка картинки"));
    QVERIFY(seen.fillChosen);
    QVERIFY(seen.ditherOff);
    // The preview is the result: the largest 3:4 frame, centred, cut to RGB565.
    QCOMPARE(seen.preview, FitPicture(Pattern(600, 400), {}));
    QCOMPARE(Shown(form.get()), seen.preview);
    QVERIFY(SaveButton(form.get())->isEnabled());

    SaveButton(form.get())->click(); // written without loss: the view holds RGB565 colours
    // Choosing the entry again reads it back from the theme, so the next comparison covers the
    // bytes that were written and not what the view still held.
    Choose(form.get(), 0);
    QCOMPARE(Shown(form.get()), seen.preview);
    QCOMPARE(form->Status(), ThemeStatus::Changed);
}

void TestPictureMenuForm::cancelledFitChangesNothing()
{
    auto form = Open(StandardMap, PatternTheme(SmallestTheme));
    Choose(form.get(), 0);
    const QImage before = Shown(form.get());
    // An import that goes through resets the bar, so a value still at 100 shows that the cancelled
    // one never got that far.
    Bar(form.get())->setValue(100);
    ImportFitted(form.get(), WritePicture(QStringLiteral("photo.png"), PictureFileBytes(Pattern(600, 400), "PNG")),
                 [] { AcceptFitDialog(nullptr, false); });
    QCOMPARE(Shown(form.get()), before);
    QCOMPARE(Bar(form.get())->value(), 100);
    QVERIFY(!SaveButton(form.get())->isEnabled());
}

void TestPictureMenuForm::refusalsLeaveEverythingAsItWas_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text"); // the start of it
    QByteArray bmp = PictureFileBytes(Pattern(16, 16), "BMP");
    // A BMP keeps its width from byte 18 and its height from byte 22, low byte first. 20000 is
    // 0x4E20, so bytes 18 to 21 become 20 4E 00 00. The file still carries only the pixels of a
    // 16x16 picture, while its header now claims 200 million.
    for (int i = 0; i < 4; ++i) { // a header of 20000x10000 pixels
        bmp[18 + i] = char(20000 >> (8 * i));
        bmp[22 + i] = char(10000 >> (8 * i));
    }
    QTest::newRow("no picture") << QByteArray("plain text") << int(QMessageBox::Critical)
                                << QStringLiteral("Не удаётся прочитать картинку");
    // An empty file is told apart from one that is no picture: it gets an information box about
    // the size 0x0, not the critical one.
    QTest::newRow("empty file") << QByteArray() << int(QMessageBox::Information)
                                << QStringLiteral("В картинке нет ни одной точки: её размеры 0x0.");
    QTest::newRow("above 100 megapixels")
        << bmp << int(QMessageBox::Information) << QStringLiteral("Картинка 20000x10000 слишком велика");
}

void TestPictureMenuForm::refusalsLeaveEverythingAsItWas()
{
    QFETCH(QByteArray, content);
    QFETCH(int, icon);
    QFETCH(QString, text);
    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open(StandardMap, theme);
    Choose(form.get(), 1);
    // Puts a picture into the view that is not yet saved, so the test also shows that a refusal
    // keeps it and leaves its save button enabled.
    ImportByButton(form.get(), WritePicture(QStringLiteral("white.bmp"), PictureFileBytes(Pattern(240, 320), "BMP")));
    const QImage shown = Shown(form.get());
    Bar(form.get())->setValue(100);

    const QString path = WritePicture(QStringLiteral("refused.png"), content);
    SeenBox seen;
    // The file is chosen first and refused afterwards, so the answer to the box is queued second.
    AnswerFileDialog(path);
    AnswerBox(&seen);
    Item(form.get(), "MM_Child_ImportFitted")->trigger();
    QCOMPARE(int(seen.icon), icon);
    QVERIFY2(seen.text.startsWith(text), qPrintable(seen.text));
    // Only the critical message, about a file that cannot be read, is expected to name the path.
    if (icon == QMessageBox::Critical)
        QVERIFY(seen.text.contains(path));
    QCOMPARE(Shown(form.get()), shown);
    QCOMPARE(List(form.get())->currentIndex(), 1);
    QVERIFY(SaveButton(form.get())->isEnabled());
    QCOMPARE(Bar(form.get())->value(), 100);
    QCOMPARE(form->Theme()->Bytes(), theme);
}

void TestPictureMenuForm::shownPictureIsSavedExactly_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("PNG, the default") << 0 << "shown" << QByteArray("\x89PNG", 4);
    QTest::newRow("BMP of 24 bits") << 1 << "shown.bmp" << QByteArray("BM");
}

void TestPictureMenuForm::shownPictureIsSavedExactly()
{
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open(StandardMap, theme);
    Choose(form.get(), 1);
    AnswerSaveDialog(m_fixture.Path(name), filter);
    Item(form.get(), "MM_Child_ExportPicture")->trigger();
    // With filter 0 the name is typed without a suffix, and ".png" has to be added to it;
    // "shown.bmp" is used as typed.
    const QString path = filter == 0 ? m_fixture.Path(name + QStringLiteral(".png")) : m_fixture.Path(name);
    const QByteArray bytes = ReadFile(path);
    QVERIFY(bytes.startsWith(start));
    // Bytes 28 and 29 of a BMP hold the bits per pixel, low byte first, so 24 stands in byte 28
    // alone.
    if (filter == 1)
        QCOMPARE(int(bytes[28]), 24);
    // 156200 is 0x26228, the address of the entry with index 1 chosen above.
    QCOMPARE(FileImage(path), ReferenceSlotPicture(theme, 156200)); // 565 values, low bits zero
    QCOMPARE(form->Theme()->Bytes(), theme);
    // Writing a picture file does not change the theme, so its status has to stay as it was after
    // loading.
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
}

void TestPictureMenuForm::savingOverAFileAsksFirst()
{
    auto form = Open(StandardMap, PatternTheme(SmallestTheme));
    Choose(form.get(), 0);
    const QString path = WritePicture(QStringLiteral("old.png"), "old bytes");
    SeenBox seen;
    // One action brings up two windows, the file dialog and then the question, and the answers are
    // queued in that order.
    AnswerSaveDialog(path, 0);
    AnswerBox(&seen, QMessageBox::No);
    Item(form.get(), "MM_Child_ExportPicture")->trigger();
    QCOMPARE(seen.objectName, QStringLiteral("OverwriteBox"));
    QCOMPARE(ReadFile(path), QByteArray("old bytes"));

    // "No" ended the first action, so the second round begins with the file dialog again.
    AnswerSaveDialog(path, 0);
    AnswerBox(nullptr, QMessageBox::Yes);
    Item(form.get(), "MM_Child_ExportPicture")->trigger();
    QCOMPARE(FileImage(path), Shown(form.get()));
}

void TestPictureMenuForm::allPicturesAreSavedNumbered()
{
    // The largest theme has room for all three entries, whereas the smallest ends with the second.
    const QByteArray theme = PatternTheme(LargestTheme);
    auto form = Open(StandardMap, theme);
    const QString folder = m_fixture.Path(QStringLiteral("all"));
    QVERIFY(QDir().mkpath(folder));
    QString dialog;
    AnswerFileDialog(folder, nullptr, &dialog);
    Item(form.get(), "MM_Child_ExportAllPictures")->trigger();
    QCOMPARE(dialog, QStringLiteral("OD_PictureFolder"));
    // entryList sorts by name, so the numbers in front keep the files in the order of the map.
    // "Idle/screen" has to become "Idle_screen", since a slash would make the first half a folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files),
             QStringList({QStringLiteral("01 - Обои меню.png"), QStringLiteral("02 - Idle_screen.png"),
                          QStringLiteral("03 - Calls.png")}));
    QCOMPARE(FileImage(folder + QStringLiteral("/01 - Обои меню.png")), ReferenceSlotPicture(theme, 0xA04));
    QCOMPARE(FileImage(folder + QStringLiteral("/02 - Idle_screen.png")), ReferenceSlotPicture(theme, 0x26228));
    QCOMPARE(FileImage(folder + QStringLiteral("/03 - Calls.png")), ReferenceSlotPicture(theme, 0x4BA4C));
    // The window may be gone or merely hidden after the run; either will do as long as it is not
    // on the screen.
    QVERIFY(!Find<QWidget>(form.get(), "PD_ExportPictures")
            || !Find<QWidget>(form.get(), "PD_ExportPictures")->isVisible());
    QCOMPARE(form->Theme()->Bytes(), theme);
}

void TestPictureMenuForm::savingAllAsksOnceBeforeReplacing()
{
    auto form = Open(StandardMap, PatternTheme(LargestTheme));
    const QString folder = m_fixture.Path(QStringLiteral("asked"));
    QVERIFY(QDir().mkpath(folder));
    // The first and the last of the three files exist already, so the question has to speak of 2
    // out of 3, while the middle one is new.
    WriteFile(folder + QStringLiteral("/01 - Обои меню.png"), "old");
    WriteFile(folder + QStringLiteral("/03 - Calls.png"), "old");
    SeenBox seen;
    AnswerFileDialog(folder);
    AnswerBox(&seen, QMessageBox::No);
    Item(form.get(), "MM_Child_ExportAllPictures")->trigger();
    QCOMPARE(seen.objectName, QStringLiteral("OverwriteBox"));
    QVERIFY2(seen.text.contains(QStringLiteral("(2 из 3)")), qPrintable(seen.text));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2); // nothing written
    QCOMPARE(ReadFile(folder + QStringLiteral("/01 - Обои меню.png")), QByteArray("old"));

    AnswerFileDialog(folder);
    AnswerBox(nullptr, QMessageBox::Yes); // one question for both files
    Item(form.get(), "MM_Child_ExportAllPictures")->trigger();
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
    // Bytes that begin with the PNG signature show that "old" was replaced, not just that a third
    // file was added.
    QVERIFY(ReadFile(folder + QStringLiteral("/03 - Calls.png")).startsWith("\x89PNG"));
}

void TestPictureMenuForm::aFileThatCannotBeWrittenEndsTheRun()
{
    auto form = Open(StandardMap, PatternTheme(LargestTheme));
    const QString folder = m_fixture.Path(QStringLiteral("blocked"));
    const QString blocked = folder + QStringLiteral("/02 - Idle_screen.png");
    // No file can be written where a folder bears its name, so the first picture is saved and the
    // second fails.
    QVERIFY(PutFolderInPlaceOf(blocked)); // where the second file should go
    SeenBox seen;
    AnswerFileDialog(folder);
    AnswerBox(nullptr, QMessageBox::Yes); // it counts as there already
    // The error comes up after the question has been answered, so its answer is queued last.
    AnswerBox(&seen);
    Item(form.get(), "MM_Child_ExportAllPictures")->trigger();
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY2(seen.text.contains(blocked), qPrintable(seen.text));
    QVERIFY(QFileInfo(folder + QStringLiteral("/01 - Обои меню.png")).isFile()); // kept
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/03 - Calls.png"))); // never reached
}

void TestPictureMenuForm::pictureDroppedOnTheViewIsImported()
{
    auto form = Open(StandardMap, PatternTheme(SmallestTheme));
    Choose(form.get(), 0);
    SeenFit seen;
    AcceptFitDialog(&seen);
    // 300x300 is not the screen's 240x320, so the fit dialog has to come up.
    Drop(form.get(), WritePicture(QStringLiteral("photo.webp"), PictureFileBytes(Pattern(300, 300), "WEBP")),
         Find<QWidget>(form.get(), "Img_RAW"));
    // The import may run only after the drop event has been handled, so the test waits for the
    // dialog to be answered and then for the picture.
    QTRY_VERIFY(ModalScriptDone());
    QTRY_COMPARE(Shown(form.get()), seen.preview);
    QVERIFY(SaveButton(form.get())->isEnabled());
    // The dropped file must not be taken for a theme: the form still names the one that Open
    // loaded.
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_FileName")->text(), QStringLiteral("theme.sty"));
}

void TestPictureMenuForm::otherDropsOpenATheme_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<bool>("opens"); // a theme; otherwise the not-a-theme message
    // A picture is imported only when dropped on the view; elsewhere it is treated as a theme file
    // and refused as one.
    QTest::newRow("picture elsewhere") << "photo.png"
                                       << "btn_OpnImg" << false;
    QTest::newRow("no picture on the view") << "notes.txt"
                                            << "Img_RAW" << false;
    QTest::newRow("theme on the view") << "second.sty"
                                       << "Img_RAW" << true;
}

void TestPictureMenuForm::otherDropsOpenATheme()
{
    QFETCH(QString, file);
    QFETCH(QString, onto);
    QFETCH(bool, opens);
    auto form = Open(StandardMap, PatternTheme(SmallestTheme));
    Choose(form.get(), 0);
    // A theme of another size than the open one, so that a load can be seen from the size alone.
    QByteArray content = PatternTheme(LargestTheme);
    if (file.endsWith(u".png"))
        content = PictureFileBytes(Pattern(300, 300), "PNG");
    else if (file.endsWith(u".txt"))
        content = "plain text";
    const QString path = WritePicture(file, content);
    SeenBox seen;
    // Only a refused file brings up a box, so an answer is queued for that case alone.
    if (!opens)
        AnswerBox(&seen);
    Drop(form.get(), path, Find<QWidget>(form.get(), onto.toLatin1().constData()));
    // Gives work that the drop may have left to the event loop a chance to run before the checks.
    QCoreApplication::processEvents();
    if (opens) {
        QCOMPARE(form->Theme()->Size(), LargestTheme);
        // Loading a theme empties the view, although entry 0 was shown before the drop.
        QVERIFY(Shown(form.get()).isNull());
    } else {
        QCOMPARE(seen.caption, QStringLiteral("Information")); // the not-a-theme message of a load
        QCOMPARE(form->Theme()->Size(), SmallestTheme);
    }
}

void TestPictureMenuForm::fitTargetIsTheChosenEntryOrTheFirst_data()
{
    QTest::addColumn<int>("chosen"); // in the pictures tab; -1 for none
    QTest::addColumn<int>("width");
    QTest::newRow("entry chosen") << 1 << 600;
    QTest::newRow("none chosen: the first") << -1 << 600;
    // With an entry chosen, 240x320 goes in without a dialog; with none chosen, the dialog still
    // has to ask where the picture goes.
    QTest::newRow("none chosen, the screen's size: asked all the same") << -1 << 240;
}

void TestPictureMenuForm::fitTargetIsTheChosenEntryOrTheFirst()
{
    QFETCH(int, chosen);
    QFETCH(int, width);
    const QByteArray theme = PatternTheme(LargestTheme);
    auto form = Open(StandardMap, theme);
    if (chosen >= 0)
        Choose(form.get(), chosen);
    // Turns -1 into 0, the first entry, and leaves 1 as it is.
    const int target = qMax(chosen, 0);
    // Leaves the pictures tab, so that the return to it checked below is the import's doing.
    Find<QTabWidget>(form.get(), "PCtrl")->setCurrentIndex(0);
    SeenTarget seen;
    ImportFitted(form.get(), WritePicture(QStringLiteral("photo.png"), PictureFileBytes(Pattern(width, 320), "PNG")),
                 [&] { AnswerFitTarget(&seen, -1, false); });
    QCOMPARE(seen.entries,
             QStringList({QStringLiteral("Обои меню"), QStringLiteral("Idle/screen"), QStringLiteral("Calls")}));
    QCOMPARE(seen.offered, target);
    QCOMPARE(seen.label, QStringLiteral("В картинку:"));

    // The pictures tab shows the entry the picture goes to, ready to be written there.
    QCOMPARE(Find<QTabWidget>(form.get(), "PCtrl")->currentWidget()->objectName(), QStringLiteral("TSheet_ThemesBG"));
    QCOMPARE(List(form.get())->currentIndex(), target);
    QCOMPARE(Shown(form.get()), seen.preview);
    QVERIFY(SaveButton(form.get())->isEnabled());
    QCOMPARE(form->Theme()->Bytes(), theme);
    SaveButton(form.get())->click();
    // The addresses of StandardMap in its own order, so the slot is read straight from the theme's
    // bytes and not through the form.
    const qint64 address = QList<qint64> {0xA04, 0x26228, 0x4BA4C}[target];
    QCOMPARE(ReferenceSlotPicture(form->Theme()->Bytes(), address), seen.preview);
    QCOMPARE(form->Status(), ThemeStatus::Changed);
    Item(form.get(), "MM_Child_Undo")->trigger(); // one step
    QCOMPARE(form->Theme()->Bytes(), theme);
}

void TestPictureMenuForm::insertWritesAtOnceIntoTheEntryChosenInTheDialog()
{
    const QByteArray theme = PatternTheme(LargestTheme);
    auto form = Open(StandardMap, theme);
    // Starts on a tab other than the pictures tab, which has index 2; the import has to switch to
    // it.
    Find<QTabWidget>(form.get(), "PCtrl")->setCurrentIndex(1);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    SeenTarget seen;
    AnswerFileDialog(WritePicture(QStringLiteral("portrait.png"), PictureFileBytes(Pattern(300, 500), "PNG")));
    AnswerFitTarget(&seen, 2, true);
    // Uses the shortcut and not the menu item, so it is also shown to work from another tab; it
    // needs the window active.
    QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
    // The key click returns only after both dialogs are closed, so no waiting is needed here,
    // unlike after a drop.
    QVERIFY(ModalScriptDone());
    // The first entry was offered, yet index 2 was chosen in the dialog, and the checks below
    // follow that choice.
    QCOMPARE(seen.offered, 0);
    QCOMPARE(List(form.get())->currentIndex(), 2);
    QCOMPARE(Find<QTabWidget>(form.get(), "PCtrl")->currentIndex(), 2);
    QCOMPARE(ReferenceSlotPicture(form->Theme()->Bytes(), 0x4BA4C), seen.preview);
    QCOMPARE(form->Theme()->Bytes().left(0x4BA4C), theme.left(0x4BA4C)); // nothing else written
    QCOMPARE(Shown(form.get()), seen.preview);
    QCOMPARE(form->Status(), ThemeStatus::Changed);
    // A write runs the bar to its end, whereas an import that reaches only the view leaves it at
    // 0.
    QCOMPARE(Bar(form.get())->value(), Bar(form.get())->maximum());
    Item(form.get(), "MM_Child_Undo")->trigger();
    QCOMPARE(form->Theme()->Bytes(), theme);
}

void TestPictureMenuForm::dropWithNoEntryChosenHasATarget()
{
    auto form = Open(StandardMap, PatternTheme(SmallestTheme));
    QCOMPARE(List(form.get())->currentIndex(), -1);
    SeenTarget seen;
    // Keeps the entry the dialog offers and accepts by OK, so the picture is left in the view,
    // ready to be saved.
    AnswerFitTarget(&seen, -1, false);
    Drop(form.get(), WritePicture(QStringLiteral("dropped.png"), PictureFileBytes(Pattern(300, 300), "PNG")),
         Find<QWidget>(form.get(), "Img_RAW"));
    QTRY_VERIFY(ModalScriptDone());
    QTRY_COMPARE(Shown(form.get()), seen.preview);
    QCOMPARE(seen.entries.size(), 2); // the third entry lies beyond the smallest theme
    // The list went from -1 to the entry that was offered, so the save button now has a slot to
    // write to.
    QCOMPARE(List(form.get())->currentIndex(), 0);
    QVERIFY(SaveButton(form.get())->isEnabled());
}

// QTest runs the functions in the order of their declaration, and those with a _data slot once for
// each row.
QTEST_MAIN(TestPictureMenuForm)
#include "TestPictureMenuForm.moc"
