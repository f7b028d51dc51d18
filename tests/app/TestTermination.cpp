// The roads out that the user does not take through the window: SIGTERM, SIGHUP and SIGINT end the
// program as a close does, with status 0, after keeping the edited theme's copy; SIGKILL leaves the
// copy that the timer wrote. The signals go to real child processes of this test: the real program,
// and this test program started again as an edited window, wired as the program wires its window.

#include "desktop/SingleInstance.h"
#include "editors/UnsavedCopy.h"
#include "support/ThemeFixtures.h"
#include "ui/MainUnit.h"
#include "ui/Termination.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

static const char EditedWindowRole[] = "--edited-window";

// The child: a window opened on the theme, one edit made through its controls, and the theme's bytes
// in memory written to a file for the parent; then it runs until a signal ends it.
static int RunEditedWindow(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QString theme = QString::fromLocal8Bit(argv[2]);
    const QString memory = QString::fromLocal8Bit(argv[3]);
    TMainForm window(QString::fromLocal8Bit(argv[4]), theme);
    CloseOnTermination(&window);
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("ED_ThemeName"))->setText(QStringLiteral("Изменённая"));
    window.findChild<QPushButton*>(QStringLiteral("Btn_SaveThemeName"))->click();
    if (!window.Theme() || !WriteFile(memory, window.Theme()->Bytes()))
        return 2;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

class TestTermination : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aSignalClosesTheWindowAndKeepsTheCopy_data();
    void aSignalClosesTheWindowAndKeepsTheCopy();
    void aKillLeavesTheTimersCopy();
    void theProgramEndsWithStatusZero_data();
    void theProgramEndsWithStatusZero();

private:
    // The edited window, started and ready; the bytes its theme holds are in MemoryPath().
    void StartEditedWindow(QProcess& child);
    [[nodiscard]] QString MemoryPath() const { return m_dir->filePath(QStringLiteral("memory.sty")); }
    [[nodiscard]] QProcessEnvironment Environment() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_theme;
};

void TestTermination::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    for (const char* folder : {"runtime", "config", "state", "data/koravel/maps", "program"})
        QVERIFY(QDir().mkpath(m_dir->filePath(QLatin1String(folder))));
    QFile::setPermissions(m_dir->filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char* map : {"colors.map", "fontbold.map", "pictures.map"}) {
        QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("program/")) + QLatin1String(map), QByteArray()));
        QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("data/koravel/maps/")) + QLatin1String(map), QByteArray()));
    }
    m_theme = m_dir->filePath(QStringLiteral("осень.sty"));
    QVERIFY(WriteFile(m_theme, PatternTheme(SmallestTheme)));
    // The same folders here, for KeptCopies and the program's activation socket.
    qputenv("XDG_STATE_HOME", m_dir->filePath(QStringLiteral("state")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_dir->filePath(QStringLiteral("runtime")).toUtf8());
}

QProcessEnvironment TestTermination::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), m_dir->filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_dir->filePath(QStringLiteral("none")));
    return environment;
}

void TestTermination::StartEditedWindow(QProcess& child)
{
    child.setProcessEnvironment(Environment());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(EditedWindowRole), m_theme, MemoryPath(), m_dir->filePath(QStringLiteral("program"))});
    QVERIFY(child.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine() || child.state() == QProcess::NotRunning, 20000);
    QCOMPARE(child.readLine(), QByteArray("ready\n"));
}

void TestTermination::aSignalClosesTheWindowAndKeepsTheCopy_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM, as at logout") << int(SIGTERM);
    QTest::newRow("SIGHUP, as when the terminal closes") << int(SIGHUP);
    QTest::newRow("SIGINT, as with Ctrl+C") << int(SIGINT);
}

void TestTermination::aSignalClosesTheWindowAndKeepsTheCopy()
{
    QFETCH(int, signalNumber);
    QProcess child;
    StartEditedWindow(child);
    if (QTest::currentTestFailed())
        return;
    // At once, before the timer's copy is due: the close itself keeps it.
    QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    const std::vector<KeptCopy> copies = KeptCopies();
    QCOMPARE(copies.size(), std::size_t(1));
    QCOMPARE(ReadFile(copies[0].path), ReadFile(MemoryPath()));
    QCOMPARE(copies[0].note.theme, m_theme);
    QVERIFY(ReadFile(MemoryPath()) != ReadFile(m_theme)); // an edit was kept, the file left as it was
}

void TestTermination::aKillLeavesTheTimersCopy()
{
    QProcess child;
    StartEditedWindow(child);
    if (QTest::currentTestFailed())
        return;
    // A kill can come at any moment; a second after the edit the copy is on disk already.
    QTest::qWait(1100);
    QTRY_COMPARE_WITH_TIMEOUT(KeptCopies().size(), std::size_t(1), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadFile(KeptCopies()[0].path), ReadFile(MemoryPath()), 10000);
    child.kill(); // SIGKILL: nothing of the program runs any more
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const std::vector<KeptCopy> copies = KeptCopies();
    QCOMPARE(copies.size(), std::size_t(1));
    QCOMPARE(ReadFile(copies[0].path), ReadFile(MemoryPath()));
    QCOMPARE(copies[0].note.theme, m_theme);
    QCOMPARE(copies[0].note.steps, 1);
}

void TestTermination::theProgramEndsWithStatusZero_data()
{
    aSignalClosesTheWindowAndKeepsTheCopy_data();
}

void TestTermination::theProgramEndsWithStatusZero()
{
    // The real program, as the desktop starts it, with a theme on its command line and no edit.
    QFETCH(int, signalNumber);
    QProcess program;
    program.setProcessEnvironment(Environment());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KORAVEL_EXECUTABLE), {m_theme});
    QVERIFY(program.waitForStarted(10000));
    // Ready once it listens for a second start, which it does after the window is made.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ActivationServerName()) || program.state() == QProcess::NotRunning,
                             20000);
    QTest::qWait(300);
    QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(KeptCopies().empty()); // a theme as it is on file keeps no copy
}

int main(int argc, char* argv[])
{
    if (argc == 5 && qstrcmp(argv[1], EditedWindowRole) == 0)
        return RunEditedWindow(argc, argv);
    QApplication application(argc, argv);
    TestTermination test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestTermination.moc"
