#include "desktop/SingleInstance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>

// Run as a child: "--probe-lock MS" takes the instance lock, prints first or second, holds MS
// milliseconds; "--probe-notify" notifies the running instance.
static int RunProbe(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (std::strcmp(argv[1], "--probe-notify") == 0) {
        NotifyRunningInstance();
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

int main(int argc, char* argv[])
{
    if (argc >= 2 && std::strncmp(argv[1], "--probe-", 8) == 0)
        return RunProbe(argc, argv);
    QCoreApplication application(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestSingleInstance.moc"
