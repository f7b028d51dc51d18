/*
 * Checks that the captions of the main window and the About window are shown uncut, and that the
 * status label resizes with its text. Main windows come from one shared fixture. The caption tests
 * wait until the window is on screen, because layout may still change before that, and they pass
 * when the list from CutCaptions is empty. The font check gives the others their meaning: widths
 * measured in a substitute font would say nothing about the real one.
 */
#include "support/CaptionFit.h"
#include "support/FormFixture.h"
#include "ui/AboutProgramm_Unit.h"

#include <QFontInfo>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

// Every caption of every window whole, in the font the program uses; run at several scales.
class TestCaptionFit : public QObject
{
    Q_OBJECT

private slots:
    void theFormFontIsTahoma();
    void mainWindowShowsEveryCaptionWhole();
    void mainWindowWithAThemeShowsEveryCaptionWhole();
    void aboutWindowShowsEveryCaptionWhole();
    void labelsKeepTheirCornerAndHeightAndFollowTheirText();

private:
    FormFixture m_fixture;
};

// QFontInfo tells which font was really found, not the one asked for, so a machine without Tahoma
// fails here.
void TestCaptionFit::theFormFontIsTahoma()
{
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    QCOMPARE(QFontInfo(Find<QLabel>(form.get(), "lbl_ThemeName")->font()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(QFontInfo(Find<QLabel>(form.get(), "lbl_CurrentThemeStatus")->font()).bold(), true);
}

void TestCaptionFit::mainWindowShowsEveryCaptionWhole()
{
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QStringList cut = CutCaptions(form.get());
    // The list is also the failure message, one cut caption to a line.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestCaptionFit::mainWindowWithAThemeShowsEveryCaptionWhole()
{
    const std::unique_ptr<TMainForm> form =
        m_fixture.NewForm({m_fixture.WriteTheme(QStringLiteral("theme.sty"), PatternTheme(LargestTheme))});
    // Without this check, a theme that failed to load would leave the test repeating the
    // empty-window case.
    QVERIFY(form->Theme());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    Find<QSlider>(form.get(), "TB_Transp")->setValue(100); // the longest transparency caption
    const QStringList cut = CutCaptions(form.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestCaptionFit::aboutWindowShowsEveryCaptionWhole()
{
    TChildForm_AboutProgramm about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QStringList cut = CutCaptions(&about);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestCaptionFit::labelsKeepTheirCornerAndHeightAndFollowTheirText()
{
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm();
    auto* status = Find<QLabel>(form.get(), "lbl_CurrentThemeStatus");
    QCOMPARE(status->pos(), QPoint(88, 24));
    QCOMPARE(status->height(), 13);
    // The width of the text, give or take the pixel a bold font's overhang may add.
    const auto fitsItsText = [status] {
        const int needed = status->fontMetrics().horizontalAdvance(status->text());
        return status->width() >= needed && status->width() <= needed + 2;
    };
    QVERIFY(fitsItsText());
    const int notLoaded = status->width();
    const QString notLoadedText = status->text();

    // A longer text, set while the label is shown and while its page is hidden.
    status->setText(QStringLiteral("Не загружен, и ещё длиннее"));
    // The retry runs the event loop, so a resize that arrives a little later still counts.
    QTRY_VERIFY(fitsItsText());
    QVERIFY(status->width() > notLoaded);
    auto* tabs = Find<QTabWidget>(form.get(), "PCtrl");
    // Leaving page 0 hides the label, so the next text is set unseen; after the return the label
    // must be back at exactly its first width.
    tabs->setCurrentIndex(1);
    status->setText(notLoadedText);
    tabs->setCurrentIndex(0);
    QTRY_COMPARE(status->width(), notLoaded);
    QCOMPARE(status->pos(), QPoint(88, 24));
    QCOMPARE(status->height(), 13);
}

QTEST_MAIN(TestCaptionFit)
#include "TestCaptionFit.moc"
