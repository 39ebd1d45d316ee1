// Micro-benchmarks of style views: building one the way an element resolves its style,
// reading through it, and the heap allocations that costs.
#include "style/DefaultStyles.h"
#include "style/DetachMode.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"
#include "style/StyleRegistry.h"

#include "bench/micro/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <vector>

namespace {

void ensureDefaultStyles() {
    if (DefaultGraphStyle.id() == 0)
        DefaultGraphStyle =
            StyleHandle(StyleRegistry::createStyle(GraphKind, true)->primaryHandle().id());
    if (DefaultAxisStyle.id() == 0)
        DefaultAxisStyle =
            StyleHandle(StyleRegistry::createStyle(AxisKind, true)->primaryHandle().id());
}

// Other records in the registry, as a graph with many styled series has them.
std::vector<StyleHandle> crowdRegistry(int count) {
    std::vector<StyleHandle> handles;
    for (int i = 0; i < count; ++i)
        handles.push_back(StyleRegistry::createStyle(PointKind, false)->primaryHandle());
    return handles;
}

// What a point element does on every paint: resolve its view (make_shared, detach mode 3
// for an inherited style) and read its colour and size.
void viewAndRead(benchmark::State& state, StyleHandle const& handle) {
    unsigned long long const before = micro::allocations();
    for (auto _ : state) {
        auto view = boost::make_shared<PropertyStyle>(handle, 0);
        view->setDetachMode(DetachBoth);
        benchmark::DoNotOptimize(view->color(PointKind));
        benchmark::DoNotOptimize(view->size(PointKind));
    }
    micro::reportAllocations(state, before, "allocs_per_view");
}

void BM_ViewOverDefaultGraphStyle(benchmark::State& state) {
    ensureDefaultStyles();
    std::vector<StyleHandle> const crowd = crowdRegistry(int(state.range(0)));
    viewAndRead(state, DefaultGraphStyle);
}
BENCHMARK(BM_ViewOverDefaultGraphStyle)->Arg(0)->Arg(1000);

void BM_ViewOverOwnRecord(benchmark::State& state) {
    ensureDefaultStyles();
    std::vector<StyleHandle> const crowd = crowdRegistry(int(state.range(0)));
    StyleHandle const own = StyleRegistry::createStyle(PointKind, false)->primaryHandle();
    viewAndRead(state, own);
}
BENCHMARK(BM_ViewOverOwnRecord)->Arg(0)->Arg(1000);

// A contour record holds no point colour of its own: the read falls back to the default.
void BM_ViewReadingThroughTheFallback(benchmark::State& state) {
    ensureDefaultStyles();
    StyleHandle const own = StyleRegistry::createStyle(ContourKind, false)->primaryHandle();
    viewAndRead(state, own);
}
BENCHMARK(BM_ViewReadingThroughTheFallback);

// Reads alone, through a view that already exists.
void BM_ReadColourAndSize(benchmark::State& state) {
    ensureDefaultStyles();
    StyleHandle const own = StyleRegistry::createStyle(PointKind, false)->primaryHandle();
    PropertyStyle view(own, 0);
    unsigned long long const before = micro::allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.color(PointKind));
        benchmark::DoNotOptimize(view.size(PointKind));
    }
    state.counters["allocs_per_read_pair"] =
        benchmark::Counter(double(micro::allocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_ReadColourAndSize);

} // namespace

BENCHMARK_MAIN();
