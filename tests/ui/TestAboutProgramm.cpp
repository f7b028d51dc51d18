#include "ui/AboutProgramm_Unit.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <functional>

namespace {

// Shows the About window beside mainWindow as the menu does; while it is up, look() runs and
// then close() ends the showing. Both run inside the modal loop.
void ShowAndClose(TChildForm_AboutProgramm& about, const QWidget& mainWindow, const std::function<void()>& look,
                  const std::function<void()>& close)
{
    QTimer::singleShot(0, &about, [&] {
        look();
        close();
    });
    QTimer watchdog; // a showing that does not close must not hang the run
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &about, &QDialog::reject);
    watchdog.start(10000);
    ShowAboutBeside(about, &mainWindow);
    QVERIFY2(watchdog.isActive(), "the About window did not close");
}

QPushButton* Button(TChildForm_AboutProgramm& about)
{
    return about.findChild<QPushButton*>("Btn_CloseChildForm");
}

QPlainTextEdit* Memo(TChildForm_AboutProgramm& about)
{
    return about.findChild<QPlainTextEdit*>("Memo_AboutProgrammText");
}

} // namespace

class TestAboutProgramm : public QObject
{
    Q_OBJECT

private slots:
    void positionBesideTheMainWindow_data();
    void positionBesideTheMainWindow();
    void eachShowingFollowsTheMainWindow();
    void closesByTheButtonOrTheCloseBox_data();
    void closesByTheButtonOrTheCloseBox();
    void buttonHoldsTheFocusAtEveryOpening();
    void fixedWindowAndItsControls();
    void theTwentyFourLinesInOrder();
    void linesAreCentredInRightToLeftReadingOrder();
    void longerTextScrollsAndPointsOnlyAtRealPlaces();
};

void TestAboutProgramm::positionBesideTheMainWindow_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("the usual place") << QRect(100, 50, 617, 480) << QPoint(727, 50);
    QTest::newRow("the screen's corner") << QRect(0, 0, 640, 480) << QPoint(650, 0);
    QTest::newRow("partly off the screen: nothing pulls it back") << QRect(-700, -20, 617, 480) << QPoint(-73, -20);
    QTest::newRow("far right: it may leave the screen") << QRect(3000, 900, 617, 480) << QPoint(3627, 900);
}

void TestAboutProgramm::positionBesideTheMainWindow()
{
    QFETCH(QRect, mainFrame);
    QFETCH(QPoint, expected);
    QCOMPARE(AboutWindowPosition(mainFrame), expected);
}

void TestAboutProgramm::eachShowingFollowsTheMainWindow()
{
    QWidget mainWindow;
    mainWindow.move(100, 50);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // Outer width 617 with whatever frame the platform draws.
    mainWindow.resize(617 - (mainWindow.frameGeometry().width() - mainWindow.width()), 480);
    QTRY_COMPARE(mainWindow.frameGeometry().topLeft(), QPoint(100, 50));
    QTRY_COMPARE(mainWindow.frameGeometry().width(), 617);
    TChildForm_AboutProgramm about(&mainWindow);

    QPoint seen;
    QWidget* modal = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    const auto look = [&] {
        seen = about.frameGeometry().topLeft();
        modal = QApplication::activeModalWidget();
        modality = about.windowModality();
    };
    ShowAndClose(about, mainWindow, look, [&] { Button(about)->click(); });
    QCOMPARE(seen, QPoint(727, 50));
    QCOMPARE(modal, &about);
    QCOMPARE(modality, Qt::ApplicationModal); // the main window takes no input meanwhile
    QVERIFY(!about.isVisible());

    mainWindow.move(300, 120);
    ShowAndClose(about, mainWindow, look, [&] { Button(about)->click(); });
    QCOMPARE(seen, QPoint(927, 120));
}

void TestAboutProgramm::closesByTheButtonOrTheCloseBox_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("button") << false;
    QTest::newRow("close box") << true;
}

