/*
 * Drives the pictures tab of the main form through its real widgets and checks how 240x320
 * pictures move between a theme's bytes, the view and picture files. A typical test writes a map
 * and a theme, opens the form, chooses an entry in the list, imports a picture and presses the
 * write button, then compares the view, progress bar, button, status and theme bytes with expected
 * values. Answers for file dialogs and message boxes are scripted before the click that brings
 * them up, because a modal box holds up the code that opened it. Expected themes are built by
 * patching a copy of the original, so a stray byte outside the slot fails the comparison too.
 */
#include "pictures/BmpPicture.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "support/PictureFiles.h"
#include "support/TestJpegFile.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// QTest runs the private slots in the order of declaration, all on one object. A slot with a
// partner named with _data runs once for each row that the partner adds, fetching the values by
// column name.
class TestPicturesForm : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this by its name after each test function and after each data row, so an answer
    // left in the modal script is noticed at the row that left it.
    void cleanup();
    void choosingAnEntryShowsItsSlotExactly();
    void changedMapIsReportedAndNothingWritten_data();
    void changedMapIsReportedAndNothingWritten();
    void importTestsTheSize_data();
    void importTestsTheSize();
    void otherExtensionsDoNothing_data();
    void otherExtensionsDoNothing();
    void brokenPictureGoesToTheErrorBox_data();
    void brokenPictureGoesToTheErrorBox();
    void writeBackFillsTheChosenEntry_data();
    void writeBackFillsTheChosenEntry();
    void writeBackGoesWhereThePictureWasRead();
    void pictureFromASlotWritesBackTheSameBytes();
    void importWithoutSelectionCannotBeWritten();
    void openingAThemeResetsTheTab();

private:
    // Writes "pictures.map" and the theme, opens the theme from the command line, shows the pictures tab.
    std::unique_ptr<TMainForm> Open(const QByteArray& map, const QByteArray& theme,
                                    const QString& name = QStringLiteral("theme.sty"));
    QString WritePicture(const QString& name, const QByteArray& content) const;
    // Chooses the picture, imports it and writes it back at the chosen entry.
    void ImportAndWrite(TMainForm* form, const QString& path);

    // Lives as long as the test object, so it is shared by all tests. Open() therefore writes the
    // map afresh each time; otherwise a test would see the map of the one before.
    FormFixture m_fixture;
};

// One slot holds 240 x 320 pixels of two bytes each: 76800 pixels, 153600 bytes. The progress bar
// counts up to the 76800, not to the bytes.
static constexpr qint64 SlotLength = 153600;
// In decimal the addresses are 2564, 156200 and 309836. They lie 153636 bytes apart, so 36 bytes
// between neighbouring slots belong to neither and must survive a write.
static const QByteArray StandardMap = "0xA04=Main menu\r\n0x26228=Idle screen\r\n0x4BA4C=Calls\r\n";
static const QString PictureFilter = QStringLiteral("Изображения (*.bmp, *.jpg, *.jpeg) (*.bmp *.jpg *.jpeg);;"
                                                    "BMP-изображение (*.bmp) (*.bmp);;"
                                                    "JPG-изображение (*.jpg, *jpeg) (*.jpg *.jpeg)");

static QComboBox* List(QWidget* form)
{
    return Find<QComboBox>(form, "CB_EsciZ_Type");
}
static QProgressBar* Bar(QWidget* form)
{
    return Find<QProgressBar>(form, "PBar");
}
static QPushButton* SaveButton(QWidget* form)
{
    return Find<QPushButton>(form, "btn_SaveImgToMem");
}

