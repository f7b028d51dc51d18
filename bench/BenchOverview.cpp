// The theme overview on a map of 1,000 colour entries: the window opened (made, shown and painted
// once) and its filter changed (the table filtered and painted again), against the floor of building
// the colour entry list alone, which every theme load does anyway.

#include "BenchSupport.h"
#include "RunBenchmarks.h"
#include "maps/EntryList.h"
#include "maps/MapKind.h"
#include "theme/ThemeLayout.h"
#include "ui/MainUnit.h"
#include "ui/ThemeOverview.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int ColourEntries = 1000;

// A map as a user keeps one: CR LF, code page 1251 descriptions, a comment before each group of ten;
// every tenth entry lies past the end of the theme and shows its note.
QByteArray MapBytes(MapKind kind, int entries)
{
    QStringEncoder encoder("windows-1251");
    const QByteArray description = encoder.encode(QStringLiteral("Цвет элемента меню "));
    const qint64 span = ThemeLayout::MaxThemeSize - qint64(MapEntryLength(kind));
    QByteArray bytes;
    for (int index = 0; index < entries; ++index) {
        if (index % 10 == 0)
            bytes += "; group " + QByteArray::number(index / 10) + "\r\n";
        const qint64 address = index % 10 == 9 ? ThemeLayout::MaxThemeSize : (qint64(index) * 1543) % span;
        bytes +=
            "0x" + QByteArray::number(address, 16).toUpper() + '=' + description + QByteArray::number(index) + "\r\n";
    }
    return bytes;
}

struct Fixture
{
    Fixture()
    {
        if (!folder.isValid())
            std::abort();
        WriteFile(MapPath(folder.path(), MapKind::Colors), MapBytes(MapKind::Colors, ColourEntries));
        WriteFile(MapPath(folder.path(), MapKind::FontBold), MapBytes(MapKind::FontBold, 100));
        WriteFile(MapPath(folder.path(), MapKind::Pictures), "0xA04=Wallpaper\r\n0x26228=Idle\r\n0x4BA4C=Calls\r\n");
        themePath = folder.filePath(QStringLiteral("bench.sty"));
        QByteArray bytes(ThemeLayout::MaxThemeSize, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 131 + (i >> 9)) & 0xFF);
        WriteFile(themePath, bytes);
        form = std::make_unique<TMainForm>(folder.path(), themePath);
        if (!form->Theme())
            std::abort();
    }

    QTemporaryDir folder;
    QString themePath;
    std::unique_ptr<TMainForm> form;
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

// The floor: the colour entry list of the same map, as a theme load builds it.
void BM_BuildColourEntryList(benchmark::State& state)
{
    const QString path = MapPath(TheFixture().folder.path(), MapKind::Colors);
    for (auto _ : state) {
        const EntryList list = BuildEntryList(path, MapKind::Colors, ThemeLayout::MaxThemeSize);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.SetItemsProcessed(state.iterations() * ColourEntries);
}
BENCHMARK(BM_BuildColourEntryList)->ComputeStatistics("min", MinOf)->Unit(benchmark::kMicrosecond);

// Opening: the window made over the open theme, its three maps read, shown and painted once.
void BM_OpenOverview(benchmark::State& state)
{
    for (auto _ : state) {
        auto overview = std::make_unique<TThemeOverview>(TheFixture().form.get());
        overview->show();
        overview->repaint();
        benchmark::DoNotOptimize(overview.get());
    }
    state.SetItemsProcessed(state.iterations() * ColourEntries);
}
BENCHMARK(BM_OpenOverview)->ComputeStatistics("min", MinOf)->Unit(benchmark::kMicrosecond);

// Filtering: one character typed into the filter, whose matches lie scattered over the table, and
// the filter emptied again, each followed by a paint; the figure is per change.
void BM_FilterOverview(benchmark::State& state)
{
    TThemeOverview overview(TheFixture().form.get());
    overview.show();
    overview.repaint();
    auto* filter = overview.findChild<QLineEdit*>(QStringLiteral("ED_OverviewFilter"));
    bool typed = false;
    for (auto _ : state) {
        typed = !typed;
        filter->setText(typed ? QStringLiteral("7") : QString());
        overview.repaint();
    }
    state.SetItemsProcessed(state.iterations() * ColourEntries);
}
BENCHMARK(BM_FilterOverview)->ComputeStatistics("min", MinOf)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir userFolders;
    UsePrivateUserFolders(userFolders.path());
    QApplication application(argc, argv);
    return RunBenchmarks(argc, argv);
}
