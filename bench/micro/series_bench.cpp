// Micro-benchmarks of building series elements from the model and laying them out.
#include "MicroSupport.h"

#include "host/Rect.h"
#include "host/Region.h"

namespace {

// Times loading series 0 and setting the graph's region, for line and scatter charts. Each
// benchmark builds its chart once before the timed loop, so the iterations repeat the operation on
// the same graph and chart setup stays out of the result.
void loadSeries(benchmark::State& state, bool scatter) {
    micro::Chart chart(std::size_t(state.range(0)), scatter);
    auto& model = *chart.data.model;
    for (auto _ : state) {
        chart.graph->loadSeries(0, unsigned(model.seriesCount()), unsigned(model.pointCount()));
        // Forces pending writes to memory, so the compiler cannot discard stores made by the load.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadLineSeries(benchmark::State& state) {
    loadSeries(state, false);
}
void BM_LoadPointSeries(benchmark::State& state) {
    loadSeries(state, true);
}
BENCHMARK(BM_LoadLineSeries)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPointSeries)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);

// Layout and the transform pushed to every element.
void BM_SetRegion(benchmark::State& state) {
    micro::Chart chart(std::size_t(state.range(0)), state.range(1) != 0);
    Region const whole(Rect(0, 0, chartplug::bench::kWidth, chartplug::bench::kHeight));
    for (auto _ : state)
        chart.graph->setRegion(whole);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Gives four runs: 10000 and 1000000 points, each as a line (0) and as a scatter chart (1).
BENCHMARK(BM_SetRegion)
    ->ArgsProduct({{10000, 1000000}, {0, 1}})
    ->ArgNames({"points", "scatter"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
