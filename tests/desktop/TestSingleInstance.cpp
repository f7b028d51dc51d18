/*
 * Tests the instance lock and the activation channel between processes by running this same
 * executable again as the other process. A first argument starting with --probe- turns the program
 * into a helper that plays one role and answers through its exit code or standard output;
 * otherwise the Qt tests run. A test usually builds an ActivationServer in its own process, puts
 * signal spies on it, then starts helpers and waits with the event loop running, so that the
 * server can answer them. Both sides meet through XDG_RUNTIME_DIR, which is pointed at a temporary
 * folder before the first helper starts and which helpers inherit.
 */
#include "desktop/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#else
#include <QLocalSocket>
#endif

// A peer that is not our client: connects to the running instance, sends data as it is (what the
// server lets it send), holds the connection holdMilliseconds and closes it. False when it found no
// server. On Unix it is a bare socket, so the test needs no more of Qt than the editor does.
static bool RawPeer(const QByteArray& data, unsigned long holdMilliseconds)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(ActivationServerName());
    // Zeroed as a whole, because the memcpy below copies the path without its terminator and the
    // zero after it must already be there.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path as long as the array is refused too, since the terminator needs a byte: with the 108
    // bytes Linux gives sun_path, 107 is the longest that passes.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // The length given is that of the whole structure, which works because the name ends at the
    // first zero byte.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return false;
    }
    // send may take fewer bytes than offered, so each round goes on from where the last one
    // stopped. With empty data the loop is skipped and the peer just stays connected, which is
    // what --probe-silent needs.
    for (qsizetype sent = 0; sent < data.size();) {
        // Without MSG_NOSIGNAL, writing to a connection the server has closed would kill this
        // process with SIGPIPE. With it the call fails, the loop ends and the function still
        // returns true, as the server was found.
        const ssize_t count = ::send(socket, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (count <= 0)
            break; // the server cut us off
        sent += count;
    }
    // The full time is waited even when the server has dropped the connection earlier, and the
    // result stays true.
    QThread::msleep(holdMilliseconds);
    ::close(socket);
    return true;
#else
    QLocalSocket socket;
    socket.connectToServer(ActivationServerName(), QIODevice::WriteOnly);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(data);
    // QLocalSocket buffers what is written and no event loop runs here, so this wait is what
    // pushes the data out.
    socket.waitForBytesWritten(1000);
    QThread::msleep(holdMilliseconds);
    socket.disconnectFromServer();
    return true;
#endif
}

// Run as a child: "--probe-lock MS" takes the instance lock, prints first or second, holds MS
// milliseconds; "--probe-notify" notifies the running instance; "--probe-hand-over PATH" hands a
// path over and prints whether it was taken; "--probe-raw HEX" sends those bytes as they are;
// "--probe-silent MS" connects and sends nothing for MS milliseconds; "--probe-serve" runs a server
// and prints whether it listens, until it is killed.
static int RunProbe(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // main has checked that argv[1] exists, but argv[2] is read unchecked: whoever starts the
    // hand-over, raw, silent or lock role must pass a second argument.
    if (std::strcmp(argv[1], "--probe-notify") == 0) {
        NotifyRunningInstance();
        return 0;
    }
    if (std::strcmp(argv[1], "--probe-hand-over") == 0) {
        std::printf("%s\n", HandOverToRunningInstance(QString::fromLocal8Bit(argv[2])) ? "taken" : "not taken");
        // The exit code is 0 for both answers, so a test has to read the printed text to tell them
        // apart.
        return 0;
    }
    // Hex lets zero bytes and broken UTF-8 through a command line, which could not carry them as
    // they are: a zero byte travels as 00.
    if (std::strcmp(argv[1], "--probe-raw") == 0)
        return RawPeer(QByteArray::fromHex(argv[2]), 0) ? 0 : 1;
    if (std::strcmp(argv[1], "--probe-silent") == 0)
        return RawPeer({}, QByteArray(argv[2]).toULong()) ? 0 : 1;
    if (std::strcmp(argv[1], "--probe-serve") == 0) {
        ActivationServer server;
        std::printf("%s\n", server.IsListening() ? "listening" : "not listening");
        // Output to a pipe is held back until the buffer fills or the process exits. This one
        // stays in exec until it is killed, so without the flush the parent would never read the
        // answer.
        std::fflush(stdout);
        return QCoreApplication::exec();
    }
    // Any probe argument not matched above ends up here. The lock is a local object, so it is held
    // through the sleep and released on return, unless the process is killed first.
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
    void socketOfAKilledInstanceIsReplaced();
    void laterServerKeepsTheNameWhenAnEarlierOneGoes();
    void secondStartWithoutAListeningInstanceGivesUp_data();
    void secondStartWithoutAListeningInstanceGivesUp();

private:
    QProcess* Probe(const QStringList& arguments);
    bool KillListeningProbe();
    void CheckNotificationHeard(ActivationServer& server);
    // Serves as the runtime folder and also holds the theme files the tests create. It is removed
    // with the test object at the end of main.
    QTemporaryDir m_runtime;
};

