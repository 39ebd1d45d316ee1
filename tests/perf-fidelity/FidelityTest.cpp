// Tests that the raster backend keeps the plain Qt backend's picture of the big benchmark
// charts.
#include "backends/qt/QtPainter.h"
#include "backends/raster/RasterPainter.h"
#include "bench/BenchChart.h"
#include "hostkit/GuiApplication.h"
#include "interfaces/IGraphAdapter.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" IGraphAdapter* GetGraph();

namespace {

// What the backend may change: antialiasing. A pixel counts as changed when a channel moves
// by more than 64 (an edge pixel half covered instead of fully); few may, and on average
// a channel must stay within a level.
constexpr int kChannelTolerance = 64;
constexpr double kChangedShareLimit = 0.001;
constexpr double kMeanDifferenceLimit = 1.0;

struct Difference {
    int largest = 0;
    double changedShare = 0.0;
    double mean = 0.0; // per channel, over the image
};

Difference compare(QImage const& a, QImage const& b) {
    Difference d;
    long changed = 0;
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        auto const* p = reinterpret_cast<QRgb const*>(a.constScanLine(y));
        auto const* q = reinterpret_cast<QRgb const*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            int const dr = std::abs(qRed(p[x]) - qRed(q[x]));
            int const dg = std::abs(qGreen(p[x]) - qGreen(q[x]));
            int const db = std::abs(qBlue(p[x]) - qBlue(q[x]));
            int const m = std::max({dr, dg, db});
            d.largest = std::max(d.largest, m);
            changed += m > kChannelTolerance;
            sum += (dr + dg + db) / 3.0;
        }
    }
    double const pixels = double(a.width()) * a.height();
    d.changedShare = changed / pixels;
    d.mean = sum / pixels;
    return d;
}

QImage render(std::size_t n, bool scatter, bool plain) {
    chartplug::bench::ChartData data = chartplug::bench::makeChartData(n, scatter);
    std::unique_ptr<IGraphAdapter> graph(GetGraph());
    chartplug::bench::setUpChart(*graph, data, scatter);
    QImage image(chartplug::bench::kWidth, chartplug::bench::kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (plain) {
        chartplug::QtPainter painter(&image);
        graph->paint(painter, -1);
    } else {
        chartplug::RasterPainter painter(&image);
        graph->paint(painter, -1);
    }
    return image;
}

struct Chart {
    char const* name;
    bool scatter;
};

class Fidelity : public ::testing::TestWithParam<Chart> {
protected:
    void SetUp() override { chartplug::ensureGuiApplication(); }
};

} // namespace

// 1e5 points by default, so the suite stays quick on two cores (the plain backend takes a
// second per million markers); CHARTPLUG_FIDELITY_POINTS=1000000 runs the full-size charts.
TEST_P(Fidelity, OptimisedBackendKeepsThePicture) {
    std::size_t n = 100000;
    if (char const* points = std::getenv("CHARTPLUG_FIDELITY_POINTS"))
        n = std::size_t(std::strtoull(points, nullptr, 10));
    Chart const chart = GetParam();
    QImage const plain = render(n, chart.scatter, true);
    QImage const optimised = render(n, chart.scatter, false);
    Difference const d = compare(plain, optimised);
    EXPECT_LE(d.changedShare, kChangedShareLimit) << chart.name << ", largest " << d.largest;
    EXPECT_LE(d.mean, kMeanDifferenceLimit) << chart.name;
    // The dense band really is there in both: a blank picture would pass the comparison.
    long inked = 0;
    for (int y = 0; y < optimised.height(); ++y)
        for (int x = 0; x < optimised.width(); ++x)
            inked += optimised.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, long(optimised.width()) * optimised.height() / 10) << chart.name;
}

INSTANTIATE_TEST_SUITE_P(BenchCharts, Fidelity,
                         ::testing::Values(Chart{"line", false}, Chart{"scatter", true}),
                         [](::testing::TestParamInfo<Chart> const& info) {
                             return std::string(info.param.name);
                         });
