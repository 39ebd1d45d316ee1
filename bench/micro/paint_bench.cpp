// Micro-benchmarks of painting: a line and a point series, and the axes alone.
#include "MicroSupport.h"

#include "backends/qt/QtPainter.h"
#include "backends/raster/RasterPainter.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"

#include <QImage>

#include <boost/make_shared.hpp>

namespace {

// One paint into a fresh image; range(1) = 1 paints through the plain backend, 0
// through the raster one.
void paintChart(benchmark::State& state, IGraphAdapter& graph) {
    QImage image(chartplug::bench::kWidth, chartplug::bench::kHeight, QImage::Format_RGB32);
    bool const plain = state.range(1) != 0;
    unsigned long long const before = micro::allocations();
    for (auto _ : state) {
        image.fill(Qt::white);
        if (plain) {
            chartplug::QtPainter painter(&image);
            graph.paint(painter, -1);
        } else {
            chartplug::RasterPainter painter(&image);
            graph.paint(painter, -1);
        }
    }
    micro::reportAllocations(state, before, "allocs_per_point",
                             double(std::max<std::int64_t>(1, state.range(0))));
}

void BM_PaintLine(benchmark::State& state) {
    micro::Chart chart(std::size_t(state.range(0)), false);
    paintChart(state, *chart.graph);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_PaintPoints(benchmark::State& state) {
    micro::Chart chart(std::size_t(state.range(0)), true);
    paintChart(state, *chart.graph);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintLine)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"points", "plain"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPoints)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"points", "plain"})
    ->Unit(benchmark::kMillisecond);

// A graph with an axis on every edge and no series: ticks, labels and grid only. Compare
// with BM_PaintLine at 10000 points.
void BM_PaintFourAxes(benchmark::State& state) {
    chartplug::ensureGuiApplication();
    auto model = boost::make_shared<chartplug::TableModel>();
    chartplug::RangeSettings settings(0, 10000, -110, 110);
    std::unique_ptr<IGraphAdapter> graph(GetGraph());
    graph->setModel(model);
    graph->setSettings(&settings);
    for (enAxisType type : {AxisTop, AxisBottom, AxisLeft, AxisRight})
        graph->addAxis(type, 0);
    graph->setTitle(L"bench");
    graph->setRegion(Region(Rect(0, 0, chartplug::bench::kWidth, chartplug::bench::kHeight)));
    paintChart(state, *graph);
}
BENCHMARK(BM_PaintFourAxes)
    ->Args({0, 0})
    ->Args({0, 1})
    ->ArgNames({"points", "plain"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
