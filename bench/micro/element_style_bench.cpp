// Micro-benchmarks of an element resolving its style, as every point does at each paint.
#include "MicroSupport.h"

#include "elements/GraphElement.h"
#include "elements/IElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <boost/shared_ptr.hpp>

namespace {

// range(0) = 1: the series was restyled (each point holds the series' style, shared);
// 0: the points inherit the graph's style.
void BM_ResolvedStyle(benchmark::State& state) {
    micro::Chart chart(10, true);
    if (state.range(0) == 0)
        chart.graph->resetStyles();
    auto const& elements = chart.graph->elements();
    auto* point = dynamic_cast<IElementAdapter*>(elements.front().get());
    if (!point) {
        state.SkipWithError("no point element");
        return;
    }
    unsigned long long const before = micro::allocations();
    for (auto _ : state) {
        boost::shared_ptr<PropertyStyle> style = point->resolvedStyle();
        benchmark::DoNotOptimize(style->color(PointKind));
        benchmark::DoNotOptimize(style->size(PointKind));
        benchmark::DoNotOptimize(style->pattern(PointKind));
    }
    micro::reportAllocations(state, before, "allocs_per_resolve");
}
BENCHMARK(BM_ResolvedStyle)->Arg(0)->Arg(1)->ArgName("own");

} // namespace

BENCHMARK_MAIN();