void TestAboutProgramm::closesByTheButtonOrTheCloseBox()
{
    QFETCH(bool, byCloseBox);
    QWidget mainWindow;
    mainWindow.show();
    TChildForm_AboutProgramm about(&mainWindow);
    bool shown = false;
    const auto close = [&] {
        if (byCloseBox)
            about.close(); // what the window's close box asks for
        else
            QTest::mouseClick(Button(about), Qt::LeftButton);
    };
    ShowAndClose(
        about, mainWindow, [&] { shown = about.isVisible(); }, close);
    QVERIFY(shown);
    QVERIFY(!about.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The same window shows again after either way of closing.
    ShowAndClose(
        about, mainWindow, [&] { shown = about.isVisible(); }, close);
    QVERIFY(shown);
}

void TestAboutProgramm::buttonHoldsTheFocusAtEveryOpening()
{
    QWidget mainWindow;
    mainWindow.show();
    TChildForm_AboutProgramm about(&mainWindow);
    QWidget* focusAtOpening = nullptr;
    QWidget* focusAfterTab = nullptr;
    int scrolled = 0;
    int lastBlockShown = -1;
    ShowAndClose(
        about, mainWindow,
        [&] {
            QTRY_VERIFY(about.isActiveWindow());
            focusAtOpening = QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            focusAfterTab = QApplication::focusWidget();
            // The lines below the memo's height are reached by the keyboard too.
            QTest::keyClick(Memo(about), Qt::Key_End, Qt::ControlModifier);
            scrolled = Memo(about)->verticalScrollBar()->value();
            if (Memo(about)->viewport()->rect().contains(Memo(about)->cursorRect()))
                lastBlockShown = Memo(about)->textCursor().blockNumber();
        },
        [&] { about.close(); });
    QCOMPARE(focusAtOpening, Button(about));
    QCOMPARE(focusAfterTab, Memo(about));
    QVERIFY(scrolled > 0);
    QCOMPARE(lastBlockShown, 23);

    // The memo held the focus when the window closed; the next opening gives it to the button.
    ShowAndClose(
        about, mainWindow,
        [&] {
            QTRY_VERIFY(about.isActiveWindow());
            focusAtOpening = QApplication::focusWidget();
            QTest::keyClick(focusAtOpening, Qt::Key_Return); // the button is the default one
        },
        [] {});
    QCOMPARE(focusAtOpening, Button(about));
    QVERIFY(!about.isVisible());
}

void TestAboutProgramm::fixedWindowAndItsControls()
{
    TChildForm_AboutProgramm about;
    QCOMPARE(about.objectName(), QStringLiteral("ChildForm_AboutProgramm"));
    QCOMPARE(about.windowTitle(), QStringLiteral("О Программе"));
    QCOMPARE(about.size(), QSize(406, 337));
    QCOMPARE(about.minimumSize(), QSize(406, 337));
    QCOMPARE(about.maximumSize(), QSize(406, 337));
    const Qt::WindowFlags flags = about.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(about.font().pixelSize(), 11);

    auto* title = about.findChild<QLabel*>("lbl_1");
    QVERIFY(title);
    // Its corner and height as designed; its width is its text's, as it sizes itself to its text.
    QCOMPARE(title->pos(), QPoint(80, 0));
    QCOMPARE(title->height(), 32);
    QCOMPARE(title->width(), title->fontMetrics().horizontalAdvance(title->text()));
    QCOMPARE(title->text(), QStringLiteral("Koravel"));
    QCOMPARE(title->font().families().value(0), QStringLiteral("Rosewood Std Regular"));
    QCOMPARE(title->font().pixelSize(), 27);
    QVERIFY(title->font().bold());
    QVERIFY(title->font().underline());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::red));

    QPlainTextEdit* memo = Memo(about);
    QVERIFY(memo);
    QCOMPARE(memo->geometry(), QRect(0, 40, 406, 249));
    QVERIFY(memo->isReadOnly());
    // Longer than its frame: a scroll bar shows the rest; the lines wrap, so none is wider than it.
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    QPushButton* button = Button(about);
    QVERIFY(button);
    QCOMPARE(button->geometry(), QRect(152, 304, 113, 25));
    QCOMPARE(button->text(), QString::fromUtf16(u"\u041E\u041A")); // Cyrillic О and К
    QVERIFY(button->isDefault());
}

