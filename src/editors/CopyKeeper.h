#pragma once

#include "editors/UnsavedCopy.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// What keeping the open theme's copy means at one moment.
struct CopyJob
{
    QString path; // the copy
    QByteArray bytes; // the theme's bytes, shared: the theme's next write detaches its own buffer
    KeptCopyNote note;
    bool keep = true; // false: the theme is back at the state on file, and its copy goes
};

// Keeps the open theme's copy as the user works. A change starts a timer; when it runs out, the
// snapshot is taken on the caller's thread (a shared QByteArray, no copying) and written through the
// atomic writer on a worker, so the window never waits for the disk. A burst of changes makes one
// write, at most the delay after its first change. The writes run one after the other on a single
// worker thread, so two writes of a copy never overlap and the copy on disk is always whole.
class CopyKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultDelay {1000};

    // snapshot is asked when a copy is due; nothing means there is no theme to keep.
    using Snapshot = std::function<std::optional<CopyJob>()>;
    explicit CopyKeeper(Snapshot snapshot, std::chrono::milliseconds delay = DefaultDelay, QObject* parent = nullptr);
    ~CopyKeeper() override; // waits for the writes already queued

    void Changed(); // starts the timer unless it runs
    void KeepNow(); // takes the snapshot and queues its write now, in place of the timer's
    void Wait(); // until every queued write and removal has ended

    [[nodiscard]] bool IsDue() const { return m_timer.isActive(); }

signals:
    // A copy could not be written (its older content stays); delivered on the keeper's thread.
    void WriteFailed(const QString& text);

private:
    void Queue(CopyJob job);

    Snapshot m_snapshot;
    QTimer m_timer;
    QThreadPool m_writer; // one thread: the copies' writes in the order they were queued
};
