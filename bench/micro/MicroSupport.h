// MicroSupport: the harness chart for the micro-benchmarks (and allocation counting).
#pragma once

#include "bench/BenchChart.h"
#include "bench/micro/AllocationCounter.h"
#include "hostkit/GuiApplication.h"
#include "interfaces/IGraphAdapter.h"

#include <benchmark/benchmark.h>

#include <memory>

extern "C" IGraphAdapter* GetGraph();

namespace micro {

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
