// Micro-benchmarks of hit testing over a million point elements, and what they allocate.
#include "MicroSupport.h"

#include "host/Point.h"
#include "host/Rect.h"
#include "host/Region.h"

#include "elements/HitCode.h"
#include "host/Cell.h"
#include "host/Matrix.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kPoints = 1000000;

// A 10 x 10 square along the plot's top edge that no marker reaches: the band of the
// series touches the top only at the peaks of its sine, so there are gaps between them.
Rect emptySquare(micro::Chart& chart) {
    Rect const plot = chart.graph->plotRegion().boundingRect();
    Matrix const m = chart.graph->dataToDevice();
    auto& model = *chart.data.model;
    std::vector<double> nearTop;
    for (int j = 0; j < model.pointCount(); ++j) {
        boost::any out;
        model.cell(out, 0, j);
        auto const cell = boost::any_cast<boost::shared_ptr<Cell>>(out);
        Point const at = m.map(Point(cell->x(), cell->y()));
        if (at.y() < plot.top() + 20)
            nearTop.push_back(at.x());
    }
    std::sort(nearTop.begin(), nearTop.end());
    double from = plot.left();
    for (double x : nearTop) {
        if (x - from > 20)
            break;
        from = x;
    }
    return Rect(from + 5, plot.top() + 1, 10, 10);
}

Point centreOf(Rect const& r) {
    return Point(r.left() + r.width() / 2, r.top() + r.height() / 2);
}

void BM_ToolTipMiss(benchmark::State& state) {
    micro::Chart chart(kPoints, true);
    boost::any result;
    Point const miss = centreOf(emptySquare(chart));
    unsigned long long const before = micro::allocations();
    for (auto _ : state) {
        if (chart.graph->toolTipAt(miss, result) != HitNothing)
            state.SkipWithError("the position hits an element");
    }
    micro::reportAllocations(state, before, "allocs_per_element", double(kPoints));
    state.SetItemsProcessed(state.iterations() * std::int64_t(kPoints));
}
BENCHMARK(BM_ToolTipMiss)->Unit(benchmark::kMillisecond);

// A region holding no point: every element is asked, none selects.
void BM_SelectInMiss(benchmark::State& state) {
    micro::Chart chart(kPoints, true);
    Region const empty(emptySquare(chart));
    unsigned long long const before = micro::allocations();
    for (auto _ : state) {
        if (chart.graph->selectIn(empty, 2) != HitNothing)
            state.SkipWithError("the region holds an element");
    }
    micro::reportAllocations(state, before, "allocs_per_element", double(kPoints));
    state.SetItemsProcessed(state.iterations() * std::int64_t(kPoints));
}
BENCHMARK(BM_SelectInMiss)->Unit(benchmark::kMillisecond);

// The same through a line series: its vertices answer.
void BM_LineToolTipMiss(benchmark::State& state) {
    micro::Chart chart(kPoints, false);
    boost::any result;
    Point const miss = centreOf(emptySquare(chart));
    unsigned long long const before = micro::allocations();
    for (auto _ : state) {
        if (chart.graph->toolTipAt(miss, result) != HitNothing)
            state.SkipWithError("the position hits an element");
    }
    micro::reportAllocations(state, before, "allocs_per_element", double(kPoints));
    state.SetItemsProcessed(state.iterations() * std::int64_t(kPoints));
}
BENCHMARK(BM_LineToolTipMiss)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