void TestAboutProgramm::theTwentyFourLinesInOrder()
{
    TChildForm_AboutProgramm about;
    const QStringList lines = Memo(about)->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 24);
    QCOMPARE(Memo(about)->document()->blockCount(), 24);
    const QStringList fixed = {
        "О Программе",
        "============",
        "Koravel",
        "Версия: 1.0",
        "Программа предназначена для редактирования тем,",
        "созданных в телефонах компании SAMSUNG платформы QuallComm.",
        "(Поддержка U900, G400 (возможно и других моделей при наличие верной ",
        "карты темы))",
        "",
        "Благодарности:",
    };
    QCOMPARE(lines.mid(0, 10), fixed);
    for (int n = 10; n < 16; ++n) {
        QVERIFY2(lines[n].startsWith("  - ") && lines[n].indexOf(" - ", 4) > 4, qPrintable(lines[n]));
    }
    QVERIFY(lines[16].startsWith("(https://") && lines[16].endsWith(")"));
    QCOMPARE(lines[17], QString());
    QCOMPARE(lines[18], QStringLiteral("Разработано:"));
    for (int n = 19; n < 24; ++n)
        QVERIFY2(!lines[n].trimmed().isEmpty(), qPrintable(QString::number(n + 1)));
    QVERIFY(!Memo(about)->toPlainText().contains(u'@')); // no personal e-mail
}

void TestAboutProgramm::linesAreCentredInRightToLeftReadingOrder()
{
    TChildForm_AboutProgramm about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QPlainTextEdit* memo = Memo(about);
    QCOMPARE(memo->layoutDirection(), Qt::LeftToRight); // frame and scrolling stay unmirrored
    QCOMPARE(memo->document()->defaultTextOption().textDirection(), Qt::RightToLeft);

    const QTextBlock block = memo->document()->findBlockByNumber(9);
    QCOMPARE(block.text(), QStringLiteral("Благодарности:"));
    const QTextLine line = block.layout()->lineAt(0);
    QVERIFY(line.isValid());
    // Right to left, the colon at the logical end shows at the line's left end, while the word
    // keeps its letters' order from left to right.
    const qreal afterColon = line.cursorToX(14);
    const qreal firstLetter = line.cursorToX(0);
    const qreal lastLetter = line.cursorToX(12);
    QVERIFY2(afterColon < firstLetter && firstLetter < lastLetter,
             qPrintable(QStringLiteral("%1 %2 %3").arg(afterColon).arg(firstLetter).arg(lastLetter)));
    // Centred: as much room on the left of the text as on its right.
    const qreal room = line.width() - line.naturalTextWidth();
    QVERIFY(room > 0);
    QVERIFY2(qAbs(afterColon - line.x() - room / 2) <= 1.0,
             qPrintable(QStringLiteral("%1 %2 %3").arg(afterColon).arg(line.x()).arg(room)));
}

void TestAboutProgramm::longerTextScrollsAndPointsOnlyAtRealPlaces()
{
    TChildForm_AboutProgramm about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QPlainTextEdit* memo = Memo(about);
    QScrollBar* bar = memo->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible()); // the 24 lines are more than the frame holds
    QVERIFY(bar->maximum() > 0);
    QVERIFY(memo->viewport()->width() + bar->width() <= memo->width());
    bar->setValue(bar->maximum());
    const QPoint bottom(memo->viewport()->width() / 2, memo->viewport()->height() - 2);
    QCOMPARE(memo->cursorForPosition(bottom).blockNumber(), 23); // scrolled to the end, the last line shows

    // The one web address is that of a library the program uses; nothing names a page or a mailbox
    // that does not exist.
    const QString text = memo->toPlainText();
    QCOMPARE(text.count(QStringLiteral("://")), 1);
    QVERIFY(text.contains(QStringLiteral("(https://www.ijg.org)")));
    for (const char* made : {"example.", "страниц", "трекер"})
        QVERIFY2(!text.contains(QString::fromUtf8(made)), made);
}

QTEST_MAIN(TestAboutProgramm)
#include "TestAboutProgramm.moc"
