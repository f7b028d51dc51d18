// The map maker's analysis: the pictures of one theme of the largest size against one pass that
// reads every pixel of it, and the proposals from 8 themes against one pass over their bytes.

#include "BenchSupport.h"
#include "discover/Discovery.h"
#include "discover/EntryProposer.h"
#include "discover/PictureFinder.h"
#include "support/MadeUpModel.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const std::vector<QByteArray>& Themes()
{
    static const std::vector<QByteArray> themes = MadeUpThemes(MadeUpModels().front(), 8);
    return themes;
}

void BM_FindPictures(benchmark::State& state)
{
    const QByteArray& theme = Themes().front();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPictures(theme));
}
BENCHMARK(BM_FindPictures)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);

// The floor: each of the two byte orders at each of the two parities read as pixels and summed once.
void BM_ReadPixelsFourWays(benchmark::State& state)
{
    const QByteArray& theme = Themes().front();
    const auto* data = reinterpret_cast<const uchar*>(theme.constData());
    for (auto _ : state) {
        quint64 sum = 0;
        for (int way = 0; way < 4; ++way) {
            const int parity = way / 2;
            const int low = way % 2;
            for (qint64 i = parity; i + 1 < theme.size(); i += 2)
                sum += quint32(data[i + low] | data[i + 1 - low] << 8);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadPixelsFourWays)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);

void BM_ProposeEntries8(benchmark::State& state)
{
    const std::vector<QByteArray>& themes = Themes();
    const std::vector<PictureRegion> pictures = FindPictures(themes.front());
    for (auto _ : state)
        benchmark::DoNotOptimize(ProposeEntries(themes, pictures));
}
BENCHMARK(BM_ProposeEntries8)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);

// The floor: the lowest and highest value of every byte over the 8 themes.
void BM_MinMaxOver8(benchmark::State& state)
{
    const std::vector<QByteArray>& themes = Themes();
    const qint64 size = themes.front().size();
    std::vector<quint8> lowest(static_cast<size_t>(size));
    std::vector<quint8> highest(static_cast<size_t>(size));
    for (auto _ : state) {
        std::copy_n(reinterpret_cast<const quint8*>(themes.front().constData()), size, lowest.begin());
        std::copy(lowest.begin(), lowest.end(), highest.begin());
        for (size_t t = 1; t < themes.size(); ++t) {
            const auto* bytes = reinterpret_cast<const quint8*>(themes[t].constData());
            for (qint64 i = 0; i < size; ++i) {
                lowest[size_t(i)] = std::min(lowest[size_t(i)], bytes[i]);
                highest[size_t(i)] = std::max(highest[size_t(i)], bytes[i]);
            }
        }
        benchmark::DoNotOptimize(lowest.data());
        benchmark::DoNotOptimize(highest.data());
    }
}
BENCHMARK(BM_MinMaxOver8)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);

// The whole analysis of 8 themes: the pictures of each, then the proposals.
void BM_Discover8(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Discover(Themes()));
}
BENCHMARK(BM_Discover8)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);

} // namespace

BENCHMARK_MAIN();
