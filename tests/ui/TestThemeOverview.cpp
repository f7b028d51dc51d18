// The theme overview beside the main window: its tables, in-place edits and refusals, steps of several
// entries, the pictures' double-click and drop, the refresh both ways, palettes out and in, and the
// place it keeps.

#include "support/Cp1251.h"
#include "support/EntryLists.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"
#include "ui/ThemeOverview.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// These addresses must agree with the map files written in Open, which is how the form learns of
// them. The first picture's slot is 240 * 320 pixels of 2 bytes, 153600 in all, so it runs from
// 0xA04 to 0x26203 and covers the colour and font addresses too. A test that writes the picture
// therefore changes the colours as well, and one that writes a colour changes two pixels of the
// picture.
constexpr qint64 FirstColorAt = 0x2000;
constexpr qint64 ThirdColorAt = 0x2010;
constexpr qint64 FontAt = 0x3000;
constexpr qint64 PictureAt = 0xA04;
constexpr qint64 SlotLength = 153600;

// Used directly as column numbers of the colour table, so the order has to match the model's
// columns, and Note has to stay last for the loop that joins a whole row.
enum ColorColumn { Number, Description, Swatch, Hex, Transparency, Note };

// A theme of the smallest size: the first colour 102030 with transparency 25, the third 0A0B0C with 60.
QByteArray SampleTheme()
{
    // A colour is stored as blue, green, red, so 102030 becomes the bytes 30 20 10. Its
    // transparency is one byte, 8 after the colour's address; the five bytes between keep the
    // pattern, which lets the tests see whether a write strays into them. The font byte is set to
    // zero because the list test expects the first weight to be unchecked.
    QByteArray theme = PatternTheme(SmallestTheme);
    Put(theme, FirstColorAt, QByteArray("\x30\x20\x10", 3));
    Put(theme, FirstColorAt + 8, QByteArray(1, char(25)));
    Put(theme, ThirdColorAt, QByteArray("\x0C\x0B\x0A", 3));
    Put(theme, ThirdColorAt + 8, QByteArray(1, char(60)));
    Put(theme, FontAt, QByteArray(1, '\0'));
    return theme;
}

