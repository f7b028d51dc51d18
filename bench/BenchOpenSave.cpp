// Opening a theme through the main window against reading the theme and the three map files into
// memory, and the safe save against the least safe save of the same bytes into the same folder:
// a temporary file written, flushed to disk and renamed over the target. Beside them, what a user
// waits for when checking a map of a million entries: the check and the window showing its report.

#include "BenchSupport.h"
#include "RunBenchmarks.h"
#include "maps/EntryList.h"
#include "maps/EntryListCache.h"
#include "maps/HeldMapFiles.h"
#include "maps/MapCheck.h"
#include "maps/MapKind.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"
#include "ui/MainUnit.h"
#include "ui/MapCheckDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int EntriesPerMap = 300;

// A map file as a user keeps one: CR LF, code page 1251 descriptions, a comment before each group
// of ten. Every entry fits the largest theme, so every list is filled to the full count.
QByteArray MapBytes(MapKind kind)
{
    QStringEncoder encoder("windows-1251");
    const QByteArray description = encoder.encode(QStringLiteral("Описание пункта темы "));
    const qint64 span = ThemeLayout::MaxThemeSize - qint64(MapEntryLength(kind));
    QByteArray bytes;
    for (int index = 0; index < EntriesPerMap; ++index) {
        if (index % 10 == 0)
            bytes += "; group " + QByteArray::number(index / 10) + "\r\n";
        const qint64 address = (qint64(index) * 1543) % span;
        bytes +=
            "0x" + QByteArray::number(address, 16).toUpper() + '=' + description + QByteArray::number(index) + "\r\n";
    }
    return bytes;
}

// A theme of the largest size with its three text fields filled and every other byte varied.
QByteArray ThemeBytes()
{
    QByteArray bytes(ThemeLayout::MaxThemeSize, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + (i >> 9)) & 0xFF);
    ThemeStream stream {std::move(bytes)};
    const auto field = [&](qint64 offset, qint64 length, const QByteArray& text) {
        stream.SetPosition(offset);
        stream.WriteZeros(length);
        stream.SetPosition(offset);
        stream.Write(text);
    };
    field(ThemeLayout::NameOffset, ThemeLayout::NameLength, "Bench theme");
    field(ThemeLayout::ClockOffset, ThemeLayout::ClockLength, "/Media/Other files/clock.swf");
    field(ThemeLayout::DialOffset, ThemeLayout::DialLength, "/Media/Images/Wallpaper/dial.swf");
    return stream.Bytes();
}

// The program folder with its three map files, and the theme beside them.
struct Fixture
{
    Fixture()
    {
        if (!folder.isValid())
            std::abort();
        for (const MapKind kind : AllMapKinds)
            WriteFile(MapPath(folder.path(), kind), MapBytes(kind));
        themePath = folder.filePath(QStringLiteral("bench.sty"));
        WriteFile(themePath, ThemeBytes());
        // Map files as a user's lie: written long before the open, not the moment before.
        std::this_thread::sleep_for(EntryListCache::StableAge + std::chrono::milliseconds(100));
    }

    QTemporaryDir folder;
    QString themePath;
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

// --- open ------------------------------------------------------------------------------------

void BM_ReadThemeFile(benchmark::State& state)
{
    const QString& path = TheFixture().themePath;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * ThemeLayout::MaxThemeSize);
}
BENCHMARK(BM_ReadThemeFile)->ComputeStatistics("min", MinOf)->Unit(benchmark::kMicrosecond);

// The least an open must read: the theme and the three map files, each whole.
void BM_ReadThemeAndMaps(benchmark::State& state)
{
    QStringList paths {TheFixture().themePath};
    for (const MapKind kind : AllMapKinds)
        paths.append(MapPath(TheFixture().folder.path(), kind));
    for (auto _ : state) {
        for (const QString& path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                std::abort();
            const QByteArray bytes = file.readAll();
            benchmark::DoNotOptimize(bytes.constData());
        }
    }
}
BENCHMARK(BM_ReadThemeAndMaps)->ComputeStatistics("min", MinOf)->Unit(benchmark::kMicrosecond);

void BM_LoadTheme(benchmark::State& state)
{
    TMainForm form(TheFixture().folder.path(), QString());
    for (auto _ : state) {
        form.LoadTheme(TheFixture().themePath);
        benchmark::DoNotOptimize(form.Theme());
    }
    if (!form.Theme() || form.Theme()->Size() != ThemeLayout::MaxThemeSize)
        state.SkipWithError("the theme did not open");
    state.SetBytesProcessed(state.iterations() * ThemeLayout::MaxThemeSize);
}
BENCHMARK(BM_LoadTheme)->ComputeStatistics("min", MinOf)->Unit(benchmark::kMicrosecond);

