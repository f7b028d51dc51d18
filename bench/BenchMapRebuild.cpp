// Rebuilding an entry list, and checking a map, against the floor of reading the same map file and
// splitting its lines once.
#include "base/HexToInt.h"
#include "maps/EntryList.h"
#include "maps/HeldMapFiles.h"
#include "maps/MapCheck.h"
#include "maps/MapKind.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>

static constexpr qint64 ThemeSize = 463436;

// A map file of the given number of entries as a user would write it: CR LF, code page 1251
// descriptions, a comment now and then, and one entry in ten past the end of the theme.
static QString MapFile(qint64 entries)
{
    static QTemporaryDir folder;
    static std::map<qint64, QString> made;
    if (const auto found = made.find(entries); found != made.end())
        return found->second;

    QStringEncoder encoder("windows-1251");
    const QByteArray description = encoder.encode(QStringLiteral("Цвет фона пункта меню "));
    QByteArray bytes;
    for (qint64 index = 0; index < entries; ++index) {
        if (index % 50 == 0)
            bytes += "; group " + QByteArray::number(index / 50) + "\r\n";
        const qint64 address = index % 10 == 9 ? ThemeSize + index : (index * 4) % (ThemeSize - 153600);
        bytes += "0x" + QByteArray::number(address, 16).rightJustified(8, '0') + '=' + description
            + QByteArray::number(index) + "\r\n";
    }
    const QString path = folder.filePath(QStringLiteral("map%1.map").arg(entries));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    made.emplace(entries, path);
    return path;
}

static void BM_ReadAndSplitLines(benchmark::State& state)
{
    const QString path = MapFile(state.range(0));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.count('\n'));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The pass alone, with nothing kept per entry.
static void BM_CountEntries(benchmark::State& state)
{
    const QString path = MapFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CountMapEntries(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

static void BM_RebuildColours(benchmark::State& state)
{
    const QString path = MapFile(state.range(0));
    for (auto _ : state) {
        const EntryList list = BuildEntryList(path, MapKind::Colors, ThemeSize);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Picture items carry their decoded descriptions.
static void BM_RebuildPictures(benchmark::State& state)
{
    const QString path = MapFile(state.range(0));
    for (auto _ : state) {
        const EntryList list = BuildEntryList(path, MapKind::Pictures, ThemeSize);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// For contrast: counting, then fetching each entry by number, rereads the file's head for every entry.
static void BM_RebuildByFetching(benchmark::State& state)
{
    const QString path = MapFile(state.range(0));
    for (auto _ : state) {
        qint64 fitting = 0;
        const qint64 count = CountMapEntries(path);
        for (MapIndex index = 0; index < count; ++index) {
            const MapEntry entry = ReadMapEntry(path, index).value();
            fitting += FitsTheme(HexToInt(MapEntryAddress(entry)), MapEntryLength(MapKind::Colors), ThemeSize);
        }
        benchmark::DoNotOptimize(fitting);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The map check: every line judged and kept for the report, each entry tested against the theme and
// against the addresses before it.
static void BM_CheckMap(benchmark::State& state)
{
    const QString path = MapFile(state.range(0));
    for (auto _ : state) {
        const MapFileCheck check = CheckMapFile(path, MapKind::Colors, ThemeSize);
        benchmark::DoNotOptimize(check.lines.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ReadAndSplitLines)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountEntries)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildColours)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildPictures)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckMap)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildByFetching)->Arg(100)->Arg(1'000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