// Row and column are those of the model the view shows, so with a filter typed the rows left are
// numbered from 0 again.
QString Text(QAbstractItemView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

QByteArray Bytes(TMainForm* form, qint64 at, qint64 count)
{
    return form->Theme()->Bytes().mid(at, count);
}

QAction* Item(QWidget* form, const char* name)
{
    return Find<QAction>(form, name);
}

// Menu texts carry an ampersand for the shortcut letter; it is taken out so that captions compare
// as the user reads them.
QString UndoCaption(QWidget* form)
{
    return Item(form, "MM_Child_Undo")->text().remove(u'&');
}

// The plain click has to come first: a Qt item view takes a double-click only on the item that was
// pressed before, and treats it as a mere press otherwise. The point is in viewport coordinates,
// hence the events go to the viewport. The view must be on the current tab to have its items laid
// out.
void DoubleClick(QAbstractItemView* view, const QModelIndex& index)
{
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Has to be called before the action that opens the dialog. The colour is copied into the handler,
// but startedAt is kept as a pointer, so its target must live until the dialog has been answered.
// The starting colour is read before it is replaced.
void AnswerColorDialog(const QColor& colour, QColor* startedAt = nullptr)
{
    WhenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog) {
            // Any other modal window is closed, so that the test goes on to fail at a later check
            // instead of waiting for an answer.
            modal->close();
            return;
        }
        if (startedAt)
            *startedAt = dialog->currentColor();
        dialog->setCurrentColor(colour);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Opens the cell's editor by a double-click, types the text over what it shows and presses Enter;
// returns the editor, which is still open when the text was refused.
QLineEdit* TypeInPlace(QTableView* view, int row, int column, const QString& text)
{
    const QModelIndex index = view->model()->index(row, column);
    DoubleClick(view, index);
    // The editor is looked up by its object name among the viewport's children; null means that
    // the double-click opened no editor.
    auto* editor = view->viewport()->findChild<QLineEdit*>(QStringLiteral("ED_OverviewCell"));
    if (!editor)
        return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegates commit the text on Enter through a queued call, so the pending events
    // have to run before the second lookup can tell an accepted text from a refused one.
    QCoreApplication::processEvents();
    return view->viewport()->findChild<QLineEdit*>(QStringLiteral("ED_OverviewCell"));
}

QByteArray Png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Each test builds its own form from the maps and theme that Open writes, so the numbers and names
// expected below come from there and from SampleTheme. Changing a map line or a sample byte means
// changing the expected texts with it.
class TestThemeOverview : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void menuItemOpensTheWindowOnceATheme();
    void coloursFontWeightsAndPicturesAreListed();
    void filterKeepsNumberOrDescription_data();
    void filterKeepsNumberOrDescription();
    void swatchDoubleClickWritesThroughTheColourDialog();
    void inPlaceEditsWriteAndBadInputIsRefused_data();
    void inPlaceEditsWriteAndBadInputIsRefused();
    void severalRowsTakeOneColourAndOneTransparencyInOneStep();
    void fontWeightCheckBoxWrites();
    void pictureDoubleClickShowsItInTheMainWindow();
    void pictureDroppedOnAThumbnailIsFittedIntoItsEntry();
    void mainWindowEditsAndUndoShowAtOnce();
    void paletteGoesOutAndComesBack();
    void newThemeRefillsAndSizeAndPlaceAreKept();

private:
    // Writes the maps and the theme, opens it, and the overview from the menu.
    std::unique_ptr<TMainForm> Open(const QByteArray& theme = SampleTheme());
    static TThemeOverview* Overview(QWidget* form);

    // Outlives the single forms, which the last test needs: it opens two of them one after the
    // other and expects the second overview where the first one was.
    FormFixture m_fixture;
};

void TestThemeOverview::cleanup()
{
    CheckModalScriptUsed();
}

std::unique_ptr<TMainForm> TestThemeOverview::Open(const QByteArray& theme)
{
    // The second colour lies far beyond the end of the theme on purpose of the listing tests: it
    // keeps its number, so the entry at 0x2010 is Цвет №3. The maps are written ahead of the form,
    // so they are ready at whatever moment it reads them.
    WriteMapFile(m_fixture.MapFile(QStringLiteral("colors.map")),
                 QStringLiteral("0x2000=Фон меню\r\n0x7FFFFFF=Вне темы\r\n0x2010=Текст меню\r\n"));
    WriteMapFile(m_fixture.MapFile(QStringLiteral("fontbold.map")),
                 QStringLiteral("0x3000=Заголовок\r\n0x3001=Пункты меню\r\n"));
    WriteMapFile(m_fixture.MapFile(QStringLiteral("pictures.map")),
                 QStringLiteral("0xA04=Обои меню\r\n0x26228=Обои набора\r\n0x4BA4C=Звонки\r\n"));
    auto form = m_fixture.NewForm({m_fixture.WriteTheme(QStringLiteral("theme.sty"), theme)});
    // The overview is not modal, so trigger returns with the window open and the caller can use
    // both windows.
    Item(form.get(), "MM_Child_ThemeOverview")->trigger();
    return form;
}

// The overview is a child object of the main form although it is a window of its own. Null means
// that it has not been made yet.
TThemeOverview* TestThemeOverview::Overview(QWidget* form)
{
    return form->findChild<TThemeOverview*>(QStringLiteral("TThemeOverview"));
}

void TestThemeOverview::menuItemOpensTheWindowOnceATheme()
{
    auto empty = m_fixture.NewForm();
    QAction* item = Item(empty.get(), "MM_Child_ThemeOverview");
    QVERIFY(item);
    QCOMPARE(item->text().remove(u'&'), QStringLiteral("Обзор темы"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QVERIFY(Find<QMenu>(empty.get(), "MM_Main_Tools")->actions().contains(item));
    QVERIFY(!item->isEnabled());
    // Triggering a disabled action does nothing in Qt, so no overview may exist afterwards.
    item->trigger();
    QVERIFY(!Overview(empty.get()));

    auto form = Open();
    QVERIFY(Item(form.get(), "MM_Child_ThemeOverview")->isEnabled());
    TThemeOverview* overview = Overview(form.get());
    QVERIFY(overview && overview->isVisible());
    QVERIFY(!QApplication::activeModalWidget()); // the main window stays usable beside it
    QVERIFY(overview->isWindow());
    QCOMPARE(overview->windowTitle(), QStringLiteral("Обзор темы — theme.sty"));
    for (const char* name : {"TV_Colors", "TV_FontWeights", "LV_Pictures", "ED_OverviewFilter"})
        QVERIFY2(overview->findChild<QWidget*>(QLatin1String(name)), name);
    // Closing only hides the window: the pointer is compared and used again after the next
    // trigger.
    overview->close();
    Item(form.get(), "MM_Child_ThemeOverview")->trigger(); // opened again, the same window
    QCOMPARE(Overview(form.get()), overview);
    QVERIFY(overview->isVisible());
}

void TestThemeOverview::coloursFontWeightsAndPicturesAreListed()
{
    auto form = Open();
    TThemeOverview* overview = Overview(form.get());
    auto* colours = Find<QTableView>(overview, "TV_Colors");
    QCOMPARE(colours->model()->rowCount(), 3);
    QStringList rows;
    for (int row = 0; row < 3; ++row) {
        QStringList cells;
        for (int column = Number; column <= Note; ++column)
            cells << Text(colours, row, column);
        rows << cells.join(u'|');
    }
    // The swatch column has no text, which leaves the empty place between description and hex
    // digits. For the entry out of reach hex and transparency are empty as well, and the note
    // gives the reason with the address from the map.
    QCOMPARE(rows,
             QStringList({"Цвет №1|Фон меню||102030|25|",
                          "Цвет №2|Вне темы||||Для данной темы недоступен адрес цвета из карты: 0x7FFFFFF",
                          "Цвет №3|Текст меню||0A0B0C|60|"}));
    // The swatch's colour is not display text but a QColor under the role UserRole + 1, and it
    // must agree with the hex column.
    QCOMPARE(colours->model()->index(0, Swatch).data(Qt::UserRole + 1).value<QColor>(), QColor(0x10, 0x20, 0x30));
    // The entry the theme cannot hold is greyed and cannot be chosen or edited.
    QCOMPARE(colours->model()->index(1, Number).flags(), Qt::NoItemFlags);
    QVERIFY(colours->model()->index(0, Hex).flags() & Qt::ItemIsEditable);

    auto* weights = Find<QTableView>(overview, "TV_FontWeights");
    QCOMPARE(weights->model()->rowCount(), 2);
    QCOMPARE(Text(weights, 1, 0), QStringLiteral("Жирность №2"));
    QCOMPARE(Text(weights, 1, 1), QStringLiteral("Пункты меню"));
    QCOMPARE(weights->model()->index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    auto* pictures = Find<QListView>(overview, "LV_Pictures");
    QCOMPARE(pictures->model()->rowCount(), 3);
    QCOMPARE(Text(pictures, 0, 0), QStringLiteral("Обои меню"));
    const QPixmap thumbnail = pictures->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>();
    // Half the width and height of the 240 by 320 picture.
    QCOMPARE(thumbnail.size(), QSize(120, 160));
    // The picture list has no note column, so the reason follows the name on a second line of the
    // same text.
    QCOMPARE(Text(pictures, 2, 0), QStringLiteral("Звонки\nДля данной темы недоступен адрес из карты: 0x4BA4C"));
    QCOMPARE(pictures->model()->index(2, 0).flags(), Qt::NoItemFlags);
}

// The filter is tried on colours and pictures at once. МЕНЮ finds меню, so case does not count,
// and ем finds Вне темы from inside a word. The same ем also stands in the reason shown under
// Звонки, yet no picture is expected there: only the name is searched, not the reason.
void TestThemeOverview::filterKeepsNumberOrDescription_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<QStringList>("pictures");
    QTest::newRow("nothing typed") << "" << QStringList {"Цвет №1", "Цвет №2", "Цвет №3"}
                                   << QStringList {"Обои меню", "Обои набора", "Звонки"};
    QTest::newRow("a number") << "3" << QStringList {"Цвет №3"} << QStringList {};
    QTest::newRow("description, other case")
        << "МЕНЮ" << QStringList {"Цвет №1", "Цвет №3"} << QStringList {"Обои меню"};
    QTest::newRow("inside a word") << "ем" << QStringList {"Цвет №2"} << QStringList {};
}

void TestThemeOverview::filterKeepsNumberOrDescription()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, colours);
    QFETCH(QStringList, pictures);
    auto form = Open();
    TThemeOverview* overview = Overview(form.get());
    Find<QLineEdit>(overview, "ED_OverviewFilter")->insert(filter); // as typed: keyClicks knows Latin-1 only
    auto* colourView = Find<QTableView>(overview, "TV_Colors");
    QStringList shown;
    for (int row = 0; row < colourView->model()->rowCount(); ++row)
        shown << Text(colourView, row, Number);
    QCOMPARE(shown, colours);
    auto* pictureView = Find<QListView>(overview, "LV_Pictures");
    shown.clear();
    for (int row = 0; row < pictureView->model()->rowCount(); ++row)
        shown << Text(pictureView, row, 0).section(u'\n', 0, 0);
    QCOMPARE(shown, pictures);
}

void TestThemeOverview::swatchDoubleClickWritesThroughTheColourDialog()
{
    auto form = Open();
    Pick(Find<QComboBox>(form.get(), "CB_ColorInFile"), 0); // the main window shows the same entry
    auto* colours = Find<QTableView>(Overview(form.get()), "TV_Colors");
    QColor startedAt;
    AnswerColorDialog(QColor(255, 0, 0), &startedAt);
    DoubleClick(colours, colours->model()->index(0, Swatch));
    QVERIFY(ModalScriptDone());
    QCOMPARE(startedAt, QColor(0x10, 0x20, 0x30)); // the dialog opens at the swatch's colour
    // FF0000 is written as 00 00 FF. The next six bytes, the last of them the transparency, must
    // be as before.
    QCOMPARE(Bytes(form.get(), FirstColorAt, 9),
             QByteArray("\x00\x00\xFF", 3) + SampleTheme().mid(FirstColorAt + 3, 6));
    QCOMPARE(Text(colours, 0, Hex), QStringLiteral("FF0000"));
    QCOMPARE(Find<QLineEdit>(form.get(), "ED_ColorInFile_24BiT")->text(), QStringLiteral("FF0000"));
    QCOMPARE(Find<QLabel>(form.get(), "lbl_CurrentThemeStatus")->text(), QStringLiteral("Изменен"));
    // The caption names the kind of edit and the entry, so this also shows that the overview's
    // write went into the main window's undo list.
    QCOMPARE(UndoCaption(form.get()), QStringLiteral("Отменить: цвет (Цвет №1)"));
}

// Each row tries a refused text and then a good one in the same cell. The hex input may start with
// # and use small letters: #00ff80 ends as the bytes 80 FF 00. For either column nine bytes are
// compared, so a colour edit must leave the transparency alone and the other way round.
void TestThemeOverview::inPlaceEditsWriteAndBadInputIsRefused_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QByteArray>("written"); // at the third colour's address, nine bytes
    const QByteArray theme = SampleTheme();
    QTest::newRow("colour") << int(Hex) << "12345"
                            << "Цвет записывается ровно шестью шестнадцатеричными цифрами RRGGBB, а введено: 5."
                            << "#00ff80" << QByteArray("\x80\xFF\x00", 3) + theme.mid(ThirdColorAt + 3, 6);
    QTest::newRow("transparency") << int(Transparency) << "150"
                                  << "Прозрачность 150 вне допустимых пределов: от 0 до 100."
                                  << "7" << theme.mid(ThirdColorAt, 8) + QByteArray(1, char(7));
}