// The picture the view shows, null when it shows none.
static QImage Shown(QWidget* form)
{
    // Two QImages of different formats never compare equal, so whatever format the pixmap yields
    // is brought to RGB32, the format in which the expected pictures are built.
    const QPixmap pixmap = Find<QLabel>(form, "Img_RAW")->pixmap();
    return pixmap.isNull() ? QImage() : pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// A choice in the list, as a mouse pick makes it.
static void Choose(QWidget* form, int index)
{
    // setCurrentIndex() alone does not emit activated(), which Qt keeps for choices by the user,
    // so it is emitted by hand. This also lets a test choose the current entry again, where
    // setCurrentIndex() changes nothing.
    QComboBox* list = List(form);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

static QImage Filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A flat grey of 128 becomes zero after the level shift of JPEG, so quantisation has nothing to
// lose and the decoded picture can be compared exactly with a filled one.
static QByteArray GrayJpeg(int width, int height)
{
    return WriteTestJpeg(width, height, JpegLayout::Rgb, [](int, int) {
        return std::array<unsigned char, 4> {128, 128, 128, 0};
    });
}

// Takes the theme by value and patches that copy, so the caller keeps the original for further
// comparisons.
static QByteArray WithSlot(QByteArray theme, qint64 address, const QByteArray& slot)
{
    Put(theme, address, slot);
    return theme;
}

// The size is given as width x height of the rejected picture, for example "239x320". The line
// break is part of the compared text.
static QString WrongSizeText(const char* size)
{
    return QStringLiteral("Размеры открываемой картинки недопустимы для загрузки в тему.\r\n"
                          "Необходимо: 240x320, размеры открываемой картинки: ")
        + QLatin1String(size);
}

std::unique_ptr<TMainForm> TestPicturesForm::Open(const QByteArray& map, const QByteArray& theme, const QString& name)
{
    // The map has to be on disk before NewForm(), because the theme is opened while the form is
    // being made and the list is filled from the map.
    WriteFile(m_fixture.MapFile(QStringLiteral("pictures.map")), map);
    auto form = m_fixture.NewForm({m_fixture.WriteTheme(name, theme)});
    Find<QTabWidget>(form.get(), "PCtrl")->setCurrentWidget(Find<QWidget>(form.get(), "TSheet_ThemesBG"));
    return form;
}

QString TestPicturesForm::WritePicture(const QString& name, const QByteArray& content) const
{
    return m_fixture.Write(name, content);
}

// Needs a chosen entry: without one an import does not enable the button, and click() on a
// disabled button does nothing.
void TestPicturesForm::ImportAndWrite(TMainForm* form, const QString& path)
{
    ImportByButton(form, path);
    SaveButton(form)->click();
}

void TestPicturesForm::cleanup()
{
    CheckModalScriptUsed();
}

void TestPicturesForm::choosingAnEntryShowsItsSlotExactly()
{
    // The pattern fills the theme, and four known pixels are put over it. Pixels are 16 bits, low
    // byte first, in rows of 480 bytes: (239, 0) lies at 478, (0, 1) at 480 and (239, 319) at
    // 153598 from the start of the slot.
    QByteArray theme = PatternTheme(SmallestTheme);
    Put(theme, 2564, QByteArray("\x34\x12", 2)); // (0, 0): 0x1234
    Put(theme, 2564 + 478, QByteArray("\x1F\x00", 2)); // (239, 0): blue only
    Put(theme, 2564 + 480, QByteArray("\xE0\x07", 2)); // (0, 1): green only
    Put(theme, 2564 + SlotLength - 2, QByteArray("\xFF\xFF", 2)); // (239, 319): the brightest value
    auto form = Open(StandardMap, theme);
    QCOMPARE(List(form.get())->count(), 2); // the third slot lies past the end of the smallest theme
    QVERIFY(Shown(form.get()).isNull());

    QComboBox* list = List(form.get());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down); // a step of the arrow keys in the closed list is a choice
    QCOMPARE(list->currentIndex(), 0);
    const QImage first = Shown(form.get());
    QCOMPARE(first.size(), QSize(240, 320));
    // 0x1234 splits into red 2, green 17 and blue 20. Shifted up by 3, 2 and 3 bits they give 16,
    // 68 and 160. The low bits stay zero, which is why the brightest value is 248, 252, 248 and
    // not 255.
    QCOMPARE(first.pixel(0, 0), qRgb(16, 68, 160));
    QCOMPARE(first.pixel(239, 0), qRgb(0, 0, 248));
    QCOMPARE(first.pixel(0, 1), qRgb(0, 252, 0));
    QCOMPARE(first.pixel(239, 319), qRgb(248, 252, 248));
    QCOMPARE(first, ReferenceSlotPicture(theme, 2564));
    QCOMPARE(Bar(form.get())->value(), 0);
    // The write button is for imported pictures; showing a slot does not enable it.
    QVERIFY(!SaveButton(form.get())->isEnabled());

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(Shown(form.get()), ReferenceSlotPicture(theme, 156200));
    QCOMPARE(form->Theme()->Bytes(), theme); // showing reads only
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
}

void TestPicturesForm::changedMapIsReportedAndNothingWritten_data()
{
    QTest::addColumn<QByteArray>("changedMap");
    // 0x26228 is 156200, and 156200 + 153600 = 309800 is the size of the smallest theme. The
    // changed address 0x2622a ends two bytes later, the smallest overrun that keeps the address
    // even. The message must repeat the address with the map's own leading zeros.
    QTest::addColumn<QString>("message");
    // The second entry ends exactly at the end of the smallest theme, so it is listed.
    QTest::newRow("address grown past the end, written as the map writes it")
        << QByteArray("0xA04=Main menu\r\n0x0002622a=Idle screen\r\n")
        << QStringLiteral("Неверный адрес в карте картинок темы! Проверьте адрес: 0x0002622a");
    QTest::newRow("entry gone from the map")
        << QByteArray("0xA04=Main menu\r\n")
        << QStringLiteral("Карта картинок изменилась: запись не найдена. Откройте тему заново.");
}

void TestPicturesForm::changedMapIsReportedAndNothingWritten()
{
    QFETCH(QByteArray, changedMap);
    QFETCH(QString, message);
    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open("0xA04=Main menu\r\n0x0026228=Idle screen\r\n", theme);
    Choose(form.get(), 1);
    QVERIFY(!Shown(form.get()).isNull());

    // The map changes while the theme stays open. The list still holds the old entry, and choosing
    // it again must look at the file anew.
    WriteFile(m_fixture.MapFile(QStringLiteral("pictures.map")), changedMap);
    SeenBox seen;
    AnswerBox(&seen);
    Choose(form.get(), 1);
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.caption, QStringLiteral("Information"));
    // A failed choice clears the view instead of leaving the earlier slot there, where it would
    // pass for the entry now chosen.
    QVERIFY(Shown(form.get()).isNull());
    QVERIFY(!SaveButton(form.get())->isEnabled());

    // An import for the item is shown, but the write-back finds no place in the theme for it.
    ImportByButton(form.get(),
                   WritePicture("white.bmp", PictureFileBytes(Filled(240, 320, qRgb(255, 255, 255)), "BMP")));
    QVERIFY(SaveButton(form.get())->isEnabled());
    SeenBox again;
    AnswerBox(&again);
    // The write looks the entry up in the map again and does not rely on the earlier lookup, so
    // the same message comes a second time, before a byte or the bar has changed.
    SaveButton(form.get())->click();
    QCOMPARE(again.text, message);
    QCOMPARE(form->Theme()->Bytes(), theme);
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    QCOMPARE(Bar(form.get())->value(), 0);
}

