#include "editors/CopyKeeper.h"

#include "base/PlatformError.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <new>

CopyKeeper::CopyKeeper(Snapshot snapshot, std::chrono::milliseconds delay, QObject* parent)
    : QObject(parent)
    , m_snapshot(std::move(snapshot))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &CopyKeeper::KeepNow);
    m_writer.setMaxThreadCount(1);
    m_writer.setExpiryTimeout(-1); // the thread stays: a write never waits for one to start
}

CopyKeeper::~CopyKeeper()
{
    m_writer.waitForDone();
}

void CopyKeeper::Changed()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void CopyKeeper::KeepNow()
{
    m_timer.stop();
    if (std::optional<CopyJob> job = m_snapshot())
        Queue(std::move(*job));
}

void CopyKeeper::Wait()
{
    m_writer.waitForDone();
}

void CopyKeeper::Queue(CopyJob job)
{
    // The future is not kept: the pool's one thread runs each write to its end, and Wait and the
    // destructor wait for all of them.
    (void)QtConcurrent::run(&m_writer, [this, job = std::move(job)] {
        QString failure;
        try {
            if (job.keep)
                WriteKeptCopy(job.path, job.bytes, job.note);
            else
                RemoveKeptCopy(job.path);
            return;
        } catch (const PlatformError& error) {
            failure = error.Text();
        } catch (const std::bad_alloc&) {
            failure = QCoreApplication::translate("PlatformError", "Out of memory");
        }
        // A copy that cannot be written never stops the work: the window is told, nothing more.
        QMetaObject::invokeMethod(
            this, [this, failure] { emit WriteFailed(failure); }, Qt::QueuedConnection);
    });
}