void TestThemeOverview::inPlaceEditsWriteAndBadInputIsRefused()
{
    QFETCH(int, column);
    QFETCH(QString, bad);
    QFETCH(QString, reason);
    QFETCH(QString, good);
    QFETCH(QByteArray, written);
    auto form = Open();
    TThemeOverview* overview = Overview(form.get());
    auto* colours = Find<QTableView>(overview, "TV_Colors");
    const QByteArray before = form->Theme()->Bytes();

    // Row 2 is Цвет №3, the entry at ThirdColorAt. The returned editor is checked for null first,
    // as the cell might have closed or not opened at all.
    QLineEdit* editor = TypeInPlace(colours, 2, column, bad);
    QVERIFY2(editor && editor->isVisible(), "the refused cell stays open");
    QCOMPARE(editor->text(), bad);
    auto* message = Find<QLabel>(overview, "lbl_OverviewMessage");
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), reason);
    QCOMPARE(form->Theme()->Bytes(), before); // nothing written, no step, no status change
    QVERIFY(!Item(form.get(), "MM_Child_Undo")->isEnabled());
    QCOMPARE(form->Status(), ThemeStatus::Loaded);

    // Works on the editor left open by the refusal, without a new double-click. The refused text
    // is still in it and has to be selected to be replaced.
    editor->selectAll();
    QTest::keyClicks(editor, good);
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits, since the editor is closed and deleted through the event loop after Enter. The editor
    // pointer must not be used from here on.
    QTRY_VERIFY(!colours->viewport()->findChild<QLineEdit*>(QStringLiteral("ED_OverviewCell")));
    QCOMPARE(Bytes(form.get(), ThirdColorAt, 9), written);
    QCOMPARE(form->Status(), ThemeStatus::Changed);
    QVERIFY(!message->isVisible());
    QCOMPARE(UndoCaption(form.get()),
             column == Hex ? QStringLiteral("Отменить: цвет (Цвет №3)")
                           : QStringLiteral("Отменить: прозрачность (Цвет №3)"));
}