void TestPicturesForm::importTestsTheSize_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QImage>("expected");
    QTest::newRow("bmp 240x320") << "p.bmp" << PictureFileBytes(ExactRgb565Picture(), "BMP") << QString()
                                 << ExactRgb565Picture();
    QTest::newRow("jpeg 240x320") << "p.jpeg" << GrayJpeg(240, 320) << QString()
                                  << Filled(240, 320, qRgb(128, 128, 128));
    QTest::newRow("bmp 239x320") << "p.bmp" << PictureFileBytes(Filled(239, 320, 0), "BMP") << WrongSizeText("239x320")
                                 << QImage();
    QTest::newRow("bmp 240x319") << "p.bmp" << PictureFileBytes(Filled(240, 319, 0), "BMP") << WrongSizeText("240x319")
                                 << QImage();
    // 320x240 has the same 76800 pixels as 240x320, so this row fails if only the area is tested
    // and not width and height separately.
    QTest::newRow("bmp 320x240") << "p.bmp" << PictureFileBytes(Filled(320, 240, 0), "BMP") << WrongSizeText("320x240")
                                 << QImage();
    QTest::newRow("jpg 320x240") << "p.jpg" << GrayJpeg(320, 240) << WrongSizeText("320x240") << QImage();
    // An empty file counts as a picture of size 0x0 and gets the size message, not the error box
    // that broken content gets.
    QTest::newRow("empty bmp") << "empty.bmp" << QByteArray() << WrongSizeText("0x0") << QImage();
    QTest::newRow("empty jpg") << "empty.jpg" << QByteArray() << WrongSizeText("0x0") << QImage();
}

