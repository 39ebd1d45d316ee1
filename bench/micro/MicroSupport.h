// MicroSupport: allocation counting and the harness chart for the micro-benchmarks.
#pragma once

#include "bench/BenchChart.h"
#include "host/GuiApplication.h"
#include "interfaces/IGraphAdapter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>

extern "C" IGraphAdapter* GetGraph();

namespace micro {

// Every heap allocation of the process goes through the replaced operator new below.
inline unsigned long long& allocations() {
    static unsigned long long count = 0;
    return count;
}

// Allocations per iteration since `before`, as a counter of the benchmark.
inline void reportAllocations(benchmark::State& state, unsigned long long before, char const* name,
                              double per = 1.0) {
    state.counters[name] =
        benchmark::Counter(double(allocations() - before) / (double(state.iterations()) * per));
}

// The harness chart (line or scatter of n points, two axes, a title), laid out.
struct Chart {
    chartplug::bench::ChartData data;
    std::unique_ptr<IGraphAdapter> graph;

    Chart(std::size_t n, bool scatter)
        : data(chartplug::bench::makeChartData(n, scatter)), graph(GetGraph()) {
        chartplug::ensureGuiApplication();
        chartplug::bench::setUpChart(*graph, data, scatter);
    }
};

} // namespace micro

// The replacement itself; one translation unit per benchmark binary includes this header.
// Kept out of line: inlined, the compiler would pair the malloc of one with the free of
// the other and warn of a mismatch.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++micro::allocations();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