void TestThemeOverview::severalRowsTakeOneColourAndOneTransparencyInOneStep()
{
    auto form = Open();
    TThemeOverview* overview = Overview(form.get());
    auto* colours = Find<QTableView>(overview, "TV_Colors");
    const QByteArray before = form->Theme()->Bytes();
    // The clicks go to the description column, where they only select. The one with Ctrl adds the
    // third row to the first and makes it the current row, which decides the dialog's starting
    // colour below.
    QTest::mouseClick(colours->viewport(), Qt::LeftButton, {},
                      colours->visualRect(colours->model()->index(0, 1)).center());
    QTest::mouseClick(colours->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      colours->visualRect(colours->model()->index(2, 1)).center());
    QCOMPARE(colours->selectionModel()->selectedRows().size(), 2);

    Find<QSpinBox>(overview, "SB_OverviewTransparency")->setValue(40);
    Find<QPushButton>(overview, "Btn_OverviewSetTransparency")->click();
    QCOMPARE(Text(colours, 0, Transparency), QStringLiteral("40"));
    QCOMPARE(Text(colours, 2, Transparency), QStringLiteral("40"));
    // One caption with both entries: the two writes form a single step.
    QCOMPARE(UndoCaption(form.get()), QStringLiteral("Отменить: прозрачность (Цвет №1, Цвет №3)"));

    QColor startedAt;
    AnswerColorDialog(QColor(0x12, 0x34, 0x56), &startedAt);
    Find<QPushButton>(overview, "Btn_OverviewSetColor")->click();
    QVERIFY(ModalScriptDone());
    QCOMPARE(startedAt, QColor(0x0A, 0x0B, 0x0C)); // the colour of the row the user is on
    QCOMPARE(Bytes(form.get(), FirstColorAt, 3), QByteArray("\x56\x34\x12", 3));
    QCOMPARE(Bytes(form.get(), ThirdColorAt, 3), QByteArray("\x56\x34\x12", 3));
    QCOMPARE(UndoCaption(form.get()), QStringLiteral("Отменить: цвет (Цвет №1, Цвет №3)"));

    // One undo takes back both entries, and the table shows it at once.
    Item(form.get(), "MM_Child_Undo")->trigger();
    QCOMPARE(Text(colours, 0, Hex), QStringLiteral("102030"));
    QCOMPARE(Text(colours, 2, Hex), QStringLiteral("0A0B0C"));
    // The transparency was an earlier step, so it is still 40 after the colours have been taken
    // back.
    QCOMPARE(Text(colours, 2, Transparency), QStringLiteral("40"));
    Item(form.get(), "MM_Child_Undo")->trigger();
    // Comparing the whole theme shows that the two steps together changed nothing else.
    QCOMPARE(form->Theme()->Bytes(), before);
    QCOMPARE(Text(colours, 0, Transparency), QStringLiteral("25"));
    QVERIFY(!Item(form.get(), "MM_Child_Undo")->isEnabled()); // two steps in all
}

