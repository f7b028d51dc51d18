// The command-line tool and the window make the same theme, byte for byte, from the same edits: random
// edits made once through the window's real controls and dialogs and once through koravel-cli.

#include "support/EntryLists.h"
#include "support/FormFixture.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTest>

namespace {

// The edits of one round; an unset part is left alone by both.
struct Edits
{
    QString name;
    QString clock;
    std::optional<QString> dial; // a file name; an empty one removes the dial screen
    int colorEntry = 0; // counted from 1; 0 for no colour edit
    QColor color;
    // May name the same entry as colorEntry; the transparency then has to be applied to the colour
    // just written.
    int transparencyEntry = 0;
    int transparency = 0;
    int boldEntry = 0;
    bool bold = false;
    int pictureEntry = 0;
    QString picture; // a 240x320 BMP file, or any picture when fitted
    QString fit; // a way to fit ("fill", "fit", "stretch"); empty: the 240x320 import
    // Set only together with a way to fit.
    bool dither = false;
};

// Letters of both alphabets, so that byte counts and character counts differ.
QString RandomText(QRandomGenerator& random, int maxBytes, const QString& letters)
{
    // Letters are added until the next one would break the byte limit, or earlier by a chance of
    // one in maxBytes after each letter, so lengths vary. With a limit of 99, a text of 98 bytes
    // still takes "a", but a two-byte "Ж" would make 100, and the text is returned as it is.
    QString text;
    while (true) {
        const QChar next = letters[random.bounded(int(letters.size()))];
        if ((text + next).toUtf8().size() > maxBytes)
            return text;
        text += next;
        if (random.bounded(maxBytes) == 0)
            return text;
    }
}

// click() does nothing on a disabled button, so the state is checked first; otherwise a skipped
// edit would show up only later, as a difference between the two themes.
void PressButton(QWidget* form, const char* name)
{
    auto* button = Find<QPushButton>(form, name);
    QVERIFY2(button->isEnabled(), name);
    button->click();
}

} // namespace

class TestCliMatchesWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each row is one seed, and the seed fixes all the edits of its round.
    void sameEditsGiveTheSameTheme_data();
    void sameEditsGiveTheSameTheme();

private:
    void EditInWindow(const QString& theme, const Edits& edits, const QString& out);
    void EditWithCli(const QString& theme, const Edits& edits, const QString& out);

    // One fixture serves all rounds. The input theme and the maps are written anew each time,
    // while the results carry the seed in their names.
    FormFixture m_fixture;
};

void TestCliMatchesWindow::sameEditsGiveTheSameTheme_data()
{
    QTest::addColumn<quint32>("seed");
    // Odd seeds import a 240x320 BMP and even ones a fitted PNG, so six rounds run each way three
    // times.
    for (quint32 seed = 1; seed <= 6; ++seed)
        QTest::addRow("round %u", seed) << seed;
}

