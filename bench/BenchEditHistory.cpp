// Undo and redo of a picture write-back, each followed by the slot decode that shows it, against
// their floor: one copy of the slot's 153600 bytes plus the same decode. And what 100 picture steps,
// the most the history keeps, hold in memory.

#include "BenchSupport.h"
#include "editors/EditHistory.h"
#include "pictures/PictureSlot.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

#include <QImage>
#include <QUndoStack>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr qint64 Slot = ThemeLayout::PictureSlotOffsets[0];

void BM_UndoRedoPictureWriteBack(benchmark::State& state)
{
    ThemeStream stream {QByteArray(ThemeLayout::MaxThemeSize, '\0')};
    EncodePictureSlot(stream, Slot, SeededPicture(0));
    QUndoStack history;
    RecordWrite(stream, &history, QStringLiteral("picture"),
                [&] { EncodePictureSlot(stream, Slot, SeededPicture(1)); });
    for (auto _ : state) {
        UndoStep(history);
        benchmark::DoNotOptimize(DecodePictureSlot(stream, Slot));
        RedoStep(history);
        benchmark::DoNotOptimize(DecodePictureSlot(stream, Slot));
    }
}
BENCHMARK(BM_UndoRedoPictureWriteBack)->ComputeStatistics("min", MinOf);

// The floor: the same two changes of a slot as two copies of its bytes, each with the same decode.
void BM_CopySlotAndDecode(benchmark::State& state)
{
    ThemeStream stream {QByteArray(ThemeLayout::MaxThemeSize, '\0')};
    EncodePictureSlot(stream, Slot, SeededPicture(0));
    const QByteArray first = stream.Bytes().mid(Slot, ThemeLayout::PictureSlotLength);
    EncodePictureSlot(stream, Slot, SeededPicture(1));
    const QByteArray second = stream.Bytes().mid(Slot, ThemeLayout::PictureSlotLength);
    std::vector<char> slot(ThemeLayout::PictureSlotLength);
    for (auto _ : state) {
        std::memcpy(slot.data(), first.constData(), slot.size());
        benchmark::DoNotOptimize(slot.data());
        benchmark::DoNotOptimize(DecodePictureSlot(stream, Slot));
        std::memcpy(slot.data(), second.constData(), slot.size());
        benchmark::DoNotOptimize(slot.data());
        benchmark::DoNotOptimize(DecodePictureSlot(stream, Slot));
    }
}
BENCHMARK(BM_CopySlotAndDecode)->ComputeStatistics("min", MinOf);

double PeakResidentKib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss);
}

// A full history of picture steps: the bytes it holds, and the benchmark process's peak resident
// memory with it (each picture is made when written, so only the theme and its history stay).
void BM_HundredPictureSteps(benchmark::State& state)
{
    qint64 held = 0;
    int steps = 0;
    for (auto _ : state) {
        ThemeStream stream {QByteArray(ThemeLayout::MaxThemeSize, '\0')};
        QUndoStack history;
        history.setUndoLimit(HistoryLimit);
        for (int i = 1; i <= HistoryLimit + 1; ++i) // one more than is kept
            RecordWrite(stream, &history, QStringLiteral("picture"),
                        [&] { EncodePictureSlot(stream, Slot, SeededPicture(i)); });
        held = HistoryBytes(history);
        steps = history.count();
    }
    state.counters["history_bytes"] = double(held);
    state.counters["steps"] = steps;
    state.counters["peak_rss_kib"] = PeakResidentKib();
}
BENCHMARK(BM_HundredPictureSteps)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);

} // namespace

BENCHMARK_MAIN();