void TestSingleInstance::initTestCase()
{
    // Set in this process's own environment, so servers built here and helpers started later both
    // see it.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
}

// Starts this executable in a probe role and returns without waiting. The helper gets the
// environment as it is at this moment, which matters where a test changes the runtime folder. The
// test object owns the process, so callers may drop the pointer.
QProcess* TestSingleInstance::Probe(const QStringList& arguments)
{
    auto* process = new QProcess(this);
    process->start(QCoreApplication::applicationFilePath(), arguments);
    return process;
}

// A second start that only notifies, heard once by the listening server; the start ends well.
void TestSingleInstance::CheckNotificationHeard(ActivationServer& server)
{
    // A failing check returns from this helper only, not from the test that called it; both
    // callers therefore call it as their last step.
    QVERIFY(server.IsListening());
    // The spy must exist before the notifier starts, as it counts only signals sent after its
    // creation.
    QSignalSpy activated(&server, &ActivationServer::Activated);
    QProcess* notifier = Probe({"--probe-notify"});
    // The QTRY checks keep the event loop turning, and the server in this process needs that to
    // accept the connection. A blocking waitForFinished would leave it unserved.
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(notifier->state(), QProcess::NotRunning, 10000);
    QCOMPARE(notifier->exitCode(), 0);
}

void TestSingleInstance::twoStartsAtOnceGiveOneFirstInstance()
{
    // Each helper holds the lock for 1.5 seconds so that the two overlap. If one let go before the
    // other tried, both could rightly answer first.
    QProcess* a = Probe({"--probe-lock", "1500"});
    QProcess* b = Probe({"--probe-lock", "1500"});
    QVERIFY(a->waitForFinished(10000));
    QVERIFY(b->waitForFinished(10000));
    QStringList answers = {QString::fromLatin1(a->readAllStandardOutput()).trimmed(),
                           QString::fromLatin1(b->readAllStandardOutput()).trimmed()};
    // Either process may win, so only the pair of answers is compared, not who gave which.
    answers.sort();
    QCOMPARE(answers, QStringList({"first", "second"}));
}

void TestSingleInstance::lockOfAKilledInstanceIsTakenOver()
{
    // A minute is far longer than the test needs, so the lock is still held when the kill comes.
    QProcess* holder = Probe({"--probe-lock", "60000"});
    QVERIFY(holder->waitForReadyRead(10000));
    QCOMPARE(holder->readAllStandardOutput().trimmed(), QByteArray("first"));
    holder->kill(); // dies without releasing the lock file
    QVERIFY(holder->waitForFinished(10000));
    // Shows that the kill left the file behind; otherwise the next helper would only prove that a
    // fresh lock can be taken.
    QVERIFY(QFileInfo::exists(InstanceLockPath()));

    QProcess* next = Probe({"--probe-lock", "0"});
    QVERIFY(next->waitForFinished(10000));
    QCOMPARE(next->readAllStandardOutput().trimmed(), QByteArray("first"));
}

void TestSingleInstance::notificationReachesTheRunningInstance()
{
    ActivationServer server;
    CheckNotificationHeard(server);
}