// Makes the edits through the controls, then saves under a new name. Answers to dialogs are set up
// before the click that opens the dialog, because a modal dialog keeps that click from returning
// until it is closed.
void TestCliMatchesWindow::EditInWindow(const QString& theme, const Edits& edits, const QString& out)
{
    const auto form = m_fixture.NewForm({theme});
    QWidget* w = form.get();
    QCOMPARE(form->Status(), ThemeStatus::Loaded);

    Find<QLineEdit>(w, "ED_ThemeName")->setText(edits.name);
    PressButton(w, "Btn_SaveThemeName");
    AnswerFileDialog(m_fixture.Path(edits.clock));
    PressButton(w, "btn_OpenWallpaperFile");
    PressButton(w, "Btn_SaveClockName");
    // The three states of the dial: an empty name clears it, a name replaces it through the file
    // dialog, and an unset one touches no control.
    if (edits.dial && edits.dial->isEmpty()) {
        PressButton(w, "btn_ClearDialPath");
    } else if (edits.dial) {
        Find<QCheckBox>(w, "CBox_IsAddNewDialPath")->setChecked(true);
        AnswerFileDialog(m_fixture.Path(*edits.dial));
        PressButton(w, "btn_OpenDialFile");
        PressButton(w, "Btn_SaveDialName");
    }

    // The colour is captured by value, as the handler runs later, from inside the click on
    // Btn_ChooseColor.
    WhenModal([color = edits.color](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        dialog->setCurrentColor(color);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    PressButton(w, "Btn_ChooseColor");
    // Entries are counted from 1 in Edits, as on the command line, but from 0 in the box: entry 1
    // is index 0.
    Pick(Find<QComboBox>(w, "CB_ColorInFile"), edits.colorEntry - 1);
    PressButton(w, "Btn_SaveColorToFile");
    // The transparency follows the saved colour, the order in which EditWithCli names the two
    // options. This matters when both edits fall on the same entry.
    Pick(Find<QComboBox>(w, "CB_ColorInFile"), edits.transparencyEntry - 1);
    Find<QSlider>(w, "TB_Transp")->setValue(edits.transparency);
    PressButton(w, "Btn_SaveTranspToMem");

    Pick(Find<QComboBox>(w, "CB_FontBoldInFile"), edits.boldEntry - 1);
    auto* bold = Find<QCheckBox>(w, "CB_FontBold");
    // For example, a checked box that is to stay checked is clicked off and on again, while an
    // unchecked one that is to be checked needs a single click.
    if (bold->isChecked() == edits.bold)
        bold->click(); // the save button comes on with a change of the box, so change it twice
    bold->click();
    QCOMPARE(bold->isChecked(), edits.bold);
    PressButton(w, "Btn_SaveFontBoldToFile");

    Pick(Find<QComboBox>(w, "CB_EsciZ_Type"), edits.pictureEntry - 1);
    // Serves both branches, since the plain import and the fitted one each ask for a file first.
    // The fitted import then opens a second dialog, which the handler below answers.
    AnswerFileDialog(edits.picture);
    if (edits.fit.isEmpty()) {
        PressButton(w, "btn_OpnImg");
    } else {
        WhenModal([fit = edits.fit, dither = edits.dither](QWidget* modal) {
            const char* mode = fit == "fill" ? "RB_FitFill" : fit == "fit" ? "RB_FitWhole" : "RB_FitStretch";
            Find<QRadioButton>(modal, mode)->click();
            Find<QCheckBox>(modal, "CBox_FitDither")->setChecked(dither);
            QMetaObject::invokeMethod(modal, "accept");
        });
        w->findChild<QAction*>(QStringLiteral("MM_Child_ImportFitted"))->trigger();
    }
    PressButton(w, "btn_SaveImgToMem");

    AnswerFileDialog(out);
    PressButton(w, "btn_SaveTheme");
    QVERIFY(ModalScriptDone());
    QCOMPARE(form->Status(), ThemeStatus::Saved);
}

// Makes the same edits in two runs: "set" writes the texts, colours and weight to a file in
// between, and "import-picture" reads that file and writes the final theme.
void TestCliMatchesWindow::EditWithCli(const QString& theme, const Edits& edits, const QString& out)
{
    const QString edited = out + QStringLiteral(".set.sty");
    // Name and clock are joined to their options with "=", because a random name may begin with
    // "-" and must not be taken for an option.
    QStringList set {"set",
                     theme,
                     "-o",
                     edited,
                     "--maps",
                     m_fixture.ProgramFolder(),
                     "--name=" + edits.name,
                     "--clock=" + edits.clock};
    if (edits.dial)
        set << (edits.dial->isEmpty() ? QStringLiteral("--no-dial") : "--dial=" + *edits.dial);
    // QColor::name() gives "#12ab34" and mid(1) drops the "#", so an edit of entry 2 is passed as
    // "2=12ab34". The bold flag is passed as 0 or 1.
    set << "--color" << QStringLiteral("%1=%2").arg(edits.colorEntry).arg(edits.color.name().mid(1)) << "--transparency"
        << QStringLiteral("%1=%2").arg(edits.transparencyEntry).arg(edits.transparency) << "--bold"
        << QStringLiteral("%1=%2").arg(edits.boldEntry).arg(int(edits.bold));
    // execute() returns a negative number when the tool cannot be started or crashes, so comparing
    // with 0 covers these cases too.
    QCOMPARE(QProcess::execute(QStringLiteral(KORAVEL_CLI), set), 0);
    QStringList import {"import-picture",
                        edited,
                        "--entry",
                        QString::number(edits.pictureEntry),
                        edits.picture,
                        "-o",
                        out,
                        "--maps",
                        m_fixture.ProgramFolder()};
    if (!edits.fit.isEmpty())
        import << "--fit" << edits.fit;
    if (edits.dither)
        import << "--dither";
    QCOMPARE(QProcess::execute(QStringLiteral(KORAVEL_CLI), import), 0);
}

void TestCliMatchesWindow::sameEditsGiveTheSameTheme()
{
    QFETCH(quint32, seed);
    // A fixed seed makes a failing round repeatable. All edits draw from this one generator in
    // turn, so adding or moving a draw changes every edit after it.
    QRandomGenerator random(seed);

    QByteArray bytes = PatternTheme(LargestTheme);
    const QByteArray dial = "/Media/Images/Wallpaper/old dial.swf"; // so that it can be removed
    // The 256-byte field is cleared before the path is written into it: the path takes 36 bytes
    // and the other 220 stay zero. Both replacements keep the length, so nothing behind the field
    // moves.
    bytes.replace(1287, 256, QByteArray(256, '\0'));
    bytes.replace(1287, dial.size(), dial);
    // The addresses named in fontbold.map below. The bytes start as 0, 1 or 2, so a round may also
    // meet a flag that is neither 0 nor 1.
    for (const qint64 flag : {0x300, 0x301, 0x302})
        bytes[flag] = char(random.bounded(3));
    const QString theme = m_fixture.WriteTheme(QStringLiteral("theme.sty"), bytes);
    // Three entries in each map, which is why the entry numbers below are drawn from 1 to 3. The
    // Cyrillic names are shown in the boxes only; the edits go by position.
    QVERIFY(WriteMapFile(m_fixture.MapFile("colors.map"), "0x100=Фон\r\n0x110=Текст\r\n0x120=Рамка\r\n"));
    QVERIFY(WriteMapFile(m_fixture.MapFile("fontbold.map"), "0x300=Заголовок\r\n0x301=Меню\r\n0x302=Часы\r\n"));
    QVERIFY(WriteMapFile(m_fixture.MapFile("pictures.map"), "0xA04=Меню\r\n0x26228=Ожидание\r\n0x4BA4C=Звонок\r\n"));

    QImage picture(240, 320, QImage::Format_RGB32);
    // Random opaque pixels, so that a shifted, flipped or differently rounded import cannot go
    // unnoticed.
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x)
            picture.setPixel(x, y, random.generate() | 0xFF000000);
    }
    Edits edits;
    edits.picture = m_fixture.Path(QStringLiteral("picture.bmp"));
    QVERIFY(picture.save(edits.picture, "BMP"));
    if (seed % 2 == 0) { // every other round a picture of another size and format, fitted
        const QStringList fits {"fill", "fit", "stretch"};
        edits.fit = fits[random.bounded(3)];
        edits.dither = random.bounded(2) == 1;
        edits.picture = m_fixture.Path(QStringLiteral("picture-%1.png").arg(seed));
        // 300 to 499 pixels wide and 200 to 299 high: lying rather than standing like the 240x320
        // target, so the ways to fit have different work to do.
        QVERIFY(picture.scaled(300 + random.bounded(200), 200 + random.bounded(100)).save(edits.picture, "PNG"));
    }
    const QString nameLetters = QStringLiteral("abcxyzABC019_-. ЖжЯяЁё");
    const QString fileLetters = QStringLiteral("abcxyzABC019_ЖжЯяЁё"); // nothing a dialog would trim
    edits.name = RandomText(random, 99, nameLetters);
    // The ending takes 4 of the 51 bytes, which leaves 47 for the random part.
    edits.clock = RandomText(random, 51 - 4, fileLetters) + QStringLiteral(".swf");
    // 0 leaves the dial unset and so untouched, 1 gives it a new name, and 2 sets an empty name,
    // which removes it.
    const int dialChoice = random.bounded(3);
    if (dialChoice == 1)
        edits.dial = RandomText(random, 51 - 4, fileLetters) + QStringLiteral(".swf");
    else if (dialChoice == 2)
        edits.dial = QString();
    // The upper bound is excluded, so this gives 1, 2 or 3.
    edits.colorEntry = random.bounded(1, 4);
    edits.color = QColor::fromRgb(random.generate() & 0xFFFFFF);
    edits.transparencyEntry = random.bounded(1, 4);
    edits.transparency = random.bounded(101);
    edits.boldEntry = random.bounded(1, 4);
    edits.bold = random.bounded(2) == 1;
    edits.pictureEntry = random.bounded(1, 4);

    const QString byWindow = m_fixture.Path(QStringLiteral("window-%1.sty").arg(seed));
    const QString byCli = m_fixture.Path(QStringLiteral("cli-%1.sty").arg(seed));
    EditInWindow(theme, edits, byWindow);
    EditWithCli(theme, edits, byCli);
    const QByteArray windowBytes = ReadFile(byWindow);
    QCOMPARE(windowBytes.size(), LargestTheme);
    // Two tools that both changed nothing would agree as well, so the result must differ from the
    // input.
    QVERIFY(windowBytes != bytes);
    QVERIFY(ReadFile(byCli) == windowBytes);
}

// The form and its dialogs are widgets, so this test needs the full application object, unlike the
// tests that only start the tool.
QTEST_MAIN(TestCliMatchesWindow)
#include "TestCliMatchesWindow.moc"