void TestPicturesForm::importTestsTheSize()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QImage, expected);
    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open(StandardMap, theme);
    Choose(form.get(), 0);
    const QImage slot = Shown(form.get());

    QString filter;
    SeenBox seen;
    AnswerFileDialog(WritePicture(fileName, content), &filter);
    // The box is scripted only for rows that expect one: an unused answer would remain in the
    // script until cleanup(). Without a box the seen text stays empty and equals the empty
    // message.
    if (!message.isEmpty())
        AnswerBox(&seen);
    Find<QPushButton>(form.get(), "btn_OpnImg")->click();

    QCOMPARE(filter, PictureFilter);
    QCOMPARE(seen.text, message);
    // A rejected picture leaves the decoded slot in the view and the button off; an accepted one
    // replaces the slot and turns the button on.
    QCOMPARE(Shown(form.get()), message.isEmpty() ? expected : slot);
    QCOMPARE(SaveButton(form.get())->isEnabled(), message.isEmpty());
    QCOMPARE(List(form.get())->currentIndex(), 0);
    QCOMPARE(Bar(form.get())->value(), 0);
    QCOMPARE(form->Theme()->Bytes(), theme); // an import writes nothing by itself
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
}

void TestPicturesForm::otherExtensionsDoNothing_data()
{
    QTest::addColumn<QString>("fileName"); // empty: the dialog is cancelled
    QTest::addColumn<QByteArray>("content");
    // The content is a good picture in each row that has a file, so only the name can be the
    // reason that nothing happens. The extension is compared with case, and the content is not
    // used to guess the type.
    const QByteArray bmp = PictureFileBytes(ExactRgb565Picture(), "BMP");
    QTest::newRow("BMP in capitals") << "p.BMP" << bmp;
    QTest::newRow("JPG in capitals") << "p.JPG" << GrayJpeg(240, 320);
    QTest::newRow("mixed-case Jpeg") << "p.Jpeg" << GrayJpeg(240, 320);
    QTest::newRow("a bitmap named png") << "p.png" << bmp;
    QTest::newRow("no extension") << "bitmap" << bmp;
    QTest::newRow("cancelled") << QString() << QByteArray();
}

void TestPicturesForm::otherExtensionsDoNothing()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    auto form = Open(StandardMap, PatternTheme(SmallestTheme));
    Choose(form.get(), 0);
    // A finished import and write gives a full bar, a white view and an enabled button, so a reset
    // of any of them would show up below.
    ImportAndWrite(form.get(),
                   WritePicture("white.bmp", PictureFileBytes(Filled(240, 320, qRgb(255, 255, 255)), "BMP")));
    QCOMPARE(Bar(form.get())->value(), 76800);
    const QByteArray written = form->Theme()->Bytes();
    const QImage shown = Shown(form.get());

    AnswerFileDialog(fileName.isEmpty() ? QString() : WritePicture(fileName, content));
    AnswerBox(nullptr); // stays unused unless a message comes up
    Find<QPushButton>(form.get(), "btn_OpnImg")->click();
    QVERIFY2(!ModalScriptDone(), "a message was shown");
    // Here the unused answer is the expected result, so it is dropped before cleanup() checks the
    // script.
    ModalScriptReset();

    QCOMPARE(Bar(form.get())->value(), 76800); // not even the bar is reset
    QCOMPARE(Shown(form.get()), shown);
    QVERIFY(SaveButton(form.get())->isEnabled());
    QCOMPARE(form->Theme()->Bytes(), written);
}

void TestPicturesForm::brokenPictureGoesToTheErrorBox_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // what the message gives after the file's name
    QTest::newRow("bmp") << "broken.bmp" << QByteArray("this is no bitmap at all") << BadBitmapHeaderText();
    QByteArray shortBmp = PictureFileBytes(ExactRgb565Picture(), "BMP");
    // Cutting at the end leaves the header whole, so reading gets past it and fails on the pixel
    // data, with another reason than the first row.
    shortBmp.chop(1000);
    QTest::newRow("bmp cut short") << "short.bmp" << shortBmp << ShortBitmapDataText();
    QTest::newRow("jpeg") << "broken.jpg" << QByteArray("this is no jpeg at all")
                          << QStringLiteral("Это не картинка JPEG.");
}

