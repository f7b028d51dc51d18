// Faults from outside while the main window works: a disk that fills during a save, folders that
// cannot take a file, map files that go between the load and a selection, picture files that are
// cut, damaged, empty or lie about their size. Each case ends with the theme in memory and on disk
// as it was, and with the window still doing its work.

#include "pictures/BmpPicture.h"
#include "pictures/PictureImport.h"
#include "support/BmpFiles.h"
#include "support/Cp1251.h"
#include "support/FormFixture.h"
#include "support/FullDisk.h"
#include "support/ModalDriver.h"
#include "ui/MainUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

// A 24-bit BMP whose header says width x height and that holds rows of pixel data.
QByteArray Bmp24(int width, int height, int rows)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray pixels(qsizetype(stride) * rows, '\0');
    for (qsizetype i = 0; i < pixels.size(); ++i)
        pixels[i] = char(i * 13);
    return MakeBmp(width, height, 24, 0, {}, pixels);
}

struct MapCase
{
    const char* list;
    QString fileName;
    // A widget whose content shows that the list's change handler ran: a description memo, or the
    // picture view.
    const char* shownBy;
};

MapCase MapCaseOf(MapKind kind)
{
    switch (kind) {
    case MapKind::Colors:
        return {"CB_ColorInFile", MapFileName(kind), "Memo_ColorDesc"};
    case MapKind::FontBold:
        return {"CB_FontBoldInFile", MapFileName(kind), "Memo_FontBoldDesc"};
    case MapKind::Pictures:
        return {"CB_EsciZ_Type", MapFileName(kind), "Img_RAW"};
    }
    return {};
}

bool ShowsAnEntry(QWidget* form, const char* shownBy)
{
    QWidget* widget = Find<QWidget>(form, shownBy);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return !memo->toPlainText().isEmpty();
    if (auto* view = qobject_cast<QLabel*>(widget))
        return !view->pixmap().isNull();
    return false;
}

// The user's choice of the first or the second of two items, by keyboard, from whatever is chosen now.
void Choose(QComboBox* list, int index)
{
    if (list->currentIndex() == index)
        list->setCurrentIndex(1 - index); // the program's change: no choice, no handler
    QTest::keyClick(list, index == 0 ? Qt::Key_Home : Qt::Key_End);
}

// Two entries that every theme holds, with descriptions.
QByteArray TwoEntries(MapKind kind)
{
    if (kind == MapKind::Pictures)
        return Cp1251(QStringLiteral("0x9C4=Заставка\r\n0x26228=Главное меню\r\n"));
    return Cp1251(QStringLiteral("; two entries\r\n0x100=Первая запись\r\n0x200=Вторая запись\r\n"));
}

} // namespace

class TestFaultInjection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void saveOnAFullDiskKeepsThePreviousFile();
    void saveIntoAFolderThatTakesNoFile_data();
    void saveIntoAFolderThatTakesNoFile();
    void mapFileGoneBeforeASelection_data();
    void mapFileGoneBeforeASelection();
    void badPictureFilesChangeNothing_data();
    void badPictureFilesChangeNothing();

private:
    std::unique_ptr<TMainForm> OpenTheme();
    void CheckUsable(TMainForm* form);

    FormFixture m_fixture;
    QString m_opened;
};

void TestFaultInjection::cleanup()
{
    CheckModalScriptUsed();
}

std::unique_ptr<TMainForm> TestFaultInjection::OpenTheme()
{
    m_opened = m_fixture.WriteTheme(QStringLiteral("opened.sty"), PatternTheme(SmallestTheme));
    std::unique_ptr<TMainForm> form = m_fixture.NewForm({m_opened});
    if (!form->Theme())
        qWarning("the theme was not opened");
    return form;
}

