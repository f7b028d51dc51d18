// Faults from outside while the main window works: a disk that fills during a save, folders that
// cannot take a file, map files that go between the load and a selection, picture files that are
// cut, damaged, empty or lie about their size. Each case ends with the theme in memory and on disk
// as it was, and with the window still doing its work.

#include "FormFixture.h"
#include "MainUnit.h"
#include "ModalDriver.h"
#include "PictureImport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The test program runs itself again with this variable set to "opened|target|afterwards" to save
// on a nearly full disk.
constexpr char FullDiskChild[] = "KORAVEL_FULL_DISK_CHILD";
constexpr rlim_t FullDiskBytes = 4096;

QByteArray Cp1251(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// A 24-bit BMP whose header says width x height and that holds rows of pixel data.
QByteArray Bmp24(int width, int height, int rows)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray bytes(54, '\0');
    auto put32 = [&bytes](int offset, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = char(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, quint32(54 + stride * rows));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    bytes[26] = 1;
    bytes[28] = 24;
    QByteArray pixels(qsizetype(stride) * rows, '\0');
    for (qsizetype i = 0; i < pixels.size(); ++i)
        pixels[i] = char(i * 13);
    return bytes + pixels;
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
    case MapKind::Colors: return {"CB_ColorInFile", MapFileName(kind), "Memo_ColorDesc"};
    case MapKind::FontBold: return {"CB_FontBoldInFile", MapFileName(kind), "Memo_FontBoldDesc"};
    case MapKind::Pictures: return {"CB_EsciZ_Type", MapFileName(kind), "Img_RAW"};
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

// Answers the next file dialog with a path, as AnswerFileDialog does, after dropping the file that its
// list still shows picked from the last time (the dialogs are made once, and a save picks the name it
// saved under): a picked file wins over a typed name, and typing replaces the pick only while the
// name field has the focus, which it does not get offscreen.
void AnswerFileDialogAfresh(const QString& path)
{
    WhenModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
            if (view->selectionModel())
                view->selectionModel()->clear();
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Two entries that every theme holds, with descriptions.
QByteArray TwoEntries(MapKind kind)
{
    if (kind == MapKind::Pictures)
        return Cp1251(QStringLiteral("0x9C4=Заставка\r\n0x26228=Главное меню\r\n"));
    return Cp1251(QStringLiteral("; two entries\r\n0x100=Первая запись\r\n0x200=Вторая запись\r\n"));
}

// The child's side of the full-disk save: it may write at most FullDiskBytes to any file, as on a
// disk that is nearly full. It prints what the window showed and exits 0 when the window stayed usable.
int SaveOnAFullDisk(const QStringList& paths, int argc, char** argv)
{
    std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of ending the process
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t hard = limit.rlim_max;
    limit.rlim_cur = FullDiskBytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 10;

    QApplication app(argc, argv);
    FormFixture fixture;
    const std::unique_ptr<TMainForm> form = fixture.NewForm({paths[0]});
    if (!form->Theme())
        return 11;

    SeenBox seen;
    AnswerFileDialogAfresh(paths[1]);
    AnswerBox(nullptr, QMessageBox::Yes); // the name with ".sty" exists: replace it
    AnswerBox(&seen);
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();
    std::printf("%s|%s|status %d|enabled %d\n", qPrintable(seen.objectName), qPrintable(seen.text),
                int(form->Status()), int(form->isEnabled()));

    // Room on the disk again: the same window saves the same theme.
    limit.rlim_cur = hard;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 12;
    AnswerFileDialogAfresh(paths[2]);
    Find<QPushButton>(form.get(), "btn_SaveTheme")->click();
    std::printf("afterwards: status %d\n", int(form->Status()));
    std::fflush(stdout);
    return ModalScriptDone() ? 0 : 13;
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
    const bool done = ModalScriptDone();
    ModalScriptReset();
    QVERIFY2(done, "a queued dialog answer was not used");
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
    AnswerFileDialogAfresh(copy);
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

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(FullDiskChild),
                       QStringList {m_opened, m_fixture.Path(QStringLiteral("full-disk-target")), afterwards}.join(u'|'));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(QStringLiteral("exit %1: %2").arg(child.exitCode()).arg(output)));

    QVERIFY2(output.contains(QStringLiteral("ErrorBox|Stream write error|status %1|enabled 1").arg(int(ThemeStatus::Loaded))),
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("afterwards: status %1").arg(int(ThemeStatus::Saved))), qPrintable(output));
    QCOMPARE(ReadFile(target), previous);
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
    AnswerFileDialogAfresh(path);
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
        QTest::newRow(qPrintable(file + QStringLiteral(" removed"))) << kind << false << QStringLiteral("File not found");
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
        QVERIFY(QDir().mkdir(mapPath));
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
    QTest::newRow("BMP cut short") << "cut.bmp" << whole.left(whole.size() / 2) << "ErrorBox" << "Bitmap image is not valid";
    QTest::newRow("BMP of headers only") << "headers.bmp" << whole.left(54) << "ErrorBox" << "Bitmap image is not valid";
    QTest::newRow("damaged BMP") << "damaged.bmp" << QByteArray("BM\x01\x02 not a bitmap") << "ErrorBox"
                                 << "Bitmap image is not valid";
    QTest::newRow("not a JPEG") << "damaged.jpg" << whole << "ErrorBox" << "JPEG error #";
    QTest::newRow("JPEG cut inside its header") << "cut.jpg" << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)
                                                << "ErrorBox" << "JPEG error #";
    QTest::newRow("empty BMP") << "empty.bmp" << QByteArray() << "InfoBox" << WrongPictureSizeText(QSize(0, 0));
    QTest::newRow("empty JPEG") << "empty.jpg" << QByteArray() << "InfoBox" << WrongPictureSizeText(QSize(0, 0));
    QTest::newRow("BMP lying about its size") << "lying.bmp" << Bmp24(30000, 30000, 0) << "InfoBox"
                                              << WrongPictureSizeText(QSize(30000, 30000));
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
    AnswerFileDialogAfresh(path);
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
    AnswerFileDialogAfresh(good);
    open->click();
    QVERIFY(!view->pixmap().isNull());
    CheckUsable(form.get());
}

int main(int argc, char** argv)
{
    if (const QByteArray paths = qgetenv(FullDiskChild); !paths.isEmpty())
        return SaveOnAFullDisk(QString::fromUtf8(paths).split(u'|'), argc, argv);
    QApplication app(argc, argv);
    TestFaultInjection test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestFaultInjection.moc"