// The first open of a session, or one after the map files changed: each open finds the three files
// touched since the last, so their lists are read and built anew.
void BM_LoadThemeMapsChanged(benchmark::State& state)
{
    // Map files of its own, so that the other opens still find theirs unchanged.
    QTemporaryDir folder;
    for (const MapKind kind : AllMapKinds)
        WriteFile(MapPath(folder.path(), kind), MapBytes(kind));
    TMainForm form(folder.path(), QString());
    QList<QFile*> maps;
    for (const MapKind kind : AllMapKinds)
        maps.append(new QFile(MapPath(folder.path(), kind), &form));
    for (QFile* map : maps) {
        if (!map->open(QIODevice::ReadWrite))
            std::abort();
    }
    qint64 seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QDateTime moment = QDateTime::currentDateTime().addSecs(-(++seconds % 1000) - 10);
        for (QFile* map : maps)
            map->setFileTime(moment, QFileDevice::FileModificationTime);
        state.ResumeTiming();
        form.LoadTheme(TheFixture().themePath);
        benchmark::DoNotOptimize(form.Theme());
    }
}
BENCHMARK(BM_LoadThemeMapsChanged)->ComputeStatistics("min", MinOf)->Unit(benchmark::kMicrosecond);

// The part of an open that has no widgets: reading the theme and building the three entry lists.
void BM_LoadThemeWithoutWidgets(benchmark::State& state)
{
    const QString folder = TheFixture().folder.path();
    for (auto _ : state) {
        const ThemeStream stream = ThemeStream::Load(TheFixture().themePath);
        for (const MapKind kind : AllMapKinds) {
            const EntryList list = BuildEntryList(MapPath(folder, kind), kind, stream.Size());
            benchmark::DoNotOptimize(list.items.data());
        }
    }
}
BENCHMARK(BM_LoadThemeWithoutWidgets)->ComputeStatistics("min", MinOf)->Unit(benchmark::kMicrosecond);

// --- save ------------------------------------------------------------------------------------

// The least work that keeps the previous file when a save fails: a new file beside the target,
// written, flushed to disk, closed and renamed over the target.
void BM_LeastSafeSave(benchmark::State& state)
{
    const ThemeStream stream = ThemeStream::Load(TheFixture().themePath);
    const QByteArray target = QFile::encodeName(TheFixture().folder.filePath(QStringLiteral("floor.sty")));
    const QByteArray temporary = target + ".new";
    for (auto _ : state) {
        const int file = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0 || ::write(file, stream.Bytes().constData(), size_t(stream.Size())) != stream.Size()
            || ::fsync(file) != 0 || ::close(file) != 0 || ::rename(temporary.constData(), target.constData()) != 0)
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * stream.Size());
}
BENCHMARK(BM_LeastSafeSave)->ComputeStatistics("min", MinOf)->Unit(benchmark::kMicrosecond);

void BM_SaveTheme(benchmark::State& state)
{
    const ThemeStream stream = ThemeStream::Load(TheFixture().themePath);
    const QString path = TheFixture().folder.filePath(QStringLiteral("saved.sty"));
    for (auto _ : state)
        stream.Save(path);
    state.SetBytesProcessed(state.iterations() * stream.Size());
}
BENCHMARK(BM_SaveTheme)->ComputeStatistics("min", MinOf)->Unit(benchmark::kMicrosecond);

// The check of a colour map of that many entries, then its window made, shown and painted once.
void BM_CheckMapsWindow(benchmark::State& state)
{
    QTemporaryDir folder;
    QByteArray bytes;
    for (qint64 index = 0; index < state.range(0); ++index)
        bytes += "0x" + QByteArray::number(index * 4 % 463432, 16) + "=colour " + QByteArray::number(index) + "\r\n";
    WriteFile(MapPath(folder.path(), MapKind::Colors), bytes);
    for (auto _ : state) {
        TMapCheckDialog window(CheckMaps({folder.path()}, ThemeLayout::MaxThemeSize));
        window.show();
        window.repaint();
        benchmark::DoNotOptimize(window.Report().kinds.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckMapsWindow)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The window is never shown; its widgets need an application but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir userFolders;
    UsePrivateUserFolders(userFolders.path());
    QApplication application(argc, argv);
    return RunBenchmarks(argc, argv);
}
