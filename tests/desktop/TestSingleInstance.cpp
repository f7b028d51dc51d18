#include "desktop/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>

// Run as a child: "--probe-lock MS" takes the instance lock, prints first or second, holds MS
// milliseconds; "--probe-notify" notifies the running instance; "--probe-hand-over PATH" hands a
// path over and prints whether it was taken; "--probe-raw HEX" sends those bytes as they are;
// "--probe-silent MS" connects and sends nothing for MS milliseconds.
static int RunProbe(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (std::strcmp(argv[1], "--probe-notify") == 0) {
        NotifyRunningInstance();
        return 0;
    }
    if (std::strcmp(argv[1], "--probe-hand-over") == 0) {
        std::printf("%s\n", HandOverToRunningInstance(QString::fromLocal8Bit(argv[2])) ? "taken" : "not taken");
        return 0;
    }
    if (std::strcmp(argv[1], "--probe-raw") == 0 || std::strcmp(argv[1], "--probe-silent") == 0) {
        QLocalSocket socket;
        socket.connectToServer(ActivationServerName(), QIODevice::WriteOnly);
        if (!socket.waitForConnected(1000))
            return 1;
        if (std::strcmp(argv[1], "--probe-raw") == 0) {
            socket.write(QByteArray::fromHex(argv[2]));
            socket.waitForBytesWritten(1000);
        } else {
            QThread::msleep(QByteArray(argv[2]).toULong());
        }
        socket.disconnectFromServer();
        return 0;
    }
    InstanceLock lock;
    const bool first = lock.TryLock();
    std::printf("%s\n", first ? "first" : "second");
    std::fflush(stdout);
    QThread::msleep(QByteArray(argv[2]).toULong());
    return 0;
}

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoStartsAtOnceGiveOneFirstInstance();
    void lockOfAKilledInstanceIsTakenOver();
    void notificationReachesTheRunningInstance();
    void handedOverPathReachesTheRunningInstance();
    void dataThatIsNotOnePathOfAFileIsIgnored_data();
    void dataThatIsNotOnePathOfAFileIsIgnored();
    void silentPeerIsDroppedWhileOthersAreHeard();

private:
    QProcess* Probe(const QStringList& arguments);
    QTemporaryDir m_runtime;
};

void TestSingleInstance::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
}

QProcess* TestSingleInstance::Probe(const QStringList& arguments)
{
    auto* process = new QProcess(this);
    process->start(QCoreApplication::applicationFilePath(), arguments);
    return process;
}

void TestSingleInstance::twoStartsAtOnceGiveOneFirstInstance()
{
    QProcess* a = Probe({"--probe-lock", "1500"});
    QProcess* b = Probe({"--probe-lock", "1500"});
    QVERIFY(a->waitForFinished(10000));
    QVERIFY(b->waitForFinished(10000));
    QStringList answers = {QString::fromLatin1(a->readAllStandardOutput()).trimmed(),
                           QString::fromLatin1(b->readAllStandardOutput()).trimmed()};
    answers.sort();
    QCOMPARE(answers, QStringList({"first", "second"}));
}

void TestSingleInstance::lockOfAKilledInstanceIsTakenOver()
{
    QProcess* holder = Probe({"--probe-lock", "60000"});
    QVERIFY(holder->waitForReadyRead(10000));
    QCOMPARE(holder->readAllStandardOutput().trimmed(), QByteArray("first"));
    holder->kill(); // dies without releasing the lock file
    QVERIFY(holder->waitForFinished(10000));
    QVERIFY(QFileInfo::exists(InstanceLockPath()));

    QProcess* next = Probe({"--probe-lock", "0"});
    QVERIFY(next->waitForFinished(10000));
    QCOMPARE(next->readAllStandardOutput().trimmed(), QByteArray("first"));
}

void TestSingleInstance::notificationReachesTheRunningInstance()
{
    ActivationServer server;
    QVERIFY(server.IsListening());
    QSignalSpy activated(&server, &ActivationServer::Activated);
    QProcess* notifier = Probe({"--probe-notify"});
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(notifier->state(), QProcess::NotRunning, 10000);
    QCOMPARE(notifier->exitCode(), 0);
}

void TestSingleInstance::handedOverPathReachesTheRunningInstance()
{
    const QString theme = m_runtime.filePath(QStringLiteral("a theme with blanks.sty"));
    QFile file(theme);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ActivationServer server;
    QSignalSpy activated(&server, &ActivationServer::Activated);
    QSignalSpy handedOver(&server, &ActivationServer::ThemeHandedOver);
    QProcess* sender = Probe({"--probe-hand-over", theme});
    QTRY_COMPARE_WITH_TIMEOUT(handedOver.count(), 1, 10000);
    QCOMPARE(handedOver.constFirst().constFirst().toString(), theme);
    QTRY_COMPARE_WITH_TIMEOUT(sender->state(), QProcess::NotRunning, 10000);
    QCOMPARE(sender->readAllStandardOutput().trimmed(), QByteArray("taken"));
    QCOMPARE(activated.count(), 0);
}

void TestSingleInstance::dataThatIsNotOnePathOfAFileIsIgnored_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray file = m_runtime.filePath(QStringLiteral("present.sty")).toUtf8();
    QFile present(QString::fromUtf8(file));
    QVERIFY(present.open(QIODevice::WriteOnly));
    QTest::newRow("a relative path") << QByteArray("present.sty");
    QTest::newRow("a missing file") << QByteArray(file + ".missing");
    QTest::newRow("a folder") << m_runtime.path().toUtf8();
    QTest::newRow("two paths") << QByteArray(file + "\n" + file);
    QTest::newRow("a zero byte after the path") << QByteArray(file + QByteArray(1, '\0'));
    QTest::newRow("not UTF-8") << QByteArray(file + "\xC0\xAF");
    QTest::newRow("longer than any path") << QByteArray(file + "/" + QByteArray(MaxHandedOverPathBytes, 'a'));
}

void TestSingleInstance::dataThatIsNotOnePathOfAFileIsIgnored()
{
    QFETCH(QByteArray, data);
    ActivationServer server;
    QSignalSpy activated(&server, &ActivationServer::Activated);
    QSignalSpy handedOver(&server, &ActivationServer::ThemeHandedOver);
    QProcess* sender = Probe({"--probe-raw", QString::fromLatin1(data.toHex())});
    QTRY_COMPARE_WITH_TIMEOUT(sender->state(), QProcess::NotRunning, 10000);
    QCOMPARE(sender->exitCode(), 0);
    // A bare notification after it is heard, and only it: the data before was dropped whole.
    QProcess* notifier = Probe({"--probe-notify"});
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(notifier->state(), QProcess::NotRunning, 10000);
    QTest::qWait(100);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(handedOver.count(), 0);
}

void TestSingleInstance::silentPeerIsDroppedWhileOthersAreHeard()
{
    ActivationServer server;
    QSignalSpy activated(&server, &ActivationServer::Activated);
    QProcess* silent = Probe({"--probe-silent", "6000"});
    QTest::qWait(300);
    Probe({"--probe-notify"});
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(silent->state(), QProcess::NotRunning, 15000); // the event loop runs meanwhile
    QTest::qWait(100);
    QCOMPARE(activated.count(), 1); // the silent peer was cut off, not taken for a notification
}

int main(int argc, char* argv[])
{
    if (argc >= 2 && std::strncmp(argv[1], "--probe-", 8) == 0)
        return RunProbe(argc, argv);
    QCoreApplication application(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestSingleInstance.moc"