void TestPicturesForm::brokenPictureGoesToTheErrorBox()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    auto form = Open(StandardMap, PatternTheme(SmallestTheme));
    Choose(form.get(), 1);
    ImportAndWrite(form.get(),
                   WritePicture("white.bmp", PictureFileBytes(Filled(240, 320, qRgb(255, 255, 255)), "BMP")));
    const QImage shown = Shown(form.get());

    SeenBox seen;
    const QString path = WritePicture(fileName, content);
    AnswerFileDialog(path);
    AnswerBox(&seen);
    Find<QPushButton>(form.get(), "btn_OpnImg")->click();

    QCOMPARE(seen.objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.caption, QStringLiteral("Koravel"));
    // arg() with two strings fills both places in one pass, so a "%2" inside the path would not be
    // replaced by the reason.
    QCOMPARE(seen.text, QStringLiteral("Не удаётся прочитать картинку \"%1\". %2").arg(path, reason));
    // Unlike a file with another extension, a broken one has already reset the bar when it fails.
    // The white picture imported earlier stays in the view and can still be written.
    QCOMPARE(Bar(form.get())->value(), 0);
    QCOMPARE(Shown(form.get()), shown);
    QVERIFY(SaveButton(form.get())->isEnabled());
    QCOMPARE(List(form.get())->currentIndex(), 1);
}

void TestPicturesForm::writeBackFillsTheChosenEntry_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<qint64>("address");
    QTest::addColumn<qint64>("themeSize");
    // The casts are needed: QTest requires the type of each streamed value to match its column,
    // and a plain int in a qint64 column fails at run time.
    QTest::newRow("first entry") << 0 << qint64(2564) << SmallestTheme;
    QTest::newRow("second entry ends the smallest theme") << 1 << qint64(156200) << SmallestTheme;
    // 309836 + 153600 = 463436, the end of the largest theme. Together with the second row this
    // covers a write that reaches the last byte of a theme.
    QTest::newRow("third entry ends the largest theme") << 2 << qint64(309836) << LargestTheme;
}

void TestPicturesForm::writeBackFillsTheChosenEntry()
{
    QFETCH(int, item);
    QFETCH(qint64, address);
    QFETCH(qint64, themeSize);
    const QByteArray theme = PatternTheme(themeSize);
    auto form = Open(StandardMap, theme);
    Choose(form.get(), item);

    // White but for three pixels whose low bits are dropped: truncation, not rounding.
    QImage picture = Filled(240, 320, qRgb(255, 255, 255));
    picture.setPixel(0, 0, qRgb(128, 128, 128));
    // Rounding would turn 7 / 8 and 3 / 4 into 1; dropping the low bits gives 0 for all three
    // channels, so the pixel must become 0x0000.
    picture.setPixel(1, 0, qRgb(7, 3, 7));
    picture.setPixel(239, 319, qRgb(255, 0, 0));
    ImportAndWrite(form.get(), WritePicture("picture.bmp", PictureFileBytes(picture, "BMP")));

    QByteArray slot(SlotLength, '\xFF');
    // Grey 128 becomes 16, 32, 16, which packs to 0x8410 and is stored as 10 84; the dropped pixel
    // follows as 00 00. Pure red at the end is 0xF800, stored as 00 F8.
    Put(slot, 0, QByteArray("\x10\x84\x00\x00", 4));
    Put(slot, SlotLength - 2, QByteArray("\x00\xF8", 2));
    QCOMPARE(form->Theme()->Size(), themeSize);
    QCOMPARE(form->Theme()->Bytes(), WithSlot(theme, address, slot));
    QCOMPARE(form->Status(), ThemeStatus::Changed);
    QCOMPARE(Bar(form.get())->value(), 76800);
    QVERIFY(SaveButton(form.get())->isEnabled());
    QCOMPARE(List(form.get())->currentIndex(), item);
    // The view keeps the imported picture with its full 8-bit colours; the loss shows only when
    // the slot is read again.
    QCOMPARE(Shown(form.get()), picture);
}

void TestPicturesForm::writeBackGoesWhereThePictureWasRead()
{
    // Another order and an odd address: the second item stands for 0x1001, not for the second slot.
    const QByteArray theme = PatternTheme(SmallestTheme);
    // 0x1001 is 4097, so each 16-bit pixel starts at an odd offset. The slot also overlaps the one
    // at 2564, and a write to the wrong place would be seen in the comparison of the whole theme.
    auto form = Open("0x26228=Idle screen\r\n0x1001=Odd place\r\n0xA04=Main menu\r\n", theme);
    Choose(form.get(), 1);
    QCOMPARE(Shown(form.get()), ReferenceSlotPicture(theme, 0x1001));

    ImportAndWrite(form.get(), WritePicture("gradient.bmp", PictureFileBytes(ExactRgb565Picture(), "BMP")));
    QCOMPARE(form->Theme()->Bytes(), WithSlot(theme, 0x1001, ReferenceSlotBytes(ExactRgb565Picture())));

    Choose(form.get(), 1); // read back from the same place: the picture, without loss
    QCOMPARE(Shown(form.get()), ExactRgb565Picture());
    QVERIFY(!SaveButton(form.get())->isEnabled());
}