// The theme in memory and on disk is the one opened, and a save still writes it whole.
void TestFaultInjection::CheckUsable(TMainForm* form)
{
    QVERIFY(form->isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(form->Theme());
    const QByteArray opened = PatternTheme(SmallestTheme);
    QCOMPARE(form->Theme()->Bytes(), opened);
    QCOMPARE(ReadFile(m_opened), opened);

    const QString copy = m_fixture.Path(QStringLiteral("copy-%1.sty").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    AnswerFileDialog(copy);
    Find<QPushButton>(form, "btn_SaveTheme")->click();
    QCOMPARE(form->Status(), ThemeStatus::Saved);
    QCOMPARE(ReadFile(copy), opened);
}

void TestFaultInjection::saveOnAFullDiskKeepsThePreviousFile()
{
    m_opened = m_fixture.WriteTheme(QStringLiteral("full-disk-opened.sty"), PatternTheme(SmallestTheme));
    const QString target = m_fixture.Path(QStringLiteral("full-disk-target.sty"));
    const QByteArray previous(5000, 'p');
    QVERIFY(WriteFile(target, previous));
    const QString afterwards = m_fixture.Path(QStringLiteral("full-disk-afterwards.sty"));
    const QStringList before = QDir(m_fixture.Path(QString())).entryList(QDir::Files);
    const std::unique_ptr<TMainForm> form = m_fixture.NewForm({m_opened});

    SeenBox seen;
    {
        FullDisk fullDisk;
        QVERIFY(fullDisk.Applied());
        AnswerFileDialog(m_fixture.Path(QStringLiteral("full-disk-target")));
        AnswerBox(nullptr, QMessageBox::Yes); // the name with ".sty" exists: replace it
        AnswerBox(&seen);
        Find<QPushButton>(form.get(), "btn_SaveTheme")->click();
    }
    QCOMPARE(seen.objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(seen.text, QStringLiteral("Stream write error"));
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    QVERIFY(form->isEnabled());
    QCOMPARE(ReadFile(target), previous);

    // Room on the disk again: the same window saves the same theme.
    AnswerFileDialog(afterwards);
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();
    QCOMPARE(form->Status(), ThemeStatus::Saved);
    QCOMPARE(ReadFile(afterwards), PatternTheme(SmallestTheme));
    // Nothing half-written is left beside them.
    QStringList after = QDir(m_fixture.Path(QString())).entryList(QDir::Files);
    after.removeOne(QFileInfo(afterwards).fileName());
    QCOMPARE(after, before);
}

void TestFaultInjection::saveIntoAFolderThatTakesNoFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("blocker"); // a plain file made where a folder is expected
    QTest::newRow("a missing folder") << m_fixture.Path(QStringLiteral("no-such-folder/theme.sty")) << QString();
    QTest::newRow("a file where the folder should be")
        << m_fixture.Path(QStringLiteral("plain-file/theme.sty")) << m_fixture.Path(QStringLiteral("plain-file"));
}

void TestFaultInjection::saveIntoAFolderThatTakesNoFile()
{
    QFETCH(QString, path);
    QFETCH(QString, blocker);
    if (!blocker.isEmpty())
        QVERIFY(WriteFile(blocker, "not a folder"));
    const std::unique_ptr<TMainForm> form = OpenTheme();
    QVERIFY(form->Theme());

    SeenBox seen;
    AnswerFileDialog(path);
    AnswerBox(&seen);
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();

    QCOMPARE(seen.objectName, QStringLiteral("ErrorBox"));
    QVERIFY2(seen.text.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)), qPrintable(seen.text));
    QCOMPARE(form->Status(), ThemeStatus::Loaded);
    QVERIFY(!QFileInfo::exists(path));
    CheckUsable(form.get());
}

void TestFaultInjection::mapFileGoneBeforeASelection_data()
{
    QTest::addColumn<MapKind>("kind");
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::addColumn<QString>("message"); // how the error box's text begins
    for (const MapKind kind : AllMapKinds) {
        const QString file = MapFileName(kind);
        QTest::newRow(qPrintable(file + QStringLiteral(" removed")))
            << kind << false << QStringLiteral("File not found");
        QTest::newRow(qPrintable(file + QStringLiteral(" turned into a folder")))
            << kind << true << QStringLiteral("Cannot open file \"%1\". Is a directory").arg(m_fixture.MapFile(file));
    }
}

