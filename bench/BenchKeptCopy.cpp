// Keeping the open theme's copy: a picture write-back followed by its copy written whole (copy and
// note, each through the atomic writer), against its floor, the atomic write of a largest theme's
// 463436 bytes with its flush to the disk. And what the window's thread spends on it: the snapshot
// and the queueing, while the worker writes; its worst case must stay under a frame (16 ms).

#include "BenchSupport.h"
#include "RunBenchmarks.h"
#include "base/FileIo.h"
#include "editors/CopyKeeper.h"
#include "editors/UnsavedCopy.h"
#include "pictures/PictureSlot.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr qint64 Slot = ThemeLayout::PictureSlotOffsets[0];

// The state folder in a temporary folder of the benchmark's own.
QString StateIn(const QTemporaryDir& dir)
{
    qputenv("XDG_STATE_HOME", dir.path().toUtf8());
    return NewKeptCopyPath(QStringLiteral("/themes/autumn.sty"), QDateTime::currentDateTimeUtc());
}

void BM_PictureWriteBackAndKeepCopy(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString copy = StateIn(dir);
    ThemeStream stream {QByteArray(ThemeLayout::MaxThemeSize, '\0')};
    const QImage pictures[] = {SeededPicture(0), SeededPicture(1)};
    int step = 0;
    for (auto _ : state) {
        EncodePictureSlot(stream, Slot, pictures[step % 2]);
        ++step;
        WriteKeptCopy(copy, stream.Bytes(),
                      {QStringLiteral("/themes/autumn.sty"), QDateTime::currentDateTimeUtc(), step});
    }
}
BENCHMARK(BM_PictureWriteBackAndKeepCopy)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);

// The floor: one atomic write of the largest theme, flushed to the disk.
void BM_AtomicWriteTheme(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("theme.sty"));
    const QByteArray bytes(ThemeLayout::MaxThemeSize, '\x5A');
    for (auto _ : state)
        WriteFileAtomically(path, bytes);
}
BENCHMARK(BM_AtomicWriteTheme)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);

// The window's share: a write-back's copy asked for (snapshot and queueing); the worker's write is
// waited for outside the timing. blocked_max_ms is the worst single wait the window saw.
void BM_WindowBlockedByKeepingCopy(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString copy = StateIn(dir);
    ThemeStream stream {QByteArray(ThemeLayout::MaxThemeSize, '\0')};
    int step = 0;
    CopyKeeper keeper([&]() -> std::optional<CopyJob> {
        return CopyJob {
            copy, stream.Bytes(), {QStringLiteral("/themes/autumn.sty"), QDateTime::currentDateTimeUtc(), step}, true};
    });
    const QImage pictures[] = {SeededPicture(0), SeededPicture(1)};
    qint64 worst = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        EncodePictureSlot(stream, Slot, pictures[step % 2]);
        ++step;
        state.ResumeTiming();
        clock.start();
        keeper.KeepNow();
        worst = std::max(worst, clock.nsecsElapsed());
        state.PauseTiming();
        keeper.Wait();
        state.ResumeTiming();
    }
    state.counters["blocked_max_ms"] = double(worst) / 1e6;
}
// A fixed count: the timed part takes microseconds, the write waited for outside it milliseconds, so
// letting the library grow the count to fill its minimum time would run for many minutes.
BENCHMARK(BM_WindowBlockedByKeepingCopy)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100)
    ->ComputeStatistics("min", MinOf);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv); // the keeper's failure reports need an event loop's thread
    return RunBenchmarks(argc, argv);
}