void TestThemeOverview::fontWeightCheckBoxWrites()
{
    auto form = Open();
    Pick(Find<QComboBox>(form.get(), "CB_FontBoldInFile"), 0);
    TThemeOverview* overview = Overview(form.get());
    // The table has to be on the current tab to be visible and take the key press.
    Find<QTabWidget>(overview, "PCtrl_Overview")->setCurrentIndex(1);
    auto* weights = Find<QTableView>(overview, "TV_FontWeights");
    // A plain QModelIndex does not follow changes of the model, and this one is read again after
    // the write; that works as long as the write leaves the row in its place.
    const QModelIndex bold = weights->model()->index(0, 2);
    weights->setCurrentIndex(bold);
    QTest::keyClick(weights, Qt::Key_Space); // as a click on the box
    // A weight is one byte, 1 for bold. The second byte belongs to the next entry, Пункты меню at
    // 0x3001, and must stay as it was.
    QCOMPARE(Bytes(form.get(), FontAt, 2), QByteArray("\x01", 1) + SampleTheme().mid(FontAt + 1, 1));
    QCOMPARE(bold.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(Find<QCheckBox>(form.get(), "CB_FontBold")->isChecked()); // the main window follows
    QCOMPARE(UndoCaption(form.get()), QStringLiteral("Отменить: жирность (Жирность №1)"));
    QCOMPARE(form->Status(), ThemeStatus::Changed);
}

void TestThemeOverview::pictureDoubleClickShowsItInTheMainWindow()
{
    auto form = Open();
    TThemeOverview* overview = Overview(form.get());
    Find<QTabWidget>(overview, "PCtrl_Overview")->setCurrentIndex(2);
    auto* pictures = Find<QListView>(overview, "LV_Pictures");
    // The double-click has to do three things in the main window: turn to the sheet of the
    // pictures, choose the entry in its list and show the picture in full size. The second entry
    // is taken, so that a mere default choice of the first would not pass.
    DoubleClick(pictures, pictures->model()->index(1, 0));
    QCOMPARE(Find<QTabWidget>(form.get(), "PCtrl")->currentWidget()->objectName(), QStringLiteral("TSheet_ThemesBG"));
    QCOMPARE(Find<QComboBox>(form.get(), "CB_EsciZ_Type")->currentText(), QStringLiteral("Обои набора"));
    QCOMPARE(Find<QLabel>(form.get(), "Img_RAW")->pixmap().size(), QSize(240, 320));
}

void TestThemeOverview::pictureDroppedOnAThumbnailIsFittedIntoItsEntry()
{
    auto form = Open();
    Pick(Find<QComboBox>(form.get(), "CB_EsciZ_Type"), 0); // the main window shows the entry's slot
    TThemeOverview* overview = Overview(form.get());
    Find<QTabWidget>(overview, "PCtrl_Overview")->setCurrentIndex(2);
    auto* pictures = Find<QListView>(overview, "LV_Pictures");
    const QPixmap thumbnailBefore = pictures->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>();

    // A square photo does not have the 3:4 shape of the entry, so it has to be fitted.
    QImage photo(300, 300, QImage::Format_RGB32);
    photo.fill(qRgb(200, 40, 80));
    const QString path = m_fixture.Write(QStringLiteral("photo.png"), Png(photo));
    QImage preview;
    // Keeps the preview before accepting, since the dialog may be gone afterwards. The test thus
    // compares with what the user was shown and needs no knowledge of how the photo is fitted.
    // preview is captured by reference and must live until the handler has run.
    WhenModal([&preview](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || dialog->objectName() != u"TFitPictureDialog") {
            modal->close();
            return;
        }
        preview = Find<QLabel>(dialog, "Img_FitPreview")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        dialog->accept();
    });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = pictures->visualRect(pictures->model()->index(0, 0)).center();
    // Drag and drop are sent as events straight to the viewport, in the order of a real one: the
    // enter has to be accepted before the drop follows. Both carry a pointer to data, which stays
    // alive through the test.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pictures->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pictures->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    // Waits, because the dialog need not open while the drop is still being delivered.
    QTRY_VERIFY(ModalScriptDone());
    QTRY_COMPARE(form->Status(), ThemeStatus::Changed);

    // Every pixel of the slot is the fitted preview's, and the main window's view shows it.
    QVERIFY(!preview.isNull());
    const QByteArray slot = Bytes(form.get(), PictureAt, SlotLength);
    const QRgb pixel = preview.pixel(120, 160);
    // Packs the pixel as 5 bits of red, 6 of green and 5 of blue. The photo's own colour 200, 40,
    // 80 gives 25, 10 and 10, so 0xC94A, stored low byte first as 4A C9.
    const quint16 value = quint16(qRed(pixel) >> 3 << 11 | qGreen(pixel) >> 2 << 5 | qBlue(pixel) >> 3);
    // Column 120 of row 160 is pixel 160 * 240 + 120 = 38520, at byte 77040 of the slot. This one
    // pixel is checked by its bytes; the rest of the picture is covered by comparing the main
    // window's view with the preview.
    QCOMPARE(quint8(slot[2 * (160 * 240 + 120)]), quint8(value & 0xFF));
    QCOMPARE(quint8(slot[2 * (160 * 240 + 120) + 1]), quint8(value >> 8));
    QCOMPARE(Find<QLabel>(form.get(), "Img_RAW")->pixmap().toImage().convertToFormat(QImage::Format_RGB32), preview);
    QVERIFY(pictures->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage()
            != thumbnailBefore.toImage()); // drawn again from the new bytes
    QCOMPARE(UndoCaption(form.get()), QStringLiteral("Отменить: картинка (Обои меню)"));
    Item(form.get(), "MM_Child_Undo")->trigger();
    // The slot covers the colour and font addresses, so the undo has to bring those back too; the
    // whole theme is compared.
    QCOMPARE(form->Theme()->Bytes(), SampleTheme());
}