// The list was built at the load; its map file is read again at each selection and is gone by then.
void TestFaultInjection::mapFileGoneBeforeASelection()
{
    QFETCH(MapKind, kind);
    QFETCH(bool, folderInItsPlace);
    QFETCH(QString, message);
    const MapCase map = MapCaseOf(kind);
    const QString mapPath = m_fixture.MapFile(map.fileName);
    QVERIFY(WriteFile(mapPath, TwoEntries(kind)));
    const std::unique_ptr<TMainForm> form = OpenTheme();
    QVERIFY(form->Theme());
    auto* list = Find<QComboBox>(form.get(), map.list);
    QVERIFY(list);
    QCOMPARE(list->count(), 2);

    Choose(list, 0); // with the map file in place
    QCOMPARE(list->currentIndex(), 0);
    QVERIFY(ShowsAnEntry(form.get(), map.shownBy));

    QVERIFY(QFile::remove(mapPath));
    if (folderInItsPlace)
        QVERIFY(PutFolderInPlaceOf(mapPath));
    SeenBox seen;
    AnswerBox(&seen);
    Choose(list, 1);
    QVERIFY(ModalScriptDone());
    QCOMPARE(seen.objectName, QStringLiteral("ErrorBox"));
    QVERIFY2(seen.text.startsWith(message), qPrintable(seen.text));
    QCOMPARE(form->Status(), ThemeStatus::Loaded);

    // The map file back in place: the next selection shows its entry again.
    if (folderInItsPlace)
        QVERIFY(QDir().rmdir(mapPath));
    QVERIFY(WriteFile(mapPath, TwoEntries(kind)));
    Choose(list, 0);
    QCOMPARE(list->currentIndex(), 0);
    QVERIFY(ShowsAnEntry(form.get(), map.shownBy));
    CheckUsable(form.get());
}

void TestFaultInjection::badPictureFilesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message"); // how the box's text begins
    const QByteArray whole = Bmp24(240, 320, 320);
    const auto unreadable = [this](const char* name, const QString& reason) {
        return CannotDecodePictureText(m_fixture.Path(QLatin1String(name)), reason);
    };
    QTest::newRow("BMP cut short") << "cut.bmp" << whole.left(whole.size() / 2) << "ErrorBox"
                                   << unreadable("cut.bmp", ShortBitmapDataText());
    QTest::newRow("BMP of headers only") << "headers.bmp" << whole.left(54) << "ErrorBox"
                                         << unreadable("headers.bmp", ShortBitmapDataText());
    QTest::newRow("damaged BMP") << "damaged.bmp" << QByteArray("BM\x01\x02 not a bitmap") << "ErrorBox"
                                 << unreadable("damaged.bmp", BadBitmapHeaderText());
    QTest::newRow("not a JPEG") << "damaged.jpg" << whole << "ErrorBox"
                                << unreadable("damaged.jpg", QStringLiteral("Это не картинка JPEG."));
    QTest::newRow("JPEG cut inside its header") << "cut.jpg" << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)
                                                << "ErrorBox" << unreadable("cut.jpg", QString());
    QTest::newRow("empty BMP") << "empty.bmp" << QByteArray() << "InfoBox" << WrongPictureSizeText(QSize(0, 0));
    QTest::newRow("empty JPEG") << "empty.jpg" << QByteArray() << "InfoBox" << WrongPictureSizeText(QSize(0, 0));
    QTest::newRow("BMP lying about its size")
        << "lying.bmp" << Bmp24(30000, 30000, 0) << "InfoBox" << WrongPictureSizeText(QSize(30000, 30000));
    QTest::newRow("missing file") << "missing.bmp" << QByteArray() << "ErrorBox"
                                  << QStringLiteral("Cannot open file \"%1\".").arg(m_fixture.Path("missing.bmp"));
}

void TestFaultInjection::badPictureFilesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, box);
    QFETCH(QString, message);
    const QString path = m_fixture.Path(name);
    if (name != u"missing.bmp")
        QVERIFY(WriteFile(path, content));
    const std::unique_ptr<TMainForm> form = OpenTheme();
    QVERIFY(form->Theme());
    auto* open = Find<QPushButton>(form.get(), "btn_OpnImg");
    auto* view = Find<QLabel>(form.get(), "Img_RAW");
    auto* save = Find<QPushButton>(form.get(), "btn_SaveImgToMem");
    QVERIFY(open && view && save);

    SeenBox seen;
    AnswerFileDialog(path);
    AnswerBox(&seen);
    open->click();
    QVERIFY(ModalScriptDone());
    QCOMPARE(seen.objectName, box);
    QVERIFY2(seen.text.startsWith(message), qPrintable(seen.text));
    QVERIFY(view->pixmap().isNull());
    QVERIFY(!save->isEnabled());
    QCOMPARE(form->Status(), ThemeStatus::Loaded);

    // A sound picture imports into the same window.
    const QString good = m_fixture.Path(QStringLiteral("good.bmp"));
    QVERIFY(WriteFile(good, Bmp24(240, 320, 320)));
    AnswerFileDialog(good);
    open->click();
    QVERIFY(!view->pixmap().isNull());
    CheckUsable(form.get());
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestFaultInjection test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestFaultInjection.moc"