void TestSingleInstance::handedOverPathReachesTheRunningInstance()
{
    const QString theme = m_runtime.filePath(QStringLiteral("a theme with blanks.sty"));
    QFile file(theme);
    // Opening creates the file, and an empty one is enough: the server passes on paths of existing
    // files and ignores missing ones, whatever they contain.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ActivationServer server;
    QSignalSpy activated(&server, &ActivationServer::Activated);
    QSignalSpy handedOver(&server, &ActivationServer::ThemeHandedOver);
    QProcess* sender = Probe({"--probe-hand-over", theme});
    QTRY_COMPARE_WITH_TIMEOUT(handedOver.count(), 1, 10000);
    // The first constFirst picks the first signal, the second its first argument. The blanks in
    // the name show that the path arrives in one piece.
    QCOMPARE(handedOver.constFirst().constFirst().toString(), theme);
    QTRY_COMPARE_WITH_TIMEOUT(sender->state(), QProcess::NotRunning, 10000);
    QCOMPARE(sender->readAllStandardOutput().trimmed(), QByteArray("taken"));
    // A handed-over path must not count as a bare notification as well.
    QCOMPARE(activated.count(), 0);
}

void TestSingleInstance::dataThatIsNotOnePathOfAFileIsIgnored_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray file = m_runtime.filePath(QStringLiteral("present.sty")).toUtf8();
    QFile present(QString::fromUtf8(file));
    // Opening creates the file, so the rows built from its path start from one the server would
    // accept, and each is refused only for what was added to it.
    QVERIFY(present.open(QIODevice::WriteOnly));
    QTest::newRow("a relative path") << QByteArray("present.sty");
    QTest::newRow("a missing file") << QByteArray(file + ".missing");
    QTest::newRow("a folder") << m_runtime.path().toUtf8();
    QTest::newRow("two paths") << QByteArray(file + "\n" + file);
    // The byte is built with a count because appending a "\0" literal would add nothing: it reads
    // as an empty string.
    QTest::newRow("a zero byte after the path") << QByteArray(file + QByteArray(1, '\0'));
    // C0 AF is an overlong form of the slash, which UTF-8 forbids.
    QTest::newRow("not UTF-8") << QByteArray(file + "\xC0\xAF");
    // The added letters alone reach the limit, so the whole is over it however short the temporary
    // folder's path is.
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
    // Exit code 0 means the peer did connect. Without this check the test would also pass if the
    // data had never been sent.
    QCOMPARE(sender->exitCode(), 0);
    // A bare notification after it is heard, and only it: the data before was dropped whole.
    QProcess* notifier = Probe({"--probe-notify"});
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(notifier->state(), QProcess::NotRunning, 10000);
    // The check above ends the moment the count is 1. This pause gives a wrong second signal time
    // to show up before the count is read again.
    QTest::qWait(100);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(handedOver.count(), 0);
}

void TestSingleInstance::silentPeerIsDroppedWhileOthersAreHeard()
{
    ActivationServer server;
    QSignalSpy activated(&server, &ActivationServer::Activated);
    QProcess* silent = Probe({"--probe-silent", "6000"});
    // Gives the silent peer time to connect first, so the notifier has to get through while that
    // connection is open.
    QTest::qWait(300);
    Probe({"--probe-notify"});
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(silent->state(), QProcess::NotRunning, 15000); // the event loop runs meanwhile
    QTest::qWait(100);
    QCOMPARE(activated.count(), 1); // the silent peer was cut off, not taken for a notification
}

// Starts a probe server and kills it once it listens, so its socket file stays behind.
bool TestSingleInstance::KillListeningProbe()
{
    QProcess* holder = Probe({"--probe-serve"});
    // Returns false instead of using QVERIFY, which would leave only this helper; callers wrap the
    // call in QVERIFY and so stop their own test.
    if (!holder->waitForReadyRead(10000) || holder->readAllStandardOutput().trimmed() != "listening")
        return false;
    holder->kill();
    return holder->waitForFinished(10000);
}

void TestSingleInstance::socketOfAKilledInstanceIsReplaced()
{
    QVERIFY(KillListeningProbe());
#ifdef Q_OS_UNIX
    // On Unix the server name is the path of the socket file. Its presence shows that the new
    // server really has a leftover to replace.
    QVERIFY(QFileInfo::exists(ActivationServerName()));
#endif
    ActivationServer server;
    CheckNotificationHeard(server);
}

