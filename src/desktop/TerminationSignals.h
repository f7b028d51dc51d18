#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C, a kill) delivered as a Qt signal
// on the event loop. The handler only writes the signal's number into a pipe; the event loop reads
// it, so everything done about it runs as ordinary code. One object per process; while it lives the
// three signals no longer end the process by themselves.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override; // the signals' default actions come back

    [[nodiscard]] bool IsWatching() const { return m_notifier != nullptr; }

signals:
    void Received(int signalNumber);

private:
    void ReadPipe();

    QSocketNotifier* m_notifier = nullptr;
};