void TestPicturesForm::pictureFromASlotWritesBackTheSameBytes()
{
    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open(StandardMap, theme);
    Choose(form.get(), 1);
    const QString copy = m_fixture.Path(QStringLiteral("idle.bmp"));
    // The saved colours come from 16-bit pixels and have zero low bits, so dropping those bits on
    // the way back loses nothing and the bytes of the second slot must reappear in the first.
    QVERIFY(Shown(form.get()).save(copy, "BMP"));

    Choose(form.get(), 0);
    ImportAndWrite(form.get(), copy);
    const QByteArray once = form->Theme()->Bytes();
    QCOMPARE(once, WithSlot(theme, 2564, theme.mid(156200, SlotLength)));

    // A second write of the same picture must change nothing more; the button stays enabled after
    // a write, so a user can do this.
    SaveButton(form.get())->click(); // the bar is full from the start and stays so
    QCOMPARE(form->Theme()->Bytes(), once);
    QCOMPARE(Bar(form.get())->value(), 76800);

    ImportByButton(form.get(), copy); // an import starts the bar afresh
    QCOMPARE(Bar(form.get())->value(), 0);
}

void TestPicturesForm::importWithoutSelectionCannotBeWritten()
{
    const QByteArray theme = PatternTheme(SmallestTheme);
    auto form = Open(StandardMap, theme);
    ImportByButton(form.get(), WritePicture("gradient.bmp", PictureFileBytes(ExactRgb565Picture(), "BMP")));
    QCOMPARE(Shown(form.get()), ExactRgb565Picture());
    QVERIFY(!SaveButton(form.get())->isEnabled());

    // Choosing an entry afterwards does not rescue the import: the order has to be entry first,
    // then picture, then write.
    Choose(form.get(), 0); // the decoded slot replaces the import
    QCOMPARE(Shown(form.get()), ReferenceSlotPicture(theme, 2564));
    QVERIFY(!SaveButton(form.get())->isEnabled());
    QCOMPARE(form->Theme()->Bytes(), theme);
}

void TestPicturesForm::openingAThemeResetsTheTab()
{
    auto form = Open(StandardMap, PatternTheme(SmallestTheme));
    Choose(form.get(), 0);
    const QString white = WritePicture("white.bmp", PictureFileBytes(Filled(240, 320, qRgb(255, 255, 255)), "BMP"));
    ImportAndWrite(form.get(), white);
    QCOMPARE(Bar(form.get())->value(), 76800);

    // The new theme is the largest one, so the same map now yields three entries where the
    // smallest theme gave two.
    const QByteArray second = PatternTheme(LargestTheme);
    AnswerFileDialog(m_fixture.WriteTheme("second.sty", second));
    Find<QPushButton>(form.get(), "Btn_OpenTheme")->click();
    QCOMPARE(List(form.get())->count(), 3);
    QCOMPARE(List(form.get())->currentIndex(), -1);
    QVERIFY(List(form.get())->currentText().isEmpty());
    QVERIFY(Shown(form.get()).isNull());
    QCOMPARE(Bar(form.get())->value(), 0);
    QVERIFY(SaveButton(form.get())->isEnabled()); // left as it was

    // With no item chosen the write-back writes nothing, before and after an import.
    SaveButton(form.get())->click();
    ImportByButton(form.get(), white);
    SaveButton(form.get())->click();
    QCOMPARE(form->Theme()->Bytes(), second);
    // The status belongs to the newly opened theme: the write into the first theme must not mark
    // this one as changed.
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    QCOMPARE(Bar(form.get())->value(), 0);

    // The third slot exists only in the larger theme, so a correct picture here shows that the tab
    // reads from the new theme. The choice also turns off the button that the opening had left on.
    Choose(form.get(), 2);
    QCOMPARE(Shown(form.get()), ReferenceSlotPicture(second, 309836));
    QVERIFY(!SaveButton(form.get())->isEnabled());
}

// Supplies main() with the application object that widgets need. The class with Q_OBJECT stands in
// a .cpp file, so the output of moc has to be included after it, or the program does not link.
QTEST_MAIN(TestPicturesForm)
#include "TestPicturesForm.moc"
