/*
 * Carries a signal from its handler to the event loop through a pipe: the handler writes one byte,
 * the notifier wakes ReadPipe, and that emits Received. The pipe's ends are static because a plain
 * C handler gets no object.
 */
#include "desktop/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

static constexpr std::array WatchedSignals {SIGTERM, SIGHUP, SIGINT};

// The pipe's two ends: a signal handler may touch nothing else.
static int s_readEnd = -1;
static int s_writeEnd = -1;

extern "C" void WriteSignalToPipe(int number)
{
    // The handler can run between a failed call and the code that reads its errno, so the write
    // must leave no trace there.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(s_writeEnd, &byte, 1); // a full pipe has one waiting already
    errno = saved;
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    int ends[2];
    // Non-blocking for both ends: the handler cannot hang on a full pipe, and ReadPipe's loop ends
    // once the pipe is empty.
    if (s_writeEnd != -1 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // another watcher lives, or no pipe: the signals keep their default actions
    s_readEnd = ends[0];
    s_writeEnd = ends[1];
    m_notifier = new QSocketNotifier(s_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);

    struct sigaction action
    { };
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : WatchedSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The handler goes before the pipe closes, or a late signal would write to a closed
    // descriptor.
    for (int number : WatchedSignals)
        std::signal(number, SIG_DFL);
    ::close(s_readEnd);
    ::close(s_writeEnd);
    s_readEnd = s_writeEnd = -1;
}

void TerminationSignals::ReadPipe()
{
    unsigned char byte = 0;
    while (::read(s_readEnd, &byte, 1) == 1)
        emit Received(byte);
}