void TestThemeOverview::mainWindowEditsAndUndoShowAtOnce()
{
    auto form = Open();
    auto* colours = Find<QTableView>(Overview(form.get()), "TV_Colors");
    Pick(Find<QComboBox>(form.get(), "CB_ColorInFile"), 1); // the second item is Цвет №3
    AnswerColorDialog(QColor(0xAB, 0xCD, 0xEF));
    // Choosing only sets the colour in the main window; the save button on the next line writes it
    // to the theme, and only then is the table checked.
    Find<QPushButton>(form.get(), "Btn_ChooseColor")->click();
    Find<QPushButton>(form.get(), "Btn_SaveColorToFile")->click();
    QCOMPARE(Text(colours, 2, Hex), QStringLiteral("ABCDEF"));
    QCOMPARE(colours->model()->index(2, Swatch).data(Qt::UserRole + 1).value<QColor>(), QColor(0xAB, 0xCD, 0xEF));
    Find<QSlider>(form.get(), "TB_Transp")->setValue(90);
    Find<QPushButton>(form.get(), "Btn_SaveTranspToMem")->click();
    QCOMPARE(Text(colours, 2, Transparency), QStringLiteral("90"));
    // Undo goes backwards through the two steps, transparency first and colour second, and redo
    // brings back the colour alone. The table is read right after each trigger, with no wait, so
    // it has to be refreshed before trigger returns.
    Item(form.get(), "MM_Child_Undo")->trigger();
    QCOMPARE(Text(colours, 2, Transparency), QStringLiteral("60"));
    Item(form.get(), "MM_Child_Undo")->trigger();
    QCOMPARE(Text(colours, 2, Hex), QStringLiteral("0A0B0C"));
    Item(form.get(), "MM_Child_Redo")->trigger();
    QCOMPARE(Text(colours, 2, Hex), QStringLiteral("ABCDEF"));
}