void TestSingleInstance::laterServerKeepsTheNameWhenAnEarlierOneGoes()
{
#ifndef Q_OS_UNIX
    QSKIP("Qt's local server decides who keeps a name here");
#endif
    // Held by pointer so that it can be destroyed while the later one lives on. Construction order
    // matters: the second server takes over the name from the first.
    auto earlier = std::make_unique<ActivationServer>();
    ActivationServer later;
    QVERIFY(earlier->IsListening());
    QVERIFY(later.IsListening());
    QSignalSpy heardByEarlier(earlier.get(), &ActivationServer::Activated);
    QSignalSpy heardByLater(&later, &ActivationServer::Activated);
    QProcess* notifier = Probe({"--probe-notify"});
    QTRY_COMPARE_WITH_TIMEOUT(heardByLater.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(notifier->state(), QProcess::NotRunning, 10000);
    QCOMPARE(heardByEarlier.count(), 0);

    earlier.reset(); // must not take the later server's socket with it
    QVERIFY(QFileInfo::exists(ActivationServerName()));
    notifier = Probe({"--probe-notify"});
    // The spy still holds the first notification, so the second one brings the count to 2.
    QTRY_COMPARE_WITH_TIMEOUT(heardByLater.count(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(notifier->state(), QProcess::NotRunning, 10000);
}

void TestSingleInstance::secondStartWithoutAListeningInstanceGivesUp_data()
{
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<bool>("leftBehind");
    QTest::addColumn<bool>("listens");
    QTest::newRow("no instance ever ran") << QStringLiteral("empty") << false << true;
    QTest::newRow("the socket of a killed instance") << QStringLiteral("killed") << true << true;
    // Past the hundred-odd bytes a socket's address holds.
    QTest::newRow("a runtime folder too deep for a socket") << QString(120, u'd') << false << false;
}

void TestSingleInstance::secondStartWithoutAListeningInstanceGivesUp()
{
    QFETCH(QString, runtime);
    QFETCH(bool, leftBehind);
    QFETCH(bool, listens);
    const QString theme = m_runtime.filePath(QStringLiteral("present.sty"));
    QFile file(theme);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = m_runtime.filePath(runtime);
    QVERIFY(QDir().mkpath(folder));
    // Access for the owner alone is what the XDG specification asks of a runtime folder.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Points XDG_RUNTIME_DIR at the row's folder until the end of the scope. The member
    // initialiser saves the old value before the constructor body overwrites it, and the
    // destructor puts it back even when a failing check returns early, so the next row starts from
    // the shared folder again.
    struct RuntimeFolder
    {
        explicit RuntimeFolder(const QString& path) { qputenv("XDG_RUNTIME_DIR", path.toUtf8()); }
        ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", previous); }
        QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    } const use(folder);
    // Must come after the folder switch: the helper inherits the new value and leaves its socket
    // in this row's folder.
    if (leftBehind)
        QVERIFY(KillListeningProbe());

    QProcess* sender = Probe({"--probe-hand-over", theme});
    QProcess* notifier = Probe({"--probe-notify"});
    // Blocking waits do here, because no server in this process has to answer.
    QVERIFY(sender->waitForFinished(10000));
    QCOMPARE(sender->readAllStandardOutput().trimmed(), QByteArray("not taken"));
    QVERIFY(notifier->waitForFinished(10000));
    QCOMPARE(notifier->exitStatus(), QProcess::NormalExit);
    // The notifier prints nothing, so a normal end with code 0 is the sign that it gave up without
    // hanging or crashing.
    QCOMPARE(notifier->exitCode(), 0);

    // The first start in such a folder listens where its socket fits, and no further.
    ActivationServer server;
    // The server is declared after the folder guard and so is destroyed before it, while the
    // variable still names this folder.
    QCOMPARE(server.IsListening(), listens);
}

int main(int argc, char* argv[])
{
    // The 8 is the length of --probe-. The check comes before qExec, which would take such an
    // argument for one of its own and reject it.
    if (argc >= 2 && std::strncmp(argv[1], "--probe-", 8) == 0)
        return RunProbe(argc, argv);
    QCoreApplication application(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestSingleInstance.moc"
