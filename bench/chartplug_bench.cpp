// chartplug-bench: renders the peer harness's fixed chart through GetGraph, as a host does.
//
//   chartplug-bench line|scatter|pan N OUT.png
//
// One line series, or one scatter of open circles of half-size 3, of N points generated
// in-process by the harness's LCG; bottom and left axes; title "bench"; 1600x1000 PNG.
// pan: the line chart drawn once, then 30 frames, each panned right by 1 % of the plot
// width and repainted whole into the same image, as the viewer does while the user drags;
// the last frame is written and the median frame time printed on stderr.
// The chart is painted and written by the reference hosts' own code (Chart, Renderer,
// PngEncoder): what is timed is what chartplug-render does with such a chart.
// CHARTPLUG_BENCH_TIMES=1 prints the time of each phase on stderr (and for pan the drawing
// thread's processor time per frame).
#include "BenchChart.h"
#include "apps/chart/Chart.h"
#include "apps/rendering/Renderer.h"
#include "host/Region.h"
#include "hostkit/GuiApplication.h"
#include "hostkit/PngEncoder.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"
#include "interfaces/IGraphAdapter.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <QImage>
#include <QString>

#include <boost/make_shared.hpp>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using chartplug::bench::kHeight;
using chartplug::bench::kWidth;

enum class Workload { Line, Scatter, Pan };

struct Args {
    Workload workload = Workload::Line;
    bool scatter = false;
    std::size_t n = 0;
    std::string out;
};

Args parseArgs(int argc, char** argv) {
    Args a;
    char* end = nullptr;
    if (argc == 4)
        a.n = std::strtoull(argv[2], &end, 10);
    bool const ok = argc == 4 && end && *end == '\0' && a.n > 0 &&
                    (!std::strcmp(argv[1], "line") || !std::strcmp(argv[1], "scatter") ||
                     !std::strcmp(argv[1], "pan"));
    if (!ok) {
        std::fprintf(stderr, "usage: %s line|scatter|pan N OUTPUT.png\n", argv[0]);
        std::exit(2);
    }
    a.scatter = !std::strcmp(argv[1], "scatter");
    if (a.scatter)
        a.workload = Workload::Scatter;
    else if (!std::strcmp(argv[1], "pan"))
        a.workload = Workload::Pan;
    a.out = argv[3];
    return a;
}

// Phase times on stderr when CHARTPLUG_BENCH_TIMES is set: where a run's time goes.
class PhaseClock {
public:
    PhaseClock() : m_on(std::getenv("CHARTPLUG_BENCH_TIMES") != nullptr) {}
    void lap(char const* phase) {
        auto const now = std::chrono::steady_clock::now();
        if (m_on)
            std::fprintf(stderr, "%-12s %8.1f ms\n", phase,
                         std::chrono::duration<double, std::milli>(now - m_last).count());
        m_last = now;
    }

private:
    bool m_on;
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

using GetGraphFunction = IGraphAdapter* (*)();

GetGraphFunction loadPlugin() {
    char const* path = std::getenv("CHARTPLUG_PLUGIN");
    if (!path || !*path)
        path = CHARTPLUG_BUILD_PLUGIN;
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "chartplug-bench: cannot load %s: %s\n", path, dlerror());
        std::exit(1);
    }
    auto getGraph = reinterpret_cast<GetGraphFunction>(dlsym(module, "GetGraph"));
    if (!getGraph) {
        std::fprintf(stderr, "chartplug-bench: %s has no GetGraph\n", path);
        std::exit(1);
    }
    return getGraph;
}

constexpr int kPanFrames = 30;

// The processor time this thread has used, in ms.
double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// After the first frame, kPanFrames frames each moving the view right by 1 % of the plot
// width and repainting the whole chart into `image`; prints the median frame time, and
// with `drawingThread` first the median processor time of this thread per frame (what
// bounds a frame, and what a busy machine disturbs least).
void panFrames(chartplug::Chart& chart, QImage& image, bool drawingThread) {
    double const step = chart.graph().plotRegion().boundingRect().width() / 100.0;
    std::vector<double> frames, processor;
    frames.reserve(kPanFrames);
    processor.reserve(kPanFrames);
    for (int i = 0; i < kPanFrames; ++i) {
        auto const start = std::chrono::steady_clock::now();
        double const startProcessor = threadMilliseconds();
        chart.graph().pan(step, 0.0);
        chartplug::Renderer::paintInto(chart, image);
        processor.push_back(threadMilliseconds() - startProcessor);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (drawingThread)
        std::fprintf(stderr, "drawing thread %.2f ms a frame\n", median(processor));
    std::fprintf(stderr, "median frame %.2f ms\n", median(frames));
}

} // namespace

int main(int argc, char** argv) {
    Args const args = parseArgs(argc, argv);
    PhaseClock clock;
    chartplug::ensureGuiApplication();
    clock.lap("application");
    GetGraphFunction getGraph = loadPlugin();
    clock.lap("plug-in");

    // The model holds the data; the generated points are not kept beside it.
    chartplug::bench::ChartData data = chartplug::bench::makeChartData(args.n, args.scatter);
    clock.lap("data+model");

    chartplug::Chart chart(kWidth, kHeight);
    chart.settings() = data.settings;
    chart.setGraph(std::unique_ptr<IGraphAdapter>(getGraph()));
    IGraphAdapter& graph = chart.graph();
    graph.setModel(data.model);
    graph.setSettings(&chart.settings());
    graph.addAxis(AxisBottom, 0);
    graph.addAxis(AxisLeft, 0);
    graph.setTitle(L"bench");
    graph.setRegion(chart.whole());
    clock.lap("setup");
    graph.loadSeries(0, unsigned(data.model->seriesCount()), unsigned(data.model->pointCount()));
    clock.lap("loadSeries");
    chartplug::bench::styleSeries(graph, args.scatter);
    clock.lap("style");
    graph.setRegion(chart.whole());
    clock.lap("setRegion");

    QImage image = chartplug::Renderer::renderImage(chart);
    clock.lap("paint");
    if (args.workload == Workload::Pan) {
        panFrames(chart, image, std::getenv("CHARTPLUG_BENCH_TIMES") != nullptr);
        clock.lap("pan");
    }
    chart.setGraph(nullptr);
    data.model.reset();
    clock.lap("teardown");
    bool const saved = chartplug::PngEncoder::write(image, args.out);
    clock.lap("png");
    return saved ? 0 : 1;
}
