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

// What the backend may change: antialiasing, as when a dense run of segments within one
// pixel column is drawn as one span, whose ends then cover their pixels a little more or less
// than the segments did. So an inked pixel may lose its ink only where the other picture has
// ink within one pixel of it; anything drawn in one picture with nothing near it in the
// other (a missing title or label, a dropped piece of line, a stray mark) counts as unmatched,
// and a handful of unmatched pixels fail. On average a channel must stay within a level.
constexpr int kInked = 96;       // clearly drawn: a channel at least this far from white
constexpr int kNothingNear = 32; // no pixel within one pixel gets this far from white
constexpr long kUnmatchedLimit = 8;
constexpr double kMeanDifferenceLimit = 1.0;

struct Difference {
    int largest = 0;
    long unmatched = 0; // either way: inked in one picture, nothing near it in the other
    double mean = 0.0;  // per channel, over the image
};

int inkOf(QRgb c) {
    return 255 - std::min({qRed(c), qGreen(c), qBlue(c)});
}

// The strongest ink of `image` within one pixel of (x, y).
int inkNear(QImage const& image, int x, int y) {
    int most = 0;
    for (int yy = std::max(0, y - 1); yy <= std::min(image.height() - 1, y + 1); ++yy) {
        auto const* row = reinterpret_cast<QRgb const*>(image.constScanLine(yy));
        for (int xx = std::max(0, x - 1); xx <= std::min(image.width() - 1, x + 1); ++xx)
            most = std::max(most, inkOf(row[xx]));
    }
    return most;
}

Difference compare(QImage const& a, QImage const& b) {
    Difference d;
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
            sum += (dr + dg + db) / 3.0;
            if (m > kNothingNear)
                d.unmatched += (inkOf(p[x]) >= kInked && inkNear(b, x, y) < kNothingNear) ||
                               (inkOf(q[x]) >= kInked && inkNear(a, x, y) < kNothingNear);
        }
    }
    double const pixels = double(a.width()) * a.height();
    d.mean = sum / pixels;
    return d;
}

enum class Kind { Line, Scatter, Bars };

QImage render(std::size_t n, Kind kind, bool plain) {
    bool const scatter = kind == Kind::Scatter;
    chartplug::bench::ChartData data = chartplug::bench::makeChartData(n, scatter);
    if (kind == Kind::Bars)
        data.model->setSeriesKind(0, 3);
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
    Kind kind;
    std::size_t points; // 0: the default size of the dense charts
};

class Fidelity : public ::testing::TestWithParam<Chart> {
protected:
    void SetUp() override { chartplug::ensureGuiApplication(); }
};

} // namespace

// The dense charts at 1e5 points by default, so the suite stays quick on two cores (the plain
// backend takes a second per million markers); CHARTPLUG_FIDELITY_POINTS=1000000 runs the full-size
// charts.
TEST_P(Fidelity, OptimisedBackendKeepsThePicture) {
    Chart const chart = GetParam();
    std::size_t n = chart.points ? chart.points : 100000;
    if (char const* points = std::getenv("CHARTPLUG_FIDELITY_POINTS"); points && !chart.points)
        n = std::size_t(std::strtoull(points, nullptr, 10));
    QImage const plain = render(n, chart.kind, true);
    QImage const optimised = render(n, chart.kind, false);
    Difference const d = compare(plain, optimised);
    EXPECT_LE(d.unmatched, kUnmatchedLimit) << chart.name << ", largest " << d.largest;
    EXPECT_LE(d.mean, kMeanDifferenceLimit) << chart.name;
    // The chart really is there in both: a blank picture would pass the comparison.
    long inked = 0;
    for (int y = 0; y < optimised.height(); ++y)
        for (int x = 0; x < optimised.width(); ++x)
            inked += optimised.pixel(x, y) != qRgb(255, 255, 255);
    long const expected = chart.points ? 2000 : long(optimised.width()) * optimised.height() / 10;
    EXPECT_GT(inked, expected) << chart.name;
}

INSTANTIATE_TEST_SUITE_P(
    BenchCharts, Fidelity,
    // The sparse line: each piece is visible, so a dropped one shows.
    // The bars: each a sliver of a pixel, filled and outlined.
    ::testing::Values(Chart{"line", Kind::Line, 0}, Chart{"scatter", Kind::Scatter, 0},
                      Chart{"sparse_line", Kind::Line, 2000}, Chart{"bars", Kind::Bars, 0}),
    [](::testing::TestParamInfo<Chart> const& info) { return std::string(info.param.name); });
