// BenchChart: the peer harness's fixed chart, set up on a graph as a host would.
#pragma once

#include "host/Color.h"
#include "host/Point.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace chartplug {
namespace bench {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// The harness's generator: x = i, y = sin(i * 0.001) * 100 + noise from one LCG step;
// `state` starts at 42.
inline Point nextPoint(std::uint64_t& state, std::size_t i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    double const noise = (double(state >> 33) / 2147483648.0 - 0.5) * 20.0;
    return Point(double(i), std::sin(double(i) * 0.001) * 100.0 + noise);
}

inline void makeData(std::size_t n, std::vector<Point>& points) {
    points.clear();
    points.reserve(n);
    std::uint64_t state = 42;
    for (std::size_t i = 0; i < n; ++i)
        points.push_back(nextPoint(state, i));
}

// What the chart needs besides the graph: the model and the visible ranges.
struct ChartData {
    boost::shared_ptr<TableModel> model;
    RangeSettings settings;
};

// One series of n points (a line, or a point series), ranges fitted to the data. The
// points are generated straight into the model, as a host fills its own.
inline ChartData makeChartData(std::size_t n, bool scatter) {
    auto model = boost::make_shared<TableModel>();
    model->resize(1, int(n));
    model->reserveCells(0, int(n));
    model->setSeriesKind(0, scatter ? 0 : 1);
    double low = HUGE_VAL, high = -HUGE_VAL;
    std::uint64_t state = 42;
    for (std::size_t i = 0; i < n; ++i) {
        Point const p = nextPoint(state, i);
        model->setCell(0, int(i), p.x(), p.y());
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    return ChartData{model, RangeSettings(0.0, std::max(1.0, double(n) - 1), low, high)};
}

// Line: pen width 1 px; scatter: open circles of half-size 3 (1 px outline). #1f77b4.
inline void styleSeries(IGraphAdapter& graph, bool scatter) {
    Color const blue(0x1f, 0x77, 0xb4);
    boost::shared_ptr<PropertyStyle> style =
        graph.createStyle(scatter ? PointKind : LineKind, false);
    if (scatter) {
        style->setColor(PointKind, blue);
        style->setPattern(PointKind, 1); // open circle
        style->setSize(PointKind, 3.0);
    } else {
        style->setColor(LineKind, blue);
        style->setSize(LineKind, 1.0);
    }
    graph.applyStyle(style, 0, -1);
}

// Axes at the bottom and left, the title "bench", the series loaded and laid out on
// kWidth x kHeight. `data` must outlive the graph (the settings are borrowed).
inline void setUpChart(IGraphAdapter& graph, ChartData& data, bool scatter) {
    graph.setModel(data.model);
    graph.setSettings(&data.settings);
    graph.addAxis(AxisBottom, 0);
    graph.addAxis(AxisLeft, 0);
    graph.setTitle(L"bench");
    Region const whole(Rect(0, 0, kWidth, kHeight));
    graph.setRegion(whole);
    graph.loadSeries(0, unsigned(data.model->seriesCount()), unsigned(data.model->pointCount()));
    styleSeries(graph, scatter);
    graph.setRegion(whole);
}

} // namespace bench
} // namespace chartplug