void TestThemeOverview::paletteGoesOutAndComesBack()
{
    auto form = Open();
    TThemeOverview* overview = Overview(form.get());
    auto* colours = Find<QTableView>(overview, "TV_Colors");
    const QString path = m_fixture.Path(QStringLiteral("autumn.gpl"));
    QString dialogName;
    AnswerFileDialog(m_fixture.Path(QStringLiteral("autumn")), nullptr, &dialogName); // the suffix is added
    Find<QPushButton>(overview, "Btn_ExportPalette")->click();
    QCOMPARE(dialogName, QStringLiteral("SD_Palette"));
    // Each colour takes three decimal numbers, right-aligned to three places, then a tab and the
    // description: 102030 is 16, 32, 48. The colour that the theme cannot hold is left out.
    QCOMPARE(QString::fromUtf8(ReadFile(path)),
             QStringLiteral("GIMP Palette\n"
                            "Name: theme\n"
                            " 16  32  48\tФон меню\n"
                            " 10  11  12\tТекст меню\n"));

    // Both colours changed in the theme, then the palette read back: one step puts both back.
    QTest::mouseClick(colours->viewport(), Qt::LeftButton, {},
                      colours->visualRect(colours->model()->index(0, 1)).center());
    QTest::mouseClick(colours->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      colours->visualRect(colours->model()->index(2, 1)).center());
    AnswerColorDialog(QColor(Qt::white));
    Find<QPushButton>(overview, "Btn_OverviewSetColor")->click();
    QCOMPARE(Text(colours, 0, Hex), QStringLiteral("FFFFFF"));

    QString changes;
    AnswerFileDialog(path, nullptr, &dialogName);
    // The second answer in line: one click on the import button opens the file dialog and then
    // this one, so the two are set up in that order.
    WhenModal([&changes](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || dialog->objectName() != u"TPaletteImportDialog") {
            modal->close();
            return;
        }
        changes = Find<QPlainTextEdit>(dialog, "Memo_PaletteChanges")->toPlainText();
        QVERIFY(Find<QLabel>(dialog, "lbl_PaletteSummary")->text().contains(u"autumn.gpl"));
        dialog->accept();
    });
    Find<QPushButton>(overview, "Btn_ImportPalette")->click();
    QVERIFY(ModalScriptDone());
    QCOMPARE(dialogName, QStringLiteral("OD_Palette"));
    // Lists only the two entries that differ, with the value in the theme before the arrow and the
    // palette's after it.
    QCOMPARE(changes, QStringLiteral("Цвет №1 (Фон меню): FFFFFF → 102030\nЦвет №3 (Текст меню): FFFFFF → 0A0B0C"));
    QCOMPARE(Text(colours, 0, Hex), QStringLiteral("102030"));
    QCOMPARE(Text(colours, 2, Hex), QStringLiteral("0A0B0C"));
    // The caption names the palette file instead of the entries, so the import is one step of its
    // own.
    QCOMPARE(UndoCaption(form.get()), QStringLiteral("Отменить: палитра (autumn.gpl)"));

    // A file that is no palette is refused with the reason, and nothing is written.
    const QString notPalette = m_fixture.Write(QStringLiteral("notes.gpl"), "just text\n");
    const QByteArray before = form->Theme()->Bytes();
    SeenBox seen;
    AnswerFileDialog(notPalette);
    AnswerBox(&seen);
    Find<QPushButton>(overview, "Btn_ImportPalette")->click();
    QCOMPARE(seen.caption, QStringLiteral("Information"));
    QCOMPARE(seen.text,
             QStringLiteral("Файл notes.gpl не прочитан как палитра.\r\nЭто не палитра GIMP: её первая "
                            "строка не «GIMP Palette»."));
    QCOMPARE(form->Theme()->Bytes(), before);
}

void TestThemeOverview::newThemeRefillsAndSizeAndPlaceAreKept()
{
    QRect placed;
    {
        auto form = Open();
        TThemeOverview* overview = Overview(form.get());
        overview->setGeometry(QRect(140, 120, 700, 450));
        // Read back from the window, so the later comparison uses the place it really reports and
        // not the one asked for.
        placed = overview->geometry();
        // A second theme: the overview follows it at once.
        QByteArray second = SampleTheme();
        // Stored as blue, green, red, so the table has to show 010203. The overview stays open
        // through the load and has to be refilled without being opened again.
        Put(second, FirstColorAt, QByteArray("\x03\x02\x01", 3));
        form->LoadTheme(m_fixture.WriteTheme(QStringLiteral("second.sty"), second));
        QCOMPARE(overview->windowTitle(), QStringLiteral("Обзор темы — second.sty"));
        QCOMPARE(Text(Find<QTableView>(overview, "TV_Colors"), 0, Hex), QStringLiteral("010203"));
        overview->close();
    }
    auto form = Open();
    QCOMPARE(Overview(form.get())->geometry(), placed);
}

QTEST_MAIN(TestThemeOverview)
#include "TestThemeOverview.moc"
