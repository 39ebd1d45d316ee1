// Micro-benchmarks of the table model: filling it and handing out cells.
#include "MicroSupport.h"

#include "host/Cell.h"
#include "hostkit/TableModel.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace {

// Times filling a table model with one series and reading its cells back one by one. Both
// benchmarks generate their points before the timed loop, so making the data is not measured.
// Filling builds and destroys a model in each iteration; reading keeps one model throughout and
// also reports allocations per cell.
void BM_FillModel(benchmark::State& state) {
    std::vector<Point> points;
    chartplug::bench::makeData(std::size_t(state.range(0)), points);
    for (auto _ : state) {
        chartplug::TableModel model;
        model.addSeries(1, points);
        benchmark::DoNotOptimize(model.pointCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillModel)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

// What loading does once per point: the cell as a boost::any holding a shared Cell.
void BM_ReadCells(benchmark::State& state) {
    std::vector<Point> points;
    chartplug::bench::makeData(std::size_t(state.range(0)), points);
    chartplug::TableModel model;
    model.addSeries(1, points);
    unsigned long long const before = micro::allocations();
    for (auto _ : state) {
        double sum = 0;
        for (int j = 0; j < model.pointCount(); ++j) {
            boost::any out;
            model.cell(out, 0, j);
            sum += boost::any_cast<boost::shared_ptr<Cell>>(out)->y();
        }
        // Uses the sum, so the compiler cannot drop the reads as dead code.
        benchmark::DoNotOptimize(sum);
    }
    // Divided by iterations times points: two allocations for each cell would show as 2, whatever
    // the iteration count.
    micro::reportAllocations(state, before, "allocs_per_cell", double(state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadCells)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
